/*
 * Plays named timelines, whose entries each give an object, a start time and a state to play. Play
 * only puts a timeline on the running list and resets its progress; the clips start later, when
 * Execution, the frame step, or Sampling, which is given the time, reaches each entry. Both start
 * entries through StartEntry and drive the App3DAnimationSystem of the entry's object. Progress is
 * kept in flags on the entry and on the timeline, while m_playing and m_exist_loop decide whether
 * a step does anything at all. Object states recorded on the way let RePlay and looping entries
 * begin from the same place again.
 */
#include "anim/timeline/App3DAnimatorComponent.h"

#include <algorithm>
#include <cmath>

#include "anim/seq3d/App3DAnimationListComponent.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "framework/input/vqInput.h"
#include "framework/vqEngine.h"

namespace vqAnimationEngine {

REGISTER_TYPE(App3DAnimatorComponent);
REGISTER_TYPE(CAM00);

namespace {

using Info = App3DAnimatorComponent::AnimationInfo;
using Infos = App3DAnimatorComponent::AnimationInfos;

// Linear search by object. The result points into the container, so adding to that container may
// leave it dangling; null means that the object has no element.
template <class V>
V* Find(App3DAnimatorComponent::ObjectMap<V>& map, const Ref<SceneObject>& obj) {
    const auto found = std::ranges::find(map, obj, &std::pair<Ref<SceneObject>, V>::first);
    return found == map.end() ? nullptr : &found->second;
}

template <class V>
const V* Find(const App3DAnimatorComponent::ObjectMap<V>& map, const Ref<SceneObject>& obj) {
    const auto found = std::ranges::find(map, obj, &std::pair<Ref<SceneObject>, V>::first);
    return found == map.end() ? nullptr : &found->second;
}

// A missing system counts as ended, so an entry whose object has no animation component cannot
// hold its timeline open for ever.
bool IsEnded(const std::shared_ptr<App3DAnimationSystem>& system) {
    return !system || system->IsPlayEnd();
}

} // namespace

void App3DAnimatorComponent::AnimationInfo::Describe(Fields<AnimationInfo>& fields) {
    fields.Add("obj", &AnimationInfo::obj);
    fields.Add("time", &AnimationInfo::time);
    fields.Add("animation_name", &AnimationInfo::animation_name);
}

// Only the authored data is listed. The timer, the flags, the component cache and the loop records
// are built up while playing.
void App3DAnimatorComponent::AnimationInfos::Describe(Fields<AnimationInfos>& fields) {
    fields.Add("info", &AnimationInfos::info);
    fields.Add("play_time_rate", &AnimationInfos::play_time_rate);
}

// The two lists run in parallel: the position of a name in m_keys is the index of its timeline in
// m_animators, so both must keep the same order and size.
void App3DAnimatorComponent::Describe(Fields<App3DAnimatorComponent>& fields) {
    fields.Add("m_animators", &App3DAnimatorComponent::m_animators);
    fields.Add("m_keys", &App3DAnimatorComponent::m_keys);
}

Infos* App3DAnimatorComponent::Timeline(int index) {
    return index >= 0 && size_t(index) < m_animators.size() ? &m_animators[size_t(index)] : nullptr;
}

const Infos* App3DAnimatorComponent::Timeline(int index) const {
    return index >= 0 && size_t(index) < m_animators.size() ? &m_animators[size_t(index)] : nullptr;
}

// Reads the cache that Play fills, so before the first Play of the timeline the answer is null. It
// is also null for an object without the component.
std::shared_ptr<App3DAnimationSystem> App3DAnimatorComponent::SystemOf(const Infos& timeline, const Info& entry) {
    const Ref<App3DAnimationComponent>* component = Find(timeline.components, entry.obj);
    return component && *component ? (*component)->GetAnimationSystem() : nullptr;
}

// The flags are created on first use; the const queries take a timeline without them as one that
// is not paused.
vqFlag& App3DAnimatorComponent::FlagOf(Infos& timeline) {
    if (!timeline.flag) timeline.flag.emplace();
    return *timeline.flag;
}

// A rate that is unset or negative counts as 1, which also keeps the divisions by it away from
// zero.
float App3DAnimatorComponent::RateOf(const Infos& timeline) const {
    return timeline.play_time_rate <= 0 ? 1.0f : timeline.play_time_rate;
}

// The first match wins when a name occurs twice; an unknown name gives -1, which callers must
// check before they index.
int App3DAnimatorComponent::GetAnimatorIndex(std::string_view animator_name) const {
    const auto found = std::ranges::find(m_keys, animator_name);
    return found == m_keys.end() ? -1 : int(found - m_keys.begin());
}

std::string App3DAnimatorComponent::GetAnimatorName(int index) const {
    return index >= 0 && size_t(index) < m_keys.size() ? m_keys[size_t(index)] : std::string();
}

// The name must exist: the -1 of an unknown one becomes the largest size_t, which at() rejects
// with an exception.
const std::vector<Info>& App3DAnimatorComponent::GetAnimations(std::string_view animator_name) const {
    return m_animators.at(size_t(GetAnimatorIndex(animator_name))).info;
}

// Asks the object itself and not the cache, so it also works for a timeline that has never been
// played.
Ref<App3DAnimationComponent> App3DAnimatorComponent::GetAnimationComponent(int animator_index, int index) const {
    const Infos* timeline = Timeline(animator_index);
    if (!timeline || index < 0 || size_t(index) >= timeline->info.size()) return nullptr;
    const Ref<SceneObject>& obj = timeline->info[size_t(index)].obj;
    return obj ? obj->GetComponent<App3DAnimationComponent>() : nullptr;
}

// Gives the stored value as it is, so 0 stays 0 here, while the overload by index turns it into 1.
// The name must exist.
float App3DAnimatorComponent::GetAnimatorPlayTimeRate(std::string_view animator_name) const {
    return m_animators.at(size_t(GetAnimatorIndex(animator_name))).play_time_rate;
}

float App3DAnimatorComponent::GetAnimatorPlayTimeRate(int animator_index) const {
    const Infos* timeline = Timeline(animator_index);
    return timeline ? RateOf(*timeline) : 1.0f;
}

// The clip's own length, before the timeline's rate. A bad index, an empty name, or an object
// without a list gives 0, which Sampling has to allow for when it wraps a loop.
float App3DAnimatorComponent::GetDefaultAnimationLength(int animator_index, int index) const {
    const Infos* timeline = Timeline(animator_index);
    if (!timeline || index < 0 || size_t(index) >= timeline->info.size()) return 0;
    const Info& entry = timeline->info[size_t(index)];
    if (entry.animation_name.empty() || !entry.obj) return 0;
    const Ref<App3DAnimationListComponent> list = entry.obj->GetComponent<App3DAnimationListComponent>();
    return list && list->GetAnimationList() ? list->GetAnimationList()->GetLength(entry.animation_name) : 0.0f;
}

// The rate stretches time: a clip of 1.5 s on a timeline with rate 2 lasts 3 s.
float App3DAnimatorComponent::GetAnimationLength(int animator_index, int index) const {
    return GetDefaultAnimationLength(animator_index, index) * GetAnimatorPlayTimeRate(animator_index);
}

// The latest end of any entry, with start times stretched like the clips. At rate 2, an entry at 0
// s with a 1.5 s clip ends at 3 and one at 1 s with a 1 s clip ends at 2 + 2 = 4, so the result is
// 4. A timeline without entries gives 0, and the name must exist.
float App3DAnimatorComponent::GetAnimatorLength(std::string_view animator_name) const {
    const int index = GetAnimatorIndex(animator_name);
    const Infos& timeline = m_animators.at(size_t(index));
    float length = 0;
    for (size_t i = 0; i < timeline.info.size(); ++i) {
        length = std::max(length, RateOf(timeline) * timeline.info[i].time + GetAnimationLength(index, int(i)));
    }
    return length;
}

// Each object appears once, in the order of its first entry, however many entries it has.
std::vector<Ref<SceneObject>> App3DAnimatorComponent::GetAnimatonObjectList(std::string_view animator_name) const {
    std::vector<Ref<SceneObject>> objects;
    for (const Info& entry : GetAnimations(animator_name)) {
        if (std::ranges::find(objects, entry.obj) == objects.end()) objects.push_back(entry.obj);
    }
    return objects;
}

std::vector<Ref<SceneObject>> App3DAnimatorComponent::GetAnimatonObjectList(std::string_view animator_name,
                                                                            std::string_view animation_name) const {
    std::vector<Ref<SceneObject>> objects;
    for (const Info& entry : GetAnimations(animator_name)) {
        if (entry.animation_name == animation_name && std::ranges::find(objects, entry.obj) == objects.end())
            objects.push_back(entry.obj);
    }
    return objects;
}

// One running timeline is enough for false, and so is the lack of a list before anything was
// played.
bool App3DAnimatorComponent::IsPause() const {
    if (!m_play_animators) return false;
    for (const int index : *m_play_animators) {
        const Infos* timeline = Timeline(index);
        if (!timeline || !timeline->flag || !timeline->flag->Check(AnimationInfos::eFlag::Pause)) return false;
    }
    return true;
}

// A timeline that is not on the running list is not paused, whatever its flags still say.
bool App3DAnimatorComponent::IsPause(std::string_view animator_name) const {
    const int index = GetAnimatorIndex(animator_name);
    if (index < 0 || !m_play_animators || !m_play_animators->Contains(index)) return false;
    const Infos& timeline = m_animators[size_t(index)];
    return timeline.flag && timeline.flag->Check(AnimationInfos::eFlag::Pause);
}

bool App3DAnimatorComponent::IsRecord(std::string_view animator_name, Ref<SceneObject> obj) const {
    if (!m_anmator_objects) return false;
    const auto found = m_anmator_objects->find(animator_name);
    return found != m_anmator_objects->end() && Find(found->second, obj);
}

// One finished touch is enough, wherever it was on the screen.
bool App3DAnimatorComponent::IsTapUp() {
    return std::ranges::any_of(vqInput::vqTouch::GetTouches(), &Touch::IsOver);
}

// Puts a known timeline on the running list, at most once. An unknown name adds nothing, but the
// list exists afterwards.
int App3DAnimatorComponent::TryAnimatorIndex(std::string_view animator_name) {
    if (!m_play_animators) m_play_animators.emplace(32);
    const int index = GetAnimatorIndex(animator_name);
    if (index >= 0 && !m_play_animators->Contains(index)) m_play_animators->Add(index);
    return index;
}

void App3DAnimatorComponent::StartEntry(Infos& timeline, Info& entry) {
    const std::shared_ptr<App3DAnimationSystem> system = SystemOf(timeline, entry);
    if (!system) return;
    system->Play(entry.animation_name, 0, 0);
    system->SetSpeedType(m_speed_type);
    // The inverse of the rate makes the clip fill its stretched length: at rate 2 it runs at half
    // speed, so 1.5 s of clip take 3 s, as GetAnimationLength says.
    system->SetSpeedRate(1 / RateOf(timeline));
    const Ref<App3DAnimationComponent>* component = Find(timeline.components, entry.obj);
    // Having a system implies a cached component that is not null, so it can be used here
    // directly. Only the first start is recorded, so the state that a loop goes back to does not
    // change from one pass to the next.
    if (component && (*component)->IsLoop(entry.animation_name) && !Find(timeline.loop_objects, entry.obj)) {
        timeline.loop_objects.emplace_back(entry.obj, GetRecordData(entry.obj));
    }
}

// Prepares the timeline without starting a clip; an entry at time 0 starts in the next Execution
// or Sampling. With `multi` the other timelines go on, otherwise they all leave the list first.
void App3DAnimatorComponent::Play(const std::string& animator_name, bool skip, bool multi) {
    if (!multi) RemoveAllAnimator();
    // Must come before the timeline is added: it may still carry the end flag of its last run and
    // would be taken off the list again at once.
    RemovePlayEndAnimator();
    const int index = TryAnimatorIndex(animator_name);
    if (index < 0) return;
    m_playing = true;
    Infos& timeline = m_animators[size_t(index)];
    timeline.timer = 0;
    vqFlag& flag = FlagOf(timeline);
    flag.Off(AnimationInfos::eFlag::IsPlayEnd);
    flag.Off(AnimationInfos::eFlag::Loop);
    flag.Off(AnimationInfos::eFlag::Pause);
    flag.Set(AnimationInfos::eFlag::Skip, skip);
    timeline.loop_objects.clear();
    for (Info& entry : timeline.info) {
        // Done once per object and timeline. An object without the component is cached with null,
        // so it is not searched again on the next Play.
        if (entry.obj && !Find(timeline.components, entry.obj)) {
            const Ref<App3DAnimationComponent> component = entry.obj->GetComponent<App3DAnimationComponent>();
            if (component) component->SetAnimationList();
            timeline.components.emplace_back(entry.obj, component);
        }
        // Keeps the first record it ever made for this name and object, so a second Play does not
        // overwrite the state that RePlay returns to.
        Record(animator_name, entry.obj);
        entry.flag.Clear();
        // Only the newest timeline drives an object.
        for (const int other : *m_play_animators) {
            if (other == index) continue;
            for (Info& theirs : m_animators[size_t(other)].info) {
                if (theirs.obj != entry.obj) continue;
                // Both flags are needed: without Start the entry would still begin when its time
                // came, and without IsPlayEnd it would keep its timeline from ending.
                theirs.flag.On(AnimationInfo::eFlag::Start);
                theirs.flag.On(AnimationInfo::eFlag::IsPlayEnd);
            }
        }
    }
}

// Puts the recorded objects back before playing. On the first run there is no record yet, so it
// acts like Play, which then makes one.
void App3DAnimatorComponent::RePlay(const std::string& animator_name, bool skip, bool multi) {
    if (!multi) RemoveAllAnimator();
    const int index = TryAnimatorIndex(animator_name);
    if (index < 0) return;
    for (const Info& entry : m_animators[size_t(index)].info) {
        if (IsRecord(animator_name, entry.obj)) Revert(animator_name, entry.obj);
    }
    Play(animator_name, skip, multi);
}

void App3DAnimatorComponent::Execution() {
    // A dismantled animator has no list left, whatever it was playing.
    if ((!m_playing && !m_exist_loop) || !m_play_animators) return;
    // Read once for the whole step, so a single tap skips all running timelines that allow it,
    // except paused ones.
    const bool tap = IsTapUp();
    bool all_end = true;
    for (int position = 0; position < m_play_animators->GetCount(); ++position) {
        const int index = (*m_play_animators)[position];
        Infos* timeline = Timeline(index);
        if (!timeline) continue;
        vqFlag& flag = FlagOf(*timeline);
        // A timeline with a loop goes on after all its entries have ended once; the end flag alone
        // would stop it.
        const bool running = !flag.Check(AnimationInfos::eFlag::IsPlayEnd) || flag.Check(AnimationInfos::eFlag::Loop);
        if (!running || flag.Check(AnimationInfos::eFlag::Pause)) continue;
        if (tap && flag.Check(AnimationInfos::eFlag::Skip)) {
            Skip(index);
            continue;
        }
        const float rate = RateOf(*timeline);
        timeline->timer += vqSpeedRate::GetDeltaTime(m_speed_type) / rate;
        bool this_end = true;
        for (size_t i = 0; i < timeline->info.size(); ++i) {
            Info& entry = timeline->info[i];
            const std::shared_ptr<App3DAnimationSystem> system = SystemOf(*timeline, entry);
            if (!entry.flag.Check(AnimationInfo::eFlag::Start) && timeline->timer >= rate * entry.time) {
                entry.flag.On(AnimationInfo::eFlag::Start);
                // Entries for the same object share one system, so starting this one takes over
                // from whatever clip it is still running.
                if (!IsEnded(system)) {
                    // The earlier entry on the same object is finished first, at its end.
                    for (size_t j = 0; j < i; ++j) {
                        Info& earlier = timeline->info[j];
                        const std::shared_ptr<App3DAnimationSystem> before = SystemOf(*timeline, earlier);
                        if (earlier.obj != entry.obj || IsEnded(before) ||
                            earlier.flag.Check(AnimationInfo::eFlag::IsPlayEnd)) {
                            continue;
                        }
                        before->Sampling(GetDefaultAnimationLength(index, int(j)) * rate);
                        earlier.flag.Set(AnimationInfo::eFlag::IsPlayEnd, before->IsPlayEnd());
                        break;
                    }
                }
                StartEntry(*timeline, entry);
            }
            // Not an else branch: an entry that was started just above also gets its first step in
            // this same call.
            if (entry.flag.Check(AnimationInfo::eFlag::Start)) {
                const Ref<App3DAnimationComponent>* component = Find(timeline->components, entry.obj);
                const bool loops = component && *component && (*component)->IsLoop(entry.animation_name);
                if (loops) {
                    if (system) system->Execution(true, true, true);
                    // The flag stays on after the first pass, so a loop does not keep the rest of
                    // the timeline from counting as ended, although its system is stepped further
                    // on each call.
                    if (!entry.flag.Check(AnimationInfo::eFlag::IsPlayEnd)) {
                        entry.flag.Set(AnimationInfo::eFlag::IsPlayEnd, IsEnded(system));
                    }
                    if (IsEnded(system)) {
                        // Keeps Execution going once m_playing is off, while the Loop flag does
                        // the same for this timeline and protects it from RemovePlayEndAnimator.
                        m_exist_loop = true;
                        flag.On(AnimationInfos::eFlag::Loop);
                        // Each new pass begins from the object state kept when the loop first
                        // started, so the revert comes before the clip is played again.
                        if (const stRecord* kept = Find(timeline->loop_objects, entry.obj)) Revert(*kept, entry.obj);
                        if (system) system->Play(entry.animation_name, 0, 0);
                    }
                } else if (!entry.flag.Check(AnimationInfo::eFlag::IsPlayEnd)) {
                    if (system) system->Execution(true, true, true);
                    entry.flag.Set(AnimationInfo::eFlag::IsPlayEnd, IsEnded(system));
                }
            }
            this_end = this_end && entry.flag.Check(AnimationInfo::eFlag::IsPlayEnd);
        }
        flag.Set(AnimationInfos::eFlag::IsPlayEnd, this_end);
        all_end = all_end && this_end;
    }
    // Left until the loop is over, because removing an element shifts the positions that the loop
    // counts by.
    RemovePlayEndAnimator();
    m_playing = !all_end;
}

// Sets the timers to the given time instead of advancing them, starts what is due and poses each
// object for that moment. Ended entries that do not loop are left alone, even if the time goes
// back, until Play clears their flags.
void App3DAnimatorComponent::Sampling(float time) {
    if ((!m_playing && !m_exist_loop) || !m_play_animators) return;
    bool all_end = true;
    for (const int index : *m_play_animators) {
        Infos* timeline = Timeline(index);
        if (!timeline || FlagOf(*timeline).Check(AnimationInfos::eFlag::IsPlayEnd)) continue;
        const float rate = RateOf(*timeline);
        timeline->timer = time;
        for (size_t i = 0; i < timeline->info.size(); ++i) {
            Info& entry = timeline->info[i];
            // Time since the entry's stretched start: at rate 2, an entry at 1 s sampled at 3 s
            // has run for 1 s. Below zero it is not due yet, which also keeps m_playing on.
            const float t = time - rate * entry.time;
            if (t >= 0) {
                const std::shared_ptr<App3DAnimationSystem> system = SystemOf(*timeline, entry);
                if (!entry.flag.Check(AnimationInfo::eFlag::Start)) {
                    StartEntry(*timeline, entry);
                    entry.flag.On(AnimationInfo::eFlag::Start);
                }
                const float length = GetDefaultAnimationLength(index, int(i)) * rate;
                const Ref<App3DAnimationComponent>* component = Find(timeline->components, entry.obj);
                if (component && *component && (*component)->IsLoop(entry.animation_name)) {
                    m_exist_loop = true;
                    FlagOf(*timeline).On(AnimationInfos::eFlag::Loop);
                    // Wraps the time into one pass: with a stretched length of 3 s, 7 s give 1 s.
                    // A length of 0 is caught first, because fmod by zero gives NaN.
                    if (system) system->Sampling(length > 0 ? std::fmod(t, length) : 0);
                } else if (!entry.flag.Check(AnimationInfo::eFlag::IsPlayEnd) && system) {
                    system->Sampling(t);
                }
                // Set after the sampling above, so an entry is still sampled once beyond its end
                // before later calls pass over it.
                if (t > length) entry.flag.On(AnimationInfo::eFlag::IsPlayEnd);
            }
            all_end = all_end && entry.flag.Check(AnimationInfo::eFlag::IsPlayEnd);
        }
    }
    m_playing = !all_end;
}

// Takes a timeline's remaining entries to their end. Nothing happens before the first Play, when
// there are no flags, or after the timeline has ended.
void App3DAnimatorComponent::Skip(int animator_index) {
    Infos* timeline = Timeline(animator_index);
    if (!timeline || !timeline->flag || timeline->flag->Check(AnimationInfos::eFlag::IsPlayEnd)) return;
    for (Info& entry : timeline->info) {
        const bool started = entry.flag.Check(AnimationInfo::eFlag::Start);
        if (started && entry.flag.Check(AnimationInfo::eFlag::IsPlayEnd)) continue;
        // An entry that is not due yet is started as well, so its clip and its commands are
        // skipped through and not left out. With several entries on one object, the last in the
        // list has the final word.
        if (!started) StartEntry(*timeline, entry);
        const std::shared_ptr<App3DAnimationSystem> system = SystemOf(*timeline, entry);
        if (system) {
            system->Skip();
            system->Execution(true, true, true);
        }
        entry.flag.On(AnimationInfo::eFlag::Start);
        entry.flag.On(AnimationInfo::eFlag::IsPlayEnd);
        const Ref<App3DAnimationComponent>* component = Find(timeline->components, entry.obj);
        const bool loops = component && *component && (*component)->IsLoop(entry.animation_name);
        // Skip() turns m_playing off afterwards; this keeps Execution going so that the loop can
        // start its next pass.
        if (loops && IsEnded(system)) m_exist_loop = true;
    }
}

void App3DAnimatorComponent::Skip() {
    if (!m_playing || !m_play_animators) return;
    for (const int index : *m_play_animators) Skip(index);
    m_playing = false;
}

// Pauses or resumes the systems of entries that are under way. Entries that have not started need
// nothing of their own, since the timeline's flag makes Execution pass over them and holds the
// timer.
void App3DAnimatorComponent::SetPaused(bool paused) {
    if ((!m_playing && !m_exist_loop) || !m_play_animators) return;
    for (const int index : *m_play_animators) {
        Infos* timeline = Timeline(index);
        if (!timeline) continue;
        for (const Info& entry : timeline->info) {
            const Ref<App3DAnimationComponent>* component = Find(timeline->components, entry.obj);
            const bool loops = component && *component && (*component)->IsLoop(entry.animation_name);
            // A looping entry keeps its end flag after the first pass but is still moving, so the
            // flag alone cannot tell.
            const bool running = loops || !entry.flag.Check(AnimationInfo::eFlag::IsPlayEnd);
            if (!entry.flag.Check(AnimationInfo::eFlag::Start) || !running) continue;
            if (const std::shared_ptr<App3DAnimationSystem> system = SystemOf(*timeline, entry)) {
                paused ? system->Pause() : system->ReStart();
            }
        }
        FlagOf(*timeline).Set(AnimationInfos::eFlag::Pause, paused);
    }
}

// Takes ended timelines off the running list, but leaves those with a loop on it. Once the list is
// empty no loop can be left, so m_exist_loop goes off too.
void App3DAnimatorComponent::RemovePlayEndAnimator() {
    if (!m_play_animators || m_play_animators->GetCount() == 0) return;
    for (int position = 0; position < m_play_animators->GetCount();) {
        Infos* timeline = Timeline((*m_play_animators)[position]);
        const bool ended = !timeline || (FlagOf(*timeline).Check(AnimationInfos::eFlag::IsPlayEnd) &&
                                         !FlagOf(*timeline).Check(AnimationInfos::eFlag::Loop));
        if (ended) {
            m_play_animators->RemoveAt(position);
        } else {
            // Only moves on when nothing was removed, since the next element slides into the freed
            // position.
            ++position;
        }
    }
    if (m_play_animators->GetCount() == 0) m_exist_loop = false;
}

// Resets the timers and timeline flags before emptying the list. The objects' systems are not
// stopped here, and the records stay for RePlay.
void App3DAnimatorComponent::RemoveAllAnimator() {
    if (!m_play_animators || m_play_animators->GetCount() == 0) return;
    for (const int index : *m_play_animators) {
        Infos* timeline = Timeline(index);
        if (!timeline) continue;
        timeline->timer = 0;
        vqFlag& flag = FlagOf(*timeline);
        flag.Clear();
    }
    m_play_animators->Clear();
}

// Local values are taken, so the record holds relative to the object's parent. A null object gives
// a default record, which Revert never applies, because it ignores null objects.
App3DAnimatorComponent::stRecord App3DAnimatorComponent::GetRecordData(Ref<SceneObject> obj) {
    stRecord record;
    if (!obj) return record;
    const Ref<Transform> transform = obj->GetTransform();
    record.position = transform->GetLocalPosition();
    record.scale = transform->GetLocalScale();
    record.angle = transform->GetLocalRotation().ToEuler();
    record.active = obj->IsActive();
    if (const Ref<Image> image = obj->GetComponent<Image>()) {
        record.sprite = image->GetSprite();
        if (record.sprite) record.sprite_name = record.sprite->GetName();
    }
    return record;
}

void App3DAnimatorComponent::Record(const std::string& animator_name, Ref<SceneObject> obj) {
    if (!IsRecord(animator_name, obj)) Record(animator_name, obj, GetRecordData(obj));
}

// An existing record for the object wins, so a caller cannot replace it with a newer one.
void App3DAnimatorComponent::Record(const std::string& animator_name, Ref<SceneObject> obj, const stRecord& record) {
    if (!m_anmator_objects) m_anmator_objects.emplace();
    ObjectMap<stRecord>& records = (*m_anmator_objects)[animator_name];
    if (!Find(records, obj)) records.emplace_back(obj, record);
}

// Without a record for this timeline and object nothing changes.
void App3DAnimatorComponent::Revert(std::string_view animator_name, Ref<SceneObject> obj) {
    if (!m_anmator_objects) return;
    const auto found = m_anmator_objects->find(animator_name);
    if (found == m_anmator_objects->end()) return;
    if (const stRecord* record = Find(found->second, obj)) Revert(*record, obj);
}

void App3DAnimatorComponent::Revert(const stRecord& record, Ref<SceneObject> obj) {
    if (!obj) return;
    const Ref<Transform> transform = obj->GetTransform();
    transform->SetLocalPosition(record.position);
    transform->SetLocalScale(record.scale);
    transform->SetLocalEulerAngles(record.angle);
    obj->SetActive(record.active);
    // Sprites are put back only while the content is edited, never in play.
    if (!vqEngine::vqApplication::IsPlaying() && record.sprite) {
        if (const Ref<Image> image = obj->GetComponent<Image>()) image->SetSprite(record.sprite);
    }
}

// Dropping the running list is what makes Execution, Sampling, Skip and SetPaused return early.
// With the caches empty, the next Play looks the components up again and sets their lists anew.
void App3DAnimatorComponent::OnDismantled() {
    for (Infos& timeline : m_animators) {
        timeline.components.clear();
        timeline.loop_objects.clear();
    }
    m_play_animators.reset();
    m_anmator_objects.reset();
}

void CAM00::Describe(Fields<CAM00>& fields) {
    fields.Add("m_camera_0", &CAM00::m_camera_0);
    fields.Add("m_camera_op_0", &CAM00::m_camera_op_0);
}

// Nothing happens when the object has no animator of its own.
void CAM00::PlayAnim(std::string_view animName) {
    if (const Ref<Animator> animator = GetSceneObject()->GetComponent<Animator>()) animator->Play(animName, 0);
}

} // namespace vqAnimationEngine
