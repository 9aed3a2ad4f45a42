/*
 * Runs the two tutorial battles as chains of numbered steps, each handed to the battle event
 * manager as a task with its own check, start, run and end callbacks. InitializeExecution has to
 * come first: it finds the players, measures the play area, then picks the battle and registers
 * its steps. A starting step sets m_Step and clears m_bEnd; the awaited action or the pop-up's
 * exit button sets m_bEnd again, and the step's end posts its number as progress. Execution
 * compares that progress with the battle's end index to mark the tutorial completed. Beside the
 * chain, it brings fighters back who stay outside the play area.
 */
#include "battle/tutorial/AppBattleTutorial.h"

#include <cmath>

#include "app/room/AppRoomBattle.h"
#include "base/Enum.h"
#include "battle/core/AppBattleEventManager.h"
#include "battle/core/AppBattleManager.h"
#include "battle/cpu/AppCPUController.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/flow/hud/AppBattleMenu.h"
#include "battle/flow/hud/AppBattleMenuControl.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "battle/tag/AppCharChangeObjectManager.h"
#include "battle/team/AppPlayer.h"
#include "battle/team/AppTeamManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/vqSpeedRate.h"
#include "menus/title/tutorial/AppTutorialImageManager.h"
#include "menus/title/tutorial/AppUserTutorialProgDataContainer.h"
#include "schema/AppDataConst.h"
#include "ui/notice/AppFingerPointer.h"
#include "ui/screen/AppFadeControl.h"

namespace {

using Tutorial = AppBattleTutorial;
using Step = Tutorial::eProgressState_Battle;
using Draw = Tutorial::eDrawType;
using Line = Tutorial::eTutorialType;
using Window = AppTutorialWindowImageManager::eType;
using PopupImage = AppTutorialPopupImageManager::eType;
using Finger = AppFingerPointer::eAnimationType;
using r0 = AppCharacterBase::r0;
using Audio = Vexa::AudioManager;

// The key under which progress and end status are posted; m_CurrentBattleKey holds one of these
// two, and IsBattle1 and IsBattle2 compare against them.
constexpr const char* BATTLE1_KEY = "tutorial.Battle1";
constexpr const char* BATTLE2_KEY = "tutorial.Battle2";
constexpr const char* EVENT_HEADER = "tutorial";
// Must equal the exit value of the pop-up's eButtonType, because PopupButtonCallBack receives the
// button as a plain int.
constexpr int POPUP_EXIT_BUTTON = 2;

// How long a finished step lingers, counted down by PlayerDelta. The end checks want a value below
// zero, so with deltas of 0.5 the 13.5 reaches 0 on the 27th count and the step ends on the 28th.
constexpr float WINDOW_SUCCESS_WAIT = 13.5f;
constexpr float NO_DRAW_SUCCESS_WAIT = 12;
constexpr float TURN_AROUND_TIME = 1.5f;
constexpr float APPROACH_DISTANCE = 8;
// Taken off at every EventUpdate of the step, not scaled by the frame time.
constexpr float BLOW_STEP_HP_DRAIN = 2;
constexpr float SP_RECHARGE_RATE = 7;
constexpr float ARROW_HEIGHT = 1.5f;
constexpr float CHANGE_OBJECT_ARROW_HEIGHT = 2;
constexpr float CIRCLE_FALLBACK_RISE = 10;

// PointAtButton takes these as int and casts them back.
enum class eButton { Attack, Jump, Special };

/// The texts and pictures of a step, by battle.
struct StepLook {
    const char* title;
    const char* message;
    Window window;
    PopupImage popup;
};

// Picks the look by battle first, since the same step number means different things in each. A
// step without an entry gets NONE, so callers need no check. The pointers go to string literals,
// which live as long as the program, so the struct can be returned and copied freely.
StepLook LookOf(bool battle1, bool battle2, int step) {
    constexpr StepLook NONE{"", "", Window::Icon_Attack, PopupImage::LifeAndAttack};
    if (battle1) {
        switch (Step(step)) {
            case Step::Description_Pop_Begin:
                return {"試合の勝敗条件について", "", Window::Icon_Attack, PopupImage::VictoryCondition};
            case Step::Description_Win_Move:
                return {"相手に近づこう", "画面をスワイプ", Window::Icon_Move, PopupImage::LifeAndAttack};
            case Step::Description_Win_Step:
                return {"ダッシュをしよう", "画面をフリック", Window::Icon_Move, PopupImage::LifeAndAttack};
            case Step::Description_Win_Attack:
                return {"ダメージを与えよう", "アタックボタンをタップ", Window::Icon_Attack, PopupImage::LifeAndAttack};
            case Step::Description_Pop_BlowLevel:
                return {"体力とふっ飛ばしの関係", "", Window::Icon_Attack, PopupImage::LifeAndAttack};
            case Step::Description_Win_BlowLevel:
                return {"ふっ飛ばし攻撃をしよう", "アタックボタンを長押し", Window::Icon_Attack2,
                        PopupImage::LifeAndAttack};
            default: return NONE;
        }
    }
    if (battle2) {
        switch (step) {
            case 0:
                return {"ジャンプをしてみよう", "上方向スワイプとジャンプボタンタップ", Window::Icon_Jump,
                        PopupImage::LifeAndAttack};
            case 1: return {"選手交代について", "", Window::Icon_Attack, PopupImage::PlayerChange};
            case 2:
                return {"選手交代をしよう", "選手交代スポットに触れる", Window::Icon_PlayerChange,
                        PopupImage::LifeAndAttack};
            case 3: return {"SP技について", "", Window::Icon_Attack, PopupImage::SpecialAttack};
            case 4:
                return {"SP技を当てよう", "SP技ボタンをタップ", Window::Icon_SpecialAttack, PopupImage::LifeAndAttack};
            // Written for a battle step that the table does not register.
            case 5: return {"敵を倒せ！", "", Window::Icon_Move, PopupImage::AttackEnemy};
            default: return NONE;
        }
    }
    return NONE;
}

// The steps of a battle by number: how each is drawn and which broadcast lines open and close it.
// The keys are the numbers that LookOf, EventInitialize, EventUpdate, CheckEndAction and the
// queries switch on, so renumbering a step means changing all of them. The voice lines do not
// follow the step order: in the first battle step 3 uses the DISP_5 pair and step 5 the DISP_3
// pair.
std::map<int, Tutorial::stStateParam> StepTable(bool battle1, bool battle2) {
    const auto window = [](Line start, Line end) {
        return Tutorial::stStateParam{Draw::Window, true, start, true, end};
    };
    const Tutorial::stStateParam popup{Draw::Popup};
    if (battle1) {
        // Step 0 has no opening line; BATTLE1_START is its closing line, heard once the player
        // leaves the pop-up.
        return {
            {0, {Draw::Popup, false, Line::BATTLE1_START, true, Line::BATTLE1_START}},
            {1, window(Line::TARGET_S_DISP_1, Line::TARGET_S_SUCCESS_1)},
            {2, window(Line::TARGET_S_DISP_2, Line::TARGET_S_SUCCESS_2)},
            {3, window(Line::TARGET_S_DISP_5, Line::TARGET_S_SUCCESS_5)},
            {4, popup},
            {5, window(Line::TARGET_S_DISP_3, Line::TARGET_S_SUCCESS_3)},
        };
    }
    if (battle2) {
        return {
            {0, window(Line::TARGET_S_DISP_1, Line::TARGET_S_SUCCESS_1)},           {1, popup},
            {2, window(Line::TARGET_S_DISP_2, Line::TARGET_S_SUCCESS_2)},           {3, popup},
            {4, window(Line::TARGET_S_DISP_4_SP, Line::TARGET_S_SUCCESS_4_SP_HIT)},
        };
    }
    return {};
}

// Null when there is no menu control, so callers test the result before they point at a button.
Ref<AppBattleMenu> FindBattleMenu() {
    const Ref<AppBattleMenuControl> control = AppBattleUIController::GetMenuControl();
    return control ? control->GetBattleMenu() : nullptr;
}

AppUserTutorialProgDataContainer& Progress() {
    return AppUserTutorialProgDataContainer::GetInstance();
}

// The clock for the success wait, the target's turn and the special's recharge. The play-area
// timer runs on the Anything rate instead.
float PlayerDelta() {
    return vqSpeedRate::GetDeltaTime(vqSpeedRate::eType::Player);
}

} // namespace

AppBattleTutorial::AppBattleTutorial() = default;

bool AppBattleTutorial::IsBattle1() const {
    return m_CurrentBattleKey == BATTLE1_KEY;
}

bool AppBattleTutorial::IsBattle2() const {
    return m_CurrentBattleKey == BATTLE2_KEY;
}

// Looks the players up anew, because the active member changes when the player tags. The partner
// is the other of members 0 and 1: with member 1 active it is member 0. Any of the three may come
// out null, which is why the step code tests them before use.
void AppBattleTutorial::FindPlayers() {
    const int control = AppBattleManager::GetControlTeamIndex();
    m_Pl_Ctrl = AppBattleManager::GetActivePlayer(control);
    m_Pl_Target = AppBattleManager::GetActivePlayer(TUTORIAL_TARGET_TEAMID);
    m_Pl_Sub = m_Pl_Ctrl ? AppBattleManager::GetPlayer(control, m_Pl_Ctrl->GetMemberIndex() == 0 ? 1 : 0) : nullptr;
}

// Life cycle

void AppBattleTutorial::InitializeExecution() {
    // The players come first, as InitFrameOut reads their starting positions.
    FindPlayers();
    InitFrameOut();
    SetupTutorialEvent();
}

void AppBattleTutorial::StartTutorial() {
    // The first battle's opening line is left to the exit of its step 0 pop-up.
    if (IsBattle2()) Audio::PlayTutorialBroadCast(Line::BATTLE2_START);
}

void AppBattleTutorial::Execution() {
    FindPlayers();
    // True only after the last step has ended: EndStep has then posted the end index, and m_bEnd
    // and the negative wait are still standing because no further BeginStep cleared m_bEnd.
    // m_bCompleted keeps this from being taken twice.
    if (m_bEnd && m_fWait < 0 && !m_bCompleted && Progress().GetProgress(m_CurrentBattleKey) == int(m_EndIndex)) {
        m_bCompleted = true;
    }
    ExecFrameOut();
}

void AppBattleTutorial::CompleteBattleTutorial() {
    // For the first battle this status is what makes the next SetupTutorialEvent choose the second
    // one.
    Progress().PostEndStatus(m_CurrentBattleKey, ToInt(AppDataConst::eTutorialDone::Cleared));
}

void AppBattleTutorial::Dispose() {
    vqBase::Dispose();
    if (m_ProgressList_Battle) m_ProgressList_Battle->clear();
    // From here on FindStep answers null, so no step finds a broadcast line to play.
    m_ProgressList_Battle = nullptr;
}

// Queries

float AppBattleTutorial::GetHpLimitRate() const {
    if (!IsBattle1()) return 0;
    const auto rate = [this](eHpLimitTable limit) { return m_HpLimitTable[size_t(limit)]; };
    if (m_Step <= 1) return rate(eHpLimitTable::window_move);
    if (m_Step <= 3) return rate(eHpLimitTable::window_attack);
    if (m_Step <= 5) return rate(eHpLimitTable::window_blow);
    return 0;
}

// Holds the first battle back until its step 0 pop-up is closed: the exit button sets m_bEnd, and
// step 1 then raises m_Step, so the answer stays false when BeginStep clears m_bEnd again.
bool AppBattleTutorial::IsBattleBeginWait() const {
    return IsBattle1() && m_Step < 1 && !m_bEnd;
}

// Control is off for every team alike, while fighters are being put back and from the end of a
// step's task until the next BeginStep.
bool AppBattleTutorial::IsTutorialControllOff(int /*team_index*/) const {
    return m_FrameOutInfo.recorverystep != 0 || m_bEnd;
}

// No stock is lost in the first battle, and the player's own team loses none in the second either.
bool AppBattleTutorial::IsTutrialDecreaseStock(int team_index) const {
    if (IsBattle1()) return false;
    if (IsBattle2()) return m_Step >= 5 && team_index != AppBattleManager::GetControlTeamIndex();
    return true;
}

// In the second battle the object may appear from step 1 on, once the jump step is over.
bool AppBattleTutorial::IsAllowed_AppearChangeObject() const {
    if (IsBattle1()) return false;
    if (IsBattle2()) return m_Step > 0;
    return true;
}

// Refuses while m_Step names a pop-up step, which has paused the battle on its own account. The
// numbers have to match the Popup entries of StepTable. Outside the Main phase the steps do not
// matter.
bool AppBattleTutorial::IsSuspendOk() const {
    if (AppBattleManager::GetPhase() != AppBattleManager::ePhase::Main) return true;
    if (IsBattle1()) return m_Step != 0 && m_Step != 4;
    if (IsBattle2()) return m_Step != 1 && m_Step != 3 && m_Step != 5;
    return true;
}

void AppBattleTutorial::SuccessChangeCharacter() {
    // Read by CheckEndAction as the end of the second battle's step 2; BeginStep sets it back to
    // 0.
    m_iCheckCount = 1;
    AppBattleManager::CallChangeObjectEnd();
}

// The chain of steps

void AppBattleTutorial::SetupTutorialEvent() {
    m_CurrentBattleKey = BATTLE1_KEY;
    m_EndIndex = Step::Description_Btl1_End;
    // The second battle is chosen only once the first is stored as cleared. Key and end index are
    // set together, since Execution looks up progress under the one and compares it with the
    // other.
    if (Progress().GetEndStatus(BATTLE1_KEY) == ToInt(AppDataConst::eTutorialDone::Cleared)) {
        m_CurrentBattleKey = BATTLE2_KEY;
        m_EndIndex = Step::Description_Btl2_End;
    }
    // An attempt that was cut off starts again from its first step.
    Progress().PostProgress(m_CurrentBattleKey, 0);
    m_bEnd = false;
    m_bCompleted = false;

    if (!AppBattleManager::GetBattleEventManager()) return;
    // Needs m_CurrentBattleKey to be settled, as it selects the table. The map is walked in
    // ascending key order, so the tasks are added in step order.
    m_ProgressList_Battle = std::make_unique<std::map<int, stStateParam>>(StepTable(IsBattle1(), IsBattle2()));
    for (const auto& [step, param] : *m_ProgressList_Battle) {
        switch (param.type) {
            case eDrawType::Window: AddEvent_Window(step); break;
            case eDrawType::Popup: AddEvent_Popup(step); break;
            case eDrawType::NoDraw: AddEvent_NoDraw(step); break;
            default: return;
        }
    }
}

// The step number goes in with the task, and the callbacks read it back from param.Tag. The event
// manager is used without a test here and in the two methods below; SetupTutorialEvent has already
// returned if there is none.
void AppBattleTutorial::AddEvent_Window(int step) {
    AppBattleManager::GetBattleEventManager()->AddTask(
        AppConst::eBattleEventType::Tutorial, EVENT_HEADER, step, Bind(this, &Tutorial::StartWindow),
        Bind(this, &Tutorial::ExecWindow), Bind(this, &Tutorial::EndWindow), Bind(this, &Tutorial::CheckStartWindow),
        Bind(this, &Tutorial::CheckEndWindow));
}

void AppBattleTutorial::AddEvent_Popup(int step) {
    AppBattleManager::GetBattleEventManager()->AddTask(
        AppConst::eBattleEventType::Tutorial, EVENT_HEADER, step, Bind(this, &Tutorial::StartPopup),
        Bind(this, &Tutorial::ExecPopup), Bind(this, &Tutorial::EndPopup), Bind(this, &Tutorial::CheckStartPopup),
        Bind(this, &Tutorial::CheckEndPopup));
}

void AppBattleTutorial::AddEvent_NoDraw(int step) {
    AppBattleManager::GetBattleEventManager()->AddTask(
        AppConst::eBattleEventType::Tutorial, EVENT_HEADER, step, Bind(this, &Tutorial::StartNoDraw),
        Bind(this, &Tutorial::ExecNoDraw), Bind(this, &Tutorial::EndNoDraw), Bind(this, &Tutorial::CheckStartNoDraw),
        Bind(this, &Tutorial::CheckEndNoDraw));
}

// Null for an unknown step, and also before the table is made or after Dispose.
const AppBattleTutorial::stStateParam* AppBattleTutorial::FindStep(int step) const {
    if (!m_ProgressList_Battle) return nullptr;
    const auto found = m_ProgressList_Battle->find(step);
    return found == m_ProgressList_Battle->end() ? nullptr : &found->second;
}

// Common start of all step kinds. The step before left m_bEnd set, and without clearing it the new
// step would pass its end check at once.
void AppBattleTutorial::BeginStep(int step) {
    m_Step = step;
    m_iCheckCount = 0;
    m_bEnd = false;
    if (const stStateParam* param = FindStep(step); param && param->bBc_Start) {
        Audio::PlayTutorialBroadCast(param->BcType_Start);
    }
}

// Marks the step as done and starts its wait; the step's Exec callback counts the wait down. A
// step without a closing line returns early and so plays no success sound either, even with
// with_sound set. The special-attack step adds the stage-clear line on top of its own.
void AppBattleTutorial::FinishStep(int step, float wait, bool with_sound) {
    AppBattleUIController::SuccessTutorialWindow();
    m_fWait = wait;
    m_bEnd = true;
    const stStateParam* param = FindStep(step);
    if (!param || !param->bBc_End) return;
    Audio::PlayTutorialBroadCast(param->BcType_End);
    if (!with_sound) return;
    Audio::PlaySE(Audio::eSE::Succes, -1);
    if (param->BcType_End == Line::TARGET_S_SUCCESS_4_SP_HIT) Audio::PlayTutorialBroadCast(Line::STAGE_CLEAR);
}

// Takes down whatever pointers the step may have put up, then posts its number, which is what
// Execution compares with the end index.
void AppBattleTutorial::EndStep(int step) {
    AppBattleUIController::HiddenFingerPointer();
    AppBattleUIController::HiddenCirclePointer();
    AppBattleUIController::HiddenArrowPointer();
    Progress().PostProgress(m_CurrentBattleKey, step);
}

// Window steps: the battle runs while the player does what the window says.

bool AppBattleTutorial::CheckStartWindow(EventParam /*param*/) {
    return AppBattleManager::IsBattleStart();
}

void AppBattleTutorial::StartWindow(EventParam param) {
    AppBattleUIController::ShowTutorialWindow(Window(GetWindowImageType(param.Tag)), GetWindowTitle(param.Tag),
                                              GetWindowText(param.Tag));
    // Before EventInitialize, so that m_Step and the cleared counters already belong to this step
    // when its set-up runs.
    BeginStep(param.Tag);
    EventInitialize(param.Tag);
}

void AppBattleTutorial::ExecWindow(EventParam param) {
    EventUpdate(param.Tag);
    // Once m_bEnd is set the action is not tested again, so a passing state such as a dash needs
    // to be seen on one frame only. The countdown begins on that same frame.
    if (!m_bEnd && CheckEndAction(param.Tag)) FinishStep(param.Tag, WINDOW_SUCCESS_WAIT, true);
    if (m_bEnd) m_fWait -= PlayerDelta();
}

bool AppBattleTutorial::CheckEndWindow(EventParam /*param*/) {
    // A finished window stays up with its success mark, while the player has no control.
    return m_bEnd && m_fWait < 0;
}

void AppBattleTutorial::EndWindow(EventParam param) {
    AppBattleUIController::HiddenTutorialWindow();
    EndStep(param.Tag);
}

// Pop-up steps: the battle waits while the player reads.

bool AppBattleTutorial::CheckStartPopup(EventParam /*param*/) {
    // Does not wait for the battle to start, unlike the other kinds: step 0 of the first battle is
    // a pop-up, and IsBattleBeginWait holds that battle until it is closed.
    return true;
}

void AppBattleTutorial::StartPopup(EventParam param) {
    AppBattleUIController::ShowTutorialPopup(
        PopupImage(GetPopupImageType(param.Tag)), GetWindowTitle(param.Tag),
        Bind(this, [this](AppBattleTutorialUIPopup::eButtonType button) { PopupButtonCallBack(ToInt(button)); }));
    // Undone by the exit button in PopupButtonCallBack. EventUpdate returns at once while the
    // battle is paused, so a pop-up step changes nothing on the field while it is being read.
    AppRoomBattle::BattlePause();
    BeginStep(param.Tag);
    if (param.Tag == 0) Audio::PlayBGM(Audio::eBGM::Home, -1);
    EventInitialize(param.Tag);
}

void AppBattleTutorial::PopupButtonCallBack(int type) {
    // Back and Next only turn the pages.
    if (type != POPUP_EXIT_BUTTON) return;
    // Ends the step without a success wait, as CheckEndPopup looks at this flag alone. The closing
    // line is looked up by m_Step because the callback carries no step number.
    m_bEnd = true;
    AppRoomBattle::BattleRestart();
    if (const stStateParam* param = FindStep(m_Step); param && param->bBc_End) {
        Audio::PlayTutorialBroadCast(param->BcType_End);
    }
}

void AppBattleTutorial::ExecPopup(EventParam param) {
    EventUpdate(param.Tag);
}

bool AppBattleTutorial::CheckEndPopup(EventParam /*param*/) {
    return m_bEnd;
}

void AppBattleTutorial::EndPopup(EventParam param) {
    AppBattleUIController::HiddenTutorialPopup();
    EndStep(param.Tag);
}

// Steps without a window

bool AppBattleTutorial::CheckStartNoDraw(EventParam /*param*/) {
    return AppBattleManager::IsBattleStart();
}

void AppBattleTutorial::StartNoDraw(EventParam param) {
    BeginStep(param.Tag);
    EventInitialize(param.Tag);
}

void AppBattleTutorial::ExecNoDraw(EventParam param) {
    EventUpdate(param.Tag);
    if (!m_bEnd && CheckEndAction(param.Tag)) FinishStep(param.Tag, NO_DRAW_SUCCESS_WAIT, false);
    if (m_bEnd) m_fWait -= PlayerDelta();
}

bool AppBattleTutorial::CheckEndNoDraw(EventParam /*param*/) {
    return m_bEnd && m_fWait < 0;
}

void AppBattleTutorial::EndNoDraw(EventParam param) {
    Progress().PostProgress(m_CurrentBattleKey, param.Tag);
}

// What each step does

void AppBattleTutorial::PointAtTarget(bool show) {
    const auto& target = m_Pl_Target->GetCharacter();
    if (!target) return;
    const Ref<SceneObject> spine = target->GetBoneTransSpine00();
    const Vector3 position =
        spine ? spine->GetTransform()->GetPosition() : target->GetLocalPosition() + Vector3::UP * ARROW_HEIGHT;
    if (show) {
        AppBattleUIController::ShowArrowPointer(position);
    } else {
        AppBattleUIController::ExecutionArrowPointer(position);
    }
}

void AppBattleTutorial::PointAtButton(int button, int finger_animation) {
    const Ref<AppBattleMenu> menu = FindBattleMenu();
    if (!menu) return;
    Ref<Transform> point;
    Ref<RectTransform> rect;
    switch (eButton(button)) {
        case eButton::Attack: point = menu->GetButtonAPoint(), rect = menu->GetButtonARect(); break;
        case eButton::Jump: point = menu->GetButtonJumpPoint(), rect = menu->GetButtonJumpRect(); break;
        case eButton::Special: point = menu->GetButtonSPPoint(), rect = menu->GetButtonSPRect(); break;
    }
    // The point in the scene is preferred and gets both circle and finger. With only the rectangle
    // left, a circle is placed from its local position, 10 higher, and no finger is shown.
    if (point) {
        AppBattleUIController::ShowCirclePointer(point->GetSceneObject());
        const Vector3 at = point->GetPosition();
        AppBattleUIController::ShowFingerPointer(at.x, at.y, Finger(finger_animation));
    } else if (rect) {
        const Vector3 local = rect->GetLocalPosition();
        AppBattleUIController::ShowCirclePointer(local.x, local.y + CIRCLE_FALLBACK_RISE);
    }
}

// One-time set-up of a step: pointers, usable buttons and special preparations. If either player
// is missing it does nothing, not even hide the menu buttons.
void AppBattleTutorial::EventInitialize(int state) {
    if (!m_Pl_Ctrl || !m_Pl_Target) return;
    AppBattleUIController::HiddenMenuButton();
    AppBattleUIController::HiddenAutoButton();

    if (IsBattle1()) {
        switch (state) {
            case 1:
            case 2: {
                AppBattleUIController::SwitchEnableCommandButtons(true, true, false, false);
                PointAtTarget(true);
                const Ref<AppBattleMenu> menu = FindBattleMenu();
                if (const Ref<Transform> pad = menu ? menu->GetPadMovePoint() : nullptr) {
                    const Vector3 at = pad->GetPosition();
                    AppBattleUIController::ShowFingerPointer(at.x, at.y, state == 1 ? Finger::Swipe : Finger::Flick);
                }
                break;
            }
            case 3:
            case 5:
                PointAtButton(int(eButton::Attack), int(state == 3 ? Finger::MultiTap : Finger::LongPress));
                AppBattleUIController::SwitchEnableCommandButtons(true, true, false, false);
                break;
            default: AppBattleUIController::SwitchEnableCommandButtons(false, false, false, false); break;
        }
        return;
    }
    if (!IsBattle2()) return;
    switch (state) {
        case 0: PointAtButton(int(eButton::Jump), int(Finger::Tap)); break;
        case 2:
            // Cleared before the call, so that only a tag reported after the object has been asked
            // for can finish the step.
            m_iCheckCount = 0;
            AppBattleManager::CallChangeObjectStart();
            break;
        case 4: {
            PointAtButton(int(eButton::Special), int(Finger::Tap));
            AppBattleUIController::SwitchEnableCommandButtons(false, true, true, false);
            // The special is ready at once.
            const auto& fighter = m_Pl_Ctrl->GetCharacter();
            if (fighter) {
                // The cool-down timer counts upwards: its maximum means ready, and 0, as set in
                // the first battle, means not ready.
                fighter->SetTimeParam(AppCharacterBase::eTimer::CoolTime_Sp,
                                      fighter->GetMaxTimeParam(AppCharacterBase::eTimer::CoolTime_Sp));
            }
            break;
        }
        case 6:
            AppBattleUIController::SwitchEnableCommandButtons(true, true, true, false);
            if (const auto cpu = AppBattleManager::GetCpu(TUTORIAL_TARGET_TEAMID))
                cpu->SetCpuLevel(AppCpu::eLevel::Easy);
            break;
        default: break;
    }
}

// Turns the target round after it has faced away from the player for 1.5 in all. With the target
// at x 4 facing left and the player at x 10, toward is 6 and facing negative, so time adds up.
// While the target is damaged or in an invincible action the turn is put off but the time is kept,
// so it follows as soon as that ends.
void AppBattleTutorial::TurnTargetTowardPlayer() {
    const auto& target = m_Pl_Target->GetCharacter();
    const auto& fighter = m_Pl_Ctrl->GetCharacter();
    if (!target || !fighter) return;
    const float facing = target->GetPlFront().x;
    const float toward = fighter->GetLocalPosition().x - target->GetLocalPosition().x;
    const bool faces_away = (facing < 0 && toward > 0) || (facing > 0 && toward < 0);
    if (faces_away) m_dif_time += PlayerDelta();
    if (m_dif_time < TURN_AROUND_TIME || target->IsDamaged(true) || target->IsInvincibleAction()) return;
    target->ChangeCharacterDirection(toward > 0 ? Vector3::RIGHT : Vector3::LEFT, false);
    target->ChgIdleOrFall(false);
    m_dif_time = 0;
}

void AppBattleTutorial::EventUpdate(int state) {
    // The tests here cover TurnTargetTowardPlayer and PointAtTarget as well, which use the players
    // without checking them.
    if (AppBattleManager::IsBattlePause() || !m_Pl_Ctrl || !m_Pl_Target) return;
    AppBattleUIController::HiddenAutoButton();
    TurnTargetTowardPlayer();

    using Timer = AppCharacterBase::eTimer;
    if (IsBattle1()) {
        // No special gets ready in the first battle.
        for (const auto& player : {m_Pl_Ctrl, m_Pl_Target, m_Pl_Sub}) {
            if (player && player->GetCharacter()) player->GetCharacter()->SetTimeParam(Timer::CoolTime_Sp, 0);
        }
        if (state == 1 || state == 2) PointAtTarget(false);
        if (state == 5) {
            const auto team = AppBattleManager::GetTeamManager();
            if (!team) return;
            const int target = TUTORIAL_TARGET_TEAMID;
            const float limit = GetHpLimitRate() * team->GetPlayerHpMax(target, 0);
            const float hp = team->GetPlayerHp(target, 0);
            // Lowers the target gradually and stops exactly at the limit: with HP 31 and a limit
            // of 30 it becomes max(29, 30) = 30. The test in front matters, because without it a
            // target already below the limit would be raised to it.
            if (hp > limit) team->SetPlayerHP(std::max(hp - BLOW_STEP_HP_DRAIN, limit), target, 0);
        }
        return;
    }
    if (!IsBattle2()) return;
    if (state == 2) {
        const auto changer = AppBattleManager::GetCharChgObjManager();
        // Asked on each update, because the object may become available only after the step has
        // begun; the arrow is then shown and moved in one go.
        if (changer && changer->IsEnableChg()) {
            const Vector3 at = changer->GetAppearObjectPos() + Vector3::UP * CHANGE_OBJECT_ARROW_HEIGHT;
            AppBattleUIController::ShowArrowPointer(at);
            AppBattleUIController::ExecutionArrowPointer(at);
        }
    }
    if (state == 4) {
        // The special recharges seven times faster while the player learns it.
        const auto& fighter = m_Pl_Ctrl->GetCharacter();
        // Left alone while the special is being performed, so the timer is not refilled in the
        // middle of the attack. A delta of 0.1 adds 0.7.
        if (fighter && !fighter->IsSpecialAttack(true, true)) {
            fighter->SetTimeParam(Timer::CoolTime_Sp,
                                  fighter->GetTimeParam(Timer::CoolTime_Sp) + SP_RECHARGE_RATE * PlayerDelta());
        }
    }
}

// Tells whether the player has done what the step asks, judged from this frame's state. A paused
// battle or a missing player or fighter counts as not yet done.
bool AppBattleTutorial::CheckEndAction(int state) {
    if (AppBattleManager::IsBattlePause() || !m_Pl_Ctrl || !m_Pl_Target) return false;
    const auto& fighter = m_Pl_Ctrl->GetCharacter();
    const auto& target = m_Pl_Target->GetCharacter();
    if (!fighter || !target) return false;
    const auto team = AppBattleManager::GetTeamManager();

    if (IsBattle1()) {
        switch (state) {
            // The straight distance, height included: 6 across and 5 up is about 7.8 and passes, 6
            // across and 6 up is about 8.5 and does not.
            case 1: return (fighter->GetLocalPosition() - target->GetLocalPosition()).Length() <= APPROACH_DISTANCE;
            case 2: return fighter->GetCurState() == r0::step || fighter->GetCurState() == r0::stepback;
            case 3:
                return team && team->GetPlayerHp(TUTORIAL_TARGET_TEAMID, 0) <=
                                   team->GetPlayerHpMax(TUTORIAL_TARGET_TEAMID, 0) * GetHpLimitRate();
            case 5:
                // All of it must hold on one frame: the player's smash attack is running, it has
                // hit, and the target is in one of the blow states.
                return fighter->IsSmashAttack(true, true) && fighter->IsHitAtkPrim() &&
                       (target->GetCurState() == r0::damage_blowdown || target->GetCurState() == r0::damage_blowrise);
            default: return false;
        }
    }
    if (!IsBattle2()) return false;
    switch (state) {
        case 0: return fighter->GetCurState() == r0::jump;
        case 2: return m_iCheckCount != 0;
        case 4: {
            if (!team) return false;
            const int control = AppBattleManager::GetControlTeamIndex();
            int64_t hits = 0;
            // Adds up both members, since the player may have tagged and either one can land the
            // special, on the ground or in the air.
            for (int member = 0; member < AppBattleSetting::MEMBER_MAX; ++member) {
                hits += team->GetActionCountList(control, member, AppTeamManager::eActionCount::AtkSpecHit);
                hits += team->GetActionCountList(control, member, AppTeamManager::eActionCount::AtkSpec_AirHit);
            }
            return hits > 0;
        }
        case 6: return AppBattleManager::GetLiveStockTeamCount() < 2;
        default: return false;
    }
}

// Texts and pictures

std::string AppBattleTutorial::GetWindowTitle(int step) const {
    return LookOf(IsBattle1(), IsBattle2(), step).title;
}

std::string AppBattleTutorial::GetWindowText(int step) const {
    return LookOf(IsBattle1(), IsBattle2(), step).message;
}

int AppBattleTutorial::GetWindowImageType(int step) const {
    return int(LookOf(IsBattle1(), IsBattle2(), step).window);
}

int AppBattleTutorial::GetPopupImageType(int step) const {
    return int(LookOf(IsBattle1(), IsBattle2(), step).popup);
}

// The play area

Rect AppBattleTutorial::CreateFrameOutRect(Vector3 pos1, Vector3 pos2, float margin_w, float margin_h) {
    // From the further start less the margin to the nearer start plus it: narrower as the starts lie apart.
    const float left = std::max(pos1.x, pos2.x) - margin_w;
    const float right = std::min(pos1.x, pos2.x) + margin_w;
    const float bottom = std::min(pos1.y, pos2.y) - margin_h;
    const float top = std::max(pos1.y, pos2.y) + margin_h;
    return {left, bottom, right - left, top - bottom};
}

void AppBattleTutorial::InitFrameOut() {
    m_FrameOutInfo.recorverystep = 0;
    m_FrameOutInfo.outtime = 0;
    m_FrameOutInfo.outtime_max = 5;
    // Without both fighters the start positions and the area keep the values they had.
    if (!m_Pl_Ctrl || !m_Pl_Target || !m_Pl_Ctrl->GetCharacter() || !m_Pl_Target->GetCharacter()) return;
    m_FrameOutInfo.initPos1 = m_Pl_Ctrl->GetCharacter()->GetLocalPosition();
    m_FrameOutInfo.initPos2 = m_Pl_Target->GetCharacter()->GetLocalPosition();
    m_FrameOutInfo.outrect = CreateFrameOutRect(m_FrameOutInfo.initPos1, m_FrameOutInfo.initPos2,
                                                m_FrameOutInfo.margin_width, m_FrameOutInfo.margin_height);
}

bool AppBattleTutorial::CheckFrameOut() const {
    if (IsBattle2() && m_Step >= 6) return false;
    // A missing fighter counts as being inside, so the timer does not run on its account.
    if (!m_Pl_Ctrl || !m_Pl_Target || !m_Pl_Ctrl->GetCharacter() || !m_Pl_Target->GetCharacter()) return false;
    const Rect& area = m_FrameOutInfo.outrect;
    const auto inside = [&](Vector3 p) {
        // The left and bottom edges belong to the area, the right and top edges do not.
        return p.x >= area.x && p.x < area.x + area.width && p.y >= area.y && p.y < area.y + area.height;
    };
    return !inside(m_Pl_Ctrl->GetCharacter()->GetLocalPosition()) ||
           !inside(m_Pl_Target->GetCharacter()->GetLocalPosition());
}

// A small state machine that advances at most one stage per call: 0 watches, 100 starts the
// fade-out, 101 waits for it and moves the fighters, 102 waits for the fade-in and returns to 0.
// Any stage but 0 takes control away through IsTutorialControllOff.
void AppBattleTutorial::ExecFrameOut() {
    stFrameOutInfo& info = m_FrameOutInfo;
    switch (info.recorverystep) {
        case 0:
            if (!CheckFrameOut()) {
                // Coming back inside clears the timer, so only an unbroken stay outside of more
                // than outtime_max sets off the recovery.
                info.outtime = 0;
                return;
            }
            info.outtime += vqSpeedRate::GetDeltaTime(vqSpeedRate::eType::Anything);
            if (info.outtime > info.outtime_max) info.recorverystep = 100;
            return;
        case 100:
            AppFadeControl::StartFadeOut(-1);
            info.recorverystep = 101;
            return;
        case 101: {
            // The fighters are moved only after the fade has finished, so that the jump is not
            // seen.
            if (AppFadeControl::IsNowFade()) return;
            const auto put_back = [](const std::shared_ptr<AppPlayer>& player, Vector3 at, Vector3 facing) {
                const auto& fighter = player ? player->GetCharacter() : nullptr;
                if (!fighter) return;
                fighter->SetLocalPosition(at, false);
                fighter->ResetStatus(true, false);
                fighter->ChangeCharacterDirection(facing, true);
            };
            // Whoever is active now takes the start position, even if the other member stood there
            // when it was recorded.
            put_back(m_Pl_Ctrl, info.initPos1, Vector3::RIGHT);
            put_back(m_Pl_Target, info.initPos2, Vector3::LEFT);
            AppFadeControl::StartFadeIn(-1);
            info.recorverystep = 102;
            return;
        }
        case 102:
            if (AppFadeControl::IsNowFade()) return;
            info.recorverystep = 0;
            // Cleared so that the next stay outside is timed from zero.
            info.outtime = 0;
            return;
        default: return;
    }
}
