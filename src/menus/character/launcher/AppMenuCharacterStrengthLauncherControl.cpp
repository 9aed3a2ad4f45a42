/*
 * Owns the hub menu, starts it up and links its callbacks to the room changes. InitFirst resets
 * the state and starts the hub, whose standby report comes back to OnStandbyMenu and marks the
 * control as ready. Initialize then registers the return button and changes to the hub. A back
 * from the hub itself leads to the Home room, while one from a stocked menu is only passed on to
 * the owner.
 */
#include "menus/character/launcher/AppMenuCharacterStrengthLauncherControl.h"

#include "app/AppApplicationManager.h"
#include "app/AppUIHelper.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/character/launcher/AppMenuCharacterStrengthLauncher.h"
#include "storage/user/AppUserDataHelper.h"

REGISTER_TYPE(AppMenuCharacterStrengthLauncherControl);

using eRoomId = AppRoomManager::eRoomId;

void AppMenuCharacterStrengthLauncherControl::Describe(Fields<AppMenuCharacterStrengthLauncherControl>& fields) {
    fields.Add("LAUNCHER_MENU", &AppMenuCharacterStrengthLauncherControl::LAUNCHER_MENU);
}

void AppMenuCharacterStrengthLauncherControl::SetDefault() {
    if (LAUNCHER_MENU) LAUNCHER_MENU->SetDefault();
}

void AppMenuCharacterStrengthLauncherControl::InitFirst(const std::any& data) {
    // Data of another type gives a null pointer here and leaves the present settings alone.
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    AppUserDataHelper::LoadUserCharaDataList(true, true);
    SetMenuStatusID(eMenuStatusID::Invalid);
    SetRno(0, 0, 0);
    // The reset has to come before the hub is started. The hub reports standby from within its own
    // InitFirst, and OnStandbyMenu then sets this mask and the status, which a later reset would
    // wipe out.
    m_is_first_init = 0;
    SetDefault();
    AppUIHelper::CheckResultFunction(Bind(this, &AppMenuCharacterStrengthLauncherControl::InitFirstLauncherMenu));
}

// Builds the callbacks that the hub and the stocked menus have in common. onStandby is not among
// them, since only the hub's standby counts towards the control's own.
AppMenuCharacterStrengthLauncherControl::CallbackInfo AppMenuCharacterStrengthLauncherControl::MakeMenuCallbacks() {
    const auto callbacks = Make<cCallbackInfo>();
    callbacks->onInitialized = Bind(this, [this](Ref<Component> menu) { CallOnInitialized(menu); });
    callbacks->onSelBackEnd = Bind(this, &AppMenuCharacterStrengthLauncherControl::OnSelectReturnEnd);
    callbacks->onSelEnd = Bind(this, &AppMenuCharacterControlBase::OnSelectEndMenu);
    callbacks->onErrEnd = Bind(this, [](const std::any&) {});
    callbacks->onEvent = Bind(this, &AppMenuCharacterControlBase::OnEventMenu);
    callbacks->onSendMessage = Bind(this, &AppMenuCharacterStrengthLauncherControl::OnReceiveMessage);
    return callbacks;
}

bool AppMenuCharacterStrengthLauncherControl::InitFirstLauncherMenu() {
    if (!LAUNCHER_MENU) return false;
    const CallbackInfo callbacks = MakeMenuCallbacks();
    // Has to be set before InitFirst below, which calls it before returning; otherwise the control
    // would not learn that the hub is ready.
    callbacks->onStandby = Bind(this, &AppMenuCharacterStrengthLauncherControl::OnStandbyMenu);
    LAUNCHER_MENU->SetParentComponent(this);
    LAUNCHER_MENU->InitFirst(stSettingInfo{callbacks, {}});
    return true;
}

// The id is ignored, as each stocked menu gets the same callbacks. A null menu gives false.
bool AppMenuCharacterStrengthLauncherControl::InitFirstStockMenu(int, Ref<AppScriptBaseMenuBaseExtend> menu_com) {
    if (!menu_com) return false;
    menu_com->SetParentComponent(this);
    menu_com->InitFirst(stSettingInfo{MakeMenuCallbacks(), {}});
    return true;
}

// Collects standby reports in a bit mask and goes on once the hub's bit is set. The hub's report
// turns 0 into 1, so the test below passes; a report from another object while the mask is still 0
// ends there.
void AppMenuCharacterStrengthLauncherControl::OnStandbyMenu(Ref<Component> obj) {
    if (obj && obj == LAUNCHER_MENU) {
        LAUNCHER_MENU->Hide();
        m_is_first_init |= LAUNCHER_BIT;
    }
    if ((m_is_first_init & LAUNCHER_BIT) == 0) return;

    SetMenuStatusID(eMenuStatusID::Standby);
    SetRno(ToInt(eStatusID::Standby), 0, 0);
    // OnSelectReturnEnd refuses each back until this is true.
    m_is_initialized = true;
    CallOnStandby(this);
}

void AppMenuCharacterStrengthLauncherControl::Initialize(const std::any&, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    SetMenuStatusID(eMenuStatusID::Active);
    SetRno(ToInt(eStatusID::Action), 0, 0);
    // Registered before the hub is brought up, so the return button has its handler by the time
    // the hub shows it.
    AppMenuReturnButton::RegistCallback(Bind(this, &AppMenuCharacterStrengthLauncherControl::OnSelectReturnButton),
                                        AppBackKey::eProcessPriId::Menu);
    ChangeMenu(ToInt(eMenuID::CharacterStrengthLauncher), {}, nullptr);
}

Ref<AppScriptBaseMenuBaseExtend> AppMenuCharacterStrengthLauncherControl::GetMenuComponent(int id) {
    // An id other than the hub's gives null.
    return id == ToInt(eMenuID::CharacterStrengthLauncher) ? Ref<AppScriptBaseMenuBaseExtend>(LAUNCHER_MENU) : nullptr;
}

bool AppMenuCharacterStrengthLauncherControl::OnSelectReturnButton() {
    return PassReturnButton({ToInt(eMenuID::CharacterStrengthLauncher)});
}

bool AppMenuCharacterStrengthLauncherControl::OnSelectReturnEnd(Ref<Component> obj, const std::any& data) {
    if (!m_is_initialized || !obj) return false;
    const auto menu = obj.As<AppScriptBaseMenuBaseExtend>();
    if (!menu) return false;

    // The hub is not a stocked menu, so it is recognised by its reference and the others are
    // looked up by scene object. A negative id means the menu is unknown, and its back is refused.
    const int menu_id =
        menu == LAUNCHER_MENU ? ToInt(eMenuID::CharacterStrengthLauncher) : GetStockMenuId(menu->GetSceneObject());
    if (menu_id < 0) return false;
    if (menu_id == ToInt(eMenuID::CharacterStrengthLauncher)) {
        // Input goes off before the room change, so the menu takes no more presses on its way out.
        if (m_current_menu_com) m_current_menu_com->SetActiveInput(false);
        AppRoomManager::GetInstance().ChangeRoom(eRoomId::Home);
    }
    return CallOnSelBackEnd(obj, data);
}

void AppMenuCharacterStrengthLauncherControl::MenuEndRelease() {
    if (LAUNCHER_MENU) LAUNCHER_MENU->MenuEndRelease();
    // From here on a late back report is refused by OnSelectReturnEnd.
    m_is_initialized = false;
    // Names the same object and method as the registration in Initialize, which is how the entry
    // to remove is given.
    AppMenuReturnButton::RemoveCallback(Bind(this, &AppMenuCharacterStrengthLauncherControl::OnSelectReturnButton));
    AppMenuReturnButton::Hide({});
    SetMenuStatusID(eMenuStatusID::Invalid);
    AppMenuCharacterControlBase::MenuEndRelease();
}
