/*
 * Shows one deck as a page of the tag editor: two fighters with their icons, names, battle values,
 * card slots and models. `InitItem` stores the deck's data and from it places the models,
 * registers the buttons and fills both sides; `OnAfterFrame` then keeps the models in step with
 * the page, and `ReleaseItem` makes the object ready for another deck. The battle values come from
 * `CalcTagParameter`, which needs no page. The data source at the end binds pages to the entries
 * of `m_list` and calls `InitItem` and `ReleaseItem` as the table view asks.
 */
#include "menus/team/AppTagEditMenuItem.h"

#include <algorithm>
#include <cmath>

#include "app/AppMenuConst.h"
#include "app/helper/MenuServices.h"
#include "app/helper/MenuTexts.h"
#include "base/Format.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/object/vqSceneObject.h"
#include "menus/character/AppCharaDetailData.h"
#include "menus/character/AppCharacterIconTableViewLayout.h"
#include "menus/character/model/AppMenuPairCharacterInfo.h"
#include "menus/supportcard/AppMenuSupportCardSimpleIcon.h"
#include "menus/supportcard/AppSupportCardDetailData.h"
#include "storage/AppLocalize.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/text/AppGraphicStyleComponent.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppTagEditMenuItem);

namespace {

using Item = AppTagEditMenuItem;
using eButtonID = Item::eButtonID;
using AppDataConst::eAbleEnableFlg;

constexpr char ICON_PATH[] = "Blueprints/CharacterList/CharacterIcon";
constexpr char IDLE_ANIMATION[] = "Idle";
constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;

constexpr int TEXT_SEPARATOR = 3703;
constexpr int TEXT_ABLE = 5082;
constexpr int TEXT_UNABLE = 5083;
// Stands in for the cool time while the special attack is closed; the unit beside it is hidden
// then.
constexpr char NO_COOL_TIME[] = "--";

/// The skills that count here: those that hold from the start of a battle and change the fighter's values.
constexpr int EFFECT_PARAMETER = 1;
constexpr int CONDITION_FROM_START = 1;

/// The abilities that a condition effect opens, by bit of its flag word.
constexpr int FLAG_STEP = 1 << 0;
constexpr int FLAG_BLOW = 1 << 1;
constexpr int FLAG_SPECIAL = 1 << 2;

// A skill that fails either test adds nothing in `CalcTagParameter`, even if `QuerySkillTables`
// has loaded an effect row for it.
bool IsFromStart(const AppDbTable::AppMasterSkillData& skill) {
    return skill.eff_param_type == EFFECT_PARAMETER && skill.skill_cond_type == CONDITION_FROM_START;
}

// Gives eight hex digits in the order red, green, blue, alpha, for a colour tag in a text. A
// channel of 0.5 becomes 127.5, rounds to 128 and prints as 80. The clamp keeps each channel at
// two digits: 1.2 would otherwise give 306, which is 132 in hex and would shift the digits after
// it.
std::string HexOf(Color color) {
    std::string hex;
    for (const float channel : {color.r, color.g, color.b, color.a}) {
        hex += FormatNumber(static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)), "X2");
    }
    return hex;
}

// A missing value empties the label, so a reused page does not go on showing the value of the deck
// before.
void SetLabel(const Ref<vqGui::AppTextComponent>& label, const std::optional<std::string>& text) {
    if (label) label->SetText(text.value_or(""));
}

// Returns null when the fighter, the parent, the blueprint or the icon component is missing. A
// clone without the component is deleted here, since no one else holds it.
Ref<AppCharacterIconTableViewLayout> MakeIcon(const std::shared_ptr<AppCharaDetailData>& chara,
                                              const Ref<SceneObject>& parent) {
    if (!chara || !parent) return nullptr;
    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(ICON_PATH);
    const Ref<SceneObject> object = blueprint ? Clone(blueprint) : nullptr;
    const auto icon = object ? object->GetComponent<AppCharacterIconTableViewLayout>() : nullptr;
    if (!icon) {
        if (object) vqSceneObject::Delete(object);
        return nullptr;
    }
    AppCharacterIconTableViewLayout::stSettingInfo setting;
    setting.chara_data = chara;
    icon->Initialize(AppCharacterIconTableViewLayout::eViewMode::Level, setting, false, -1,
                     AppCharacterIconTableViewLayout::eFilterType::Non, -1, -1);
    vqSceneObject::AddChild(parent, object);
    return icon;
}

// Takes the reference itself so that it can clear it: `InitCharacterIcons` builds an icon only
// where the member is null. The scene object is fetched before the icon is released, because it is
// still needed for the deletion.
void DeleteIcon(Ref<AppCharacterIconTableViewLayout>& icon) {
    if (!icon) return;
    const Ref<SceneObject> object = icon->GetSceneObject();
    icon->Release();
    vqSceneObject::Delete(object);
    icon = nullptr;
}

} // namespace

// The second fighter's members go by two prefixes, SUPPORT_ and PARTNER_. `GetSide` draws on both
// for the Support side, so a change to that fighter has to look for both.
void Item::Describe(Fields<Item>& fields) {
    fields.Inherit<AppTableViewLayoutItem>();
    fields.Add("FILTER_COM", &Item::FILTER_COM);
    fields.Add("MAIN_CHARA_NAME_COM", &Item::MAIN_CHARA_NAME_COM);
    fields.Add("SUPPORT_CHARA_NAME_COM", &Item::SUPPORT_CHARA_NAME_COM);
    fields.Add("MAIN_CHARA_ICON_PARENT", &Item::MAIN_CHARA_ICON_PARENT);
    fields.Add("SUPPORT_CHARA_ICON_PARENT", &Item::SUPPORT_CHARA_ICON_PARENT);
    fields.Add("MAIN_ATK_TEXT_COM", &Item::MAIN_ATK_TEXT_COM);
    fields.Add("MAIN_DEF_TEXT_COM", &Item::MAIN_DEF_TEXT_COM);
    fields.Add("MAIN_JUMP_TEXT_COM", &Item::MAIN_JUMP_TEXT_COM);
    fields.Add("MAIN_CONTINUOUS_ATK_COM", &Item::MAIN_CONTINUOUS_ATK_COM);
    fields.Add("MAIN_COOL_TIME_TEXT_COM", &Item::MAIN_COOL_TIME_TEXT_COM);
    fields.Add("MAIN_COOL_TIME_UNIT", &Item::MAIN_COOL_TIME_UNIT);
    fields.Add("MAIN_DASH_ENABLE", &Item::MAIN_DASH_ENABLE);
    fields.Add("MAIN_BLOW_ENABLE", &Item::MAIN_BLOW_ENABLE);
    fields.Add("SUPPORT_ATK_TEXT_COM", &Item::SUPPORT_ATK_TEXT_COM);
    fields.Add("SUPPORT_DEF_TEXT_COM", &Item::SUPPORT_DEF_TEXT_COM);
    fields.Add("SUPPORT_JUMP_TEXT_COM", &Item::SUPPORT_JUMP_TEXT_COM);
    fields.Add("SUPPORT_CONTINUOUS_ATK_COM", &Item::SUPPORT_CONTINUOUS_ATK_COM);
    fields.Add("SUPPORT_COOL_TIME_TEXT_COM", &Item::SUPPORT_COOL_TIME_TEXT_COM);
    fields.Add("SUPPORT_COOL_TIME_UNIT", &Item::SUPPORT_COOL_TIME_UNIT);
    fields.Add("SUPPORT_DASH_ENABLE", &Item::SUPPORT_DASH_ENABLE);
    fields.Add("SUPPORT_BLOW_ENABLE", &Item::SUPPORT_BLOW_ENABLE);
    fields.Add("MAIN_CHARA_CHANGE_BTN", &Item::MAIN_CHARA_CHANGE_BTN);
    fields.Add("SUPPORT_CHARA_CHANGE_BTN", &Item::SUPPORT_CHARA_CHANGE_BTN);
    fields.Add("MAIN_CHARA_DETAIL_BTN", &Item::MAIN_CHARA_DETAIL_BTN);
    fields.Add("PARTNER_CHARA_DETAIL_BTN", &Item::PARTNER_CHARA_DETAIL_BTN);
    fields.Add("MAIN_MODEL_CHARA_DETAIL_BTN", &Item::MAIN_MODEL_CHARA_DETAIL_BTN);
    fields.Add("PARTNER_MODEL_CHARA_DETAIL_BTN", &Item::PARTNER_MODEL_CHARA_DETAIL_BTN);
    fields.Add("MAIN_MEMORY_CHANGE_BTN", &Item::MAIN_MEMORY_CHANGE_BTN);
    fields.Add("PARTNER_MEMORY_CHANGE_BTN", &Item::PARTNER_MEMORY_CHANGE_BTN);
    fields.Add("MAIN_CARD_DISP_CHANGE_BTN", &Item::MAIN_CARD_DISP_CHANGE_BTN);
    fields.Add("PARTNER_CARD_DISP_CHANGE_BTN", &Item::PARTNER_CARD_DISP_CHANGE_BTN);
    fields.Add("MAIN_CARD_SLOT_COM_LIST", &Item::MAIN_CARD_SLOT_COM_LIST);
    fields.Add("PARTNER_CARD_SLOT_COM_LIST", &Item::PARTNER_CARD_SLOT_COM_LIST);
    fields.Add("MAIN_CARD_BUTTON_LIST", &Item::MAIN_CARD_BUTTON_LIST);
    fields.Add("PARTNER_CARD_BUTTON_LIST", &Item::PARTNER_CARD_BUTTON_LIST);
    fields.Add("MAIN_SKILL_BUTTON_LIST", &Item::MAIN_SKILL_BUTTON_LIST);
    fields.Add("PARTNER_SKILL_BUTTON_LIST", &Item::PARTNER_SKILL_BUTTON_LIST);
}

// Set-up and release

void Item::InitItem(const stSettingInfo& data, Ref<RectTransform> content, bool main_skill_name_disp,
                    bool partner_skill_name_disp) {
    // A page that is already in use ignores further calls, even with another deck's data.
    // `ReleaseItem` has to run before the object can take a new deck.
    if (m_init) return;
    m_init = true;
    m_info = data;
    m_content_transform = content;
    m_main_skill_name_disp = main_skill_name_disp;
    m_partner_skill_name_disp = partner_skill_name_disp;

    // A model that has loaded already comes along; one still on its way arrives through `InitModel`.
    AttachModel(m_info.main_character_info, m_main_chara_info);
    AttachModel(m_info.support_character_info, m_support_chara_info);
    RegistButtons();
    InitComponent();
}

// Prepares a loaded model but does not show it in place yet: the model waits off screen with its
// final rotation and scale, while the base position is kept in `placement`. The next
// `OnAfterFrame` moves it to where the page is. Without a base position, `placement` keeps the
// values it had.
void Item::AttachModel(stCharacterInfo& info, stCharacterModelInfo& placement) {
    if (!info.model) return;
    info.model->SetActiveAllMember(true);
    if (info.base_position) {
        placement.offset_pos = info.base_position->GetLocalPosition();
        placement.rotation = info.base_position->GetLocalRotation();
        placement.scaling = info.base_position->GetLocalScale();
    }
    const auto model = info.model->GetMain();
    if (!model) return;
    AppMenuPairCharacterInfo::SetTransformParam(model, AppMenuConst::OUT_OF_SCREEN_POSITION, placement.rotation,
                                                placement.scaling);
    AppMenuHelper::PlayModelAnimation(info.model, IDLE_ANIMATION, 0, false);
}

// Takes models that finish loading after `InitItem`. A null argument leaves that side as it is, so
// the two fighters can arrive in separate calls. The base position comes from `m_info`, which
// therefore has to be filled first.
void Item::InitModel(std::shared_ptr<AppMenuPairCharacterInfo> main_model,
                     std::shared_ptr<AppMenuPairCharacterInfo> partner_model) {
    if (main_model) {
        m_info.main_character_info.model = std::move(main_model);
        AttachModel(m_info.main_character_info, m_main_chara_info);
    }
    if (partner_model) {
        m_info.support_character_info.model = std::move(partner_model);
        AttachModel(m_info.support_character_info, m_support_chara_info);
    }
}

// Undoes what `InitItem` and `InitModel` set up. The models are not deleted, only moved off screen
// and deactivated, and `AttachModel` activates them again on the next use. The icons have to go,
// because `InitCharacterIcons` keeps one that exists and would show the former fighter.
void Item::ReleaseItem() {
    for (const auto* slots : {&MAIN_CARD_SLOT_COM_LIST, &PARTNER_CARD_SLOT_COM_LIST}) {
        for (const Ref<AppCardSlotComponent>& slot : *slots) {
            if (slot) slot->Destroy();
        }
    }
    ReleaseCharacterIcons();
    ReleaseButtons();
    for (const stCharacterInfo* info : {&m_info.support_character_info, &m_info.main_character_info}) {
        if (!info->model) continue;
        if (const auto model = info->model->GetMain())
            model->SetOverWriteLocalPosition(AppMenuConst::OUT_OF_SCREEN_POSITION);
        info->model->SetActiveAllMember(false);
    }
    // From here on `OnAfterFrame` leaves the models where they were parked, and `InitItem` accepts
    // a deck again.
    m_init = false;
}

// Buttons

std::vector<Item::stRegisteredButton> Item::ListButtons() const {
    // Pairs each button id with the scene object to register. A button that is not set, or a list
    // that is too short, gives a null object instead of a missing row; `RegistButtons` skips
    // those.
    const auto object = [](const Ref<AppButton>& button) { return button ? button->GetSceneObject() : nullptr; };
    const auto at = [&](const std::vector<Ref<AppButton>>& list, size_t i) {
        return i < list.size() ? object(list[i]) : nullptr;
    };
    std::vector<stRegisteredButton> buttons{
        {ButtonId(eButtonID::MainCharaChange), MAIN_CHARA_CHANGE_BTN},
        {ButtonId(eButtonID::MainMemoryChange), MAIN_MEMORY_CHANGE_BTN},
        {ButtonId(eButtonID::MainCardDispChange), object(MAIN_CARD_DISP_CHANGE_BTN)},
        {ButtonId(eButtonID::MainCharaDetail), MAIN_CHARA_DETAIL_BTN},
        {ButtonId(eButtonID::MainModelCharaDetail), MAIN_MODEL_CHARA_DETAIL_BTN},
        {ButtonId(eButtonID::PartnerCharaChange), SUPPORT_CHARA_CHANGE_BTN},
        {ButtonId(eButtonID::PartnerMemoryChange), PARTNER_MEMORY_CHANGE_BTN},
        {ButtonId(eButtonID::PartnerCardDispChange), object(PARTNER_CARD_DISP_CHANGE_BTN)},
        {ButtonId(eButtonID::PartnerCharaDetail), PARTNER_CHARA_DETAIL_BTN},
        {ButtonId(eButtonID::PartnerModelCharaDetail), PARTNER_MODEL_CHARA_DETAIL_BTN},
    };
    // The ids of the three slots are counted up from the first: k = 2 adds 2 to the id of
    // MainCard_1. The enum therefore has to keep the ids of each group of three in a row.
    for (size_t k = 0; k < 3; ++k) {
        const int i = static_cast<int>(k);
        buttons.push_back({ButtonId(eButtonID::MainCard_1) + i, at(MAIN_CARD_BUTTON_LIST, k)});
        buttons.push_back({ButtonId(eButtonID::MainCardSkill_1) + i, at(MAIN_SKILL_BUTTON_LIST, k)});
        buttons.push_back({ButtonId(eButtonID::PartnerCard_1) + i, at(PARTNER_CARD_BUTTON_LIST, k)});
        buttons.push_back({ButtonId(eButtonID::PartnerCardSkill_1) + i, at(PARTNER_SKILL_BUTTON_LIST, k)});
    }
    return buttons;
}

// Registers the page's buttons and notes each id in `m_registered_buttons`, from which
// `ReleaseButtons` later works. Each id is deleted before it is registered, so an earlier
// registration under the same id does not stay beside the new one. The tutorial branch returns
// early and leaves the other buttons unregistered.
void Item::RegistButtons() {
    AppButtonEventManager& buttons = AppButtonEventManager::Instance();
    m_registered_buttons.clear();
    if (m_info.tutorial) {
        // The tutorial changes only the partner's cards, by its button or by its first slot, where the pointer
        // shows; what it leaves alone looks greyed.
        const Ref<SceneObject> first_slot = PARTNER_CARD_BUTTON_LIST.empty() || !PARTNER_CARD_BUTTON_LIST[0]
                                                ? nullptr
                                                : PARTNER_CARD_BUTTON_LIST[0]->GetSceneObject();
        for (const auto& [id, object] : {std::pair{ButtonId(eButtonID::PartnerMemoryChange), PARTNER_MEMORY_CHANGE_BTN},
                                         std::pair{ButtonId(eButtonID::PartnerCard_1), first_slot}}) {
            // A button or slot that is not set is skipped before its id is noted, so there is
            // nothing to release for it later.
            if (!object) continue;
            buttons.DeleteButtonPri(BUTTON_GROUP, id);
            buttons.RegistButton(BUTTON_GROUP, id, object, AppButtonEvent::eButtonActionType::Button, LONG_PRESS_TIME,
                                 LONG_PRESS_BLUR);
            m_registered_buttons.push_back(id);
        }
        for (const Ref<SceneObject>& greyed : GetLockedInTutorial()) {
            const auto style = greyed ? greyed->GetComponent<AppImageStyleComponent>() : nullptr;
            if (!style) continue;
            style->SetColorStyle(1);
            style->SetSpriteStyle(1);
        }
        return;
    }
    // A page that the tutorial used before comes back with its own looks.
    for (const Ref<SceneObject>& locked : GetLockedInTutorial()) {
        if (const auto style = locked ? locked->GetComponent<AppImageStyleComponent>() : nullptr)
            style->SetFirstStyle();
    }

    for (const stRegisteredButton& button : ListButtons()) {
        if (!button.object) continue;
        // The remainder is the plain `eButtonID` value, whatever offset `ButtonId` has added, so
        // the tests below hold for each page. This needs the enum's values to stay below the
        // stride.
        const int kind = button.id % BUTTON_STRIDE;
        buttons.DeleteButtonPri(BUTTON_GROUP, button.id);
        buttons.RegistButton(BUTTON_GROUP, button.id, button.object, AppButtonEvent::eButtonActionType::Button,
                             LONG_PRESS_TIME, LONG_PRESS_BLUR);
        m_registered_buttons.push_back(button.id);

        const bool long_press_only =
            kind == ToInt(eButtonID::MainCharaDetail) || kind == ToInt(eButtonID::MainModelCharaDetail) ||
            kind == ToInt(eButtonID::PartnerCharaDetail) || kind == ToInt(eButtonID::PartnerModelCharaDetail);
        // These are range tests on the enum's order. From MainCard_1 to MainCardSkill_3, and
        // likewise for the partner, there may be nothing but cards and card skills; another kind
        // placed in between would be treated as a card.
        const bool card = (kind >= ToInt(eButtonID::MainCard_1) && kind <= ToInt(eButtonID::MainCardSkill_3)) ||
                          (kind >= ToInt(eButtonID::PartnerCard_1) && kind <= ToInt(eButtonID::PartnerCardSkill_3));
        // Detail buttons and cards share the no-click setting, while the silent setting on the
        // next line is for cards alone. Change buttons get neither and keep their normal
        // behaviour.
        if (long_press_only || card) buttons.SetNoClickInputButtonEnable(BUTTON_GROUP, button.id, true);
        if (card) buttons.SetSilentButtonEnable(BUTTON_GROUP, button.id, true);
    }
    for (const Ref<SceneObject>& shown : {SUPPORT_CHARA_CHANGE_BTN, PARTNER_MEMORY_CHANGE_BTN}) {
        if (shown) shown->SetActive(true);
    }
}

// The same list serves to grey the buttons in the tutorial and to restore them afterwards, so
// whatever is greyed also gets its looks back. The partner's memory button is left out because the
// tutorial uses it. Entries may be null, and both callers check for that.
std::vector<Ref<SceneObject>> Item::GetLockedInTutorial() const {
    const auto object = [](const Ref<AppButton>& button) { return button ? button->GetSceneObject() : nullptr; };
    return {MAIN_CHARA_CHANGE_BTN, MAIN_MEMORY_CHANGE_BTN, SUPPORT_CHARA_CHANGE_BTN, object(MAIN_CARD_DISP_CHANGE_BTN),
            object(PARTNER_CARD_DISP_CHANGE_BTN)};
}

// Works from the ids noted at registration and not from `ListButtons`, since the tutorial
// registers fewer buttons. A second call finds the list empty and does nothing.
void Item::ReleaseButtons() {
    for (const int id : m_registered_buttons) AppButtonEventManager::Instance().DeleteButtonPri(BUTTON_GROUP, id);
    m_registered_buttons.clear();
}

// Finds which kind of button a scene object is, as the plain enum value without a page offset, or
// Error if it belongs to none. The tutorial test has to stay ahead of the list search, which would
// answer PartnerCard_1 for the same slot.
Item::eButtonID Item::GetButtonID(Ref<SceneObject> button) const {
    if (!button) return eButtonID::Error;
    const auto is = [&](const Ref<AppButton>& each) { return each && each->GetSceneObject() == button; };
    // In the tutorial the partner's first slot opens the card list, as its button does.
    if (m_info.tutorial && !PARTNER_CARD_BUTTON_LIST.empty() && is(PARTNER_CARD_BUTTON_LIST[0]))
        return eButtonID::PartnerMemoryChange;
    // Stops after three entries, as `ListButtons` does. A match at index 1 of the main skill list
    // gives MainCardSkill_1 plus 1, the second slot's id.
    const auto in = [&](const std::vector<Ref<AppButton>>& list, eButtonID first) -> std::optional<eButtonID> {
        for (size_t k = 0; k < list.size() && k < 3; ++k) {
            if (is(list[k])) return static_cast<eButtonID>(ToInt(first) + static_cast<int>(k));
        }
        return std::nullopt;
    };
    for (const auto& [list, first] : {std::pair{&MAIN_CARD_BUTTON_LIST, eButtonID::MainCard_1},
                                      std::pair{&MAIN_SKILL_BUTTON_LIST, eButtonID::MainCardSkill_1},
                                      std::pair{&PARTNER_CARD_BUTTON_LIST, eButtonID::PartnerCard_1},
                                      std::pair{&PARTNER_SKILL_BUTTON_LIST, eButtonID::PartnerCardSkill_1}}) {
        if (const auto found = in(*list, first)) return *found;
    }
    const std::pair<Ref<SceneObject>, eButtonID> singles[] = {
        {MAIN_CHARA_CHANGE_BTN, eButtonID::MainCharaChange},
        {SUPPORT_CHARA_CHANGE_BTN, eButtonID::PartnerCharaChange},
        {MAIN_CHARA_DETAIL_BTN, eButtonID::MainCharaDetail},
        {MAIN_MODEL_CHARA_DETAIL_BTN, eButtonID::MainModelCharaDetail},
        {PARTNER_CHARA_DETAIL_BTN, eButtonID::PartnerCharaDetail},
        {PARTNER_MODEL_CHARA_DETAIL_BTN, eButtonID::PartnerModelCharaDetail},
        {MAIN_MEMORY_CHANGE_BTN, eButtonID::MainMemoryChange},
        {PARTNER_MEMORY_CHANGE_BTN, eButtonID::PartnerMemoryChange},
        {MAIN_CARD_DISP_CHANGE_BTN ? MAIN_CARD_DISP_CHANGE_BTN->GetSceneObject() : nullptr,
         eButtonID::MainCardDispChange},
        {PARTNER_CARD_DISP_CHANGE_BTN ? PARTNER_CARD_DISP_CHANGE_BTN->GetSceneObject() : nullptr,
         eButtonID::PartnerCardDispChange},
    };
    for (const auto& [object, id] : singles) {
        if (object && object == button) return id;
    }
    return eButtonID::Error;
}

// The display

void Item::InitComponent() {
    InitCharacterIcons();
    FillSide(GetSide(eCharacterType::Main));
    FillSide(GetSide(eCharacterType::Support));
}

// Gathers the members of one side so that `FillSide` can serve both fighters. The values are
// matched to the fields of `stSide` by position: several neighbours are text components, so two
// swapped entries would still compile and show a value in the wrong label.
Item::stSide Item::GetSide(eCharacterType side) {
    if (side == eCharacterType::Main) {
        return {m_info.main_character_info, m_main_skill_name_disp, MAIN_CHARA_NAME_COM,     MAIN_ATK_TEXT_COM,
                MAIN_DEF_TEXT_COM,          MAIN_JUMP_TEXT_COM,     MAIN_CONTINUOUS_ATK_COM, MAIN_COOL_TIME_TEXT_COM,
                MAIN_COOL_TIME_UNIT,        MAIN_DASH_ENABLE,       MAIN_BLOW_ENABLE,        MAIN_CARD_SLOT_COM_LIST};
    }
    return {m_info.support_character_info, m_partner_skill_name_disp,  SUPPORT_CHARA_NAME_COM,
            SUPPORT_ATK_TEXT_COM,          SUPPORT_DEF_TEXT_COM,       SUPPORT_JUMP_TEXT_COM,
            SUPPORT_CONTINUOUS_ATK_COM,    SUPPORT_COOL_TIME_TEXT_COM, SUPPORT_COOL_TIME_UNIT,
            SUPPORT_DASH_ENABLE,           SUPPORT_BLOW_ENABLE,        PARTNER_CARD_SLOT_COM_LIST};
}

// An icon that exists is kept even if the fighter in `m_info` is another one. To show a new
// fighter, `ReleaseCharacterIcons` has to run first.
void Item::InitCharacterIcons() {
    if (!m_main_chara_icon_com) {
        m_main_chara_icon_com = MakeIcon(m_info.main_character_info.chara_detail_data, MAIN_CHARA_ICON_PARENT);
        if (!m_main_chara_icon_com) return;
    }
    if (!m_partner_chara_icon_com) {
        m_partner_chara_icon_com = MakeIcon(m_info.support_character_info.chara_detail_data, SUPPORT_CHARA_ICON_PARENT);
    }
}

void Item::ReleaseCharacterIcons() {
    DeleteIcon(m_partner_chara_icon_com);
    DeleteIcon(m_main_chara_icon_com);
}

// Fills the labels and card slots of one side. The cards are collected in slot order with null for
// an empty slot, because `CalcTagParameter` counts the entries. If the deck has no card list, the
// vector stays empty, the calculation returns its blank result and the value labels are emptied.
void Item::FillSide(const stSide& side) {
    const stCharacterInfo& info = side.info;
    std::vector<std::shared_ptr<AppSupportCardDetailData>> cards;
    if (info.card) {
        for (const stCardInfo& card : *info.card) cards.push_back(card.support_card_detail_data);
    }
    const stTagParameter values = CalcTagParameter(info.chara_detail_data, cards);

    const auto master = info.chara_detail_data ? info.chara_detail_data->GetCharaMaster() : nullptr;
    // A fighter whose master row is not found gets an empty name.
    if (info.chara_detail_data && side.name) side.name->SetText(master ? master->short_name : "");
    SetLabel(side.attack, values.attack);
    SetLabel(side.defence, values.deffence);
    SetLabel(side.jump, values.jump_num);
    SetLabel(side.continuous_attack, values.attack_num);
    SetLabel(side.cool_time, values.cool_time);
    if (side.cool_time_unit) side.cool_time_unit->SetActive(values.enable_sp);
    SetLabel(side.dash, values.dash_enable);
    SetLabel(side.blow, values.blow_enable);

    const int works_id = master ? master->works_id : 0;
    for (size_t k = 0; k < side.slots.size() && k < stCharacterInfo::CARD_MAX; ++k) {
        const Ref<AppCardSlotComponent>& slot = side.slots[k];
        if (!slot) continue;
        // Without a card list the slot is still set up, with an empty card, so it does not keep
        // the card of an earlier deck.
        const stCardInfo card = info.card ? (*info.card)[k] : stCardInfo{};
        slot->Create();
        // `work_match` tells the slot whether card and fighter are of the same works, the
        // condition on which `CalcTagParameter` lets a card lend its skill.
        slot->InitItem({.index = static_cast<int>(k),
                        .edit = m_info.edit,
                        .work_match = works_id == card.work_id,
                        .id = card.id,
                        .skill_name = card.skill_name,
                        .attack = card.attack,
                        .defence = card.defence,
                        .support_card_detail_data = card.support_card_detail_data},
                       side.skill_name_disp);
    }
}

void Item::SetFilterActive(bool active) {
    if (FILTER_COM) FILTER_COM->SetActive(active);
}

// Has an effect only once the model is there. The wish is not stored, so a model that arrives
// later through `InitModel` starts out active whatever was asked before.
void Item::SetMainCharaActive(bool active) {
    if (m_info.main_character_info.model) {
        if (const auto model = m_info.main_character_info.model->GetMain()) model->SetActiveCharacter(active);
    }
}

void Item::SetSupportCharaActive(bool active) {
    if (m_info.support_character_info.model) {
        if (const auto model = m_info.support_character_info.model->GetMain()) model->SetActiveCharacter(active);
    }
}

// The mode is stored as well as passed on, because `FillSide` reads it when it sets up the slots
// again. The next `InitItem` replaces it with the mode that the data source hands over.
void Item::ChangeMainCharaDispMode(bool is_skill_name) {
    m_main_skill_name_disp = is_skill_name;
    for (const Ref<AppCardSlotComponent>& slot : MAIN_CARD_SLOT_COM_LIST) {
        if (slot) slot->ChangeSkillNameText(is_skill_name);
    }
}

void Item::ChangePartnerCharaDispMode(bool is_skill_name) {
    m_partner_skill_name_disp = is_skill_name;
    for (const Ref<AppCardSlotComponent>& slot : PARTNER_CARD_SLOT_COM_LIST) {
        if (slot) slot->ChangeSkillNameText(is_skill_name);
    }
}

// The values

Item::stSkillTables Item::QuerySkillTables(const std::vector<std::shared_ptr<AppSupportCardDetailData>>& cards) {
    // Collects the skill and effect rows that the cards need, asking once for each skill found:
    // cards with the skills 10, 10 and 20 cost two skill queries. Null cards and unknown skills
    // are left out, and `CalcTagParameter` passes over whatever is not in the tables. The effects
    // are not filtered here by the kind of skill.
    stSkillTables tables;
    for (const auto& card : cards) {
        if (!card || tables.skills.contains(card->skill_id)) continue;
        const auto skill = AppLocalDbUtil::QueryData<AppDbTable::AppMasterSkillData>(card->skill_id);
        if (!skill) continue;
        tables.skills[card->skill_id] = skill;
        // The effect's id is stored in the skill's value column and cut to an int.
        // `CalcTagParameter` looks the effect up with the same cast, so both places have to change
        // together.
        const int effect_id = static_cast<int>(skill->eff_param_val);
        if (const auto effect = AppLocalDbUtil::QueryData<AppDbTable::AppMasterCondEffData>(effect_id)) {
            tables.effects[effect_id] = effect;
        }
    }
    return tables;
}

// Queries the database on each call. A caller that compares many decks can build the tables once
// with `QuerySkillTables` and use the overload below.
Item::stTagParameter Item::CalcTagParameter(const std::shared_ptr<AppCharaDetailData>& chara_data,
                                            const std::vector<std::shared_ptr<AppSupportCardDetailData>>& cards) {
    return CalcTagParameter(chara_data, cards, QuerySkillTables(cards));
}

Item::stTagParameter Item::CalcTagParameter(const std::shared_ptr<AppCharaDetailData>& chara_data,
                                            const std::vector<std::shared_ptr<AppSupportCardDetailData>>& cards,
                                            const stSkillTables& tables) {
    stTagParameter result;
    // All slots must be present in `cards`, with null for an empty one. A shorter list counts as
    // no deck and returns the untouched result, even if the cards it has are valid.
    if (!chara_data || cards.size() < stCharacterInfo::CARD_MAX) return result;
    const AppCharaDetailData& chara = *chara_data;

    // The sums start from the fighter's own values. The initial counts of attacks and air jumps
    // are what cards can raise, and the two maximum values serve as ceilings and as the second
    // number in the texts.
    int attack = chara.m_btl_attack;
    int defence = chara.m_btl_defence;
    int attack_count = chara.btl_init_atk_num;
    const int attack_count_max = chara.btl_atk_num;
    int air_jumps = chara.btl_init_air_jump_num;
    const int air_jump_max = chara.btl_air_jump_max;
    float cool_time = chara.btl_cool_down_time_sp;
    bool special = chara.IsEnableInitFlag(eAbleEnableFlg::AttackSp);
    bool step = chara.IsEnableInitFlag(eAbleEnableFlg::Step);
    bool blow = chara.IsEnableInitFlag(eAbleEnableFlg::AttackHard);

    // Attack and defence come from each card, whatever its works: a fighter with 1000 attack and
    // cards of 200, none and 50 ends at 1250. This is why the sum has its own loop, apart from the
    // skills.
    for (const auto& card : cards) {
        if (!card) continue;
        attack += card->m_btl_attack;
        defence += card->m_btl_defence;
    }

    // Only the cards of the fighter's own works lend it their skills.
    for (const auto& card : cards) {
        if (!card || card->works_id != chara.works_id || !card->GetSupportCardMaster()) continue;
        const auto skill = tables.skills.find(card->GetSupportCardMaster()->skill_id);
        if (skill == tables.skills.end() || !skill->second || !IsFromStart(*skill->second)) continue;
        const auto effect = tables.effects.find(static_cast<int>(skill->second->eff_param_val));
        if (effect == tables.effects.end() || !effect->second) continue;

        const AppDbTable::AppMasterCondEffData& eff = *effect->second;
        // The shortest cool time wins, and the fighter's own takes part: with 30 seconds of its
        // own and cards of 20 and 25, the result is 20; with 12 of its own it stays 12. The
        // effect's time counts only if its flag opens the special attack.
        if (eff.abl_enable_flg & FLAG_SPECIAL) {
            cool_time = std::min(cool_time, eff.sp_time_sec);
            special = true;
        }
        // Capped after each card: from 2 with a maximum of 4, cards that add 1 and 2 give 3 and
        // then 4, not 5. The air jumps follow the same rule with their own maximum.
        attack_count = std::min(attack_count_max, attack_count + eff.atk_num_add);
        air_jumps = std::min(air_jump_max, air_jumps + eff.air_jump_add);
        // Abilities can only be gained here. One that the fighter or an earlier card has opened
        // stays open, even if this effect lacks the bit.
        step = step || (eff.abl_enable_flg & FLAG_STEP) != 0;
        blow = blow || (eff.abl_enable_flg & FLAG_BLOW) != 0;
    }

    const std::string separator = AppLocalize::GetMsg(TEXT_SEPARATOR);
    // Both jump counts go through `GetCharaJumpNum`, so the current and the maximum number are
    // counted the same way. The attack counts below are printed as they are.
    const auto count_text = [&](int now, int max) {
        return std::to_string(AppMenuHelper::GetCharaJumpNum(now)) + separator +
               std::to_string(AppMenuHelper::GetCharaJumpNum(max));
    };
    result.attack = AppMenuHelper::FormatFigure(attack);
    result.deffence = AppMenuHelper::FormatFigure(defence);
    result.attack_num = std::to_string(attack_count) + separator + std::to_string(attack_count_max);
    result.jump_num = count_text(air_jumps, air_jump_max);
    // `FillSide` uses this flag to show or hide the unit, so it has to agree with the choice
    // between a time and the dashes on the next line.
    result.enable_sp = special;
    result.cool_time = special ? FormatNumber(cool_time) : std::string(NO_COOL_TIME);
    result.dash_enable = AppLocalize::GetMsg(step ? TEXT_ABLE : TEXT_UNABLE);
    result.blow_enable = AppLocalize::GetMsg(blow ? TEXT_ABLE : TEXT_UNABLE);
    return result;
}

// Writes the base value with its change in coloured brackets; the two are not added up. A main of
// 100 with 20 reads 100(+20), and with -5 it reads 100(-5), as `to_string` brings its own minus
// sign. The style's first colour marks a gain and its second a loss. A style with fewer than two
// colours gives an empty text, even when there is no change to colour.
std::string Item::GetParameterText(int main, int ofs, Ref<AppLabelStyleComponent> label_style) {
    if (!label_style || label_style->GetColorList().size() < 2) return "";
    if (ofs == 0) return std::to_string(main);
    const Color color = label_style->GetColorList()[ofs > 0 ? 0 : 1];
    return std::to_string(main) + "(<color=#" + HexOf(color) + (ofs > 0 ? ">+" : ">") + std::to_string(ofs) +
           "</color>)";
}

// The models

Vector3 Item::GetRelativePosition(Vector3 offset) const {
    // The page's centre, measured from the centre of the list's view: zero while it rests there.
    const Ref<RectTransform> rect = GetRectTransform();
    const auto view = GetSceneObject()->GetComponentInParent<AppTableViewLayout>();
    const Ref<RectTransform> view_rect = view ? view->GetRectTransform() : nullptr;
    // Without a surrounding table view there is nothing to measure against, and the model takes
    // its plain offset.
    if (!rect || !view_rect) return offset;
    const auto centre_of = [](const Ref<RectTransform>& each) {
        const Vector2 centre = each->GetRect().Center();
        // The centre is taken from the rectangle and not from the transform's position, which
        // marks the pivot and may lie elsewhere. Going through world space lets the page and the
        // view, which have different local spaces, be compared.
        return each->TransformPoint(Vector3{centre.x, centre.y, 0});
    };
    const Vector3 shift =
        view_rect->InverseTransformPoint(centre_of(rect)) - view_rect->InverseTransformPoint(centre_of(view_rect));
    // Turns the page's shift in the view's units into the model's movement: a page 800 units to
    // the right moves its model by 800 times `MOVEMENT_SCARING` on x. The depth does not change
    // with scrolling.
    return {offset.x + MOVEMENT_SCARING * shift.x, offset.y + MOVEMENT_SCARING * shift.y, offset.z};
}

// Sets the model from the `placement` that `AttachModel` stored, shifted by the page's current
// position. A model that has not arrived yet is passed over, so this can be called while loading
// goes on.
void Item::PlaceModel(const stCharacterInfo& info, const stCharacterModelInfo& placement) const {
    if (!info.model) return;
    const auto model = info.model->GetMain();
    if (!model) return;
    AppMenuPairCharacterInfo::SetTransformParam(model, GetRelativePosition(placement.offset_pos), placement.rotation,
                                                placement.scaling);
    model->Execution();
}

// Places the models anew on each call, because the page can scroll at any time and the models do
// not sit in its layout. The check keeps a released page from fetching its parked models back on
// screen.
void Item::OnAfterFrame() {
    if (!m_init) return;
    PlaceModel(m_info.main_character_info, m_main_chara_info);
    PlaceModel(m_info.support_character_info, m_support_chara_info);
}

// The pages' data source

std::string AppTagEditMenuItemInterface::GetTableItemResourceName(int, View) {
    return AppTagEditMenuItem::PATH;
}

Ref<SceneObject> AppTagEditMenuItemInterface::GetTableItemObject(int, View) {
    // Gives null if the blueprint cannot be loaded; `InitTableItemObject` accepts that and does
    // nothing.
    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(AppTagEditMenuItem::PATH);
    return blueprint ? Clone(blueprint) : nullptr;
}

// The count is kept apart from `m_list`. A row beyond the end of the list is not an error:
// `InitTableItemObject` leaves its object without a deck.
int AppTagEditMenuItemInterface::GetTableItemCount(View) {
    return m_max_num;
}

void AppTagEditMenuItemInterface::InitTableItemObject(int index, Ref<SceneObject> obj, View) {
    const auto item = obj ? obj->GetComponent<AppTagEditMenuItem>() : nullptr;
    if (!item || !m_list || index < 0 || index >= m_list->GetCount()) return;
    // Named by its deck, since the view hands its objects on to other rows.
    obj->SetName("TagMenuItem" + std::to_string(index));
    // This takes effect only on an object that is new or has been through `ReleaseItem`. The
    // display modes come from the data source, so a page that scrolls into view follows the mode
    // set there.
    item->InitItem((*m_list)[index], m_content_com, m_main_skill_name_disp, m_partner_skill_name_disp);
}

// An object from the cache needs the same full set-up as a new one, since `ReleaseItem` has taken
// its icons and buttons away.
void AppTagEditMenuItemInterface::InitTableItemCacheObject(int index, Ref<SceneObject> obj, View view) {
    InitTableItemObject(index, obj, view);
}

// Has to run before the object is handed to another row. Otherwise `InitItem` would return at once
// and the page would go on showing its former deck, with that deck's button ids still registered.
void AppTagEditMenuItemInterface::OnDeleteTableItemObjectToCache(int, Ref<SceneObject> obj, View) {
    if (const auto item = obj ? obj->GetComponent<AppTagEditMenuItem>() : nullptr) item->ReleaseItem();
}

// Deleting for good needs the same clean-up as caching: the button registrations are held by the
// shared event manager, not by the object, and have to be taken out there.
void AppTagEditMenuItemInterface::OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View view) {
    OnDeleteTableItemObjectToCache(index, obj, view);
}
