#pragma once

#include <gtest/gtest.h>

#include "base/ClientSettings.h"
#include "drive/Driver.h"
#include "engine/render/Screen.h"

/// A test that plays through a Driver, in an offscreen window.
class DrivenTest : public testing::Test {
protected:
    DrivenTest() { Screen::Open({.title = "test", .offscreen = true}); }

    /// Leaves build/<preset>/screenshots/<name>.png for someone to look at.
    void Screenshot(const std::string& name) {
        driver.Screenshot(GetInstallFolder() / "screenshots" / (name + ".png"));
    }

    Driver driver;
};
