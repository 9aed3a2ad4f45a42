/*
 * Runs a room with a single menu, which is prepared hidden and opened later. InitFirst hands
 * InitFirstBaseMenu to CheckResultFunction, the menu answers through OnStandbyMenu, and only then
 * is the room's owner told that it stands by. Initialize takes the return button and opens the
 * list, and MenuEndRelease gives the button back.
 */
#include "menus/home/present/AppPresentMenuControl.h"

#include "app/AppUIHelper.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/home/present/AppPresentMenuBase.h"

REGISTER_TYPE(AppPresentMenuControl);

namespace {

// The menu's id is its bit position: PresentBaseMenu is 0, so the bit is 1. A further menu with id
// 1 would have bit 2, and OnStandbyMenu would then have to wait for 3.
constexpr int LIST_BIT = 1 << ToInt(AppPresentMenuControl::eMenuID::PresentBaseMenu);

} // namespace

void AppPresentMenuControl::Describe(Fields<AppPresentMenuControl>& fields) {
    fields.Add("m_present_base_menu_com", &AppPresentMenuControl::m_present_base_menu_com);
}

void AppPresentMenuControl::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    SetMenuStatusID(eMenuStatusID::Invalid);
    SetRno(0, 0, 0);
    // Cleared before the menu is started, so that standby is judged by this start and not by a bit
    // left from an earlier one.
    m_is_first_init = 0;
    SetDefault();
    AppUIHelper::CheckResultFunction(Bind(this, &AppPresentMenuControl::InitFirstBaseMenu));
}

bool AppPresentMenuControl::InitFirstBaseMenu() {
    // The false result tells CheckResultFunction that the menu could not be started, as its field
    // is still empty.
    if (!m_present_base_menu_com) return false;
    stSettingInfo setting{Make<cCallbackInfo>(), {}};
    setting.callback->onStandby = Bind(this, &AppPresentMenuControl::OnStandbyMenu);
    setting.callback->onInitialized = Bind(this, &AppPresentMenuControl::OnInitializedMenu);
    setting.callback->onSelBackEnd = Bind(this, [](Ref<Component>, const std::any&) { return false; });
    setting.callback->onSelEnd = Bind(this, [](const std::any&) {});
    setting.callback->onErrEnd = Bind(this, [](const std::any&) {});
    setting.callback->onEvent = Bind(this, [](const std::any&) {});
    setting.callback->onSendMessage = Bind(this, &AppPresentMenuControl::OnReceiveMessage);
    m_present_base_menu_com->SetParentComponent(this);
    m_present_base_menu_com->InitFirst(setting);
    return true;
}

void AppPresentMenuControl::OnStandbyMenu(Ref<Component> menu) {
    if (!menu) return;
    if (menu == m_present_base_menu_com) {
        m_present_base_menu_com->Hide();
        m_is_first_init |= LIST_BIT;
    }
    // Another component sets no bit, so the mask stays 0 and the owner is not told.
    if (m_is_first_init != LIST_BIT) return;
    SetMenuStatusID(eMenuStatusID::Standby);
    SetRno(1, 0, 0);
    CallOnStandby(this);
}

void AppPresentMenuControl::Initialize(const std::any&, CallbackInfo) {
    m_is_initialized = true;
    AppMenuReturnButton::RegistCallback(Bind(this, &AppPresentMenuControl::OnSelectReturnButton),
                                        AppBackKey::eProcessPriId::Menu);
    ChangeMenu(ToInt(eMenuID::PresentBaseMenu), {}, nullptr);
}

Ref<AppScriptBaseMenuBaseExtend> AppPresentMenuControl::GetMenuComponent(int) {
    return m_present_base_menu_com;
}

bool AppPresentMenuControl::OnSelectReturnButton() {
    // False leaves the press unused while the menu takes no input. Otherwise the press counts as
    // handled, whatever OnBackMenu returns.
    if (!m_is_initialized || !m_current_menu_com || !m_current_menu_com->IsActiveInput()) return false;
    m_current_menu_com->OnBackMenu();
    return true;
}

void AppPresentMenuControl::MenuEndRelease() {
    if (m_present_base_menu_com) m_present_base_menu_com->MenuEndRelease();
    // Must name the same object and method as the registration in Initialize.
    AppMenuReturnButton::RemoveCallback(Bind(this, &AppPresentMenuControl::OnSelectReturnButton));
    AppMenuReturnButton::Hide({});
    AppScriptBaseMenuControlExtend::MenuEndRelease();
    m_is_initialized = false;
}
