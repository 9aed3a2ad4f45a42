#include "menus/supportcard/AppMenuSupportCardListControl.h"

#include "app/AppApplicationManager.h"
#include "app/room/AppRoomManager.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "base/NotBuiltYet.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/supportcard/AppMenuSupportCardList.h"
#include "storage/user/AppUserDataHelper.h"

REGISTER_TYPE(AppMenuSupportCardListControl);

namespace {

using Control = AppMenuSupportCardListControl;
using eRoomId = AppRoomManager::eRoomId;
using eListMessage = AppMenuSupportCardList::eSendMessageID;

constexpr int TEXT_TITLE = 1800;

} // namespace

void Control::Describe(Fields<Control>&) {}

void Control::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    AppUserDataHelper::LoadUserCharaDataList(true, true);
    AppUserDataHelper::LoadUserSupportCardDataList(true, true);
    SetMenuStatusID(eMenuStatusID::Invalid);
    SetRno(0, 0, 0);
    GetMenuComponent(ToInt(eMenuID::SupportCardList));
    SetDefault();
    SetMenuStatusID(eMenuStatusID::Standby);
    SetRno(ToInt(eStatusID::Standby), 0, 0);
    m_is_initialized = true;
    CallOnStandby(this);
}

void Control::Initialize(const std::any&, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    SetMenuStatusID(eMenuStatusID::Active);
    SetRno(ToInt(eStatusID::Action), 0, 0);
    AppMenuReturnButton::RegistCallback(Bind(this, &Control::OnSelectReturnButton), AppBackKey::eProcessPriId::Menu);
    ChangeMenu(ToInt(eMenuID::SupportCardList),
               AppMenuSupportCardList::MakeWorkInfo(AppMenuConst::eSupportCardMenuMode::List,
                                                    AppMenuSortFilterWindow::eMenuType::SupportCardList, TEXT_TITLE),
               nullptr);
}

Ref<AppScriptBaseMenuBaseExtend> Control::GetMenuComponent(int id) {
    if (id != ToInt(eMenuID::SupportCardList)) return nullptr;
    const Ref<SceneObject> object = GetStockMenuObject(id, LIST_PATH, false);
    return object ? object->GetComponent<AppScriptBaseMenuBaseExtend>() : nullptr;
}

Ref<AppMenuSupportCardList> Control::GetList() {
    const auto menu = GetMenuComponent(ToInt(eMenuID::SupportCardList));
    return menu ? menu.As<AppMenuSupportCardList>() : nullptr;
}

Control::CallbackInfo Control::MakeMenuCallbacks() {
    const auto callbacks = Make<cCallbackInfo>();
    callbacks->onInitialized = Bind(this, [this](Ref<Component> menu) { CallOnInitialized(menu); });
    callbacks->onSelBackEnd = Bind(this, &Control::OnSelectReturnEnd);
    callbacks->onSelEnd = Bind(this, [this](const std::any& data) { CallOnSelEnd(data); });
    callbacks->onErrEnd = Bind(this, [](const std::any&) {});
    callbacks->onEvent = Bind(this, &Control::OnEventMenu);
    callbacks->onSendMessage = Bind(this, &Control::OnReceiveMessage);
    return callbacks;
}

bool Control::InitFirstStockMenu(int, Ref<AppScriptBaseMenuBaseExtend> menu_com) {
    if (!menu_com) return false;
    menu_com->SetParentComponent(this);
    menu_com->InitFirst(stSettingInfo{MakeMenuCallbacks(), {}});
    return true;
}

bool Control::OnSelectReturnButton() {
    if (!m_is_initialized || !m_current_menu_com) return false;
    if (!m_current_menu_com->IsActiveInput() && m_current_menu_id != ToInt(eMenuID::SupportCardList)) return false;
    m_current_menu_com->OnBackMenu();
    return true;
}

bool Control::OnSelectReturnEnd(Ref<Component> sender, const std::any& data) {
    if (!m_is_initialized || !sender) return false;
    if (GetStockMenuId(sender->GetSceneObject()) == ToInt(eMenuID::SupportCardList)) ChangeToHub();
    return CallOnSelBackEnd(sender, data);
}

void Control::ChangeToHub() {
    if (m_current_menu_com) m_current_menu_com->SetActiveInput(false);
    AppRoomManager::GetInstance().ChangeRoom(eRoomId::CharacterStrengthLauncher);
}

void Control::OnReceiveMessage(Ref<Component> sender, int id, const std::any&) {
    if (!sender || GetStockMenuId(sender->GetSceneObject()) != ToInt(eMenuID::SupportCardList)) return;
    const Ref<AppMenuSupportCardList> list = GetList();
    switch (static_cast<eListMessage>(id)) {
        case eListMessage::SelectReturn: return ChangeToHub();
        // The room only shows the cards: a tap leaves the list as it was.
        case eListMessage::SelectDecision:
            if (list) list->SetActiveStatus();
            return;
        case eListMessage::SelectLongPress:
            NotBuiltYet("the support card's detail", AskedBy::Player);
            if (list) list->SetActiveStatus();
            return;
        default: return;
    }
}

void Control::OnEventMenu(const std::any& data) {
    const auto* event = std::any_cast<stEventInfo>(&data);
    if (!event || event->eventId != ToInt(eEventID::TransMenu)) return;
    const auto* room = std::any_cast<eRoomId>(&event->data);
    if (!room) return;
    if (m_current_menu_com) m_current_menu_com->SetActiveInput(false);
    AppRoomManager::GetInstance().ChangeRoom(*room);
}

void Control::MenuEndRelease() {
    m_is_initialized = false;
    AppMenuReturnButton::RemoveCallback(Bind(this, &Control::OnSelectReturnButton));
    AppMenuReturnButton::Hide({});
    SetMenuStatusID(eMenuStatusID::Invalid);
    AppScriptBaseMenuControlExtend::MenuEndRelease();
}
