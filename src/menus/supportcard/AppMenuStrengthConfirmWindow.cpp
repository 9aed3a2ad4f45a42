/*
 * Runs the confirm pop-up that lists what a strengthening or limit break will cost. GetInstance
 * clones the window when there is none yet, and Show takes the caller's cost data, registers the
 * two buttons and fills a line list that the window shares with its table's data source. The table
 * asks that source for row objects; a row takes its sprite from the shared cache and gives it back
 * before it is handed another record. A press goes to the caller's callback and does not close the
 * window, and the end of hiding drops the buttons, the rows and the callback.
 */
#include "menus/supportcard/AppMenuStrengthConfirmWindow.h"

#include "app/helper/MenuTexts.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/gui/vqComponents.h"
#include "storage/AppLocalize.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/icon/AppMenuIcon.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuStrengthConfirmWindowItem);
REGISTER_TYPE(AppMenuStrengthConfirmWindow);

namespace {

using W = AppMenuStrengthConfirmWindow;
using Item = AppMenuStrengthConfirmWindowItem;
using AppDataConst::eItemKind;
using eCategory = AppAssetBundleSpriteCache::eCategory;
using eIconSize = AppAssetBundleSpriteCache::eIconSize;

constexpr int TEXT_EXECUTE_STRENGTH = 2409;
constexpr int TEXT_EXECUTE_LIMIT_BREAK = 3100;
constexpr int TEXT_GOLD = 3802;

// Both GetSprite and ReleaseSpriteRef take their category from here, so a sprite is released under
// the category it was fetched with.
eCategory ImageCategoryOf(eItemKind kind) {
    return kind == eItemKind::SupportCard ? eCategory::SupportCardSS : eCategory::ItemImage;
}

Ref<Item> ItemOf(const Ref<SceneObject>& obj) {
    return obj ? obj->GetComponent<Item>() : nullptr;
}

} // namespace

// Appends, so call it once, after cost_gold is set and the materials are in; Show does not call
// it. A cost of 0 adds no line.
void W::stStrengthMaterialInfo::AddGoldLine() {
    if (cost_gold > 0) {
        material_list.Add({cost_gold, AppLocalize::GetMsg(TEXT_GOLD), AppMenuIcon::GOLD_RESOURCE_STR, eItemKind::Gold});
    }
}

void Item::Describe(Fields<Item>& fields) {
    fields.Inherit<AppTableViewLayoutItem>();
    fields.Add("ITEM_IMAGE", &Item::ITEM_IMAGE);
    fields.Add("ITEM_NAME_TEXT", &Item::ITEM_NAME_TEXT);
    fields.Add("ITEM_NUM_TEXT", &Item::ITEM_NUM_TEXT);
    fields.Add("ITEM_DETAIL_TEXT", &Item::ITEM_DETAIL_TEXT);
    fields.Add("LINE_OBJ", &Item::LINE_OBJ);
    fields.Add("CARD_PANEL_OBJ", &Item::CARD_PANEL_OBJ);
}

void Item::InitComponent() {
    if (ITEM_NAME_TEXT) ITEM_NAME_TEXT->SetText(m_info.name);
    if (ITEM_NUM_TEXT) {
        // Each row is formatted as ForUpgrade whatever its own item_kind, so gold and cards get
        // the same number style as materials.
        ITEM_NUM_TEXT->SetText(AppMenuHelper::NumFormatByMarkItem(eItemKind::ForUpgrade, m_info.num, true));
    }
    if (ITEM_DETAIL_TEXT) ITEM_DETAIL_TEXT->SetText("");
    // Set both ways, because a reused row may have shown a card before.
    if (CARD_PANEL_OBJ) CARD_PANEL_OBJ->SetActive(m_info.item_kind == eItemKind::SupportCard);
    if (!m_sprite) {
        if (m_info.resource_str.empty()) return;
        m_sprite = AppAssetBundleSpriteCache::GetInstance().GetSprite(ImageCategoryOf(m_info.item_kind),
                                                                      m_info.resource_str, eIconSize::M);
    }
    if (ITEM_IMAGE) ITEM_IMAGE->SetSprite(m_sprite);
    // With m_max_index 4, the row at index 3 shows the line and the row at index 4 does not.
    if (LINE_OBJ) LINE_OBJ->SetActive(m_index < m_max_index);
}

// Needs m_info as it was when the sprite was fetched, since the category and name come from it.
// Clearing m_sprite makes a repeated call do nothing and lets InitComponent fetch again.
void Item::ReleaseComponent() {
    if (!m_sprite) return;
    AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(ImageCategoryOf(m_info.item_kind), m_info.resource_str,
                                                              eIconSize::M);
    m_sprite = nullptr;
}

std::string AppMenuStrengthConfirmWindowItemInterface::GetTableItemResourceName(int, View) {
    return ITEM_PATH;
}

Ref<SceneObject> AppMenuStrengthConfirmWindowItemInterface::GetTableItemObject(int, View) {
    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(ITEM_PATH);
    return blueprint ? Clone(blueprint) : nullptr;
}

int AppMenuStrengthConfirmWindowItemInterface::GetTableItemCount(View) {
    return m_list ? m_list->GetCount() : 0;
}

void AppMenuStrengthConfirmWindowItemInterface::InitTableItemObject(int index, Ref<SceneObject> obj, View) {
    const Ref<Item> item = ItemOf(obj);
    if (!item || !m_list || index < 0 || index >= m_list->GetCount()) return;
    // A parked line may come back for another row: its old picture goes first.
    item->ReleaseComponent();
    // The row keeps its own copy, so it can still release its sprite after the window has emptied
    // m_list.
    item->SetSettingInfo((*m_list)[index]);
    item->InitComponent();
}

void AppMenuStrengthConfirmWindowItemInterface::InitTableItemCacheObject(int index, Ref<SceneObject> obj, View view) {
    InitTableItemObject(index, obj, view);
}

void AppMenuStrengthConfirmWindowItemInterface::OnDeleteTableItemObjectToCache(int, Ref<SceneObject> obj, View) {
    if (const Ref<Item> item = ItemOf(obj)) item->ReleaseComponent();
}

// A row that was already released on its way to the cache has no m_sprite left, so going through
// the same path again releases nothing twice.
void AppMenuStrengthConfirmWindowItemInterface::OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View view) {
    OnDeleteTableItemObjectToCache(index, obj, view);
}

void W::Describe(Fields<W>& fields) {
    fields.Inherit<AppPopupBase>();
    fields.Add("TABLE_VIEW_LAYOUT", &W::TABLE_VIEW_LAYOUT);
    fields.Add("REST_GOLD_NUM_TEXT", &W::REST_GOLD_NUM_TEXT);
    fields.Add("NO_BUTTON", &W::NO_BUTTON);
    fields.Add("YES_BUTTON", &W::YES_BUTTON);
    fields.Add("BUTTON_EXECUTE_TEXT", &W::BUTTON_EXECUTE_TEXT);
}

Ref<W> W::GetInstance() {
    if (m_instance) return m_instance;
    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(BLUEPRINT_PATH);
    const Ref<SceneObject> copy = blueprint ? Clone(blueprint) : nullptr;
    if (!copy) return nullptr;
    // The copy has registered itself as it was made.
    return m_instance;
}

void W::OnCreate() {
    AppPopupBase::OnCreate();
    m_instance = Ref<W>(this);
    AppFilterControl::AttachMenu(GetSceneObject(), eRectTransformType::Center);
    GetSceneObject()->SetActive(false);
}

// Clearing m_instance makes the next GetInstance clone a new window instead of handing out the
// deleted one.
void W::OnDeleted() {
    if (m_instance) {
        m_instance->Release();
        m_instance = nullptr;
    }
    AppPopupBase::OnDeleted();
}

void W::Show(stStrengthMaterialInfo material_info, eType type, OnAnswer callback) {
    m_material_info = std::move(material_info);
    m_callback = std::move(callback);

    if (BUTTON_EXECUTE_TEXT) {
        BUTTON_EXECUTE_TEXT->SetText(AppLocalize::GetMsg(TEXT_EXECUTE_STRENGTH));
        if (type == eType::LimitBreak) BUTTON_EXECUTE_TEXT->SetText(AppLocalize::GetMsg(TEXT_EXECUTE_LIMIT_BREAK));
    }

    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    // Deleted first, since a Show that follows another before the hide has ended would find the
    // old group still registered.
    hub.DeleteGroup(BUTTON_GROUP);
    hub.CreateGroup(BUTTON_GROUP, Bind(this, &W::OnSelectButton));
    if (NO_BUTTON) hub.RegistButton(BUTTON_GROUP, ToInt(eButtonID::No), NO_BUTTON->GetSceneObject());
    if (YES_BUTTON) hub.RegistButton(BUTTON_GROUP, ToInt(eButtonID::Yes), YES_BUTTON->GetSceneObject());

    InitTable();

    if (REST_GOLD_NUM_TEXT) {
        const auto user = AppUserDataHelper::GetUserData();
        // Missing user data counts as no gold. With 5000 held and a cost_gold of 1200, the number
        // shown is 3800; it comes from cost_gold and not from the gold line.
        const int gold = user ? user->gold_num : 0;
        REST_GOLD_NUM_TEXT->SetText(
            AppMenuHelper::NumFormat(AppMenuConst::eNumType::Gold, gold - m_material_info.cost_gold));
    }

    // OnCreate and HideEndCallback leave the object inactive, so it is switched on before the base
    // class starts to show it.
    SetActive(true);
    AppPopupBase::Show(eFilterType::Alpha, eRectTransformType::Center);
}

// The list is emptied and refilled in place, so the interface, which holds the same shared
// pointer, sees the new lines. The view gets a bare pointer, and m_interface keeps the object
// alive between shows.
void W::InitTable() {
    if (!m_interface) m_interface = Make<AppMenuStrengthConfirmWindowItemInterface>();
    if (!m_list) m_list = std::make_shared<vqList<Item::stSettingInfo>>(32);
    m_list->Clear();
    m_interface->m_list = m_list;
    if (!TABLE_VIEW_LAYOUT) return;
    TABLE_VIEW_LAYOUT->Clear(true);
    for (const stCostMaterialParamInfo& line : m_material_info.material_list) {
        m_list->Add(
            {.resource_str = line.resource_str, .name = line.name, .num = line.num, .item_kind = line.item_kind});
    }
    TABLE_VIEW_LAYOUT->Initialize(m_interface.get());
}

void W::ClearTable() {
    if (TABLE_VIEW_LAYOUT) TABLE_VIEW_LAYOUT->Clear(true);
}

// The priority is the id that Show gave to RegistButton. The callback stays set after an answer,
// until HideEndCallback or Release drops it.
void W::OnSelectButton(AppButtonEvent::stEventInfo info) {
    if (!m_callback.IsAlive()) return;
    if (info.priority == ToInt(eButtonID::No)) m_callback(AppMessageBoxButton::eButtonID::No);
    if (info.priority == ToInt(eButtonID::Yes)) m_callback(AppMessageBoxButton::eButtonID::Yes);
}

void W::HideEndCallback() {
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    ClearTable();
    SetActive(false);
    m_callback = {};
}

void W::Release() {
    AppPopupBase::Release();
    ClearTable();
    m_callback = {};
}
