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

    /// Puts the one player on `obj`.
    static bool Startup(Ref<SceneObject> obj);
    static bool IsActive() { return m_instance != nullptr; }

    /// The player moves the clip's time itself, and waits while the clip's object is inactive.
    static bool Play(Ref<ClipPlayer> anim, std::string_view name, OnEnd callback = {}) {
        return Play(anim, name, 0, std::move(callback));
    }
    static bool Play(Ref<ClipPlayer> anim, std::string_view name, float pos, OnEnd callback = {});

    /// The clip runs by itself, and is only watched.
    static bool AutoPlay(Ref<ClipPlayer> anim, std::string_view name, OnEnd callback = {});

    /// Shows the clip at that time, and leaves it there.
    static bool SetPos(Ref<ClipPlayer> anim, std::string_view name, float pos);

    /// Stops moving or watching it. The callback is dropped.
    static void Remove(Ref<ClipPlayer> anim);

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDeactivate() override;
    void OnDeleted() override;

private:
    enum class eAnimStatus { Stop, Play, Playing, SetPos, AutoPlay };

    struct stAnimInfo {
        Ref<ClipPlayer> anim;
        eAnimStatus status;
        std::string play_name;
        OnEnd callback;
        float play_time = 0;
    };

    static bool PlayExe(stAnimInfo info);

    Routine UpdateAnimation();
    void StepAll();

    /// Both tell whether the entry goes on.
    bool Step(stAnimInfo& info);
    bool Drive(stAnimInfo& info);

    void OnAppPaused(bool pause) { m_is_paused = pause; }

    static inline Ref<AppAnimationPlayer> m_instance;

    std::vector<stAnimInfo> m_play_list;
    std::vector<stAnimInfo> m_callback_list; ///< Ended; their callbacks run in the next frame.
    bool m_is_paused = false;
};
