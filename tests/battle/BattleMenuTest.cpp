/*
 * Works the pause and settings menus of the battle HUD without a running fight. Build puts a
 * battle mode into the setting, creates the UI controller and keeps its menu control; the tests
 * then tap buttons or call the menus' handlers, run some frames and look at the result. Two
 * counters tell how often the controller reported an opening or a closing. The controller, the
 * battle setting and the stored volumes are shared state, so TearDown removes the controller and
 * the setting after each test.
 */
#include "battle/core/AppBattleManager.h"
#include "battle/flow/hud/AppBattleMenu.h"
#include "battle/flow/hud/AppBattleMenuControl.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "battle/flow/hud/AppPauseMenu.h"
#include "battle/flow/hud/AppSettingMenu.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/controls/Slider.h"
#include "sound/AudioManager.h"
#include "storage/AppLocalDataContainer.h"
#include "support/UiTest.h"
#include "ui/dialog/AppMessageBox.h"

namespace {

using Controller = AppBattleUIController;
using eMenuID = AppBattleMenuControl::eMenuID;

/// The HUD of a battle whose teams nobody has made yet: its menus work as in any battle.
class BattleMenuTest : public UiTest {
protected:
    // The mode has to be in the setting before the controls are initialized, because it decides
    // which pause menus are kept. To build a second time, delete the controller first.
    void Build(AppConst::eBattleMode mode = AppConst::eBattleMode::Training) {
        auto setting = Make<AppBattleSetting>();
        setting->m_battle_mode = mode;
        // The result is not used: the call makes sure that a manager exists before it is handed
        // the setting.
        AppBattleManager::GetInstance();
        AppBattleManager::SetSetting(setting);
        Controller::CreateInstance();
        Controller::SetOpenCallBack(Bind(owner, [this] { ++opened; }));
        Controller::SetCloseCallBack(Bind(owner, [this] { ++closed; }));
        Controller::InitializeControlls(false);
        Run(3);
        control = Controller::GetMenuControl();
        // A failed ASSERT leaves only Build and not the test that called it, which would go on
        // with an empty control.
        ASSERT_TRUE(control);
    }

    void TearDown() override {
        // The controls go while the setting they were built from is still in place; the base class
        // cleans up last.
        Controller::DeleteInstance();
        AppBattleManager::SetSetting(nullptr);
        UiTest::TearDown();
    }

    Ref<AppSettingMenu> Settings() const { return control->m_setting_menu; }

    /// As the button group reports a button of the pause menu.
    void Press(Ref<SceneObject> button) {
        // The event goes straight to the menu's handler, so this also works for a button that is
        // hidden, which a tap could not reach.
        AppButtonEvent::stEventInfo info;
        info.button = button;
        control->m_pause_menu_default->OnSelButton(info);
        Run(20);
    }

    void OpenPause() {
        Tap(control->GetBattleMenu()->m_button_menu_obj);
        Run(10);
    }

    Ref<AppBattleMenuControl> control;
    int opened = 0;
    int closed = 0;
};

TEST_F(BattleMenuTest, TheKindOfBattleKeepsItsPauseMenuAndAnUnknownKindBuildsNoPopUps) {
    Build(AppConst::eBattleMode::ChanpionShip);
    EXPECT_TRUE(control->m_pause_menu_chanpionsip);
    EXPECT_FALSE(control->m_pause_menu_default);
    EXPECT_FALSE(control->m_pause_menu_tutorial);
    Controller::DeleteInstance();

    Build(static_cast<AppConst::eBattleMode>(7));
    EXPECT_TRUE(control->m_pause_menu_default);
    EXPECT_TRUE(control->m_pause_menu_chanpionsip);
    EXPECT_TRUE(control->m_pause_menu_tutorial);
    // With an unknown mode none of the three menus is dropped, but none is registered as the pause
    // menu either, so the lookup gives null.
    EXPECT_EQ(control->GetMenuComponent(eMenuID::PauseMenu), nullptr);
}

TEST_F(BattleMenuTest, TheMenuButtonPausesAndTheCloseButtonResumesWithTheButtonsBack) {
    Build();
    const Ref<AppBattleMenu> hud = control->GetBattleMenu();
    Controller::ShowMenuButton();
    Controller::EnableMenuButton();
    Controller::ShowAnalogPad();
    EXPECT_FALSE(Controller::IsMenuActive());

    OpenPause();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(Controller::IsMenuActive());
    EXPECT_TRUE(hud->IsOpenPauseMenu());
    EXPECT_FALSE(Controller::IsAnalogPadShow());
    // Only what the HUD shows stays behind the pop-up.
    EXPECT_TRUE(hud->m_button_menu_obj->IsActive());

    Tap(control->m_pause_menu_default->m_button_close_obj);
    Run(20);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Controller::IsMenuActive());
    EXPECT_FALSE(hud->IsOpenPauseMenu());
    EXPECT_TRUE(Controller::IsAnalogPadShow());

    // The suspend path opens the menu without telling the battle flow.
    Controller::OpenPauseMenu();
    Run(10);
    EXPECT_TRUE(Controller::IsMenuActive());
    EXPECT_EQ(opened, 1);
}

TEST_F(BattleMenuTest, ClosingWhileTheSettingsAreUpGivesTheHudItsButtonsBack) {
    Build();
    const Ref<AppBattleMenu> hud = control->GetBattleMenu();
    Controller::ShowMenuButton();
    Controller::ShowAnalogPad();
    OpenPause();
    // Before the tutorial is over the pause menu only resumes.
    EXPECT_FALSE(control->m_pause_menu_default->m_button_setting_obj->IsActive());
    EXPECT_FALSE(control->m_pause_menu_default->m_button_giveup_obj->IsActive());
    // The button is hidden at this point, so only the direct report brings the settings up.
    Press(control->m_pause_menu_default->m_button_setting_obj);
    EXPECT_TRUE(Settings()->m_parent_obj->IsActive());
    EXPECT_TRUE(Controller::IsMenuActive());

    // As the fight's end closes the menu at once.
    Controller::ClosePauseMenu(true);
    // No frame has run since the close: the callback and the return of the HUD's buttons must
    // happen within the call. Whether the menu is still active is asked only three frames later.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(hud->IsOpenPauseMenu());
    EXPECT_TRUE(Controller::IsAnalogPadShow());
    Run(3);
    EXPECT_FALSE(Controller::IsMenuActive());
    // A second opening shows that closing from the settings left nothing behind that blocks the
    // menu button.
    OpenPause();
    EXPECT_EQ(opened, 2);
}

TEST_F(BattleMenuTest, GivingUpTakesTheConfirmationAndReturnKeepsThePauseMenu) {
    Build();
    OpenPause();
    const Ref<AppPauseMenu> pause = control->m_pause_menu_default;
    Press(pause->m_button_giveup_obj);
    ASSERT_TRUE(pause->IsSelectGiveUp());

    // The answer of the message box is passed in directly. Return drops the choice and leaves the
    // menu open, so giving up can be chosen again below.
    pause->OnGiveUpSelect(AppMessageBoxButton::eButtonID::Return);
    Run(20);
    EXPECT_FALSE(pause->IsSelectGiveUp());
    EXPECT_FALSE(Controller::IsSelectGiveUp());
    EXPECT_TRUE(Controller::IsMenuActive());

    Press(pause->m_button_giveup_obj);
    pause->OnGiveUpSelect(AppMessageBoxButton::eButtonID::GiveUp);
    Run(20);
    EXPECT_TRUE(Controller::IsSelectGiveUp());
    // One closing in all: confirming closed the menu, and the earlier Return did not.
    EXPECT_EQ(closed, 1);
}

TEST_F(BattleMenuTest, TheSettingsKeepTheStoredVolumesAndReturnTakesBackWhatChanged) {
    AppLocalDataContainer& local = AppLocalDataContainer::GetInstance();
    // The values are stored before Build to show that making the sliders doesn't write them back
    // changed. A trip through a fraction could do that: 0.53f * 100 falls just short of 53, and
    // cutting it would leave 52.
    local.SetBgmVolume(53);
    local.SetSeVolume(29);
    local.SetSeMuteFlag(false);
    Build();
    EXPECT_EQ(local.GetBgmVolume(), 53);
    EXPECT_EQ(local.GetSeVolume(), 29);

    const Ref<AppSettingMenu> settings = Settings();
    settings->SE_SLIDER_COM->SetValue(0.999f);
    // The stored volume is cut, not rounded: 0.999 becomes 99, while the audio manager gets the
    // exact slider value.
    EXPECT_EQ(local.GetSeVolume(), 99);
    EXPECT_FLOAT_EQ(Vexa::AudioManager::GetVolumeSE(), 0.999f);
    settings->SetMuteSE(true);
    EXPECT_TRUE(local.GetSeMuteFlag());
    EXPECT_FALSE(settings->SE_SLIDER_COM->interactable);

    // Cancelling goes back to the volume and mute flag from before the changes, and the slider can
    // be moved again.
    settings->CancelProcess();
    EXPECT_EQ(local.GetSeVolume(), 29);
    EXPECT_FALSE(local.GetSeMuteFlag());
    EXPECT_TRUE(settings->SE_SLIDER_COM->interactable);

    settings->BGM_SLIDER_COM->SetValue(0.4f);
    settings->OkProcess();
    // After OkProcess the new value is the one that cancelling returns to, so 40 stays.
    settings->CancelProcess();
    EXPECT_EQ(local.GetBgmVolume(), 40);
}

} // namespace
