/*
 * Runs the unlock room from loading the player's character data to choosing the room that follows.
 * InitFirst has to find the screen before the control counts as initialized; Initialize then
 * registers the return button and opens that screen. A press on the button goes through
 * PassReturnButton, and the screen reports a finished back through the callbacks given to it in
 * InitFirstStockMenu, which lead to OnSelectReturnEnd. That method refuses to act unless
 * m_is_initialized is set, and MenuEndRelease clears the flag again.
 */
#include "menus/character/unlock/AppMenuCharacterUnlockControl.h"

#include "app/widgets/AppMenuReturnButton.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "storage/user/AppUserDataHelper.h"

REGISTER_TYPE(AppMenuCharacterUnlockControl);

using eRoomId = AppRoomManager::eRoomId;
using eMenuID = AppMenuCharacterUnlockControl::eMenuID;

void AppMenuCharacterUnlockControl::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    AppUserDataHelper::LoadUserCharaDataList(true, true);
    // If the screen can't be had below, the control stays Invalid with its counters at zero, and
    // the owner gets no standby call.
    SetMenuStatusID(eMenuStatusID::Invalid);
    SetRno(0, 0, 0);
    if (!GetMenuComponent(ToInt(eMenuID::CharacterUnlock))) return;
    SetMenuStatusID(eMenuStatusID::Standby);
    SetRno(ToInt(eStatusID::Standby), 0, 0);
    m_is_initialized = true;
    CallOnStandby(this);
}

void AppMenuCharacterUnlockControl::Initialize(const std::any&, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    SetMenuStatusID(eMenuStatusID::Active);
    SetRno(ToInt(eStatusID::Action), 0, 0);
    AppMenuReturnButton::RegistCallback(Bind(this, &AppMenuCharacterUnlockControl::OnSelectReturnButton),
                                        AppBackKey::eProcessPriId::Menu);
    if (GetMenuComponent(ToInt(eMenuID::CharacterUnlock))) ChangeMenu(ToInt(eMenuID::CharacterUnlock), {}, nullptr);
}

// Gives null for another id as well as for a missing object, so callers test the result before
// they use it.
Ref<AppScriptBaseMenuBaseExtend> AppMenuCharacterUnlockControl::GetMenuComponent(int id) {
    if (id != ToInt(eMenuID::CharacterUnlock)) return nullptr;
    const Ref<SceneObject> object =
        GetStockMenuObject(id, UNLOCK_PATH, AppHierarchy::eCanvasType::Back, AppHierarchy::eScreenAreaType::Safe);
    return object ? object->GetComponent<AppScriptBaseMenuBaseExtend>() : nullptr;
}

bool AppMenuCharacterUnlockControl::InitFirstStockMenu(int, Ref<AppScriptBaseMenuBaseExtend> menu_com) {
    if (!menu_com) return false;
    const auto callbacks = Make<cCallbackInfo>();
    callbacks->onStandby = Bind(this, [](Ref<Component>) {});
    // Passed on with this control as the sender, in place of the screen that raised it.
    callbacks->onInitialized = Bind(this, [this](Ref<Component>) { CallOnInitialized(this); });
    callbacks->onSelBackEnd = Bind(this, &AppMenuCharacterUnlockControl::OnSelectReturnEnd);
    callbacks->onSelEnd = Bind(this, &AppMenuCharacterControlBase::OnSelectEndMenu);
    callbacks->onErrEnd = Bind(this, [](const std::any&) {});
    callbacks->onEvent = Bind(this, &AppMenuCharacterControlBase::OnEventMenu);
    callbacks->onSendMessage = Bind(this, [](Ref<Component>, int, const std::any&) {});
    menu_com->SetParentComponent(this);
    // The callbacks travel inside the setting, so the screen has them from its first call on.
    menu_com->InitFirst(stSettingInfo{callbacks, {}});
    return true;
}

bool AppMenuCharacterUnlockControl::OnSelectReturnButton() {
    return PassReturnButton({});
}

bool AppMenuCharacterUnlockControl::OnSelectReturnEnd(Ref<Component> menu, const std::any& data) {
    // A negative stock id marks a sender that is not among this control's menus.
    if (!menu || !m_is_initialized || GetStockMenuId(menu->GetSceneObject()) < 0) return false;
    // Input goes off before the room changes, so a second press can't start another change.
    if (m_current_menu_com) m_current_menu_com->SetActiveInput(false);
    const bool from_launcher =
        AppRoomManager::GetInstance().GetBeforeRoomId() == ToInt(eRoomId::CharacterStrengthLauncher);
    AppRoomManager::GetInstance().ChangeRoom(from_launcher ? eRoomId::CharacterStrengthLauncher : eRoomId::Home);
    return CallOnSelBackEnd(menu, data);
}

void AppMenuCharacterUnlockControl::MenuEndRelease() {
    m_is_initialized = false;
    AppMenuReturnButton::RemoveCallback(Bind(this, &AppMenuCharacterUnlockControl::OnSelectReturnButton));
    AppMenuReturnButton::Hide({});
    SetMenuStatusID(eMenuStatusID::Invalid);
    AppMenuCharacterControlBase::MenuEndRelease();
}
