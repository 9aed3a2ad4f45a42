/*
 * Builds a model's animation system from the list component beside it and passes calls on to it.
 * SetAnimationList must succeed before playback calls have an effect: until then commands are
 * dropped, not queued, and queries return a fixed default. The same step binds the sound methods
 * named by the delegate fields to the system. Dispose returns the component to the state without a
 * system.
 */
#include "anim/seq3d/App3DAnimationComponent.h"

#include <any>
#include <array>

#include "anim/seq3d/App3DAnimationListComponent.h"
#include "battle/core/AppBattleManager.h"
#include "engine/scene/Fields.h"

using vqAnimationEngine::App3DAnimationComponent;

REGISTER_TYPE(App3DAnimationComponent);

// BindSound reads these three delegates once, while the system is being made, so they must be
// filled before SetAnimationList first succeeds. Changing one later does not alter a system that
// already exists.
void App3DAnimationComponent::Describe(Fields<App3DAnimationComponent>& fields) {
    fields.Add("BGM_FUNC", &App3DAnimationComponent::BGM_FUNC);
    fields.Add("SE_FUNC", &App3DAnimationComponent::SE_FUNC);
    fields.Add("VOICE_FUNC", &App3DAnimationComponent::VOICE_FUNC);
}

// Can be called repeatedly: an existing system is kept as it is, and a missing list leaves the
// pointer empty, so the next call tries again. The system is given its object first, then its
// lists, and last its sound functions.
void App3DAnimationComponent::SetAnimationList() {
    if (m_animation) return;
    const Ref<App3DAnimationListComponent> list = GetComponentObject<App3DAnimationListComponent>();
    if (!list) return;
    m_animation = Make<App3DAnimationSystem>();
    m_animation->Prepare(GetSceneObject());
    // Outside a battle there is no common list.
    m_animation->SetAnimationList(list->GetAnimationList(), AppBattleManager::GetCmnAnimationList());
    BindSound();
}

// Uses m_animation without a test, so it may run only once the system has been made.
void App3DAnimationComponent::BindSound() {
    // The blueprint names a method of a component; it is looked up by name when the sound plays.
    const auto method_of = [](const vqEventDelegate& named) -> std::optional<std::pair<Ref<Component>, std::string>> {
        // An incomplete delegate gives no value, and the setter for that sound is then not called
        // at all.
        if (!named.GetTarget() || named.GetMethodName().empty()) return std::nullopt;
        return std::pair(named.GetTarget(), named.GetMethodName());
    };
    if (const auto bgm = method_of(BGM_FUNC)) {
        // The target and method name are captured by copy, because the local they come from is
        // gone by the time a sound plays.
        m_animation->SetBGMFunc(Bind(this, [bgm](std::string sound_name, float fate_time) {
            // The target is tested again at play time, since the test above only showed that it
            // was there when bound.
            if (!bgm->first) return;
            // The order and types matter to the named method: a std::string with the sound name,
            // then a float with the fade time.
            std::array<std::any, 2> arguments{std::move(sound_name), fate_time};
            if (const MethodRef method = bgm->first->FindMethod(bgm->second)) method(arguments);
        }));
    }
    // Shared by effects and voices, which have the same signature. The result is the id of the
    // sound, or -1 when the target or the method is not found; App3DAnimationSequence::PlaySound
    // does not record a -1 for stopping later.
    const auto sound = [this](const std::pair<Ref<Component>, std::string>& named) {
        return Sequence::SoundPlay(Bind(this, [named](std::string sound_name, Ref<SceneObject> object) {
            if (!named.first) return -1;
            std::array<std::any, 2> arguments{std::move(sound_name), object};
            const MethodRef method = named.first->FindMethod(named.second);
            if (!method) return -1;
            const std::any id = method(arguments);
            // The pointer form of any_cast gives null instead of throwing, so a method that
            // returns nothing, or something other than an int, counts as -1.
            const int* number = std::any_cast<int>(&id);
            return number ? *number : -1;
        }));
    };
    if (const auto se = method_of(SE_FUNC)) m_animation->SetSEFunc(sound(*se));
    if (const auto voice = method_of(VOICE_FUNC)) m_animation->SetVoiceFunc(sound(*voice));
}

// Answers from the list, so it works before any system has been made. Without a list the answer is
// false, whereas the overload without a name says true when there is no system.
bool App3DAnimationComponent::IsLoop(std::string_view name) const {
    const Ref<App3DAnimationListComponent> list = GetComponentObject<App3DAnimationListComponent>();
    return list && list->IsLoop(name);
}

void App3DAnimationComponent::SetCameraZoomInFunc(Sequence::CameraZoomIn callback) {
    if (m_animation) m_animation->SetCameraZoomInFunc(std::move(callback));
}

void App3DAnimationComponent::SetCameraZoomOutFunc(Sequence::CameraZoomOut callback) {
    if (m_animation) m_animation->SetCameraZoomOutFunc(std::move(callback));
}

// Does not make the system itself. A Play that comes before SetAnimationList has succeeded is lost
// and has to be repeated.
void App3DAnimationComponent::Play(const std::string& name, float fade_time, float fixed_time) {
    if (m_animation) m_animation->Play(name, fade_time, fixed_time);
}

void App3DAnimationComponent::PlayCrossFade(const std::string& name, float fade_time, bool force) {
    if (m_animation) m_animation->PlayCrossFade(name, fade_time, force);
}

// False also covers the case without a system, so it does not tell a refused fade from a missing
// one.
bool App3DAnimationComponent::CrossFadeInFixedTime(const std::string& name, float fade_time, int layer,
                                                   float fixed_time, bool force) {
    return m_animation && m_animation->CrossFadeInFixedTime(name, fade_time, layer, fixed_time, force);
}

void App3DAnimationComponent::ReStart() {
    if (m_animation) m_animation->ReStart();
}

void App3DAnimationComponent::Pause() {
    if (m_animation) m_animation->Pause();
}

void App3DAnimationComponent::DeletePlay() {
    if (m_animation) m_animation->DeletePlay();
}

void App3DAnimationComponent::Skip() {
    if (m_animation) m_animation->Skip();
}

void App3DAnimationComponent::Sampling(float time) {
    if (m_animation) m_animation->Sampling(time);
}

void App3DAnimationComponent::Execution(bool time_step, bool animate, bool sequence) {
    if (m_animation) m_animation->Execution(time_step, animate, sequence);
}

void App3DAnimationComponent::SetPlayerIndex(int index) {
    if (m_animation) m_animation->SetPlayerIndex(index);
}

void App3DAnimationComponent::SetSpeedType(vqSpeedRate::eType kind) {
    if (m_animation) m_animation->SetSpeedType(kind);
}

void App3DAnimationComponent::SetSpeedRate(float rate) {
    if (m_animation) m_animation->SetSpeedRate(rate);
}

void App3DAnimationComponent::SetAnimationCullingMode(Animator::CullingMode mode) {
    if (m_animation) m_animation->SetAnimationCullingMode(mode);
}

void App3DAnimationComponent::OnStateCategoryChanged() {
    if (m_animation) m_animation->OnStateCategoryChanged();
}

// Clip and commands are replaced under the same state name, so that the new clip is not left
// running with commands timed for the old one.
void App3DAnimationComponent::ReplaceAnimationFromKey(const std::string& state, Ref<Clip> clip,
                                                      Sequence::Commands commands) {
    if (!m_animation) return;
    m_animation->ReplaceAnimationFromKey(state, clip);
    m_animation->ReplaceSequence(state, commands);
}

// Without a system the rate is 1, which leaves a time multiplied by it unchanged.
float App3DAnimationComponent::GetSpeedRate() const {
    return m_animation ? m_animation->GetSpeedRate() : 1.0f;
}

// True without a system, so that code waiting for the end of an animation is not held up by a
// model that cannot play one.
bool App3DAnimationComponent::IsPlayEnd() const {
    return !m_animation || m_animation->IsPlayEnd();
}

bool App3DAnimationComponent::IsLoop() const {
    return !m_animation || m_animation->IsLoop();
}

bool App3DAnimationComponent::IsBoneRelation() const {
    return !m_animation || m_animation->IsBoneRelation();
}

bool App3DAnimationComponent::IsPause() const {
    return m_animation && m_animation->IsPause();
}

bool App3DAnimationComponent::IsFlagOn(int index) const {
    return m_animation && m_animation->IsFlagOn(index);
}

bool App3DAnimationComponent::HasCurrentAnim(std::optional<std::string_view> name) const {
    return m_animation && m_animation->HasCurrentAnim(name);
}

bool App3DAnimationComponent::HasExistAnim(std::string_view name) const {
    return m_animation && m_animation->HasExistAnim(name);
}

bool App3DAnimationComponent::IsExistSeqCommand(eCommand kind, std::optional<std::string_view> name, float time) const {
    return m_animation && m_animation->IsExistSeqCommand(kind, name, time);
}

std::string App3DAnimationComponent::GetCurrentAnimationName() const {
    return m_animation ? m_animation->GetCurrentAnimationName() : std::string();
}

std::string App3DAnimationComponent::GetPlayAnimationName() const {
    return m_animation ? m_animation->GetPlayName() : std::string();
}

// The three time queries give 0 without a system, so a caller that divides by a length must test
// it first.
float App3DAnimationComponent::GetNormalizedTime(int layer) const {
    return m_animation ? m_animation->GetNormalizedTime(layer) : 0.0f;
}

float App3DAnimationComponent::GetTimeLength(int layer) const {
    return m_animation ? m_animation->GetTimeLength(layer) : 0.0f;
}

float App3DAnimationComponent::GetTimeCurrent(int layer) const {
    return m_animation ? m_animation->GetTimeCurrent(layer) : 0.0f;
}

int App3DAnimationComponent::GetHitCount(std::string_view name) const {
    return m_animation ? m_animation->GetHitCount(name) : 0;
}

Ref<Clip> App3DAnimationComponent::GetAnimation(std::string_view state) const {
    return m_animation ? m_animation->GetAnimation(state) : nullptr;
}

// Without a system this is an empty handle rather than an array of length 0, so test it before
// indexing.
App3DAnimationComponent::Sequence::Commands App3DAnimationComponent::GetSequence(std::string_view state) const {
    return m_animation ? m_animation->GetSequence(state) : Sequence::Commands();
}

App3DAnimationComponent::Sequence::Commands App3DAnimationComponent::GetSeqList(eCommand kind,
                                                                                std::optional<std::string_view> name,
                                                                                float time) const {
    return m_animation ? m_animation->GetSeqList(kind, name, time) : Sequence::Commands();
}

std::optional<App3DAnimationSequenceCommand> App3DAnimationComponent::GetSeqFirst(eCommand kind,
                                                                                  std::optional<std::string_view> name,
                                                                                  float time) const {
    return m_animation ? m_animation->GetSeqFirst(kind, name, time) : std::nullopt;
}

// The member is emptied before the system is disposed, so a call that comes back into this
// component meanwhile finds no system, and a second Dispose does nothing. The local pointer keeps
// the system alive until its own Dispose has returned. SetAnimationList can make a new one
// afterwards.
void App3DAnimationComponent::Dispose() {
    if (const std::shared_ptr<App3DAnimationSystem> system = std::exchange(m_animation, nullptr)) system->Dispose();
}
