/*
 * Switches between two menus, one with the player's fighters and one with the missions of the
 * fighter chosen, and answers the back button for both. InitFirst loads the fighters and support
 * cards and fetches the first menu; Initialize then registers the back callback and opens that
 * menu. A choice arrives as a message, MakeMissionListData turns it into start data, and the
 * second menu opens with it. Back from the second menu reopens the first, and back from the first
 * changes to the home room. MenuEndRelease removes the callback again.
 */
#include "menus/character/mission/AppMenuCharacterMissionControl.h"

#include "app/widgets/AppMenuReturnButton.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/character/AppCharaDetailData.h"
#include "menus/character/mission/AppMenuCharacterMissionBase.h"
#include "menus/character/mission/AppMenuCharacterMissionList.h"
#include "storage/user/AppUserDataHelper.h"

REGISTER_TYPE(AppMenuCharacterMissionControl);

using eMenuID = AppMenuCharacterMissionControl::eMenuID;

// The pointer form of any_cast gives null instead of throwing when the payload has another type,
// so a foreign message ends in an empty any, which OnReceiveMessage takes as no change of menu.
// The fighter is looked up again by chara_id, so the row handed on is the one the user data holds
// now, not the one the icon carries.
std::any AppMenuCharacterMissionControl::MakeMissionListData(int id, const std::any& data) {
    const auto* chosen = std::any_cast<AppMenuCharacterMissionBase::stSendInfo>(&data);
    if (id != ToInt(AppMenuCharacterMissionBase::eSendMessageID::SelectDecision) || !chosen ||
        !chosen->setting_info.chara_data) {
        return {};
    }
    return AppMenuCharacterMissionList::stInitializeInfo{
        AppUserDataHelper::GetUserCharaData(chosen->setting_info.chara_data->chara_id), chosen->summary_list};
}

void AppMenuCharacterMissionControl::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    AppUserDataHelper::LoadUserCharaDataList(true, true);
    AppUserDataHelper::LoadUserSupportCardDataList(true, true);
    SetMenuStatusID(eMenuStatusID::Invalid);
    SetRno(0, 0, 0);
    // Without the first menu the control stays Invalid: no standby call goes out, and
    // m_is_initialized is not set here, the flag without which OnSelectReturnEnd refuses to act.
    if (!GetMenuComponent(ToInt(eMenuID::CharacterMissionBase))) return;
    SetMenuStatusID(eMenuStatusID::Standby);
    SetRno(ToInt(eStatusID::Standby), 0, 0);
    m_is_initialized = true;
    CallOnStandby(this);
}

void AppMenuCharacterMissionControl::Initialize(const std::any&, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    SetMenuStatusID(eMenuStatusID::Active);
    SetRno(ToInt(eStatusID::Action), 0, 0);
    AppMenuReturnButton::RegistCallback(Bind(this, &AppMenuCharacterMissionControl::OnSelectReturnButton),
                                        AppBackKey::eProcessPriId::Menu);
    InitializeCharacterMissionBase();
}

Ref<AppScriptBaseMenuBaseExtend> AppMenuCharacterMissionControl::GetMenuComponent(int id) {
    const char* path = id == ToInt(eMenuID::CharacterMissionBase)   ? BASE_PATH
                       : id == ToInt(eMenuID::CharacterMissionList) ? LIST_PATH
                                                                    : nullptr;
    if (!path) return nullptr;
    const Ref<SceneObject> object = GetStockMenuObject(id, path, false);
    return object ? object->GetComponent<AppScriptBaseMenuBaseExtend>() : nullptr;
}

bool AppMenuCharacterMissionControl::InitFirstStockMenu(int, Ref<AppScriptBaseMenuBaseExtend> menu_com) {
    if (!menu_com) return false;
    const auto callbacks = Make<cCallbackInfo>();
    callbacks->onStandby = Bind(this, [](Ref<Component>) {});
    callbacks->onInitialized = Bind(this, [this](Ref<Component>) { CallOnInitialized(this); });
    callbacks->onSelBackEnd = Bind(this, &AppMenuCharacterMissionControl::OnSelectReturnEnd);
    callbacks->onSelEnd = Bind(this, &AppMenuCharacterControlBase::OnSelectEndMenu);
    callbacks->onErrEnd = Bind(this, [](const std::any&) {});
    callbacks->onEvent = Bind(this, &AppMenuCharacterControlBase::OnEventMenu);
    callbacks->onSendMessage = Bind(this, &AppMenuCharacterMissionControl::OnReceiveMessage);
    // The callbacks travel inside the setting and the parent is set before InitFirst, because a
    // menu may report standby from within that call, as the mission list does.
    menu_com->SetParentComponent(this);
    menu_com->InitFirst(stSettingInfo{callbacks, {}});
    return true;
}

void AppMenuCharacterMissionControl::OnReceiveMessage(Ref<Component> sender, int id, const std::any& data) {
    if (!sender || GetStockMenuId(sender->GetSceneObject()) != ToInt(eMenuID::CharacterMissionBase)) return;
    if (std::any list = MakeMissionListData(id, data); list.has_value()) {
        ChangeMenu(ToInt(eMenuID::CharacterMissionList), list, nullptr);
    }
}

bool AppMenuCharacterMissionControl::OnSelectReturnButton() {
    return PassReturnButton({ToInt(eMenuID::CharacterMissionBase)});
}

bool AppMenuCharacterMissionControl::OnSelectReturnEnd(Ref<Component> menu, const std::any& data) {
    if (!menu || !m_is_initialized) return false;
    const int menu_id = GetStockMenuId(menu->GetSceneObject());
    if (menu_id < 0) return false;
    // Input goes off before the change of menu or room, so the menu being left takes no further
    // taps. A negative id, a menu this control does not hold in stock, has been refused above.
    if (m_current_menu_com) m_current_menu_com->SetActiveInput(false);
    if (menu_id == ToInt(eMenuID::CharacterMissionList)) {
        InitializeCharacterMissionBase();
    } else {
        AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::Home);
    }
    return CallOnSelBackEnd(menu, data);
}

void AppMenuCharacterMissionControl::MenuEndRelease() {
    // The flag falls first, so a back step that ends during the release is turned away.
    // RemoveCallback is given a Bind of the same object and method that Initialize registered;
    // change one and the other must follow.
    m_is_initialized = false;
    AppMenuReturnButton::RemoveCallback(Bind(this, &AppMenuCharacterMissionControl::OnSelectReturnButton));
    AppMenuReturnButton::Hide({});
    SetMenuStatusID(eMenuStatusID::Invalid);
    AppMenuCharacterControlBase::MenuEndRelease();
}
