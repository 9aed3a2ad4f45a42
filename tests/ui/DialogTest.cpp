/*
 * Shows message boxes, popups and the full-storage window over a screen with one button, and
 * checks who gets the input at each moment. The fixture counts taps on that button, so
 * ScreenTakesTaps tells whether a dialog blocks the screen or has given the input back. Boxes
 * slide in and out over some frames, which is why most checks come after Run(30); checks without
 * it test what must hold at once.
 */
#include "engine/scene/World.h"
#include "engine/ui/controls/ScrollView.h"
#include "storage/AppLocalize.h"
#include "support/UiTest.h"
#include "ui/button/AppButton.h"
#include "ui/dialog/AppMemoryLimitOverWindow.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/dialog/AppMessageBoxWindow.h"
#include "ui/dialog/AppPopupBase.h"
#include "ui/text/AppTextComponent.h"

namespace {

using AppMessageBoxButton::eButtonID;
using Answers = std::vector<eButtonID>;

class DialogTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        screen_button = AddToScreen(CopyButton());
        // Moved far from the middle, where the boxes stand, so that it can be tapped beside them.
        RectTransform::Of(screen_button)->SetAnchoredPosition({-760, 440});
        AppButtonEventManager::Instance().CreateGroup(1, Bind(owner, [this](auto) { ++screen_taps; }));
        AppButtonEventManager::Instance().RegistButton(1, 0, screen_button);
    }

    bool ScreenTakesTaps() {
        // Compares with the count before the tap, so it can be asked many times in one test. Each
        // call sends a real tap.
        const int before = screen_taps;
        Tap(screen_button);
        return screen_taps > before;
    }

    static Ref<SceneObject> GetBox() { return ActiveComponents<AppMessageBoxWindow>().at(0)->GetSceneObject(); }
    // The slot is a place in the row, not an answer: Yes is in slot 0 of a ShowYes box but in slot
    // 1 of a confirm box.
    static Ref<SceneObject> GetSlot(int slot) { return GetBox()->FindDescendant("Buttons")->GetChild(slot); }
    static bool IsDimmed() { return AppFilterControl::IsActiveBackFilter(AppFilterControl::eBackFilterFlgID::Popup); }

    static Ref<AppPopupBase> MakePopup() { return CopyPopup()->GetComponent<AppPopupBase>(); }

    Ref<SceneObject> screen_button;
    int screen_taps = 0;
    Answers answers;
    // The lambda names the member it is being stored in. That works because it runs only after the
    // fixture is built. GetHandle finds the box by the callback it was shown with, so a test
    // needn't keep the handle.
    const AppMessageBox::OnSelect answer_and_hide = Bind(owner, [this](eButtonID id) {
        answers.push_back(id);
        AppMessageBox::Hide(AppMessageBox::GetHandle(answer_and_hide));
    });
};

TEST_F(DialogTest, AConfirmBoxBlocksTheScreenUntilTheBackKeyAnswersNo) {
    const int handle = AppMessageBox::ShowConfirm("Leave the lobby?", "Your seat will go to the next player in line.",
                                                  answer_and_hide);
    // A box isn't active in the frame it is shown, only once it has come in.
    EXPECT_FALSE(AppMessageBox::IsActiveWindow(handle));
    Run(30);
    EXPECT_TRUE(AppMessageBox::IsActiveWindow(handle));
    Screenshot("message-box");
    EXPECT_FALSE(ScreenTakesTaps());

    PressBackKey();
    Run(30);
    EXPECT_EQ(answers, Answers{eButtonID::No});
    EXPECT_TRUE(ScreenTakesTaps());
}

TEST_F(DialogTest, ALongTextScrollsAndTheOneButtonSaysYes) {
    std::string text;
    // 40 sentences of 38 characters make 1,520, more than the window can show at once.
    for (int i = 0; i < 40; ++i) text += "The arena closes for repairs tonight. ";
    AppMessageBox::ShowYes("Notice", text, answer_and_hide);
    Run(30);

    const auto scroll = GetBox()->GetComponentInChildren<ScrollView>();
    Screenshot("message-box-long");
    Drag({960, 450}, {960, 650});
    // A finger moving up by 200 must carry the text along; the check asks only for more than half
    // of that.
    EXPECT_GT(scroll->content->GetAnchoredPosition().y, 100);

    Tap(GetSlot(0));
    Run(30);
    EXPECT_EQ(answers, Answers{eButtonID::Yes});
}

TEST_F(DialogTest, ABoxWithoutATitleStandsHigherAndOneWithoutABackButtonIsNotClosedByTheKey) {
    const int handle =
        AppMessageBox::Show("", "Which way?", std::vector{eButtonID::Yes, eButtonID::OK}, answer_and_hide);
    Run(30);
    const auto window = RectTransform::Of(GetBox()->FindDescendant("Window"));
    const auto title = RectTransform::Of(GetBox()->FindDescendant("TitleArea"));
    // An empty title leaves an area of height 1, not 0, and the window's place takes that 1 into
    // account: 104 - 1 = 103.
    EXPECT_FLOAT_EQ(title->GetRect().height, 1);
    EXPECT_FLOAT_EQ(window->GetAnchoredPosition().y, 104 - 1);
    Screenshot("message-box-untitled");

    // The key goes past it, to what lies below: here the title's question whether to quit.
    PressBackKey();
    Run(30);
    EXPECT_EQ(answers, Answers{});
    EXPECT_EQ(AppMessageBox::GetNowActiveWindowNum(), 2);
    // Handles are given out in order, so the quit question that the key has just opened is handle
    // + 1. Once it is hidden, slot 1 is the OK of the box under test.
    AppMessageBox::Hide(handle + 1);
    Run(5);
    Tap(GetSlot(1));
    Run(30);
    EXPECT_EQ(answers, Answers{eButtonID::OK});
}

TEST_F(DialogTest, TwoBoxesStackAndAMaintenanceBoxAdmitsNoOther) {
    const int first = AppMessageBox::ShowYes("", "first", {});
    const int second = AppMessageBox::ShowYes("", "second", {});
    // Two boxes are the limit: a third gets no handle, just -1.
    EXPECT_EQ(AppMessageBox::ShowYes("", "third", {}), -1);
    Run(30);
    EXPECT_FALSE(AppMessageBox::IsActiveWindow(first));
    AppMessageBox::Hide(second);
    // No frames run in between: the lower box must be active as soon as the upper one is hidden.
    EXPECT_TRUE(AppMessageBox::IsActiveWindow(first));

    AppMessageBox::Release();
    // Release clears both boxes, so the next refusal comes from the maintenance box and not from
    // the limit of two.
    EXPECT_GE(AppMessageBox::ShowYes(AppMessageBox::eMessageType::Maintenance, "", "closed", {}), 0);
    EXPECT_EQ(AppMessageBox::ShowYes("", "later", {}), -1);
}

TEST_F(DialogTest, ALockedBoxAnswersEveryTapAndTheBoxBelowComesBackWhole) {
    const int below = AppMessageBox::ShowConfirm("", "Below", answer_and_hide);
    Run(30);
    Answers locked;
    const int handle =
        AppMessageBox::ShowYes("", "Counting", Bind(owner, [&](eButtonID id) { locked.push_back(id); }), true);
    Run(30);
    for (int i = 0; i < 2; ++i) Tap(GetSlot(0));
    EXPECT_EQ(locked, (Answers{eButtonID::Yes, eButtonID::Yes}));
    EXPECT_TRUE(AppMessageBox::IsActiveWindow(handle));
    EXPECT_FALSE(AppMessageBox::IsActiveWindow(below));

    // The box below takes input and the back key again at once.
    AppMessageBox::Hide(handle);
    EXPECT_TRUE(AppMessageBox::IsActiveWindow(below));
    PressBackKey();
    Run(30);
    EXPECT_EQ(answers, Answers{eButtonID::No});
    EXPECT_FALSE(AppMessageBox::IsNowActiveWindow());
}

TEST_F(DialogTest, ACallbackCanShowTheNextBox) {
    // The callback removes the box that is calling it and shows another in its place, so the box
    // must not touch its own state afterwards as if it were still up.
    AppMessageBox::ShowYes("", "first", Bind(owner, [this](auto) {
                               AppMessageBox::HideAll();
                               AppMessageBox::ShowConfirm("", "second", answer_and_hide);
                           }));
    // Slot 0 answers the first box, slot 1 is the Yes of the confirm box. Only the second one
    // writes into `answers`.
    for (const int slot : {0, 1}) {
        Run(30);
        Tap(GetSlot(slot));
        Run(30);
    }
    EXPECT_EQ(answers, Answers{eButtonID::Yes});
}

TEST_F(DialogTest, HidingABoxAsItSlidesOutGivesTheInputBack) {
    AppMessageBox::ShowYes("", "text", answer_and_hide);
    Run(30);
    PressBackKey();
    // Makes sure that the box is caught on its way out, with the input off. Otherwise the checks
    // below would prove nothing.
    ASSERT_FALSE(AppButtonEventManager::Instance().IsActiveButtonWork());
    AppMessageBox::HideAll();
    EXPECT_TRUE(ScreenTakesTaps());
    // Hidden before it was out, the box never gives its answer.
    EXPECT_EQ(answers, Answers{});
}

TEST_F(DialogTest, TwoPopupsShareOneDimming) {
    const auto first = MakePopup();
    const auto second = MakePopup();
    first->Show();
    second->Show();
    Run(30);
    EXPECT_FALSE(ScreenTakesTaps());
    Screenshot("popup");

    first->Hide();
    Run(30);
    EXPECT_FALSE(first->IsShow());
    // The dimming belongs to both popups and stays until the last one goes.
    EXPECT_TRUE(IsDimmed());
    // HideForce skips the slide, so the next checks need no frames.
    second->HideForce();
    EXPECT_FALSE(IsDimmed());
    EXPECT_TRUE(ScreenTakesTaps());
}

TEST_F(DialogTest, APopupThatEndsEarlyGivesTheInputBack) {
    const auto hidden = MakePopup();
    // The popup hides itself from its own callback, so showing and hiding overlap.
    hidden->Show({}, Bind(owner, [&] { hidden->Hide(); }), nullptr);
    Run(40);
    EXPECT_TRUE(ScreenTakesTaps());

    const auto destroyed = MakePopup();
    destroyed->Show();
    Run(30);
    destroyed->Hide();
    Run(2);
    // Destroyed two frames into its hiding, the popup can't finish the slide that would give the
    // input back, so its end has to do that.
    Destroy(destroyed->GetSceneObject());
    Run(5);
    EXPECT_TRUE(ScreenTakesTaps());
}

TEST_F(DialogTest, TheFullStorageWindowClosesByTheBackKeyOrLeavesItsPressesToTheCaller) {
    using Window = AppMemoryLimitOverWindow;
    Window& window = Window::GetInstance();
    window.Show(Window::eType::Battle);
    Run(30);
    Screenshot("storage-full");
    // Without a player, the storage can't grow.
    const auto text = [&] {
        return window.GetSceneObject()->FindDescendant("Message")->GetComponent<vqGui::AppTextComponent>()->GetText();
    };
    EXPECT_EQ(text(), AppLocalize::GetMsg(3319));
    EXPECT_FALSE(window.GetSceneObject()->FindDescendant("Expand")->IsActive());
    EXPECT_FALSE(ScreenTakesTaps());

    PressBackKey();
    Run(30);
    EXPECT_FALSE(window.IsShow());
    EXPECT_TRUE(ScreenTakesTaps());

    std::vector<Window::eButton> pressed;
    // With a callback, a press is only passed on: the window stays open until the caller hides it.
    window.Show(Bind(owner, [&](Window::eButton button) { pressed.push_back(button); }), Window::eType::Gacha);
    Run(30);
    EXPECT_EQ(text(), AppLocalize::GetMsg(3317));
    Tap(window.GetSceneObject()->FindDescendant("Sell"));
    Run(30);
    EXPECT_EQ(pressed, std::vector{Window::eButton::MemorySell});
    EXPECT_TRUE(window.IsShow());
    window.Hide();
    Run(30);
    EXPECT_TRUE(ScreenTakesTaps());
}

} // namespace
