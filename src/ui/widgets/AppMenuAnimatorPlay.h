#pragma once

#include <deque>
#include <string>

#include "engine/scene/Component.h"

class Animator;

/// Plays an animator's states one after another, each once, and keeps the animator off in between.
class AppMenuAnimatorPlay : public Component {
public:
    using OnEnd = Delegate<void(Ref<AppMenuAnimatorPlay>)>;

    static void Describe(Fields<AppMenuAnimatorPlay>& fields);

    /// Replaces the state that is playing; the queue stays. False without an animator.
    bool Play(std::string state, OnEnd on_end = {}, float delay_time = 0);

    /// Queues the state. If nothing is playing it starts now, without its delay.
    bool RequestNextAnimation(std::string state, OnEnd on_end = {}, float delay_time = 0);
    void ResetRequestAnimation() { m_request_list.clear(); }

    Ref<Animator> ANIMATOR;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    struct stAnimationInfo {
        std::string play_state;
        OnEnd on_end;
        float delay = 0;
    };

    void StartState();
    void EndState();

    bool m_is_playing = false;
    int m_play_count = 0;
    stAnimationInfo m_playing_info;
    std::deque<stAnimationInfo> m_request_list;
};

/// The sounds that a blueprint's clips can ask for by event.
class AppMenuAudioPlay : public Component {
public:
    static void Describe(Fields<AppMenuAudioPlay>& fields);

    // An event's text is the name of a menu sound, the name of a system sound, or a sound's label.
    void PlaySE(const std::string& id);
    void PlaySEDirect(const std::string& id);
    void PlaySEFromLabel(const std::string& label);
};
