#pragma once

#include <string>

#include "app/AppConst.h"
#include "base/Delegate.h"
#include "base/Routine.h"
#include "engine/scene/Ref.h"
#include "framework/object/vqScriptBase.h"
#include "framework/vqBase.h"

class ClipPlayer;
class SceneObject;
class Transform;
class vqRoutine;

/// One full-screen display of the battle HUD that plays its clip once and then tells the battle flow that it is over:
/// the ready-go before the fight, the end of the battle, the sudden death.
class AppBattleProductionBase : public vqBase {
public:
    using OnProductionEnded = Delegate<void()>;

    /// Destroys the display; a run in progress ends without its callback.
    void Dispose() override;

    /// Copies the display, which waits hidden.
    virtual void Create() = 0;

    /// Fills the parent with the display.
    void SetParent(Ref<Transform> parent);

    /// Plays the clip from its start; the callback comes in a later frame, once it has ended.
    virtual void Production(OnProductionEnded count_down_ended);

    void Show();
    void Hidden();

    /// A paused clip never ends the run.
    void Pause();
    void Resume();

    const std::string& GetAnimationName() const { return ANIMATION_NAME; }
    Ref<SceneObject> GetObject() const { return m_object; }

protected:
    /// The copy of the blueprint, with the clip that a run plays.
    void CreateFrom(const std::string& blueprint, std::string animation_name);

    virtual Routine CountDown();

    /// On every step of a run after the first.
    virtual void OnCountDown() {}

    /// The state of the clip that the run plays, or null.
    float GetClipSpeed() const;
    void SetClipSpeed(float speed);

    Ref<SceneObject> m_object;
    OnProductionEnded m_count_down_ended;
    bool m_pause = false;
    Ref<vqRoutine> m_routine;
    Ref<ClipPlayer> m_animation;
    std::string ANIMATION_NAME;
};

/// Ready, go.
class AppStartProduction : public AppBattleProductionBase {
public:
    static constexpr char BLUEPRINT[] = "Blueprints/Battle/StartEffect";

    void Create() override;
};

/// Game set; or, where one player fights the computer, win or lose.
class AppEndProduction : public AppBattleProductionBase {
public:
    static constexpr char BLUEPRINT[] = "Blueprints/Battle/EndEffect";
    static constexpr char PRODUCTION_GAME_SET[] = "EndEffectGameSetInAnimation";
    static constexpr char PRODUCTION_WIN[] = "EndEffectWinInAnimation";
    static constexpr char PRODUCTION_LOSE[] = "EndEffectLoseInAnimation";

    void Create() override;
    using AppBattleProductionBase::Production;
    void Production(OnProductionEnded count_down_ended, AppConst::eBattleMode battle_mode,
                    AppConst::eBattleType battle_type, bool is_win);
};

/// Sudden death. The battle times its own steps by how far the clip has come.
class AppSuddenDeathProduction : public AppBattleProductionBase {
public:
    static constexpr char BLUEPRINT[] = "Blueprints/Battle/SuddenDeathEffect";

    /// With the clip's normalized time, from 0 at its start to 1 at its end.
    using OnSequenceTiming = Delegate<void(float)>;

    void Create() override;
    void SetSeqTiming(OnSequenceTiming seq_timing) { OnSeqTiming = std::move(seq_timing); }

protected:
    void OnCountDown() override;

private:
    OnSequenceTiming OnSeqTiming;
};

/// On the sudden-death display: its clip calls this as the banner comes in.
class AppSuddenDeathAnimComponent : public vqScriptBase {
public:
    static void Describe(Fields<AppSuddenDeathAnimComponent>& fields);

    void PlaySE();
};
