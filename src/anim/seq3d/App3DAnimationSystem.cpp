/*
 * Plays a named state on two parts at once: the animator, which moves the pose, and the sequence,
 * which runs the state's timed commands. Prepare binds both to an object, SetAnimationList
 * registers clips and commands by name, a play call starts both parts, and Execution then steps
 * them with a shared rate and time step. States come from the character's own list first and from
 * the common list second, and the two stored indexes remember where the state was looked up in
 * each.
 */
#include "anim/seq3d/App3DAnimationSystem.h"

#include "engine/scene/SceneObject.h"
#include "framework/vqSpeedRate.h"

using vqAnimationEngine::App3DAnimationSystem;

App3DAnimationSystem::App3DAnimationSystem()
    : m_animation(Make<vqEngine::App3DAnimation>()), m_sequence(Make<Sequence>()) {}

// The nearest Animator wins, starting at the object itself and climbing through its parents. With
// a null object the animator part is left as it was, but the sequence still receives the null and
// both indexes go back to -1.
void App3DAnimationSystem::Prepare(Ref<SceneObject> object) {
    if (object) {
        Ref<Animator> animator = object->GetComponent<Animator>();
        for (Ref<Transform> parent = object->GetTransform()->GetParent(); !animator && parent;
             parent = parent->GetParent()) {
            animator = parent->GetSceneObject()->GetComponent<Animator>();
        }
        m_animation->SetAnimation(animator);
        m_animation->Prepare(object);
    }
    m_sequence->SetObject(object);
    m_animation_index = -1;
    m_cmn_animation_index = -1;
}

// A state may lack a clip or commands, and then that part is skipped. The hit count is stored in
// either case, and registering a name again overwrites its count.
void App3DAnimationSystem::Register(const App3DAnimationListScriptable& list, int index) {
    const std::string& name = list.STATE[index];
    if (const Ref<Clip> clip = list.GetClip(index)) m_animation->AddAnimationClip(name, clip);
    if (const Ref<App3DAnimationSequenceScriptable> commands = list.GetSequenceAsset(index)) {
        m_sequence->AddSequence(name, commands->SEQUENCES);
    }
    m_hitcount.insert_or_assign(name, list.GetHitCount(index));
}

// A null list changes nothing, not even the common list. A null common list is accepted and
// replaces the earlier one.
void App3DAnimationSystem::SetAnimationList(Ref<App3DAnimationListScriptable> list,
                                            Ref<App3DAnimationListScriptable> common) {
    if (!list) return;
    m_list = list;
    m_cmn_list = common;
    for (int i = 0; i < list->GetStateCount(); ++i) Register(*list, i);
    if (common) {
        for (int j = 0; j < common->GetStateCount(); ++j) {
            // The character's own state of that name stands, even where it lacks the clip or the commands.
            bool own = false;
            for (int i = 0; i < list->GetStateCount() && !own; ++i) own = list->STATE[i] == common->STATE[j];
            if (!own) Register(*common, j);
        }
    }
    m_animation->ResetAnimator();
}

// Both indexes can be set at once when the two lists share a name; readers settle that by asking
// the own list first. Clearing the flags keeps a pause of the previous state from carrying over.
void App3DAnimationSystem::UpdateIndexes(std::string_view name) {
    m_animation_index = m_list ? m_list->GetIndex(name) : -1;
    if (m_cmn_list) m_cmn_animation_index = m_cmn_list->GetIndex(name);
    m_flag.Clear();
}

void App3DAnimationSystem::Play(const std::string& name, float fade_time, float fixed_time) {
    UpdateIndexes(name);
    // The rate of the previous state must not leak into the new one; the next Execution sets the
    // rate from the new state's windows.
    SetSpeedRate(1);
    m_animation->Play(name, fade_time, fixed_time);
    m_sequence->Play(name);
}

void App3DAnimationSystem::PlayCrossFade(const std::string& name, float fade_time, bool force) {
    UpdateIndexes(name);
    SetSpeedRate(1);
    m_animation->PlayCrossFade(name, fade_time, force);
    m_sequence->Play(name);
}

bool App3DAnimationSystem::CrossFadeInFixedTime(const std::string& name, float fade_time, int layer, float fixed_time,
                                                bool force) {
    UpdateIndexes(name);
    const bool started = m_animation->CrossFadeInFixedTime(name, fade_time, layer, fixed_time, force);
    // Commands start only if the animator accepted the fade, so a refused request leaves the
    // running sequence alone.
    if (started) m_sequence->Play(name);
    return started;
}

// The rate is taken from the animator's time before the step and holds for the whole step. Without
// time_step the parts still run, with a delta of 0.
void App3DAnimationSystem::Execution(bool time_step, bool animate, bool sequence) {
    SetSpeedRate(GetCurrentAnimSpeedRate(m_animation->GetTimeCurrent(vqEngine::AppAnimator::ANIM_LAYER_BASE)));
    const float delta = time_step ? vqSpeedRate::GetDeltaTime(vqSpeedRate::eType::Player) : 0.0f;
    // A callback of the animator's step may release this system; the sequence then has nothing left to step.
    const auto hold = Retain(*this);
    if (animate) m_animation->Execution(delta);
    if (sequence && m_sequence) m_sequence->Execution(delta);
}

// An empty result means the list has no entry for the state and the next list is asked; with 3
// entries, index 5 falls through. An entry whose table is null answers 1 and ends the search.
float App3DAnimationSystem::GetCurrentAnimSpeedRate(float time) const {
    const auto rate_in = [time](const Ref<App3DAnimationListScriptable>& list, int index) -> std::optional<float> {
        if (index < 0 || !list || !list->PLAY_SPEED || list->PLAY_SPEED.Length() <= index) return std::nullopt;
        const App3DAnimationSequencePlaySpeed* table = list->GetPlaySpeed(index);
        return table ? table->GetSpeedRate(time) : 1.0f;
    };
    if (const auto rate = rate_in(m_list, m_animation_index)) return *rate;
    if (const auto rate = rate_in(m_cmn_list, m_cmn_animation_index)) return *rate;
    return 1;
}

// Jumps to the end of the state, using the own list's length if it has an index there, else the
// common one's, else 0. The sequence goes first, and m_animation is tested after it because the
// commands it runs may change this system.
void App3DAnimationSystem::Skip() {
    float time = 0;
    if (m_animation_index != -1 && m_list) {
        time = m_list->GetLength(m_animation_index);
    } else if (m_cmn_animation_index != -1 && m_cmn_list) {
        time = m_cmn_list->GetLength(m_cmn_animation_index);
    }
    const auto hold = Retain(*this);
    m_sequence->Skip(time);
    if (m_animation) m_animation->Sampling(time);
}

void App3DAnimationSystem::Sampling(float time) {
    const auto hold = Retain(*this);
    m_sequence->Sampling(time);
    if (m_animation) m_animation->Sampling(time);
}

void App3DAnimationSystem::SetSpeedType(vqSpeedRate::eType kind) {
    m_animation->SetSpeedType(kind);
    m_sequence->SetSpeedType(kind);
}

// Both parts must get the same rate, or the commands would drift away from the pose they are timed
// to.
void App3DAnimationSystem::SetSpeedRate(float rate) {
    m_animation->SetSpeedRate(rate);
    m_sequence->SetSpeedRate(rate);
}

void App3DAnimationSystem::ReStart() {
    m_flag.Off(eFlag::Pause);
    m_animation->Restart();
}

void App3DAnimationSystem::Pause() {
    m_flag.On(eFlag::Pause);
    m_animation->Pause();
}

void App3DAnimationSystem::DeletePlay() {
    m_animation->DeletePlay();
    m_sequence->DeletePlay();
}

// Searches by the name the animator reports, not by the stored indexes. The first match decides
// even when read answers false, so an own state hides a common one of that name.
template <class Read>
bool App3DAnimationSystem::ReadCurrent(const Read& read) const {
    const std::string& name = m_animation->GetCurrentAnimationName();
    for (const Ref<App3DAnimationListScriptable>& list : {m_list, m_cmn_list}) {
        if (!list) continue;
        for (int i = 0; i < list->GetStateCount(); ++i) {
            if (list->STATE[i] == name) return read(*list, i);
        }
    }
    return false;
}

// A normalized time of 1 is one full pass. A looping state at 2.5 has not ended, while a state
// that does not loop ends at 1.
bool App3DAnimationSystem::IsPlayEnd() const {
    return m_animation->GetNormalizedTime(vqEngine::AppAnimator::ANIM_LAYER_BASE) >= 1 && !IsLoop();
}

bool App3DAnimationSystem::IsLoop() const {
    return ReadCurrent([](const App3DAnimationListScriptable& list, int i) { return list.GetLoop(i); });
}

bool App3DAnimationSystem::IsBoneRelation() const {
    return ReadCurrent([](const App3DAnimationListScriptable& list, int i) { return list.GetBoneRelation(i); });
}

bool App3DAnimationSystem::HasExistAnim(std::string_view name) const {
    if (name.empty()) return false;
    for (const Ref<App3DAnimationListScriptable>& list : {m_list, m_cmn_list}) {
        // The entry found is compared with the name again, so an index alone does not count as a
        // match.
        if (list && list->GetIndex(name) >= 0 && list->STATE[list->GetIndex(name)] == name) return true;
    }
    return false;
}

App3DAnimationSystem::Sequence::Commands App3DAnimationSystem::GetSequence(std::string_view state) const {
    if (!m_animation) return {};
    for (const Ref<App3DAnimationListScriptable>& list : {m_list, m_cmn_list}) {
        if (!list) continue;
        for (int i = 0; i < list->GetStateCount(); ++i) {
            if (list->STATE[i] != state) continue;
            if (const Ref<App3DAnimationSequenceScriptable> asset = list->GetSequenceAsset(i)) return asset->SEQUENCES;
            // Leaves this list only: an own state without a sequence asset still lets the common
            // list supply the commands.
            break;
        }
    }
    return {};
}

// A result of 0 can mean an unknown name as well as a state registered with no hits.
int App3DAnimationSystem::GetHitCount(std::string_view name) const {
    const auto found = m_hitcount.find(name);
    return found == m_hitcount.end() ? 0 : found->second;
}

void App3DAnimationSystem::Dispose() {
    if (m_animation) m_animation->Dispose();
    if (m_sequence) m_sequence->Dispose();
    m_hitcount.clear();
    m_list = nullptr;
    m_flag.Dispose();
}
