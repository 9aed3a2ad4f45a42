/*
 * Shows the player's characters as a grid of icons and turns taps on them into picks. The picks
 * are written to the battle-select slots in AppMenuStatusInfo, not to members of this menu.
 * InitFirst builds the character list, then the button groups, then the table; Disp rebuilds the
 * table if it was released in between. Taps from both button groups arrive in OnSelectButton,
 * which sends a message out or toggles an icon. OnFrame derives the state of the Decide button
 * from the slots, and MenuEndRelease gives the sprites back and empties lists and slots.
 */
#include "menus/training/AppBattleSelectMenu.h"

#include "app/AppApplicationManager.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/table/AppTableViewComponent.h"

REGISTER_TYPE(AppBattleSelectMenu);

namespace {

using eCategory = AppAssetBundleSpriteCache::eCategory;
using eIconSize = AppAssetBundleSpriteCache::eIconSize;
using eButtonMode = AppButtonStyleComponent::eButtonMode;

constexpr int GRID_COLUMNS = 6;

auto& Slots() {
    return AppMenuStatusInfo::Instance().m_battle_select_info;
}

void ClearSlots() {
    for (auto& slot : Slots()) slot.Clear();
}

bool IsFree(const AppMenuStatusInfo::stBattleSelectInfo& slot) {
    return slot.chara_name.empty();
}

} // namespace

void AppBattleSelectMenu::Describe(Fields<AppBattleSelectMenu>& fields) {
    fields.Add("BACK_BTN_OBJ", &AppBattleSelectMenu::BACK_BTN_OBJ);
    fields.Add("MEMORY_BOARD_BTN_OBJ", &AppBattleSelectMenu::MEMORY_BOARD_BTN_OBJ);
    fields.Add("TAG_TEAM_BTN_OBJ", &AppBattleSelectMenu::TAG_TEAM_BTN_OBJ);
    fields.Add("WORK_BOARD_BTN_OBJ", &AppBattleSelectMenu::WORK_BOARD_BTN_OBJ);
    fields.Add("RELEASED_BTN_OBJ", &AppBattleSelectMenu::RELEASED_BTN_OBJ);
    fields.Add("MAP_OBJ", &AppBattleSelectMenu::MAP_OBJ);
    fields.Add("DECIDE_BTN_OBJ", &AppBattleSelectMenu::DECIDE_BTN_OBJ);
    fields.Add("TABLE_VIEW_COM", &AppBattleSelectMenu::TABLE_VIEW_COM);
}

// The pointer form of any_cast gives null for data of another type, which is then ignored. The
// list has to be filled before InitTableView, since an empty one makes that return without a
// table.
void AppBattleSelectMenu::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    InitSettingList();
    InitButtonEvent();
    InitTableView(m_setting_list);
    CallOnStandby(this);
}

void AppBattleSelectMenu::Initialize(const std::any&, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    Disp();
}

void AppBattleSelectMenu::Disp() {
    // Going back drops m_interface, so the next display builds the grid anew from the kept list,
    // with the slots cleared. While it still exists, grid and picks stay as they were.
    if (!m_interface) InitTableView(m_setting_list);
    SetActive(true);
    if (BACK_BTN_OBJ) {
        AppApplicationManager::RegistBackKeyCallbackButton(AppBackKey::eProcessPriId::Menu, MENU_BUTTON_PRI,
                                                           BACK_BTN_OBJ, false);
    }
}

void AppBattleSelectMenu::Hide() {
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::Menu);
    SetActive(false);
}

void AppBattleSelectMenu::MenuEndRelease() {
    AppScriptBaseMenuExtend::MenuEndRelease();
    AppButtonEventManager::Instance().DeleteGroup(MENU_BUTTON_PRI);
    AppButtonEventManager::Instance().DeleteGroup(ICON_BUTTON_PRI);
    // Runs before the lists are cleared, as entry i of one list names the sprite in entry i of the
    // other. Entries that got no sprite have nothing to give back.
    for (size_t i = 0; i < m_setting_list.size(); ++i) {
        if (m_setting_list[i].sprite) ReleaseAsset(m_setting_asset_list[i]);
    }
    m_setting_list.clear();
    m_setting_asset_list.clear();
    ReleaseTableView();
    Hide();
}

void AppBattleSelectMenu::InitSettingList() {
    // A second call keeps the filled list, so no sprite is requested twice.
    if (!m_setting_list.empty()) return;
    const auto characters = AppUserDataHelper::GetUserCharaDataList();
    if (!characters) return;
    for (int row = 0; row < characters.Length(); ++row) {
        const auto& chara = characters[row];
        const auto& master = chara ? chara->GetCharaMaster() : nullptr;
        // Characters without master data are left out, so the list can be shorter than the rows:
        // with rows 0 to 2 and no master for row 1, entries 0 and 1 hold rows 0 and 2.
        if (!master) continue;
        Ref<Sprite> sprite;
        LoadAsset(master->resource_idstr, sprite);
        m_setting_list.push_back(
            {row, master->name, master->id, sprite, AppCharacterIconComponent::eReleaseStatus::Clear});
        m_setting_asset_list.push_back(master->resource_idstr);
    }
}

void AppBattleSelectMenu::InitButtonEvent() {
    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    hub.DeleteGroup(MENU_BUTTON_PRI);
    hub.CreateGroup(MENU_BUTTON_PRI, Bind(this, &AppBattleSelectMenu::OnSelectButton));
    int priority = 0;
    for (const Ref<SceneObject>& button :
         {BACK_BTN_OBJ, MEMORY_BOARD_BTN_OBJ, TAG_TEAM_BTN_OBJ, WORK_BOARD_BTN_OBJ, RELEASED_BTN_OBJ, DECIDE_BTN_OBJ}) {
        if (button) hub.RegistButton(MENU_BUTTON_PRI, priority, button);
        // Counts on past a missing button, so that the priority equals the eButtonID: without
        // MEMORY_BOARD_BTN_OBJ, DECIDE_BTN_OBJ still gets 5, the number OnFrame addresses.
        ++priority;
    }
    hub.DeleteGroup(ICON_BUTTON_PRI);
    hub.CreateGroup(ICON_BUTTON_PRI, Bind(this, &AppBattleSelectMenu::OnSelectButton));
}

void AppBattleSelectMenu::InitTableView(const std::vector<AppCharacterIconComponent::stSettingInfo>& settings) {
    if (settings.empty() || !TABLE_VIEW_COM) return;
    ClearSlots();
    if (!m_interface) m_interface = Make<AppCharacterIconInterface>();

    TABLE_VIEW_COM->MOVEMENT = AppTableViewComponent::eMovement::Vertical;
    TABLE_VIEW_COM->COLUMN_COUNT = GRID_COLUMNS;
    m_interface->m_max_num = static_cast<int>(settings.size());
    TABLE_VIEW_COM->Clear(true);
    TABLE_VIEW_COM->ITEM_ST_POS_TOP_CLIPAREA = TABLE_VIEW_COM->ITEM_ST_POS_LEFT_CLIPAREA = true;

    m_interface->m_list = settings;
    for (int i = 0; i < std::ssize(m_interface->m_list); ++i) m_interface->m_list[i].index = i;

    TABLE_VIEW_COM->GetSceneObject()->SetActive(true);
    TABLE_VIEW_COM->SetEnabled(true);
    TABLE_VIEW_COM->Initialize({m_interface.get()});
}

void AppBattleSelectMenu::ReleaseTableView() {
    ClearSlots();
    m_interface = nullptr;
    if (TABLE_VIEW_COM) TABLE_VIEW_COM->Clear(true);
}

// Asked anew every frame, so the code that changes the slots need not touch the button: one taken
// slot of three enables Decide, none turns it Negative.
void AppBattleSelectMenu::OnFrame() {
    const bool any = IsSelectCharacterIcon();
    AppButtonEventManager::Instance().ButtonStyleEvent().SetButtonModeColorEnable(
        MENU_BUTTON_PRI, ToInt(eButtonID::Decide), any, any ? eButtonMode::Normal : eButtonMode::Negative, false);
}

bool AppBattleSelectMenu::IsSelectCharacterIcon() const {
    return std::ranges::any_of(Slots(), [](const auto& slot) { return !IsFree(slot); });
}

// Searches from the front, so a gap is filled before later slots: with slots 0 to 2 taken and 1
// released, the next pick gets 1.
int AppBattleSelectMenu::GetPlayerNo() const {
    const auto& slots = Slots();
    const auto free = std::ranges::find_if(slots, IsFree);
    return free == slots.end() ? -1 : static_cast<int>(free - slots.begin());
}

// The other slots do not move up, so their numbers stay valid. chara_id is left standing and means
// something only while the slot has a name.
bool AppBattleSelectMenu::ReleaseSelect(const std::string& name) {
    for (auto& slot : Slots()) {
        if (slot.chara_name != name) continue;
        slot.chara_name.clear();
        slot.is_select = false;
        slot.player_no = -1;
        return true;
    }
    return false;
}

void AppBattleSelectMenu::LoadAsset(const std::string& asset_name, Ref<Sprite>& sprite) {
    sprite = AppAssetBundleSpriteCache::GetInstance().GetSprite(eCategory::CharacterIcon, asset_name, eIconSize::M);
}

void AppBattleSelectMenu::ReleaseAsset(const std::string& asset_name) {
    AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(eCategory::CharacterIcon, asset_name, eIconSize::M);
}

void AppBattleSelectMenu::OnSelectButton(const AppButtonEvent::stEventInfo& info) {
    if (!info.button) return;
    if (info.button == BACK_BTN_OBJ) {
        // Clears the picks too; Decide below leaves them in the slots for the next step.
        if (m_interface) ReleaseTableView();
        return CallOnSendMessage(this, ToInt(eSendMessageID::SelectReturn), {});
    }
    if (info.button == DECIDE_BTN_OBJ) return CallOnSendMessage(this, ToInt(eSendMessageID::SelectStage), {});
    // These buttons do nothing here; without this loop a tap on them would fall through to the
    // icon lookup.
    for (const Ref<SceneObject>& idle :
         {MEMORY_BOARD_BTN_OBJ, TAG_TEAM_BTN_OBJ, WORK_BOARD_BTN_OBJ, RELEASED_BTN_OBJ}) {
        if (info.button == idle) return;
    }
    OnSelectIcon(info.button->GetComponentInParent<AppCharacterIconComponent>());
}

void AppBattleSelectMenu::OnSelectIcon(const Ref<AppCharacterIconComponent>& icon) {
    if (!icon) return;
    const auto& setting = icon->GetSettingInfo();
    if (icon->IsSelect()) {
        ReleaseSelect(setting.chara_name);
        icon->SetSelect(false);
        icon->HideBatch();
        return;
    }
    const int slot_index = GetPlayerNo();
    // All slots are taken: the tap changes nothing until a pick is released.
    if (slot_index < 0) return;
    auto& slot = Slots()[slot_index];
    slot.chara_name = setting.chara_name;
    slot.is_select = true;
    slot.player_no = slot_index;
    slot.chara_id = setting.chara_id;
    icon->SetSelect(true);
    icon->ShowBatch(slot_index);
}
