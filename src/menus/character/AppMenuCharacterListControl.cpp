/*
 * Runs the room that holds the fighter list: it stocks that one menu, starts it in list mode and
 * leads the player back out. InitFirst stocks the list and reports standby; Initialize then hooks
 * the return button and switches to the list. A press goes through PassReturnButton with the
 * list's id, and the list's own back event arrives at OnSelectReturnEnd, which asks for the
 * launcher room and then tells the host. MenuEndRelease takes the hook away and clears the flag
 * that OnSelectReturnEnd tests.
 */
#include "menus/character/AppMenuCharacterListControl.h"

#include "app/AppApplicationManager.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/character/AppMenuCharacterList.h"
#include "storage/user/AppUserDataHelper.h"

REGISTER_TYPE(AppMenuCharacterListControl);

using eRoomId = AppRoomManager::eRoomId;

namespace {

/// Get, Level, Attack and Defence.
constexpr int CONDITION_BUTTONS = 27;

} // namespace

void AppMenuCharacterListControl::InitFirst(const std::any& data) {
    // The pointer form of any_cast gives null for another type, so data of any other kind leaves
    // the settings as they were.
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    AppUserDataHelper::LoadUserCharaDataList(true, true);
    SetMenuStatusID(eMenuStatusID::Invalid);
    GetStockMenuObject(ToInt(eMenuID::CharacterList), LIST_PATH, false);
    SetMenuStatusID(eMenuStatusID::Standby);
    SetRno(ToInt(eStatusID::Standby), 0, 0);
    // Set before the standby report, so a host that reacts at once finds the control ready.
    m_is_initialized = true;
    CallOnStandby(this);
}

void AppMenuCharacterListControl::Initialize(const std::any&, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    SetMenuStatusID(eMenuStatusID::Active);
    SetRno(ToInt(eStatusID::Action), 0, 0);
    AppMenuReturnButton::RegistCallback(Bind(this, &AppMenuCharacterListControl::OnSelectReturnButton),
                                        AppBackKey::eProcessPriId::Menu);
    AppMenuCharacterList::stWorkInfo work;
    work.mode = AppMenuCharacterList::eMode::List;
    work.filter_setting.menu_type = ToInt(AppMenuSortFilterWindow::eMenuType::CharacterList);
    // 27 is 1 + 2 + 8 + 16, so bits 0, 1, 3 and 4 are on; the window offers a button when the bit
    // numbered by its condition is set.
    work.filter_setting.condition_button_flag = CONDITION_BUTTONS;
    ChangeMenu(ToInt(eMenuID::CharacterList), work, nullptr);
}

Ref<AppScriptBaseMenuBaseExtend> AppMenuCharacterListControl::GetMenuComponent(int id) {
    if (id != ToInt(eMenuID::CharacterList)) return nullptr;
    const Ref<SceneObject> object = GetStockMenuObject(id, LIST_PATH, false);
    return object ? object->GetComponent<AppScriptBaseMenuBaseExtend>() : nullptr;
}

bool AppMenuCharacterListControl::InitFirstStockMenu(int, Ref<AppScriptBaseMenuBaseExtend> menu_com) {
    if (!menu_com) return false;
    const auto callbacks = Make<cCallbackInfo>();
    callbacks->onStandby = Bind(this, [](Ref<Component>) {});
    callbacks->onInitialized = Bind(this, [this](Ref<Component> menu) { CallOnInitialized(menu); });
    callbacks->onSelBackEnd = Bind(this, &AppMenuCharacterListControl::OnSelectReturnEnd);
    callbacks->onSelEnd = Bind(this, &AppMenuCharacterControlBase::OnSelectEndMenu);
    callbacks->onErrEnd = Bind(this, [](const std::any&) {});
    callbacks->onEvent = Bind(this, &AppMenuCharacterControlBase::OnEventMenu);
    callbacks->onSendMessage = Bind(this, &AppMenuCharacterListControl::OnReceiveMessage);
    menu_com->SetParentComponent(this);
    menu_com->InitFirst(stSettingInfo{callbacks, {}});
    return true;
}

bool AppMenuCharacterListControl::OnSelectReturnButton() {
    return PassReturnButton({ToInt(eMenuID::CharacterList)});
}

bool AppMenuCharacterListControl::OnSelectReturnEnd(Ref<Component> sender, const std::any& data) {
    // Back events that come before InitFirst has finished or after MenuEndRelease are dropped.
    if (!m_is_initialized || !sender) return false;
    const int menu_id = GetStockMenuId(sender->GetSceneObject());
    if (menu_id < 0) return false;
    // Input stops before the room change, so the list takes no more presses on the way out.
    if (m_current_menu_com) m_current_menu_com->SetActiveInput(false);
    if (menu_id == ToInt(eMenuID::CharacterList)) {
        AppRoomManager::GetInstance().ChangeRoom(eRoomId::CharacterStrengthLauncher);
    }
    return CallOnSelBackEnd(sender, data);
}

void AppMenuCharacterListControl::MenuEndRelease() {
    m_is_initialized = false;
    AppMenuReturnButton::RemoveCallback(Bind(this, &AppMenuCharacterListControl::OnSelectReturnButton));
    AppMenuReturnButton::Hide({});
    SetMenuStatusID(eMenuStatusID::Invalid);
    AppMenuCharacterControlBase::MenuEndRelease();
}
