/*
 * Fills one grid cell with a support card. Initialize copies the owner's row, makes the detail
 * data when the row lacks it, and derives the picture, filters, marks and label from that. The
 * order of steps matters: the filter step settles whether the card can be picked, and the
 * equipment mark and the button come after it and read what it left. Release gives back the sprite
 * reference and the button, and ReInitialize is a Release followed by Initialize in the same view
 * mode. Sprites come from a shared cache by resource name, so the cell remembers the name its
 * picture was taken for.
 */
#include "menus/supportcard/AppSupportCardIconTableViewLayout.h"

#include <algorithm>

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "menus/supportcard/AppSupportCardDetailData.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/icon/AppMenuIcon.h"
#include "ui/screen/AppBatchComponent.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppSupportCardIconTableViewLayout);

namespace {

using CardCell = AppSupportCardIconTableViewLayout;
using eMode = AppMenuConst::eSupportCardMenuMode;
using eFilterImageType = CardCell::eFilterImageType;

// Category and size have to be the same when a sprite is taken and when it is given back, so both
// calls use these constants.
constexpr auto ICON_CATEGORY = AppAssetBundleSpriteCache::eCategory::SupportCardSS;
constexpr auto ICON_SIZE = AppAssetBundleSpriteCache::eIconSize::M;
constexpr char LEVEL_MARK[] = "Lv.";

void SetActiveIfAny(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Switches the object that the component sits on. A plain object reference takes the overload
// above, which wins as the non-template.
template <class Component>
void SetActiveIfAny(const Ref<Component>& component, bool active) {
    if (component) component->GetSceneObject()->SetActive(active);
}

// A missing list holds nothing, so an owner that passes no list blocks no card.
bool Contains(const Array<int>& list, int value) {
    return list && std::ranges::find(list, value) != list.end();
}

} // namespace

// The button numbers go to 0, which is a valid pair and not "no button". Whether the cell holds a
// button is told by `m_btn_group` and `m_btn_priority`, which Release sets to -1 itself.
void CardCell::stSettingInfo::Clear() {
    btn_group_pri = 0;
    btn_pri = 0;
    support_card_data = nullptr;
    master_support_card_data = nullptr;
    support_card_detail_data = nullptr;
    main_support_card_id_list = nullptr;
    partner_support_card_id_list = nullptr;
    works_id = -1;
    edit_mode = eEditMode::None;
    silent = false;
    use_deck = false;
    disable_sell_select = false;
    batch_number = 0;
}

void CardCell::Describe(Fields<CardCell>& fields) {
    fields.Inherit<AppIconObjectBaseTableViewLayout>();
    fields.Add("IMAGE", &CardCell::IMAGE);
    fields.Add("ICON_FRAME", &CardCell::ICON_FRAME);
    fields.Add("TEXT_BG_OBJ", &CardCell::TEXT_BG_OBJ);
    fields.Add("TEXT", &CardCell::TEXT);
    fields.Add("WORKS_ICON_IMAGE", &CardCell::WORKS_ICON_IMAGE);
    fields.Add("EQUIPMENT_IMAGE", &CardCell::EQUIPMENT_IMAGE);
    fields.Add("BUTTON", &CardCell::BUTTON);
    fields.Add("CHARA_ICON_PARENT", &CardCell::CHARA_ICON_PARENT);
    fields.Add("REMOVE_ICON_PARENT", &CardCell::REMOVE_ICON_PARENT);
    fields.Add("BATCH_COM", &CardCell::BATCH_COM);
    fields.Add("LIMIT_BREAK_NUM", &CardCell::LIMIT_BREAK_NUM);
    fields.Add("LOCK_FILTER_IMAGE", &CardCell::LOCK_FILTER_IMAGE);
    fields.Add("LV_MAX_FILTER_IMAGE", &CardCell::LV_MAX_FILTER_IMAGE);
    fields.Add("TAG_CHARA1_FILTER_IMAGE", &CardCell::TAG_CHARA1_FILTER_IMAGE);
    fields.Add("TAG_CHARA2_FILTER_IMAGE", &CardCell::TAG_CHARA2_FILTER_IMAGE);
    fields.Add("EQUIPPED_FILTER_IMAGE", &CardCell::EQUIPPED_FILTER_IMAGE);
}

// Without card data the picture, filter and label steps are skipped, but the kind, the button and
// the badge are still set. The result is true either way.
bool CardCell::Initialize(eViewMode mode, const stSettingInfo& info, bool is_select) {
    AppIconObjectBaseTableViewLayout::Initialize();
    if (!m_flag) m_flag = std::make_unique<vqFlag>();
    // InitInUseFilter only turns bits on, so a reused cell would otherwise keep the favourite and
    // deck bits of the card before.
    m_flag->Clear();

    m_setting_info = info;
    m_view_mode = mode;
    m_btn_group = info.btn_group_pri;
    m_btn_priority = info.btn_pri;
    m_edit_mode = info.edit_mode;

    // A reference into the cell's own copy of the row: detail data made below is stored there, and
    // the later steps read it from there.
    auto& detail = m_setting_info.support_card_detail_data;
    if (!detail && m_setting_info.support_card_data)
        detail = std::make_shared<AppSupportCardDetailData>(*m_setting_info.support_card_data);
    // Tests the owner's row and not `detail`, which may just have been filled: when both a
    // player's card and a master row are given without detail data, the master row wins.
    if (m_setting_info.master_support_card_data && !info.support_card_detail_data)
        detail = std::make_shared<AppSupportCardDetailData>(*m_setting_info.master_support_card_data);

    if (detail) {
        SetIconImage();
        // Has to run before InitEquipment, which looks at whether the filter is showing, and
        // before InitButton, which reads `m_click_enable`.
        InitInUseFilter();
        InitWorksIcon();
        InitEquipment();
        InitViewMode();
    }
    InitIconKind();
    InitButton();
    SetBatchNumber(m_setting_info.batch_number);
    // `lb_num` counts from 1 for a card never broken, so 1 shows 0 and 4 shows 3; a row with 0
    // shows 0 too, not -1.
    if (detail && LIMIT_BREAK_NUM) LIMIT_BREAK_NUM->SetNumber(std::max(detail->lb_num - 1, 0));

    if (m_setting_info.icon_type == eIconType::Image) {
        if (BUTTON) BUTTON->SetEnabled(false);
    } else {
        InitSelectFrame(is_select);
    }
    return true;
}

// `info` must not refer to the cell's own row, because Release clears that before Initialize reads
// it. GetSettingInfo returns a copy, so its result can be passed here.
bool CardCell::ReInitialize(const stSettingInfo& info, bool is_select) {
    const eViewMode mode = m_view_mode;
    Release();
    return Initialize(mode, info, is_select);
}

void CardCell::Release() {
    m_flag = nullptr;
    ReleaseIconImage();
    m_setting_info.Clear();
    if (m_btn_group >= 0 && m_btn_priority >= 0)
        AppButtonEventManager::Instance().DeleteButtonPri(m_btn_group, m_btn_priority);
    // With the pair at -1 a second Release leaves the button manager alone, where another cell may
    // by then use the same numbers.
    m_btn_group = m_btn_priority = -1;
}

void CardCell::SetIconImage() {
    // A cell that is shown again gives back what it held, so that it never holds two references.
    ReleaseIconImage();
    const auto& detail = *m_setting_info.support_card_detail_data;
    // Returns before the frame as well, so a card without a resource name keeps whatever frame the
    // cell had.
    if (!IMAGE || detail.resource_idstr.empty()) return;
    // When the cache has no sprite, name and picture stay empty and there is nothing to give back
    // later; the frame is still set by rarity.
    if (const Ref<Sprite> sprite =
            AppAssetBundleSpriteCache::GetInstance().GetSprite(ICON_CATEGORY, detail.resource_idstr, ICON_SIZE)) {
        m_icon_name = detail.resource_idstr;
        m_icon_image = sprite;
        IMAGE->SetSprite(sprite);
    }
    if (ICON_FRAME) ICON_FRAME->SetSprite(AppMenuIcon::GetInstance().GetFrameIcon(detail.rarity));
}

void CardCell::ReleaseIconImage() {
    // `m_icon_image` is the sign that a reference is held, which makes a repeated call harmless.
    if (!m_icon_image) return;
    AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(ICON_CATEGORY, std::exchange(m_icon_name, {}), ICON_SIZE);
    // Clears the image only while it still shows this cell's sprite; one that was put there since
    // stays.
    if (IMAGE && IMAGE->GetSprite() == m_icon_image) IMAGE->SetSprite(nullptr);
    m_icon_image = nullptr;
}

void CardCell::InitIconKind() {
    switch (m_setting_info.icon_type) {
        case eIconType::Icon:
            SetActiveIfAny(CHARA_ICON_PARENT, true);
            SetActiveIfAny(REMOVE_ICON_PARENT, false);
            break;
        case eIconType::Remove:
            SetActiveIfAny(CHARA_ICON_PARENT, false);
            SetActiveIfAny(REMOVE_ICON_PARENT, true);
            break;
        case eIconType::Image: break;
    }
}

// Runs only with detail data present, since the level, attack and defence labels read it
// unchecked.
void CardCell::InitViewMode() {
    switch (m_view_mode) {
        case eViewMode::Normal: return InitNormalMode();
        case eViewMode::Obtain: return InitObtainMode();
        case eViewMode::Level: return InitLevelMode();
        case eViewMode::Attack: return InitAttackMode();
        case eViewMode::Defence: return InitDefenceMode();
        case eViewMode::Use: return InitUseMode();
        case eViewMode::Rare: return InitRareMode();
        case eViewMode::LimitBreak: return InitLimitBreak();
        case eViewMode::Shop: return InitShopMode();
    }
}

// The text is replaced even when the label is hidden, so a reused cell doesn't bring back the old
// one.
void CardCell::SetLabel(bool shown, std::string text) {
    SetActiveIfAny(TEXT_BG_OBJ, shown);
    if (TEXT) TEXT->SetText(std::move(text), true);
}

void CardCell::SetLevelLabel() {
    SetLabel(true, LEVEL_MARK + std::to_string(m_setting_info.support_card_detail_data->level));
}

void CardCell::InitNormalMode() {
    SetLabel(false, {});
}

// Obtain, Rare and LimitBreak have no value of their own to print and show the level, such as
// "Lv.35".
void CardCell::InitObtainMode() {
    InitLevelMode();
}

void CardCell::InitLevelMode() {
    SetLevelLabel();
}

void CardCell::InitAttackMode() {
    SetLabel(true, std::to_string(m_setting_info.support_card_detail_data->m_btl_attack));
}

void CardCell::InitDefenceMode() {
    SetLabel(true, std::to_string(m_setting_info.support_card_detail_data->m_btl_defence));
}

// Keeps the label's background up with an empty text, as Shop does, while Normal hides the
// background too.
void CardCell::InitUseMode() {
    SetLabel(true, {});
}

void CardCell::InitRareMode() {
    InitLevelMode();
}

void CardCell::InitLimitBreak() {
    InitLevelMode();
}

void CardCell::InitShopMode() {
    SetLabel(true, {});
}

// At most one mark shows at a time: a later call replaces the mark of an earlier one, and None
// hides all five.
void CardCell::ShowFilterImage(eFilterImageType type) {
    SetActiveIfAny(LOCK_FILTER_IMAGE, type == eFilterImageType::Lock);
    SetActiveIfAny(LV_MAX_FILTER_IMAGE, type == eFilterImageType::LvMax);
    SetActiveIfAny(TAG_CHARA1_FILTER_IMAGE, type == eFilterImageType::TagChara1);
    SetActiveIfAny(TAG_CHARA2_FILTER_IMAGE, type == eFilterImageType::TagChara2);
    SetActiveIfAny(EQUIPPED_FILTER_IMAGE, type == eFilterImageType::Equip);
}

bool CardCell::IsInDeck() const {
    const int64_t id = m_setting_info.support_card_detail_data->id;
    // Without this, a detail with id 0 would match a deck place that holds 0.
    if (id == 0) return false;
    const auto slots = AppUserDataHelper::GetUserDeckSetDataList();
    return slots && std::ranges::any_of(slots, [&](const auto& slot) {
               return slot && (slot->user_support_card_id1 == id || slot->user_support_card_id2 == id ||
                               slot->user_support_card_id3 == id);
           });
}

void CardCell::InitInUseFilter() {
    SetActiveFilterImage(false);
    if (m_setting_info.mode == eMode::Sell) {
        ShowFilterImage(eFilterImageType::None);
        // A full selection only dims the cell. `m_click_enable` is set to true just below, so the
        // card still takes clicks unless a later check blocks it.
        if (m_setting_info.disable_sell_select) SetActiveFilterImage(true);
    }
    m_click_enable = true;

    const auto& detail = m_setting_info.support_card_detail_data;
    if (!detail) return;
    const auto& master = detail->GetSupportCardMaster();
    switch (m_setting_info.mode) {
        case eMode::List:
        case eMode::Window: break;
        case eMode::Edit: InitTagEditFilter(); break;
        case eMode::Strength:
            // The cap is the one for the card's present limit-break count. With a cap of 40, level
            // 39 can still be picked and level 40 is dimmed and blocked. Without a master row the
            // check is skipped.
            if (master && detail->level >= master->GetLevelMaxByLb(detail->lb_num)) {
                SetActiveFilterImage(true);
                ShowFilterImage(eFilterImageType::LvMax);
                m_click_enable = false;
            }
            break;
        case eMode::LimitBreak:
            if (master && detail->lb_num >= master->lb_num_max) {
                SetActiveFilterImage(true);
                m_click_enable = false;
            }
            ShowFilterImage(eFilterImageType::None);
            break;
        case eMode::MaterialSelect:
        case eMode::Sell:
            // Both checks run, so a favourite that is also in a deck gets both flags, but shows
            // the Equip mark because that one is set last.
            if (detail->favorite_flg != 0) {
                SetActiveFilterImage(true);
                ShowFilterImage(eFilterImageType::Lock);
                m_click_enable = false;
                m_flag->On(eFlag::eFavorite);
            }
            if (IsInDeck()) {
                SetActiveFilterImage(true);
                ShowFilterImage(eFilterImageType::Equip);
                m_click_enable = false;
                m_flag->On(eFlag::eUseDeck);
            }
            break;
        case eMode::Shop: m_click_enable = true; break;
        // Takes no click, yet is not dimmed here.
        case eMode::Medal: m_click_enable = false; break;
    }
}

// Each side is checked against the other's list. If the main character wears master id 12, every
// copy of 12 is dimmed with the TagChara1 mark while the partner is edited. Edit mode None blocks
// nothing.
void CardCell::InitTagEditFilter() {
    ShowFilterImage(eFilterImageType::None);
    const AppSupportCardDetailData& card = *m_setting_info.support_card_detail_data;
    // By master id: a kind that one of the tag wears is kept from the other, even as a second copy, and each copy of
    // it carries the mark of the one who wears that kind.
    const auto keep_from = [&](const Array<int>& kinds, eFilterImageType mark) {
        if (!Contains(kinds, static_cast<int>(card.master_id))) return;
        SetActiveFilterImage(true);
        ShowFilterImage(mark);
        m_click_enable = false;
    };
    if (m_edit_mode == eEditMode::Partner) {
        keep_from(m_setting_info.main_support_card_id_list, eFilterImageType::TagChara1);
    } else if (m_edit_mode == eEditMode::Main) {
        keep_from(m_setting_info.partner_support_card_id_list, eFilterImageType::TagChara2);
    }
}

// This image serves as the favourite mark: it follows `favorite_flg`, not `works_id`.
void CardCell::InitWorksIcon() {
    SetActiveIfAny(WORKS_ICON_IMAGE, m_setting_info.support_card_detail_data->favorite_flg != 0);
}

void CardCell::InitEquipment() {
    SetActiveIfAny(EQUIPMENT_IMAGE, false);
    const bool filtered = FILTER_IMAGE && FILTER_IMAGE->GetSceneObject()->IsActive();
    // Shown in the strengthening menu only, and only on a card that isn't already dimmed for
    // having reached its cap.
    if (m_setting_info.mode == eMode::Strength && !filtered && IsInDeck()) SetActiveIfAny(EQUIPMENT_IMAGE, true);
}

void CardCell::InitButton() {
    if (m_btn_group < 0 || m_btn_priority < 0 || !BUTTON) return;
    AppButtonEventManager& buttons = AppButtonEventManager::Instance();
    // Takes away what was registered under this pair before, so that setting the cell up again
    // starts from a fresh button.
    buttons.DeleteButtonPri(m_btn_group, m_btn_priority);
    buttons.RegistButton(m_btn_group, m_btn_priority, BUTTON->GetSceneObject());
    // A card that can't be picked still opens its detail on a long press.
    buttons.SetNoClickInputButtonEnable(m_btn_group, m_btn_priority, !m_click_enable);
    buttons.SetSilentButtonEnable(m_btn_group, m_btn_priority, m_setting_info.silent);
}

// In the Edit menu `is_select` is ignored and the frame follows the player's current choice; the
// other menus use the owner's flag.
void CardCell::InitSelectFrame(bool is_select) {
    if (m_setting_info.mode != eMode::Edit) return SetActiveFrameImage(is_select);

    SetActiveFrameImage(false);
    const auto& detail = m_setting_info.support_card_detail_data;
    const auto& masters = m_setting_info.select_support_card_id_list;
    const auto& ids = m_setting_info.select_user_support_card_id_list;
    if (!detail) return;
    // A missing list counts as three empty places.
    const int places = std::min(masters ? masters.Length() : AppMenuConst::SUPPORT_CARD_SLOT_MAX,
                                ids ? ids.Length() : AppMenuConst::SUPPORT_CARD_SLOT_MAX);
    for (int i = 0; ids && i < places && i < ids.Length(); ++i) {
        // Compares the id of the player's own card, so a second copy of the same kind gets no
        // frame. With ids {0, 57, 0}, card 57 matches at the second place, and the zeros match
        // nothing.
        if (ids[i] > 0 && ids[i] == detail->id) return SetActiveFrameImage(true);
    }
}

void CardCell::SetBatchNumber(int number) {
    if (BATCH_COM) BATCH_COM->SetNumber(number);
}

void CardCell::SetActiveFilterImageForSellLimit(bool active) {
    // Relies on the bits that InitInUseFilter sets for the sale and material menus; in the other
    // menus both are clear and the dimming just follows `active`.
    if (IsFavorite() || IsUserDeck()) return;
    SetActiveFilterImage(active);
}
