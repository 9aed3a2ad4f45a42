/*
 * Drives the tutorial pop-up by tapping its buttons and pager in the scene, then checks the
 * picture managers directly. The pop-up and the picture manager are singletons: showing a set
 * fills the manager, and leaving by Exit empties it again. A set that is still held blocks the
 * next Create, so Destroy has to come between two sets. Buttons that the pop-up reports collect in
 * pressed, in the order they came.
 */
#include <gtest/gtest.h>

#include "battle/tutorial/AppBattleTutorialUIPopup.h"
#include "battle/tutorial/AppBattleTutorialUIWindow.h"
#include "engine/ui/Image.h"
#include "menus/title/tutorial/AppTutorialImageManager.h"
#include "menus/title/tutorial/AppTutorialImageNameList.h"
#include "support/UiTest.h"
#include "ui/ToolkitBlueprint.h"

namespace {

using Popup = AppBattleTutorialUIPopup;
using Button = Popup::eButtonType;
using Images = AppTutorialPopupImageManager;

/// The tutorial's explanation pop-up, as the battle shows it, with the buttons that it reported.
class TutorialPopupTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        popup = Popup::GetInstance();
        ASSERT_TRUE(popup);
        popup->SetSelectedButtonFunc(Bind(owner, [this](Button button) { pressed.push_back(button); }));
    }

    void ShowSet(Images::eType type) {
        popup->Show(type, {});
        popup->ChangeTitleText("試合の勝敗条件について");
        Run(2);
    }

    Ref<SceneObject> Find(std::string_view path) const { return popup->GetSceneObject()->FindChild(path); }
    Ref<Sprite> LeftPicture() const { return Find("Window/Pictures/Left")->GetComponent<Image>()->GetSprite(); }

    Ref<Popup> popup;
    std::vector<Button> pressed;
};

TEST_F(TutorialPopupTest, PagesGoBackAndForthWithinTheSetAndOnlyTheLastPageLetsThePlayerOut) {
    ShowSet(Images::eType::VictoryCondition);
    ASSERT_TRUE(popup->IsShow());
    ASSERT_EQ(Images::GetInstance().GetImageNameList()->GetCount(), 2);
    // Keeps a reference to the first page's sprite, so that the picture after paging can be
    // compared with it.
    const Ref<Sprite> first_page = LeftPicture();
    EXPECT_EQ(first_page, Images::GetInstance().GetLeftSprite(0));
    Screenshot("tutorial-popup");

    Tap(Find("Window/Exit"));
    EXPECT_TRUE(popup->IsShow()) << "Exit waits for the last page";
    EXPECT_TRUE(pressed.empty());

    // The pager greys out the way past either end.
    Tap(Find("Window/Pager/Prev"));
    EXPECT_EQ(popup->GetCurrentPage(), 0) << "no page before the first";
    Tap(Find("Window/Pager/Next"));
    Tap(Find("Window/Pager/Next"));
    EXPECT_EQ(popup->GetCurrentPage(), 1) << "no page after the last";
    EXPECT_EQ(LeftPicture(), Images::GetInstance().GetLeftSprite(1));
    EXPECT_NE(LeftPicture(), first_page);

    Tap(Find("Window/Exit"));
    EXPECT_FALSE(popup->IsShow());
    // Five taps reach the pop-up but two are reported: the early Exit, Prev on page 0 and the
    // second Next on page 1 leave no entry.
    EXPECT_EQ(pressed, (std::vector{Button::Next, Button::Exit}));
    EXPECT_FALSE(Images::GetInstance().GetImageNameList()) << "the pictures go with the pop-up";
}

TEST_F(TutorialPopupTest, TheBackKeyPressesExitOnASinglePageAndBackOnSeveral) {
    ShowSet(Images::eType::SpecialAttack);
    PressBackKey();
    EXPECT_FALSE(popup->IsShow());

    ShowSet(Images::eType::LifeAndAttack);
    // A refused back key changes nothing, so a second press is harmless: the page is still 0, Next
    // leads to 1, and back then returns to 0.
    EXPECT_FALSE(popup->OnSelectedBackKey()) << "nothing to go back to on the first page";
    popup->OnSelectedBackKey();
    Tap(Find("Window/Pager/Next"));
    EXPECT_TRUE(popup->OnSelectedBackKey());
    EXPECT_EQ(popup->GetCurrentPage(), 0);
    EXPECT_TRUE(popup->IsShow());
}

TEST_F(TutorialPopupTest, APictureSetIsHeldOnceAndAnUnknownPageGivesNoPicture) {
    Images& images = Images::GetInstance();
    // LifeAndAttack is also the type that an empty manager reports, before Create and after
    // Destroy. Whether a set is loaded shows in the image name list, not in the type.
    EXPECT_EQ(images.GetComponentName(), "LifeAndAttack");
    EXPECT_FALSE(images.GetLeftSprite(0)) << "nothing loaded";
    images.Create(Images::eType::PlayerChange);
    ASSERT_TRUE(images.GetImageNameList());
    EXPECT_TRUE(images.GetLeftSprite(0));
    EXPECT_TRUE(images.GetRightSprite(0));
    // This set has page 0 alone, so -1 and 1 are the nearest indices outside it.
    EXPECT_FALSE(images.GetLeftSprite(-1));
    EXPECT_FALSE(images.GetLeftSprite(1));
    EXPECT_FALSE(images.GetSprite(0)) << "a page is only its two halves";

    images.Create(Images::eType::VictoryCondition);
    EXPECT_EQ(images.GetSelectType(), Images::eType::PlayerChange) << "the caller destroys the old set first";
    images.Destroy();
    EXPECT_EQ(images.GetSelectType(), Images::eType::LifeAndAttack);
    EXPECT_FALSE(images.GetImageNameList());

    AppTutorialWindowImageManager::GetInstance().Create(0);
    EXPECT_FALSE(AppTutorialWindowImageManager::GetInstance().GetSprite(0)) << "the window keeps its own picture";
}

} // namespace
