/*
 * Draws a support card as a small icon, supplies such icons to a table view and fills the card
 * slots of a team with them. Filling an icon stores the card and then sets picture, new mark and
 * limit-break number from it. The picture comes from the shared sprite cache and has to be given
 * back under the same category, resource name and size, so the table view's delete hooks and the
 * slot's release both end in `ReleaseIcon`. A slot needs `Create` before `InitItem`, because
 * filling a slot without an icon object only sets its button, label and background.
 */
#include "menus/supportcard/AppMenuSupportCardSimpleIcon.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "menus/supportcard/AppSupportCardDetailData.h"
#include "storage/AppLocalize.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "ui/button/AppButton.h"
#include "ui/icon/AppMenuIcon.h"
#include "ui/screen/AppBatchComponent.h"
#include "ui/text/AppGraphicStyleComponent.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuSupportCardSimpleIcon);
REGISTER_TYPE(AppCardSlotComponent);

namespace {

using Icon = AppMenuSupportCardSimpleIcon;

constexpr auto ICON_CATEGORY = AppAssetBundleSpriteCache::eCategory::SupportCardSS;
constexpr auto ICON_SIZE = AppAssetBundleSpriteCache::eIconSize::M;
constexpr char FLASH_CLIP[] = "FlashIcon";
constexpr int TEXT_ATTACK = 2403;
constexpr int TEXT_DEFENCE = 2404;

// Looks on the object itself first and then among its children, so the icon may sit below the
// item's root. A null object gives null, which lets callers test the result alone.
Ref<Icon> IconOf(const Ref<SceneObject>& obj) {
    if (!obj) return nullptr;
    if (const Ref<Icon> own = obj->GetComponent<Icon>()) return own;
    return obj->GetComponentInChildren<Icon>();
}

// The loaded blueprint is only the pattern; each caller gets its own clone to fill and delete.
// Null when the blueprint can't be loaded.
Ref<SceneObject> CopyIconBlueprint() {
    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(Icon::PATH);
    return blueprint ? Clone(blueprint) : nullptr;
}

} // namespace

void Icon::Describe(Fields<Icon>& fields) {
    fields.Inherit<AppIconObjectBaseTableViewLayout>();
    fields.Add("IMAGE", &Icon::IMAGE);
    fields.Add("NEW_ICON", &Icon::NEW_ICON);
    fields.Add("LIMIT_BREAK_NUM", &Icon::LIMIT_BREAK_NUM);
    fields.Add("FLASH_ANIMATION", &Icon::FLASH_ANIMATION);
}

void Icon::InitItem(std::shared_ptr<AppSupportCardDetailData> card) {
    InitItem(stSettingInfo{std::move(card), true});
}

void Icon::InitItem(stSettingInfo info) {
    m_setting_info = std::move(info);
    InitComponent();
}

void Icon::InitComponent() {
    InitIcon();
    InitNewIcon();
    InitLimitBreakIcon();
}

void Icon::InitIcon() {
    if (!IMAGE) return;
    const auto& card = m_setting_info.support_card_data;
    // No card means an empty slot. Its picture comes from `AppMenuIcon` and not from the sprite
    // cache, so `ReleaseIcon` leaves it alone.
    if (!card) return IMAGE->SetSprite(AppMenuIcon::GetInstance().GetEmptySlotIcon());
    const auto& master = card->GetSupportCardMaster();
    if (!master) return;
    m_icon_image = AppAssetBundleSpriteCache::GetInstance().GetSprite(ICON_CATEGORY, master->resource_idstr, ICON_SIZE);
    // When the cache has no sprite for the name, the image keeps what it showed before.
    if (m_icon_image) IMAGE->SetSprite(m_icon_image);
}

// Every fill hides the mark, so a caller that wants it must call `SetIsNew(true)` after
// `InitItem`.
void Icon::InitNewIcon() {
    SetIsNew(false);
}

void Icon::SetIsNew(bool is_new) {
    if (NEW_ICON) NEW_ICON->GetSceneObject()->SetActive(is_new);
}

void Icon::InitLimitBreakIcon() {
    if (!LIMIT_BREAK_NUM) return;
    const auto& card = m_setting_info.support_card_data;
    const bool shown = card && m_setting_info.disp_limit_break && card->lb_num > 0;
    LIMIT_BREAK_NUM->SetNumber(shown ? card->lb_num - 1 : 0);
}

// The flash clip is started only when the frame goes on; switching it off makes no call to the
// player.
void Icon::SetIconFrameActive(bool active) {
    SetActiveFrameImage(active);
    if (active && FLASH_ANIMATION) FLASH_ANIMATION->Play(FLASH_CLIP);
}

// The name to release is read from the stored card, so this has to run before the icon is given
// another one. Clearing `m_icon_image` makes a repeated call do nothing, and one sprite taken is
// not given back twice.
void Icon::ReleaseIcon() {
    const auto& card = m_setting_info.support_card_data;
    const auto master = card ? card->GetSupportCardMaster() : nullptr;
    if (!master || !m_icon_image) return;
    AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(ICON_CATEGORY, master->resource_idstr, ICON_SIZE);
    m_icon_image = nullptr;
}

// The table view's data source

std::string AppMenuSupportCardSimpleIconInterface::GetTableItemResourceName(int, View) {
    return Icon::PATH;
}

Ref<SceneObject> AppMenuSupportCardSimpleIconInterface::GetTableItemObject(int, View) {
    return CopyIconBlueprint();
}

int AppMenuSupportCardSimpleIconInterface::GetTableItemCount(View) {
    return m_support_card_list ? m_support_card_list->GetCount() : 0;
}

// An index outside the list, or a missing list, leaves the icon as it is.
void AppMenuSupportCardSimpleIconInterface::InitTableItemObject(int index, Ref<SceneObject> obj, View) {
    const Ref<Icon> icon = IconOf(obj);
    if (icon && m_support_card_list && index >= 0 && index < m_support_card_list->GetCount())
        icon->InitItem((*m_support_card_list)[index]);
}

// An item from the cache is filled just like a new one; its former picture was given back by
// `OnDeleteTableItemObjectToCache`.
void AppMenuSupportCardSimpleIconInterface::InitTableItemCacheObject(int index, Ref<SceneObject> obj, View view) {
    InitTableItemObject(index, obj, view);
}

void AppMenuSupportCardSimpleIconInterface::OnDeleteTableItemObjectToCache(int, Ref<SceneObject> obj, View) {
    if (const Ref<Icon> icon = IconOf(obj)) icon->ReleaseIcon();
}

void AppMenuSupportCardSimpleIconInterface::OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View view) {
    OnDeleteTableItemObjectToCache(index, obj, view);
}

// A card slot of team editing

void AppCardSlotComponent::Describe(Fields<AppCardSlotComponent>& fields) {
    using C = AppCardSlotComponent;
    fields.Add("ICON_BUTTON", &C::ICON_BUTTON);
    fields.Add("ICON_PARENT", &C::ICON_PARENT);
    fields.Add("SKILL_NAME_BG_COM", &C::SKILL_NAME_BG_COM);
    fields.Add("SKILL_NAME_COM", &C::SKILL_NAME_COM);
    fields.Add("MATCH_ICON_COM", &C::MATCH_ICON_COM);
    fields.Add("IMAGE_STYLE_COM", &C::IMAGE_STYLE_COM);
    fields.Add("LABEL_STYLE_COM", &C::LABEL_STYLE_COM);
    fields.Add("BG_RIGHT_IMAGE_STYLE", &C::BG_RIGHT_IMAGE_STYLE);
    fields.Add("BG_LEFT_IMAGE_STYLE", &C::BG_LEFT_IMAGE_STYLE);
}

void AppCardSlotComponent::Create() {
    // An icon that already exists is kept, so calling this again is harmless. `Destroy` clears the
    // object, after which a new one can be made.
    if (!ICON_PARENT || m_icon_obj) return;
    m_icon_obj = CopyIconBlueprint();
    if (!m_icon_obj) return;
    vqSceneObject::AddChild(ICON_PARENT, m_icon_obj);
    m_icon_com = m_icon_obj->GetComponent<Icon>();
}

void AppCardSlotComponent::InitItem(stItemInfo info, bool is_skill_name) {
    m_info = std::move(info);
    m_is_skill_name = is_skill_name;
    InitComponent();
}

void AppCardSlotComponent::InitComponent() {
    if (ICON_BUTTON) ICON_BUTTON->SetEnabled(m_info.edit);
    // A null card is passed on as well: the icon then shows the empty-slot picture.
    if (m_icon_com) m_icon_com->InitItem(m_info.support_card_detail_data);
    ChangeSkillNameText(m_is_skill_name);
    if (MATCH_ICON_COM) MATCH_ICON_COM->SetActive(false);
}

// Swaps the label between skill name and values using the stored item, without touching the icon.
// With id 0 the text is emptied, but the background is still coloured.
void AppCardSlotComponent::ChangeSkillNameText(bool is_skill_name) {
    m_is_skill_name = is_skill_name;
    if (SKILL_NAME_COM) {
        if (m_info.id != 0) {
            SetSkillNameTextAndColor();
        } else {
            SKILL_NAME_COM->SetText("");
        }
    }
    if (SKILL_NAME_BG_COM) SetSkillNameBGColor();
}

// The caller has already checked `SKILL_NAME_COM`. Without at least two colours in the style,
// neither colour nor text changes. For a skill name, colour 0 stands for matching works and 1 for
// differing ones.
void AppCardSlotComponent::SetSkillNameTextAndColor() {
    if (!LABEL_STYLE_COM || LABEL_STYLE_COM->GetColorList().size() < 2) return;
    if (m_is_skill_name) {
        LABEL_STYLE_COM->SetColorStyle(m_info.work_match ? 0 : 1);
        SKILL_NAME_COM->SetText(m_info.skill_name);
        return;
    }
    // The values use colour 0 whether or not the works match. Attack 120 and defence 80 give two
    // lines, each a localized word followed by its number.
    LABEL_STYLE_COM->SetColorStyle(0);
    SKILL_NAME_COM->SetText(AppLocalize::GetMsg(TEXT_ATTACK) + " " + std::to_string(m_info.attack) + "\n" +
                            AppLocalize::GetMsg(TEXT_DEFENCE) + " " + std::to_string(m_info.defence));
}

void AppCardSlotComponent::SetSkillNameBGColor() {
    if (!IMAGE_STYLE_COM || IMAGE_STYLE_COM->GetColorList().size() < 2) return;
    // The same choice as for the text: a skill name without a match gives 1, while the values
    // without a match give 0.
    const int style = m_is_skill_name && !m_info.work_match ? 1 : 0;
    SKILL_NAME_BG_COM->color = IMAGE_STYLE_COM->GetColorList()[style];
}

// The two halves change together; if either is missing, neither does.
void AppCardSlotComponent::SetActiveFrame(bool active) {
    if (!BG_RIGHT_IMAGE_STYLE || !BG_LEFT_IMAGE_STYLE) return;
    BG_RIGHT_IMAGE_STYLE->SetSpriteStyle(active ? 0 : 1);
    BG_LEFT_IMAGE_STYLE->SetSpriteStyle(active ? 0 : 1);
}

void AppCardSlotComponent::ReleaseItem() {
    if (m_icon_com) m_icon_com->ReleaseIcon();
}

void AppCardSlotComponent::Destroy() {
    ReleaseItem();
    if (m_icon_com) m_icon_com->ReleaseIcon();
    m_icon_com = nullptr;
    if (m_icon_obj) {
        vqSceneObject::RemoveParent(m_icon_obj);
        vqSceneObject::Delete(m_icon_obj);
    }
    m_icon_obj = nullptr;
}
