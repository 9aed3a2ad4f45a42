/*
 * Leads the player from a tap on a tag to the first battle through a small step machine. m_rno0
 * holds the step and m_rno1 the frames spent in it; Execution starts a step's work once, and the
 * callbacks of that work choose the next step with SetRno. A confirmed tag goes through the user
 * data check, the sending of the choice, the download offer and the finish, in that order, because
 * each step uses what the one before has stored. A back filter stays up from the player's Yes
 * until the flow finishes, is refused or returns to the title.
 */
#include "menus/title/tutorial/AppMenuTutorialTagSelect.h"

#include "app/helper/MenuServices.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "app/room/AppRoomManager.h"
#include "base/Enum.h"
#include "base/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/MenuBoxes.h"
#include "menus/title/tutorial/AppMenuTutorialControl.h"
#include "menus/title/tutorial/AppTutorialDataDownloadManager.h"
#include "menus/title/tutorial/AppTutorialUserDataManager.h"
#include "menus/title/tutorial/AppUserTutorialProgDataContainer.h"
#include "net/http/requests/TutorialRequests.h"
#include "net/http/requests/UserDataRequests.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/screen/AppFilterControl.h"

REGISTER_TYPE(AppMenuTutorialTagSelect);

namespace {

using TagSelect = AppMenuTutorialTagSelect;
using Answer = AppMessageBoxButton::eButtonID;
using Back = AppFilterControl::eBackFilterFlgID;

constexpr char CONFIRM_MESSAGE[] = "以下のタッグでゲームを始めます。\n\n{0} ／ {1}";
constexpr char STORAGE_SHORT_MESSAGE[] =
    "端末に十分な空き容量がなかったため、\nデータをダウンロードできません。\n\n端末の容量を減らしてください。";

} // namespace

void TagSelect::stImageInfo::Describe(Fields<stImageInfo>& fields) {
    fields.Add("BUTTON", &stImageInfo::BUTTON);
    fields.Add("FRAME", &stImageInfo::FRAME);
}

void TagSelect::Describe(Fields<TagSelect>& fields) {
    fields.Add("ROOT_OBJ", &TagSelect::ROOT_OBJ);
    fields.Add("DECIDE_BUTTON", &TagSelect::DECIDE_BUTTON);
    fields.Add("BUTTON_LIST", &TagSelect::BUTTON_LIST);
}

void TagSelect::InitFirst(const std::any& data) {
    // The pointer form of any_cast gives null for data of another type, and the settings are then
    // left as they were.
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    m_current_select = 0;
    SetRno(ToInt(eStep::Idle), 0, 0);
    // Made here, unlike the two user data flows, which are made when CheckUserData first needs
    // them.
    m_chara_entry_root_flow = Make<AppMenuHttpReqUserTutorialCharaEntryRootFlow>();

    InitButtonEvent(MENU_BUTTON_PRI, false);
    auto& buttons = AppButtonEventManager::Instance();
    if (DECIDE_BUTTON) buttons.RegistButton(MENU_BUTTON_PRI, DECIDE_BUTTON_ID, DECIDE_BUTTON);
    for (int i = 0; i < std::ssize(BUTTON_LIST); ++i) {
        // The id follows the position in the list, not the number of buttons registered, so an
        // entry without a button leaves a gap and the others still map back to their own tag.
        if (BUTTON_LIST[i].BUTTON)
            buttons.RegistButton(MENU_BUTTON_PRI, FIRST_TAG_BUTTON_ID + i, BUTTON_LIST[i].BUTTON);
    }
    // No index equals -1, so this takes the mark off the frames.
    ShowFrame(-1);
    CallOnStandby(this);
}

void TagSelect::Initialize(const std::any&, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    m_current_select = 0;
    SetRno(ToInt(eStep::Idle), 0, 0);
    SetActiveInput(true);
    CallOnInitialized(this);
}

void TagSelect::Disp() {
    if (ROOT_OBJ) ROOT_OBJ->SetActive(true);
    SetActive(true);
}

void TagSelect::Hide() {
    SetActive(false);
}

void TagSelect::ShowFrame(int index) {
    // Stops at the first tag without a frame, as the blueprint holds them in order.
    for (int i = 0; i < std::ssize(BUTTON_LIST); ++i) {
        if (!BUTTON_LIST[i].FRAME) return;
        BUTTON_LIST[i].FRAME->SetActive(i == index);
    }
}

void TagSelect::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    // SendChoice is accepted besides Idle because a refused choice leaves the menu in that step,
    // and the player must be able to tap again.
    if (!IsActiveInput() || (m_rno0 != ToInt(eStep::Idle) && m_rno0 != ToInt(eStep::SendChoice))) return;
    if (info.priority == DECIDE_BUTTON_ID) return ShowFrame(-1);
    // Undoes the numbering of InitFirst: id 102 gives index 2. With three tags, id 103 would give
    // 3 and be ignored.
    const int index = info.priority - FIRST_TAG_BUTTON_ID;
    if (index < 0 || index >= std::ssize(BUTTON_LIST)) return;
    ShowFrame(index);
    m_current_select = index;
    AskForTag(index);
}

// Asks before anything is sent. On No the step doesn't change and the frame stays on the tapped
// tag; on Yes the filter goes up and the check begins. Without two names to show, no question
// appears.
void TagSelect::AskForTag(int index) {
    const Array<std::string> names = AppTutorialUserDataManager::GetTagNameList(index);
    if (!names || names.Length() < 2) return;
    const auto on_answer = [this](Answer answer) {
        if (answer != Answer::Yes) return;
        SetRno(ToInt(eStep::UserDataCheck), 0, 0);
        AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Alpha, Back::NormalMost);
    };
    ShowChoiceBox("", Format(CONFIRM_MESSAGE, names[0], names[1]), {Answer::No, Answer::Yes}, Bind(this, on_answer));
}

void TagSelect::Execution() {
    // Each step's work starts once, in its first frame.
    if (m_rno1++ != 0) return;
    switch (static_cast<eStep>(m_rno0)) {
        case eStep::Idle: m_rno1 = 0; return;
        case eStep::UserDataCheck: return CheckUserData();
        case eStep::SendChoice: return SendChoice();
        case eStep::DownloadCheck: return CheckDownload();
        case eStep::Finish: return Finish();
    }
}

// The filter has to be taken down here as well, since the flow can break off while it is still up.
void TagSelect::GoToTitle() {
    AppFilterControl::HideBackFilter(Back::NormalMost);
    AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::Title);
}

// Brings the player's tables up to date before the choice is sent. A size of 0 goes straight on to
// SendChoice; otherwise the tables are downloaded first. Too little storage or a failed request
// ends at the title, as the later steps need this data.
void TagSelect::CheckUserData() {
    if (!m_user_data_check_flow) m_user_data_check_flow = Make<AppMenuHttpReqUserDataCheckFlow>(true);
    const auto on_checked = [this](const std::string&, const std::any&) {
        // The callback reads its results from the flow, which is why the flow is a member and
        // outlives this call.
        const int64_t size = m_user_data_check_flow->GetDownloadSize();
        if (size <= 0) return SetRno(ToInt(eStep::SendChoice), 0, 0);
        if (!AppMenuHelper::HasDeviceFreeSize(size)) {
            ShowNoticeBox("", STORAGE_SHORT_MESSAGE, Bind(this, [this] { GoToTitle(); }));
            return;
        }
        if (!m_user_data_download_flow) m_user_data_download_flow = Make<AppMenuHttpReqUserDataDownloadFlow>();
        m_user_data_download_flow->Request(Bind(this, [this](auto&&...) { SetRno(ToInt(eStep::SendChoice), 0, 0); }),
                                           Bind(this, [this](auto&&...) { GoToTitle(); }), {},
                                           m_user_data_check_flow->GetDownloadUserDataTableList(),
                                           m_user_data_check_flow->GetTimeStampList(), false);
    };
    m_user_data_check_flow->Request(Bind(this, on_checked), Bind(this, [this](auto&&...) { GoToTitle(); }), false);
}

void TagSelect::SendChoice() {
    const auto on_sent = [this](const std::string&, const std::any&) {
        // The reply has to be loaded before the player's row is read. The type in that row wins
        // over the local choice; without a row, the second button, index 1, gives type 2. The
        // tutorial's data is then built from the type just stored, so SetTagType must come first.
        AppUserDataHelper::LoadUserData();
        const auto player = AppUserDataHelper::GetUserData();
        auto& tutorial = AppMenuStatusInfo::Instance().m_tutorial_info;
        tutorial.SetTagType(player ? player->chara_entry_root_type : m_current_select + 1);
        AppTutorialUserDataManager::GetInstance().LoadTutorialUserData(tutorial.GetTagType());
        SetRno(ToInt(eStep::DownloadCheck), 0, 0);
    };
    const auto on_refused = [this](const std::string&, const std::any&) {
        if (m_chara_entry_root_flow->GetErrorType() == AppMenuReqHttpFlowBase::eErrTypeID::ChangeTitleRoom)
            return GoToTitle();
        // The work of this step is done, so a new tap starts over at the check.
        AppFilterControl::HideBackFilter(Back::NormalMost);
    };
    // Tags are counted from 0 in the list and from 1 in the request, so the first button sends 1.
    m_chara_entry_root_flow->Request(Bind(this, on_sent), Bind(this, on_refused),
                                     static_cast<AppDataConst::eCharaEntryRootType>(m_current_select + 1));
}

// The callback carries no result: it runs when nothing has to be downloaded, when the player
// declines, when the check fails and when a download has begun. The tutorial goes on in each case,
// and an accepted download continues behind it.
void TagSelect::CheckDownload() {
    AppTutorialDataDownloadManager::GetInstance().RequestDownloadCheck(
        Bind(this,
             [this] {
                 AppTutorialDataDownloadManager::SetForceRetry(true);
                 AppTutorialDataDownloadManager::SetAssetBundleRetryCheck(true);
                 SetRno(ToInt(eStep::Finish), 0, 0);
             }),
        AppTutorialDataDownloadManager::eUseWindowType::Confirm);
}

void TagSelect::Finish() {
    // The step is posted as cleared before the event that starts the battle.
    AppUserTutorialProgDataContainer::GetInstance().PostEndStatus(AppTutorialKey::KEY_C_TAG_SELECT,
                                                                  ToInt(AppDataConst::eTutorialDone::Cleared));
    CallOnEvent(stEventInfo{ToInt(AppMenuTutorialControl::eEventID::BattleStart)});
    AppFilterControl::HideBackFilter(Back::NormalMost);
}

void TagSelect::MenuEndRelease() {
    AppScriptBaseMenuExtend::MenuEndRelease();
    AppButtonEventManager::Instance().DeleteGroup(MENU_BUTTON_PRI);
    for (AppMenuReqHttpFlowBase* flow :
         std::initializer_list<AppMenuReqHttpFlowBase*>{m_user_data_check_flow.get(), m_chara_entry_root_flow.get()}) {
        // The check flow is null if the player never confirmed a tag, and the download flow if
        // nothing had to be fetched.
        if (flow) flow->Release();
    }
    if (m_user_data_download_flow) m_user_data_download_flow->Release();
    Hide();
    m_current_select = 0;
    SetRno(0, 0, 0);
}
