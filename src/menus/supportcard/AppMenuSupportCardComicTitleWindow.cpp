/*
 * Shows a list of works from which one can be picked and reports the choice as a works id. Show
 * stores the caller's settings, registers the button group and then builds the rows, in that order
 * because each row adds its own button to that group. The sorted records sit in a list shared with
 * the table's data source, which turns them into row objects on request. Answers go through
 * end_callback, and hiding the window is left to the caller.
 */
#include "menus/supportcard/AppMenuSupportCardComicTitleWindow.h"

#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/gui/vqComponents.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/master/AppMasterWorksDataHelper.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuSupportCardComicTitleWindowItem);
REGISTER_TYPE(AppMenuSupportCardComicTitleWindow);

namespace {

using Item = AppMenuSupportCardComicTitleWindowItem;
using eCategory = AppAssetBundleSpriteCache::eCategory;
using eIconSize = AppAssetBundleSpriteCache::eIconSize;
using eButtonMode = AppButtonStyleComponent::eButtonMode;

Ref<Item> ItemOf(const Ref<SceneObject>& obj) {
    return obj ? obj->GetComponent<Item>() : nullptr;
}

} // namespace

void Item::Describe(Fields<Item>& fields) {
    fields.Inherit<AppTableViewLayoutItem>();
    fields.Add("BUTTON", &Item::BUTTON);
    fields.Add("IMAGE", &Item::IMAGE);
    fields.Add("TEXT", &Item::TEXT);
}

// any_cast on a pointer gives null for another type instead of throwing, and the row then keeps
// its earlier m_info. The button is registered before InitComponent runs, because that addresses
// it by group and priority.
void Item::InitItem(const std::any& data) {
    if (const auto* info = std::any_cast<stSettingInfo>(&data)) m_info = *info;
    InitButtonEvent();
    InitComponent();
}

void Item::InitButtonEvent() {
    if (!BUTTON) return;
    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    // A reused row may still be registered under another priority, so its old entry goes before
    // the new one is made.
    hub.DeleteButton(m_info.btn_group, BUTTON->GetSceneObject());
    hub.RegistButton(m_info.btn_group, m_info.btn_priority, BUTTON->GetSceneObject());
}

void Item::InitComponent() {
    if (!IMAGE || !TEXT || !BUTTON) return;
    AppButtonEventManager::Instance().ButtonStyleEvent().SetStyleButtonModeEnableRate(
        false, m_info.btn_group, m_info.btn_priority, m_info.select ? eButtonMode::Positive : eButtonMode::Negative,
        true, true, true, true);
    const bool has_image = !m_info.resource_str.empty();
    // Text and picture stand in for each other, and both are set each time because a reused row
    // may have shown the other one.
    TEXT->GetSceneObject()->SetActive(!has_image);
    IMAGE->GetSceneObject()->SetActive(has_image);
    if (!has_image) return;
    if (const Ref<Sprite> sprite =
            AppAssetBundleSpriteCache::GetInstance().GetSprite(eCategory::Product, m_info.resource_str, eIconSize::M)) {
        IMAGE->SetSprite(sprite);
    }
}

// Category, name and size have to match the GetSprite call in InitComponent. Call it while m_info
// still names this row's picture, so before the next InitItem.
void Item::ReleaseComponent() {
    if (m_info.resource_str.empty()) return;
    AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(eCategory::Product, m_info.resource_str, eIconSize::M);
}

void Item::ReleaseButtonEvent() {
    if (BUTTON) AppButtonEventManager::Instance().DeleteButton(m_info.btn_group, BUTTON->GetSceneObject());
}

void Item::ReleaseItem() {
    ReleaseComponent();
    ReleaseButtonEvent();
}

std::string AppMenuSupportCardComickTitleWindowItemInterface::GetTableItemResourceName(int, View) {
    return ITEM_PATH;
}

Ref<SceneObject> AppMenuSupportCardComickTitleWindowItemInterface::GetTableItemObject(int, View) {
    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(ITEM_PATH);
    return blueprint ? Clone(blueprint) : nullptr;
}

// The list is null after ReleaseTableView has dropped it, which counts as no rows.
int AppMenuSupportCardComickTitleWindowItemInterface::GetTableItemCount(View) {
    return m_list ? m_list->GetCount() : 0;
}

void AppMenuSupportCardComickTitleWindowItemInterface::InitTableItemObject(int index, Ref<SceneObject> obj, View) {
    const Ref<Item> item = ItemOf(obj);
    if (!item || !m_list || index < 0 || index >= m_list->GetCount()) return;
    const Item::stSettingInfo& record = (*m_list)[index];
    // Named after its works, since the view hands the object on to other rows.
    obj->SetName("Works" + std::to_string(record.works_id));
    // The record is copied into a std::any and from there into the row, so the row no longer
    // depends on m_list.
    item->InitItem(record);
}

void AppMenuSupportCardComickTitleWindowItemInterface::InitTableItemCacheObject(int index, Ref<SceneObject> obj,
                                                                                View view) {
    InitTableItemObject(index, obj, view);
}

void AppMenuSupportCardComickTitleWindowItemInterface::OnDeleteTableItemObjectToCache(int, Ref<SceneObject> obj, View) {
    if (const Ref<Item> item = ItemOf(obj)) {
        item->ReleaseComponent();
        item->ReleaseButtonEvent();
    }
}

void AppMenuSupportCardComickTitleWindowItemInterface::OnDeleteTableItemObject(int index, Ref<SceneObject> obj,
                                                                               View view) {
    OnDeleteTableItemObjectToCache(index, obj, view);
}

void AppMenuSupportCardComicTitleWindow::Describe(Fields<AppMenuSupportCardComicTitleWindow>& fields) {
    using W = AppMenuSupportCardComicTitleWindow;
    fields.Add("TABLE_VIEW_LAYOUT", &W::TABLE_VIEW_LAYOUT);
    fields.Add("CLOSE_BUTTON", &W::CLOSE_BUTTON);
    fields.Add("NO_SETTING_BUTTON", &W::NO_SETTING_BUTTON);
}

void AppMenuSupportCardComicTitleWindow::Show(stSettingInfo setting) {
    m_info = std::move(setting);
    InitButtonEvent();
    InitTableView();
    GetSceneObject()->SetActive(true);
}

void AppMenuSupportCardComicTitleWindow::Hide() {
    GetSceneObject()->SetActive(false);
    ReleaseTableView();
}

void AppMenuSupportCardComicTitleWindow::InitButtonEvent() {
    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    // Hide leaves the group registered, so a later Show removes the old one before creating it
    // again.
    hub.DeleteGroup(MENU_BUTTON_PRI);
    hub.CreateGroup(MENU_BUTTON_PRI, Bind(this, &AppMenuSupportCardComicTitleWindow::OnClickButtonCallback));
    if (CLOSE_BUTTON) hub.RegistButton(MENU_BUTTON_PRI, ToInt(eButtonID::Close), CLOSE_BUTTON->GetSceneObject());
    if (NO_SETTING_BUTTON) {
        hub.RegistButton(MENU_BUTTON_PRI, ToInt(eButtonID::NoSetting), NO_SETTING_BUTTON->GetSceneObject());
    }
}

void AppMenuSupportCardComicTitleWindow::ReleaseButtonEvent() {
    AppButtonEventManager::Instance().DeleteGroup(MENU_BUTTON_PRI);
}

// Negative when front has the smaller priority: 3 against 7 gives -4. A null row compares as equal
// to whatever it meets, and InitTableView skips it when it builds the records.
int AppMenuSupportCardComicTitleWindow::ComparePriority(const std::shared_ptr<AppDbTable::AppMasterWorksData>& front,
                                                        const std::shared_ptr<AppDbTable::AppMasterWorksData>& back) {
    if (!front || !back) return 0;
    return front->priority - back->priority;
}

void AppMenuSupportCardComicTitleWindow::InitTableView() {
    if (!m_interface) m_interface = Make<AppMenuSupportCardComickTitleWindowItemInterface>();
    if (!m_list) m_list = std::make_shared<vqList<Item::stSettingInfo>>(32);
    m_interface->m_list = m_list;
    m_list->Clear();
    // Cleared ahead of the early return below, so an empty works table leaves no old rows in the
    // view.
    if (TABLE_VIEW_LAYOUT) TABLE_VIEW_LAYOUT->Clear(true);

    const auto rows = AppMasterWorksDataHelper::GetAll();
    if (rows.Length() == 0) return;

    // The list's own sort keeps works of equal priority in the table's order.
    vqList<std::shared_ptr<AppDbTable::AppMasterWorksData>> sorted(32);
    for (const auto& row : rows) sorted.Add(row);
    sorted.Sort(&ComparePriority);

    // Stays 0, the first row, when select_works_id matches no works.
    int center_index = 0;
    for (int position = 0; position < sorted.GetCount(); ++position) {
        const auto& row = sorted[position];
        if (!row) continue;
        const bool select = row->id == m_info.select_works_id;
        if (select) center_index = position;
        // Each row gets a button id of its own: position 2 becomes WorksButton + 2. Close and
        // NoSetting must stay outside the range that the rows take up, since OnClickButtonCallback
        // tests for those two by value.
        m_list->Add({.btn_group = MENU_BUTTON_PRI,
                     .btn_priority = ToInt(eButtonID::WorksButton) + position,
                     .resource_str = row->resource_idstr,
                     .works_id = row->id,
                     .select = select});
    }

    if (!TABLE_VIEW_LAYOUT) return;
    TABLE_VIEW_LAYOUT->Initialize(m_interface.get());
    TABLE_VIEW_LAYOUT->SetCenterPositionItemIndex(center_index);
}

void AppMenuSupportCardComicTitleWindow::ReleaseTableView() {
    // An empty list is kept together with m_interface, and InitTableView reuses both. Otherwise
    // both are dropped here and made anew at the next Show.
    if (!m_list || m_list->GetCount() == 0) return;
    m_list->Clear();
    m_list = nullptr;
    if (m_interface) m_interface->m_list = nullptr;
    m_interface = nullptr;
}

// With a select_works_id of 5, Close answers 5, so the caller's choice stays as it was, while
// NoSetting answers 0. A works button is resolved through the row component above it and not
// through its priority, because the row holds the works id. A press that leads to no row answers
// nothing.
void AppMenuSupportCardComicTitleWindow::OnClickButtonCallback(AppButtonEvent::stEventInfo info) {
    if (!m_info.end_callback) return;
    if (info.priority == ToInt(eButtonID::NoSetting)) return m_info.end_callback(0);
    if (info.priority == ToInt(eButtonID::Close)) return m_info.end_callback(m_info.select_works_id);
    const Ref<Item> item = info.button ? info.button->GetComponentInParent<Item>() : nullptr;
    if (item) m_info.end_callback(item->GetSettingInfo().works_id);
}
