#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "battle/core/AppBattleEventBase.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "framework/vqBase.h"
#include "sound/AudioManager.h"

class AppPlayer;

/// The two scripted battles of the first-run tutorial. Each step explains one thing, in a pop-up that pauses the
/// battle or in a window that waits until the player has done it; the fighters cannot lose too much HP, and are put
/// back when they wander out of the play area. It exists only while the tutorial has not ended.
class AppBattleTutorial : public vqBase {
public:
    static constexpr int TUTORIAL_TARGET_TEAMID = 1;

    /// The steps of both battles, in one enumeration whose values overlap: which battle a value belongs to follows
    /// from the battle's key.
    enum class eProgressState_Battle : int {
        // "tutorial.Battle1"
        Description_Pop_Begin = 0,
        Description_Win_Move = 1,
        Description_Win_Step = 2,
        Description_Win_Attack = 3,
        Description_Pop_BlowLevel = 4,
        Description_Win_BlowLevel = 5,
        Description_Btl1_Max = 6,
        Description_Btl1_End = 5,
        // "tutorial.Battle2"
        Description_Win_Jump = 0,
        Description_Pop_ChangeObject = 1,
        Description_Win_ChangeObject = 2,
        Description_Pop_Sp = 3,
        Description_Win_Sp = 4,
        Description_Pop_Battle = 5,
        Description_NoDraw_Battle = 6,
        Description_Btl2_Max = 7,
        Description_Btl2_End = 4,
    };

    enum class eDrawType { Window, Popup, NoDraw };
    enum class eHpLimitTable { window_move, window_attack, window_blow, window_sp, Max };

    using eTutorialType = Vexa::AudioManager::eTutorialType;

    /// One step: how it shows, and the commentary at its start and its end.
    struct stStateParam {
        eDrawType type = eDrawType::NoDraw;
        bool bBc_Start = false;
        eTutorialType BcType_Start = eTutorialType::BATTLE1_START;
        bool bBc_End = false;
        eTutorialType BcType_End = eTutorialType::BATTLE1_START;
    };

    /// Putting both fighters back at their starts once one has stayed out of the play area too long.
    struct stFrameOutInfo {
        int recorverystep = 0; ///< 0 watching; 100 to 102 recovering.
        float outtime = 0;
        float outtime_max = 5;
        Rect outrect;     ///< In the stage's x-y plane.
        Vector3 initPos1; ///< The controlled fighter's start.
        Vector3 initPos2; ///< The target's start.
        float margin_width = 47;
        float margin_height = 20;
    };

    AppBattleTutorial();

    // Life cycle, as the battle calls it.

    /// From the begin section's set-up: finds the fighters, prepares the play area and registers the steps.
    void InitializeExecution();
    /// At the start of the first camera move.
    void StartTutorial();
    /// Every frame the battle is not paused.
    void Execution();
    /// From the end section, as it goes back to room Tutorial.
    void CompleteBattleTutorial();
    void Dispose() override;

    // Queries, which the battle manager forwards.

    bool IsCompleted() const { return m_bCompleted; }
    /// No fighter's HP falls below this rate of its maximum.
    float GetHpLimitRate() const;
    float GetTutorialDmgDecreaseRate() const { return m_DmgDecreaseRate; }
    bool IsBattleBeginWait() const;
    bool IsTutorialControllOff(int team_index) const;
    bool IsTutrialDecreaseStock(int team_index) const;
    bool IsAllowed_AppearChangeObject() const;
    bool IsSuspendOk() const;
    /// The team manager calls this whenever a team's active character changes.
    void SuccessChangeCharacter();

    const std::string& GetCurrentBattleKey() const { return m_CurrentBattleKey; }
    int GetStep() const { return m_Step; }
    const stFrameOutInfo& GetFrameOutInfo() const { return m_FrameOutInfo; }

    /// The rectangle in which both fighters must stay, from their starts.
    static Rect CreateFrameOutRect(Vector3 pos1, Vector3 pos2, float margin_w, float margin_h);

private:
    using EventParam = AppBattleEventBase::stEventParam;

    bool IsBattle1() const;
    bool IsBattle2() const;
    void FindPlayers();

    void SetupTutorialEvent();
    void AddEvent_Window(int step);
    void AddEvent_Popup(int step);
    void AddEvent_NoDraw(int step);

    void StartWindow(EventParam param);
    void ExecWindow(EventParam param);
    void EndWindow(EventParam param);
    bool CheckStartWindow(EventParam param);
    bool CheckEndWindow(EventParam param);
    void StartPopup(EventParam param);
    void ExecPopup(EventParam param);
    void EndPopup(EventParam param);
    bool CheckStartPopup(EventParam param);
    bool CheckEndPopup(EventParam param);
    void StartNoDraw(EventParam param);
    void ExecNoDraw(EventParam param);
    void EndNoDraw(EventParam param);
    bool CheckStartNoDraw(EventParam param);
    bool CheckEndNoDraw(EventParam param);
    void PopupButtonCallBack(int type);

    void BeginStep(int step);
    /// The step's goal is met: its success mark, the wait before it ends, and its closing line.
    void FinishStep(int step, float wait, bool with_sound);
    void EndStep(int step);
    const stStateParam* FindStep(int step) const;

    void EventInitialize(int state);
    void EventUpdate(int state);
    bool CheckEndAction(int state);
    void TurnTargetTowardPlayer();
    void PointAtTarget(bool show);
    /// The circle and the finger on a HUD button, or the circle beside its rectangle when it has no point object.
    void PointAtButton(int button, int finger_animation);

    std::string GetWindowTitle(int step) const;
    std::string GetWindowText(int step) const;
    int GetWindowImageType(int step) const;
    int GetPopupImageType(int step) const;

    void InitFrameOut();
    void ExecFrameOut();
    bool CheckFrameOut() const;

    int m_iCheckCount = 0;
    float m_fWait = 0;
    bool m_bEnd = false;
    bool m_bCompleted = false;
    std::string m_CurrentBattleKey = "tutorial.Battle1";
    eProgressState_Battle m_EndIndex = eProgressState_Battle::Description_Btl1_End;
    int m_Step = 0;
    std::shared_ptr<AppPlayer> m_Pl_Ctrl;
    std::shared_ptr<AppPlayer> m_Pl_Target;
    std::shared_ptr<AppPlayer> m_Pl_Sub;
    float m_DmgDecreaseRate = 1.2f;
    float m_dif_time = 0;
    std::array<float, static_cast<size_t>(eHpLimitTable::Max)> m_HpLimitTable = {0.9f, 0.7f, 0.5f, 0.1f};
    /// The step table of the current battle, rebuilt at every set-up.
    static inline std::unique_ptr<std::map<int, stStateParam>> m_ProgressList_Battle;
    stFrameOutInfo m_FrameOutInfo;
};
