// The team editor, played as a new player would from the solo lobby, against the real server.

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "app/menu/AppMenuStatusInfo.h"
#include "drive/Driver.h"
#include "drive/Script.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "menus/character/model/AppMenuPairCharacterInfo.h"
#include "menus/supportcard/AppMenuSupportCardDetail.h"
#include "menus/supportcard/AppSupportCardDetailData.h"
#include "menus/supportcard/AppSupportCardIconTableViewLayout.h"
#include "menus/team/AppTagEditMenu.h"
#include "menus/team/AppTagEditMenuItem.h"
#include "menus/team/AppTagEditMenuSuppourtCardList.h"
#include "menus/team/AppTagEditSubMenu.h"
#include "menus/title/tutorial/AppUserTutorialProgDataContainer.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataContainer.h"
#include "storage/user/AppUserDataHelper.h"
#include "support/GameTest.h"
#include "support/LocalServer.h"
#include "ui/button/AppButton.h"
#include "ui/text/AppTextComponent.h"

namespace {

using AppDbTable::AppUserDeckSetData;

/// The skill that adds attack on the last stock.
constexpr int LAST_STAND = 3;

/// The editor, for players whose accounts the server makes as `NEW_ACCOUNTS` says: the journey's new player plays the
/// tutorial first.
template <LocalServer::NewAccounts NEW_ACCOUNTS>
class TeamEditFixture : public GameTest {
protected:
    TeamEditFixture() { StartGame(); }

    static Ref<AppTagEditMenu> GetMenu() {
        const auto object = Driver::Find("TagEditMenuFront(Clone)");
        return object ? object->GetComponent<AppTagEditMenu>() : nullptr;
    }

    /// The editor from the solo lobby, resting on its first team.
    void OpenEditor() {
        FirstStartToHome();
        OpenEditorFromHome();
    }

    void OpenEditorFromHome() {
        GoToLobby();
        OpenEditorFromLobby();
    }

    void GoToLobby() {
        driver.Tap("Training");
        driver.WaitText("Solo Training");
        driver.Tap("SelfPlay");
        driver.WaitObject("Teams");
        driver.WaitText("Kairo");
    }

    void OpenEditorFromLobby() {
        driver.Tap("Edit");
        driver.WaitObject("TagMenuItem0");
        driver.WaitUntil([] { return GetMenu() && GetMenu()->GetSubMenu() && IsResting(); }, "the editor");
        driver.Frames(10);
    }

    static AppTagEditMenu::eStatusID Status() { return GetMenu()->GetStatus(); }

    static std::string Position(Vector2 at) {
        return std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y));
    }

    /// The attack and defence that the first page shows of its main fighter and its partner, by side, while it shows.
    using Figures = std::map<std::string, std::pair<std::string, std::string>>;
    static Figures FiguresShown() {
        Figures figures;
        for (const char* side : {"Main", "Partner"}) {
            const auto text = [&](const char* value) {
                const auto object = Driver::Find(std::string("TagMenuItem0/") + side + "/Values/" + value + "/Value");
                if (!object || !object->IsActiveInHierarchy()) return std::string();
                const auto label = object->GetComponent<vqGui::AppTextComponent>();
                return label ? label->GetText() : std::string();
            };
            if (!text("Attack").empty()) figures[side] = {text("Attack"), text("Defence")};
        }
        return figures;
    }

    static bool IsResting() {
        const auto sub = GetMenu()->GetSubMenu();
        return sub->GetInitState() == AppTagEditSubMenu::eInitState::Completed && !sub->IsTableViewMoving();
    }

    /// Team 1's partner becomes the fighter of the list's first cell.
    void ChangePartner() {
        driver.Tap("TagMenuItem0/Partner/Head/Change");
        driver.WaitObject("CharacterIcon(Clone)");
        driver.Frames(30);
        driver.Tap(Vector2{160, 680});
        driver.WaitUntil([] { return GetMenu()->GetMenuStateId() == AppTagEditMenu::eMenuStateID::TagEdit; },
                         "the editor again");
        driver.Frames(30);
    }

    static Ref<AppTagEditMenuSuppourtCardList> GetCardList() {
        const auto save = Driver::Find("Slots/Save");
        return save ? save->GetComponentInParent<AppTagEditMenuSuppourtCardList>(true) : nullptr;
    }

    /// The card list, opened by a tap on `button` of a page, once it shows its cards.
    Ref<AppTagEditMenuSuppourtCardList> OpenCardsBy(std::string_view button) {
        driver.Tap(button);
        driver.WaitUntil(
            [] {
                return GetCardList() && GetCardList()->GetStatus() == AppTagEditMenuSuppourtCardList::eStatusID::Active;
            },
            "the card list");
        driver.Frames(30);
        return GetCardList();
    }

    /// Sets the card list's cards on the team and comes back to the editor.
    void BackToTheEditor() {
        driver.Tap("Slots/Save");
        driver.WaitUntil(
            [] { return GetMenu() && GetMenu()->GetMenuStateId() == AppTagEditMenu::eMenuStateID::TagEdit; },
            "the editor again");
        driver.WaitUntil([] { return IsResting(); }, "the editor");
        driver.Frames(30);
    }

    /// The stored deck slot of a team's fighter: 0 its main, 1 its partner.
    static std::shared_ptr<AppUserDeckSetData> StoredSlot(int deck, int fighter) {
        for (const auto& slot : AppLocalDbUtil::QueryAll<AppUserDeckSetData>()) {
            if (slot->deck_idx == deck && slot->deck_slot_idx == fighter) return slot;
        }
        return nullptr;
    }

    static std::vector<int64_t> StoredCards(int deck, int fighter) {
        const auto slot = StoredSlot(deck, fighter);
        return slot ? std::vector<int64_t>{slot->user_support_card_id1, slot->user_support_card_id2,
                                           slot->user_support_card_id3}
                    : std::vector<int64_t>{};
    }

    /// Taps, in the open card list, a card whose kind no fighter of the first team wears, of that skill unless it is 0:
    /// the card's id, or 0 where none shows.
    int64_t TapACardThatTheTeamDoesNotWear(int skill = 0) {
        std::set<int64_t> kinds_worn;
        for (const int fighter : {0, 1}) {
            for (const int64_t id : StoredCards(0, fighter)) {
                if (const auto card = AppUserDataHelper::GetUserSupportCardData(id))
                    kinds_worn.insert(card->support_card_id);
            }
        }
        for (const auto& card : AppUserDataHelper::GetUserSupportCardDataList()) {
            const auto cell = Driver::Find("Card" + std::to_string(card->id));
            const auto master = card->GetSupportCardMaster();
            if (kinds_worn.contains(card->support_card_id) || !cell || !master) continue;
            if (skill != 0 && master->skill_id != skill) continue;
            driver.Tap(Driver::GetCenter(cell));
            return card->id;
        }
        return 0;
    }

    static std::vector<int64_t> CardsIn(const AppTagEditMenuSuppourtCardList& list) {
        std::vector<int64_t> cards;
        for (const int id : list.GetSupportCardIdList()) cards.push_back(id);
        return cards;
    }

    static std::vector<int64_t> StoredFighters(int deck) {
        std::vector<int64_t> fighters;
        for (const auto& slot : AppLocalDbUtil::QueryAll<AppUserDeckSetData>()) {
            if (slot->deck_idx == deck) fighters.push_back(slot->user_chara_id);
        }
        return fighters;
    }

    std::vector<LocalServer::SeenCall> TakeTeamCalls() {
        std::vector<LocalServer::SeenCall> calls;
        for (auto& call : server.TakeCalls()) {
            if (call.api == "UserDeckEdit" || call.api == "UserDeckNameEdit") calls.push_back(std::move(call));
        }
        return calls;
    }

    LocalServer server{NEW_ACCOUNTS};
};

using TeamEditTest = TeamEditFixture<LocalServer::NewAccounts::PastTutorial>;
using TeamEditJourneyTest = TeamEditFixture<LocalServer::NewAccounts::InTutorial>;

TEST_F(TeamEditJourneyTest, TheJourneyRenamesAndThenSavesOnlyTheChangedTeamWithTheCentredOneAsCurrent) {
    RunScript(driver, std::filesystem::path(JOURNEY_FOLDER) / "team-edit.txt");

    auto calls = TakeTeamCalls();
    // The first home after the tutorial puts the tutorial's tag on every team.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].api, "UserDeckEdit");
    EXPECT_EQ(calls[0].params["userdeck_list"].Items().size(), 6u);
    calls.erase(calls.begin());
    EXPECT_EQ(calls[0].api, "UserDeckNameEdit");
    EXPECT_EQ(calls[0].params["deck_idx"], 1);
    EXPECT_EQ(calls[0].params["deck_name"].AsString(), "Tag*Team12");
    EXPECT_EQ(calls[1].api, "UserDeckEdit");
    EXPECT_EQ(calls[1].params["cur_deck_idx"], 1);
    const Json::List& decks = calls[1].params["userdeck_list"].Items();
    ASSERT_EQ(decks.size(), 1u) << "only team 2 changed";
    EXPECT_EQ(decks[0]["deck_idx"], 1);

    // What the server took is what the player sees, and what the lobby fights with.
    const auto stored = AppLocalDbUtil::QueryAll<AppUserDeckSetData>();
    for (const Json& slot : decks[0]["deck_slot_list"].Items()) {
        const auto row = std::ranges::find_if(stored, [&](const auto& each) {
            return each->deck_idx == 1 && each->deck_slot_idx == slot["deck_slot_idx"].AsInt32();
        });
        ASSERT_NE(row, stored.end());
        EXPECT_EQ((*row)->user_chara_id, slot["user_chara_id"].AsInt64());
        EXPECT_EQ((*row)->user_support_card_id3, slot["user_support_card_id3"].AsInt64());
    }
    const auto main = std::ranges::find_if(decks[0]["deck_slot_list"].Items(),
                                           [](const Json& slot) { return slot["deck_slot_idx"] == 0; });
    for (const char* card : {"user_support_card_id1", "user_support_card_id2", "user_support_card_id3"}) {
        EXPECT_NE((*main)[card], 0) << card << ": every slot of the main fighter is filled";
    }

    driver.Tap("Area/Start");
    driver.WaitRoom("Battle");
    const auto kairo = AppLocalDbUtil::QueryData<AppDbTable::AppUserCharaData>((*main)["user_chara_id"].AsInt64());
    ASSERT_TRUE(kairo);
    EXPECT_EQ(AppMenuStatusInfo::Instance().m_battle_select_info[0].chara_id, kairo->chara_id);
}

TEST_F(TeamEditJourneyTest, TheTutorialsTeamShowsTheFiguresWithItsCardsThatTheEditorShowsOfItAfterwards) {
    // A new device, which has only the tables that the game ships with until the tutorial's download, declined here.
    const std::filesystem::path journeys(JOURNEY_FOLDER);
    for (const char* line : {"include start/title.txt", "wait-text Choose your first tag", "tap Tag2",
                             "wait-text Old Bolder ／ Maren Saltwick", "tap Slot1"}) {
        RunLine(driver, line, journeys);
    }
    // The tutorial puts the tag's first card on Bolder and its second, in the lesson, on Maren: its team's page, as
    // the lesson leaves it, shows each with its card.
    Figures in_tutorial;
    std::ifstream tutorial(journeys / "start" / "tutorial.txt");
    for (std::string line; std::getline(tutorial, line);) {
        // The journey's tag has its card elsewhere in the list: this player taps the card where the pointer shows.
        if (line == "tap 166 484") line = "tap " + Position(Driver::GetCenter(driver.WaitObject("CirclePointer")));
        RunLine(driver, line, journeys / "start");
        if (const Figures shown = FiguresShown(); shown.size() == 2) in_tutorial = shown;
        if (line == "screenshot tutorial-tag-edit.png") Screenshot("tutorial-tag-edit-figures");
    }
    ASSERT_EQ(in_tutorial.size(), 2u) << "the tutorial's team edit showed its team";

    // Home, where the tag's fighters and cards make the teams, and the editor from the solo lobby, past both helps.
    for (const char* line : {"include start/home.txt", "tap Training", "wait-text Free matches", "tap Window/Exit",
                             "tap SelfPlay", "wait-object Teams", "frames 30", "tap Edit",
                             "tap TutorialPopup/Window/Pager/Next", "tap TutorialPopup/Window/Exit"}) {
        RunLine(driver, line, journeys);
    }
    driver.WaitUntil([] { return GetMenu() && GetMenu()->GetSubMenu() && IsResting(); }, "the editor");
    driver.Frames(10);
    Screenshot("team-edit-after-the-tutorial-figures");
    EXPECT_EQ(in_tutorial, FiguresShown())
        << "Bolder " << in_tutorial["Main"].first << " / " << in_tutorial["Main"].second << " in the tutorial";
}

TEST_F(TeamEditTest, BackWithAChangeAsksWhetherToDiscardStayOrSave) {
    OpenEditor();
    const std::vector<int64_t> before = StoredFighters(0);
    ChangePartner();
    server.TakeCalls();

    // Keep editing: the window goes, the change stays.
    driver.Key(Button::Escape);
    driver.WaitText("Unsaved changes");
    driver.Tap("Window/Close");
    driver.WaitGone("Window/Close");
    EXPECT_TRUE(GetMenu()->CheckEditDeckData());

    // Discard: nothing is sent, and the teams are as they were.
    driver.Key(Button::Escape);
    driver.WaitText("Unsaved changes");
    driver.Tap("Window/Cancel");
    driver.WaitObject("Teams");
    EXPECT_TRUE(TakeTeamCalls().empty());
    EXPECT_EQ(StoredFighters(0), before);

    // Again, and this time saved.
    driver.Tap("Edit");
    driver.WaitObject("TagMenuItem0");
    driver.WaitUntil([] { return IsResting(); }, "the editor");
    driver.Frames(10);
    ChangePartner();
    driver.Key(Button::Escape);
    driver.WaitText("Unsaved changes");
    driver.Tap("Window/Save");
    driver.WaitObject("Teams");
    const auto calls = TakeTeamCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].params["userdeck_list"].Items().size(), 1u);
    EXPECT_NE(StoredFighters(0), before);
}

TEST_F(TeamEditTest, ADiscardedPartnerIsNeitherShownAgainNorFoughtWith) {
    OpenEditor();
    const std::vector<int64_t> before = StoredFighters(0);
    ChangePartner();
    ASSERT_NE((*GetMenu()->GetSubMenu()->GetWorkingDeck(0))[1]->user_chara_id, before[1]);
    driver.Key(Button::Escape);
    driver.WaitText("Unsaved changes");
    driver.Tap("Window/Cancel");
    driver.WaitObject("Teams");
    driver.Frames(20);
    Screenshot("team-edit-discarded-lobby");

    // The editor starts again from the teams as they are stored, and leaves at once with nothing to save.
    OpenEditorFromLobby();
    const auto* working = GetMenu()->GetSubMenu()->GetWorkingDeck(0);
    ASSERT_TRUE(working);
    EXPECT_EQ(std::vector({(*working)[0]->user_chara_id, (*working)[1]->user_chara_id}), before);
    EXPECT_FALSE(GetMenu()->CheckEditDeckData());
    driver.Key(Button::Escape);
    driver.WaitObject("Teams");
    driver.Frames(20);

    // The fight is fought by the stored pair.
    std::vector<int> expected;
    for (const int64_t id : before) {
        expected.push_back(AppUserDataContainer::GetInstance().GetUserCharaData(id)->chara_id);
    }
    driver.Tap("Area/Start");
    driver.WaitObject("ButtonMenu");
    driver.Frames(30);
    const Json battle = driver.Dump(Driver::Listing::WithoutObjects)["battle"];
    const Json& own = battle["teams"].Items()[battle["own_team"].AsInt32()];
    std::vector<int> fought;
    for (const Json& member : own["members"].Items()) fought.push_back(member["character"].AsInt32());
    EXPECT_EQ(fought, expected);
}

TEST_F(TeamEditTest, TheSideMenusHomeAsksTheSameAndDiscardingGoesHome) {
    OpenEditor();
    ChangePartner();
    server.TakeCalls();
    driver.Tap("HomeButton");
    driver.WaitText("Unsaved changes");
    driver.Tap("Window/Cancel");
    driver.WaitRoom("Home");
    EXPECT_TRUE(TakeTeamCalls().empty());
}

TEST_F(TeamEditTest, ARefusedTeamLeadsToTheTitleAndARefusedNameKeepsTheOldOne) {
    OpenEditor();

    server.AnswerCode("UserDeckNameEdit", "E1035");
    driver.Tap("Name/Edit");
    driver.WaitText("Team name");
    driver.Tap("Window/Edit");
    driver.Frames(5);
    driver.Type("X");
    driver.Key(Button::Enter);
    driver.Tap("Window/Save");
    driver.WaitText("That team name can't be used.");
    driver.Tap("Slot0");
    driver.Frames(10);
    driver.WaitText("Team 1");
    EXPECT_EQ(GetMenu()->GetSubMenu()->GetDeckName(0), "Team 1");

    ChangePartner();
    server.AnswerCode("UserDeckEdit", "E1034");
    driver.Tap("TagEditMenuFront(Clone)/Save");
    driver.WaitText("That team can't be used.");
    driver.Tap("Slot0");
    driver.WaitRoom("Title");
}

TEST_F(TeamEditTest, EveryTeamShowsItsFightersWhenItsPageComesToTheMiddle) {
    OpenEditor();
    const auto shown = [](int deck) {
        const auto page = Driver::Find("TagMenuItem" + std::to_string(deck));
        const auto item = page ? page->GetComponent<AppTagEditMenuItem>() : nullptr;
        if (!item) return false;
        const auto info = item->GetSettingInfo();
        return std::ranges::all_of(std::array{info.main_character_info.model, info.support_character_info.model},
                                   [](const auto& pair) {
                                       const auto model = pair ? pair->GetMain() : nullptr;
                                       return model && model->GetSceneObject()->IsActiveInHierarchy();
                                   });
    };
    EXPECT_TRUE(shown(0));
    for (const auto& [arrow, deck] : {std::pair{"Right", 1}, std::pair{"Left", 0}}) {
        driver.Tap(arrow);
        driver.WaitUntil([&] { return GetMenu()->GetSubMenu()->GetCurrentIndex() == deck && IsResting(); },
                         "the next team");
        driver.Frames(10);
        EXPECT_TRUE(shown(deck)) << "team " << deck + 1;
    }
}

TEST_F(TeamEditTest, AMouseClickReachesTheButtonUnderItAndNeverTurnsThePage) {
    OpenEditor();

    // The mouse comes from far off in the frame of its press, as a click of a real mouse does.
    driver.Click(Vector2{1700, 900});
    driver.Frames(30);
    driver.Click(driver.WaitReachable("TagMenuItem0/Main/Head/Change"));
    driver.WaitObject("CharacterIcon(Clone)");
    EXPECT_EQ(GetMenu()->GetSubMenu()->GetCurrentIndex(), 0);
    driver.Frames(30);
    driver.Tap(Vector2{160, 680});
    driver.WaitUntil([] { return GetMenu()->GetMenuStateId() == AppTagEditMenu::eMenuStateID::TagEdit; },
                     "the editor again");
    driver.WaitUntil([] { return IsResting(); }, "the editor");
    driver.Frames(30);
    EXPECT_EQ(GetMenu()->GetSubMenu()->GetCurrentIndex(), 0);

    driver.Click(driver.WaitReachable("Name/Edit"));
    driver.WaitText("Team name");
    EXPECT_EQ(GetMenu()->GetSubMenu()->GetCurrentIndex(), 0);
}

TEST_F(TeamEditTest, ACardSlotShowsItsCardOnALongPressAndTheFightersCardsButtonOpensTheListWhereTheCardChosenGoes) {
    OpenEditor();
    // A card slot or its skill takes no tap: the Cards button of each fighter opens the list, on its first slot.
    for (const char* slot : {"TagMenuItem0/Main/Cards/Slot1/Card/Touch", "TagMenuItem0/Partner/Cards/Slot2/Skill",
                             "TagMenuItem0/Partner/Cards/Slot0/Card/Touch"}) {
        driver.Tap(slot);
        driver.Frames(30);
        EXPECT_FALSE(GetCardList()) << slot;
        EXPECT_EQ(GetMenu()->GetMenuStateId(), AppTagEditMenu::eMenuStateID::TagEdit) << slot;
    }
    for (const auto& [button, fighter] :
         {std::pair{"TagMenuItem0/Main/Cards/Edit", 0}, {"TagMenuItem0/Partner/Cards/Edit", 1}}) {
        const auto list = OpenCardsBy(button);
        ASSERT_TRUE(list) << button;
        EXPECT_EQ(list->GetSelectCardSlot(), 0) << button;
        EXPECT_EQ(CardsIn(*list), StoredCards(0, fighter)) << button << ": that fighter's cards";
        BackToTheEditor();
    }

    // A long press shows the slot's card in full, and opens no list.
    driver.LongPress("TagMenuItem0/Main/Cards/Slot0/Card/Touch");
    driver.WaitObject("SupportCardDetail");
    driver.Frames(30);
    EXPECT_FALSE(GetCardList());
    driver.Key(Button::Escape);
    driver.WaitUntil([] { return GetMenu() && GetMenu()->GetMenuStateId() == AppTagEditMenu::eMenuStateID::TagEdit; },
                     "the editor again");
    driver.WaitUntil([] { return IsResting(); }, "the editor");
    driver.Frames(30);

    // A card that no fighter of the team wears, put on the main fighter's third slot, chosen in the list.
    const auto list = OpenCardsBy("TagMenuItem0/Main/Cards/Edit");
    ASSERT_TRUE(list);
    driver.Tap("Slots/Slot2/Touch");
    driver.Frames(15);
    ASSERT_EQ(list->GetSelectCardSlot(), 2);
    // Of those, the one whose skill acts on the last stock, which its slot then says.
    const int64_t chosen = TapACardThatTheTeamDoesNotWear(LAST_STAND);
    ASSERT_NE(chosen, 0) << "a card to choose shows";
    driver.Frames(15);
    EXPECT_EQ(CardsIn(*list)[2], chosen);
    Screenshot("team-edit-card-slot-tapped");
    BackToTheEditor();
    EXPECT_TRUE(driver.ShowsText("Attack +70 on the last stock"));
    Screenshot("team-edit-card-slot-set");
    driver.Tap("Save");
    driver.WaitObject("Teams");
    driver.Frames(10);
    EXPECT_EQ(StoredCards(0, 0).at(2), chosen);
}

TEST_F(TeamEditTest, AFingerHeldOnASlotsSkillShowsThatSlotsCard) {
    OpenEditor();
    // A card on the partner's third slot too, chosen in the list, so that a later slot's skill is held as well.
    const auto list = OpenCardsBy("TagMenuItem0/Partner/Cards/Edit");
    ASSERT_TRUE(list);
    driver.Tap("Slots/Slot2/Touch");
    driver.Frames(15);
    const int64_t third = TapACardThatTheTeamDoesNotWear();
    ASSERT_NE(third, 0) << "a card to choose shows";
    driver.Frames(15);
    BackToTheEditor();

    struct Press {
        const char* skill;
        int64_t card;
        int frames;
    };
    // Held 0.8 s and 1.5 s, on either fighter.
    for (const auto& [skill, card, frames] : {Press{"TagMenuItem0/Main/Cards/Slot0/Skill", StoredCards(0, 0).at(0), 24},
                                              {"TagMenuItem0/Partner/Cards/Slot2/Skill", third, 45}}) {
        ASSERT_NE(card, 0) << skill << " is of a slot with a card";
        driver.Down(driver.WaitReachable(skill));
        driver.Frames(frames);
        driver.Up();
        const auto detail = driver.WaitObject("SupportCardDetail")->GetComponent<AppMenuSupportCardDetail>();
        driver.Frames(30);
        ASSERT_TRUE(detail && detail->GetSupportCardData()) << skill;
        EXPECT_EQ(detail->GetSupportCardData()->id, card) << skill;
        EXPECT_FALSE(GetCardList()) << skill;
        if (card == third) Screenshot("team-edit-skill-long-press");
        driver.Key(Button::Escape);
        driver.WaitUntil(
            [] { return GetMenu() && GetMenu()->GetMenuStateId() == AppTagEditMenu::eMenuStateID::TagEdit; },
            "the editor again");
        driver.WaitUntil([] { return IsResting(); }, "the editor");
        driver.Frames(30);
    }
}

TEST_F(TeamEditTest, ATapThatOpensNothingLeavesRenameAndSaveAsTheyWere) {
    OpenEditor();
    // The face and the label of the team's Rename and Save, and whether they take a tap.
    const auto looks = [] {
        std::vector<std::string> seen;
        for (const char* name : {"Name/Edit", "TagEditMenuFront(Clone)/Save"}) {
            const auto button = Driver::Find(name);
            const auto face = button ? button->GetComponent<Image>() : nullptr;
            const auto label = button ? button->GetComponentInChildren<Text>() : nullptr;
            if (!face || !label) return std::vector<std::string>{};
            std::string look = name;
            for (const Color& color : {face->color, label->color}) {
                for (const float channel : {color.r, color.g, color.b, color.a}) look += " " + std::to_string(channel);
            }
            seen.push_back(look + (button->GetComponent<AppButton>()->IsEnabled() ? " on" : " off"));
        }
        return seen;
    };
    const auto before = looks();
    ASSERT_EQ(before.size(), 2u);

    // A card slot, its skill and a fighter's picture take only a long press; a tap opens nothing and shows nothing.
    const std::pair<const char*, const char*> parts[] = {
        {"TagMenuItem0/Main/Cards/Slot1/Card/Touch", "team-edit-slot-tapped"},
        {"TagMenuItem0/Partner/Cards/Slot2/Skill", "team-edit-skill-tapped"},
        {"TagMenuItem0/Main/Cards/Slot0/Skill", nullptr},
        {"TagMenuItem0/Partner/Head/Icon/Touch", nullptr},
    };
    for (const auto& [part, shot] : parts) {
        driver.Tap(driver.WaitReachable(part));
        driver.Frames(30);
        EXPECT_FALSE(GetCardList()) << part;
        EXPECT_EQ(GetMenu()->GetMenuStateId(), AppTagEditMenu::eMenuStateID::TagEdit) << part;
        EXPECT_EQ(looks(), before) << part;
        if (shot) Screenshot(shot);
    }
    // Nor does a finger held on a slot too short for its card, nor a turn of the page and back.
    driver.Down(driver.WaitReachable("TagMenuItem0/Main/Cards/Slot2/Card/Touch"));
    driver.Frames(6);
    driver.Up();
    driver.Frames(30);
    EXPECT_EQ(looks(), before) << "a short hold";
    for (const auto& [arrow, deck] : {std::pair{"Right", 1}, std::pair{"Left", 0}}) {
        driver.Tap(arrow);
        driver.WaitUntil([&] { return GetMenu()->GetSubMenu()->GetCurrentIndex() == deck && IsResting(); },
                         "the next team");
        driver.Frames(30);
        EXPECT_EQ(looks(), before) << arrow;
    }

    // Both still do their work: Rename opens its window.
    driver.Tap("Name/Edit");
    driver.WaitText("Team name");
}

TEST_F(TeamEditTest, EveryCopyOfAKindThatTheOtherFighterWearsIsMarkedAndKept) {
    OpenEditor();
    const int64_t worn = StoredCards(0, 0).at(0);
    const auto worn_card = AppUserDataHelper::GetUserSupportCardData(worn);
    ASSERT_TRUE(worn_card) << "the main fighter of the first team wears a card";
    std::vector<int64_t> copies;
    for (const auto& card : AppUserDataHelper::GetUserSupportCardDataList()) {
        if (card->support_card_id == worn_card->support_card_id && card->id != worn) copies.push_back(card->id);
    }
    ASSERT_FALSE(copies.empty()) << "the player holds another copy of it";

    OpenCardsBy("TagMenuItem0/Partner/Cards/Edit");
    Screenshot("team-edit-partner-cards");
    const auto cell = [](int64_t id) {
        const auto object = Driver::Find("Card" + std::to_string(id));
        return object ? object->GetComponent<AppSupportCardIconTableViewLayout>() : nullptr;
    };
    const auto shows = [](const Ref<Image>& image) { return image && image->GetSceneObject()->IsActiveInHierarchy(); };
    ASSERT_TRUE(cell(worn));
    EXPECT_TRUE(shows(cell(worn)->TAG_CHARA1_FILTER_IMAGE)) << "the main fighter's own copy says so";
    int seen = 0;
    for (const int64_t copy : copies) {
        const auto other = cell(copy);
        if (!other) continue; // Out of view.
        ++seen;
        EXPECT_TRUE(shows(other->TAG_CHARA1_FILTER_IMAGE)) << copy << " is of the kind that the main fighter wears";
        // One kind for the team: the copy stays dimmed and refuses a tap, as the worn one does.
        driver.Tap(Driver::GetCenter(other->GetSceneObject()));
        driver.Frames(15);
        EXPECT_EQ(CardsIn(*GetCardList())[0], StoredCards(0, 1).at(0)) << copy;
    }
    EXPECT_GT(seen, 0) << "another copy in view";
}

TEST_F(TeamEditTest, AfterTheTutorialTheEditorsHelpOpensOnceAndNeverAgain) {
    FirstStartToHome();
    GoToLobby();
    // An account from before the help pages, which has been through the tutorial and has seen none of them.
    auto& progress = AppUserTutorialProgDataContainer::GetInstance();
    const auto tutorial = progress.SearchRecord("tutorial");
    ASSERT_TRUE(tutorial);
    progress.SetDeepCopyUserTutorialList(Rows<AppUserTutorialProgDataContainer::Record>({tutorial}));

    driver.Tap("Edit");
    driver.WaitText("Editing your teams");
    EXPECT_EQ(Status(), AppTagEditMenu::eStatusID::TutorialPopup);
    EXPECT_FALSE(GetMenu()->OnBackMenu()) << "the editor waits for its help";
    const auto picture = [] {
        const auto left = Driver::Find("Pictures/Left");
        const auto image = left ? left->GetComponent<Image>() : nullptr;
        return image && image->GetSprite() ? image->GetSprite()->GetName() : std::string();
    };
    driver.WaitUntil([&] { return picture() == "TagEdit1_A"; }, "the first page's picture");
    driver.Tap("Next");
    driver.WaitUntil([&] { return picture() == "TagEdit2_A"; }, "the second page's picture");
    driver.Tap("Exit");
    driver.WaitUntil([] { return Status() == AppTagEditMenu::eStatusID::Active; }, "the editor after its help");

    driver.Key(Button::Escape);
    driver.WaitObject("Teams");
    driver.Tap("Edit");
    driver.WaitObject("TagMenuItem0");
    driver.Frames(60);
    EXPECT_EQ(Status(), AppTagEditMenu::eStatusID::Active);
}

} // namespace
