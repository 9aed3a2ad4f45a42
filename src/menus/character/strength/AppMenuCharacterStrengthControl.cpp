/*
 * Runs the fighter list and the training screen as two child menus and moves the player between
 * them. InitFirst loads the user's data and gets the list ready, and Initialize then opens it. The
 * children talk back through the callbacks from MakeMenuCallbacks: a chosen fighter opens the
 * training screen, and going back leads from training to the list and from the list to the
 * launcher room. The list's settings are built anew for each visit, so levels gained in training
 * show up there.
 */
#include "menus/character/strength/AppMenuCharacterStrengthControl.h"

#include "app/AppApplicationManager.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/character/strength/AppMenuCharacterStrength.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"

REGISTER_TYPE(AppMenuCharacterStrengthControl);

using eRoomId = AppRoomManager::eRoomId;
using eMenuID = AppMenuCharacterStrengthControl::eMenuID;

namespace {

/// Get, Level, Attack and Defence.
constexpr int CONDITION_BUTTONS = 27;

} // namespace

AppMenuCharacterList::stWorkInfo AppMenuCharacterStrengthControl::GetCharacterListWorkInfo() {
    AppMenuCharacterList::stWorkInfo work;
    work.mode = AppMenuCharacterList::eMode::Strength;
    work.filter_setting.menu_type = ToInt(AppMenuSortFilterWindow::eMenuType::CharacterStrength);
    // 27 is 11011 in binary, so four bits are set, one for each of the four conditions.
    work.filter_setting.condition_button_flag = CONDITION_BUTTONS;
    for (const auto& chara : AppUserDataHelper::GetUserCharaDataList()) {
        // A missing row gives a null master, and the test below skips it just like a row without
        // master data.
        const auto& master = chara ? chara->GetCharaMaster() : nullptr;
        // Picks the fighters with nothing left to train: with a cap of 80, level 80 goes on the
        // list and level 79 does not.
        if (master && chara->level >= master->avail_level_max) work.icon_filter_id_list.push_back(chara->chara_id);
    }
    work.is_filterUnSel = true;
    work.is_continue = true;
    return work;
}

void AppMenuCharacterStrengthControl::InitFirst(const std::any& data) {
    // Data of another type makes the cast return null, and the present settings stay in place.
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    // The fighter rows have to be loaded before the list opens, because GetCharacterListWorkInfo
    // reads them.
    AppUserDataHelper::LoadUserCharaDataList(true, true);
    AppUserDataHelper::LoadUserItemDataList();
    // Without the list object the control ends up Invalid, and the owner gets no standby call.
    if (!GetStockMenuObject(ToInt(eMenuID::CharacterList), LIST_PATH, false)) {
        SetMenuStatusID(eMenuStatusID::Invalid);
        SetRno(0, 0, 0);
        return;
    }
    SetMenuStatusID(eMenuStatusID::Standby);
    SetRno(ToInt(eStatusID::Standby), 0, 0);
    // Set before the standby call, since OnReturnMenu turns everything away while this is false.
    m_is_initialized = true;
    CallOnStandby(this);
}

void AppMenuCharacterStrengthControl::Initialize(const std::any&, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    SetMenuStatusID(eMenuStatusID::Active);
    SetRno(ToInt(eStatusID::Action), 0, 0);
    AppMenuReturnButton::RegistCallback(Bind(this, &AppMenuCharacterStrengthControl::OnSelectReturnButton),
                                        AppBackKey::eProcessPriId::Menu);
    // The empty data and null callback do not matter here: ChangeMenu supplies its own for the
    // list.
    ChangeMenu(ToInt(eMenuID::CharacterList), {}, nullptr);
}

// Gives null for an id other than the two menus, and also when the stock object cannot be had, so
// callers must check the result.
Ref<AppScriptBaseMenuBaseExtend> AppMenuCharacterStrengthControl::GetMenuComponent(int id) {
    const char* path = id == ToInt(eMenuID::CharacterList)       ? LIST_PATH
                       : id == ToInt(eMenuID::CharacterStrength) ? STRENGTH_PATH
                                                                 : nullptr;
    if (!path) return nullptr;
    const Ref<SceneObject> object = GetStockMenuObject(id, path, false);
    return object ? object->GetComponent<AppScriptBaseMenuBaseExtend>() : nullptr;
}

AppMenuCharacterStrengthControl::CallbackInfo AppMenuCharacterStrengthControl::MakeMenuCallbacks() {
    const auto callbacks = Make<cCallbackInfo>();
    callbacks->onStandby = Bind(this, [](Ref<Component>) {});
    // A child that reports itself initialized is passed on as this control being initialized.
    callbacks->onInitialized = Bind(this, [this](Ref<Component>) { CallOnInitialized(this); });
    callbacks->onSelBackEnd = Bind(this, &AppMenuCharacterStrengthControl::OnReturnMenu);
    callbacks->onErrEnd = Bind(this, [](const std::any&) {});
    callbacks->onEvent = Bind(this, &AppMenuCharacterControlBase::OnEventMenu);
    callbacks->onSendMessage = Bind(this, &AppMenuCharacterStrengthControl::OnReceiveMessage);
    return callbacks;
}

bool AppMenuCharacterStrengthControl::InitFirstStockMenu(int, Ref<AppScriptBaseMenuBaseExtend> menu_com) {
    if (!menu_com) return false;
    // The parent is set first, so the child can already reach it during its own InitFirst.
    menu_com->SetParentComponent(this);
    menu_com->InitFirst(stSettingInfo{MakeMenuCallbacks(), {}});
    return true;
}

// For the list, data and callback are ignored and replaced by fresh ones; for other menus both go
// through unchanged.
void AppMenuCharacterStrengthControl::ChangeMenu(int id, const std::any& data, CallbackInfo callback) {
    if (id == ToInt(eMenuID::CharacterList)) {
        return AppMenuCharacterControlBase::ChangeMenu(id, GetCharacterListWorkInfo(), MakeMenuCallbacks());
    }
    AppMenuCharacterControlBase::ChangeMenu(id, data, std::move(callback));
}

bool AppMenuCharacterStrengthControl::OnSelectReturnButton() {
    // Both menus hear back whatever their input.
    return PassReturnButton({ToInt(eMenuID::CharacterList), ToInt(eMenuID::CharacterStrength)});
}

bool AppMenuCharacterStrengthControl::OnReturnMenu(Ref<Component> menu, const std::any&) {
    if (!menu || !m_is_initialized) return false;
    const int menu_id = GetStockMenuId(menu->GetSceneObject());
    // A negative id means that the sender is not one of the stock menus.
    if (menu_id < 0) return false;
    // Input is cut before the switch, so the menu being left cannot take another press meanwhile.
    if (m_current_menu_com) m_current_menu_com->SetActiveInput(false);

    if (menu_id == ToInt(eMenuID::CharacterStrength)) {
        // Taken before ChangeMenu below, while the training screen is still the current menu. If
        // the cast fails, the icon update is skipped but the list opens all the same.
        const auto strength = m_current_menu_com.As<AppMenuCharacterStrength>();
        const auto list = GetMenuComponent(ToInt(eMenuID::CharacterList)).As<AppMenuCharacterList>();
        // The list marks the fighters that the training took to their cap.
        if (strength && strength->IsStrength() && list) {
            list->OnEvent(stEventInfo{ToInt(AppMenuCharacterList::eEventID::UpdateTableViewSelectIcon), nullptr,
                                      GetCharacterListWorkInfo()});
        }
        ChangeMenu(ToInt(eMenuID::CharacterList), {}, nullptr);
    } else {
        AppRoomManager::GetInstance().ChangeRoom(eRoomId::CharacterStrengthLauncher);
    }
    return true;
}

void AppMenuCharacterStrengthControl::OnReceiveMessage(Ref<Component> sender, int id, const std::any& data) {
    // A null sender becomes -1, which matches neither menu, so its message is dropped.
    const int menu_id = sender ? GetStockMenuId(sender->GetSceneObject()) : -1;
    if (menu_id == ToInt(eMenuID::CharacterList) && id == ToInt(AppMenuCharacterList::eSendMessageID::SelectDecision)) {
        const auto* cell = std::any_cast<Ref<AppCharacterIconTableViewLayout>>(&data);
        // Both the cast and the Ref inside it are checked, as the data may hold another type or an
        // empty Ref.
        if (cell && *cell) ChangeMenu(ToInt(eMenuID::CharacterStrength), (*cell)->GetSettingInfo(), nullptr);
    } else if (menu_id == ToInt(eMenuID::CharacterStrength) &&
               id == ToInt(AppMenuCharacterStrength::eSendMessage::TransTitle)) {
        AppRoomManager::GetInstance().ChangeRoom(eRoomId::Title);
    }
}

void AppMenuCharacterStrengthControl::MenuEndRelease() {
    // Cleared first, so a back callback that arrives during the release is refused by
    // OnReturnMenu.
    m_is_initialized = false;
    // This is a newly made binding, so it must name the same object and method as the one
    // registered in Initialize.
    AppMenuReturnButton::RemoveCallback(Bind(this, &AppMenuCharacterStrengthControl::OnSelectReturnButton));
    AppMenuReturnButton::Hide({});
    SetMenuStatusID(eMenuStatusID::Invalid);
    AppMenuCharacterControlBase::MenuEndRelease();
}
