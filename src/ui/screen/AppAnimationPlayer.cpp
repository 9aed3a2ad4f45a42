#include "ui/screen/AppAnimationPlayer.h"

#include <algorithm>

#include "app/AppApplicationManager.h"
#include "engine/Clock.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/SceneObject.h"

namespace {

constexpr float SYNC_TIME = 1.0f / 60;

} // namespace

bool AppAnimationPlayer::Startup(Ref<SceneObject> obj) {
    return obj && !m_instance && obj->AddComponent<AppAnimationPlayer>();
}

void AppAnimationPlayer::OnCreate() {
    if (m_instance) return Destroy(this);
    m_instance = this;
    AppApplicationManager::RegistOnAppPausedCallback(Bind(this, &AppAnimationPlayer::OnAppPaused), false);
    StartRoutine(UpdateAnimation());
}

void AppAnimationPlayer::OnDeactivate() {
    StopAllRoutines();
    m_play_list.clear();
    if (m_instance == this) m_instance = nullptr;
}

void AppAnimationPlayer::OnDeleted() {
    AppApplicationManager::UnRegistOnAppPausedCallback(Bind(this, &AppAnimationPlayer::OnAppPaused), false);
}

bool AppAnimationPlayer::Play(Ref<ClipPlayer> anim, std::string_view name, float pos, OnEnd callback) {
    return PlayExe({anim, eAnimStatus::Play, std::string(name), std::move(callback), pos});
}

bool AppAnimationPlayer::AutoPlay(Ref<ClipPlayer> anim, std::string_view name, OnEnd callback) {
    return PlayExe({anim, eAnimStatus::AutoPlay, std::string(name), std::move(callback)});
}

bool AppAnimationPlayer::SetPos(Ref<ClipPlayer> anim, std::string_view name, float pos) {
    return PlayExe({anim, eAnimStatus::SetPos, std::string(name), {}, pos});
}

void AppAnimationPlayer::Remove(Ref<ClipPlayer> anim) {
    if (m_instance) std::erase_if(m_instance->m_play_list, [&](const stAnimInfo& info) { return info.anim == anim; });
}

bool AppAnimationPlayer::PlayExe(stAnimInfo info) {
    ClipPlayer::State* state = m_instance && info.anim ? info.anim->FindState(info.play_name) : nullptr;
    if (!state) return false;

    info.anim->Play(info.play_name);
    state->time = info.play_time = std::min(info.play_time, state->GetLength());
    info.anim->Sample();
    if (info.status == eAnimStatus::SetPos) {
        info.anim->Stop();
    } else {
        info.anim->SetEnabled(true);
        state->speed = info.status == eAnimStatus::AutoPlay ? 1 : 0;
    }
    Remove(info.anim);
    m_instance->m_play_list.push_back(std::move(info));
    return true;
}

Routine AppAnimationPlayer::UpdateAnimation() {
    while (true) {
        if (m_is_paused) co_yield RealSeconds{SYNC_TIME};
        StepAll();
        co_yield RealSeconds{SYNC_TIME};
    }
}

void AppAnimationPlayer::StepAll() {
    for (size_t i = m_play_list.size(); i-- > 0;) {
        if (!m_play_list[i].anim || !Step(m_play_list[i])) m_play_list.erase(m_play_list.begin() + std::ptrdiff_t(i));
    }
}

bool AppAnimationPlayer::Step(stAnimInfo& info) {
    switch (info.status) {
        case eAnimStatus::Stop: info.anim->SetEnabled(false); return false;
        case eAnimStatus::SetPos: info.status = eAnimStatus::Stop; return true;
        case eAnimStatus::Play: info.status = eAnimStatus::Playing; return true;
        case eAnimStatus::Playing:
            if (Drive(info)) return true;
            break;
        case eAnimStatus::AutoPlay:
            if (info.anim->IsPlaying(info.play_name)) return true;
            break;
    }
    m_callback_list.push_back(info);
    return false;
}

bool AppAnimationPlayer::Drive(stAnimInfo& info) {
    ClipPlayer& anim = *info.anim;
    if (!anim.GetSceneObject()->IsActiveInHierarchy()) return true;

    ClipPlayer::State& state = *anim.FindState(info.play_name);
    if (info.play_time < state.GetLength()) {
        info.play_time = std::min(info.play_time + Clock::GetDeltaTime(), state.GetLength());
    } else if (state.wrap == WrapMode::Loop) {
        info.play_time = 0;
    } else {
        anim.Stop();
        anim.SetEnabled(false);
        return false;
    }
    if (!state.playing) anim.Play(info.play_name);
    state.time = info.play_time;
    state.speed = 0;
    return true;
}

void AppAnimationPlayer::OnFrame() {
    for (const stAnimInfo& info : std::exchange(m_callback_list, {})) info.callback(info.anim);
}
