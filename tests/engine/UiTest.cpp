/*
 * Drives a sample screen as a player would and checks what the widgets, the text, the clips and
 * the scripts make of it. The Gallery fixture opens the sample bundle, copies its screen into the
 * scene and runs two frames; tests then tap, drag or inject events, let frames pass and look at
 * components or captured pixels. Injected input takes effect in the frames run afterwards, so
 * checks on it follow a call that runs some. The last two tests need no screen and measure text
 * and layout directly.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <string>

#include "drive/Script.h"
#include "engine/Application.h"
#include "engine/Samples.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/input/SdlEvents.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/events/InputModule.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/text/Fonts.h"
#include "engine/ui/text/Text.h"
#include "support/DrivenTest.h"

namespace {

class Gallery : public DrivenTest {
protected:
    // The members below are made first, so the screen is already there when these frames lay it
    // out and draw it.
    Gallery() { driver.Frames(2); }

    template <class T>
    Ref<T> Get(std::string_view name) {
        return Driver::Find(name)->GetComponent<T>();
    }

    // Declared before root, which is copied out of it: members are initialised in this order.
    std::shared_ptr<Bundle> samples = OpenSamples();
    Ref<SceneObject> root = Clone(samples->Find<SceneObject>("Gallery"));
};

TEST_F(Gallery, DrawsItsWidgetsAndMasksTheList) {
    driver.Tap("Row1");
    Screenshot("engine-gallery");

    const Picture picture = Painter::Capture();
    const auto color_at = [&](Vector2 position) {
        // Positions are logical and the captured window is two thirds as large, so {175, 150} is
        // read at pixel (116, 100).
        return picture.GetColor(int(position.x * 2 / 3), int(position.y * 2 / 3));
    };
    EXPECT_EQ(color_at(Driver::GetCenter(Driver::Find("Row2"))), Color::Parse("#e6e2fa"));
    EXPECT_EQ(color_at({175, 150}), Color::Parse("#fffaf0")) << "where Row5 would be without the mask";
    // A bound on batching: widgets that stopped sharing draw calls would push the count up.
    EXPECT_LT(Painter::GetDrawCallCount(), 60);
}

TEST_F(Gallery, TheGlyphTextureKeepsNothingOfTheGlyphsItHadBeforeItMadeRoom) {
    // Large glyphs fill the texture's shelves from the bottom up until it has to start afresh.
    const int generation = Fonts::GetGeneration();
    // Letters repeat after 26 steps and sizes after 56, so 728 different glyphs come before the
    // first repeat. The limit of 1000 ends the loop if even these don't fill the texture.
    for (int i = 0; Fonts::GetGeneration() == generation; ++i) {
        ASSERT_LT(i, 1000) << "the texture never filled";
        Fonts::GetGlyph(U'A' + char32_t(i % 26), true, float(200 + i % 56), 8);
        Fonts::Tidy();
    }

    // The whole texture over black. Its middle held the shelves of the large glyphs, and nothing has been drawn there
    // since: what little the gallery's own texts need again lies on the first shelf.
    const Ref<SceneObject> view = root->CreateChild("Glyphs");
    view->AddComponent<RectTransform>()->SetSizeDelta({1000, 1000});
    const Ref<TextureImage> backdrop = view->AddComponent<TextureImage>();
    // White tinted black gives an even black, against which any leftover ink stands out.
    backdrop->texture = Texture::GetWhite();
    backdrop->color = Color::BLACK;
    const Ref<SceneObject> glyphs = view->CreateChild("Texture");
    const Ref<RectTransform> fill = glyphs->AddComponent<RectTransform>();
    // Anchors in opposite corners and no extra size make the picture fill its parent.
    fill->SetAnchors(Vector2::ZERO, Vector2::ONE);
    fill->SetSizeDelta(Vector2::ZERO);
    glyphs->AddComponent<TextureImage>()->texture = Fonts::GetTexture();
    driver.Frames(1);

    const Picture picture = Painter::Capture();
    // From logical units to pixels of the capture, whatever the window's size.
    const float scale = float(picture.width) / Screen::WIDTH;
    const Rect area = Driver::GetScreenRect(glyphs);
    int inked = 0;
    // The steps are 4 logical units on a view of 1000, much finer than the letters of 200 and more
    // that were drawn before.
    for (float v = 0.3f; v < 0.7f; v += 0.004f) {
        for (float u = 0.02f; u < 0.98f; u += 0.004f) {
            const Vector2 point = area.PointAt({u, v}) * scale;
            inked += picture.GetColor(int(point.x), int(point.y)) != Color::BLACK;
        }
    }
    EXPECT_EQ(inked, 0) << "old glyphs beside the new ones show as stray marks at their edges";
}

TEST_F(Gallery, ADragScrollsWithoutClickingAndComesToExactRest) {
    const Vector2 start = Driver::GetCenter(Driver::Find("Row3"));
    driver.Drag(start, start + Vector2{0, 240}, 6);
    const Ref<ScrollView> list = Get<ScrollView>("List");
    EXPECT_GT(list->velocity.y, 0);
    // Compared exactly: the list has to stop completely and not creep on with ever smaller speeds.
    driver.WaitUntil([&] { return list->velocity == Vector2::ZERO; }, "rest");
    // The press began on this row, but became a drag and so must not switch it.
    EXPECT_FALSE(Get<Toggle>("Row3")->IsOn());
    EXPECT_FALSE(driver.ShowsText("Row 0"));

    // After the list has come to rest, a tap is a tap again and works on a row that has moved.
    driver.Tap("Row7");
    EXPECT_TRUE(Get<Toggle>("Row7")->IsOn());
}

TEST_F(Gallery, TheListSpringsBackFromBeyondItsEndAndFollowsTheWheel) {
    const Ref<ScrollView> list = Get<ScrollView>("List");
    const Vector2 start = Driver::GetCenter(Driver::Find("Row0"));
    driver.Drag(start, start - Vector2{0, 300}, 5);
    // The list is at its start and is pulled down, so the content goes beyond the edge, to a
    // negative y.
    EXPECT_LT(list->content->GetAnchoredPosition().y, -30);
    driver.WaitUntil([&] { return list->velocity == Vector2::ZERO; }, "rest");
    EXPECT_NEAR(list->content->GetAnchoredPosition().y, 0, 0.1f);

    // Puts the pointer over the list before the wheel turns.
    InjectEvent::MouseMove(start);
    InjectEvent::Wheel(-2);
    driver.Frames(1);
    // Turning by -2 moves the content by two steps in the positive direction, within one frame.
    EXPECT_NEAR(list->content->GetAnchoredPosition().y, 2 * list->wheel_step, 0.1f);
}

TEST_F(Gallery, AScrollBarShowsOnlyWhileThereIsSomethingToScroll) {
    const auto make_rect = [](Ref<SceneObject> object, Vector2 size) {
        const Ref<RectTransform> rect = object->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        return rect;
    };
    const Ref<SceneObject> view = root->CreateChild("Scroller");
    make_rect(view, {400, 300});
    const Ref<ScrollView> scroller = view->AddComponent<ScrollView>();
    const Ref<SceneObject> bar = view->CreateChild("Bar");
    make_rect(bar, {18, 300});
    const Ref<Image> track = bar->AddComponent<Image>();
    scroller->vertical_bar = bar->AddComponent<ScrollBar>();
    const Ref<SceneObject> handle = bar->CreateChild("Handle");
    scroller->vertical_bar->handle = make_rect(handle, {18, 300});
    handle->AddComponent<Image>();
    // The bar has two parts that are hidden in different ways, the track by its component and the
    // handle by its object. Asking for any and for all of them catches a bar that is half hidden.
    const auto shows_any_of_it = [&] { return track->IsEnabled() || handle->IsActive(); };
    const auto shows_all_of_it = [&] { return track->IsEnabled() && handle->IsActive(); };

    driver.Frames(1);
    // A scroll view without content is a valid state and has to get through a frame.
    EXPECT_FALSE(shows_any_of_it()) << "a list with no content yet";

    // The content is 200 high in a view of 300.
    const Ref<RectTransform> content = make_rect(view->CreateChild("Content"), {400, 200});
    scroller->content = content;
    driver.Frames(1);
    EXPECT_FALSE(shows_any_of_it()) << "content that fits";

    content->SetSizeDelta({400, 900});
    driver.Frames(1);
    EXPECT_TRUE(shows_all_of_it()) << "content three views long";
}

TEST_F(Gallery, TheTopmostGraphicIsHitEvenWhenInvisibleOrFlat) {
    const Ref<Image> cover = root->CreateChild("Cover")->AddComponent<Image>();
    cover->color.a = 0;
    // With no depth the transform can't be inverted, so the hit test must manage without that. The
    // alpha of 0 shows that invisible graphics count too.
    cover->GetTransform()->SetLocalScale({1, 1, 0});
    EXPECT_EQ(InputModule::HitTest(Screen::SIZE / 2).object, cover->GetSceneObject());

    // The group takes the cover out of the hit test, and the point now falls to something else or
    // to nothing.
    cover->GetSceneObject()->AddComponent<CanvasGroup>()->takes_pointer = false;
    EXPECT_NE(InputModule::HitTest(Screen::SIZE / 2).object, cover->GetSceneObject());
}

// The memory the process holds, from Linux's status file: the word after "VmRSS:" is a number of
// kilobytes. Where the file or the entry is absent the result is 0.
long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word;) {
        if (word == "VmRSS:" && status >> word) return std::stol(word);
    }
    return 0;
}

TEST_F(Gallery, DrawnFramesWaitForTheRendererInsteadOfPilingUpInIt) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address sanitizer holds freed memory back, so the resident size tells nothing here";
#endif
#endif
    // Layers of blended colour over the whole screen: slow for a software renderer to draw, quick for the game to ask.
    for (int layer = 0; layer < 16; ++layer) {
        const Ref<SceneObject> cover = root->CreateChild("Cover");
        const Ref<RectTransform> rect = cover->AddComponent<RectTransform>();
        rect->SetAnchors(Vector2::ZERO, Vector2::ONE);
        rect->SetSizeDelta(Vector2::ZERO);
        cover->AddComponent<Image>()->color = Color{0.2f, 0.3f, 0.4f, 0.1f};
    }
    driver.draws_every_frame = true;
    // Lets the first frames allocate what they keep, so that the reading below starts from a
    // settled state.
    driver.Frames(10);
    const long before = ResidentKilobytes();
    driver.Frames(200);
    // The allowance is 20480 kilobytes, about 100 for each frame, so queued frames of any size
    // would exceed it.
    EXPECT_LT(ResidentKilobytes() - before, 20 * 1024) << "kilobytes more after 200 frames";
}

TEST_F(Gallery, AScriptWorksTheControlsAndNamesTheLineThatFails) {
    const TemporaryFolder folder;
    // The field holds four letters: it takes あいうえ of the five typed, and Backspace leaves あいう.
    ASSERT_TRUE(WriteFile(folder.GetPath() / "name.txt", "tap Name\ntype あいうえお\nkey Backspace\nkey Enter\n"));
    ASSERT_TRUE(WriteFile(folder.GetPath() / "main.txt",
                          "# Controls\ninclude name.txt\ndown 1100 480\nmove 1900 480\nup\nwait-text Nowhere\n"));
    EXPECT_THAT([&] { RunScript(driver, folder.GetPath() / "main.txt"); },
                testing::ThrowsMessage<DriveError>(testing::HasSubstr("main.txt:6: wait-text Nowhere")));

    EXPECT_EQ(Get<TextField>("Name")->GetText(), "あいう");
    EXPECT_FALSE(Input::IsTextEntryOn());
    // The slider is dragged far to the right, and its value stops at 1.
    EXPECT_EQ(Get<Slider>("Volume")->GetValue(), 1);
    EXPECT_THAT(driver.Dump().Dump(), testing::HasSubstr(R"("text":"あいう")"));
}

TEST_F(Gallery, AFightOfChanceGoesOnAtItsWinAndEndsAtALossThatNamesTheBattlesSeedThroughIncludes) {
    using testing::HasSubstr;
    const TemporaryFolder folder;
    // The first line finds its win on the screen and goes on. The second finds its loss, "Team",
    // and fails.
    ASSERT_TRUE(WriteFile(folder.GetPath() / "fight.txt", "wait-win Shop | Nowhere\nwait-win Nowhere | Team\n"));
    ASSERT_TRUE(WriteFile(folder.GetPath() / "main.txt", "include fight.txt\nwait-text Back\n"));
    // Stands in for a running battle that knows its seed.
    driver.probe.battle_seed = [] { return std::optional(417); };
    // The including line is put in front of the message, yet the exception is still a FightLost,
    // so a caller can tell a lost fight from a broken script.
    EXPECT_THAT(
        [&] { RunScript(driver, folder.GetPath() / "main.txt"); },
        testing::ThrowsMessage<FightLost>(testing::AllOf(
            HasSubstr("main.txt:1: include fight.txt: "),
            HasSubstr("fight.txt:2: wait-win Nowhere | Team: the fight on Auto was lost (\"Team\"): seed 417"))));

    // Without a battle to ask, the loss says when it came.
    driver.probe.battle_seed = nullptr;
    EXPECT_THAT([&] { RunLine(driver, "wait-win Nowhere | Team", folder.GetPath()); },
                testing::ThrowsMessage<FightLost>(HasSubstr("(\"Team\"): frame ")));
    // A win with no loss to tell from it is no fight of chance.
    EXPECT_THAT([&] { RunLine(driver, "wait-win Shop", folder.GetPath()); },
                testing::ThrowsMessage<DriveError>(HasSubstr("expected the win's text, then a loss's")));
}

TEST_F(Gallery, ATextFieldTakesWhatIsTypedInOneFrameInItsOrder) {
    driver.Tap("Name");
    // Typing, erasing and confirming, all between two frames: what comes after Enter is no longer the field's.
    InjectEvent::Type("Fro");
    // Press and release both times, since holding the key down would be a single press.
    InjectEvent::SetButton(Button::Backspace, true);
    InjectEvent::SetButton(Button::Backspace, false);
    InjectEvent::SetButton(Button::Backspace, true);
    InjectEvent::SetButton(Button::Backspace, false);
    InjectEvent::Type("ee");
    InjectEvent::SetButton(Button::Enter, true);
    InjectEvent::Type("l");
    InjectEvent::SetButton(Button::Enter, false);
    driver.Frames(8);
    // "Fro" loses two letters and gains "ee". Handling all the text before the keys would leave
    // "Fr" instead.
    EXPECT_EQ(Get<TextField>("Name")->GetText(), "Fee");
    EXPECT_FALSE(Input::IsTextEntryOn());
}

TEST_F(Gallery, ATextFieldTakesNoMoreLettersThanItHoldsCountingAMarkWithItsLetter) {
    driver.Tap("Name");
    // Four letters, the second with a combining accent: a fifth is not taken.
    InjectEvent::Type("Ke\u0301stX");
    driver.Frames(2);
    EXPECT_EQ(Get<TextField>("Name")->GetText(), "Ke\u0301st");
    // Confirms the text, so that the field is no longer being edited when the test ends.
    InjectEvent::SetButton(Button::Enter, true);
    InjectEvent::SetButton(Button::Enter, false);
    driver.Frames(2);
}

/// What a component's frame sees of a field in the frame of a press, as a button judges the press there.
class EditingWatch : public Component {
public:
    Ref<TextField> field;
    std::vector<bool> editing_at_presses;

protected:
    void OnFrame() override {
        // Counts a press from the mouse or from a finger, and only in the frame in which it
        // begins.
        const bool pressed = Input::WentDown(Button::MouseLeft) ||
                             std::ranges::any_of(Input::GetTouches(),
                                                 [](const Touch& touch) { return touch.phase == TouchPhase::Began; });
        if (pressed) editing_at_presses.push_back(field->IsEditing());
    }
};

TEST_F(Gallery, APressElsewhereEndsTheTypingBeforeTheFrameJudgesThePress) {
    const Ref<TextField> field = Get<TextField>("Name");
    std::string ended;
    // The text is written down when the field reports the end of editing, which shows that the
    // typed name was delivered and not dropped.
    field->on_end_edit.Add(Bind(root, [&](const std::string& text) { ended = text; }));
    const Ref<EditingWatch> watch = root->AddComponent<EditingWatch>();
    watch->field = field;
    // The field wakes again after the watch, so that its own frame comes later, as a game's field comes after the
    // manager whose frame judges the buttons.
    field->GetSceneObject()->SetActive(false);
    field->GetSceneObject()->SetActive(true);

    driver.Tap("Name");
    InjectEvent::Type("Wren");
    driver.Frames(2);
    ASSERT_TRUE(field->IsEditing());
    driver.Tap("Row1");
    EXPECT_EQ(ended, "Wren");
    EXPECT_FALSE(field->IsEditing());
    // One entry for the tap on the field and one for the tap on the row; a tap counts as one
    // press.
    ASSERT_EQ(watch->editing_at_presses.size(), 2U);
    EXPECT_FALSE(watch->editing_at_presses[1]) << "the press on the row found the typing ended";
}

TEST_F(Gallery, MinimisingPausesAndCancelsThePress) {
    driver.Down(Driver::GetCenter(Driver::Find("Row0")));
    // The window goes while the button is down, so the release that follows belongs to no press
    // and must not switch the row.
    InjectEvent::SetMinimized(true);
    driver.Up();
    driver.Frames(1);
    EXPECT_TRUE(Application::IsPaused());
    EXPECT_FALSE(Get<Toggle>("Row0")->IsOn());
}

struct FadeListener : Component {
    // Makes the method callable by name, which is how the clip's event reaches it.
    static void Describe(Fields<FadeListener>& fields) { fields.Method("OnFaded", &FadeListener::OnFaded); }
    void OnFaded() { ++heard; }

    int heard = 0;
};

TEST_F(Gallery, AClipDrivesFieldsSendsItsEventsAndEndsByItself) {
    const Ref<CanvasGroup> group = root->AddComponent<CanvasGroup>();
    const Ref<FadeListener> listener = root->AddComponent<FadeListener>();
    const Ref<ClipPlayer> player = root->AddComponent<ClipPlayer>();
    player->AddClip("Fade", samples->Find<Clip>("Fade"));
    // At speed 0 the clip stays at its start: ten frames neither end it nor let the queued one
    // begin.
    player->FindState("Fade")->speed = 0;
    player->Play("Fade");
    player->PlayQueued("Fade");
    driver.Frames(10);
    EXPECT_TRUE(player->IsPlaying("Fade"));

    player->FindState("Fade")->speed = 1;
    driver.Frames(3);
    // Three frames bring the clip to its middle, with half the alpha and half of the turn.
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4);
    EXPECT_NEAR(Driver::Find("Window")->GetTransform()->GetLocalEulerAngles().z, 45, 0.01f);
    driver.Frames(9);
    // Twelve frames at full speed see both the first play and the queued one to their ends.
    EXPECT_FALSE(player->IsPlaying());
    // The events of the two plays together.
    EXPECT_EQ(listener->heard, 2);
}

TEST_F(Gallery, ARemovedClipStopsWhereItIsAndCanBeAddedAgain) {
    const Ref<CanvasGroup> group = root->AddComponent<CanvasGroup>();
    const Ref<ClipPlayer> player = root->AddComponent<ClipPlayer>();
    const Ref<Clip> fade = samples->Find<Clip>("Fade");
    player->AddClip("Fade", fade);
    player->Play("Fade");
    driver.Frames(3);
    // The value in the middle of the fade. Removing the clip has to leave it there, neither
    // finishing the fade nor setting it back.
    const float reached = group->alpha;
    const ClipPlayer::State* state = player->FindState("Fade");

    player->RemoveClip("Fade");
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(player->Play("Fade")) << "no clip of that name any more";
    driver.Frames(3);
    EXPECT_EQ(group->alpha, reached);

    player->AddClip("Fade", fade);
    // The pointer taken before the removal is valid and current again, so code may hold on to it.
    EXPECT_EQ(player->FindState("Fade"), state) << "a state keeps its place";
    EXPECT_TRUE(player->Play("Fade"));
}

TEST(Text, MeasuresAtOnceWhileInactiveAndHasAQuadForEveryCharacter) {
    const Ref<SceneObject> object = SceneObject::Create();
    // An inactive object gets no frames, so the measuring can't rely on one having laid out the
    // text.
    object->SetActive(false);
    const Ref<Text> label = object->AddComponent<Text>();
    label->SetText("日本語");
    // Three characters, each as wide as the font size of 32.
    EXPECT_FLOAT_EQ(label->GetPreferredWidth(), 3 * 32);
    const float line = label->GetPreferredHeight();

    // A width of 70 holds two characters, 64, and sends the third to a second line.
    label->GetRectTransform()->SetSize(0, 70);
    EXPECT_FLOAT_EQ(label->GetPreferredHeight(), 2 * line);

    label->SetText("<b>a</b>\n<x>");
    // Twelve characters with four corners each: the tags and the line break are counted too, so
    // character i always begins at corner 4 * i.
    EXPECT_EQ(label->GetQuads().size(), 12u * 4);
}

TEST(Layout, AGridWrapsAndOverflowStacksFromTheStartEdge) {
    const Ref<SceneObject> object = SceneObject::Create();
    const Ref<GridLayout> grid = object->AddComponent<GridLayout>();
    grid->alignment = Alignment::Center;
    grid->spacing = {10, 10};
    grid->GetRectTransform()->SetSizeDelta({250, 100});
    std::vector<Ref<RectTransform>> cells;
    for (int i = 0; i < 3; ++i) cells.push_back(object->CreateChild("cell")->AddComponent<RectTransform>());

    LayoutDriver::ApplyTo(*object);
    // Cells are 100 wide. Two and their gap take 210 of 250 and a third would not fit, so 20
    // remain on each side and the centres lie at 70 and 180.
    EXPECT_EQ(cells[1]->GetAnchoredPosition(), (Vector2{180, -50}));
    // Two rows need 210 but have 100. Centring them would push the first above the top, so they
    // start there: -50, then -160.
    EXPECT_EQ(cells[2]->GetAnchoredPosition(), (Vector2{70, -160}));
    // The same place measured from the grid's centre: 70 - 125 = -55 and -160 + 50 = -110.
    EXPECT_EQ(cells[2]->GetLocalPosition(), (Vector3{-55, -110, 0}));
}

} // namespace
