#pragma once

#include "app/StartGame.h"
#include "drive/GameProbe.h"
#include "support/DrivenTest.h"
#include "support/ScriptedDevice.h"

/// A test of the whole game. It calls `StartGame` once it has set up the device and the settings.
class GameTest : public DrivenTest {
protected:
    GameTest() { driver.probe = MakeGameProbe(); }

    std::shared_ptr<ScriptedDevice> device = InstallScripted<ScriptedDevice>();
};
