/*
 * Merges a battle's rewards into one table, shows them as icon rows in a table view and opens a
 * detail window for them. Initialize fills the table, creates the button groups and then builds
 * the row list, which the data interface serves to the layout. Rows are tied to the box by a
 * sprite handle and a button group number, so both must exist before the rows are built. Long
 * presses on an icon go back through the box to the caller's callback. Release gives back the
 * groups, sprites and window and empties the table, while Create and Destroy manage the one shared
 * box object.
 */
#include "battle/result/AppBattleRewardBox.h"

#include <algorithm>

#include "app/AppMenuHelper.h"
#include "app/cache/AppShareCacheObject.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "base/Enum.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/gui/vqComponents.h"
#include "menus/championship/AppChampionshipRewardDetailWindow.h"
#include "menus/championship/AppMenuChampionshipDataUtility.h"
#include "storage/AppItemData.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/icon/AppMenuItemManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppBattleRewardItem);
REGISTER_TYPE(AppBattleRewardBox);

using AppDataConst::eItemKind;
using eButtonMode = AppButtonStyleComponent::eButtonMode;

namespace {

// Used both as the resource name reported to the table view and as the path that is loaded, so the
// two agree.
constexpr char ROW_PATH[] = "Blueprints/Championship/BattleRewardItem";
constexpr char RANK_STADIUM_WINDOW_PATH[] = "Blueprints/RankStadium/RankStadiumRewardDetailWindow";
// The row icons and the detail button are registered with the same two values.
constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;

} // namespace

// The merged table

void AppBattleRewardBoxBase::SetRewardInfo(const Rows<AppDbTable::AppMasterGameRewardData>& master_list) {
    // Adds to what the table already holds; nothing is cleared first.
    for (const auto& row : master_list) {
        if (row) AddRewardInfo(static_cast<eItemKind>(row->item_kind), row->item_id, row->item_amount);
    }
}

void AppBattleRewardBoxBase::SetRewardInfo(const Rows<AppGameRewardData>& master_list) {
    for (const auto& reward : master_list) {
        if (!reward || reward->m_ingame_reward_type == AppDataConst::eIngameRewardType::Achieve) continue;
        const AppItemData& item = *reward->m_item_data;
        AddRewardInfo(item.GetItemKind(), item.GetItemId(), item.GetItemAmount());
    }
}

// Searches the kind first and then the id within it, both linearly, and appends when nothing is
// found, which keeps the order of first arrival. Adding 2 of item 5 in kind A, 1 of item 1 in kind
// B and 3 of item 5 in kind A leaves A with 5 of item 5, followed by B with 1 of item 1.
void AppBattleRewardBoxBase::AddRewardInfo(eItemKind item_category, int item_id, int item_num) {
    const auto kind = std::ranges::find(m_reward_info, item_category, &RewardTable::value_type::first);
    if (kind == m_reward_info.end()) {
        // A new kind starts with this item as its only entry, so no search for the id is needed.
        m_reward_info.push_back({item_category, {{item_id, item_num}}});
        return;
    }
    const int index = IsContainsItem(kind->second, item_id);
    if (index < 0) {
        kind->second.push_back({item_id, item_num});
    } else {
        kind->second[index].item_num += item_num;
    }
}

// Gives the position of the item within one kind's list, or -1. The same id under another kind is
// a different item and is not seen here.
int AppBattleRewardBoxBase::IsContainsItem(const std::vector<stRewardInfo>& list, int item_id) {
    const auto found = std::ranges::find(list, item_id, &stRewardInfo::item_id);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

// The counter is shared by all boxes and runs from 0 to 9, so GetButtonGroup gives 306, 1306 and
// so on up to 9306, then 306 again. An eleventh taking therefore reuses the first number, which is
// why no more than ten boxes can hold groups of their own at once.
void AppBattleRewardBoxBase::TakeButtonBasePriority() {
    m_btn_base_priority = m_create_counter;
    m_create_counter = (m_create_counter + 1) % EXIST_MAX;
}

// Flattens the table into one request, so a single handle covers the icons of every row and
// DestroySprites gives them back together.
void AppBattleRewardBoxBase::CreateSprites() {
    std::vector<std::shared_ptr<AppItemData>> items;
    for (const auto& [kind, entries] : m_reward_info) {
        for (const stRewardInfo& entry : entries)
            items.push_back(Make<AppItemData>(ToInt(kind), entry.item_id, entry.item_num));
    }
    m_handle_sprite = AppMenuItemManager::GetInstance().CreateSprites(Array<std::shared_ptr<AppItemData>>(items));
}

void AppBattleRewardBoxBase::DestroySprites() {
    if (m_handle_sprite != 0) AppMenuItemManager::GetInstance().DestroySprites(m_handle_sprite);
    // Zero stands for no handle, so a second call does nothing.
    m_handle_sprite = 0;
}

// A row

void AppBattleRewardItem::Describe(Fields<AppBattleRewardItem>& fields) {
    using I = AppBattleRewardItem;
    fields.Inherit<AppTableViewLayoutItem>();
    fields.Add("REWARD_ICON", &I::REWARD_ICON);
    fields.Add("ITEM_NUM", &I::ITEM_NUM);
    fields.Add("REWARD_ITME_BUTTON", &I::REWARD_ITME_BUTTON);
}

void AppBattleRewardItem::InitItem(const stSettingInfo& info) {
    // The copy is what ReleaseItem and the long press handler read later, so it has to be taken
    // before the row is used.
    m_info = info;
    const auto kind = static_cast<eItemKind>(m_info.item_category);
    if (REWARD_ICON)
        REWARD_ICON->SetSprite(AppMenuItemManager::GetInstance().GetSprite(m_info.handle_sprite, kind, m_info.item_id));
    if (ITEM_NUM) {
        ITEM_NUM->GetSceneObject()->SetActive(m_info.disp_item_num);
        ITEM_NUM->SetText(AppMenuHelper::NumFormatItem(kind, m_info.item_num), true);
    }
    if (REWARD_ITME_BUTTON) {
        // Registered under the box's group and the row's index. ReleaseItem removes it by the same
        // pair, not by the object.
        AppButtonEventManager::Instance().RegistButton(
            m_info.gp_pri, m_info.btn_pri, REWARD_ITME_BUTTON->GetSceneObject(),
            AppButtonEvent::eButtonActionType::Button, LONG_PRESS_TIME, LONG_PRESS_BLUR);
    }
}

// Undoes InitItem using the stored group and index, then takes the sprite off the icon so that a
// cached row does not go on showing it.
void AppBattleRewardItem::ReleaseItem() {
    AppButtonEventManager::Instance().DeleteButtonPri(m_info.gp_pri, m_info.btn_pri);
    if (REWARD_ICON) REWARD_ICON->SetSprite(nullptr);
}

std::string AppBattleRewardItemInterface::GetTableItemResourceName(int, View) {
    return ROW_PATH;
}

// Clones the loaded blueprint for each row; gives null when the blueprint does not load.
Ref<SceneObject> AppBattleRewardItemInterface::GetTableItemObject(int, View) {
    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(ROW_PATH);
    return blueprint ? Clone(blueprint) : nullptr;
}

// A missing list counts as no rows.
int AppBattleRewardItemInterface::GetTableItemCount(View) {
    return m_list ? static_cast<int>(m_list->size()) : 0;
}

void AppBattleRewardItemInterface::InitTableItemObject(int index, Ref<SceneObject> obj, View) {
    const auto row = obj ? obj->GetComponent<AppBattleRewardItem>() : nullptr;
    // An object without the row component or an index outside the list is left as it is.
    if (row && m_list && index >= 0 && index < static_cast<int>(m_list->size())) row->InitItem((*m_list)[index]);
}

void AppBattleRewardItemInterface::OnDeleteTableItemObjectToCache(int, Ref<SceneObject> obj, View) {
    if (const auto row = obj ? obj->GetComponent<AppBattleRewardItem>() : nullptr) row->ReleaseItem();
}

// Being deleted and being put in the cache need the same cleanup, so both go through one method.
void AppBattleRewardItemInterface::OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View table_view) {
    OnDeleteTableItemObjectToCache(index, std::move(obj), table_view);
}

// The box

void AppBattleRewardBox::Describe(Fields<AppBattleRewardBox>& fields) {
    using B = AppBattleRewardBox;
    fields.Add("TABLE_VIEW_LAYOUT", &B::TABLE_VIEW_LAYOUT);
    fields.Add("DETAIL_BUTTON", &B::DETAIL_BUTTON);
}

// Makes the box on the first call and hands out the same one afterwards. The parent is used only
// when the box is made; a later call with another parent does not move it.
Ref<AppBattleRewardBox> AppBattleRewardBox::Create(Ref<Transform> parent) {
    if (!m_instance) {
        const Ref<SceneObject> object = AppShareCacheObject::Instance().GetObject(BLUEPRINT_PATH);
        const auto box = object ? object->GetComponent<AppBattleRewardBox>() : nullptr;
        if (!box) {
            // An object without the box component is no use here, so it goes back to the cache
            // instead of staying taken.
            if (object) AppShareCacheObject::Instance().DeleteObject(object);
            return nullptr;
        }
        m_instance = box;
        object->GetTransform()->SetParent(std::move(parent), false);
    }
    m_instance->GetSceneObject()->SetActive(true);
    return m_instance;
}

// Hides and detaches the object before giving it back to the cache, so it no longer hangs under
// the screen that used it. Button groups, sprites and the detail window are not touched here;
// Release handles those.
void AppBattleRewardBox::Destroy() {
    if (!m_instance) return;
    const Ref<SceneObject> object = m_instance->GetSceneObject();
    object->SetActive(false);
    object->GetTransform()->SetParent(nullptr, false);
    AppShareCacheObject::Instance().DeleteObject(object);
    m_instance = nullptr;
}

// Looks the rewards up by section id. Unlike the overload that takes a list, it neither keeps the
// rewards for the detail window nor fetches that window.
void AppBattleRewardBox::Initialize(const stSettingInfo& info, eType type, OnLongPress on_long_press_callback) {
    m_info = info;
    m_type = type;
    m_on_long_press_callback = std::move(on_long_press_callback);
    m_handle_sprite = 0;
    const auto rows = AppMenuChampionshipDataUtility::GetInstance().GetGameRewardList(info.section_id);
    // Without rewards for the section no groups or rows are made, though the settings and callback
    // above are already replaced.
    if (!rows) return;
    SetRewardInfo(rows);
    InitButtonEvent();
    InitTableView();
}

void AppBattleRewardBox::Initialize(const Rows<AppGameRewardData>& game_reward_list, eType type,
                                    OnLongPress on_long_press_callback) {
    // Returns before any member changes, so an empty list leaves the box as it was.
    if (!game_reward_list || game_reward_list.Length() == 0) return;
    m_handle_sprite = 0;
    m_type = type;
    // The detail window gets this list unmerged, including the Achieve rewards that SetRewardInfo
    // leaves out of the box.
    m_game_reward_list = game_reward_list;
    m_on_long_press_callback = std::move(on_long_press_callback);
    m_info.disp_item_num = true;
    SetRewardInfo(game_reward_list);
    InitButtonEvent();
    InitTableView();
    // Picks its window by m_type, which therefore has to be set by now.
    InitMenuWindow();
}

// Creates two groups: one for the detail button, which answers clicks, and one for the row icons,
// which answers long presses.
void AppBattleRewardBox::InitButtonEvent() {
    auto& hub = AppButtonEventManager::Instance();
    hub.CreateGroup(MENU_BUTTON_PRI, Bind(this, &AppBattleRewardBox::OnClickCallback));
    if (DETAIL_BUTTON) {
        hub.RegistButton(MENU_BUTTON_PRI, ToInt(eButtonID::DetailButton), DETAIL_BUTTON->GetSceneObject(),
                         AppButtonEvent::eButtonActionType::Button, LONG_PRESS_TIME, LONG_PRESS_BLUR);
        // The detail button starts disabled, in the negative style, until SetDetailButtonEnable
        // turns it on.
        hub.ButtonStyleEvent().SetButtonModeColorEnable(MENU_BUTTON_PRI, ToInt(eButtonID::DetailButton), false,
                                                        eButtonMode::Negative, false);
    }
    // Must come before GetButtonGroup is read, since the group number is computed from the base
    // priority taken here.
    TakeButtonBasePriority();
    // The empty second argument leaves the icons without a click handler.
    hub.CreateGroup(GetButtonGroup(), {}, Bind(this, &AppBattleRewardBox::OnLongPressButton));
    // Tells Release that there are groups to delete.
    m_has_groups = true;
}

void AppBattleRewardBox::InitTableView() {
    if (!m_interface) m_interface = Make<AppBattleRewardItemInterface>();
    m_interface->m_list = &m_list;
    if (TABLE_VIEW_LAYOUT) TABLE_VIEW_LAYOUT->Clear(true);
    // Comes before the loop because each row copies the sprite handle.
    CreateSprites();
    m_list.clear();
    for (const auto& [kind, entries] : m_reward_info) {
        for (const stRewardInfo& entry : entries) {
            // The index is the list's size before the row is added, so numbering runs on across
            // kinds: two items of one kind and one of the next get 0, 1 and 2.
            m_list.push_back({.disp_item_num = m_info.disp_item_num,
                              .item_category = ToInt(kind),
                              .item_id = entry.item_id,
                              .item_num = entry.item_num,
                              .handle_sprite = m_handle_sprite,
                              .gp_pri = GetButtonGroup(),
                              .btn_pri = static_cast<int>(m_list.size())});
        }
    }
    // The list is filled even without a layout, so GetCells still gives the rows.
    if (!TABLE_VIEW_LAYOUT) return;
    TABLE_VIEW_LAYOUT->inertia = true;
    TABLE_VIEW_LAYOUT->Initialize(m_interface.get());
}

// The two types differ only in the blueprint; InitMenuWindow expects the same window component on
// either.
Ref<SceneObject> AppBattleRewardBox::GetWindowObject(eType type) const {
    return AppShareCacheObject::Instance().GetObject(
        type == eType::RankStadium ? RANK_STADIUM_WINDOW_PATH : AppChampionshipRewardDetailWindow::BLUEPRINT_PATH);
}

void AppBattleRewardBox::InitMenuWindow() {
    // A window already held is kept, whatever the type is now; Release lets go of it.
    if (m_reward_detail_window_obj) return;
    m_reward_detail_window_obj = GetWindowObject(m_type);
    if (!m_reward_detail_window_obj) return;
    m_reward_detail_window_com = m_reward_detail_window_obj->GetComponent<AppChampionshipRewardDetailWindow>();
    m_reward_detail_window_obj->SetActive(false);
}

void AppBattleRewardBox::SetDetailButtonEnable(bool enable) {
    if (!DETAIL_BUTTON) return;
    AppButtonEventManager::Instance().ButtonStyleEvent().SetButtonModeColorEnable(
        MENU_BUTTON_PRI, ToInt(eButtonID::DetailButton), enable, enable ? eButtonMode::Normal : eButtonMode::Negative,
        false);
}

void AppBattleRewardBox::OnClickCallback(const AppButtonEvent::stEventInfo& info) {
    // The priority identifies the button within its group, and DetailButton is 0 there.
    if (info.priority == ToInt(eButtonID::DetailButton)) ShowDetailWindow(m_type);
}

void AppBattleRewardBox::OnLongPressButton(const AppButtonEvent::stEventInfo& info) {
    // Finds the row from the pressed button upwards and takes kind and id from that row, so the
    // index in the event is not needed.
    const auto row = info.button ? info.button->GetComponentInParent<AppBattleRewardItem>() : nullptr;
    if (row && m_on_long_press_callback)
        m_on_long_press_callback(static_cast<eItemKind>(row->GetItemKind()), row->GetItemID());
}

void AppBattleRewardBox::ShowDetailWindow(eType type) {
    // Without a window nothing opens, and nothing may wait for it to close.
    if (!m_reward_detail_window_com) return;
    // Set before Show, so that an end callback arriving during Show is not overwritten afterwards.
    m_show = true;
    const Delegate<void()> on_end = Bind(this, &AppBattleRewardBox::OnEndDetailWindow);
    if (type == eType::RankStadium) {
        m_reward_detail_window_com->Show(m_game_reward_list, on_end, m_on_long_press_callback);
    } else {
        // The section comes from the shared menu status, because the Initialize that takes a list
        // does not set m_info.section_id.
        m_reward_detail_window_com->Show(m_game_reward_list,
                                         AppMenuStatusInfo::Instance().m_championship_info.section_id, on_end,
                                         m_on_long_press_callback);
    }
}

void AppBattleRewardBox::OnEndDetailWindow() {
    m_show = false;
}

// Null checks, the group flag and the zero handle let this run twice, or on a box that was never
// filled.
void AppBattleRewardBox::Release() {
    m_game_reward_list = nullptr;
    m_reward_detail_window_com = nullptr;
    if (m_reward_detail_window_obj) AppShareCacheObject::Instance().DeleteObject(m_reward_detail_window_obj);
    m_reward_detail_window_obj = nullptr;
    if (m_has_groups) {
        auto& hub = AppButtonEventManager::Instance();
        // The base priority is unchanged since InitButtonEvent, so this computes the number of the
        // group created there.
        hub.DeleteGroup(GetButtonGroup());
        hub.DeleteGroup(MENU_BUTTON_PRI);
        m_has_groups = false;
    }
    DestroySprites();
    m_list.clear();
    if (m_interface) m_interface->m_list = nullptr;
    m_interface.reset();
    if (TABLE_VIEW_LAYOUT) TABLE_VIEW_LAYOUT->Clear(true);
    // AddRewardInfo only ever adds, so without this the next Initialize would sum onto the old
    // amounts: 3 of an item shown twice would read 6.
    ReleaseRewardInfo();
    m_show = false;
}
