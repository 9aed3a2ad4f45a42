// The title after the login: the start-up checks, and the ways out.

#include "app/menu/AppMenuCheckDateLine.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "app/room/AppMenuRooms.h"
#include "app/room/AppRoomBattle.h"
#include "base/Enum.h"
#include "base/Format.h"
#include "battle/core/AppBattleResumeData.h"
#include "framework/vqSendMessage.h"
#include "menus/MenuBoxes.h"
#include "menus/championship/AppMenuChampionshipDataUtility.h"
#include "menus/championship/AppMenuChampionshipEventManager.h"
#include "menus/championship/AppMenuChampionshipHelper.h"
#include "menus/gacha/AppMenuShopEventManager.h"
#include "menus/rankstadium/AppMenuRankStadiumEventManager.h"
#include "menus/title/AppMenuTitle.h"
#include "menus/title/AppMenuTitleLoginFlow.h"
#include "menus/title/transfer/AppDataTransitInfoWindow.h"
#include "menus/title/tutorial/AppMenuTutorialHelper.h"
#include "menus/title/tutorial/AppTutorialUserDataManager.h"
#include "menus/title/tutorial/AppUserTutorialProgDataContainer.h"
#include "net/http/ingame/IngameRequests.h"
#include "net/http/requests/LoginRequests.h"
#include "net/http/requests/TransferRequests.h"
#include "platform/AppAchieveHelper.h"
#include "schema/AppConstDef.h"
#include "sound/AudioManager.h"
#include "storage/AppConstantContainer.h"
#include "storage/AppLocalize.h"
#include "storage/bundles/AppAssetBundleHelper.h"
#include "storage/db/AppLocalDbManager.h"
#include "storage/master/AppMasterWorksDataHelper.h"
#include "storage/user/AppUserDataContainer.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/ToolkitBlueprint.h"
#include "ui/screen/AppFadeControl.h"

namespace {

using Back = AppFilterControl::eBackFilterFlgID;
using eFilterType = AppFilterControl::eFilterType;
using eErrTypeID = AppMenuReqHttpFlowBase::eErrTypeID;
using eEventID = AppMenuTitleControl::eEventID;

// Numbers of texts that AppLocalize::GetMsg looks up. This one asks whether to take the account
// over, and AskForTakeover shows it with a yes and a no button.
constexpr int TEXT_TAKEOVER_QUESTION = 1050;
// Run through Format with GetRestTransitCnt, so the localized text has to fit that one argument.
constexpr int TEXT_TAKEOVER_DONE = 1051;
constexpr int TEXT_RESUME_QUESTION = 1310;

} // namespace

// Runs the checks in order until one answers false. That check has then set a status or handed
// over, and the rest wait for the next call. Once all six have been started, a further call does
// nothing but hide the filter.
void AppMenuTitle::RunChecks() {
    // The order matters: maintenance stops everything else, an unfinished tutorial leaves before
    // achievements, notices and download, and the open battle comes last because its answers lead
    // out of the title.
    static constexpr std::array CHECKS = {
        &AppMenuTitle::CheckMaintenance,     &AppMenuTitle::CheckTutorial,
        &AppMenuTitle::CheckSendAchievement, &AppMenuTitle::CheckIndividualNotification,
        &AppMenuTitle::CheckDownloadFile,    &AppMenuTitle::CheckBattleContinue};

    AppFilterControl::HideBackFilter(Back::Normal);
    while (m_current_check_func < CHECKS.size()) {
        // The index moves on before the check is called, so a check that took over is not
        // repeated. If CheckIndividualNotification at index 3 answers false, the index is already
        // 4 and the next call begins with CheckDownloadFile.
        if (!(this->*CHECKS[m_current_check_func++])()) return;
    }
}

// Where a check that took over ends up when its work is done. It only sets the status and leaves
// m_current_check_func alone, which is what lets the chain go on rather than start again.
void AppMenuTitle::ResumeChecks() {
    AppFilterControl::ShowBackFilter(eFilterType::Alpha, Back::NormalMost);
    SetStatus(eStatus::TransHomeMenu);
}

bool AppMenuTitle::CheckMaintenance() {
    if (!m_flag.Check(eFlag::Maintenance)) return true;
    AppFilterControl::ShowBackFilter(eFilterType::Clear, Back::Normal);
    SetStatus(eStatus::Maintenance);
    return false;
}

// Ends the chain for a player still in the tutorial: TransTutorialMenuEvent hands over, so this
// path does not come back through ResumeChecks.
bool AppMenuTitle::CheckTutorial() {
    if (AppApplicationManager::IsEndTutorial()) return true;
    AppFilterControl::HideBackFilter(Back::Http);
    TransTutorialMenuEvent();
    return false;
}

// Reports missions to the achievement service, and is passed over when the games package is not
// usable, nobody is logged in there or the player has no missions.
bool AppMenuTitle::CheckSendAchievement() {
    AppAchieveHelper& achievements = AppAchieveHelper::GetInstance();
    if (!IsGamesPackageUsable() || !achievements.IsLogin()) return true;

    AppUserDataContainer::GetInstance().LoadUserMissionDataList();
    const auto missions = AppUserDataContainer::GetInstance().GetUserMissionDataList();
    if (missions.Length() == 0) return true;
    for (const auto& mission : missions) {
        // Any state other than NotCleared counts as reached and is reported.
        if (mission->mission_state == ToInt(AppDataConst::eMissionState::NotCleared)) continue;
        achievements.ReportProgressIfNeed(static_cast<AppDataConst::eMissionType>(mission->mission_type),
                                          mission->mission_id);
    }
    // Set before the call, because ResumeChecks sets the status too: a callback that came at once
    // would otherwise have its TransHomeMenu overwritten by NowCheck.
    SetStatus(eStatus::NowCheck);
    achievements.UnsentListCheck(Bind(this, &AppMenuTitle::ResumeChecks));
    return false;
}

// Only chooses the status; ShowIndividualNotices opens the notices. The clear filter put up here
// covers the time between the two and is taken down there.
bool AppMenuTitle::CheckIndividualNotification() {
    if (AppDgntNoticeContainer::GetInstance().GetDgntDataList().empty()) return true;
    SetStatus(eStatus::IndividualNotice);
    AppFilterControl::HideBackFilter(Back::NormalMost);
    AppFilterControl::ShowBackFilter(eFilterType::Clear, Back::Normal);
    return false;
}

void AppMenuTitle::ShowIndividualNotices() {
    // Guards against a second call in the same status, which would open the notices again.
    if (!TakeFirstStep()) return;
    AppFilterControl::HideBackFilter(Back::Normal);
    m_dgnt_notice->Show(Then(&AppMenuTitle::ResumeChecks),
                        Bind(this, [this](auto&&...) { HttpErrorCheckTrans(m_dgnt_notice->GetErrorType()); }), true);
}

// The download

bool AppMenuTitle::CheckDownloadFile() {
    SetStatus(eStatus::DownLoad);
    return false;
}

// Starts the download once per status. From then on OnAfterFrame drives it by calling Execution
// for as long as the status is DownLoad.
void AppMenuTitle::StartDownload() {
    if (!TakeFirstStep()) return;
    AppFilterControl::ShowBackFilter(eFilterType::Alpha, Back::Http);
    m_login->StartDownload(Bind(this, [this] {
        AppFilterControl::HideBackFilter(Back::Http);
        // Changes the status away from DownLoad, which also stops the calls to Execution.
        ResumeChecks();
    }));
}

void AppMenuTitle::OnAfterFrame() {
    // After the frame's routines, so that a file that arrived in this frame is followed by the next one at once.
    if (m_status == eStatus::DownLoad) m_login->Execution();
}

void AppMenuTitle::OnDownloadError(const std::string& code, const std::any&) {
    using enum AppMenuTitleLoginFlow::eErrorType;
    // A table that could not be stored for want of room fails the download as any other error would.
    if (AppLocalDbManager::GetInstance().TakeStorageFull()) return OpenErrorDialog(STORAGE_FULL_TITLE);
    switch (m_login->GetLoginFlow().GetErrType()) {
        case Storage_Error: return OpenErrorDialog(STORAGE_FULL_TITLE);
        case AssetBundleError: return OpenErrorDialog("通信エラーが発生しました");
        case Download_Cancel: return OpenErrorDialog("キャンセルされました");
        // Without a code there is nothing to report, so the player goes back to the title with no
        // dialog.
        case Download_Error: return code.empty() ? ReturnToTitle() : OpenErrorDialog("エラーが発生しました");
        case None: return;
    }
}

// A battle that was left open on the server

bool AppMenuTitle::CheckBattleContinue() {
    AppFilterControl::ShowBackFilter(eFilterType::Clear, Back::Normal);
    SetStatus(eStatus::CheckResumeData);
    return false;
}

// Leaves CheckResumeData before the request goes out, so that a status handled frame by frame
// cannot send it twice. Success leads straight home; an open battle is dealt with in the error
// callback.
void AppMenuTitle::CheckOpenBattle() {
    SetStatus(eStatus::NowCheck);
    m_http_req_ingame_check_flow->Request(Then(&AppMenuTitle::TransHomeMenuEvent),
                                          Then(&AppMenuTitle::OnOpenBattleCheckError));
}

void AppMenuTitle::OnOpenBattleCheckError() {
    AppFilterControl::HideBackFilter(Back::Normal);
    // Tested first, since this error sends the player back to the title whatever battles the
    // answer holds. Of the others, only an open championship battle raises the question; the rest
    // go home.
    if (m_http_req_ingame_check_flow->GetErrorType() == eErrTypeID::ChangeTitleRoom) return ReturnToTitle();
    if (!m_http_req_ingame_check_flow->IsContains(AppDataConst::eIngameType::ChampionShip)) return TransHomeMenuEvent();
    ShowQuestionBox(AppLocalize::GetMsg(TEXT_RESUME_QUESTION), Bind(this, &AppMenuTitle::OnResumeAnswered));
}

void AppMenuTitle::OnResumeAnswered(bool resumes) {
    if (resumes) {
        ResumeChampionship();
        AppAssetBundleHelper::SetPathPersistent();
        return HandOver(eEventID::TransBattle);
    }
    // Declining closes the battle on the server with the end code Destruction. Home follows only
    // when that request succeeds; a failure leads back to the title.
    const auto end = Make<AppChampionshipEndRequestParam>();
    end->m_ingame_end_code = AppDataConst::eIngameEndCode::Destruction;
    m_http_req_ingame_end_flow->RequestChampionship(Then(&AppMenuTitle::TransHomeMenuEvent),
                                                    Then(&AppMenuTitle::ReturnToTitle), end, true);
}

/// The open battle is fought again: the same section, with the deck that started it.
void AppMenuTitle::ResumeChampionship() {
    const auto start = std::dynamic_pointer_cast<AppChampionshipStartRequestParam>(
        m_http_req_ingame_check_flow->GetResponseData(AppDataConst::eIngameType::ChampionShip));
    if (!start) return;

    AppMenuChampionshipDataUtility::GetInstance().Create();
    AppBattleResumeData resume;
    // The section and the deck come from the setting that was sent when the battle started, not
    // from what is selected now.
    resume.SetFromJson(start->m_setting_param);
    const AppMenuStatusInfo::stChampionshipInfo info{
        .section_id = resume.m_champ_section_id, .current_deck_id = resume.m_cur_deck_idx, .clear_state = false};
    AppMenuStatusInfo::Instance().m_championship_info = info;
    AppUserDataHelper::LoadUserChampionshipDataList();
    AppMenuChampionshipHelper::SetChampionshipMenuStatusInfo();
    AppMenuChampionshipHelper::SetChampionshipBattleSetting();
    // The same info goes two ways: into AppMenuStatusInfo above, and as a message to the
    // championship room's mailbox.
    vqSendMessage::GetInstance().Add(AppRoomChampionship::MAILBOX, AppRoomBattle::REQUEST_NAME,
                                     ToInt(AppRoomResult::eSendMesID::championship_info), info);
}

// Maintenance

void AppMenuTitle::ShowMaintenance() {
    if (!TakeFirstStep()) return;
    AppFilterControl::HideBackFilter(Back::Normal);
    // A window from an earlier maintenance is only hidden when it closes, so it is destroyed here
    // before a new one is made.
    ReleaseMaintenanceWindow();
    m_maintenance_com = CreateFromBlueprint<AppMaintenanceWindow>("Maintenance/Maintenance");
    AppFilterControl::AttachMenu(m_maintenance_com->GetSceneObject(), AppUIHelper::eRectTransformType::StretchFill);
    m_maintenance_com->Show(Bind(this, [this] {
        m_maintenance_com->Hide();
        // Without this, CheckMaintenance would find the flag still set at the next login and stop
        // there again.
        m_flag.Clear();
        ReturnToTitle();
    }));
}

void AppMenuTitle::ReleaseMaintenanceWindow() {
    if (!m_maintenance_com) return;
    m_maintenance_com->Release();
    // The member is emptied as the object is destroyed, so a second call returns at the top.
    Destroy(std::exchange(m_maintenance_com, nullptr)->GetSceneObject());
}

// An account that the account service's link brings

void AppMenuTitle::AskForTakeover() {
    // The fade is tested first, so that a call during a fade does not use up the first step and
    // the question still appears afterwards.
    if (AppFadeControl::IsNowFade() || !TakeFirstStep()) return;

    const auto on_taken = [this](auto&&...) {
        UpdatePlayerInfoDisp();
        ShowNoticeBox("",
                      Format(AppLocalize::GetMsg(TEXT_TAKEOVER_DONE), m_qid_data_takeover_flow->GetRestTransitCnt()),
                      Bind(this, &AppMenuTitle::ReturnToTitle));
    };
    using AppMessageBoxButton::eButtonID;
    const auto on_answer = [this, on_taken](eButtonID answer) {
        if (answer != eButtonID::Yes) return ReturnToTitle();
        m_qid_data_takeover_flow->Request(AppDataMigrationByQIDController::GetQidCode(), Bind(this, on_taken),
                                          Then(&AppMenuTitle::OnTakeoverError), true);
    };
    ShowChoiceBox("", AppLocalize::GetMsg(TEXT_TAKEOVER_QUESTION), {eButtonID::Yes, eButtonID::No},
                  Bind(this, on_answer));
}

void AppMenuTitle::OnTakeoverError() {
    const int maximum = AppConstantContainer::GetInstance().GetConstIntValue(AppConstDef::TRANSIT_CNT_PER_MONTH_MAX);
    const bool is_limit = m_qid_data_takeover_flow->GetErrorType() == AppMenuReqHttpFlowBase::eErrTypeID::ProcessMove &&
                          m_qid_data_takeover_flow->GetErrorStr() == AppHttpRequestQidDataTakeover::LIMIT_REACHED;
    // A negative maximum skips the limit window, while 0 still opens it. Every other error, or a
    // window that cannot be had, ends at the title.
    if (is_limit && maximum >= 0) {
        if (!m_data_transit_limit_com)
            m_data_transit_limit_com = AppDataTransitInfoLimitWindow::Take(m_data_transit_limit_obj);
        if (m_data_transit_limit_com)
            return m_data_transit_limit_com->Open(maximum, Bind(this, &AppMenuTitle::ReturnToTitle));
    }
    ReturnToTitle();
}

// Leaving

void AppMenuTitle::TransTutorialMenuEvent() {
    AppTutorialUserDataManager& tutorial_data = AppTutorialUserDataManager::GetInstance();
    tutorial_data.LoadForPlayersTag();

    using namespace AppTutorialKey;
    const auto is_done = [](std::string_view key) {
        return AppUserTutorialProgDataContainer::GetInstance().GetEndStatus(key) != 0;
    };
    // With tag select done and battle 1 open, the player goes straight to battle. With battle 1
    // and tag edit done too and battle 2 open, the support card is set and battle follows. With
    // battle 2 and the gacha done, the card is set but the tutorial menu follows. With nothing
    // done, it is the tutorial menu alone.
    const bool is_at_first_battle = is_done(KEY_C_TAG_SELECT) && !is_done(KEY_C_BATTLE1);
    const bool has_edited_tag = is_done(KEY_C_TAG_SELECT) && is_done(KEY_C_BATTLE1) && is_done(KEY_C_TAG_EDIT);
    const bool is_at_second_battle = has_edited_tag && !is_done(KEY_C_BATTLE2);

    if (is_at_second_battle || (has_edited_tag && is_done(KEY_C_GACHA))) tutorial_data.SetTutorialSupportCard();
    if (!is_at_first_battle && !is_at_second_battle) return HandOver(eEventID::TransTutorial);
    AppMenuTutorialHelper::SetBattleSetting();
    HandOver(eEventID::TransBattle);
}

void AppMenuTitle::TransHomeMenuEvent() {
    AppFilterControl::HideBackFilter(Back::Normal);
    AppAssetBundleHelper::SetPathPersistent();
    Vexa::AudioManager::ReLoadSettingDataAssetbundle();
    HandOver(eEventID::TransHomeMenu);
    AppMenuChampionshipDataUtility::GetInstance().Create();
    AppMenuChampionshipEventManager::GetInstance().Initialize();
    AppMenuRankStadiumEventManager::GetInstance().Initialize();
    AppMenuShopEventManager::GetInstance().Initialize();
}

// The common way out. The status, the date line and the master works data are set before the event
// is raised, so whoever receives it finds them ready.
void AppMenuTitle::HandOver(eEventID event) {
    SetStatus(eStatus::MenuEnd);
    AppMenuCheckDateLine::Initialize();
    AppMasterWorksDataHelper::RegistAll();
    CallOnEvent(stEventInfo{ToInt(event)});
}
