/*
 * Holds the steps of the result flow, from loading through the page of each battle mode to the
 * room that comes next. Loading picks the main or the error section; a main section shows its
 * menu, polls it for a choice and asks once for the end section. The end section then reads the
 * same menu again to learn which button was pressed, posts a request to the mailbox of the room to
 * come, and sets the battle phase and the room. A championship battle fought again needs the
 * server's answer before it leaves.
 */
#include "battle/result/AppResultSections.h"

#include "app/AppVersion.h"
#include "app/helper/MenuDates.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "app/room/AppMenuRooms.h"
#include "app/room/AppRoomBattle.h"
#include "app/room/AppRoomManager.h"
#include "battle/core/AppBattleManager.h"
#include "battle/core/AppBattleResumeData.h"
#include "battle/core/AppBattleSetting.h"
#include "battle/result/AppResultControl.h"
#include "battle/result/AppResultControlRankStadium.h"
#include "battle/result/AppResultRankingPlates.h"
#include "battle/result/AppResultSectionController.h"
#include "framework/vqSendMessage.h"
#include "menus/championship/AppMenuChampionshipDataUtility.h"
#include "menus/championship/AppMenuChampionshipHelper.h"
#include "menus/convention/AppMenuConventionControl.h"
#include "menus/rankstadium/AppMenuRankStadiumControl.h"
#include "menus/training/AppMenuTrainingMenuControl.h"
#include "net/http/ingame/IngameParams.h"
#include "net/http/ingame/IngameRequests.h"
#include "net/realtime/AppNetContainer.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/screen/AppBGComponent.h"
#include "ui/screen/AppFadeControl.h"
#include "ui/screen/AppFilterControl.h"

namespace {

using ePhase = AppBattleManager::ePhase;
using eRoomId = AppRoomManager::eRoomId;
using AppConst::eBattleMode;
using AppConst::eBattleType;
using eSection = int;

// Positions in the list that AppResultSectionController builds; a change of order there has to be
// repeated here.
constexpr int MAIN = 1;
constexpr int END = 2;
constexpr int ERROR_SECTION = 3;

/// A request id of the result room's mailbox, and of the battle room's.
constexpr int CHAMPIONSHIP_INFO = 1;

/// What "E1092" names: a championship battle that the server had already opened, which goes on all the same.
constexpr char CONTINUE_ANYWAY_CODE[] = "E1092";

void ChangeRoom(eRoomId room) {
    AppRoomManager::GetInstance().ChangeRoom(room);
}

void FadeOut() {
    AppFadeControl::StartFadeOut();
}

/// To the training room, with the realtime connection closed.
void LeaveAfterError() {
    // Shared by the end and the error section, so an error leads to the same place whenever it is
    // noticed.
    AppFilterControl::HideBackFilter(AppFilterControl::eBackFilterFlgID::Normal);
    ChangeRoom(eRoomId::Training);
    AppBattleManager::SetPhase(ePhase::ToMenu);
    AppNetContainerStatusManager::Instance().RequestDisactivateNet();
}

void PostToTraining(AppMenuTrainingMenuControl::eMenuID menu) {
    // Callers post this before they change the room, so the request is already waiting when the
    // training menu looks for it.
    vqSendMessage::GetInstance().Add(AppRoomBattle::REQUEST_NAME, AppRoomTrainingMenu::MAILBOX, 0,
                                     AppMenuStatusInfo::stMenuTransInfo{menu, {}, {}});
}

} // namespace

// The base

void AppResultSectionBase::Initialize() {
    vqSectionBase::Initialize();
    // Each section starts without flags from an earlier run.
    m_flag = vqFlag();
}

void AppResultSectionBase::Dispose() {
    m_flag.Dispose();
    // The list is filled by sections that show ranking plates and stays empty for others. It is
    // released here and not in Terminate, so the pictures last as long as the section.
    AppResultRankingPlates::ReleaseUsedSprites(m_use_sprite_list);
    vqSectionBase::Dispose();
}

// Loading

void AppResultSectionLoading::InitializeExecution() {
    AppResultSectionBase::InitializeExecution();
    if (m_menu_com) m_menu_com->Initialize({}, nullptr);
    AppBGComponent::Hide();
    // An error phase leads to section 3, past the result page; otherwise section 1 follows.
    RequestChangeSection(AppBattleManager::IsErrorPhase() ? ERROR_SECTION : MAIN);
}

// The training result

AppResultSectionMainTrainingSingle::AppResultSectionMainTrainingSingle(Ref<AppResultControlBase> menu_com)
    : AppResultSectionMainBase(menu_com), m_menu_com_result(menu_com.As<AppResultControl>()) {}

void AppResultSectionMainTrainingSingle::InitializeExecution() {
    AppResultSectionMainBase::InitializeExecution();
    // Null when the screen carries another kind of control; the section then shows nothing and
    // Execution never moves on.
    if (!m_menu_com_result) return;
    m_menu_com_result->ShowNextButton();
    m_menu_com_result->ShowContinueButton();
    // The controller left the screen inactive after setting it up.
    m_menu_com_result->GetSceneObject()->SetActive(true);
    // The same control also serves the battle between players, whose section shows this list.
    m_menu_com_result->HiddenRankingList();
}

void AppResultSectionMainTrainingSingle::Execution() {
    if (m_is_selected || !m_menu_com_result) return;
    // Both buttons lead to the end section. Which one it was is not passed along, as EndByMode
    // asks the menu itself.
    if (m_menu_com_result->IsNextButtonSelected() || m_menu_com_result->IsContinueButtonSelected()) {
        RequestChangeSection(END);
        // Keeps later runs from asking for the change again while the button's flag is still set.
        m_is_selected = true;
    }
}

void AppResultSectionMainTrainingSingle::Terminate() {
    AppResultSectionMainBase::Terminate();
    // Also stops Execution, which does nothing without the control.
    m_menu_com_result = nullptr;
}

void AppResultSectionMainChampionship::InitializeExecution() {
    AppResultSectionMainBase::InitializeExecution();
    // This page is opened through its own Disp, where the training pages activate the scene object
    // directly.
    if (m_menu_com) m_menu_com->Disp();
}

void AppResultSectionMainChampionship::Execution() {
    if (m_is_selected || !m_menu_com) return;
    if (m_menu_com->IsNextButtonSelected() || m_menu_com->IsContinueButtonSelected()) {
        RequestChangeSection(END);
        m_is_selected = true;
    }
}

// Every touch counts: each panel of the page skips its counting at the next one.
void AppResultSectionMainChampionship::OnScreenTaped() {
    if (m_menu_com) m_menu_com->OnScreenTaped();
}

void AppResultSectionMainChampionshipLose::InitializeExecution() {
    // Has to run first: it shows the continue button, and would undo the hiding below.
    AppResultSectionMainTrainingSingle::InitializeExecution();
    // Fighting again starts a new run of the section: where the server would refuse it, as the day's runs are used or
    // the fee is not held, the way on is only back to the sections, which say why.
    const int section_id = AppMenuStatusInfo::Instance().m_championship_info.section_id;
    // An empty refusal means that the section may be entered, so the button stays. Any text in it
    // takes the button away and leaves Next.
    if (m_menu_com_result &&
        !AppMenuChampionshipHelper::GetEntryRefusal(section_id, AppMenuHelper::GetServerNow()).empty())
        m_menu_com_result->HiddenContinueButton();
}

void AppResultSectionMainChampionshipLose::OnScreenTaped() {
    if (m_menu_com) m_menu_com->OnScreenTaped();
}

// The rank stadium's result

AppResultSectionMainRankStadium::AppResultSectionMainRankStadium(Ref<AppResultControlBase> menu_com,
                                                                 const AppRoomResult::stBattleResultInfo& info,
                                                                 std::shared_ptr<const AppBattleSetting> setting)
    : AppResultSectionMainBase(menu_com), m_menu_com_result(menu_com.As<AppResultControlRankStadium>()) {
    // The data is handed over at construction, so the pages have it before InitializeExecution
    // starts them. The controller has called InitFirst on the menu by then.
    if (m_menu_com_result) m_menu_com_result->SetData(info, std::move(setting));
}

void AppResultSectionMainRankStadium::InitializeExecution() {
    AppResultSectionMainBase::InitializeExecution();
    if (m_menu_com_result) m_menu_com_result->InitializeExecution();
}

void AppResultSectionMainRankStadium::Execution() {
    // m_Rno is 0 while the pages run and 1 once the end was requested, after which the menu is no
    // longer executed.
    if (m_Rno != 0 || !m_menu_com_result) return;
    m_menu_com_result->Execution();
    // Asked after the menu's own step, so pages that finish in this run lead on without waiting
    // for another.
    if (!m_menu_com_result->IsFinished()) return;
    RequestChangeSection(END);
    ++m_Rno;
}

void AppResultSectionMainRankStadium::Terminate() {
    AppResultSectionMainBase::Terminate();
    m_menu_com_result = nullptr;
}

void AppResultSectionMainRankStadium::OnScreenTaped() {
    if (m_menu_com_result) m_menu_com_result->OnScreenTaped();
}

// The end

void AppResultSectionEnd::InitializeExecution() {
    AppResultSectionBase::InitializeExecution();
    // Loading has looked at the phase already; this catches an error that came up while the result
    // was on the screen.
    if (AppBattleManager::IsErrorPhase()) return LeaveAfterError();
    EndByMode();
}

void AppResultSectionEnd::EndByMode() {
    const auto setting = AppResultSectionController::GetBattleSetting();
    // Used below for single training alone; the championship asks for its buttons in
    // EndChampionship.
    const bool continues = m_menu_com && m_menu_com->IsContinueButtonSelected();
    using eMenuID = AppMenuTrainingMenuControl::eMenuID;

    switch (setting->m_battle_mode) {
        case eBattleMode::RankStadium:
            // The rank stadium fetches its list again and opens the home of the one that was played.
            vqSendMessage::GetInstance().Add(
                AppRoomBattle::REQUEST_NAME, AppRoomRankStadium::MAILBOX, 0,
                AppMenuStatusInfo::stMenuTransInfo{AppMenuRankStadiumControl::eMenuID::TransFromBattle, {}, {}});
            // The phase is set before the room changes here and in the other ways out of this
            // method, so the new room starts with the right one.
            AppBattleManager::SetPhase(ePhase::ToMenu);
            return ChangeRoom(eRoomId::RankStadium);
        case eBattleMode::ChanpionShip: return EndChampionship();
        case eBattleMode::Convention:
            // The convention fetches its list again and opens the home with the new standing.
            vqSendMessage::GetInstance().Add(
                AppRoomBattle::REQUEST_NAME, AppRoomConvention::MAILBOX, 0,
                AppMenuStatusInfo::stMenuTransInfo{AppMenuConventionControl::eMenuID::TransFromBattle, {}, {}});
            AppBattleManager::SetPhase(ePhase::ToMenu);
            return ChangeRoom(eRoomId::Convention);
        // Training leaves the switch, because its way out depends on the battle type.
        case eBattleMode::Training: break;
        // Modes without a menu of their own go home, and no request is posted for them.
        default: AppBattleManager::SetPhase(ePhase::ToMenu); return ChangeRoom(eRoomId::Home);
    }

    switch (setting->m_battle_type) {
        // The players return to their lobby. The realtime connection is not closed here, unlike in
        // LeaveAfterError, so they can stay together.
        case eBattleType::Multi: PostToTraining(eMenuID::MultiLobby); break;
        case eBattleType::Single:
            // Fighting again goes straight back to the battle room. It returns early, since the
            // lines after the switch would set the phase to ToMenu and the room to Training.
            if (continues) {
                AppBattleManager::SetPhase(ePhase::Continue);
                ChangeRoom(eRoomId::Battle);
                return FadeOut();
            }
            FadeOut();
            PostToTraining(eMenuID::SingleLobby);
            break;
        // Other types still reach the training room, without a request for a certain menu.
        default: break;
    }
    AppBattleManager::SetPhase(ePhase::ToMenu);
    ChangeRoom(eRoomId::Training);
}

void AppResultSectionEnd::EndChampionship() {
    // Lets the method act once, so a second call can neither post another request nor start a
    // second battle.
    if (m_Rno != 0) return;
    ++m_Rno;

    AppMenuStatusInfo::stChampionshipInfo info;
    vqSendMessageFactory::stRequestInfo message;
    // Without a message of the right type info keeps its default values, and the code goes on with
    // those.
    if (vqSendMessage::GetInstance().GetId(AppRoomResult::MAILBOX, CHAMPIONSHIP_INFO, message)) {
        if (const auto* posted = std::any_cast<AppMenuStatusInfo::stChampionshipInfo>(&message.detail.data)) {
            info = *posted;
        }
    }

    // Next is tested first and returns, so it wins if both buttons are flagged.
    if (m_menu_com && m_menu_com->IsNextButtonSelected()) {
        AppMenuChampionshipDataUtility& championship = AppMenuChampionshipDataUtility::GetInstance();
        // An id below 1 means that no section follows. If section 12 is the last and the answer is
        // 0, next becomes 12 and the chapter check compares 12 with 12.
        int next = championship.GetNextSectionID(info.section_id);
        // A section with nothing after it tells the menu its own id again.
        if (next < 1) next = info.section_id;
        const bool changes_chapter = championship.IsChangeChapter(info.section_id, next);
        vqSendMessage::GetInstance().Add(AppRoomBattle::REQUEST_NAME, AppRoomChampionship::MAILBOX, 0,
                                         AppMenuStatusInfo::stMenuTransInfo{next, changes_chapter, {}});
        AppBattleManager::SetPhase(ePhase::ToMenu);
        ChangeRoom(eRoomId::Championship);
        return FadeOut();
    }
    // Without a choice nothing happens, and the flow stays in this section.
    if (!m_menu_com || !m_menu_com->IsContinueButtonSelected()) return;

    // Goes back into the result room's own mailbox under the id it was read by, so that the result
    // of the repeated battle finds the section again.
    vqSendMessage::GetInstance().Add(AppRoomResult::MAILBOX, AppRoomBattle::REQUEST_NAME, CHAMPIONSHIP_INFO, info);
    // Describes the run about to start; it travels as JSON inside the start request below.
    AppBattleResumeData resume;
    resume.m_save_time = AppNetContainer::GetInstance().GetPresumedServerTickTime(false);
    resume.m_app_version = AppVersion::GetVersionInt();
    // Taken from the menu status and not from the message, as in the check that decides whether
    // the losing page offers to continue.
    resume.m_champ_section_id = AppMenuStatusInfo::Instance().m_championship_info.section_id;
    const auto user = AppUserDataHelper::GetUserData();
    // Without user data the first deck index, 0, is sent.
    resume.m_cur_deck_idx = user ? user->cur_deck_idx : 0;

    const auto param = std::make_shared<AppChampionshipStartRequestParam>();
    param->m_championship_id = resume.m_champ_section_id;
    param->m_stage_id = AppResultSectionController::GetBattleSetting()->m_StageID;
    param->m_setting_param = resume.SerializeToJson();

    // Held in a member, so the request object lives on after this method returns and until one of
    // the two answers arrives.
    m_request = Make<AppMenuHttpReqIngameStartFlow>();
    m_request->RequestChampionship(
        Bind(this, [this](const std::string&, const std::any&) { OnSuccessRequestIngameStart(); }),
        Bind(this, [this](const std::string& error, const std::any&) { OnErrorRequestIngameStart(error); }), param);
}

void AppResultSectionEnd::OnSuccessRequestIngameStart() {
    // The phase and the room change after the server has agreed; until then the result stays in
    // place.
    AppBattleManager::SetPhase(ePhase::Continue);
    ChangeRoom(eRoomId::Battle);
    FadeOut();
}

void AppResultSectionEnd::OnErrorRequestIngameStart(const std::string& error) {
    // With "E1092" the phase becomes Continue and the battle room opens, just as on success. Any
    // other code, an empty one included, sets ToTitle_Err and leads to the title.
    const bool goes_on = error == CONTINUE_ANYWAY_CODE;
    AppBattleManager::SetPhase(goes_on ? ePhase::Continue : ePhase::ToTitle_Err);
    ChangeRoom(goes_on ? eRoomId::Battle : eRoomId::Title);
    FadeOut();
}

// The error

void AppResultSectionError::InitializeExecution() {
    AppResultSectionBase::InitializeExecution();
    // The result page is never shown on this path, as Loading jumps here directly.
    LeaveAfterError();
}
