#pragma once

#include <memory>
#include <string_view>

#include "app/StartGame.h"
#include "app/hierarchy/AppHierarchy.h"
#include "engine/assets/Resources.h"
#include "engine/input/SdlEvents.h"
#include "engine/ui/RectTransform.h"
#include "menus/title/AppStandbyScreen.h"
#include "support/GameTest.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/screen/AppFadeControl.h"
#include "ui/screen/AppFilterControl.h"

/// The running game with its title put away: an empty screen on which to try the toolkit.
class UiTest : public GameTest {
protected:
    void SetUp() override {
        StartGame();
        driver.WaitObject("TouchStart");
        driver.WaitUntil([] { return !AppStandbyScreen::IsShow(); }, "the end of the logo");
        driver.WaitUntil([] { return !AppFilterControl::IsEitherFilterOn() && !AppFadeControl::IsNowFade(); },
                         "the end of the intro");
        Driver::Find("TitleMenu")->SetActive(false);
    }

    // The shared widgets, as one of the game's windows has them.
    static Ref<SceneObject> GetWindow() {
        return Resources::Load<SceneObject>("Blueprints/Common/MemoryLimitOverWindow");
    }
    static Ref<SceneObject> CopyPopup() { return Clone(GetWindow()); }
    static Ref<SceneObject> CopyButton() { return Clone(GetWindow()->FindChild("Close")); }

    /// Puts it in the middle of the front canvas.
    static Ref<SceneObject> AddToScreen(Ref<SceneObject> object) {
        RectTransform::Of(object)->SetPivot({0.5f, 0.5f});
        AppHierarchy::RegistMenu(object, AppUIHelper::eRectTransformType::Center, true);
        return object;
    }

    void Run(int frames) { driver.Frames(frames); }

    /// On the object's middle, whatever covers it.
    void Tap(Ref<SceneObject> object, int held_frames = 1) {
        Run(1);
        driver.Down(Driver::GetCenter(object));
        Run(held_frames);
        driver.Up();
        Run(3);
    }

    void Drag(Vector2 from, Vector2 to) {
        driver.Drag(from, to, 8);
        Run(3);
    }

    void PressBackKey() {
        driver.Key(Button::Escape);
        Run(3);
    }

    /// What a test's lambdas are bound to.
    std::shared_ptr<Shared> owner = Make<Shared>();
};
