/*
 * Lets the player pick a target level for one fighter, shows what it brings and costs, and has the
 * server raise it. Two copies of the fighter's row carry the state: one at the present level, one
 * at the target. Slider, buttons and key repeat lead to InitSideWindowParamInfoContinue, which
 * rebuilds the target copy, the cost and all that is drawn from them. The status gates input:
 * handlers act while it is Active, and confirming, the production and the detail screen each move
 * it on. After a successful request the new row goes through InitStrengthInfo again.
 */
#include "menus/character/strength/AppMenuCharacterStrength.h"

#include <algorithm>

#include "anim/seq2d/AppRootObjectCache.h"
#include "app/AppMenuHelper.h"
#include "app/cache/AppShareCacheObject.h"
#include "app/hierarchy/AppHierarchy.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "effects/AppEffectManager.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Slider.h"
#include "menus/StrengthMenu.h"
#include "menus/character/AppCharaDetailData.h"
#include "menus/character/AppCharacterIconTableViewLayout.h"
#include "menus/character/detail/AppMenuCharacterDetail.h"
#include "menus/character/model/AppMenuCharacterCreateHelper.h"
#include "menus/character/model/AppMenuPairCharacterInfo.h"
#include "menus/character/strength/AppCharacterStrengthProductionController.h"
#include "menus/character/strength/AppMenuCharacterStrengthMaterialInfo.h"
#include "net/http/requests/UpgradeRequests.h"
#include "storage/AppLocalize.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/master/AppMasterWorksDataHelper.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/ShopRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/text/AppGraphicStyleComponent.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuCharacterStrength);

namespace {

using S = AppMenuCharacterStrength;
using eStatusID = S::eStatusID;
using eButtonID = S::eButtonID;
using eCategory = AppAssetBundleSpriteCache::eCategory;
using AppMenuConst::eNumType;

constexpr float APPEAL_FADE_TIME = 0.1f;

// The first four are the verdicts that UpdateStrengthPossibleMessage chooses from; the last fills
// the target figures when there is no level left to gain.
constexpr int TEXT_POSSIBLE = 1911;
constexpr int TEXT_GOLD_SHORT = 1912;
constexpr int TEXT_MATERIAL_SHORT = 1913;
constexpr int TEXT_BOTH_SHORT = 1914;
constexpr int TEXT_NO_TARGET = 1920;

void SetNumber(const Ref<vqGui::AppTextComponent>& label, int number) {
    if (label) label->SetText(AppMenuHelper::NumFormat(eNumType::Normal, number));
}

void SetText(const Ref<vqGui::AppTextComponent>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetStyle(const Ref<AppLabelStyleComponent>& label, int style) {
    if (label) label->SetColorStyle(style);
}

using AppUserDataHelper::GetGoldNum;
using AppUserDataHelper::GetItemNumPossess;

// Without a master row the cap is 0, so the comparisons of level against cap treat the fighter as
// fully raised.
int GetLevelCap(const AppDbTable::AppUserCharaData& row) {
    const auto& master = const_cast<AppDbTable::AppUserCharaData&>(row).GetCharaMaster();
    return master ? master->avail_level_max : 0;
}

} // namespace

void S::Describe(Fields<S>& fields) {
    fields.Add("CHARACTER_NAME_TEXT", &S::CHARACTER_NAME_TEXT);
    fields.Add("CHARACTER_ICON", &S::CHARACTER_ICON);
    fields.Add("TITLE_IMAGE", &S::TITLE_IMAGE);
    fields.Add("BASE_LEVEL_TEXT", &S::BASE_LEVEL_TEXT);
    fields.Add("BASE_MAX_LEVEL_TEXT", &S::BASE_MAX_LEVEL_TEXT);
    fields.Add("BASE_ATTACK_NUMBER_TEXT", &S::BASE_ATTACK_NUMBER_TEXT);
    fields.Add("BASE_DEFENCE_NUMBER_TEXT", &S::BASE_DEFENCE_NUMBER_TEXT);
    fields.Add("STRENGTH_LEVEL_TEXT", &S::STRENGTH_LEVEL_TEXT);
    fields.Add("STRENGTH_MAX_LEVEL_TEXT", &S::STRENGTH_MAX_LEVEL_TEXT);
    fields.Add("STRENGTH_ATTACK_NUMBER_TEXT", &S::STRENGTH_ATTACK_NUMBER_TEXT);
    fields.Add("STRENGTH_DEFENCE_NUMBER_TEXT", &S::STRENGTH_DEFENCE_NUMBER_TEXT);
    fields.Add("STRENGTH_LEVEL_LABEL_STYLE", &S::STRENGTH_LEVEL_LABEL_STYLE);
    fields.Add("STRENGTH_ATTACK_LABEL_STYLE", &S::STRENGTH_ATTACK_LABEL_STYLE);
    fields.Add("STRENGTH_DEFENCE_LABEL_STYLE", &S::STRENGTH_DEFENCE_LABEL_STYLE);
    fields.Add("LEVEL_SLIDER", &S::LEVEL_SLIDER);
    fields.Add("SLIDER_BASE_LEVEL_TEXT", &S::SLIDER_BASE_LEVEL_TEXT);
    fields.Add("SLIDER_STRENGTH_LEVEL_TEXT", &S::SLIDER_STRENGTH_LEVEL_TEXT);
    fields.Add("SLIDER_MAX_LEVEL_TEXT", &S::SLIDER_MAX_LEVEL_TEXT);
    fields.Add("SLIDER_STRENGTH_LEVEL_TITLE", &S::SLIDER_STRENGTH_LEVEL_TITLE);
    fields.Add("LEVEL_DOWN_BUTTON", &S::LEVEL_DOWN_BUTTON);
    fields.Add("LEVEL_UP_BUTTON", &S::LEVEL_UP_BUTTON);
    fields.Add("MAX_BUTTON", &S::MAX_BUTTON);
    fields.Add("STRENGTH_BUTTON", &S::STRENGTH_BUTTON);
    fields.Add("MODEL_TAP_BUTTON", &S::MODEL_TAP_BUTTON);
    fields.Add("ICON_TAP_BUTTON", &S::ICON_TAP_BUTTON);
    fields.Add("STRENGTH_POSSIBLE_TEXT", &S::STRENGTH_POSSIBLE_TEXT);
    fields.Add("COST_MONEY_NUMBER_TEXT", &S::COST_MONEY_NUMBER_TEXT);
    fields.Add("POSSESSION_MONEY_NUMBER_TEXT", &S::POSSESSION_MONEY_NUMBER_TEXT);
    fields.Add("MATERIAL_AREA_RECT", &S::MATERIAL_AREA_RECT);
    fields.Add("MATERIAL_LAYOUT", &S::MATERIAL_LAYOUT);
    fields.Add("MASTER_MODEL_POSITION", &S::MASTER_MODEL_POSITION);
    fields.Add("MASTER_MODEL_2ND_POSITION", &S::MASTER_MODEL_2ND_POSITION);
    fields.Add("PARTNER_MODEL_POSITION", &S::PARTNER_MODEL_POSITION);
}

// The separator keeps pairs apart: kind 1 with id 23 gives "1_23", while kind 12 with id 3 gives
// "12_3". Joined directly, both would be "123".
std::string S::CreateMaterialDicKey(int kind, int id) {
    return std::to_string(kind) + "_" + std::to_string(id);
}

// Setting up

void S::InitFirst(const std::any& data) {
    // The pointer form of any_cast gives null for another type, so opening without settings is
    // allowed.
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    InitButton();
    if (LEVEL_SLIDER) LEVEL_SLIDER->on_changed.Add(Bind(this, &S::OnLevelSliderValueChanged));
    SetStyle(STRENGTH_POSSIBLE_TEXT, 0);
    // If the detail screen cannot be stocked, the menu does not reach Standby and its owner gets
    // no standby call from here.
    if (!InitFirstCharacterDetail()) return;
    SetMenuStatusID(eMenuStatusID::Standby);
    SetStatus(eStatusID::Standby);
    CallOnStandby(this);
}

void S::InitButton() {
    InitButtonEvent(BUTTON_GROUP, false, Bind(this, &S::OnLongPressEvent), {}, Bind(this, &S::OnKeyRepeatEvent));
    // The ids given here come back as `info.priority` in the select and long press handlers. The
    // two level buttons form a list of their own and are served by OnKeyRepeatEvent, which tells
    // them apart by scene object.
    StrengthMenu::RegistButtons(
        BUTTON_GROUP, {{LEVEL_DOWN_BUTTON, ToInt(eButtonID::LevelDown)}, {LEVEL_UP_BUTTON, ToInt(eButtonID::LevelUp)}},
        {{STRENGTH_BUTTON, ToInt(eButtonID::Strength)},
         {MAX_BUTTON, ToInt(eButtonID::MaxLevel)},
         {MODEL_TAP_BUTTON, ToInt(eButtonID::ModelTap)},
         {ICON_TAP_BUTTON, ToInt(eButtonID::IconTap)}});
}

// Takes the detail screen at the start, so that ShowCharacterDetail can open it later;
// MenuEndRelease hands it back through Unstock.
bool S::InitFirstCharacterDetail() {
    return AppMenuCharacterDetail::Stock(this, Bind(this, &S::OnSelectReturnEnd), m_character_detail_obj,
                                         m_character_detail_com);
}

void S::Initialize(const std::any& data, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    AppMenuHelper::ChangeMenuBG(AppBGComponent::eBgId::Home, AppBGComponent::eImageType::BlueSky);
    const auto* setting = std::any_cast<AppCharacterIconTableViewLayout::stSettingInfo>(&data);
    // Data of another type, or without a fighter, ends the call before the status becomes Active,
    // and no initialized call goes out.
    if (!setting || !setting->chara_data) return;

    AppHierarchy::ChangeMenuCameraMode(AppHierarchy::eCameraMode::Menu);
    // Rows of the fighter shown before are disposed first, since both lists are filled anew for
    // this one. CalculateCost reads the growth rows and SetCopyParams the parameter rows.
    DisposeAll(m_growth_cost_master);
    DisposeAll(m_chara_param_master);
    const auto& master = setting->chara_data->GetCharaMaster();
    if (master) {
        m_growth_cost_master = AppLocalDbUtil::QueryGrowthCostMasterDataList(master->growth_cost_type, 0, 0);
        m_chara_param_master = AppLocalDbUtil::QueryCharaParamMasterData(master->id);
    }
    // The row is looked up again by its chara_id, so the screen works on the player's stored data
    // and not on the row that came with the request. This must come before the Active status,
    // because InitCharacterModel loads nothing once the screen is Active and the slider handler
    // would otherwise react to the values set here.
    InitStrengthInfo(AppUserDataHelper::GetUserCharaData(setting->chara_data->chara_id));
    m_is_strength = false;
    SetMenuStatusID(eMenuStatusID::Active);
    SetStatus(eStatusID::Active);
    CallOnInitialized(this);
}

// Runs when the screen opens and again after each raise. The selected row must be stored first, as
// the icon, the model and the cost all read it from the field.
void S::InitStrengthInfo(const std::shared_ptr<AppDbTable::AppUserCharaData>& row) {
    if (!row || !row->GetCharaMaster()) return;
    m_select_chara_data = row;
    // Kept apart from the row so that UpdateStrengthUserCharaData can find the fighter again in
    // the refreshed list.
    m_strength_chara_id = row->chara_id;
    SetText(CHARACTER_NAME_TEXT, row->GetCharaMaster()->name);
    InitCharacterIcon();
    InitCharacterModel();
    InitSideParamInfoSelectAfter(row);
    // A raise leaves the fighter the same, so the row found at opening serves again. Hide clears
    // it, which makes the next fighter fetch its own.
    if (!m_works_data) m_works_data = AppMasterWorksDataHelper::Get(row->GetCharaMaster()->works_id);
    AppMenuHelper::ShowWorksTitle(TITLE_IMAGE, m_works_data.get(), m_works_id_str);
}

void S::SetCopyParams(AppDbTable::AppUserCharaData& copy) const {
    // Experience belongs to the level it was earned at. For a fighter at level 10 with 50 points,
    // a copy at level 10 keeps the 50 and a copy at level 12 starts from 0.
    copy.exp = copy.level == m_select_chara_data->level ? m_select_chara_data->exp : 0;
    const AppDbTable::AppMasterCharaParamData* param = nullptr;
    for (const auto& row : m_chara_param_master) {
        if (row && row->level == copy.level) {
            param = row.get();
            break;
        }
    }
    // If no parameter row matches the level, a null `param` is passed on.
    AppUserDataUtil::CalculateUserCharaParam(SharedFrom(&copy), param);
}

// The present state is copied too, so its figures can be worked out and compared without writing
// to the player's own row.
void S::CreateBaseLevelCharacterData(const AppDbTable::AppUserCharaData& row) {
    if (!m_base_level_chara_data) m_base_level_chara_data = Make<AppDbTable::AppUserCharaData>();
    m_base_level_chara_data->CopyFrom(row);
    SetCopyParams(*m_base_level_chara_data);
}

void S::CreateStrengthLevelCharacterData(const AppDbTable::AppUserCharaData& row, int level) {
    if (!m_strength_level_chara_data) m_strength_level_chara_data = Make<AppDbTable::AppUserCharaData>();
    m_strength_level_chara_data->CopyFrom(row);
    // The level has to be set before SetCopyParams, which picks the experience and the parameter
    // row by it.
    m_strength_level_chara_data->level = level;
    SetCopyParams(*m_strength_level_chara_data);
}

// `level_up` is the number of levels to gain, not the level to reach: from 30 to 35 it is 5.
AppUserDataUtil::AppCostData S::CalculateCost(int level_up) const {
    return AppUserDataUtil::CalculateCharaLevelUpCost(m_select_chara_data, level_up, m_growth_cost_master);
}

int S::GetStrengthLevel() const {
    return m_strength_level_chara_data ? m_strength_level_chara_data->level : 0;
}

// Resets the panel to a fighter with no target chosen yet: the target copy starts at the fighter's
// own level and there is no cost.
void S::InitSideParamInfoSelectAfter(const std::shared_ptr<AppDbTable::AppUserCharaData>& row) {
    CreateBaseLevelCharacterData(*row);
    CreateStrengthLevelCharacterData(*row, row->level);
    // Must come before GetPossibleMaxLevel below, which counts the owned materials from the
    // entries made here.
    InitCostMaterialInfo(*row);
    m_strength_cost.reset();
    InitBaseLevelInfo();

    const int cap = GetLevelCap(*row);
    // At level 30 of 50 the slider runs from 30 to 50 and stands at 30. At 50 of 50 it has the
    // single value 50, and the target figures give way to the message.
    const bool below_cap = row->level < cap;
    InitStrengthLevelInfo(below_cap);
    InitLevelInfoColor(below_cap);
    InitSliderTexts(below_cap ? row->level : cap);
    SetSlider(row->level, below_cap ? cap : row->level, row->level);
    // The button is offered only if at least one further level can be reached with what the player
    // owns.
    SetButtonEnable(eButtonID::MaxLevel, below_cap && row->level < GetPossibleMaxLevel());

    UpdateButtons();
    // With no level gained there is nothing to strengthen, whatever the shortage flags say; those
    // are worked out by the two updates below.
    SetButtonEnable(eButtonID::Strength, false);
    UpdateGoldInfo();
    UpdateCostMaterialInfo();
    UpdateStrengthPossibleMessage();
}

// Moves the target to `level` and redraws everything that depends on it. Callers keep the level
// between the fighter's own and the cap, and the base copy must exist already.
void S::InitSideWindowParamInfoContinue(int level) {
    // Setting the slider below can call OnLevelSliderValueChanged while this update is still
    // running. The flag makes a target within range return there instead of starting another
    // round.
    m_is_now_initialize = true;
    CreateStrengthLevelCharacterData(*m_base_level_chara_data, level);
    // The cost is counted from the present level, not from the previous target: with base 30,
    // going from 34 to 35 asks for all 5 levels again.
    m_strength_cost = CalculateCost(level - m_base_level_chara_data->level);
    InitBaseLevelInfo();
    InitStrengthLevelInfo(true);
    InitLevelInfoColor(true);
    SetText(SLIDER_STRENGTH_LEVEL_TEXT, level >= 0 ? std::to_string(level) : "");
    SetSlider(m_base_level_chara_data->level, GetLevelCap(*m_select_chara_data), level);
    // Gold and materials come before the buttons and the message, because these two calls set the
    // shortage flags that the later two read.
    UpdateGoldInfo();
    UpdateCostMaterialInfo();
    UpdateButtons();
    UpdateStrengthPossibleMessage();
    m_is_now_initialize = false;
}

// Materials

std::vector<S::stCostMaterialParamInfo> S::GetRequiredMaterialList(const AppDbTable::AppUserCharaData& row) const {
    // Lists each material once for all the levels still open to the fighter, without amounts.
    // Entries can then be prepared for any target, and changing the target needs no new query.
    std::vector<stCostMaterialParamInfo> materials;
    const auto& master = const_cast<AppDbTable::AppUserCharaData&>(row).GetCharaMaster();
    if (!master || row.level >= master->avail_level_max) return materials;

    // These rows are a separate query that covers the open levels, so they are disposed here and
    // not kept with m_growth_cost_master.
    Rows<AppDbTable::AppMasterGrowthCostData> steps =
        AppLocalDbUtil::QueryGrowthCostMasterDataList(master->growth_cost_type, row.level, master->avail_level_max);
    const auto collect = [&](int kind, int id) {
        // A step has five slots, and one with kind 0 or id 0 is passed over.
        if (kind == 0 || id == 0) return;
        const std::string key = CreateMaterialDicKey(kind, id);
        const auto same = [&](const stCostMaterialParamInfo& each) {
            return CreateMaterialDicKey(each.kind, each.id) == key;
        };
        if (std::ranges::none_of(materials, same)) materials.push_back({.kind = kind, .id = id});
    };
    for (const auto& step : steps) {
        collect(step->next_item_kind1, step->next_item_id1);
        collect(step->next_item_kind2, step->next_item_id2);
        collect(step->next_item_kind3, step->next_item_id3);
        collect(step->next_item_kind4, step->next_item_id4);
        collect(step->next_item_kind5, step->next_item_id5);
    }
    DisposeAll(steps);
    if (materials.empty()) return materials;

    std::vector<int> ids;
    for (const auto& material : materials) ids.push_back(material.id);
    // One query fetches the names and icons for the whole list. Rows are matched by id alone, and
    // a material without a row keeps its name and icon empty.
    Rows<AppDbTable::AppMasterItemData> items =
        AppLocalDbUtil::QueryDataList<AppDbTable::AppMasterItemData>(AppDbTable::AppMasterItemData::TABLE_NAME, ids);
    for (auto& material : materials) {
        for (const auto& item : items) {
            if (!item || item->id != material.id) continue;
            material.icon_resource_str = item->resource_idstr;
            material.name = item->name;
            break;
        }
    }
    DisposeAll(items);
    return materials;
}

// Searches in order of insertion. The pointer leads to the stored entry itself, so callers change
// it in place; it is null for an unknown key.
S::stCostMaterialInfo* S::FindMaterial(const std::string& key) {
    const auto found = std::ranges::find(m_cost_material_dic, key, &MaterialMap::value_type::first);
    return found == m_cost_material_dic.end() ? nullptr : &found->second;
}

void S::InitCostMaterialInfo(const AppDbTable::AppUserCharaData& row) {
    const Ref<SceneObject> entry_template = AppShareCacheObject::Instance().GetObject(MATERIAL_ENTRY_PATH);
    // Without the template no entry is made or refreshed.
    if (!entry_template) return;
    for (const stCostMaterialParamInfo& material : GetRequiredMaterialList(row)) {
        const std::string key = CreateMaterialDicKey(material.kind, material.id);
        stCostMaterialInfo* entry = FindMaterial(key);
        // An entry that exists already, as after a raise, keeps its object and has its numbers
        // refreshed. A new one starts hidden and without a parent until UpdateCostMaterialInfo
        // puts it into the layout.
        if (!entry) {
            const Ref<SceneObject> copy = Clone(entry_template);
            vqSceneObject::RemoveParent(copy);
            copy->SetActive(false);
            m_cost_material_dic.push_back(
                {key, {material, copy->GetComponent<AppMenuCharacterStrengthMaterialInfo>()}});
            entry = &m_cost_material_dic.back().second;
        }
        entry->param_info.assets = GetItemNumPossess(material.id);
        entry->param_info.total_cost = 0;
    }
    // The template is needed just for cloning and goes back to the cache once the loop is done.
    AppShareCacheObject::Instance().DeleteObject(entry_template);
}

// Refreshes the owned amounts of all entries, including those that the remaining levels no longer
// need and InitCostMaterialInfo would pass over.
void S::UpdateCostMaterialDictionary() {
    for (auto& [key, entry] : m_cost_material_dic) entry.param_info.assets = GetItemNumPossess(entry.param_info.id);
}

void S::HideAndClearTotalCostAllCostMaterialInfo() {
    for (auto& [key, entry] : m_cost_material_dic) {
        // A total of 0 marks an entry as not needed for the current target. Both the drawing and
        // the confirmation list go by this mark.
        entry.param_info.total_cost = 0;
        if (!entry.com) continue;
        entry.com->GetSceneObject()->SetActive(false);
        vqSceneObject::RemoveParent(entry.com->GetSceneObject());
    }
}

void S::UpdateCostMaterialInfo() {
    HideAndClearTotalCostAllCostMaterialInfo();
    // Cleared before the early return, so that a target without material cost does not keep the
    // shortage of the one before.
    m_is_missing_material = false;
    if (!m_strength_cost || m_strength_cost->m_total_need_item_list.empty()) return;

    for (const auto& item : m_strength_cost->m_total_need_item_list) {
        stCostMaterialInfo* entry = FindMaterial(CreateMaterialDicKey(ToInt(item->GetItemKind()), item->GetItemId()));
        if (!entry) continue;
        // One short material is enough: owning 3 where 5 are needed sets the flag, and later
        // materials cannot clear it.
        if (entry->param_info.assets < item->GetItemAmount()) m_is_missing_material = true;
        entry->param_info.total_cost = item->GetItemAmount();
    }
    for (auto& [key, entry] : m_cost_material_dic) {
        if (entry.param_info.total_cost < 1 || !entry.com) continue;
        // The entry may still show an earlier target, so it is released before it is filled again.
        entry.com->Release();
        entry.com->Initialize(AppMenuCharacterStrengthMaterialInfo::eType::Parameter,
                              AppMenuCharacterStrengthMaterialInfo::eCategory::Material, entry.param_info);
        const Ref<SceneObject> object = entry.com->GetSceneObject();
        object->SetActive(true);
        if (MATERIAL_LAYOUT) object->GetTransform()->SetParent(MATERIAL_LAYOUT->GetTransform(), false);
        // Position, rotation and scale are local, so they are reset after the object has its new
        // parent.
        object->GetTransform()->SetLocalPosition({0, 0, 0});
        object->GetTransform()->SetLocalRotation(Quaternion::IDENTITY);
        object->GetTransform()->SetLocalScale({1, 1, 1});
    }
}

// Destroys the cloned objects along with their entries. Hide and MenuEndRelease both call it, and
// a second call finds an empty map.
void S::ReleaseCostMaterialInfo() {
    for (auto& [key, entry] : m_cost_material_dic) {
        if (!entry.com) continue;
        entry.com->Release();
        Destroy(entry.com->GetSceneObject());
    }
    m_cost_material_dic.clear();
}

int S::GetPossibleMaxLevel() const {
    if (!m_select_chara_data) return 0;
    // The materials owned are those counted in the map, which a material outside it lacks.
    const auto has_materials = [this](const AppUserDataUtil::AppCostData& cost) {
        return std::ranges::all_of(cost.m_total_need_item_list, [&](const auto& item) {
            const auto found = std::ranges::find(m_cost_material_dic,
                                                 CreateMaterialDicKey(ToInt(item->GetItemKind()), item->GetItemId()),
                                                 &MaterialMap::value_type::first);
            return found != m_cost_material_dic.end() && found->second.param_info.assets >= item->GetItemAmount();
        });
    };
    // The shared helper receives the level range, the gold, a way to price a number of levels and
    // a test for materials. It thus needs no knowledge of fighters.
    return StrengthMenu::GetPossibleMaxLevel(
        m_select_chara_data->level, GetLevelCap(*m_select_chara_data), GetGoldNum(),
        [this](int level_up) { return CalculateCost(level_up); }, has_materials);
}

// Texts and buttons

void S::InitBaseLevelInfo() {
    if (!m_base_level_chara_data) return;
    SetNumber(BASE_LEVEL_TEXT, m_base_level_chara_data->level);
    SetNumber(BASE_MAX_LEVEL_TEXT, GetLevelCap(*m_base_level_chara_data));
    SetNumber(BASE_ATTACK_NUMBER_TEXT, m_base_level_chara_data->m_btl_attack);
    SetNumber(BASE_DEFENCE_NUMBER_TEXT, m_base_level_chara_data->m_btl_defence);
}

void S::InitStrengthLevelInfo(bool has_target) {
    // Without a target all four figures show the same message, so no stale numbers remain from an
    // earlier choice.
    if (!has_target || !m_strength_level_chara_data) {
        const std::string none = AppLocalize::GetMsg(TEXT_NO_TARGET);
        for (const auto& label : {STRENGTH_LEVEL_TEXT, STRENGTH_MAX_LEVEL_TEXT, STRENGTH_ATTACK_NUMBER_TEXT,
                                  STRENGTH_DEFENCE_NUMBER_TEXT}) {
            SetText(label, none);
        }
        return;
    }
    SetNumber(STRENGTH_LEVEL_TEXT, m_strength_level_chara_data->level);
    SetNumber(STRENGTH_MAX_LEVEL_TEXT, GetLevelCap(*m_strength_level_chara_data));
    SetNumber(STRENGTH_ATTACK_NUMBER_TEXT, m_strength_level_chara_data->m_btl_attack);
    SetNumber(STRENGTH_DEFENCE_NUMBER_TEXT, m_strength_level_chara_data->m_btl_defence);
}

void S::InitLevelInfoColor(bool has_target) {
    // `raised` checks `both` too late to protect its own arguments, which read the copies before
    // the call. That is why each use below tests `both` first.
    const bool both = has_target && m_base_level_chara_data && m_strength_level_chara_data;
    // Style 1 marks a gain and 0 no change: attack going from 1200 to 1260 gives 1, while 1200 to
    // 1200 gives 0.
    const auto raised = [&](int base, int target) { return both && target > base ? 1 : 0; };
    SetStyle(STRENGTH_LEVEL_LABEL_STYLE,
             both ? raised(m_base_level_chara_data->level, m_strength_level_chara_data->level) : 0);
    SetStyle(STRENGTH_ATTACK_LABEL_STYLE,
             both ? raised(m_base_level_chara_data->m_btl_attack, m_strength_level_chara_data->m_btl_attack) : 0);
    SetStyle(STRENGTH_DEFENCE_LABEL_STYLE,
             both ? raised(m_base_level_chara_data->m_btl_defence, m_strength_level_chara_data->m_btl_defence) : 0);
}

void S::InitSliderTexts(int target) {
    SetNumber(SLIDER_BASE_LEVEL_TEXT, m_select_chara_data->level);
    SetText(SLIDER_STRENGTH_LEVEL_TEXT, target >= 0 ? std::to_string(target) : "");
    SetNumber(SLIDER_MAX_LEVEL_TEXT, GetLevelCap(*m_select_chara_data));
}

void S::SetSlider(int min, int max, int value) {
    StrengthMenu::SetSlider(LEVEL_SLIDER, m_is_now_initialize, min, max, value);
}

void S::UpdateGoldInfo() {
    // Without a cost the total is 0, which is the state right after a fighter is selected.
    const int total = m_strength_cost ? m_strength_cost->m_total_need_gold : 0;
    const int gold = GetGoldNum();
    if (COST_MONEY_NUMBER_TEXT) {
        COST_MONEY_NUMBER_TEXT->SetColorStyle(gold < total ? 1 : 0);
        COST_MONEY_NUMBER_TEXT->SetText(AppMenuHelper::NumFormat(eNumType::Gold, total));
    }
    SetText(POSSESSION_MONEY_NUMBER_TEXT, AppMenuHelper::NumFormat(eNumType::Gold, gold));
    // Set even when the cost label is absent, because the strengthen button and the message depend
    // on it.
    m_is_missing_gold = gold < total;
}

void S::SetButtonEnable(eButtonID id, bool enable) {
    // Just the two level buttons, registered in their own list by InitButton, are passed along
    // with their id.
    const Ref<AppButton> held = id == eButtonID::LevelDown ? LEVEL_DOWN_BUTTON
                                : id == eButtonID::LevelUp ? LEVEL_UP_BUTTON
                                                           : nullptr;
    AppMenuHelper::SetButtonEnable(BUTTON_GROUP, ToInt(id), enable, held);
}

void S::UpdateButtons() {
    // The target copy is made right after the base copy, so testing the base covers the target
    // read below.
    if (!m_select_chara_data || !m_base_level_chara_data) return;
    const int target = GetStrengthLevel();
    SetButtonEnable(eButtonID::LevelDown, m_select_chara_data->level < target);
    SetButtonEnable(eButtonID::LevelUp, target < GetLevelCap(*m_strength_level_chara_data));
    // All three must hold. At base 30 and target 35 with enough gold but one material short, the
    // button stays off.
    SetButtonEnable(eButtonID::Strength,
                    m_base_level_chara_data->level < target && !m_is_missing_gold && !m_is_missing_material);
}

void S::UpdateStrengthPossibleMessage() {
    if (!m_select_chara_data || !m_strength_level_chara_data || !STRENGTH_POSSIBLE_TEXT) return;
    // With no level gained there is no verdict to give, and the label is emptied.
    if (GetStrengthLevel() <= m_select_chara_data->level) return STRENGTH_POSSIBLE_TEXT->SetText("");
    const auto show = [&](int text, int style) {
        STRENGTH_POSSIBLE_TEXT->SetText(AppLocalize::GetMsg(text));
        STRENGTH_POSSIBLE_TEXT->SetColorStyle(style);
    };
    // The double shortage is tested first, since either single test would also match it and name
    // only half of what is lacking.
    if (m_is_missing_gold && m_is_missing_material) return show(TEXT_BOTH_SHORT, 1);
    if (m_is_missing_gold) return show(TEXT_GOLD_SHORT, 1);
    if (m_is_missing_material) return show(TEXT_MATERIAL_SHORT, 1);
    show(TEXT_POSSIBLE, 0);
}

void S::InitCharacterIcon() {
    // m_icon_id_str goes along here and again in ReleaseCharacterIcon, so both calls work on the
    // same held sprite.
    AppMenuHelper::ShowHeldSprite(
        CHARACTER_ICON, eCategory::CharacterIcon,
        m_select_chara_data ? m_select_chara_data->GetCharaMaster()->resource_idstr : std::string(), m_icon_id_str);
}

void S::ReleaseCharacterIcon() {
    AppMenuHelper::ReleaseHeldSprite(eCategory::CharacterIcon, m_icon_id_str);
}

// Input

void S::OnLevelSliderValueChanged(float value) {
    // Values set while the screen opens or a raise is handled arrive in another status and are
    // ignored.
    if (GetStatus() != eStatusID::Active || !m_select_chara_data) return;
    const int level = m_select_chara_data->level;
    const int cap = GetLevelCap(*m_select_chara_data);
    // The slider gives a fraction, and the nearest level counts: 32.4 gives 32 and 32.6 gives 33.
    const int target = static_cast<int>(std::lround(value));
    if (target < level) return InitSideWindowParamInfoContinue(level);
    if (target > cap) return InitSideWindowParamInfoContinue(cap);
    // Small moves within the same level stop here, so the cost and the material entries are not
    // rebuilt for each of them.
    if (m_is_now_initialize || target == GetStrengthLevel()) return;
    InitSideWindowParamInfoContinue(target);
}

void S::OnKeyRepeatEvent(const AppButtonEvent::stEventInfo& info) {
    if (GetStatus() != eStatusID::Active || !info.button || !m_base_level_chara_data) return;
    // One event moves the target by one level. It stops at the fighter's present level on the way
    // down and at the cap on the way up.
    const int target = GetStrengthLevel();
    if (LEVEL_DOWN_BUTTON && info.button == LEVEL_DOWN_BUTTON->GetSceneObject()) {
        if (m_base_level_chara_data->level < target) InitSideWindowParamInfoContinue(target - 1);
    } else if (LEVEL_UP_BUTTON && info.button == LEVEL_UP_BUTTON->GetSceneObject()) {
        if (target < GetLevelCap(*m_select_chara_data)) InitSideWindowParamInfoContinue(target + 1);
    }
}

// Jumps to the highest level that gold and materials allow; a fighter at the cap is left as it is.
void S::SetPossibleMaxLevel() {
    if (m_select_chara_data && m_select_chara_data->level < GetLevelCap(*m_select_chara_data)) {
        InitSideWindowParamInfoContinue(GetPossibleMaxLevel());
    }
}

void S::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    if (GetStatus() != eStatusID::Active || !info.button) return;
    switch (static_cast<eButtonID>(info.priority)) {
        case eButtonID::Strength: return ShowStrengthConfrimWindow();
        case eButtonID::MaxLevel: return SetPossibleMaxLevel();
        case eButtonID::ModelTap:
            return AppMenuHelper::PlayModelAnimation(m_chara_obj_info, PLAY_ANIM_NAME, APPEAL_FADE_TIME, false);
        // The level buttons are served by OnKeyRepeatEvent, and the icon reacts to a long press
        // alone, so neither has a case here.
        default: return;
    }
}

void S::OnLongPressEvent(const AppButtonEvent::stEventInfo& info) {
    if (GetStatus() != eStatusID::Active || !info.button) return;
    const auto id = static_cast<eButtonID>(info.priority);
    // The model answers both ways: a tap plays its animation, a long press opens the detail.
    if (id == eButtonID::ModelTap || id == eButtonID::IconTap) ShowCharacterDetail();
}

// The model and the detail

void S::InitCharacterModel() {
    // After a raise InitStrengthInfo runs in NowStrength. Returning here keeps the model that the
    // production is about to use, instead of destroying and loading it again.
    if (GetStatus() == eStatusID::Active || GetStatus() == eStatusID::NowStrength) return;
    // The pair on show is destroyed before the next is requested. The field is empty until
    // OnEndModelLoad, so code that uses the pair must expect null.
    if (const auto pair = std::exchange(m_chara_obj_info, nullptr)) pair->Release(true);
    AppMenuCharacterCreater::stRequestInfo request;
    request.main_chara_master_data = m_select_chara_data->GetCharaMaster();
    request.is_partner = true;
    // A tap plays this animation, so its effects are requested together with the models, for the
    // partner as well.
    request.main_chara_effect_name_list = {PLAY_ANIM_NAME};
    request.partner_chara_effect_name_list = {PLAY_ANIM_NAME};
    AppMenuCharacterCreateHelper::Request(MODEL_GROUP, std::move(request), Bind(this, &S::OnEndModelLoad));
}

void S::OnEndModelLoad(int, const std::shared_ptr<AppMenuPairCharacterInfo>& pair,
                       const AppMenuCharacterCreater::stRequestInfo&) {
    m_chara_obj_info = pair;
    // The field takes the result even if it is null or has no models; then there is nothing to
    // place or play.
    if (!pair || !pair->GetMemberList()) return;
    AppMenuCharacterDetail::PlaceModels(pair, MASTER_MODEL_POSITION, MASTER_MODEL_2ND_POSITION, PARTNER_MODEL_POSITION);
    // Registered before the first animation starts, so that OnEndModelAnimation can bring each
    // model back to idle after a tap.
    pair->RegistEndAnimationCallBack(Bind(this, &S::OnEndModelAnimation));
    AppMenuHelper::PlayModelAnimation(pair, IDLE_ANIM_NAME, 0, false);
}

void S::OnEndModelAnimation(const std::shared_ptr<AppMenuCharacterBase>& com) {
    // Only the end of the tap animation leads back to idle; other animations that end are left
    // alone.
    if (!com || com->GetCurrentAnimationName() != PLAY_ANIM_NAME) return;
    com->ResetModel();
    com->ChgAnim(IDLE_ANIM_NAME, 0, 0, true);
}

void S::DeleteModelRelated() {
    // The request is found through the callback it was made with, and a negative handle means that
    // none is waiting. Cancelling comes first, so that models still loading are not delivered to a
    // screen that has given up its own.
    const int handle = AppMenuCharacterCreateHelper::GetHandle(Bind(this, &S::OnEndModelLoad));
    if (handle >= 0) AppMenuCharacterCreateHelper::CancelRequest(handle);
    if (const auto pair = std::exchange(m_chara_obj_info, nullptr)) pair->Release(true);
    AppEffectManager::Delete(true);
}

void S::ShowCharacterDetail() {
    if (!m_character_detail_com || !m_chara_obj_info) return;
    // From here OnBackMenu passes the back key to the detail screen. The models are hidden and the
    // input is switched off until OnSelectReturnEnd undoes both.
    SetStatus(eStatusID::TransCharacterDetail);
    m_chara_obj_info->SetActiveAllMember(false);
    AppHierarchy::ChangeMenuCameraMode(AppHierarchy::eCameraMode::Menu);
    SetActiveInput(false);
    SetActive(false);
    m_character_detail_com->Open({Make<AppCharaDetailData>(m_select_chara_data.get()), false},
                                 Bind(this, &S::OnSelectReturnEnd));
}

bool S::OnSelectReturnEnd(Ref<Component>, const std::any&) {
    if (m_character_detail_com) m_character_detail_com->Close();
    AppHierarchy::ChangeMenuCameraMode(AppHierarchy::eCameraMode::Menu);
    // The pair can be missing here, and the rest of the screen still has to come back. The models
    // restart from idle with their faces reset, since they were hidden in the middle of whatever
    // they were doing.
    if (m_chara_obj_info) {
        m_chara_obj_info->SetActiveAllMember(true);
        AppMenuHelper::PlayModelAnimation(m_chara_obj_info, IDLE_ANIM_NAME, 0, true);
        m_chara_obj_info->ResetFaceAll();
    }
    SetActiveInput(true);
    Disp();
    SetStatus(eStatusID::Active);
    return true;
}

// The screen

void S::OnFrame() {
    // The models do not step themselves; without this call their animations would stand still.
    if (m_chara_obj_info) m_chara_obj_info->ExecutionMember();
}

void S::Disp() {
    SetActive(true);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void S::Hide() {
    AppHierarchy::ChangeMenuCameraMode(AppHierarchy::eCameraMode::Menu);
    // Cleared so that InitStrengthInfo looks the row up for the next fighter. The models are not
    // released here but through DeleteModelRelated.
    m_works_data = nullptr;
    AppMenuHelper::ReleaseWorksTitle(m_works_id_str);
    ReleaseCharacterIcon();
    ReleaseCostMaterialInfo();
    SetActive(false);
    AppMenuReturnButton::Hide({});
}

bool S::OnBackMenu() {
    switch (GetStatus()) {
        case eStatusID::Active:
            HideAndClearTotalCostAllCostMaterialInfo();
            // The models and any waiting request go before the owner is told, since it may change
            // screens during that call.
            DeleteModelRelated();
            SetStatus(eStatusID::EndMenu);
            CallOnSelBackEnd(this, {});
            return true;
        case eStatusID::TransCharacterDetail: return m_character_detail_com && m_character_detail_com->OnBackMenu();
        // Going back from the confirmation counts as answering No.
        case eStatusID::NowStrength: OnEndMessageBoxStrengthConfirm(AppMessageBoxButton::eButtonID::No); return true;
        // In the other statuses, the production among them, the key is reported as not handled.
        default: return false;
    }
}

void S::MenuEndRelease() {
    AppScriptBaseMenuExtend::MenuEndRelease();
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    m_works_data = nullptr;
    AppMenuHelper::ReleaseWorksTitle(m_works_id_str);
    // The two copies were made by this screen, so it disposes them. The selected row is the
    // player's own and is left alone.
    for (auto* copy : {&m_base_level_chara_data, &m_strength_level_chara_data}) {
        if (const auto row = std::exchange(*copy, nullptr)) row->Dispose();
    }
    m_strength_confirm_window_com = nullptr;
    AppMenuCharacterDetail::Unstock(m_character_detail_obj, m_character_detail_com);
    if (m_upgrade_flow) m_upgrade_flow->Release();
    ReleaseCharacterIcon();
    ReleaseCostMaterialInfo();
    // The model request is cancelled here too, because the menu can end without passing through
    // OnBackMenu.
    DeleteModelRelated();
    DisposeAll(m_growth_cost_master);
    DisposeAll(m_chara_param_master);
    SetRno(0, 0, 0);
    SetMenuStatusID(eMenuStatusID::Invalid);
}

// Strengthening

void S::ShowStrengthConfrimWindow() {
    m_strength_confirm_window_com = AppMenuStrengthConfirmWindow::GetInstance();
    // Without a window the status stays Active and the player can go on choosing.
    if (!m_strength_confirm_window_com) return;
    m_strength_confirm_window_com->Show(GetLastStrengthMaterialInfo(), AppMenuStrengthConfirmWindow::eType::Strength,
                                        Bind(this, &S::OnEndMessageBoxStrengthConfirm));
    SetStatus(eStatusID::NowStrength);
}

AppMenuStrengthConfirmWindow::stStrengthMaterialInfo S::GetLastStrengthMaterialInfo() const {
    AppMenuStrengthConfirmWindow::stStrengthMaterialInfo info;
    info.cost_gold = m_strength_cost ? m_strength_cost->m_total_need_gold : 0;
    for (const auto& [key, entry] : m_cost_material_dic) {
        // Entries that the chosen target does not use have a total of 0. With totals of 5, 0 and
        // 2, the window lists the first and the third.
        if (entry.param_info.total_cost <= 0) continue;
        info.material_list.Add({entry.param_info.total_cost, entry.param_info.name, entry.param_info.icon_resource_str,
                                AppDataConst::eItemKind::ForUpgrade});
    }
    info.AddGoldLine();
    return info;
}

// The answer takes effect once the window has hidden itself: it selects which of the two handlers
// runs then. Any button but Yes leads to the No handler.
void S::OnEndMessageBoxStrengthConfirm(AppMessageBoxButton::eButtonID button) {
    if (!m_strength_confirm_window_com) return;
    m_strength_confirm_window_com->Hide(button == AppMessageBoxButton::eButtonID::Yes
                                            ? Bind(this, &S::OnEndHideMessageBoxStrengthConfirmYes)
                                            : Bind(this, &S::OnEndHideMessageBoxStrengthConfirmNo));
}

void S::OnEndHideMessageBoxStrengthConfirmYes() {
    SetStatus(eStatusID::NowStrength);
    // The flow is made at the first raise and used again for later ones.
    if (!m_upgrade_flow) m_upgrade_flow = Make<AppMenuHttpReqUserCharaUpgradeFlow>();
    // The server is sent the number of levels to gain and the row's own `id`, not its `chara_id`.
    // From level 30 to a target of 35 that number is 5.
    m_upgrade_flow->Request(Bind(this, &S::OnSuccessReqUpgrade), Bind(this, &S::OnErrorReqUpgrade),
                            GetStrengthLevel() - m_select_chara_data->level, m_select_chara_data->id);
}

void S::OnSuccessReqUpgrade(const std::string&, const std::any&) {
    const auto data = Make<AppCharacterStrengthProductionController::ProductionData>();
    // Both copies are handed over before InitStrengthInfo below makes them anew from the raised
    // row. After that they stand at the same level, and the production would have no gain to show.
    data->SetBeforeAndAfter(*m_base_level_chara_data, *m_strength_level_chara_data);
    data->CharaObjInfo = m_chara_obj_info;

    // The order counts: the raised row has to be selected and the owned materials recounted before
    // the panel is rebuilt from them.
    UpdateStrengthUserCharaData();
    UpdateCostMaterialDictionary();
    InitStrengthInfo(m_select_chara_data);
    m_is_strength = true;

    const auto production = App2DAnimSeq::AppRootObjectCache::GetController<AppCharacterStrengthProductionController>();
    production->Initialize();
    production->Start(Bind(this, &S::OnStartStrengthProduction), Bind(this, &S::OnEndStrengthProduction), data);
    // Set last, because InitCharacterModel keeps the model in NowStrength but would replace it in
    // NowStrengthEvent.
    SetStatus(eStatusID::NowStrengthEvent);
}

void S::UpdateStrengthUserCharaData() {
    for (const auto& row : AppUserDataHelper::GetUserCharaDataList()) {
        // Matched by chara_id, since the list may hold a new row object for the fighter. If none
        // matches, the present selection stays.
        if (row && row->chara_id == m_strength_chara_id) {
            m_select_chara_data = row;
            return;
        }
    }
}

// The status remains NowStrength, so the slider, button and long press handlers go on ignoring
// input.
void S::OnErrorReqUpgrade(const std::string&, const std::any&) {
    // The flow has told the player why; the screen stays as it is until the room changes.
    CallOnSendMessage(this, ToInt(eSendMessage::TransTitle), {});
}
