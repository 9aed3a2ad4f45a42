/*
 * Fills and clears the rows of the category, chapter and section lists. InitItem copies the row's
 * settings, registers its buttons and then sets text, pictures and icons, while ReleaseItem takes
 * the buttons back and gives up the sprite if the row holds one. The held sprite is kept for as
 * long as it is set and is released under the name in m_info, so a row has to be released before
 * it gets settings with another resource_str.
 */
#include "menus/championship/AppChampionshipMenuItems.h"

#include "base/Enum.h"
#include "base/Format.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/gui/vqComponents.h"
#include "framework/object/vqResource.h"
#include "menus/championship/AppMenuChampionshipDataUtility.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppChampionshipCategoryMenuItem);
REGISTER_TYPE(AppChampionshipChapterMenuItem);
REGISTER_TYPE(AppChampionshipSectionMenuItem);

using eAchievementState = AppMenuChampionshipDataUtility::eAchievementState;
using eButtonMode = AppButtonStyleComponent::eButtonMode;

namespace {

constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;
constexpr int CLONE_CACHE_TAG = 3;
constexpr char MET_SPRITE[] = "Sprite/menu/Common/reward";
constexpr char UNMET_SPRITE[] = "Sprite/menu/Common/reward_bg";
/// The section type whose fee is shown on the row.
constexpr int TICKET_SECTION = 2;

void RegisterButton(int group, int id, const Ref<SceneObject>& button) {
    if (!button) return;
    auto& hub = AppButtonEventManager::Instance();
    // Rows are filled more than once. The old registration goes first, so a button does not stay
    // listed under an earlier id.
    hub.DeleteButton(group, button);
    hub.RegistButton(group, id, button, AppButtonEvent::eButtonActionType::Button, LONG_PRESS_TIME,
                     Vector2{LONG_PRESS_BLUR, LONG_PRESS_BLUR});
}

void ResetButtonLook(const Ref<SceneObject>& button) {
    if (const auto face = button ? button->GetComponent<AppButton>() : nullptr) face->StartResetAnimation();
}

void ShowEndDate(const Ref<vqGui::AppTextComponent>& label, const std::string& end_date) {
    if (!label) return;
    // An empty date hides the whole label, so a row used again does not show the date of its last
    // entry.
    label->GetSceneObject()->SetActive(!end_date.empty());
    if (!end_date.empty()) label->SetText(end_date, true);
}

/// Each icon of the row's state shows, and its loop is asked for in step with the other rows'.
void ShowStateIcons(AppChampionshipMenuItemBase& row, int state, const Ref<SceneObject>& new_icon,
                    const Ref<SceneObject>& clear_icon, const Ref<SceneObject>& complete_icon) {
    using eAnimState = AppChampionshipMenuItemBase::eAnimState;
    // The tuples hold references to the caller's icons, so the table is good only within this
    // call.
    const std::tuple<const Ref<SceneObject>&, eAchievementState, eAnimState> icons[] = {
        {new_icon, eAchievementState::New, eAnimState::NewState},
        {clear_icon, eAchievementState::Clear, eAnimState::ClearState},
        {complete_icon, eAchievementState::Complete, eAnimState::CompleteState},
    };
    for (const auto& [icon, shown_for, animation] : icons) {
        // Each icon is switched on or off on every fill, so a state that matches none of the three
        // hides them all. The animation is asked for even if the row has no object for that icon.
        const bool shown = state == ToInt(shown_for);
        if (icon) icon->SetActive(shown);
        if (shown) row.StartStateAnimation(animation);
    }
}

} // namespace

// A category

void AppChampionshipCategoryMenuItem::Describe(Fields<AppChampionshipCategoryMenuItem>& fields) {
    using I = AppChampionshipCategoryMenuItem;
    fields.Inherit<AppChampionshipMenuItemBase>();
    fields.Add("IMAGE_COM", &I::IMAGE_COM);
}

void AppChampionshipCategoryMenuItem::InitItem(const std::any& info, bool end_in_animation) {
    const auto* setting = std::any_cast<stSettingInfo>(&info);
    // Settings of another type leave the row as it was, buttons included.
    if (!setting) return;
    m_info = *setting;
    // A sprite already held is not fetched again, so filling the row twice still pairs with the
    // single release in ReleaseItem.
    if (!m_sprite && !m_info.resource_str.empty())
        m_sprite = AppAssetBundleSpriteCache::GetInstance().GetSpriteChamponshipList(m_info.resource_str, false);
    RegisterButton(MENU_BUTTON_PRIO, m_info.button_id + BUTTON_ID_BASE, BUTTON_OBJ);

    ShowRow(m_info.text, end_in_animation, m_info.time_limit, m_info.rest_time);
    if (IMAGE_COM) {
        // Without a sprite the image object is switched off, so no blank picture is drawn.
        IMAGE_COM->GetSceneObject()->SetActive(m_sprite != nullptr);
        IMAGE_COM->SetSprite(m_sprite);
    }
    ResetButtonLook(BUTTON_OBJ);
}

void AppChampionshipCategoryMenuItem::ReleaseItem() {
    if (BUTTON_OBJ) AppButtonEventManager::Instance().DeleteButton(MENU_BUTTON_PRIO, BUTTON_OBJ);
    if (!m_sprite) return;
    // The flag must be the one InitItem fetched with: false for categories, true for chapters.
    AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRefChampionshipList(m_info.resource_str, false);
    m_sprite = nullptr;
}

// A chapter

void AppChampionshipChapterMenuItem::Describe(Fields<AppChampionshipChapterMenuItem>& fields) {
    using I = AppChampionshipChapterMenuItem;
    fields.Inherit<AppChampionshipMenuItemBase>();
    fields.Add("MASK_OBJ", &I::MASK_OBJ);
    fields.Add("MASK_IMAGE", &I::MASK_IMAGE);
    fields.Add("NEW_ICON", &I::NEW_ICON);
    fields.Add("CLEAR_ICON", &I::CLEAR_ICON);
    fields.Add("COMPLETE_ICON", &I::COMPLETE_ICON);
    fields.Add("END_DATE_TEXT_COM", &I::END_DATE_TEXT_COM);
}

void AppChampionshipChapterMenuItem::InitItem(const std::any& info, bool end_in_animation) {
    const auto* setting = std::any_cast<stSettingInfo>(&info);
    if (!setting) return;
    m_info = *setting;
    // Requests left from the last fill are dropped before ShowStateIcons asks for new ones;
    // otherwise a row that was new and is now cleared could still play the old loop.
    DropStateRequests();
    if (!m_sprite && !m_info.resource_str.empty())
        m_sprite = AppAssetBundleSpriteCache::GetInstance().GetSpriteChamponshipList(m_info.resource_str, true);

    const int id = m_info.button_id + BUTTON_ID_BASE;
    RegisterButton(MENU_BUTTON_PRIO, id, BUTTON_OBJ);
    // A chapter that is not enabled keeps its button registered and only takes the Negative mode,
    // so the style must be set after RegisterButton has put the id in place.
    AppButtonEventManager::Instance().ButtonStyleEvent().SetStyleButtonModeEnableRate(
        false, MENU_BUTTON_PRIO, id, m_info.enable ? eButtonMode::Positive : eButtonMode::Negative, m_info.enable,
        !m_info.enable, true, true);

    ShowRow(m_info.text, end_in_animation, m_info.time_limit, m_info.rest_time);
    if (MASK_OBJ) MASK_OBJ->SetActive(m_sprite != nullptr);
    if (MASK_IMAGE) MASK_IMAGE->SetSprite(m_sprite);
    ShowEndDate(END_DATE_TEXT_COM, m_info.end_date);
    ShowStateIcons(*this, m_info.state, NEW_ICON, CLEAR_ICON, COMPLETE_ICON);
    ResetButtonLook(BUTTON_OBJ);
}

void AppChampionshipChapterMenuItem::ReleaseItem() {
    if (BUTTON_OBJ) AppButtonEventManager::Instance().DeleteButton(MENU_BUTTON_PRIO, BUTTON_OBJ);
    // The button is removed in any case; only the sprite release depends on one being held.
    if (!m_sprite) return;
    AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRefChampionshipList(m_info.resource_str, true);
    m_sprite = nullptr;
}

// A section

AppChampionshipSectionMenuItem::stSettingInfo AppChampionshipSectionMenuItem::stSettingInfo::Create(int button_id,
                                                                                                    std::string text) {
    // Only the id and the text are set. The remaining fields keep their defaults until the caller
    // fills them.
    stSettingInfo info;
    info.button_id = button_id;
    info.text = std::move(text);
    return info;
}

void AppChampionshipSectionMenuItem::Describe(Fields<AppChampionshipSectionMenuItem>& fields) {
    using I = AppChampionshipSectionMenuItem;
    fields.Inherit<AppChampionshipMenuItemBase>();
    fields.Add("NEW_ICON", &I::NEW_ICON);
    fields.Add("CLEAR_ICON", &I::CLEAR_ICON);
    fields.Add("COMPLETE_ICON", &I::COMPLETE_ICON);
    fields.Add("REWARD_ICON_COM_LIST", &I::REWARD_ICON_COM_LIST);
    fields.Add("REWARD_DETAIL_BUTTON_OBJ", &I::REWARD_DETAIL_BUTTON_OBJ);
    fields.Add("ENTRY_COST_OBJ", &I::ENTRY_COST_OBJ);
    fields.Add("ENTRY_COST_TEXT_COM", &I::ENTRY_COST_TEXT_COM);
    fields.Add("END_DATE_TEXT_COM", &I::END_DATE_TEXT_COM);
}

void AppChampionshipSectionMenuItem::InitItem(const std::any& info, bool end_in_animation) {
    const auto* setting = std::any_cast<stSettingInfo>(&info);
    if (!setting) return;
    m_info = *setting;
    DropStateRequests();
    // A section row has two buttons, so its ids go in pairs: button_id 3 gives BUTTON_ID_BASE + 6
    // for the row and BUTTON_ID_BASE + 7 for the reward detail. Code that maps an id back to a
    // section has to halve the offset.
    RegisterButton(MENU_BUTTON_PRIO, m_info.button_id * 2 + BUTTON_ID_BASE, BUTTON_OBJ);
    RegisterButton(MENU_BUTTON_PRIO, m_info.button_id * 2 + BUTTON_ID_BASE + 1, REWARD_DETAIL_BUTTON_OBJ);

    ShowRow(m_info.text, end_in_animation, m_info.time_limit, m_info.rest_time);
    ShowEndDate(END_DATE_TEXT_COM, m_info.end_date);
    ShowStateIcons(*this, m_info.state, NEW_ICON, CLEAR_ICON, COMPLETE_ICON);

    // Stops at the shorter of the two lists. With three icons and two achievements the third icon
    // is not touched.
    for (size_t i = 0; i < REWARD_ICON_COM_LIST.size() && i < m_info.achievement.size(); ++i) {
        if (!REWARD_ICON_COM_LIST[i]) continue;
        // A count of 1 or more shows the met picture, 0 or less the unmet one.
        REWARD_ICON_COM_LIST[i]->SetSprite(
            vqResource::Load<Sprite>(m_info.achievement[i] >= 1 ? MET_SPRITE : UNMET_SPRITE, false, CLONE_CACHE_TAG));
    }
    // The fee object is switched on every fill, so a row used before for a ticket section hides it
    // again. With an entry_cost_item_num of 5 the text reads チケット5枚.
    const bool shows_fee = m_info.section_type == TICKET_SECTION;
    if (ENTRY_COST_OBJ) ENTRY_COST_OBJ->SetActive(shows_fee);
    if (shows_fee && ENTRY_COST_TEXT_COM)
        ENTRY_COST_TEXT_COM->SetText(Format("チケット{0}{1}", m_info.entry_cost_item_num, "枚"), true);
    ResetButtonLook(BUTTON_OBJ);
}

void AppChampionshipSectionMenuItem::ReleaseItem() {
    // The state animation is stopped before the buttons go. Section rows hold no cached sprite, so
    // nothing else has to be given back.
    StopStateAnimation();
    auto& hub = AppButtonEventManager::Instance();
    if (BUTTON_OBJ) hub.DeleteButton(MENU_BUTTON_PRIO, BUTTON_OBJ);
    if (REWARD_DETAIL_BUTTON_OBJ) hub.DeleteButton(MENU_BUTTON_PRIO, REWARD_DETAIL_BUTTON_OBJ);
}

AppChampionshipSectionMenuItem::eButtonID AppChampionshipSectionMenuItem::GetButtonId(Ref<SceneObject> button) const {
    // The null test matters when the row has no reward button: a null argument would equal the
    // unset field and count as RewardDetail. Every other object counts as the row itself.
    return button && button == REWARD_DETAIL_BUTTON_OBJ ? eButtonID::RewardDetail : eButtonID::Item;
}
