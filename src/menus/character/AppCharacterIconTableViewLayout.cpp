/*
 * Fills one reusable grid cell from a character record and takes it down again. Initialize stores
 * the setting first and then sets up the parts from those members, which is also what lets
 * Reinitialize swap the record and pass the rest back in. A cell holds two things that must be
 * given back: a counted sprite from the bundle cache and a button registered under a group and
 * priority. Release returns both, and SetIconImage returns the old sprite before it takes a new
 * one.
 */
#include "menus/character/AppCharacterIconTableViewLayout.h"

#include "app/helper/MenuTexts.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "menus/character/AppCharaDetailData.h"
#include "storage/AppLocalize.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/rows/CharacterRows.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/screen/AppBatchComponent.h"
#include "ui/text/AppGraphicStyleComponent.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppCharacterIconTableViewLayout);

namespace {

using eFilterType = AppCharacterIconTableViewLayout::eFilterType;
using eIconType = AppCharacterIconTableViewLayout::eIconType;
using eViewMode = AppCharacterIconTableViewLayout::eViewMode;

// A sprite has to be released with the same category and size that it was taken with, so both
// calls use these constants.
constexpr auto ICON_CATEGORY = AppAssetBundleSpriteCache::eCategory::CharacterIcon;
constexpr auto ICON_SIZE = AppAssetBundleSpriteCache::eIconSize::M;

void SetActiveIfAny(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

std::string Number(int value) {
    return AppMenuHelper::NumFormat(AppMenuConst::eNumType::Normal, value);
}

} // namespace

void AppCharacterIconTableViewLayout::stSettingInfo::Clear(bool is_rel_chara_data) {
    // The record is shared, so disposing it empties it for every other holder as well.
    if (is_rel_chara_data && chara_data) chara_data->Dispose();
    chara_data = nullptr;
    batch_number = 0;
}

void AppCharacterIconTableViewLayout::Describe(Fields<AppCharacterIconTableViewLayout>& fields) {
    fields.Inherit<AppIconObjectBaseTableViewLayout>();
    fields.Add("IMAGE", &AppCharacterIconTableViewLayout::IMAGE);
    fields.Add("IMAGE_STYLE", &AppCharacterIconTableViewLayout::IMAGE_STYLE);
    fields.Add("TEXT", &AppCharacterIconTableViewLayout::TEXT);
    fields.Add("BUTTON", &AppCharacterIconTableViewLayout::BUTTON);
    fields.Add("CHARA_ICON_PARENT", &AppCharacterIconTableViewLayout::CHARA_ICON_PARENT);
    fields.Add("REMOVE_ICON_PARENT", &AppCharacterIconTableViewLayout::REMOVE_ICON_PARENT);
    fields.Add("BATCH_COM", &AppCharacterIconTableViewLayout::BATCH_COM);
    fields.Add("MAX", &AppCharacterIconTableViewLayout::MAX);
    fields.Add("CHARA_LABEL_IMAGE", &AppCharacterIconTableViewLayout::CHARA_LABEL_IMAGE);
    fields.Add("SELECT_LABEL_IMAGE", &AppCharacterIconTableViewLayout::SELECT_LABEL_IMAGE);
    fields.Add("SORT_TEXT_OBJ_ROOT", &AppCharacterIconTableViewLayout::SORT_TEXT_OBJ_ROOT);
}

bool AppCharacterIconTableViewLayout::Initialize(eViewMode mode, const stSettingInfo& info, bool is_select,
                                                 int tag_index, eFilterType filter_type, int btn_gp, int btn_pri) {
    AppIconObjectBaseTableViewLayout::Initialize();

    m_setting_info = info;
    m_view_mode = mode;
    m_btn_group = btn_gp;
    m_btn_priority = btn_pri;
    m_is_select = is_select;
    m_tag_index = tag_index;
    m_filter_type = filter_type;

    InitIconComponent();
    InitButton();
    InitBatch();
    InitSortText();
    // A remove cell has no record but still needs its button, so those parts come before this
    // check. The steps below read the record without testing it; for a cell that stops here, the
    // frame, tag label and MAX mark stay as they were.
    if (!m_setting_info.chara_data) return false;

    SetIconImage();
    InitMaxLevel();
    InitViewModeLabel();
    SetActiveFrameImage(m_is_select);
    SetActiveMainCharaLabelImage(m_tag_index);
    SetActiveFilterImage(m_filter_type != eFilterType::Non);
    return true;
}

bool AppCharacterIconTableViewLayout::Reinitialize(const stSettingInfo& info, bool filter_on) {
    // This turns Selectable into UnSelectable as well; passing false doesn't clear a filter.
    if (filter_on) m_filter_type = eFilterType::UnSelectable;
    return Initialize(m_view_mode, info, m_is_select, m_tag_index, m_filter_type, m_btn_group, m_btn_priority);
}

void AppCharacterIconTableViewLayout::InitIconComponent() {
    switch (m_setting_info.icon_type) {
        case eIconType::Icon:
            SetActiveIfAny(CHARA_ICON_PARENT, true);
            SetActiveIfAny(REMOVE_ICON_PARENT, false);
            break;
        case eIconType::Remove:
            SetActiveIfAny(CHARA_ICON_PARENT, false);
            SetActiveIfAny(REMOVE_ICON_PARENT, true);
            break;
    }
}

void AppCharacterIconTableViewLayout::InitButton() {
    if (m_btn_group < 0 || m_btn_priority < 0 || !BUTTON) return;

    AppButtonEventManager& buttons = AppButtonEventManager::Instance();
    // Clears the slot before it is taken again when the same cell is shown anew. Only the new slot
    // is cleared, so a cell that moves to another group or priority has to go through Release
    // first.
    buttons.DeleteButtonPri(m_btn_group, m_btn_priority);
    buttons.RegistButton(m_btn_group, m_btn_priority, BUTTON);
    // Selectable counts as filtered here, as it does for the dimming: this code only tells Non
    // from the rest. Both options are only ever switched on here, after the button is registered,
    // since they address it by its slot.
    if (m_filter_type != eFilterType::Non) buttons.SetNoClickInputButtonEnable(m_btn_group, m_btn_priority, true);
    if (m_setting_info.silent) buttons.SetSilentButtonEnable(m_btn_group, m_btn_priority, true);
}

void AppCharacterIconTableViewLayout::InitBatch() {
    SetBatchNumber(m_setting_info.batch_number);
}

void AppCharacterIconTableViewLayout::SetBatchNumber(int number) {
    if (BATCH_COM) BATCH_COM->SetNumber(number);
}

void AppCharacterIconTableViewLayout::InitSortText() {
    SetActiveIfAny(SORT_TEXT_OBJ_ROOT, !m_setting_info.hide_sort_text);
}

void AppCharacterIconTableViewLayout::SetIconImage() {
    // A cell that is shown again gives back what it held, so that it never holds two references.
    ReleaseIconImage();
    // A record made from a master row alone has no master copy, so it gets no icon here. The image
    // is then empty, not showing the former character, because the old sprite was released first.
    const auto& master = m_setting_info.chara_data->GetCharaMaster();
    if (!IMAGE || !master || master->resource_idstr.empty()) return;

    m_icon_name = master->resource_idstr;
    m_icon_image = AppAssetBundleSpriteCache::GetInstance().GetSprite(ICON_CATEGORY, m_icon_name, ICON_SIZE);
    IMAGE->SetSprite(m_icon_image);
    // Style 0 is set explicitly, so that a reused cell loses the dimming of its former record.
    if (IMAGE_STYLE) IMAGE_STYLE->SetColorStyle(m_filter_type != eFilterType::Non ? 1 : 0);
}

void AppCharacterIconTableViewLayout::ReleaseIconImage() {
    // By the name that it was taken for: the screen may have disposed the record already. The image lets go too, as
    // the sprite may go with its last reference, and the next record may have none.
    if (!m_icon_image) return;
    AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(ICON_CATEGORY, std::exchange(m_icon_name, {}), ICON_SIZE);
    // The image is cleared only if it still shows this sprite; one that was set from elsewhere
    // stays.
    if (IMAGE && IMAGE->GetSprite() == m_icon_image) IMAGE->SetSprite(nullptr);
    m_icon_image = nullptr;
}

void AppCharacterIconTableViewLayout::InitMaxLevel() {
    const AppCharaDetailData& chara = *m_setting_info.chara_data;
    // At a cap of 80, level 80 shows the mark and 79 hides it. A character built from a master row
    // alone has level 0, so any cap above 0 hides it.
    SetActiveIfAny(MAX, chara.level >= chara.avail_level_max);
}

void AppCharacterIconTableViewLayout::InitViewModeLabel() {
    switch (m_view_mode) {
        case eViewMode::Normal: InitNormalMode(); break;
        case eViewMode::Obtain: InitObtainMode(); break;
        case eViewMode::Level: InitLevelMode(); break;
        case eViewMode::Attack: InitAttackMode(); break;
        case eViewMode::Defence: InitDefenceMode(); break;
        case eViewMode::Use: InitUseMode(); break;
    }
}

void AppCharacterIconTableViewLayout::InitNormalMode() {
    // The empty text is set on purpose: a reused cell would otherwise keep the label of its former
    // mode.
    SetBaseLabel({});
}

void AppCharacterIconTableViewLayout::InitObtainMode() {
    // Sorting by the time of obtaining has no value of its own to show, so the level is shown.
    SetLevelLabel();
}

void AppCharacterIconTableViewLayout::InitLevelMode() {
    SetLevelLabel();
}

void AppCharacterIconTableViewLayout::InitAttackMode() {
    SetBaseLabel(Number(m_setting_info.chara_data->m_btl_attack));
}

void AppCharacterIconTableViewLayout::InitDefenceMode() {
    SetBaseLabel(Number(m_setting_info.chara_data->m_btl_defence));
}

void AppCharacterIconTableViewLayout::InitUseMode() {
    SetBaseLabel({});
}

void AppCharacterIconTableViewLayout::SetLevelLabel() {
    SetBaseLabel(AppLocalize::GetMsg(LOCALIZE_LEVEL) + Number(m_setting_info.chara_data->level));
}

void AppCharacterIconTableViewLayout::SetBaseLabel(std::string text) {
    if (TEXT) TEXT->SetText(std::move(text), true);
}

void AppCharacterIconTableViewLayout::SetActiveMainCharaLabelImage(int tag_index) {
    // Without tag labels the select label isn't touched either.
    if (CHARA_LABEL_IMAGE.empty()) return;
    SetActiveIfAny(SELECT_LABEL_IMAGE, tag_index < 0);
    // With three labels, index 1 shows only the second, and -1 hides all three and shows the
    // select label. An index past the end, such as 3, hides all four.
    for (int i = 0; i < std::ssize(CHARA_LABEL_IMAGE); ++i) SetActiveIfAny(CHARA_LABEL_IMAGE[i], i == tag_index);
}

void AppCharacterIconTableViewLayout::Release() {
    ReleaseIconImage();
    // Passes false because the screen owns the record and other cells may still show it.
    m_setting_info.Clear(false);
    if (m_btn_group >= 0 && m_btn_priority >= 0)
        AppButtonEventManager::Instance().DeleteButtonPri(m_btn_group, m_btn_priority);
    // Forgetting the slot keeps a second Release from deleting a button that another cell has
    // registered there since. A Reinitialize after this passes -1 on and so registers no button;
    // the cell needs a full Initialize to get one.
    m_btn_group = m_btn_priority = -1;
}
