/*
 * Keeps a list with one entry for each clip player, and steps it from a routine until the status
 * becomes End. An entry either has its clip's time set here from its own play_time, or only waits
 * for a clip that runs by itself. Ended entries move to m_callback_list, and OnFrame calls back
 * from there, outside the loop over the play list. Pausing the application swaps the status and
 * brings it back afterwards.
 */
#include "ui/screen/AppAnimationPlayer.h"

#include <algorithm>

#include "app/AppApplicationManager.h"
#include "engine/Clock.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/SceneObject.h"

bool AppAnimationPlayer::Startup(Ref<SceneObject> obj) {
    return obj && !m_instance && obj->AddComponent<AppAnimationPlayer>();
}

void AppAnimationPlayer::OnCreate() {
    // Registered before the check for a second player, because OnDeleted unregisters for that one
    // as well.
    AppApplicationManager::RegistOnAppPausedCallback(Bind(this, &AppAnimationPlayer::OnAppPaused), false);
    if (m_instance) return Destroy(this);
    m_instance = this;
    Initialize();
}

void AppAnimationPlayer::Initialize() {
    m_status = eStatus::Play;
    StartRoutine(UpdateAnimation());
}

void AppAnimationPlayer::Release() {
    m_play_list.clear();
    m_status = eStatus::End;
}

void AppAnimationPlayer::OnDeactivate() {
    Release();
    // A surplus player that destroys itself must not clear the reference to the real one.
    if (m_instance == this) m_instance = nullptr;
}

void AppAnimationPlayer::OnDeleted() {
    AppApplicationManager::UnRegistOnAppPausedCallback(Bind(this, &AppAnimationPlayer::OnAppPaused), false);
}

void AppAnimationPlayer::OnAppPaused(bool pause) { // NOLINT(bugprone-virtual-near-miss)
    if (pause) {
        m_back_status = std::exchange(m_status, eStatus::Pause);
        return;
    }
    m_status = m_back_status;
    // Play may start a clip over, which does no harm to these entries: their play_time sets the
    // position again at the next step. AutoPlay entries have no such record and are left alone.
    for (const stAnimInfo& info : m_play_list) {
        if (info.anim && info.anim->IsEnabled() && IsPlaying(info.status)) info.anim->Play(info.play_name);
    }
}

// Starting

bool AppAnimationPlayer::PlayExe(bool is_auto, Ref<ClipPlayer> anim, std::string_view name, float pos, OnEnd callback) {
    ClipPlayer::State* state = anim && !name.empty() ? anim->FindState(name) : nullptr;
    if (!state) return false;

    pos = std::min(pos, state->GetLength());
    anim->SetEnabled(true);
    anim->Play(name);
    // Set after Play, which would otherwise reset it. Speed 0 leaves the movement to Drive, and
    // Sample shows the pose without waiting for a step.
    state->time = pos;
    state->speed = is_auto ? 1 : 0;
    anim->Sample();
    AddPlay({.anim = anim,
             .status = is_auto ? eAnimStatus::AutoPlay : eAnimStatus::Play,
             .play_name = std::string(name),
             .play_time = pos,
             .callback = std::move(callback)});
    return true;
}

bool AppAnimationPlayer::SetPosExe(Ref<ClipPlayer> anim, std::string_view name, float pos) {
    ClipPlayer::State* state = anim && !name.empty() ? anim->FindState(name) : nullptr;
    if (!state) return false;

    pos = std::min(pos, state->GetLength());
    anim->SampleAt(*state, pos);
    anim->Stop();
    // The entry lives for two steps: the first turns SetPos into Stop, the second disables the
    // clip player and drops the entry, without a callback.
    AddPlay({.anim = anim, .status = eAnimStatus::SetPos, .play_name = std::string(name), .play_time = pos});
    return true;
}

void AppAnimationPlayer::RemoveExe(Ref<ClipPlayer> anim) {
    // Without the test of anim, a null argument could match an entry whose clip player is gone.
    if (const int index = GetPlayIndex(anim); anim && index >= 0) m_play_list.erase(m_play_list.begin() + index);
}

void AppAnimationPlayer::AddPlay(stAnimInfo info) {
    const int index = GetPlayIndex(info.anim);
    if (index < 0) return m_play_list.push_back(std::move(info));
    m_play_list[static_cast<size_t>(index)] = std::move(info);
}

int AppAnimationPlayer::GetPlayIndex(Ref<ClipPlayer> anim) const {
    const auto found = std::ranges::find(m_play_list, anim, &stAnimInfo::anim);
    return found == m_play_list.end() ? -1 : static_cast<int>(found - m_play_list.begin());
}

// Stepping

Routine AppAnimationPlayer::UpdateAnimation() {
    while (m_status != eStatus::End) {
        // Paused, it still steps, at half the pace.
        if (m_status != eStatus::Play) co_yield RealSeconds{SYNC_TIME};
        StepAll();
        co_yield RealSeconds{SYNC_TIME};
    }
}

void AppAnimationPlayer::StepAll() {
    if (m_play_list.empty()) return;
    const float delta = Clock::GetDeltaTime();
    // Runs backwards, so that erasing an entry only shifts those already stepped. An entry whose
    // clip player is gone is dropped without a callback.
    for (size_t i = m_play_list.size(); i-- > 0;) {
        if (!m_play_list[i].anim || !Step(m_play_list[i], delta))
            m_play_list.erase(m_play_list.begin() + std::ptrdiff_t(i));
    }
}

bool AppAnimationPlayer::Step(stAnimInfo& info, float delta) {
    switch (info.status) {
        case eAnimStatus::Stop: info.anim->SetEnabled(false); return false;
        case eAnimStatus::Pause: return true;
        case eAnimStatus::SetPos: info.status = eAnimStatus::Stop; return true;
        case eAnimStatus::Play: {
            info.anim->SetEnabled(true);
            // PlayExe has made sure that the state exists before it added the entry.
            ClipPlayer::State& state = *info.anim->FindState(info.play_name);
            state.time = info.play_time;
            state.speed = 0;
            info.status = eAnimStatus::Playing;
            return true;
        }
        case eAnimStatus::Playing:
            if (Drive(info, delta)) return true;
            break;
        case eAnimStatus::AutoPlay:
            if (info.anim->IsPlaying(info.play_name)) return true;
            break;
    }
    // Calling back here could change the play list under StepAll, since a callback may well start
    // another clip.
    m_callback_list.push_back(info);
    return false;
}

bool AppAnimationPlayer::Drive(stAnimInfo& info, float delta) {
    ClipPlayer& anim = *info.anim;
    if (!anim.GetSceneObject()->IsActiveInHierarchy()) return true;

    // Played again, the clip would start over; the entry's own time is what counts.
    ClipPlayer::State& state = *anim.FindState(info.play_name);
    if (!anim.IsPlaying(info.play_name)) anim.Play(info.play_name);
    const float step = delta * info.frame_scale;
    state.time = std::min(info.play_time + step, state.GetLength());
    state.speed = 0;
    // The end pose stays for one step. In a clip of 1 second, a step of 0.02 from 0.99 is cut to
    // 1.0, and only the step after that ends the clip or, for a loop, returns to 0.
    if (info.play_time < state.GetLength()) {
        info.play_time = std::min(info.play_time + step, state.GetLength());
    } else if (state.wrap == WrapMode::Loop) {
        info.play_time = 0;
    } else {
        anim.Stop();
        anim.SetEnabled(false);
        return false;
    }
    return true;
}

void AppAnimationPlayer::OnFrame() {
    // The list is taken over first, so entries added during the callbacks wait for the next call.
    for (const stAnimInfo& info : std::exchange(m_callback_list, {})) info.callback(info.anim);
}
