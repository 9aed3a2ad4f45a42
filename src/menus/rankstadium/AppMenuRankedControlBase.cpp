/*
 * Connects a room's control with its stocked menus and the return button. A menu receives its
 * callbacks at its first initialisation and reports through them from then on, while
 * m_current_menu_com names the menu that gets the return button and the question about leaving.
 * StartControl and EndControl form a pair: the button's callback and the common icons taken in the
 * first are given back in the second. Before a room change, the shown menu's input is switched
 * off.
 */
#include "menus/rankstadium/AppMenuRankedControlBase.h"

#include "app/room/AppRoomManager.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "engine/scene/SceneObject.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "ui/icon/AppMenuIcon.h"

using eRoomId = AppRoomManager::eRoomId;

void AppMenuRankedControlBase::StartControl() {
    SetMenuStatusID(eMenuStatusID::Active);
    AppMenuReturnButton::RegistCallback(Bind(this, &AppMenuRankedControlBase::OnSelectReturnButton),
                                        AppBackKey::eProcessPriId::Menu);
    AppMenuIcon::GetInstance().LoadCommonIcon();
    AppNetContainerStatusManager::Instance().RequestDisactivateNet();
}

void AppMenuRankedControlBase::EndControl(const char* listener_name) {
    // Cleared first, because OnSelectReturnButton tests this flag and turns down a press that
    // comes during the teardown.
    m_is_initialized = false;
    AppNetContainerStatusManager::Instance().RemoveDelegate(listener_name);
    AppMenuReturnButton::RemoveCallback(Bind(this, &AppMenuRankedControlBase::OnSelectReturnButton));
    AppMenuReturnButton::Hide(Bind(this, &AppMenuRankedControlBase::OnSelectReturnButton));
    AppMenuIcon::GetInstance().ReleaseCommonIcon();
    SetMenuStatusID(eMenuStatusID::Invalid);
    AppScriptBaseMenuControlExtend::MenuEndRelease();
}

Ref<AppScriptBaseMenuBaseExtend> AppMenuRankedControlBase::FirstMenuOf(Ref<SceneObject> object) {
    if (!object) return nullptr;
    const auto menus = object->GetComponents<AppScriptBaseMenuBaseExtend>();
    // Starts at 1: of three components the second and third are disabled and the first is
    // returned. With none the loop does not run and the result is null.
    for (size_t i = 1; i < menus.size(); ++i) menus[i]->SetEnabled(false);
    return menus.empty() ? nullptr : menus.front();
}

AppMenuRankedControlBase::CallbackInfo AppMenuRankedControlBase::MakeMenuCallbacks() {
    const auto callbacks = Make<cCallbackInfo>();
    callbacks->onInitialized = Bind(this, [this](Ref<Component>) { CallOnInitialized(this); });
    callbacks->onSelBackEnd = Bind(this, &AppMenuRankedControlBase::OnSelectReturnEnd);
    // m_current_menu_com is read when the callback fires, not when it is made, so the end counts
    // as that of the menu current at that moment.
    callbacks->onSelEnd = Bind(this, [this](const std::any& data) { OnSelectEndMenu(m_current_menu_com, data); });
    callbacks->onErrEnd = Bind(this, [](const std::any&) {});
    callbacks->onEvent = Bind(this, &AppMenuRankedControlBase::OnEventMenu);
    callbacks->onSendMessage = Bind(this, &AppMenuRankedControlBase::OnReceiveMessage);
    return callbacks;
}

bool AppMenuRankedControlBase::InitFirstStockMenu(int, Ref<AppScriptBaseMenuBaseExtend> menu) {
    if (!menu) return false;
    menu->SetParentComponent(this);
    menu->InitFirst(stSettingInfo{MakeMenuCallbacks(), {}});
    return true;
}

void AppMenuRankedControlBase::OnSelectEndMenu(Ref<Component> sender, const std::any& data) {
    if (sender && GetStockMenuId(sender->GetSceneObject()) == MODE_SELECT_MENU) CallOnSelEnd(data);
}

bool AppMenuRankedControlBase::OnSelectReturnButton() {
    // The menu is asked only once the control is initialised and while that menu accepts input;
    // otherwise the answer is false.
    if (!m_is_initialized || !m_current_menu_com || !m_current_menu_com->IsActiveInput()) return false;
    return m_current_menu_com->OnBackMenu();
}

void AppMenuRankedControlBase::OnEventMenu(const std::any& data) {
    const auto* event = std::any_cast<stEventInfo>(&data);
    if (!event) return;
    switch (static_cast<eEventID>(event->eventId)) {
        case eEventID::TransMenu:
            // The pointer form of any_cast gives null for another type instead of throwing, so an
            // event without a room id changes nothing and leaves the input on.
            if (const auto* room = std::any_cast<eRoomId>(&event->data)) {
                if (m_current_menu_com) m_current_menu_com->SetActiveInput(false);
                AppRoomManager::GetInstance().ChangeRoom(*room);
            }
            return;
        case eEventID::BattleStart:
            if (m_current_menu_com) m_current_menu_com->SetActiveInput(false);
            AppRoomManager::GetInstance().ChangeRoom(eRoomId::Battle);
            return;
    }
}

bool AppMenuRankedControlBase::OnExternalTransitionEvent(AppRoomBaseExtend::OnExternalTransition prg,
                                                         const std::type_info& type, const std::any& data) {
    // The base takes prg by move, so it must not be used below; the menu answers through the
    // control's own callback instead.
    AppScriptBaseMenuControlExtend::OnExternalTransitionEvent(std::move(prg), type, data);
    if (!m_current_menu_com) return true;
    return m_current_menu_com->OnExternalTransitionMenuEvent(
        Bind(this, &AppMenuRankedControlBase::OnRevMenuExternalTransition), type, data);
}
