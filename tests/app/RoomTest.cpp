/*
 * Drives the running game's room manager, menu control and day check, and reads the outcome from
 * room ids, message boxes and a log string. The tests of room changes begin in the empty room that
 * ShellTest leaves current under the id of Home, ask for a change and step frames until the
 * manager's ids show the result. Panel and Control record the calls that a menu change makes, in
 * their order. The day tests move the server's clock by hand and take the day of entry between two
 * settings of it.
 */
#include "app/AppMenuHelper.h"
#include "app/ShellTest.h"
#include "app/menu/AppMenuCheckDateLine.h"
#include "app/menu/AppScriptBaseMenuControlBase.h"
#include "app/room/AppMenuRoom.h"
#include "base/Log.h"
#include "engine/scene/Fields.h"
#include "framework/vqSendMessage.h"
#include "net/realtime/AppNetContainer.h"
#include "storage/AppConstantContainer.h"

namespace {

class Room : public ShellTest {};

// Names a blueprint that does not load, so that a test can walk the failure path by calling the
// room's steps itself, without a change in the manager.
class RoomWithoutBlueprint : public AppMenuRoom {
public:
    RoomWithoutBlueprint()
        : AppMenuRoom({.blueprint = "Blueprints/Nowhere", .control = "AppSideMenu", .waits_for_standby = true}) {
        SetRoomId(ToInt(AppRoomManager::eRoomId::Friend));
    }
};

// Appends its calls to a string that the panels of a test share, which shows their order across
// panels. The log must be set before a menu change reaches the panel, as it is used unchecked.
// Initialize expects a std::string in its data: any_cast throws for another type, a string literal
// included.
class Panel : public AppScriptBaseMenuBaseExtend {
public:
    void Initialize(const std::any& data, CallbackInfo) override {
        *log += "init" + std::any_cast<std::string>(data) + " ";
    }
    void Disp() override { *log += "disp "; }
    void Hide() override { *log += "hide "; }

    std::string* log = nullptr;
};

class Control : public AppScriptBaseMenuControlBase {
public:
    // The menu id is the index into panels, and at() throws for one that has no panel.
    Ref<AppScriptBaseMenuBaseExtend> GetMenuComponent(int id) override { return panels.at(id); }

    std::vector<Ref<Panel>> panels;
};

// Taking UTC_OFFSET off the local time gives the ticks that the snapshot holds. The parsed value
// is dereferenced unchecked, so the text must be a complete, valid date and time.
void SetServerTime(std::string_view local_time) {
    AppNetContainer::GetInstance().SetSnapshotServerTime(DateTime::Parse(local_time)->Ticks() -
                                                         AppNetContainer::UTC_OFFSET);
}

} // namespace

// Home is refused because the fixture's room already carries that id, and Gacha because the change
// to Title is still running.
TEST_F(Room, OnlyOneChangeRunsAtATime) {
    EXPECT_FALSE(Rooms().ChangeRoom(eRoomId::Home));
    EXPECT_TRUE(Rooms().ChangeRoom(eRoomId::Title));
    EXPECT_FALSE(Rooms().ChangeRoom(eRoomId::Gacha));

    driver.WaitRoom("Title");
    EXPECT_EQ(Rooms().GetBeforeRoomId(), ToInt(eRoomId::Home));
}

TEST_F(Room, EveryIdHasItsRoom) {
    for (int id = 0; id < ToInt(eRoomId::RoomMax); ++id) EXPECT_EQ(Rooms().CreateRoom(id)->GetRoomId(), id);
    EXPECT_FALSE(Rooms().CreateRoom(-1));
    EXPECT_FALSE(Rooms().CreateRoom(ToInt(eRoomId::RoomMax)));
}

// ChangeRoom refuses the current room, so entering it again goes through a relay room: the next id
// is first TransAnyRoom and then Home. The relay has to take its message out of the mailbox, or a
// later passage could find the old one.
TEST_F(Room, TheRelayReentersTheCurrentRoomAndUsesItsMessageUp) {
    EXPECT_TRUE(Rooms().ChangeOrReenterRoom(eRoomId::Home, "test"));
    EXPECT_EQ(Rooms().GetNextRoomId(), ToInt(eRoomId::TransAnyRoom));

    WaitForChangeTo(eRoomId::Home);
    EXPECT_FALSE(EmptyRoom::TakeMessage(AppRoomTransAnyRoom::MAILBOX).has_value());
}

// Both messages have the same key. Taking the first, 1, also drops the 2 behind it, so the second
// take finds nothing.
TEST_F(Room, AHandOverArrivesOnceAndTakesTheLaterOnesWithIt) {
    vqSendMessage::GetInstance().Add("test", "room", 0, 1);
    vqSendMessage::GetInstance().Add("test", "room", 0, 2);

    EXPECT_EQ(std::any_cast<int>(EmptyRoom::TakeMessage("room")), 1);
    EXPECT_FALSE(EmptyRoom::TakeMessage("room").has_value());
}

TEST_F(Room, AMissingBlueprintEndsTheChangeAndOffersAWayOut) {
    const auto broken = Make<RoomWithoutBlueprint>();
    // The load fails here and is logged as a fault. The fade-in must still report its end, or a
    // change waiting for it would never finish.
    broken->FadeInStart();
    EXPECT_FALSE(Log::TakeFaults().empty());
    EXPECT_TRUE(broken->IsFadeInEnd());

    // Two steps, but one box: the message must not be opened again in each frame.
    broken->Execution();
    broken->Execution();
    driver.WaitText("could not be loaded");
    EXPECT_EQ(AppMessageBox::GetNowActiveWindowNum(), 1);

    driver.Frames(30);
    driver.Key(Button::Escape);
    WaitForChangeTo(eRoomId::Home);
}

TEST_F(Room, AMenuChangeSwitchesPanelsInTheNextFrameAndThenRunsTheQueuedWork) {
    std::string log;
    const auto control = SceneObject::Create()->AddComponent<Control>();
    for (int i = 0; i < 2; ++i) control->panels.emplace_back(SceneObject::Create()->AddComponent<Panel>())->log = &log;
    // Bound to the control, so the work can run as long as the control lives; the log it writes to
    // is a local of this test.
    const auto work = Bind(control, [&](const Control::stChangeMenuAfterData&) { log += "work "; });

    control->AddChangeMenuAfterWork(0, {}, work);
    control->ChangeMenu(0, std::string("A"), nullptr);
    driver.Frames(2);
    control->ChangeMenu(1, std::string("B"), nullptr);
    // Work is queued twice, once ahead of the first request and once behind the second, yet the
    // log holds a single "work ", after panel 1 is shown. Queue work after the ChangeMenu call
    // that it belongs to.
    control->AddChangeMenuAfterWork(0, {}, work);
    // Between the request and the next frame no menu is current, the old panel takes no input and
    // the filter is up, so a press cannot reach either panel.
    EXPECT_EQ(control->GetCurrentMenuId(), Control::NO_MENU);
    EXPECT_FALSE(control->panels[0]->IsActiveInput());
    EXPECT_TRUE(AppFilterControl::IsActiveFrontFilter(AppFilterControl::eFrontFilterFlgID::ChangeMenu));

    driver.Frames(2);
    EXPECT_EQ(log, "initA disp hide initB disp work ");
    EXPECT_EQ(control->GetCurrentMenuId(), 1);
    EXPECT_TRUE(control->panels[1]->IsActiveInput());
    EXPECT_FALSE(AppFilterControl::IsActiveFrontFilter(AppFilterControl::eFrontFilterFlgID::ChangeMenu));
}

// FirstMenuOf leaves exactly the first panel enabled, whatever state the object was left in, and
// gives null for an object without a panel as well as for no object.
TEST_F(Room, AStockedObjectWithSeveralPanelsServesItsFirstAndTurnsItBackOn) {
    const Ref<SceneObject> object = SceneObject::Create();
    const Ref<Panel> first = object->AddComponent<Panel>();
    const Ref<Panel> second = object->AddComponent<Panel>();
    // As another room that shares the object may leave it.
    first->SetEnabled(false);

    EXPECT_EQ(Control::FirstMenuOf(object), first);
    EXPECT_TRUE(first->IsEnabled());
    EXPECT_FALSE(second->IsEnabled());
    EXPECT_EQ(Control::FirstMenuOf(SceneObject::Create()), nullptr);
    EXPECT_EQ(Control::FirstMenuOf(nullptr), nullptr);
}

TEST_F(Room, ANewGameDayShowsOneBoxThatLeadsToTheTitle) {
    SetServerTime("2030-05-01 12:00:00");
    AppMenuCheckDateLine::Initialize();
    SetServerTime("2030-05-01 23:59:00");
    EXPECT_FALSE(AppMenuCheckDateLine::CheckDayChanged(true, true));

    SetServerTime("2030-05-02 12:00:00");
    // The day has changed by now, but without force the check waits for its own interval and
    // reports nothing.
    EXPECT_FALSE(AppMenuCheckDateLine::CheckDayChanged(false, true)) << "an unforced check is not due yet";
    EXPECT_TRUE(AppMenuCheckDateLine::CheckDayChanged(true, true));
    // The second forced check reports the change again without stacking a second box on the first.
    EXPECT_TRUE(AppMenuCheckDateLine::CheckDayChanged(true, true));
    driver.WaitText("日付が変わりました");
    EXPECT_EQ(AppMessageBox::GetNowActiveWindowNum(), 1);

    driver.Frames(30);
    driver.Key(Button::Escape);
    driver.WaitRoom("Title");
}

TEST_F(Room, TheGameDayChangesAtItsOriginHourWhenTheNextOneBegins) {
    // The cases below are worked out for an origin hour of 4, so another value stops the test
    // here.
    ASSERT_EQ(AppConstantContainer::GetInstance().GetConstIntValue("day_origin_hour"), 4);
    struct Case {
        const char* entered;
        const char* now;
        bool changed;
    };
    // With the origin at 4, an entry at 02:00 on May 1 belongs to the game day of April 30, which
    // ends two hours later at 04:00. An entry at 04:00 on May 1 has the full day, up to 03:59:59
    // on May 2.
    const Case cases[] = {
        {"2030-05-01 12:00:00", "2030-05-02 00:30:00", false},
        {"2030-05-01 12:00:00", "2030-05-02 03:59:59", false},
        {"2030-05-01 12:00:00", "2030-05-02 04:00:00", true},
        {"2030-05-01 04:00:00", "2030-05-02 03:59:59", false},
        {"2030-05-01 04:00:00", "2030-05-02 04:00:00", true},
        // Before the origin hour the player is still in the game day that began the day before.
        {"2030-05-01 02:00:00", "2030-05-01 03:59:59", false},
        {"2030-05-01 02:00:00", "2030-05-01 04:00:00", true},
        {"2030-05-01 03:59:59", "2030-05-01 04:00:00", true},
    };
    for (const Case& c : cases) {
        SetServerTime(c.entered);
        AppMenuCheckDateLine::Initialize();
        SetServerTime(c.now);
        EXPECT_EQ(AppMenuCheckDateLine::CheckDayChanged(true, false), c.changed) << c.entered << " then " << c.now;
    }
}
