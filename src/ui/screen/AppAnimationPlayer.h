#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

class ClipPlayer;

/// Plays clips on UI objects and reports their end. A new clip replaces the one that its clip player had, and that
/// one's callback. Everything is refused until `Startup`, and for a clip that is not there.
class AppAnimationPlayer : public Component {
public:
    using OnEnd = Delegate<void(Ref<ClipPlayer>)>;

    enum class eStatus { Non, Play, Pause, End };
    enum class eAnimStatus { Stop, Play, Playing, Pause, SetPos, AutoPlay };

    /// Puts the one player on `obj`.
    static bool Startup(Ref<SceneObject> obj);
    static bool IsActive() { return m_instance && m_instance->m_status != eStatus::End; }

    /// The player moves the clip's time itself, and waits while the clip's object is inactive.
    static bool Play(Ref<ClipPlayer> anim, std::string_view name, OnEnd callback = {}) {
        return Play(anim, name, 0, std::move(callback));
    }
    static bool Play(Ref<ClipPlayer> anim, std::string_view name, float pos, OnEnd callback = {}) {
        return IsActive() && m_instance->PlayExe(false, anim, name, pos, std::move(callback));
    }

    /// The clip runs by itself, and is only watched.
    static bool AutoPlay(Ref<ClipPlayer> anim, std::string_view name, OnEnd callback = {}) {
        return IsActive() && m_instance->PlayExe(true, anim, name, 0, std::move(callback));
    }

    /// Shows the clip at that time, and leaves it there.
    static bool SetPos(Ref<ClipPlayer> anim, std::string_view name, float pos) {
        return IsActive() && m_instance->SetPosExe(anim, name, pos);
    }

    /// Stops moving or watching it. The clip stays as it is, and the callback is dropped.
    static void Remove(Ref<ClipPlayer> anim) {
        if (IsActive()) m_instance->RemoveExe(anim);
    }

    float SYNC_TIME = 1.0f / 60; ///< Of real time, between two steps.

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDeactivate() override;
    void OnDeleted() override;

private:
    struct stAnimInfo {
        Ref<ClipPlayer> anim;
        eAnimStatus status = eAnimStatus::Stop;
        std::string play_name;
        float play_time = 0;
        float set_time = 0;
        float frame_scale = 1;
        OnEnd callback;
    };

    void Initialize();
    void Release();

    bool PlayExe(bool is_auto, Ref<ClipPlayer> anim, std::string_view name, float pos, OnEnd callback);
    bool SetPosExe(Ref<ClipPlayer> anim, std::string_view name, float pos);
    void RemoveExe(Ref<ClipPlayer> anim);

    /// In the place of the entry of the same clip player, or at the end.
    void AddPlay(stAnimInfo info);
    int GetPlayIndex(Ref<ClipPlayer> anim) const;
    static bool IsPlaying(eAnimStatus status) { return status == eAnimStatus::Play || status == eAnimStatus::Playing; }

    Routine UpdateAnimation();
    void StepAll();

    /// Both tell whether the entry goes on.
    bool Step(stAnimInfo& info, float delta);
    bool Drive(stAnimInfo& info, float delta);

    /// The application manager's pause callback, which is not the engine's hook of a similar name.
    void OnAppPaused(bool pause); // NOLINT(bugprone-virtual-near-miss)

    static inline Ref<AppAnimationPlayer> m_instance;

    eStatus m_status = eStatus::Non;
    eStatus m_back_status = eStatus::Non; ///< While the application is paused.
    std::vector<stAnimInfo> m_play_list;
    std::vector<stAnimInfo> m_callback_list; ///< Ended; their callbacks run in the next frame.
};
