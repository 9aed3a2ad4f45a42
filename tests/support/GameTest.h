#pragma once

#include "app/AppMenuHelper.h"
#include "app/StartGame.h"
#include "drive/GameProbe.h"
#include "menus/home/AppMenuHome.h"
#include "support/DrivenTest.h"
#include "support/ScriptedDevice.h"

/// A test of the whole game. It calls `StartGame` once it has set up the device and the settings.
class GameTest : public DrivenTest {
protected:
    GameTest() { driver.probe = MakeGameProbe(); }

    /// A new player's way in, from the title through the terms, the download, the login bonus and the news to home.
    void FirstStartToHome() {
        driver.WaitUntil([] { return Driver::Find("TouchStart") != nullptr; }, "the title");
        AppMenuHelper::SaveTOSAgreeKey();
        driver.Tap("Start");
        driver.WaitText("データの更新");
        driver.Tap("Slot0");
        driver.WaitText("LOGIN BONUS");
        driver.Tap("Next");
        driver.WaitText("You received");
        driver.Tap("Window/Close");
        driver.WaitText("The spring cup opens");
        driver.Tap("Close");
        driver.WaitText("Rank Stadium");
    }

    /// Once home has settled, its back key leads to the title.
    void BackFromHomeToTheTitle() {
        driver.WaitUntil(
            [] {
                const auto panel = Driver::Find("HomeMenu/Home");
                return panel && panel->GetComponent<AppMenuHome>()->GetStatus() == AppMenuHome::eStatus::Home;
            },
            "the home screen");
        driver.Key(Button::Escape);
        driver.WaitUntil([] { return Driver::Find("TouchStart") != nullptr; }, "the title");
    }

    std::shared_ptr<ScriptedDevice> device = InstallScripted<ScriptedDevice>();
};
