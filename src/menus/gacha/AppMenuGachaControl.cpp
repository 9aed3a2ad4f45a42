/*
 * Runs the gacha room from the server request to the way out. InitFirst asks for the list of
 * gachas, and the success handler fills the shared AppMenuGachaList and reports the room as
 * standing by; Initialize then opens the category list or one category's draw menu. Each menu gets
 * callbacks bound to this object, so a selected item, a back press or a jump to another room comes
 * back here and becomes a menu or room change. m_select_index carries the category between the two
 * menus, and m_is_initialized holds back button and selection handling until the list has arrived.
 */
#include "menus/gacha/AppMenuGachaControl.h"

#include <array>

#include "app/menu/AppMenuStatusInfo.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/gacha/AppMenuGacha.h"
#include "menus/gacha/AppMenuGachaBase.h"
#include "menus/gacha/AppMenuGachaList.h"
#include "net/http/requests/GachaRequests.h"
#include "storage/user/AppUserDataHelper.h"

REGISTER_TYPE(AppMenuGachaControl);

using eMenuID = AppMenuGachaControl::eMenuID;
using eRoomId = AppRoomManager::eRoomId;
using eErrTypeID = AppMenuReqHttpFlowBase::eErrTypeID;

namespace {

constexpr std::array<std::string_view, ToInt(eMenuID::MaxMenu)> MENUS{
    "Blueprints/Gacha/GachaBase/GachaBaseMenu",
    "Blueprints/Gacha/GachaMain/GachaMenu",
};

} // namespace

void AppMenuGachaControl::Describe(Fields<AppMenuGachaControl>&) {}

// The flow is made once and used again by later calls until Release drops it. The request comes
// last because it needs the flow, and its success handler completes the set-up.
void AppMenuGachaControl::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    if (!m_http_request_gacha_list_flow) m_http_request_gacha_list_flow = Make<AppMenuHttpReqGachaListFlow>();
    m_select_index = 0;
    AppUserDataHelper::LoadUserCharaDataList(true, true);
    AppUserDataHelper::LoadUserSupportCardDataList(true, true);
    RequestGachaList();
}

void AppMenuGachaControl::RequestGachaList() {
    if (!m_http_request_gacha_list_flow) return;
    m_http_request_gacha_list_flow->Request(Bind(this, &AppMenuGachaControl::OnSuccessRequestGachaList),
                                            Bind(this, &AppMenuGachaControl::OnErrorRequestGahcaList));
}

// The status is Invalid while the tables are rebuilt and Standby only once they are filled.
// m_is_initialized is set before CallOnStandby, so a listener that acts at once finds the room
// ready.
void AppMenuGachaControl::OnSuccessRequestGachaList(const std::string&, const std::any&) {
    SetMenuStatusID(eMenuStatusID::Invalid);
    SetRno(0, 0, 0);
    AppMenuGachaList::GetInstance().Initialize(m_http_request_gacha_list_flow->GetGachaListData());
    SetDefault();
    SetMenuStatusID(eMenuStatusID::Standby);
    SetRno(1, 0, 0);
    m_is_initialized = true;
    CallOnStandby(this);
}

void AppMenuGachaControl::OnErrorRequestGahcaList(const std::string&, const std::any&) {
    // A flow released in the meantime counts as no error type. An error of another type changes
    // nothing here, and the room stays uninitialized.
    if (m_http_request_gacha_list_flow && m_http_request_gacha_list_flow->GetErrorType() == eErrTypeID::ChangeTitleRoom)
        AppRoomManager::GetInstance().ChangeRoom(eRoomId::Title);
}

void AppMenuGachaControl::Initialize(const std::any& data, CallbackInfo) {
    SetMenuStatusID(eMenuStatusID::Active);
    AppMenuReturnButton::RegistCallback(Bind(this, &AppMenuGachaControl::OnSelectReturnButton),
                                        AppBackKey::eProcessPriId::Menu);
    m_select_index = 0;

    const auto* trans = std::any_cast<AppMenuStatusInfo::stMenuTransInfo>(&data);
    // The request is nested: the outer any must hold a stMenuTransInfo, and its data0 a
    // stInitializeInfo. The pointer form of any_cast gives null on another type instead of
    // throwing, so a plain entry without a request ends at the category list.
    const auto* info = trans ? std::any_cast<stInitializeInfo>(&trans->data0) : nullptr;
    if (!info || info->menu_id == ToInt(eMenuID::GachaBase)) return TransGachaBase(0);
    if (info->menu_id != ToInt(eMenuID::GachaMain)) {
        // A web page's link may name no menu of this room: the list is the way in then.
        return TransGachaBase(0);
    }
    // The index is looked up before the draw menu opens, so that going back lands on the same
    // category. With categories 10, 12 and 15, a request for group 12 stores index 1, and
    // OnSelectReturnEnd later opens the list at 1. A group that isn't listed falls back to the
    // list at 0.
    const int index = CheckGroupID(info->group_id);
    if (index < 0) return TransGachaBase(0);
    m_select_index = index;
    ChangeToMain(info->group_id);
}

int AppMenuGachaControl::CheckGroupID(int group_id) {
    const AppMenuGachaList& list = AppMenuGachaList::GetInstance();
    // Without tables the count is -1, so the loop doesn't run and the answer is -1.
    for (int i = 0; i < list.GetGachaCount(); ++i) {
        const auto rows = list.GetGachaListIndex(i);
        // The first row is enough, as AppMenuGachaList groups its rows by gacha_cat_1 and the
        // whole category shares the value.
        if (rows && rows->GetCount() > 0 && rows->Item(0)->gacha_cat_1 == group_id) return i;
    }
    return -1;
}

// The list menu receives the request flow as well as the index, so both objects share its
// ownership while the menu keeps it.
void AppMenuGachaControl::TransGachaBase(int sel_index) {
    ChangeMenu(ToInt(eMenuID::GachaBase), AppMenuGachaBase::stInitializeInfo{sel_index, m_http_request_gacha_list_flow},
               nullptr);
}

void AppMenuGachaControl::ChangeToMain(int group_id) {
    ChangeMenu(ToInt(eMenuID::GachaMain), AppMenuGacha::stInitializeInfo{eMenuID::GachaMain, group_id}, nullptr);
}

Ref<AppScriptBaseMenuBaseExtend> AppMenuGachaControl::GetMenuComponent(int id) {
    // MaxMenu is also the length of MENUS, so this check must stay ahead of the lookup by id.
    if (id < 0 || id >= ToInt(eMenuID::MaxMenu)) return nullptr;
    const Ref<SceneObject> object = GetStockMenuObject(id, MENUS[id], false);
    if (!object) return nullptr;
    if (id == ToInt(eMenuID::GachaBase)) return object->GetComponent<AppScriptBaseMenuBaseExtend>();

    // A screen that derives from the draw menu may sit beside it: only the first is used.
    Ref<AppScriptBaseMenuBaseExtend> first;
    for (const Ref<Component>& component : object->GetAllComponents()) {
        const auto menu = component.As<AppScriptBaseMenuBaseExtend>();
        if (!menu) continue;
        if (!first) {
            first = menu;
        } else {
            menu->SetEnabled(false);
        }
    }
    return first;
}

// The parent and all callbacks are in place before the menu's own InitFirst runs, so it can report
// back from its first step. Returning false tells the caller that there was no menu to set up.
bool AppMenuGachaControl::InitFirstStockMenu(int, Ref<AppScriptBaseMenuBaseExtend> menu) {
    if (!menu) return false;
    const auto callbacks = Make<cCallbackInfo>();
    callbacks->onInitialized = Bind(this, &AppMenuGachaControl::OnInitializedMenu);
    callbacks->onSelBackEnd = Bind(this, &AppMenuGachaControl::OnSelectReturnEnd);
    callbacks->onSelEnd = Bind(this, &AppMenuGachaControl::OnSelectEndMenu);
    callbacks->onErrEnd = Bind(this, &AppMenuGachaControl::OnErrorMenu);
    callbacks->onEvent = Bind(this, &AppMenuGachaControl::OnEventMenu);
    callbacks->onSendMessage = Bind(this, &AppMenuGachaControl::OnReceiveMessage);
    menu->SetParentComponent(this);
    menu->InitFirst(stSettingInfo{callbacks, {}});
    return true;
}

void AppMenuGachaControl::OnReceiveMessage(Ref<Component> sender, int id, const std::any& data) {
    // A message without a sender gets -1, which matches neither menu, and is dropped.
    const int menu_id = sender ? GetStockMenuId(sender->GetSceneObject()) : -1;
    if (menu_id == ToInt(eMenuID::GachaBase)) return OnReceiveMesGachaBase(id, data);
    if (menu_id == ToInt(eMenuID::GachaMain)) return OnReceiveMesGachaMain(id, data);
}

void AppMenuGachaControl::OnReceiveMesGachaBase(int id, const std::any& data) {
    if (id != ToInt(AppMenuGachaBase::eSendMessageID::SelectItem)) return;
    int group = 0;
    // The item supplies two different values: its index, kept for the way back, and its group,
    // which the draw menu needs. Without an item the index stays as it was and the group is 0.
    if (const auto* item = std::any_cast<Ref<AppMenuGachaBaseItem>>(&data); item && *item) {
        m_select_index = (*item)->GetIndex();
        group = (*item)->GetSettingInfo().group_id;
    }
    ChangeToMain(group);
}

bool AppMenuGachaControl::OnSelectReturnButton() {
    // A menu whose input is off refuses the press, which keeps a second press from starting
    // another return during a transition. The transition itself is left to OnSelectReturnEnd,
    // bound as the menu's onSelBackEnd.
    if (!m_is_initialized || !m_current_menu_com || !m_current_menu_com->IsActiveInput()) return false;
    m_current_menu_com->OnBackMenu();
    return true;
}

bool AppMenuGachaControl::OnSelectReturnEnd(Ref<Component> sender, const std::any&) {
    if (!sender || !m_is_initialized) return false;
    // The id is read once, before any change of menu, so moving from the draw menu to the list
    // can't also match the second test and leave the room.
    const int menu_id = GetStockMenuId(sender->GetSceneObject());
    if (menu_id < 0) return false;

    if (m_current_menu_com) m_current_menu_com->SetActiveInput(false);
    if (menu_id == ToInt(eMenuID::GachaMain)) TransGachaBase(m_select_index);
    if (menu_id == ToInt(eMenuID::GachaBase)) AppRoomManager::GetInstance().ChangeRoom(eRoomId::Home);
    return CallOnSelBackEnd(this, {});
}

void AppMenuGachaControl::OnEventMenu(const std::any& data) {
    const auto* event = std::any_cast<stEventInfo>(&data);
    // Both the event id and the type of the payload must fit: a TransMenu event without an eRoomId
    // is ignored.
    if (!event || event->eventId != ToInt(eEventID::TransMenu)) return;
    const auto* room = std::any_cast<eRoomId>(&event->data);
    if (!room) return;
    if (m_current_menu_com) m_current_menu_com->SetActiveInput(false);
    AppRoomManager::GetInstance().ChangeRoom(*room);
}

void AppMenuGachaControl::OnSelectEndMenu(const std::any& data) {
    if (m_is_initialized) CallOnSelEnd(data);
}

void AppMenuGachaControl::OnInitializedMenu(Ref<Component>) {
    CallOnInitialized(this);
}

// The flag drops first, so the handlers that test it refuse input during the teardown. The gacha
// list goes last, after the base class's part, because releasing it disposes the rows themselves
// and not just this room's hold on them.
void AppMenuGachaControl::MenuEndRelease() {
    m_is_initialized = false;
    m_select_index = 0;
    AppMenuReturnButton::RemoveCallback(Bind(this, &AppMenuGachaControl::OnSelectReturnButton));
    AppMenuReturnButton::Hide({});
    SetMenuStatusID(eMenuStatusID::Invalid);
    AppScriptBaseMenuControlExtend::MenuEndRelease();
    AppMenuGachaList::GetInstance().Release();
}

void AppMenuGachaControl::Release() {
    AppScriptBaseMenuControlExtend::Release();
    // The member is already null when the flow's own Release runs, so a nested call to
    // RequestGachaList or Release finds nothing to use.
    if (const auto flow = std::exchange(m_http_request_gacha_list_flow, nullptr)) flow->Release();
}
