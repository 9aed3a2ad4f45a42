/*
 * Steps the rules of a battle alone by button and shows them as text. The rules live in the
 * hand-over of AppMenuStatusInfo, so a step changes that shared copy at once, and InitTexts then
 * redraws the texts from it. InitFirst registers the buttons, Initialize prepares the rules and
 * fills the texts, and OnSelectButtonProcess turns a button's priority back into an eButtonID.
 * Only Select calls SaveRuleParam, just before it reports the decision.
 */
#include "menus/training/AppMenuTrainingSingleRegulation.h"

#include "app/menu/AppMenuStatusInfo.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "engine/scene/Fields.h"
#include "menus/MenuButtons.h"
#include "menus/training/RuleSteps.h"
#include "menus/training/SingleTrainingRules.h"
#include "storage/AppLocalize.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuTrainingSingleRegulation);

namespace {

using AppDataConst::eBtlRule;
using AppMenuConst::eCPUMode;
using AppMenuConst::eLifeMode;

constexpr int TEXT_RULE_STOCK_SCORE = 1315;
constexpr int TEXT_RULE_SCORE = 1316;
constexpr int TEXT_RULE_STOCK = 1317;
constexpr int TEXT_ON = 2429;
constexpr int TEXT_OFF = 2430;
// First of four consecutive messages: InitTexts adds the CPU mode to it, so mode 2 shows 2433.
// Messages 2431 to 2434 have to follow the order of eCPUMode.
constexpr int TEXT_CPU_NOT_MOVE = 2431;
constexpr int TEXT_LIFE_NO_LIFE = 2435;
constexpr int TEXT_LIFE_FULL = 2436;
constexpr int TEXT_LIFE_NO_DAMAGE = 2437;
constexpr int TEXT_TIME_NO_LIMIT = 2444;

// Joined straight to the number in InitTexts, so 60 shows as 60秒.
constexpr char SECONDS[] = "秒";

// Bounds both the stepping and the text lookup. A fifth mode would land on message 2435, which is
// already the first life text.
constexpr int CPU_MODE_COUNT = 4;
constexpr int LIFE_MODE_COUNT = 3;

// Gives a reference, not a copy: what a step writes here is what InitTexts reads and what the
// other menus see.
AppMenuStatusInfo::stBattleRuleInfo& Rules() {
    return AppMenuStatusInfo::Instance().m_battle_info.rule_info;
}

// A span only views the times and owns none of them, so the list behind it must outlive the
// StepTime call.
std::span<const int> TimeList() {
    return AppMenuStatusInfo::GetBattleTimeList(AppConst::eBattleMode::Training, AppConst::eBattleType::Single);
}

// StepIndex works on plain ints, so the mode goes in as an index and the result is cast back; it
// has to lie between 0 and 3 to be a mode with a text.
void StepCpu(int step) {
    Rules().cpu = static_cast<eCPUMode>(RuleSteps::StepIndex(ToInt(Rules().cpu), CPU_MODE_COUNT, step));
}

void StepLife(int step) {
    Rules().life = static_cast<eLifeMode>(RuleSteps::StepIndex(ToInt(Rules().life), LIFE_MODE_COUNT, step));
}

// Skips a text that is not bound, so InitTexts can set each one without a check of its own.
void SetText(const Ref<vqGui::AppTextComponent>& text, const std::string& value) {
    if (text) text->SetText(value);
}

} // namespace

void AppMenuTrainingSingleRegulation::Describe(Fields<AppMenuTrainingSingleRegulation>& fields) {
    using M = AppMenuTrainingSingleRegulation;
    fields.Add("RULE_TEXT", &M::RULE_TEXT);
    fields.Add("CPU_TEXT", &M::CPU_TEXT);
    fields.Add("TIME_TEXT", &M::TIME_TEXT);
    fields.Add("LIFE_TEXT", &M::LIFE_TEXT);
    fields.Add("ITEM_TEXT", &M::ITEM_TEXT);
    fields.Add("GIMMICK_TEXT", &M::GIMMICK_TEXT);
    fields.Add("SELECT_BUTTON", &M::SELECT_BUTTON);
    fields.Add("DEFAULT_BUTTON", &M::DEFAULT_BUTTON);
    fields.Add("RULE_L_BUTTON", &M::RULE_L_BUTTON);
    fields.Add("RULE_R_BUTTON", &M::RULE_R_BUTTON);
    fields.Add("CPU_L_BUTTON", &M::CPU_L_BUTTON);
    fields.Add("CPU_R_BUTTON", &M::CPU_R_BUTTON);
    fields.Add("TIME_L_BUTTON", &M::TIME_L_BUTTON);
    fields.Add("TIME_R_BUTTON", &M::TIME_R_BUTTON);
    fields.Add("LIFE_L_BUTTON", &M::LIFE_L_BUTTON);
    fields.Add("LIFE_R_BUTTON", &M::LIFE_R_BUTTON);
    fields.Add("ITEM_L_BUTTON", &M::ITEM_L_BUTTON);
    fields.Add("ITEM_R_BUTTON", &M::ITEM_R_BUTTON);
    fields.Add("GIMMICK_L_BUTTON", &M::GIMMICK_L_BUTTON);
    fields.Add("GIMMICK_R_BUTTON", &M::GIMMICK_R_BUTTON);
}

void AppMenuTrainingSingleRegulation::InitFirst(const std::any& data) {
    // The pointer form of any_cast gives null for empty data or another type, so such data leaves
    // the settings alone instead of throwing.
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    InitButtonEvent(BUTTON_GROUP, false);
    // The order must be that of eButtonID, because OnSelectButtonProcess casts the priority
    // straight back to it. A button put in the middle of one list only would shift the meaning of
    // those behind it.
    RegistButtonsInOrder(BUTTON_GROUP, {SELECT_BUTTON, DEFAULT_BUTTON, RULE_L_BUTTON, RULE_R_BUTTON, CPU_L_BUTTON,
                                        CPU_R_BUTTON, TIME_L_BUTTON, TIME_R_BUTTON, LIFE_L_BUTTON, LIFE_R_BUTTON,
                                        ITEM_L_BUTTON, ITEM_R_BUTTON, GIMMICK_L_BUTTON, GIMMICK_R_BUTTON});
    SetMenuStatusID(eMenuStatusID::Standby);
    CallOnStandby(this);
}

void AppMenuTrainingSingleRegulation::Initialize(const std::any&, CallbackInfo callback) {
    // An empty callback leaves the one set earlier in place.
    if (callback) SetSettingInfoCallback(callback);
    // Has to come before InitTexts, which reads the shared rules.
    SingleTrainingRules::InitRuleParam();
    InitTexts();
    SetMenuStatusID(eMenuStatusID::Active);
    CallOnInitialized(this);
}

// Redraws all the texts whichever rule changed, so one call serves each arrow as well as Default.
void AppMenuTrainingSingleRegulation::InitTexts() {
    const auto& rules = Rules();
    switch (rules.rule) {
        case eBtlRule::StockScore: SetText(RULE_TEXT, AppLocalize::GetMsg(TEXT_RULE_STOCK_SCORE)); break;
        case eBtlRule::Stock: SetText(RULE_TEXT, AppLocalize::GetMsg(TEXT_RULE_STOCK)); break;
        case eBtlRule::Score: SetText(RULE_TEXT, AppLocalize::GetMsg(TEXT_RULE_SCORE)); break;
        default: SetText(RULE_TEXT, ""); break;
    }
    // A mode outside 0 to 3 has no message of its own; the text then keeps what it showed before.
    if (ToInt(rules.cpu) >= 0 && ToInt(rules.cpu) < CPU_MODE_COUNT) {
        SetText(CPU_TEXT, AppLocalize::GetMsg(TEXT_CPU_NOT_MOVE + ToInt(rules.cpu)));
    }
    // Any time below 1 means no limit: 0 shows message 2444, while 120 shows 120秒.
    SetText(TIME_TEXT, rules.time < 1 ? AppLocalize::GetMsg(TEXT_TIME_NO_LIMIT) : std::to_string(rules.time) + SECONDS);
    switch (rules.life) {
        case eLifeMode::NoLife: SetText(LIFE_TEXT, AppLocalize::GetMsg(TEXT_LIFE_NO_LIFE)); break;
        case eLifeMode::NoDamage: SetText(LIFE_TEXT, AppLocalize::GetMsg(TEXT_LIFE_NO_DAMAGE)); break;
        case eLifeMode::Full: SetText(LIFE_TEXT, AppLocalize::GetMsg(TEXT_LIFE_FULL)); break;
    }
    // Every item rule other than None reads as on; the text doesn't tell them apart.
    SetText(ITEM_TEXT, AppLocalize::GetMsg(rules.item_rate_type != AppDataConst::eItemRule::None ? TEXT_ON : TEXT_OFF));
    SetText(GIMMICK_TEXT, AppLocalize::GetMsg(rules.is_gimmick ? TEXT_ON : TEXT_OFF));
}

void AppMenuTrainingSingleRegulation::SetDefault() {
    AppScriptBaseMenuExtend::SetDefault();
    SetActive(false);
}

void AppMenuTrainingSingleRegulation::Disp() {
    SetActive(true);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void AppMenuTrainingSingleRegulation::Hide() {
    SetActive(false);
    AppMenuReturnButton::Hide({});
}

void AppMenuTrainingSingleRegulation::MenuEndRelease() {
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    SetMenuStatusID(eMenuStatusID::Invalid);
    AppScriptBaseMenuExtend::MenuEndRelease();
}

void AppMenuTrainingSingleRegulation::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    auto& rules = Rules();
    switch (static_cast<eButtonID>(info.priority)) {
        case eButtonID::Select:
            // Saved before the message goes out, so the rules are already stored when the receiver
            // acts. The return skips the redraw, as no rule has changed.
            SingleTrainingRules::SaveRuleParam();
            CallOnSendMessage(this, ToInt(eSendMessageID::SelectDecision), {});
            return;
        case eButtonID::Default: rules.Default(); break;
        case eButtonID::Rule_L: rules.rule = RuleSteps::StepRule(rules.rule, -1); break;
        case eButtonID::Rule_R: rules.rule = RuleSteps::StepRule(rules.rule, +1); break;
        case eButtonID::CPU_L: StepCpu(-1); break;
        case eButtonID::CPU_R: StepCpu(+1); break;
        case eButtonID::Time_L: rules.time = RuleSteps::StepTime(TimeList(), rules.time, -1); break;
        case eButtonID::Time_R: rules.time = RuleSteps::StepTime(TimeList(), rules.time, +1); break;
        case eButtonID::Life_L: StepLife(-1); break;
        case eButtonID::Life_R: StepLife(+1); break;
        // Items and gimmicks have two states on this screen, so left and right do the same thing.
        case eButtonID::Item_L:
        case eButtonID::Item_R: rules.item_rate_type = RuleSteps::ToggleItems(rules.item_rate_type); break;
        case eButtonID::Gimmick_L:
        case eButtonID::Gimmick_R: rules.is_gimmick = !rules.is_gimmick; break;
        default: return;
    }
    InitTexts();
}
