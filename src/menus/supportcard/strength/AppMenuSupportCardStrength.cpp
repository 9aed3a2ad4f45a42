/*
 * Runs the screen where a player picks a target level for a support card, sees its cost and has
 * the server raise it. InitStrengthInfo makes two copies of the chosen row, one at the present
 * level and one at the target, so the preview leaves the player's row untouched. The slider, step
 * buttons and Max lead to InitSideWindowParamInfoContinue, which rebuilds the target copy, cost
 * and display. Strength passes through up to two warnings and a confirmation to RequestUpgrade;
 * after the production, UpdateInfomation starts again from the raised card. The status decides how
 * slider, button and back input is treated.
 */
#include "menus/supportcard/strength/AppMenuSupportCardStrength.h"

#include <cmath>

#include "anim/seq2d/AppRootObjectCache.h"
#include "app/AppMenuHelper.h"
#include "app/cache/AppShareCacheObject.h"
#include "base/Format.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Slider.h"
#include "framework/object/vqResource.h"
#include "menus/StrengthMenu.h"
#include "menus/supportcard/production/AppSupportCardStrengthProductionController.h"
#include "menus/supportcard/strength/AppMenuSupportCardStrengthWarningWindow.h"
#include "net/http/requests/UpgradeRequests.h"
#include "storage/AppLocalize.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/ShopRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/icon/AppMenuIcon.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/text/AppGraphicStyleComponent.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuSupportCardStrength);

namespace {

using S = AppMenuSupportCardStrength;
using eStatusID = S::eStatusID;
using eButtonID = S::eButtonID;
using eStrengthState = S::eStrengthState;
using Card = std::shared_ptr<AppDbTable::AppUserSupportCardData>;
using Slot = AppMenuSupportCardStrengthMaterialInfo;
using AppMenuConst::eNumType;

constexpr int TEXT_POSSIBLE = 1911;
constexpr int TEXT_GOLD_SHORT = 1912;
constexpr int TEXT_MATERIAL_SHORT = 1913;
constexpr int TEXT_BOTH_SHORT = 1914;
constexpr int TEXT_NOTHING_CHOSEN = 1915;
constexpr int TEXT_NO_TARGET = 1920;
constexpr int TEXT_SKILL = 2604;

// Every card's skill line names the same effect.
constexpr char SKILL_NAME[] = "ジャンプ回数";
constexpr char SKILL_VALUE[] = "＋１";

/// The colour styles of a value: as it is, and raised (or short, for what it costs).
constexpr int PLAIN = 0;
constexpr int MARKED = 1;

/// The sprite of a limit-break mark: one still to come, and one lit.
constexpr int MARK_UNLIT = 0;
constexpr int MARK_LIT = 1;

// This and the helpers below skip a null label, so callers can pass fields without checking that
// they are bound.
void SetNumber(const Ref<vqGui::AppTextComponent>& label, int number) {
    if (label) label->SetText(std::to_string(number), true);
}

void SetText(const Ref<vqGui::AppTextComponent>& label, const std::string& text) {
    if (label) label->SetText(text, true);
}

void SetText(const Ref<AppLabelStyleComponent>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetStyle(const Ref<AppLabelStyleComponent>& label, int style) {
    if (label) label->SetColorStyle(style);
}

using AppUserDataHelper::GetGoldNum;
using AppUserDataHelper::GetItemNumPossess;

/// The level cap of a card at its limit breaks; -1 without its master row.
int GetLevelCap(AppDbTable::AppUserSupportCardData& card) {
    const auto& master = card.GetSupportCardMaster();
    return master ? master->GetLevelMaxByLb(card.lb_num) : -1;
}

/// The player owns at least what each of the cost's items takes.
bool CheckEnougthMaterial(const AppUserDataUtil::AppCostData& cost) {
    // A cost with no items passes, because all_of is true for an empty list.
    return std::ranges::all_of(cost.m_total_need_item_list, [](const auto& item) {
        return GetItemNumPossess(item->GetItemId()) >= item->GetItemAmount();
    });
}

} // namespace

void S::Describe(Fields<S>& fields) {
    fields.Inherit<AppMenuSupportCardGrowthMenu>();
    fields.Add("SUPPORT_CARD_NAME_TEXT", &S::SUPPORT_CARD_NAME_TEXT);
    fields.Add("BASE_LEVEL_TEXT", &S::BASE_LEVEL_TEXT);
    fields.Add("BASE_MAX_LEVEL_TEXT", &S::BASE_MAX_LEVEL_TEXT);
    fields.Add("BASE_ATTACK_NUMBER_TEXT", &S::BASE_ATTACK_NUMBER_TEXT);
    fields.Add("BASE_DEFENCE_NUMBER_TEXT", &S::BASE_DEFENCE_NUMBER_TEXT);
    fields.Add("STRENGTH_LEVEL_TEXT", &S::STRENGTH_LEVEL_TEXT);
    fields.Add("STRENGTH_LEVEL_SLASH_TEXT", &S::STRENGTH_LEVEL_SLASH_TEXT);
    fields.Add("STRENGTH_MAX_LEVEL_TEXT", &S::STRENGTH_MAX_LEVEL_TEXT);
    fields.Add("STRENGTH_ATTACK_NUMBER_TEXT", &S::STRENGTH_ATTACK_NUMBER_TEXT);
    fields.Add("STRENGTH_DEFENCE_NUMBER_TEXT", &S::STRENGTH_DEFENCE_NUMBER_TEXT);
    fields.Add("LIMIT_BREAK_ICON_INFO", &S::LIMIT_BREAK_ICON_INFO);
    fields.Add("LEVEL_DOWN_BUTTON", &S::LEVEL_DOWN_BUTTON);
    fields.Add("LEVEL_UP_BUTTON", &S::LEVEL_UP_BUTTON);
    fields.Add("MAX_BUTTON", &S::MAX_BUTTON);
    fields.Add("STRENGTH_BUTTON", &S::STRENGTH_BUTTON);
    fields.Add("LEVEL_SLIDER", &S::LEVEL_SLIDER);
    fields.Add("SLIDER_BASE_LEVEL_TEXT", &S::SLIDER_BASE_LEVEL_TEXT);
    fields.Add("SLIDER_STRENGTH_LEVEL_TEXT", &S::SLIDER_STRENGTH_LEVEL_TEXT);
    fields.Add("SLIDER_MAX_LEVEL_TEXT", &S::SLIDER_MAX_LEVEL_TEXT);
    fields.Add("STRENGTH_POSSIBLE_TEXT", &S::STRENGTH_POSSIBLE_TEXT);
    fields.Add("COST_MONEY_NUMBER_TEXT", &S::COST_MONEY_NUMBER_TEXT);
    fields.Add("TOTAL_MONEY_NUMBER_TEXT", &S::TOTAL_MONEY_NUMBER_TEXT);
    fields.Add("MATERIAL_GRID", &S::MATERIAL_GRID);
    fields.Add("SKILL_TEXT", &S::SKILL_TEXT);
    fields.Add("MAX_LEVEL_TEXT", &S::MAX_LEVEL_TEXT);
}

// Setting up

void S::InitFirst(const std::any& data) {
    // The pointer form of any_cast gives null for another type, so unsuitable data leaves the
    // settings unchanged instead of throwing.
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    InitializeDateLine();
    InitButton();
    // Subscribed before the menu is Active; the handler checks the status and ignores changes that
    // come earlier.
    if (LEVEL_SLIDER) LEVEL_SLIDER->on_changed.Add(Bind(this, &S::OnLevelSliderValueChanged));
    SetText(STRENGTH_POSSIBLE_TEXT, AppLocalize::GetMsg(TEXT_NOTHING_CHOSEN));
    SetStyle(STRENGTH_POSSIBLE_TEXT, PLAIN);
    AppMenuIcon::GetInstance().Load();
    // Matches the text and style just written. UpdateStrengthPossibleMessage writes only when the
    // state changes, so the label and this field must agree from the start.
    m_strength_state = eStrengthState::None;
    SetMenuStatusID(eMenuStatusID::Standby);
    SetStatus(eStatusID::Standby);
    CallOnStandby(this);
}

void S::InitButton() {
    // The step buttons do their work through OnKeyRepeatEvent, while OnSelectButtonProcess handles
    // just Max and Strength.
    InitButtonEvent(MENU_BUTTON_PRI, false, Bind(this, &S::OnSelectButtonLongPress), {},
                    Bind(this, &S::OnKeyRepeatEvent));
    StrengthMenu::RegistButtons(
        MENU_BUTTON_PRI,
        {{LEVEL_DOWN_BUTTON, ToInt(eButtonID::LevelDown)}, {LEVEL_UP_BUTTON, ToInt(eButtonID::LevelUp)}},
        {{STRENGTH_BUTTON, ToInt(eButtonID::Strength)}, {MAX_BUTTON, ToInt(eButtonID::MaxLevel)}});
}

void S::Initialize(const std::any& data, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    AppMenuHelper::ChangeMenuBG(AppBGComponent::eBgId::Home, AppBGComponent::eImageType::BlueSky);
    // The Detail status, set by the long press, marks a return to a screen that is already set up.
    // The target level and the cost chosen before are therefore kept.
    if (GetStatus() == eStatusID::Detail) {
        // Back from the detail: only the favourite may have changed.
        FindSelectCardAgain();
    } else {
        const auto* row = std::any_cast<Card>(&data);
        // A payload of another type, a null card or a card without its master row ends here,
        // before the menu turns Active or reports that it is initialised.
        if (!row || !*row || !(*row)->GetSupportCardMaster()) return;
        // Has to come before InitStrengthInfo, which uses the growth curve for the copies' stats
        // and the cost rows for the highest affordable level.
        LoadGrowthMasters(**row);
        InitStrengthInfo(*row);
    }
    if (!m_select_support_card_data) return;
    InitSceneAndHead();
    SetMenuStatusID(eMenuStatusID::Active);
    SetStatus(eStatusID::Active);
    m_is_initialized = true;
    CallOnInitialized(this);
    RegistPanelButton(ToInt(eButtonID::SceneImage));
}

void S::LoadGrowthMasters(AppDbTable::AppUserSupportCardData& card) {
    const auto& master = *card.GetSupportCardMaster();
    // The rows of the previous card are disposed of before new ones are queried, so the menu can
    // be opened for one card after another.
    if (const auto curve = std::exchange(m_growth_curve_master, nullptr)) curve->Dispose();
    m_growth_curve_master = AppLocalDbUtil::QueryData<AppDbTable::AppMasterGrowthCurveData>(master.growth_curve_id);
    DisposeAll(m_growth_cost_master);
    m_growth_cost_master = AppLocalDbUtil::QueryGrowthCostMasterDataList(master.growth_cost_type, 0, 0);
}

void S::FindSelectCardAgain() {
    for (const auto& card : AppUserDataHelper::GetUserSupportCardDataList()) {
        // Searches by the remembered id, cast to the same width as when it was stored. If no row
        // matches, the earlier card stays selected.
        if (card && static_cast<int32_t>(card->id) == m_strength_user_support_card_id) {
            m_select_support_card_data = card;
            return;
        }
    }
}

void S::InitSceneAndHead() {
    ShowSelectCard();
    SetText(SKILL_TEXT, Format(AppLocalize::GetMsg(TEXT_SKILL), SKILL_NAME, SKILL_VALUE));
    SetNumber(MAX_LEVEL_TEXT, GetLevelCap(*m_select_support_card_data));
}

// The card and its copies

void S::MakeCopy(Card& copy, int level) const {
    if (!copy) {
        copy = Make<AppDbTable::AppUserSupportCardData>();
        copy->support_card_id = m_select_support_card_data->support_card_id;
    }
    // A copy made for an earlier card serves the next one: every column and the master row are copied over.
    copy->CopyFrom(*m_select_support_card_data);
    copy->level = level;
    // Experience belongs to the present level only. For a card at level 10 with 40 exp, a copy at
    // level 10 keeps the 40 and a copy at level 12 starts at 0.
    copy->exp = level == m_select_support_card_data->level ? m_select_support_card_data->exp : 0;
    // Runs after level and exp are set, so that attack and defence are worked out for the copy's
    // level and not for the level copied from the row.
    AppUserDataUtil::CalculateUserSupportCardParam(copy, m_growth_curve_master.get());
}

AppUserDataUtil::AppCostData S::CalculateCost(int level_up) const {
    // level_up is a number of levels counted from the base copy, not a target level: going from 10
    // to 15 passes 5.
    return AppUserDataUtil::CalculateSupportCardLevelUpCost(m_base_level_support_card_data, level_up,
                                                            m_growth_cost_master);
}

int S::GetSupportCardMaxLevel() const {
    return m_select_support_card_data ? GetLevelCap(*m_select_support_card_data) : -1;
}

int S::GetStrengthLevel() const {
    // Without a target copy the level is 0, which callers then compare as below that of a real
    // card.
    return m_strength_level_support_card_data ? m_strength_level_support_card_data->level : 0;
}

void S::InitStrengthInfo(const Card& row) {
    if (!row || !row->GetSupportCardMaster()) return;
    m_select_support_card_data = row;
    // The id is kept apart from the row so that FindSelectCardAgain can pick up the current row
    // after the detail or an upgrade.
    m_strength_user_support_card_id = static_cast<int32_t>(row->id);
    SetText(SUPPORT_CARD_NAME_TEXT, row->GetSupportCardMaster()->name);

    // Both copies start at the present level, which means that no raise is chosen yet.
    MakeCopy(m_base_level_support_card_data, row->level);
    MakeCopy(m_strength_level_support_card_data, row->level);
    InitCostMaterialSlots();
    // Clearing the cost makes UpdateGoldInfo show 0 and UpdateCostMaterialInfo leave its slots
    // empty, even if an earlier card had a cost.
    m_strength_cost.reset();
    InitBaseLevelInfo();

    const int level = row->level;
    const int max = GetSupportCardMaxLevel();
    // A card at level 10 with cap 40 gets a slider from 10 to 40, standing at 10. A card at 40 of
    // 40 gets a slider fixed at 40 and no target values.
    if (level < max) {
        InitStrengthLevelInfo(m_strength_level_support_card_data);
        InitLevelInfoColor();
        SetSliderTexts(level, level, max);
        SetSlider(level, max, level);
        // Max is offered only when at least one more level can be reached.
        SetButtonEnable(eButtonID::MaxLevel, GetPossibleMaxLevel() > level);
    } else {
        InitStrengthLevelInfo(nullptr);
        // InitLevelInfoColor isn't called on this path, so marks left by a raise shown earlier are
        // cleared by hand.
        for (const auto& label : {STRENGTH_LEVEL_TEXT, STRENGTH_MAX_LEVEL_TEXT, STRENGTH_LEVEL_SLASH_TEXT,
                                  STRENGTH_ATTACK_NUMBER_TEXT, STRENGTH_DEFENCE_NUMBER_TEXT}) {
            SetStyle(label, PLAIN);
        }
        SetSliderTexts(level, max, max);
        SetSlider(level, level, level);
        SetButtonEnable(eButtonID::MaxLevel, false);
    }
    UpdateLevelButtons();
    SetButtonEnable(eButtonID::Strength, false);
    // Gold and materials come before the message, which reads the two shortage flags that they
    // set.
    UpdateGoldInfo();
    UpdateCostMaterialInfo();
    UpdateStrengthPossibleMessage();
}

// Moves the preview to the given level and redraws what depends on it. Callers keep the level
// between the card's own level and its cap; it isn't clamped here.
void S::InitSideWindowParamInfoContinue(int level) {
    if (!m_select_support_card_data || !m_base_level_support_card_data) return;
    // Raised while the slider is written from code, so that an in-range change event coming back
    // to OnLevelSliderValueChanged doesn't start this method again.
    m_is_now_initialize = true;
    MakeCopy(m_strength_level_support_card_data, level);
    // The cost is counted from the base copy and must be ready before the gold and material
    // updates below, which read it.
    m_strength_cost = CalculateCost(level - m_base_level_support_card_data->level);
    InitBaseLevelInfo();
    InitStrengthLevelInfo(m_strength_level_support_card_data);
    InitLevelInfoColor();
    SetText(SLIDER_STRENGTH_LEVEL_TEXT, level >= 0 ? std::to_string(level) : "");
    SetSlider(m_base_level_support_card_data->level, GetSupportCardMaxLevel(), level);
    UpdateGoldInfo();
    UpdateCostMaterialInfo();
    UpdateLevelButtons();
    // Needs the shortage flags of this level, so it follows the gold and material updates; so does
    // the message.
    UpdateStrengthButton();
    UpdateStrengthPossibleMessage();
    m_is_now_initialize = false;
}

int S::GetPossibleMaxLevel() const {
    if (!m_select_support_card_data || !m_base_level_support_card_data) return 0;
    // The helper gets the level, cap and gold along with two callbacks, one pricing a number of
    // levels and one checking the materials of such a price. No preview state is changed by
    // asking.
    return StrengthMenu::GetPossibleMaxLevel(
        m_select_support_card_data->level, GetSupportCardMaxLevel(), GetGoldNum(),
        [this](int level_up) { return CalculateCost(level_up); }, CheckEnougthMaterial);
}

// What the screen shows

void S::InitBaseLevelInfo() {
    if (!m_base_level_support_card_data) return;
    AppDbTable::AppUserSupportCardData& base = *m_base_level_support_card_data;
    SetNumber(BASE_LEVEL_TEXT, base.level);
    SetNumber(BASE_MAX_LEVEL_TEXT, GetLevelCap(base));
    SetNumber(BASE_ATTACK_NUMBER_TEXT, base.m_btl_attack);
    SetNumber(BASE_DEFENCE_NUMBER_TEXT, base.m_btl_defence);
}

void S::InitStrengthLevelInfo(const Card& row) {
    const std::string none = AppLocalize::GetMsg(TEXT_NO_TARGET);
    if (!row) {
        // A card at its cap goes nowhere: its level, cap and marks stay as they were.
        SetText(STRENGTH_ATTACK_NUMBER_TEXT, none);
        SetText(STRENGTH_DEFENCE_NUMBER_TEXT, none);
        return;
    }
    SetText(STRENGTH_LEVEL_TEXT, std::to_string(row->level));
    const int cap = GetLevelCap(*row);
    // A cap of -1 means that the master row is missing, and the placeholder text is shown instead
    // of the number.
    SetText(STRENGTH_MAX_LEVEL_TEXT, cap >= 0 ? std::to_string(cap) : none);
    SetText(STRENGTH_ATTACK_NUMBER_TEXT, std::to_string(row->m_btl_attack));
    SetText(STRENGTH_DEFENCE_NUMBER_TEXT, std::to_string(row->m_btl_defence));
    // Marks start at the second value of lb_num: 1 lights none, and 3 lights the first two.
    // Unbound icons are skipped.
    for (int k = 0; k < static_cast<int>(LIMIT_BREAK_ICON_INFO.size()); ++k) {
        if (LIMIT_BREAK_ICON_INFO[k])
            LIMIT_BREAK_ICON_INFO[k]->SetSpriteStyle(k + 1 < row->lb_num ? MARK_LIT : MARK_UNLIT);
    }
}

void S::InitLevelInfoColor() {
    const auto& base = m_base_level_support_card_data;
    const auto& target = m_strength_level_support_card_data;
    const bool both = base && target;
    // Level, slash and cap change colour together, while attack and defence are each compared on
    // their own. A raise that leaves defence the same leaves its label plain.
    const int level = both && target->level > base->level ? MARKED : PLAIN;
    for (const auto& label : {STRENGTH_LEVEL_TEXT, STRENGTH_MAX_LEVEL_TEXT, STRENGTH_LEVEL_SLASH_TEXT}) {
        SetStyle(label, level);
    }
    SetStyle(STRENGTH_ATTACK_NUMBER_TEXT, both && target->m_btl_attack > base->m_btl_attack ? MARKED : PLAIN);
    SetStyle(STRENGTH_DEFENCE_NUMBER_TEXT, both && target->m_btl_defence > base->m_btl_defence ? MARKED : PLAIN);
}

void S::SetSliderTexts(int base, int target, int max) {
    SetNumber(SLIDER_BASE_LEVEL_TEXT, base);
    // A negative target clears the label.
    SetText(SLIDER_STRENGTH_LEVEL_TEXT, target >= 0 ? std::to_string(target) : "");
    SetNumber(SLIDER_MAX_LEVEL_TEXT, max);
}

void S::SetSlider(int min, int max, int value) {
    StrengthMenu::SetSlider(LEVEL_SLIDER, m_is_now_initialize, min, max, value);
}

void S::UpdateGoldInfo() {
    const int cost = m_strength_cost ? m_strength_cost->m_total_need_gold : 0;
    const int gold = GetGoldNum();
    // Owning exactly the cost is enough: 1000 gold against a cost of 1000 isn't short, 999 is. The
    // Strength button and the message both read this flag.
    m_is_missing_gold = gold < cost;
    SetText(COST_MONEY_NUMBER_TEXT, AppMenuHelper::NumFormat(eNumType::Gold, cost));
    SetStyle(COST_MONEY_NUMBER_TEXT, m_is_missing_gold ? MARKED : PLAIN);
    SetText(TOTAL_MONEY_NUMBER_TEXT, AppMenuHelper::NumFormat(eNumType::Gold, gold));
}

void S::InitCostMaterialSlots() {
    if (!m_cost_material_dic) m_cost_material_dic.emplace();
    for (stCostMaterialInfo& slot : *m_cost_material_dic) {
        // Slot objects come from the shared cache and are kept for later cards. A slot whose
        // object couldn't be had stays empty and is tried again at the next call.
        if (!slot.com) {
            const Ref<SceneObject> object = AppShareCacheObject::Instance().GetObject(MATERIAL_PATH);
            if (object) {
                // Detached and hidden until UpdateCostMaterialInfo has a material to show in it.
                vqSceneObject::RemoveParent(object);
                object->SetActive(false);
                slot.com = object->GetComponent<Slot>();
            }
        }
        // Zero id and cost mark the slot as unused, so the display loop passes over it.
        slot.param_info.id = 0;
        slot.param_info.total_cost = 0;
    }
}

// Empties the grid but keeps the slot objects for reuse; ReleaseCostMaterialSlots is what gives
// them back.
void S::HideCostMaterialSlots() {
    if (!m_cost_material_dic) return;
    for (stCostMaterialInfo& slot : *m_cost_material_dic) {
        // Cleared even for a slot without an object, since the confirmation window lists materials
        // by this number alone.
        slot.param_info.total_cost = 0;
        if (!slot.com) continue;
        slot.com->GetSceneObject()->SetActive(false);
        vqSceneObject::RemoveParent(slot.com->GetSceneObject());
    }
}

void S::UpdateCostMaterialInfo() {
    // Starts from an empty grid, so a level needing fewer materials doesn't keep slots from the
    // level shown before.
    HideCostMaterialSlots();
    m_is_missing_material = false;
    if (!m_cost_material_dic || !m_select_support_card_data) return;

    // With no cost, or with the target at the present level, no slot is filled and the missing
    // flag stays false.
    if (m_strength_cost && GetStrengthLevel() != m_select_support_card_data->level) {
        const auto& items = m_strength_cost->m_total_need_item_list;
        // Only as many materials as there are slots are shown and counted.
        for (size_t p = 0; p < items.size() && p < m_cost_material_dic->size(); ++p) {
            stCostMaterialParamInfo& line = (*m_cost_material_dic)[p].param_info;
            const auto master = AppLocalDbUtil::QueryData<AppDbTable::AppMasterItemData>(items[p]->GetItemId());
            // The whole record is replaced, so nothing of the slot's earlier material remains.
            // Without a master row the name and resource are empty, but the amounts still count.
            line = {.id = items[p]->GetItemId(),
                    .assets = GetItemNumPossess(items[p]->GetItemId()),
                    .total_cost = items[p]->GetItemAmount(),
                    .resource_str = master ? master->resource_idstr : "",
                    .name = master ? master->name : ""};
            // One short material is enough to set the flag: needing 5 and owning 3 sets it, and
            // later materials in good supply don't clear it.
            if (line.assets < line.total_cost) m_is_missing_material = true;
        }
    }
    for (stCostMaterialInfo& slot : *m_cost_material_dic) {
        if (slot.param_info.total_cost < 1 || slot.param_info.id < 1 || !slot.com) continue;
        // The object may still hold the material of an earlier level, so it is released before
        // being initialised again.
        slot.com->Release();
        slot.com->Initialize(Slot::eType::Parameter, Slot::eCategory::Material, slot.param_info);
        const Ref<SceneObject> object = slot.com->GetSceneObject();
        object->SetActive(true);
        if (MATERIAL_GRID) vqSceneObject::AddChild(MATERIAL_GRID, object);
        // Set after the object joins the grid, so that rotation and scale are relative to its new
        // parent.
        object->GetTransform()->SetLocalRotation(Quaternion::IDENTITY);
        object->GetTransform()->SetLocalScale({1, 1, 1});
    }
}

void S::ReleaseCostMaterialSlots() {
    if (!m_cost_material_dic) return;
    for (stCostMaterialInfo& slot : *m_cost_material_dic) {
        if (!slot.com) continue;
        slot.com->Release();
        const Ref<SceneObject> object = slot.com->GetSceneObject();
        object->SetActive(false);
        vqSceneObject::RemoveParent(object);
        // The object goes back to the shared cache hidden and without a parent, so it isn't tied
        // to this menu's grid.
        AppShareCacheObject::Instance().DeleteObject(object);
    }
    // Dropping the array lets InitCostMaterialSlots build a fresh one and fetch objects again.
    m_cost_material_dic.reset();
}

void S::SetButtonEnable(eButtonID id, bool enable) {
    // Only the two step buttons are passed along as held buttons; the other ids go with null.
    const Ref<AppButton> held = id == eButtonID::LevelDown ? LEVEL_DOWN_BUTTON
                                : id == eButtonID::LevelUp ? LEVEL_UP_BUTTON
                                                           : nullptr;
    AppMenuHelper::SetButtonEnable(MENU_BUTTON_PRI, ToInt(id), enable, held);
}

void S::UpdateLevelButtons() {
    if (!m_select_support_card_data || !m_strength_level_support_card_data) return;
    const int target = GetStrengthLevel();
    // For a card at level 10 with cap 40, a target of 10 allows only up, 25 allows both and 40
    // allows only down. Gold and materials aren't asked here, so a level that costs too much can
    // still be previewed.
    SetButtonEnable(eButtonID::LevelDown, m_select_support_card_data->level < target);
    SetButtonEnable(eButtonID::LevelUp, target < GetLevelCap(*m_strength_level_support_card_data));
}

void S::UpdateStrengthButton() {
    const bool raises = m_base_level_support_card_data && GetStrengthLevel() > m_base_level_support_card_data->level;
    // Requires a real raise and no shortage. The flags are those of the last gold and material
    // update, which must have run for the current target.
    SetButtonEnable(eButtonID::Strength, raises && !m_is_missing_gold && !m_is_missing_material);
}

void S::UpdateStrengthPossibleMessage() {
    if (!m_select_support_card_data || !m_strength_level_support_card_data) return;
    eStrengthState state = eStrengthState::None;
    // Shortages matter only once a higher level is chosen; at the present level the state stays
    // None.
    if (GetStrengthLevel() > m_select_support_card_data->level) {
        if (m_is_missing_gold && m_is_missing_material) {
            state = eStrengthState::NoGoldAndMaterial;
        } else if (m_is_missing_gold) {
            state = eStrengthState::NoGold;
        } else if (m_is_missing_material) {
            state = eStrengthState::NoMaterial;
        } else {
            state = eStrengthState::Strength;
        }
    }
    // An unchanged state keeps its text, which saves rewriting the label at each slider step.
    if (state == m_strength_state) return;
    m_strength_state = state;
    static constexpr std::pair<int, int> TEXTS[] = {{TEXT_NOTHING_CHOSEN, PLAIN},
                                                    {TEXT_POSSIBLE, PLAIN},
                                                    {TEXT_GOLD_SHORT, MARKED},
                                                    {TEXT_MATERIAL_SHORT, MARKED},
                                                    {TEXT_BOTH_SHORT, MARKED}};
    // The state's value is the index, so the rows of TEXTS must stay in the order of
    // eStrengthState, and a new state needs a row.
    const auto [text, style] = TEXTS[ToInt(state)];
    SetText(STRENGTH_POSSIBLE_TEXT, AppLocalize::GetMsg(text));
    SetStyle(STRENGTH_POSSIBLE_TEXT, style);
}

// Input

void S::OnLevelSliderValueChanged(float value) {
    // Changes while a window is open, a request runs or the menu is still on standby don't move
    // the target.
    if (GetStatus() != eStatusID::Active || !m_select_support_card_data) return;
    const int level = m_select_support_card_data->level;
    const int max = GetSupportCardMaxLevel();
    // Values outside the range are pulled to the nearer end, on the slider as well as in the
    // preview: for levels 10 to 40, a value of 8 becomes 10 and 43 becomes 40.
    if (value < static_cast<float>(level)) {
        SetSlider(level, max, level);
        return InitSideWindowParamInfoContinue(level);
    }
    if (value > static_cast<float>(max)) {
        SetSlider(level, max, max);
        return InitSideWindowParamInfoContinue(max);
    }
    // A position between two levels counts as the lower one, so 12.7 previews level 12, and the
    // refresh sets the slider to that whole level.
    if (!m_is_now_initialize) InitSideWindowParamInfoContinue(static_cast<int>(std::trunc(value)));
}

void S::OnKeyRepeatEvent(const AppButtonEvent::stEventInfo& info) {
    if (!info.button || !m_base_level_support_card_data) return;
    const int target = GetStrengthLevel();
    if (LEVEL_DOWN_BUTTON && info.button == LEVEL_DOWN_BUTTON->GetSceneObject()) {
        // Steps one level per event, with a limit checked each time, so holding the button stops
        // at the base level; the other branch stops at the cap.
        if (m_base_level_support_card_data->level < target) InitSideWindowParamInfoContinue(target - 1);
    } else if (LEVEL_UP_BUTTON && info.button == LEVEL_UP_BUTTON->GetSceneObject()) {
        if (target < GetSupportCardMaxLevel()) InitSideWindowParamInfoContinue(target + 1);
    }
}

void S::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    if (GetStatus() != eStatusID::Active || !info.button) return;
    if (MAX_BUTTON && info.button == MAX_BUTTON->GetSceneObject()) {
        // The result becomes the new target at once. When no further level is affordable the
        // button was disabled by InitStrengthInfo.
        if (m_select_support_card_data) InitSideWindowParamInfoContinue(GetPossibleMaxLevel());
    } else if (STRENGTH_BUTTON && info.button == STRENGTH_BUTTON->GetSceneObject()) {
        ShowLimitBreakWarningWindow();
    }
}

void S::OnSelectButtonLongPress(const AppButtonEvent::stEventInfo& info) {
    if (!IsPanelButton(info.button)) return;
    // Set before the message goes out, because Initialize recognises the return from the detail by
    // this status.
    SetStatus(eStatusID::Detail);
    CallOnSendMessage(this, ToInt(eSendMessageID::SupportCardDetail), m_select_support_card_data);
}

// The chain of windows

void S::ShowLimitBreakWarningWindow() {
    const auto& card = *m_select_support_card_data;
    // Looks for another copy of the same card, leaving out the selected one by its id.
    const Card broken = AppUserDataHelper::GetOtherLimitBreakSupportCard(card.support_card_id, card.id);
    // An lb_num of 1 counts as no limit break, so a copy needs 2 or more to cause a warning.
    // Otherwise the chain goes straight to the next check.
    if (!broken || broken->lb_num < 2) return ShowStrengthWarningWindow();
    // The status changes only when the window really opened; if it couldn't be loaded, the screen
    // stays Active.
    if (ShowWarningWindow(broken, true)) SetStatus(eStatusID::LimitBreakWarning);
}

void S::ShowStrengthWarningWindow() {
    const auto& card = *m_select_support_card_data;
    const Card strengthened = AppUserDataHelper::GetOtherStrengthSupportCardList(card.support_card_id, card.id);
    // Level 1 is the unraised state, so a copy at level 2 or above causes the warning, and
    // otherwise the confirmation follows directly.
    if (!strengthened || strengthened->level < 2) return ShowStrengthConfrimWindow();
    if (ShowWarningWindow(strengthened, false)) SetStatus(eStatusID::StrengthWarning);
}

bool S::ShowWarningWindow(const Card& copy, bool limit_break) {
    // The window is loaded on first use and then serves both warnings, with the type choosing
    // between them.
    if (!m_strength_warning_window_com) {
        const Ref<SceneObject> blueprint =
            vqResource::Load<SceneObject>(AppMenuSupportCardStrengthWarningWindow::PATH, true, vqResource::eTag::None);
        // The object is kept beside its component because MenuEndRelease deletes the object
        // itself.
        m_strength_warning_window_obj = blueprint;
        m_strength_warning_window_com =
            blueprint ? blueprint->GetComponent<AppMenuSupportCardStrengthWarningWindow>() : nullptr;
        // Without the blueprint or its component nothing is shown, and false tells the caller to
        // leave the status alone.
        if (!m_strength_warning_window_com) return false;
        AppFilterControl::AttachMenu(blueprint, AppUIHelper::eRectTransformType::Center);
    }
    using eType = AppMenuSupportCardStrengthWarningWindow::eType;
    m_strength_warning_window_com->Show({copy, limit_break ? eType::LimitBreak : eType::Strength},
                                        Bind(this, &S::OnAnswerWarningWindow));
    return true;
}

void S::OnAnswerWarningWindow(AppMessageBoxButton::eButtonID button) {
    if (!m_strength_warning_window_com) return;
    // The next step is given to Hide as its callback instead of being called here, since a second
    // warning uses this same window. An answer other than Yes returns to the screen.
    m_strength_warning_window_com->Hide(button == AppMessageBoxButton::eButtonID::Yes ? Bind(this, &S::OnHideWarningYes)
                                                                                      : Bind(this, &S::BackToActive));
}

void S::OnHideWarningYes() {
    // The status still names the window that was answered: the limit-break warning leads to the
    // strengthening warning, and that one to the confirmation.
    if (GetStatus() == eStatusID::LimitBreakWarning) return ShowStrengthWarningWindow();
    ShowStrengthConfrimWindow();
}

void S::ShowStrengthConfrimWindow() {
    if (!m_strength_confirm_window_com) m_strength_confirm_window_com = AppMenuStrengthConfirmWindow::GetInstance();
    if (!m_strength_confirm_window_com) return;
    AppMenuStrengthConfirmWindow::stStrengthMaterialInfo info;
    info.cost_gold = m_strength_cost ? m_strength_cost->m_total_need_gold : 0;
    if (m_cost_material_dic) {
        for (const stCostMaterialInfo& slot : *m_cost_material_dic) {
            // Unused slots have a cost of 0 and are left out, so the window lists the same
            // materials as the grid.
            if (slot.param_info.total_cost <= 0) continue;
            info.material_list.Add({slot.param_info.total_cost, slot.param_info.name, slot.param_info.resource_str,
                                    AppDataConst::eItemKind::ForUpgrade});
        }
    }
    // Called once the gold cost and the material lines are filled in.
    info.AddGoldLine();
    m_strength_confirm_window_com->Show(std::move(info), AppMenuStrengthConfirmWindow::eType::Strength,
                                        Bind(this, &S::OnAnswerConfirmWindow));
    SetStatus(eStatusID::StrengthConfirm);
}

void S::OnAnswerConfirmWindow(AppMessageBoxButton::eButtonID button) {
    if (!m_strength_confirm_window_com) return;
    m_strength_confirm_window_com->Hide(button == AppMessageBoxButton::eButtonID::Yes ? Bind(this, &S::RequestUpgrade)
                                                                                      : Bind(this, &S::BackToActive));
}

// The request and the production

void S::RequestUpgrade() {
    // Leaving the confirmation status first makes the slider, the buttons and the back key do
    // nothing while the request runs.
    SetStatus(eStatusID::NowStrength);
    if (!m_upgrade_flow) m_upgrade_flow = Make<AppMenuHttpReqUserSupportCardUpgradeFlow>();
    const int from = m_base_level_support_card_data ? m_base_level_support_card_data->level : 0;
    // The request takes the number of levels to add, not the target: from 10 to 15 it sends 5.
    const int levels = m_strength_level_support_card_data ? GetStrengthLevel() - from : 0;
    if (levels <= 0 || !m_select_support_card_data) return;
    m_upgrade_flow->Request(Bind(this, &S::OnSuccessReqUpgrade), Bind(this, &S::OnErrorReqUpgrade),
                            m_select_support_card_data->id, levels);
}

void S::OnSuccessReqUpgrade(const std::string&, const std::any&) {
    const auto data = Make<AppSupportCardStrengthProductionController::ProductionData>();
    // The two preview copies still hold the values from before the request and for the chosen
    // target, so they serve as the before and after of the production.
    data->SetBeforeAndAfter(*m_base_level_support_card_data, *m_strength_level_support_card_data);
    const auto production =
        App2DAnimSeq::AppRootObjectCache::GetController<AppSupportCardStrengthProductionController>();
    // Initialize builds the production's sections and so comes before Start. UpdateInfomation is
    // passed as the end callback, so the screen is refreshed after the animation.
    production->Initialize();
    production->Start(Bind(this, &S::OnProductionLoaded), Bind(this, &S::UpdateInfomation), data);
}

void S::UpdateInfomation() {
    // The reply has raised the card in the player's tables already.
    FindSelectCardAgain();
    // Rebuilds both copies from the raised row: the reached level becomes the new base, the cost
    // is cleared and Strength is disabled until another level is chosen.
    InitStrengthInfo(m_select_support_card_data);
    SetStatus(eStatusID::Active);
}

void S::OnErrorReqUpgrade(const std::string&, const std::any&) {
    // This error type leaves the screen for the title room, so the status isn't set back to
    // Active.
    if (m_upgrade_flow->GetErrorType() == AppMenuReqHttpFlowBase::eErrTypeID::ChangeTitleRoom) {
        return CallTransMenuEvent(0, AppRoomManager::eRoomId::Title);
    }
    // Any other refusal leaves the card as it was, and the screen as it was before Strength.
    SetStatus(eStatusID::Active);
}

// The screen

bool S::OnBackMenu() {
    switch (GetStatus()) {
        case eStatusID::Active:
            // The material slots are taken off the grid before the menu reports its end; their
            // objects are kept until MenuEndRelease.
            HideCostMaterialSlots();
            SetStatus(eStatusID::EndMenu);
            return CallOnSelBackEnd(this, {});
        // Back counts as No in an open window, so the window closes in the same way as with its
        // own button.
        case eStatusID::StrengthConfirm: OnAnswerConfirmWindow(AppMessageBoxButton::eButtonID::No); return true;
        case eStatusID::LimitBreakWarning:
        case eStatusID::StrengthWarning: OnAnswerWarningWindow(AppMessageBoxButton::eButtonID::No); return true;
        // In the other states, such as a running request, back is reported as handled and does
        // nothing.
        default: return true;
    }
}

void S::MenuEndRelease() {
    AppScriptBaseDateLineMenuExtend::MenuEndRelease();
    if (const auto curve = std::exchange(m_growth_curve_master, nullptr)) curve->Dispose();
    DisposeAll(m_growth_cost_master);
    m_growth_cost_master = nullptr;
    AppMenuIcon::GetInstance().Release();
    AppButtonEventManager::Instance().DeleteGroup(MENU_BUTTON_PRI);
    // These copies were made by MakeCopy and belong to this menu, so it disposes of them. The
    // selected row comes from outside and is left to ReleaseSelectCard.
    for (Card* copy : {&m_base_level_support_card_data, &m_strength_level_support_card_data}) {
        if (const Card row = std::exchange(*copy, nullptr)) row->Dispose();
    }
    // The component is released while its object still exists; the object is deleted just after.
    if (m_strength_warning_window_com) m_strength_warning_window_com->Release();
    if (const Ref<SceneObject> window = std::exchange(m_strength_warning_window_obj, nullptr)) {
        vqSceneObject::Delete(window);
    }
    m_strength_warning_window_com = nullptr;
    // This window was obtained through GetInstance and not loaded here, so only the reference is
    // dropped.
    m_strength_confirm_window_com = nullptr;
    if (m_upgrade_flow) m_upgrade_flow->Release();
    ReleaseSelectCard();
    // Gives the slot objects back to the shared cache, so it must run while the slot array still
    // exists.
    ReleaseCostMaterialSlots();
    m_strength_state = eStrengthState::None;
    SetRno(0, 0, 0);
    SetMenuStatusID(eMenuStatusID::Invalid);
}
