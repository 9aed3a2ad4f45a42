/*
 * Plays animator states from a queue, and lets events ask for sounds by text. Play fills the
 * current entry, OnFrame counts down its delay and watches for its end, and EndState runs the
 * callback before taking the next entry or switching the animator off. The play count tells
 * EndState whether the callback has started something else.
 */
#include "ui/widgets/AppMenuAnimatorPlay.h"

#include "app/helper/MenuServices.h"
#include "engine/Clock.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Fields.h"
#include "sound/AudioManager.h"

REGISTER_TYPE(AppMenuAnimatorPlay);
REGISTER_TYPE(AppMenuAudioPlay);

void AppMenuAnimatorPlay::Describe(Fields<AppMenuAnimatorPlay>& fields) {
    fields.Add("ANIMATOR", &AppMenuAnimatorPlay::ANIMATOR);
}

void AppMenuAnimatorPlay::OnCreate() {
    // A Play made before creation has already set the animator up, so it is left alone.
    if (ANIMATOR && !m_is_playing) ANIMATOR->SetEnabled(false);
}

bool AppMenuAnimatorPlay::Play(std::string state, OnEnd on_end, float delay_time) {
    if (!ANIMATOR) return false;

    m_is_playing = true;
    ++m_play_count;
    m_playing_info = {std::move(state), std::move(on_end), delay_time};
    if (delay_time > 0) {
        ANIMATOR->SetEnabled(false);
    } else {
        StartState();
    }
    return true;
}

bool AppMenuAnimatorPlay::RequestNextAnimation(std::string state, OnEnd on_end, float delay_time) {
    if (!ANIMATOR || !m_is_playing) return Play(std::move(state), std::move(on_end));
    m_request_list.push_back({std::move(state), std::move(on_end), delay_time});
    return true;
}

void AppMenuAnimatorPlay::OnFrame() {
    if (!ANIMATOR || !m_is_playing) return;

    if (m_playing_info.delay > 0) {
        m_playing_info.delay -= Clock::GetDeltaTime();
        // A delay of 0.05 at 30 frames a second starts the state on the second frame, when the
        // rest falls below zero.
        if (m_playing_info.delay <= 0) StartState();
    } else if (ANIMATOR->GetStateName() != m_playing_info.play_state) {
        // StartState skips an inactive animator, so this tries again each frame. It also keeps
        // another state's progress from being taken for the end of this one.
        StartState();
    } else if (ANIMATOR->GetNormalizedTime() >= 1) {
        EndState();
    }
}

void AppMenuAnimatorPlay::StartState() {
    ANIMATOR->SetEnabled(true);
    if (ANIMATOR->IsActiveAndEnabled()) ANIMATOR->Play(m_playing_info.play_state);
}

void AppMenuAnimatorPlay::EndState() {
    const int ended = m_play_count;
    m_playing_info.on_end(this);
    if (!ANIMATOR || m_play_count != ended) return; // The callback has destroyed it, or played another state.

    // A request made inside the callback was queued, as m_is_playing is still true there, and is
    // picked up here at once.
    if (m_request_list.empty()) {
        ANIMATOR->SetEnabled(false);
        m_is_playing = false;
        return;
    }
    m_playing_info = std::move(m_request_list.front());
    m_request_list.pop_front();
    if (m_playing_info.delay <= 0) StartState();
}

void AppMenuAudioPlay::Describe(Fields<AppMenuAudioPlay>& fields) {
    fields.Method("PlaySE", &AppMenuAudioPlay::PlaySE);
    fields.Method("PlaySEDirect", &AppMenuAudioPlay::PlaySEDirect);
    fields.Method("PlaySEFromLabel", &AppMenuAudioPlay::PlaySEFromLabel);
}

void AppMenuAudioPlay::PlaySE(const std::string& id) {
    // The id must spell a member of the enum, since value() is taken without a check.
    AppMenuHelper::PlaySE(ParseEnum<AppMenuConst::eSEID>(id).value());
}

void AppMenuAudioPlay::PlaySEDirect(const std::string& id) {
    Vexa::AudioManager::PlaySE(ParseEnum<Vexa::AudioManager::eSE>(id).value());
}

void AppMenuAudioPlay::PlaySEFromLabel(const std::string& label) {
    Vexa::AudioManager::PlaySE(label);
}
