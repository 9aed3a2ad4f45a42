/*
 * Runs the list of further functions and the windows that open from it. A tap finds its row, and
 * the row's button id decides between changing rooms, opening a window or sliding the list out for
 * a sub-menu. The status ties it together: only in Active does the list accept taps and the back
 * key, and a sub-menu's status tells Initialize that the player is coming back. The table's input
 * is switched by messages that the menu posts to itself and reads in OnFrame. Whatever opens a
 * window must therefore restore both the status and the input when it ends.
 */
#include "menus/home/etc/AppEtcMenu.h"

#include "app/AppMenuConst.h"
#include "app/AppMenuHelper.h"
#include "app/cache/AppShareCacheObject.h"
#include "app/room/AppRoomManager.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "app/widgets/AppSideMenu.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/vqSendMessage.h"
#include "menus/gacha/AppMenuShopEventManager.h"
#include "menus/home/etc/AppEtcMenuControl.h"
#include "menus/home/etc/setting/AppEtcSettingWindow.h"
#include "menus/title/transfer/AppDataTransitInfoWindow.h"
#include "net/http/requests/MasterDataRequests.h"
#include "net/http/requests/TransferRequests.h"
#include "platform/AppAchieveHelper.h"
#include "platform/AppWebView.h"
#include "platform/AppWebViewPopup.h"
#include "schema/AppTableNameDef.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/table/AppSlideAnimationComponent.h"

REGISTER_TYPE(AppEtcMenu);

using eButtonID = AppEtcMenu::eButtonID;
using eSendMessageID = AppEtcMenu::eSendMessageID;
using eStatusID = AppEtcMenu::eStatusID;
using eRoomId = AppRoomManager::eRoomId;
using Back = AppFilterControl::eBackFilterFlgID;

namespace {

// Tells the player that the function can't be used because they are not signed in or the
// connection failed.
constexpr char SIGN_IN_FAILED[] = "サインインしてないか、通信に失敗したため利用できません。";

} // namespace

void AppEtcMenu::Describe(Fields<AppEtcMenu>& fields) {
    fields.Add("CLOSE_BTN_OBJ", &AppEtcMenu::CLOSE_BTN_OBJ);
    fields.Add("TABLE_VIEW_LAYOUT_COM", &AppEtcMenu::TABLE_VIEW_LAYOUT_COM);
    fields.Add("SLIDE_ANIMATION_COM", &AppEtcMenu::SLIDE_ANIMATION_COM);
}

// Prepares what outlasts a single opening: the close button, the setting window and the shared
// windows. Standby is reported last, when all of it is in place.
void AppEtcMenu::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    m_req_in_animation = false;
    InitButtonEvent(MENU_BUTTON_PRI, false);
    if (CLOSE_BTN_OBJ)
        AppButtonEventManager::Instance().RegistButton(MENU_BUTTON_PRI, ToInt(eButtonID::Close), CLOSE_BTN_OBJ);
    if (!m_etc_setting_win_obj) {
        if (const auto blueprint = Resources::Load<SceneObject>(AppEtcSettingWindow::BLUEPRINT_PATH)) {
            // This window is the menu's own clone, placed under its scene object, so
            // MenuEndRelease destroys it, whereas the other windows go back to the shared cache.
            m_etc_setting_win_obj = Clone(blueprint, GetSceneObject());
            m_etc_setting_win_obj->SetActive(false);
            m_etc_setting_win_com = m_etc_setting_win_obj->GetComponent<AppEtcSettingWindow>();
        }
    }
    InitMenuWindow();
    SetStatus(eStatusID::Active);
    CallOnStandby(this);
}

void AppEtcMenu::Initialize(const std::any& data, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    AppMenuHelper::ChangeMenuBG(AppBGComponent::eBgId::Home, AppBGComponent::eImageType::NightView);

    // Back from a sub-menu the list stays as it was, at the row that led there.
    if (GetStatus() == eStatusID::Active) {
        m_select_index = 0;
        // Data of another type leaves the earlier table in use.
        if (const auto* table = std::any_cast<ButtonTable>(&data)) m_button_info_table = *table;
        InitTableView();
    }
    // The list may be missing or shorter than the remembered row: index 9 in a list of 8 falls
    // back to 0, and so does any index in an empty list.
    if (!m_list || m_select_index < 0 || m_select_index >= m_list->GetCount()) m_select_index = 0;
    if (TABLE_VIEW_LAYOUT_COM) TABLE_VIEW_LAYOUT_COM->SetTopPositionItemIndex(m_select_index, true);
    if (SLIDE_ANIMATION_COM) SLIDE_ANIMATION_COM->Initialize();
    // Only a request; OnFrame starts the animation once the table is in position.
    m_req_in_animation = true;
    SetStatus(eStatusID::Active);
    CallOnInitialized(this);
}

void AppEtcMenu::InitTableView() {
    if (!m_button_info_table || !TABLE_VIEW_LAYOUT_COM) return;
    if (!m_interface) m_interface = Make<AppEtcMenuButtonItemInterface>();
    if (!m_list) m_list = std::make_unique<vqList<AppEtcMenuButtonItem::stSettingInfo>>(32);
    // The interface gets a bare pointer, so the list must outlive it. MenuEndRelease resets the
    // interface and keeps the list object.
    m_interface->SetList(m_list.get());
    m_interface->SetMaxNum(m_button_info_table.Length());
    // The table lets go of its rows before the settings they were made from are cleared.
    TABLE_VIEW_LAYOUT_COM->Clear(true);
    m_list->Clear();

    const bool on_sale = AppMenuShopEventManager::GetInstance().GetEventNum() > 0;
    // Each row is copied, so the badge set on the shop row changes this menu's list and not the
    // table it came from.
    for (AppEtcMenuButtonItem::stSettingInfo row : m_button_info_table) {
        // The shop's badge follows the running shop events, whatever the table says: with an event
        // number of 0 it is off, with 1 or more it is on.
        if (row.button_id == ToInt(eButtonID::Shop)) row.disp_batch = on_sale;
        m_list->Add(row);
    }
    TABLE_VIEW_LAYOUT_COM->SetActiveInput(true);
    TABLE_VIEW_LAYOUT_COM->Initialize(m_interface.get());
}

void AppEtcMenu::Disp() {
    SetActive(true);
    SetActiveInput(true);
    // The side menu's button for this screen is off while the screen is shown, and Hide turns it
    // on again.
    AppSideMenu::SetEnableEtcButton(false);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void AppEtcMenu::Hide() {
    AppSideMenu::SetEnableEtcButton(true);
    AppMenuReturnButton::Hide({});
    SetActiveInput(false);
    SetActive(false);
}

bool AppEtcMenu::OnBackMenu() {
    // Outside Active the second half is not evaluated, so the back key can't leave the menu under
    // an open window or in the middle of a slide.
    return GetStatus() == eStatusID::Active && CallOnSelBackEnd(this, {});
}

void AppEtcMenu::OnFrame() {
    AppScriptBaseMenuExtend::OnFrame();
    TakeMailbox();
    // The exchange clears the request as it reads it, so the animation starts once per Initialize,
    // even though this runs every frame.
    if (std::exchange(m_req_in_animation, false) && SLIDE_ANIMATION_COM) SLIDE_ANIMATION_COM->StartInAnimation({}, {});
}

void AppEtcMenu::TakeMailbox() {
    vqSendMessageFactory::stRequestInfo message;
    // Empties the box each frame. When an off and an on message are both waiting, the later one
    // decides, which relies on the queue giving them out in the order they were posted.
    while (vqSendMessage::GetInstance().Get(MAILBOX, message)) {
        // Without a table the messages are still taken out, so none of them wait for a later one.
        if (!TABLE_VIEW_LAYOUT_COM) continue;
        if (message.detail.req_id == ToInt(eSendMesID::TableViewEnable)) TABLE_VIEW_LAYOUT_COM->SetActiveInput(true);
        if (message.detail.req_id == ToInt(eSendMesID::TableViewDesable)) TABLE_VIEW_LAYOUT_COM->SetActiveInput(false);
    }
}

// Sender and receiver are the same box. The input therefore changes when OnFrame next reads it,
// not within the tap or callback that asked for it.
void AppEtcMenu::PostToSelf(eSendMesID id) {
    vqSendMessage::GetInstance().Add(MAILBOX, MAILBOX, ToInt(id), {});
}

void AppEtcMenu::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    if (GetStatus() != eStatusID::Active) return;
    if (CLOSE_BTN_OBJ && info.button == CLOSE_BTN_OBJ)
        return CallOnSendMessage(this, ToInt(eSendMessageID::SelectClose), {});

    Ref<AppEtcMenuButtonItem> row;
    // The tapped object may lie anywhere below its row, so the search climbs the parents until it
    // meets a row component. An object outside any row ends at the root and the tap is dropped.
    for (Ref<SceneObject> object = info.button; object && !row; object = object->GetParent()) {
        row = object->GetComponent<AppEtcMenuButtonItem>();
    }
    if (!row) return;
    // Remembered for two uses: the slide-out starts from this row, and Initialize scrolls back to
    // it on return from a sub-menu.
    m_select_index = row->GetIndex();

    auto& rooms = AppRoomManager::GetInstance();
    switch (static_cast<eButtonID>(row->GetSettingInfo().button_id)) {
        case eButtonID::Information: return ShowWebPage(AppMenuConst::GetWebNewsURL());
        case eButtonID::Shop: rooms.ChangeRoom(eRoomId::Shop); return;
        case eButtonID::Friend: rooms.ChangeRoom(eRoomId::Friend); return;
        case eButtonID::Help: return ShowHelp();
        case eButtonID::Setting: return ShowSettingWindow();
        case eButtonID::UserNameChange:
            return SlideOutTo(eSendMessageID::SelectUserNameChange, eStatusID::UserNameChange);
        case eButtonID::Item: return SlideOutTo(eSendMessageID::SelectItem, eStatusID::Item);
        case eButtonID::Achievement: return ShowAchievements();
        case eButtonID::Inquiry: return ShowInquiry();
        case eButtonID::DataInherit: return ShowDataInherit();
        case eButtonID::Contract:
            PostToSelf(eSendMesID::TableViewDesable);
            // The off message is already posted here, so a popup that can't be opened needs the on
            // message after it, or the list would stay dead.
            if (!ShowPopup(AppEtcPopup::eType::Contract)) PostToSelf(eSendMesID::TableViewEnable);
            return;
        case eButtonID::Copyright:
            PostToSelf(eSendMesID::TableViewDesable);
            if (!ShowPopup(AppEtcPopup::eType::Copyright)) PostToSelf(eSendMesID::TableViewEnable);
            return;
        case eButtonID::TransTitle: rooms.ChangeRoom(eRoomId::Title); return;
        default: return;
    }
}

// The windows

void AppEtcMenu::InitMenuWindow() {
    // Each kept inactive until it is wanted; the first that can't be had ends the preparation.
    const auto take = []<class Window>(const char* path, Ref<SceneObject>& object, Ref<Window>& window) {
        // An object that is already held is kept, which makes it harmless to prepare the windows
        // again.
        if (object) return true;
        object = AppShareCacheObject::Instance().GetObject(path);
        if (!object) return false;
        object->SetActive(false);
        window = object->GetComponent<Window>();
        // True means that the object was had, not that it carries the component, so users of the
        // windows check the component for null.
        return true;
    };
    // The order matters when something is missing: without the data inherit window, for example,
    // the transit and inquiry windows are not tried, and their rows then do nothing.
    if (!take(AppEtcMenuWindow::BLUEPRINT_PATH, m_etc_menu_wnd_obj, m_etc_menu_wnd_com)) return;
    if (m_etc_menu_wnd_com) m_etc_menu_wnd_com->Create();
    if (!take(AppEtcDataInheritMenu::BLUEPRINT_PATH, m_etc_data_inherit_wnd_obj, m_etc_data_inherit_wnd_com)) return;
    if (!take(AppDataTransitInfoSetWindow::BLUEPRINT_PATH, m_data_transit_set_obj, m_data_transit_set_com)) return;
    take(AppEtcInquiryMenu::BLUEPRINT_PATH, m_etc_inquiry_wnd_obj, m_etc_inquiry_wnd_com);
}

void AppEtcMenu::ShowInquiry() {
    // Leaves before anything is changed, so a missing window doesn't lock the list.
    if (!m_etc_inquiry_wnd_com) return;
    PostToSelf(eSendMesID::TableViewDesable);
    m_etc_inquiry_wnd_com->Show(Bind(this, &AppEtcMenu::OnClickInquiryWindowButton));
    SetStatus(eStatusID::Window);
}

void AppEtcMenu::OnClickInquiryWindowButton(AppEtcInquiryMenu::eButtonID id) {
    // Only Close ends the window. The other buttons leave it open and the status at Window.
    if (id != AppEtcInquiryMenu::eButtonID::Close) return;
    if (m_etc_inquiry_wnd_com) m_etc_inquiry_wnd_com->Hide();
    PostToSelf(eSendMesID::TableViewEnable);
    SetStatus(eStatusID::Active);
}

void AppEtcMenu::ShowDataInherit() {
    if (!m_etc_data_inherit_wnd_com) return;
    PostToSelf(eSendMesID::TableViewDesable);
    // The flow is made on first use and shared by both steps of the data transfer, so the second
    // window goes on with the one the first was given.
    if (!m_req_transit_info_flow) m_req_transit_info_flow = Make<AppMenuHttpReqTransitInfoFlow>();
    m_etc_data_inherit_wnd_com->Open(Bind(this, &AppEtcMenu::OnEndDataInheritWindowBack),
                                     Bind(this, &AppEtcMenu::OnEndDataInheritWindowNext),
                                     Bind(this, &AppEtcMenu::OnEndDataInheritWindowError), m_req_transit_info_flow);
    SetStatus(eStatusID::Window);
}

void AppEtcMenu::CloseDataInheritWindow() {
    SetStatus(eStatusID::Active);
    PostToSelf(eSendMesID::TableViewEnable);
}

// Second step of the transfer. The status is still Window and the table's input still off from
// ShowDataInherit, so neither is set again; if the second window is missing, the player returns to
// the list.
void AppEtcMenu::OnEndDataInheritWindowNext() {
    if (!m_data_transit_set_com) return CloseDataInheritWindow();
    if (!m_req_nativeid_attach_flow) m_req_nativeid_attach_flow = Make<AppMenuHttpReqNativeidAttachFlow>();
    if (!m_req_qid_attach_flow) m_req_qid_attach_flow = Make<AppMenuHttpReqQidAttachFlow>();
    if (!m_qid_controller) m_qid_controller = Make<AppDataMigrationByQIDController>();
    m_data_transit_set_com->Open(Bind(this, &AppEtcMenu::OnEndDataTransitInfoSetWinBack),
                                 Bind(this, &AppEtcMenu::OnEndDataTransitInfoSetWinSuccess),
                                 Bind(this, &AppEtcMenu::OnEndDataTransitInfoSetWinError), m_req_transit_info_flow,
                                 m_req_nativeid_attach_flow, m_req_qid_attach_flow, m_qid_controller);
}

void AppEtcMenu::OnEndDataTransitInfoSetWinError() {
    using eDataTransitType = AppDataTransitInfoSetWindow::eDataTransitType;
    // Points into a flow that this menu owns; it is only used within this call.
    AppMenuReqHttpFlowBase* failed = nullptr;
    // The error is read from the flow that belongs to the chosen way of transfer: the QID type
    // looks at the QID attach flow, the Platform type at the native id one.
    switch (m_data_transit_set_com->GetSelectDataTransitType()) {
        case eDataTransitType::QID: failed = m_req_qid_attach_flow.get(); break;
        case eDataTransitType::Platform: failed = m_req_nativeid_attach_flow.get(); break;
        case eDataTransitType::Non: break;
    }
    if (!failed) return;
    // A declined question about another account's link only ends the move; anything else is the title's to sort out.
    if (failed->GetErrorType() == AppMenuReqHttpFlowBase::eErrTypeID::ProcessMove) return CloseDataInheritWindow();
    OnEndDataInheritWindowError();
}

void AppEtcMenu::OnEndDataInheritWindowError() {
    // Sends the way to the title through the menu's control as an event, with the room as its
    // data, instead of changing the room here.
    CallOnEvent(stEventInfo{ToInt(AppEtcMenuControl::eEventID::TransMenu), nullptr, eRoomId::Title});
}

// Returns false when the object or its component can't be had, and the status is then unchanged.
// The caller has to give the table its input back in that case.
bool AppEtcMenu::ShowPopup(AppEtcPopup::eType type) {
    if (!m_etc_popup_obj) {
        m_etc_popup_obj = AppShareCacheObject::Instance().GetObject(AppEtcPopup::BLUEPRINT_PATH);
        if (!m_etc_popup_obj) return false;
    }
    // Looked up each time, because EndHidePopup sets the component to null when the popup closes.
    m_etc_popup_com = m_etc_popup_obj->GetComponent<AppEtcPopup>();
    if (!m_etc_popup_com) return false;
    m_etc_popup_com->Show(type, Bind(this, &AppEtcMenu::OnEndPopup), Bind(this, &AppEtcMenu::OnErrEndRequestMasterDL));
    SetStatus(eStatusID::Window);
    return true;
}

bool AppEtcMenu::IsMenuWindowOpen() const {
    using eType = AppEtcMenuWindow::eType;
    // Max stands in for a missing window and matches none of the three texts, so the answer is
    // false.
    const eType type = m_etc_menu_wnd_com ? m_etc_menu_wnd_com->GetDispType() : eType::Max;
    return type == eType::Credit || type == eType::License || type == eType::Contract;
}

// Handles the buttons of the chooser popup, which may have a text window lying over it. Choosing a
// text opens it on top and keeps the popup; a close takes away the upper of the two.
void AppEtcMenu::OnEndPopup(AppEtcPopup::eButtonID id) {
    using Id = AppEtcPopup::eButtonID;
    using eType = AppEtcMenuWindow::eType;
    switch (id) {
        case Id::UserNameChange:
            if (m_etc_popup_com) m_etc_popup_com->Hide(Bind(this, &AppEtcMenu::EndHidePopup));
            // The message goes to the owner at once and does not wait for the popup to finish
            // hiding.
            CallOnSendMessage(this, ToInt(eSendMessageID::SelectUserNameChange), {});
            return SetStatus(eStatusID::UserNameChange);
        case Id::TitleNameChange:
            if (m_etc_popup_com) m_etc_popup_com->Hide(Bind(this, &AppEtcMenu::EndHidePopup));
            CallOnSendMessage(this, ToInt(eSendMessageID::SelectUserTitleChange), {});
            return SetStatus(eStatusID::UserTitleChange);
        case Id::UserTitleClose:
        case Id::Copyright_Close:
        case Id::Contract_Close:
            PostToSelf(eSendMesID::TableViewEnable);
            // The back key reaches the chooser's close first: with a text open over it, it closes the text.
            if (IsMenuWindowOpen()) {
                // The popup's filter is on only for the time a text lies over it. Both ways of
                // closing the text turn it off: this one and OnClickMenuWindowButton.
                if (m_etc_popup_com) m_etc_popup_com->SetActiveFilter(false);
                return CloseMenuWindow();
            }
            if (m_etc_popup_com) m_etc_popup_com->Hide(Bind(this, &AppEtcMenu::EndHidePopup));
            return;
        case Id::Copyright_Credit:
        case Id::Copyright_License:
        case Id::Contract_Content:
            if (m_etc_popup_com) m_etc_popup_com->SetActiveFilter(true);
            // The remaining id of the three cases, Contract_Content, falls through both
            // comparisons to the contract text.
            return OpenMenuWindow(id == Id::Copyright_Credit    ? eType::Credit
                                  : id == Id::Copyright_License ? eType::License
                                                                : eType::Contract);
        case Id::Contract_SCTL: return AppMenuHelper::OpenPublisherPage("legal_notice");
        default: return;
    }
}

// Ends the popup's life: the component is released first, then its object goes back to the cache,
// and the next ShowPopup fetches it again. MenuEndRelease calls it directly, without the hiding
// animation.
void AppEtcMenu::EndHidePopup() {
    if (const auto popup = std::exchange(m_etc_popup_com, nullptr)) popup->Release();
    if (m_etc_popup_obj) AppShareCacheObject::Instance().DeleteObject(std::exchange(m_etc_popup_obj, nullptr));
    SetStatus(eStatusID::Active);
}

void AppEtcMenu::OpenMenuWindow(AppEtcMenuWindow::eType type) {
    if (!m_etc_menu_wnd_com) return;
    m_etc_menu_wnd_com->Show(type, Bind(this, &AppEtcMenu::OnClickMenuWindowButton));
    SetStatus(eStatusID::Window);
}

void AppEtcMenu::CloseMenuWindow() {
    if (m_etc_menu_wnd_com) m_etc_menu_wnd_com->Hide();
    SetStatus(eStatusID::Active);
}

// Close from the text window itself. The popup below stays open, so its filter has to go before
// the text does.
void AppEtcMenu::OnClickMenuWindowButton(AppEtcMenuWindow::eButtonID id) {
    if (id != AppEtcMenuWindow::eButtonID::Close) return;
    if (IsMenuWindowOpen() && m_etc_popup_com) m_etc_popup_com->SetActiveFilter(false);
    CloseMenuWindow();
}

void AppEtcMenu::OnErrEndRequestMasterDL(const std::string& code, const std::any&) {
    // Of the results a code can stand for, only the two that lead to the title act here; others
    // leave the menu as it is.
    const auto type = AppHttpResult::GetLocalState(code);
    if (type == AppHttpResult::eCtrlType::ComReqErrToTitle || type == AppHttpResult::eCtrlType::InnerResToTitle) {
        AppRoomManager::GetInstance().ChangeRoom(eRoomId::Title);
    }
}

void AppEtcMenu::ShowSettingWindow() {
    if (!m_etc_setting_win_com) return;
    PostToSelf(eSendMesID::TableViewDesable);
    m_etc_setting_win_com->Show({}, Bind(this, &AppEtcMenu::OnEndSettingWindow), AppPopupBase::eFilterType::Clear,
                                AppUIHelper::eRectTransformType::StretchFill);
    // Setting is not Active either, so taps on the list and the back key are refused until
    // OnEndSettingWindow.
    SetStatus(eStatusID::Setting);
}

void AppEtcMenu::OnEndSettingWindow() {
    SetStatus(eStatusID::Active);
    PostToSelf(eSendMesID::TableViewEnable);
}

void AppEtcMenu::ShowWebPage(const std::string& address) {
    const Ref<AppWebViewPopup> page = AppWebView::GetWebViewComponent();
    if (!page) return;
    PostToSelf(eSendMesID::TableViewDesable);
    SetStatus(eStatusID::Window);
    // One function serves both callbacks of Show, so the list comes back whichever of them is
    // called.
    const auto back_to_list = [this] {
        SetStatus(eStatusID::Active);
        PostToSelf(eSendMesID::TableViewEnable);
    };
    page->Show(AppLocalDbUtil::GetCustomUrl(address), Bind(this, back_to_list), AppPopupBase::eFilterType::Alpha,
               AppUIHelper::eRectTransformType::StretchFill, Bind(this, back_to_list));
}

void AppEtcMenu::ShowHelp() {
    // The help page's address is built from the constants, which may have changed since the title.
    if (!m_req_master_dl) m_req_master_dl = Make<AppMenuReqHttpMasterDL>();
    // The address is asked for inside the callback, after the download. Read before the request,
    // it could still be built from the old constants.
    const auto on_end = [this](const std::string&, const std::any&) { ShowWebPage(AppMenuConst::GetWebHelpURL()); };
    m_req_master_dl->RequestMasterDownload(AppTableNameDef::MASTER_CONSTANT, Bind(this, on_end),
                                           Bind(this, &AppEtcMenu::OnErrEndRequestMasterDL), true);
}

// Moves to a sub-menu. With an animation the status is Window while the list slides, which refuses
// further taps, and the target travels along as a pair until OnSlideOutEnd. Without one, the same
// two steps happen at once. The item row, for example, ends with status Item and the message
// SelectItem.
void AppEtcMenu::SlideOutTo(eSendMessageID message, eStatusID status) {
    if (!SLIDE_ANIMATION_COM) {
        SetStatus(status);
        return CallOnSendMessage(this, ToInt(message), {});
    }
    SetStatus(eStatusID::Window);
    SLIDE_ANIMATION_COM->StartOutAnimation(Bind(this, &AppEtcMenu::OnSlideOutEnd), std::pair{message, status},
                                           m_select_index);
}

void AppEtcMenu::OnSlideOutEnd(std::any data) {
    // The cast succeeds only for exactly the pair type that SlideOutTo packs, so a change to one
    // of them must be made to both.
    const auto* next = std::any_cast<std::pair<eSendMessageID, eStatusID>>(&data);
    if (!next) return;
    // The status is set before the message, so it already names the sub-menu when the receiver
    // acts on it. On return, Initialize sees that it isn't Active and keeps the list.
    SetStatus(next->second);
    CallOnSendMessage(this, ToInt(next->first), {});
}

void AppEtcMenu::ShowAchievements() {
    // The loading filter covers the whole flow, across its callbacks, so each way out must hide
    // it: a failed sign-in, an empty mission list and the end of the report.
    AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Alpha, Back::Loading, "", true);
    AppAchieveHelper& service = AppAchieveHelper::GetInstance();
    if (service.IsLogin()) return ReportAchievements();

    service.Authenticate(Bind(this, [this](bool signed_in) {
        // Goes on where an already signed-in player starts, so both cases share the same report.
        if (signed_in) return ReportAchievements();
        AppFilterControl::HideBackFilter(Back::Loading);
        const auto close = [](AppMessageBoxButton::eButtonID) { AppMessageBox::HideAll(); };
        AppMessageBox::ShowYes("", SIGN_IN_FAILED, Bind(this, close));
    }));
}

void AppEtcMenu::ReportAchievements() {
    AppUserDataHelper::LoadUserMissionDataList();
    const auto missions = AppUserDataHelper::GetUserMissionDataList();
    // With no missions there is nothing to report, and the achievements screen is not opened.
    if (!missions || missions.Length() == 0) return AppFilterControl::HideBackFilter(Back::Loading);

    AppAchieveHelper& service = AppAchieveHelper::GetInstance();
    for (const auto& mission : missions) {
        // Anything past NotCleared counts, whatever its exact state, and the helper decides
        // whether it still has to be sent.
        if (mission->mission_state != ToInt(AppDataConst::eMissionState::NotCleared)) {
            service.ReportProgressIfNeed(static_cast<AppDataConst::eMissionType>(mission->mission_type),
                                         mission->mission_id);
        }
    }
    // The achievements screen opens from this callback, after the loop has handed over the
    // missions.
    service.UnsentListCheck(Bind(this, [] {
        AppFilterControl::HideBackFilter(Back::Loading);
        AppAchieveHelper::GetInstance().ShowAchievementsUI();
    }));
}

// Takes the menu back to the state before InitFirst. Members are set to null as they are released,
// so a repeated call finds nothing to release twice.
void AppEtcMenu::MenuEndRelease() {
    AppScriptBaseMenuExtend::MenuEndRelease();
    if (m_list) m_list->Clear();
    m_interface.reset();
    if (TABLE_VIEW_LAYOUT_COM) TABLE_VIEW_LAYOUT_COM->Clear(true);
    // The counterpart of Create in InitMenuWindow, done while the window's object is still held.
    if (const auto window = std::exchange(m_etc_menu_wnd_com, nullptr)) window->DestroyList();
    if (m_etc_menu_wnd_obj) AppShareCacheObject::Instance().DeleteObject(std::exchange(m_etc_menu_wnd_obj, nullptr));
    if (m_etc_popup_com) EndHidePopup();
    // Goes over the addresses of the members, so that the exchange empties the members themselves
    // and not copies. Their components are set to null right after the loop.
    for (Ref<SceneObject>* object : {&m_etc_inquiry_wnd_obj, &m_etc_data_inherit_wnd_obj, &m_data_transit_set_obj}) {
        if (*object) AppShareCacheObject::Instance().DeleteObject(std::exchange(*object, nullptr));
    }
    m_etc_inquiry_wnd_com = nullptr;
    m_etc_data_inherit_wnd_com = nullptr;
    m_data_transit_set_com = nullptr;
    if (const auto flow = std::exchange(m_req_transit_info_flow, nullptr)) flow->Release();
    if (const auto flow = std::exchange(m_req_nativeid_attach_flow, nullptr)) flow->Release();
    if (const auto flow = std::exchange(m_req_qid_attach_flow, nullptr)) flow->Release();
    if (const auto controller = std::exchange(m_qid_controller, nullptr)) controller->Dispose();
    if (const auto window = std::exchange(m_etc_setting_win_com, nullptr)) window->Release();
    if (m_etc_setting_win_obj) Destroy(std::exchange(m_etc_setting_win_obj, nullptr));
    AppButtonEventManager::Instance().DeleteGroup(MENU_BUTTON_PRI);
    if (const auto flow = std::exchange(m_req_master_dl, nullptr)) flow->Release();
    Hide();
    m_req_in_animation = false;
    m_select_index = 0;
    // Input messages still waiting would otherwise be read by the next opening of the menu.
    vqSendMessage::GetInstance().Delete(MAILBOX);
    // With Active as the status, the next Initialize counts as a first entry and builds the list
    // anew.
    SetStatus(eStatusID::Active);
}
