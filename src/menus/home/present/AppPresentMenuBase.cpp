/*
 * Runs the present box: it loads the presents, shows them a page at a time and sends requests to
 * receive one present or those of the current page. ChangePage is the centre: it fetches the list
 * again, corrects the page number, then refreshes the surrounding widgets and the table. Opening,
 * paging and successful requests all go through it. The table takes no input while a request is
 * under way, and the success, error and window paths give it back. InitFirst must run before
 * Initialize, whose deadline check reads the loaded presents, and MenuEndRelease gives up what
 * InitFirst acquired.
 */
#include "menus/home/present/AppPresentMenuBase.h"

#include <algorithm>

#include "app/AppMenuHelper.h"
#include "app/cache/AppShareCacheObject.h"
#include "app/room/AppRoomManager.h"
#include "app/widgets/AppMenuPager.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "base/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/MenuButtons.h"
#include "menus/home/present/AppPresentReceiveWindow.h"
#include "net/http/requests/PresentRequests.h"
#include "storage/AppLocalize.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataContainer.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/icon/AppMenuItemManager.h"
#include "ui/table/AppTableViewLayout.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppPresentMenuBase);

using namespace AppDbTable;
using eButtonID = AppPresentMenuBase::eButtonID;
using eButtonMode = AppButtonStyleComponent::eButtonMode;
using eErrTypeID = AppMenuReqHttpFlowBase::eErrTypeID;

namespace {

// Message ids for AppLocalize::GetMsg. TEXT_BOX_COUNT and TEXT_EXPIRES_IN_DAYS are formats that
// take one value, the retain limit and LIMIT_DAY.
constexpr int TEXT_BOX_COUNT = 2020;
constexpr int TEXT_EXPIRES_IN_DAYS = 2028;
constexpr int TEXT_RECEIVE_SOON = 2029;
constexpr int TEXT_RECEIVED = 2030;
constexpr int TEXT_NONE_RECEIVED = 2032;
constexpr int TEXT_RECEIVE = 2041;
constexpr int TEXT_RECEIVED_TITLE = 2042;
constexpr int TEXT_NEAR_DEADLINE = 2043;

// Rounds up: if a page held 10, then 10 presents would give (10 - 1) / 10 + 1 = 1 page and 11
// would give 2. An empty box still has one page, since -1 / 10 truncates to 0; this needs a page
// size above 1.
int CountPages(int count) {
    return (count - 1) / AppPresentMenuBase::DISP_PRESENT_MAX + 1;
}

// Reverses a copy, so the order of the caller's rows is untouched. Null rows give an empty list.
std::vector<std::shared_ptr<AppUserPresentData>> NewestFirst(const Rows<AppUserPresentData>& presents) {
    std::vector<std::shared_ptr<AppUserPresentData>> list;
    if (presents) list.assign(presents.begin(), presents.end());
    std::ranges::reverse(list);
    return list;
}

} // namespace

void AppPresentMenuBase::Describe(Fields<AppPresentMenuBase>& fields) {
    using W = AppPresentMenuBase;
    fields.Add("TABLE_VIEW_LAYOUT", &W::TABLE_VIEW_LAYOUT);
    fields.Add("ALL_RECEIVE_BTN_COM", &W::ALL_RECEIVE_BTN_COM);
    fields.Add("PAGER_COM", &W::PAGER_COM);
    fields.Add("BG_OBJ", &W::BG_OBJ);
    fields.Add("NO_PRESENT_MESSAGE_OBJ", &W::NO_PRESENT_MESSAGE_OBJ);
    fields.Add("NO_PRESENT_MESSAGE", &W::NO_PRESENT_MESSAGE);
    fields.Add("NON_RECEIVE_NUM_TEXT", &W::NON_RECEIVE_NUM_TEXT);
    fields.Add("MESSAGE_TEXT", &W::MESSAGE_TEXT);
}

void AppPresentMenuBase::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    InitializeDateLine();
    // Has to come before the presents are read below, both for the sprites and for the first page.
    AppUserDataHelper::LoadUserPresentDataList();
    // The flows and the window are made only when absent, so a repeated call keeps those already
    // held.
    if (!m_request_user_present_receive_flow)
        m_request_user_present_receive_flow = Make<AppMenuHttpReqUserPresentReceiveFlow>();
    if (!m_request_user_present_all_receive_flow) {
        m_request_user_present_all_receive_flow = Make<AppMenuHttpReqUserPresentCollectivelyReceiveFlow>();
    }
    if (!m_present_receive_window_obj) {
        // The window comes from the shared cache, so MenuEndRelease hands it back there. It stays
        // inactive until something has been received.
        m_present_receive_window_obj =
            AppShareCacheObject::Instance().GetObject(AppPresentReceiveWindow::BLUEPRINT_PATH);
        if (m_present_receive_window_obj) {
            m_present_receive_window_com = m_present_receive_window_obj->GetComponent<AppPresentReceiveWindow>();
            m_present_receive_window_obj->SetActive(false);
        }
    }

    InitButtonEvent(MENU_BUTTON_PRI, false);
    RegistButtonsInOrder(MENU_BUTTON_PRI, {ALL_RECEIVE_BTN_COM});
    if (PAGER_COM) {
        PAGER_COM->Initialize(MENU_BUTTON_PRI, ToInt(eButtonID::PrevPage), ToInt(eButtonID::NextPage));
        auto& hub = AppButtonEventManager::Instance();
        if (const auto next = PAGER_COM->GetNextButton())
            hub.RegistButton(MENU_BUTTON_PRI, ToInt(eButtonID::NextPage), next->GetSceneObject());
        if (const auto prev = PAGER_COM->GetPrevButton())
            hub.RegistButton(MENU_BUTTON_PRI, ToInt(eButtonID::PrevPage), prev->GetSceneObject());
    }
    InitButtonEvent(AppPresentItem::BUTTON_GROUP, false);

    // One set of sprites covers the whole box, not just a page, so turning pages needs no new
    // ones. It must exist before ChangePage, which copies the handle into the rows.
    if (const auto presents = GetUserPresentDataList(); presents && presents.Length() > 0) {
        std::vector<std::shared_ptr<AppItemData>> items;
        for (const auto& present : presents) {
            items.push_back(Make<AppItemData>(present->item_kind, present->item_id, present->item_amount));
        }
        m_handle_image = AppMenuItemManager::GetInstance().CreateSprites(AppItemList(items));
    }
    m_current_page = START_PAGE;
    ChangePage();
    CallOnStandby(this);
}

void AppPresentMenuBase::Initialize(const std::any&, CallbackInfo callback) {
    // An empty callback does not replace one that was set earlier.
    if (callback) SetSettingInfoCallback(callback);
    CheckItemNearTheDeadline();
    CallOnInitialized(this);
}

void AppPresentMenuBase::Disp() {
    SetActive(true);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void AppPresentMenuBase::Hide() {
    AppMenuReturnButton::Hide({});
    SetActive(false);
}

bool AppPresentMenuBase::OnBackMenu() {
    AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::Home);
    return true;
}

// Buttons go first, so that no press reaches a menu that is half released. The base class is
// released last, after this class has let go of its own resources.
void AppPresentMenuBase::MenuEndRelease() {
    auto& hub = AppButtonEventManager::Instance();
    hub.DeleteGroup(AppPresentItem::BUTTON_GROUP);
    hub.DeleteGroup(MENU_BUTTON_PRI);
    // The table was given a bare pointer to m_interface, which in turn holds a bare pointer to
    // m_list. It is therefore cleared while both still exist.
    if (TABLE_VIEW_LAYOUT) TABLE_VIEW_LAYOUT->Clear(true);
    if (const auto flow = std::exchange(m_request_user_present_all_receive_flow, nullptr)) flow->Release();
    if (const auto flow = std::exchange(m_request_user_present_receive_flow, nullptr)) flow->Release();
    if (const auto window = std::exchange(m_present_receive_window_com, nullptr)) window->Release();
    if (m_present_receive_window_obj) {
        AppShareCacheObject::Instance().DeleteObject(std::exchange(m_present_receive_window_obj, nullptr));
    }
    m_list.reset();
    m_interface.reset();
    // The exchange leaves 0 in the member, so a second release does not pass the same handle
    // again.
    AppMenuItemManager::GetInstance().DestroySprites(std::exchange(m_handle_image, 0));
    AppUserDataContainer::GetInstance().UnloadUserPresentDataList();
    Hide();
    AppScriptBaseDateLineMenuExtend::MenuEndRelease();
}

Rows<AppUserPresentData> AppPresentMenuBase::GetUserPresentDataList() {
    return AppUserDataHelper::GetReceivableUserPresentDataList();
}

void AppPresentMenuBase::InitPage() {
    m_current_page = START_PAGE;
    ChangePage();
}

// Fetches the presents anew, so that a change made by a request shows up. The order matters: the
// page count follows from the list, the clamp from the count, and both refreshes read the results.
void AppPresentMenuBase::ChangePage() {
    m_present_data_list = GetUserPresentDataList();
    m_max_page = m_present_data_list ? CountPages(m_present_data_list.Length()) : 1;
    // Receiving can remove the last page: on page 3 of 3, taking its one present leaves 2 pages,
    // and the clamp moves to page 2. It also lets the pager buttons step past either end.
    m_current_page = std::clamp(m_current_page, 1, m_max_page);
    InitComponent();
    InitTableView();
}

void AppPresentMenuBase::InitComponent() {
    const int count = m_present_data_list ? m_present_data_list.Length() : 0;
    if (PAGER_COM) PAGER_COM->SetPage(m_current_page, m_max_page);
    AppButtonEventManager::Instance().ButtonStyleEvent().SetStyleButtonModeEnableRate(
        false, MENU_BUTTON_PRI, ToInt(eButtonID::AllReceive), count > 0 ? eButtonMode::Positive : eButtonMode::Negative,
        count > 0, false, true, true);

    // A null list is not shown as an empty box: the count reads 0 and the receive button is
    // disabled, but the background stays and the empty message is hidden.
    const bool is_empty = m_present_data_list && count == 0;
    if (BG_OBJ) BG_OBJ->SetActive(!is_empty);
    if (NO_PRESENT_MESSAGE_OBJ) NO_PRESENT_MESSAGE_OBJ->SetActive(is_empty);
    if (NO_PRESENT_MESSAGE) NO_PRESENT_MESSAGE->GetSceneObject()->SetActive(is_empty);
    if (NON_RECEIVE_NUM_TEXT) NON_RECEIVE_NUM_TEXT->SetText(std::to_string(count));
    if (MESSAGE_TEXT)
        MESSAGE_TEXT->SetText(Format(AppLocalize::GetMsg(TEXT_BOX_COUNT), AppDataConst::RETAIN_LIMIT_PRESENT));
}

void AppPresentMenuBase::InitTableView() {
    if (!m_list) m_list = std::make_unique<vqList<AppPresentItem::sSettingInfo>>(32);
    if (!m_interface) m_interface = Make<AppPresentItemInterface>();
    m_interface->SetList(m_list.get());
    if (TABLE_VIEW_LAYOUT) TABLE_VIEW_LAYOUT->Clear(true);

    const auto newest_first = NewestFirst(m_present_data_list);
    // An empty box returns with the table cleared but m_list not, so m_list may still hold rows of
    // the previous page. Code that reads it must also check m_present_data_list.
    if (newest_first.empty()) return;

    m_list->Clear();
    // With 10 to a page and 13 presents, page 2 runs from 10 up to min(20, 13) = 13, so it shows
    // indices 10 to 12. The index stored in a row counts through the whole box, not the page.
    const int first = (m_current_page - 1) * DISP_PRESENT_MAX;
    const int end = std::min<int>(m_current_page * DISP_PRESENT_MAX, std::ssize(newest_first));
    for (int i = first; i < end; ++i) m_list->Add({i, newest_first[i], m_handle_image});
    if (TABLE_VIEW_LAYOUT) TABLE_VIEW_LAYOUT->Initialize(m_interface.get());
    TableViewActive(true);
}

// Scrolling and the rows' receive buttons are separate switches and have to change together, or a
// row could be pressed while the table is locked.
void AppPresentMenuBase::TableViewActive(bool is_active) {
    if (TABLE_VIEW_LAYOUT) TABLE_VIEW_LAYOUT->SetActiveInput(is_active);
    AppButtonEventManager::Instance().SetEnableGroup(AppPresentItem::BUTTON_GROUP, is_active);
}

bool AppPresentMenuBase::IsUnderFixedTime(const std::string& end_time) {
    const auto end = DateTime::Parse(end_time);
    // Besides parsing, the text must have the full 19 characters of a date with time, so a bare
    // date does not count as near its end.
    if (!end || end_time.size() != std::string_view("yyyy-MM-dd HH:mm:ss").size()) return false;
    // The bound is inclusive and uses server time, so the device's clock has no say. A time
    // already past also gives true.
    return *end - AppMenuHelper::GetServerNow() <= TimeSpan::FromDays(LIMIT_DAY);
}

// Warns once for the whole box: the first present with a time limit that is close enough opens the
// message and ends the search.
void AppPresentMenuBase::CheckItemNearTheDeadline() {
    const auto presents = GetUserPresentDataList();
    if (!presents) return;
    for (const auto& present : presents) {
        if (present->expiration_type == 0 || !IsUnderFixedTime(present->expiration_date)) continue;
        OpenMessageBoxYes(AppLocalize::GetMsg(TEXT_NEAR_DEADLINE),
                          Format(AppLocalize::GetMsg(TEXT_EXPIRES_IN_DAYS), LIMIT_DAY) + "\n" +
                              AppLocalize::GetMsg(TEXT_RECEIVE_SOON));
        return;
    }
}

void AppPresentMenuBase::OpenMessageBoxYes(const std::string& title, const std::string& message) {
    // The box is hidden by its own handle, and the member goes back to -1 so that a closed box is
    // not referred to again.
    const auto close = [this](AppMessageBoxButton::eButtonID) {
        AppMessageBox::Hide(std::exchange(m_message_box_handle, -1));
    };
    m_message_box_handle = AppMessageBox::ShowYes(title, message, Bind(this, close));
}

// Receiving

void AppPresentMenuBase::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    // The null test keeps a press without a button component from matching a field that is unset,
    // since two null references would be equal.
    if (info.button_com && info.button_com == ALL_RECEIVE_BTN_COM) {
        RequestPresentAllReceive();
        return;
    }
    if (PAGER_COM && info.button_com && info.button_com == PAGER_COM->GetNextButton()) {
        // No range check is needed here, because ChangePage clamps the number.
        ++m_current_page;
        return ChangePage();
    }
    if (PAGER_COM && info.button_com && info.button_com == PAGER_COM->GetPrevButton()) {
        --m_current_page;
        return ChangePage();
    }
    if (const Ref<AppPresentItem> row = FindRow(info.button)) RequestPresentReceive(row->GetSettingInfo().user_present);
}

// The pressed object may lie deeper than the row, so the search climbs through the parents until
// one carries the row component. A press outside the rows gives null and is ignored.
Ref<AppPresentItem> AppPresentMenuBase::FindRow(Ref<SceneObject> pressed) const {
    for (Ref<SceneObject> object = pressed; object; object = object->GetParent()) {
        if (const auto row = object->GetComponent<AppPresentItem>()) return row;
    }
    return nullptr;
}

void AppPresentMenuBase::RequestPresentReceive(const std::shared_ptr<AppUserPresentData>& present) {
    if (!present || !m_request_user_present_receive_flow) return;
    const auto on_success = [this](const std::string&, const std::any&) {
        // The page is rebuilt before the window opens, so the list behind it already reflects the
        // reply.
        ChangePage();
        const auto& received = m_request_user_present_receive_flow->GetReceiveSuccessList();
        if (m_request_user_present_receive_flow->IsSuccess() && received && received.Length() > 0) {
            return OpenMenuWindow(received, true);
        }
        // A present that could not be taken has had its message; the list is the player's again.
        TableViewActive(true);
    };
    // If Request answers false, the table is left active, as no request is then under way to give
    // it back.
    if (!m_request_user_present_receive_flow->Request(
            Bind(this, on_success), Bind(this, [this](const std::string&, const std::any&) { OnReceiveError(); }),
            present)) {
        return;
    }
    TableViewActive(false);
}

// Despite the name, it asks for the presents of the current page, not of the whole box.
void AppPresentMenuBase::RequestPresentAllReceive() {
    if (!m_request_user_present_all_receive_flow || !m_present_data_list || m_present_data_list.Length() == 0 ||
        !m_list || m_list->GetCount() == 0) {
        return;
    }
    std::vector<std::shared_ptr<AppUserPresentData>> page;
    for (int i = 0; i < m_list->GetCount(); ++i) {
        const auto& present = m_list->Item(i).user_present;
        // Compares pointers, which works because the rows of m_list share theirs with
        // m_present_data_list from the same ChangePage. Rows left over from an earlier list are
        // dropped.
        if (std::ranges::find(m_present_data_list, present) != m_present_data_list.end()) page.push_back(present);
    }
    const auto on_success = [this](const std::string&, const std::any&) {
        ChangePage();
        const auto received = m_request_user_present_all_receive_flow->GetReceiveSuccessList();
        if (received && received.Length() > 0) {
            // When some presents arrived and others failed, the window still opens, with the error
            // note added.
            return OpenMenuWindow(received, !m_request_user_present_all_receive_flow->GetReceiveFailedList());
        }
        OpenMessageBoxYes(AppLocalize::GetMsg(TEXT_RECEIVE), AppLocalize::GetMsg(TEXT_NONE_RECEIVED));
        TableViewActive(true);
    };
    m_request_user_present_all_receive_flow->Request(
        Bind(this, on_success), Bind(this, [this](const std::string&, const std::any&) { OnReceiveError(); }), page);
    TableViewActive(false);
}

// Both requests end here on failure, so both flows are asked whether the error calls for a return
// to the title. In that case the table stays locked, as the room is being left.
void AppPresentMenuBase::OnReceiveError() {
    const auto leads_to_title = [](const auto& flow) {
        return flow && flow->GetErrorType() == eErrTypeID::ChangeTitleRoom;
    };
    if (leads_to_title(m_request_user_present_receive_flow) ||
        leads_to_title(m_request_user_present_all_receive_flow)) {
        AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::Title);
        return;
    }
    // The flow has told what went wrong; the box, on one page or many, takes taps again.
    TableViewActive(true);
}

// Shows what was received; `success` being false adds a note that not everything was. Without a
// window there is nothing to close later, so the table is given back at once.
void AppPresentMenuBase::OpenMenuWindow(const AppItemList& success_list, bool success) {
    if (!m_present_receive_window_com) return TableViewActive(true);
    using eNote = AppPresentReceiveWindow::eMessageType;
    m_present_receive_window_com->Initialize(
        {.item_data_list = success_list,
         .title = AppLocalize::GetMsg(TEXT_RECEIVED_TITLE),
         .message = AppLocalize::GetMsg(TEXT_RECEIVED),
         .message_type_list = success ? Array<eNote>() : Array<eNote>({eNote::AllRecieveError}),
         .on_closed = Bind(this, &AppPresentMenuBase::OnCloseButton)});
}
