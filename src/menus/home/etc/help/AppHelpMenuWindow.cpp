/*
 * Shows a topic's pictures two at a time and steps through them. Show stores the names, sets up
 * the button group, takes the sprites from the cache and draws the first page; the buttons then
 * move m_current_page and redraw through ShowPage. Closing is left to the caller: the button just
 * reports through the callback, and HideEndCallback later returns the pictures and removes the
 * buttons. The table row at the end draws one sprite at a given size.
 */
#include "menus/home/etc/help/AppHelpMenuWindow.h"

#include "app/widgets/AppMenuPager.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/gui/vqComponents.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppHelpMenuWindow);
REGISTER_TYPE(AppHelpMenuWindowItem);

using eButtonID = AppHelpMenuWindow::eButtonID;
using SpriteCache = AppAssetBundleSpriteCache;

namespace {

constexpr int LIST_CAPACITY = 32;

// Pairs with DropPicture, which must pass the same category, name and size.
Ref<Sprite> TakePicture(const std::string& name) {
    return SpriteCache::GetInstance().GetSprite(SpriteCache::eCategory::HelpIcon, name, SpriteCache::eIconSize::M);
}

void DropPicture(const std::string& name) {
    SpriteCache::GetInstance().ReleaseSpriteRef(SpriteCache::eCategory::HelpIcon, name, SpriteCache::eIconSize::M);
}

} // namespace

void AppHelpMenuWindow::Describe(Fields<AppHelpMenuWindow>& fields) {
    using W = AppHelpMenuWindow;
    fields.Inherit<AppPopupBase>();
    fields.Add("TITLE_TEXT", &W::TITLE_TEXT);
    fields.Add("IMAGE_COM", &W::IMAGE_COM);
    fields.Add("LEFT_IMAGE", &W::LEFT_IMAGE);
    fields.Add("RIGHT_IMAGE", &W::RIGHT_IMAGE);
    fields.Add("PAGER_COM", &W::PAGER_COM);
    fields.Add("CLOSE_BUTTON", &W::CLOSE_BUTTON);
}

void AppHelpMenuWindow::Show(const std::string& title, const std::vector<std::string>& resources, OnClose callback) {
    // HideEndCallback needs the names again to give the pictures back.
    m_info = {title, resources};
    m_callback = std::move(callback);
    m_current_page = 0;
    if (TITLE_TEXT) TITLE_TEXT->SetText(title);
    if (IMAGE_COM) IMAGE_COM->GetSceneObject()->SetActive(false);
    for (const auto& image : {LEFT_IMAGE, RIGHT_IMAGE}) {
        if (image) image->GetSceneObject()->SetActive(true);
    }

    auto& hub = AppButtonEventManager::Instance();
    // Clears out a group left from an earlier Show, so that the buttons below join a new one bound
    // to this window.
    hub.DeleteGroup(BUTTON_PRI);
    hub.CreateGroup(BUTTON_PRI, Bind(this, &AppHelpMenuWindow::OnSelectButton));
    if (CLOSE_BUTTON) hub.RegistButton(BUTTON_PRI, ToInt(eButtonID::Close), CLOSE_BUTTON->GetSceneObject());
    if (PAGER_COM) {
        PAGER_COM->Initialize(BUTTON_PRI, ToInt(eButtonID::Back), ToInt(eButtonID::Next));
        if (const auto next = PAGER_COM->GetNextButton())
            hub.RegistButton(BUTTON_PRI, ToInt(eButtonID::Next), next->GetSceneObject());
        if (const auto prev = PAGER_COM->GetPrevButton())
            hub.RegistButton(BUTTON_PRI, ToInt(eButtonID::Back), prev->GetSceneObject());
    }

    if (!m_sprite_set_list && !resources.empty()) {
        m_sprite_set_list = std::make_unique<vqList<stSpriteSet>>(LIST_CAPACITY);
        for (const std::string& name : resources) {
            // The right sprite comes first in the struct, so _B goes right and _A left. Empty
            // names make no page: {"a", "", "b"} gives two.
            if (!name.empty()) m_sprite_set_list->Add({TakePicture(name + "_B"), TakePicture(name + "_A")});
        }
    }
    // Filled before the object is switched on, so the first page is in place when the window
    // appears.
    ShowPage();
    GetSceneObject()->SetActive(true);
    AppPopupBase::Show(eFilterType::Alpha, eRectTransformType::Center);
}

void AppHelpMenuWindow::ShowPage() {
    const int pages = GetPageCount();
    if (m_current_page < pages) {
        const stSpriteSet& pair = m_sprite_set_list->Item(m_current_page);
        if (LEFT_IMAGE) LEFT_IMAGE->SetSprite(pair.left_sprite);
        if (RIGHT_IMAGE) RIGHT_IMAGE->SetSprite(pair.right_sprite);
    }
    // The pager counts from 1: index 0 of 3 goes out as 1 and 3, and a topic without pictures as 1
    // and 0.
    if (PAGER_COM) PAGER_COM->SetPage(m_current_page + 1, pages);
}

void AppHelpMenuWindow::OnSelectButton(const AppButtonEvent::stEventInfo& info) {
    switch (eButtonID(info.priority)) {
        case eButtonID::Back: m_current_page = std::max(m_current_page - 1, 0); return ShowPage();
        case eButtonID::Next:
            // Stops at the last page instead of wrapping: with 3 pages, index 2 gives min(3, 2) =
            // 2. The inner max keeps an empty window at 0 instead of -1.
            m_current_page = std::min(m_current_page + 1, std::max(GetPageCount() - 1, 0));
            return ShowPage();
        case eButtonID::Close:
            if (m_callback) m_callback(AppMessageBoxButton::eButtonID::Close);
            return;
    }
}

void AppHelpMenuWindow::HideEndCallback() {
    // Back to null and not just emptied, since Show loads pictures when there is no list.
    m_sprite_set_list.reset();
    for (const std::string& name : m_info.resource_str_list) {
        if (name.empty()) continue;
        DropPicture(name + "_A");
        DropPicture(name + "_B");
    }
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_PRI);
    m_current_page = 0;
    GetSceneObject()->SetActive(false);
}

void AppHelpMenuWindow::Release() {
    AppPopupBase::Release();
    // Hiding leaves the delegate in place; this is where the window lets go of its target.
    m_callback = nullptr;
}

void AppHelpMenuWindowItem::Describe(Fields<AppHelpMenuWindowItem>& fields) {
    fields.Inherit<AppTableViewLayoutItem>();
    fields.Add("IMAGE_COM", &AppHelpMenuWindowItem::IMAGE_COM);
}

void AppHelpMenuWindowItem::InitItem(const stSettingInfo& info) {
    m_info = info;
    if (IMAGE_COM) IMAGE_COM->SetSprite(info.sprite);
    SetSize(info.size);
}

// Creates and fills the row in one step. An index outside the list still returns the object, just
// without settings.
Ref<SceneObject> AppHelpMenuWindowItemInterface::GetTableItemObject(int index, View) {
    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(ROW_PATH);
    const Ref<SceneObject> object = blueprint ? Clone(blueprint) : nullptr;
    const auto row = object ? object->GetComponent<AppHelpMenuWindowItem>() : nullptr;
    if (row && m_list && index >= 0 && index < m_list->GetCount()) row->InitItem(m_list->Item(index));
    return object;
}
