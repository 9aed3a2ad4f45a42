// The rules pages of solo training and of a room with others, the stage select and the titles made of rank names, on
// their own.

#include "app/menu/AppMenuStatusInfo.h"
#include "app/widgets/AppSideMenu.h"
#include "engine/assets/Resources.h"
#include "framework/vqSendMessage.h"
#include "menus/training/AppMenuTrainingMultiRegulation.h"
#include "menus/training/AppMenuTrainingSingleRegulation.h"
#include "menus/training/AppMenuTrainingStageSelect.h"
#include "menus/training/AppRanknameContainer.h"
#include "schema/records/GeneralRecords.h"
#include "schema/records/RewardRecords.h"
#include "storage/AppLocalSetting.h"
#include "storage/rows/GeneralRows.h"
#include "support/TestTables.h"
#include "support/UiTest.h"
#include "ui/dialog/AppMessageBox.h"

namespace {

using AppDataConst::eBtlRule;
using AppDataConst::eItemRule;
using AppMenuConst::eCPUMode;
using AppMenuConst::eLifeMode;
using Regulation = AppMenuTrainingSingleRegulation;
using eButton = Regulation::eButtonID;
using Rules = AppMenuStatusInfo::stBattleRuleInfo;

// Runs single menus without the title, the rooms or a server. A test opens a menu from its
// blueprint and presses its buttons, then looks at three places: the shared rules that menus hand
// to one another, the saved settings, and the messages sent to the control.
class TrainingRulesTest : public UiTest {
protected:
    // The base sets up first; the tables must be in place before a menu is opened.
    void SetUp() override {
        UiTest::SetUp();
        InstallMasterTables();
    }

    /// A menu of that blueprint, set up as its control would, with the messages it sends kept.
    template <class Menu>
    Ref<Menu> OpenMenu(std::string_view blueprint, const std::any& data = {}) {
        // Follows the order a control uses: register the object, give the callbacks, allow input,
        // initialize with the data, then display. The two frames at the end let the page show its
        // state before a test reads texts or taps.
        const Ref<SceneObject> object = Clone(Resources::Load<SceneObject>(blueprint));
        AppHierarchy::RegistMenu(object, AppUIHelper::eRectTransformType::StretchFill, true);
        const auto menu = object->GetComponent<Menu>();
        const auto callbacks = Make<AppScriptBaseMenuBaseExtend::cCallbackInfo>();
        // Keeps only the message ids, in the order sent. The list grows over the whole test, so
        // one with several parts clears it in between.
        callbacks->onSendMessage =
            Bind(owner, [this](Ref<Component>, int id, const std::any&) { messages.push_back(id); });
        menu->InitFirst(AppScriptBaseMenuBaseExtend::stSettingInfo{callbacks, {}});
        menu->SetActiveInput(true);
        menu->Initialize(data, nullptr);
        menu->Disp();
        Run(2);
        return menu;
    }

    // A reference into a singleton: menus read and write the same object, and a value stays there
    // until something overwrites it. Tests therefore set it before they rely on it.
    static Rules& HandOver() { return AppMenuStatusInfo::Instance().m_battle_info.rule_info; }

    std::vector<int> messages;
};

TEST_F(TrainingRulesTest, TheArrowsOfTheRulesPageWrapAroundTheirChoices) {
    struct Case {
        Rules from;
        eButton button;
        Rules to;
    };
    // The starting point of the cases. Those that expect base itself check a step that arrives at
    // one of these values.
    const Rules base{.rule = eBtlRule::StockScore,
                     .time = 120,
                     .life = eLifeMode::Full,
                     .item_rate_type = eItemRule::Rule1,
                     .is_gimmick = true,
                     .cpu = eCPUMode::Normal};
    // Copies base and changes one field, so a case differs from it only in what its arrow is
    // about.
    const auto with = [&](auto change) {
        Rules rules = base;
        change(rules);
        return rules;
    };
    // The times begin with 60 and 120 and end with 0, no limit: right from 0 gives 60, left from
    // 60 gives 0. The unlisted 90 is treated as 60, so right gives 120 and left gives 0. Items
    // step between Rule1 and None, and Rule3 acts as Rule1 does: right from it gives None, and
    // left from None gives Rule1.
    const std::vector<Case> cases = {
        {with([](Rules& r) { r.time = 0; }), eButton::Time_R, with([](Rules& r) { r.time = 60; })},
        {with([](Rules& r) { r.time = 60; }), eButton::Time_L, with([](Rules& r) { r.time = 0; })},
        // A time that the list lacks counts as its first.
        {with([](Rules& r) { r.time = 90; }), eButton::Time_R, with([](Rules& r) { r.time = 120; })},
        {with([](Rules& r) { r.time = 90; }), eButton::Time_L, with([](Rules& r) { r.time = 0; })},
        {with([](Rules& r) { r.rule = eBtlRule::Score; }), eButton::Rule_R, base},
        {base, eButton::Rule_L, with([](Rules& r) { r.rule = eBtlRule::Score; })},
        {base, eButton::Life_R, with([](Rules& r) { r.life = eLifeMode::NoLife; })},
        {with([](Rules& r) { r.cpu = eCPUMode::NotMove; }), eButton::CPU_L,
         with([](Rules& r) { r.cpu = eCPUMode::Hard; })},
        {with([](Rules& r) { r.item_rate_type = eItemRule::Rule3; }), eButton::Item_R,
         with([](Rules& r) { r.item_rate_type = eItemRule::None; })},
        {with([](Rules& r) { r.item_rate_type = eItemRule::None; }), eButton::Item_L, base},
        {base, eButton::Gimmick_R, with([](Rules& r) { r.is_gimmick = false; })},
    };
    const auto menu = OpenMenu<Regulation>("Blueprints/Training/TrainingSingleRegulation");
    for (const Case& each : cases) {
        // Overwrites the rules left by the case before, so the cases don't depend on their order.
        HandOver() = each.from;
        // Calls the handler directly, with the button's id as priority, so no tap or layout is
        // involved.
        menu->OnSelectButtonProcess({.priority = ToInt(each.button)});
        // Compares the whole set of rules, so an arrow that also changed a neighbouring field
        // would fail.
        EXPECT_EQ(HandOver(), each.to) << "button " << ToInt(each.button) << " from time " << each.from.time;
    }
    EXPECT_TRUE(messages.empty()) << "the arrows save nothing";
}

TEST_F(TrainingRulesTest, TheRulesPageShowsTheSavedRulesAndKeepsOnlyWhatItsSelectSaves) {
    // Saved before the menu is opened, because its initialization is what reads the settings. Both
    // values differ from the defaults, so the texts below can come only from the saved rules.
    AppLocalSetting::SetSingleBattleTime(0);
    AppLocalSetting::SetSingleLifeType(ToInt(eLifeMode::NoDamage));
    const auto menu = OpenMenu<Regulation>("Blueprints/Training/TrainingSingleRegulation");
    EXPECT_TRUE(driver.ShowsText("No limit"));
    EXPECT_TRUE(driver.ShowsText("No damage"));
    EXPECT_TRUE(driver.ShowsText("Rules")) << "the page is headed with its name";
    Screenshot("training-rules-page");

    // Defaults are only shown until Select keeps them.
    driver.Tap("Default");
    EXPECT_TRUE(driver.ShowsText("120秒"));
    // The page already shows 120 while the setting still holds 0.
    EXPECT_EQ(AppLocalSetting::GetSingleBattleTime(), 0);
    menu->Initialize({}, nullptr);
    EXPECT_EQ(HandOver().time, 0) << "entering again reloads the saved rules";

    // From no limit one step to the right wraps to 60, which differs from both the saved 0 and the
    // default 120.
    driver.Tap("Time/Right");
    driver.Tap("Select");
    EXPECT_EQ(AppLocalSetting::GetSingleBattleTime(), 60);
    // Exactly one message in the whole test: Default, the arrow and entering again sent none.
    EXPECT_EQ(messages, std::vector{ToInt(Regulation::eSendMessageID::SelectDecision)});
}

TEST_F(TrainingRulesTest, TheArrowsOfTheRoomRulesPageWrapAroundTheTimesOfARoomWithOthers) {
    using Room = AppMenuTrainingMultiRegulation;
    using eRoom = Room::eButtonID;
    struct Case {
        Rules from;
        eRoom button;
        Rules to;
    };
    // Unlike solo training this has a number of members and no life or CPU choice. The member
    // count must come through the arrows unchanged, since whole sets are compared.
    const Rules base{.rule = eBtlRule::StockScore,
                     .member_num = 3,
                     .time = 120,
                     .item_rate_type = eItemRule::Rule1,
                     .is_gimmick = true};
    const auto with = [&](auto change) {
        Rules rules = base;
        change(rules);
        return rules;
    };
    // The times begin with 60 and 120 and end with 180. Right from 180 gives 60 and left from 60
    // gives 180. A time of 0 is treated as 60, so right gives 120, which is base, and left gives
    // 180.
    const std::vector<Case> cases = {
        {with([](Rules& r) { r.time = 180; }), eRoom::Time_R, with([](Rules& r) { r.time = 60; })},
        {with([](Rules& r) { r.time = 60; }), eRoom::Time_L, with([](Rules& r) { r.time = 180; })},
        // A room always has a limit: none counts as the first of the list.
        {with([](Rules& r) { r.time = 0; }), eRoom::Time_R, base},
        {with([](Rules& r) { r.time = 0; }), eRoom::Time_L, with([](Rules& r) { r.time = 180; })},
        {with([](Rules& r) { r.rule = eBtlRule::Score; }), eRoom::Rule_R, base},
        {base, eRoom::Rule_L, with([](Rules& r) { r.rule = eBtlRule::Score; })},
        {with([](Rules& r) { r.item_rate_type = eItemRule::Rule3; }), eRoom::Item_L,
         with([](Rules& r) { r.item_rate_type = eItemRule::None; })},
        {with([](Rules& r) { r.item_rate_type = eItemRule::None; }), eRoom::Item_R, base},
        {base, eRoom::Gimmick_L, with([](Rules& r) { r.is_gimmick = false; })},
    };
    const auto menu = OpenMenu<Room>("Blueprints/Training/TrainingMultiRegulation");
    for (const Case& each : cases) {
        // As on the solo page, each case starts from its own full set of rules.
        HandOver() = each.from;
        menu->OnSelectButtonProcess({.priority = ToInt(each.button)});
        EXPECT_EQ(HandOver(), each.to) << "button " << ToInt(each.button) << " from time " << each.from.time;
    }
    EXPECT_TRUE(messages.empty()) << "the arrows send nothing";
    // Pressing arrows must not start leaving or sending; the page still takes input.
    EXPECT_EQ(menu->GetStatus(), Room::eStatusID::Active);
}

TEST_F(TrainingRulesTest, TheRoomRulesPageShowsTheSavedRulesAndGoesBackAtOnceWhenNothingChanged) {
    using Room = AppMenuTrainingMultiRegulation;
    // These differ from the page's defaults, so that Default later counts as a change.
    AppLocalSetting::SetMultiRule(ToInt(eBtlRule::Score));
    AppLocalSetting::SetMultiBattleTime(180);
    AppLocalSetting::SetMultiItemType(0);
    AppLocalSetting::SetMultiGimmickType(true);
    // Emptied first, so the rules found after opening were loaded from the settings.
    HandOver() = {};
    const auto menu = OpenMenu<Room>("Blueprints/Training/TrainingMultiRegulation");
    EXPECT_EQ(HandOver().rule, eBtlRule::Score);
    EXPECT_TRUE(driver.ShowsText("180 seconds"));
    EXPECT_TRUE(driver.ShowsText("Off")) << "no items";
    Screenshot("training-room-rules-page");

    // There and back again is no change: nothing goes to the server.
    driver.Tap("Time/Right");
    EXPECT_TRUE(driver.ShowsText("60 seconds"));
    driver.Tap("Time/Left");
    driver.Tap("Select");
    // With nothing to send, the page ends at once and reports its decision without waiting for a
    // result.
    EXPECT_EQ(menu->GetStatus(), Room::eStatusID::EndMenu);
    EXPECT_EQ(messages, std::vector{ToInt(Room::eSendMessageID::SelectDecision)});
    EXPECT_FALSE(menu->OnBackMenu()) << "back only while the page is active";

    // A change waits for the server, with the back key kept from the page, and is saved only once it is accepted.
    messages.clear();
    // Starts the ended page again with the saved 180 seconds; Default then sets 120, a real
    // change.
    menu->Initialize({}, nullptr);
    driver.Tap("Default");
    EXPECT_TRUE(driver.ShowsText("120 seconds"));
    driver.Tap("Select");
    Run(2);
    // While the result is awaited, no message goes out, back is refused and the setting keeps its
    // old 180.
    EXPECT_EQ(menu->GetStatus(), Room::eStatusID::SendData);
    EXPECT_FALSE(menu->OnBackMenu());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(AppLocalSetting::GetMultiBattleTime(), 180);
    // The test plays the server's part here: result 0 means accepted. Only then are the new rules
    // saved and the decision reported.
    menu->OnSendRuleInfoResult(0);
    EXPECT_EQ(AppLocalSetting::GetMultiBattleTime(), 120);
    EXPECT_EQ(AppLocalSetting::GetMultiRule(), ToInt(eBtlRule::StockScore));
    EXPECT_EQ(messages, std::vector{ToInt(Room::eSendMessageID::SelectDecision)});
}

TEST_F(TrainingRulesTest, TheRoomRulesPageLetsAnyoneLeaveWithoutARoomAndTakesItsMailAlongWhenReleased) {
    using Room = AppMenuTrainingMultiRegulation;
    const auto menu = OpenMenu<Room>("Blueprints/Training/TrainingMultiRegulation");
    // True lets the side menu go on at once; no box asks for confirmation, as there is no room to
    // leave.
    EXPECT_TRUE(menu->OnExternalTransitionMenuEvent({}, typeid(AppSideMenu), {})) << "no room to lose";
    EXPECT_FALSE(AppMessageBox::IsNowActiveWindow());

    vqSendMessage& mailbox = vqSendMessage::GetInstance();
    // One mail for this page and one for another menu, so the release can be seen to remove the
    // first and spare the second.
    mailbox.Add(Room::MAILBOX, Room::MAILBOX, 0, {});
    mailbox.Add("AppMenuTrainingSearchRoomNumber", "AppMenuTrainingSearchRoomNumber", 0, {});
    menu->MenuEndRelease();
    vqSendMessageFactory::stRequestInfo message;
    EXPECT_FALSE(mailbox.Get(Room::MAILBOX, message));
    EXPECT_TRUE(mailbox.Get("AppMenuTrainingSearchRoomNumber", message)) << "another menu's mail stays";
    // After its release the menu no longer counts as running.
    EXPECT_EQ(menu->GetMenuStatusID(), Room::eMenuStatusID::Invalid);
}

TEST_F(TrainingRulesTest, TheStagesComeByPriorityAfterRandomAndATapTakesOneForSoloTraining) {
    // The hidden stage has the highest priority but no list_enabled_flg, so sorting alone would
    // put it first. Two stages share priority 9 to show how a tie is settled.
    PutRows<AppDbTable::StageRecord>(
        {{.id = 1, .name = "Low", .resource_idstr = "stage101", .priority = 5, .list_enabled_flg = 1},
         {.id = 2, .name = "High", .resource_idstr = "stage102", .priority = 9, .list_enabled_flg = 1},
         {.id = 3, .name = "Hidden", .resource_idstr = "stage103", .priority = 99},
         {.id = 4, .name = "Also high", .resource_idstr = "stage103", .priority = 9, .list_enabled_flg = 1}});
    // Set before the menu is opened: the mode tells it that the choice is for solo training, whose
    // own setting is checked below.
    auto& info = AppMenuStatusInfo::Instance();
    info.m_menu_mode = AppMenuConst::eMenuMode::Training;
    info.m_battle_info.battle_mode = AppConst::eBattleMode::Training;
    info.m_battle_info.battle_type = AppConst::eBattleType::Single;
    const auto menu = OpenMenu<AppMenuTrainingStageSelect>("Blueprints/Training/TrainingStageSelect",
                                                           AppMenuTrainingStageSelect::stInitializeInfo{.stage_id = 4});

    std::vector<int> order;
    for (const auto& entry : *menu->GetStageInfoList()) order.push_back(entry.GetStageId());
    // Random stands first as -1. Then come the two stages with priority 9, 2 before 4 as in the
    // table, and last stage 1 with priority 5. Stage 3 is left out.
    EXPECT_EQ(order, (std::vector{-1, 2, 4, 1}));
    // Stage 4 was handed over as the current one, so its name is shown from the start.
    EXPECT_TRUE(driver.ShowsText("Also high"));

    // The button is named after the stage's id, not its place: stage 1 is last in the list.
    driver.Tap("Stage1");
    EXPECT_EQ(info.m_battle_info.stage_id, 1);
    EXPECT_FALSE(info.m_battle_info.is_stage_random);
    EXPECT_EQ(AppLocalSetting::GetSingleStageId(), 1);
    EXPECT_EQ(messages, std::vector{ToInt(AppMenuTrainingStageSelect::eSendMessageID::SelectDecision)});

    // Random draws among the stages that may be chosen.
    menu->Initialize(AppMenuTrainingStageSelect::stInitializeInfo{.stage_id = 2}, nullptr);
    Run(10);
    driver.Tap("StageRandom");
    EXPECT_TRUE(info.m_battle_info.is_stage_random);
    // The draw differs from run to run, so the check only rules out the hidden stage.
    EXPECT_NE(info.m_battle_info.stage_id, 3);
    EXPECT_TRUE(AppLocalSetting::GetSingleUseRandom());
}

TEST_F(TrainingRulesTest, ATitleIsAFirstWordAndUpToTwoLastWords) {
    using AppDataConst::eRanknamePos;
    // The spaces belong to the names themselves; joining adds none. That is why " King" begins
    // with one and "Swift " ends with one.
    PutRows<AppDbTable::RanknameRecord>({{.id = 1, .rankname_pos = ToInt(eRanknamePos::First), .name = "Swift "},
                                         {.id = 2, .rankname_pos = ToInt(eRanknamePos::Center), .name = "Iron "},
                                         {.id = 3, .rankname_pos = ToInt(eRanknamePos::Last), .name = "Fox"},
                                         {.id = 4, .rankname_pos = ToInt(eRanknamePos::Last), .name = " King"}});
    const AppRanknameContainer& names = AppRanknameContainer::GetInstance();
    // Id 0 stands for no word, so three of them give an empty title.
    EXPECT_EQ(names.GetRanknameString(0, 0, 0), "");
    // Joined in order: "Swift " + "Fox" + " King".
    EXPECT_EQ(names.GetRanknameString(1, 3, 4), "Swift Fox King");
    // Here a last word is given as the first and a first word as the second, so both are dropped;
    // only the third fits its place.
    EXPECT_EQ(names.GetRanknameString(3, 1, 3), "Fox") << "a word in the wrong place is left out";
    EXPECT_EQ(names.GetRanknameString(1, 2, 9), "Swift ") << "a middle word never, and one the table lacks";
    // With a single id the place doesn't matter, so even a middle word is returned as it stands.
    EXPECT_EQ(names.GetRanknameString(2), "Iron ");
    EXPECT_EQ(names.GetRanknameString(-1), "");
}

} // namespace
