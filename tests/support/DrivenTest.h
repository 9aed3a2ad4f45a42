#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "base/ClientSettings.h"
#include "drive/Driver.h"
#include "engine/render/Screen.h"

/// A test that plays through a Driver, in an offscreen window; in a real one on the display when VORPA_TEST_WINDOW is
/// "real", as under Xvfb.
class DrivenTest : public testing::Test {
protected:
    DrivenTest() { Screen::Open({.title = "test", .offscreen = !IsWindowReal()}); }

    static bool IsWindowReal() {
        const char* window = std::getenv("VORPA_TEST_WINDOW");
        return window && std::string_view(window) == "real";
    }

    /// Leaves build/<preset>/screenshots/<name>.png for someone to look at.
    void Screenshot(const std::string& name) {
        driver.Screenshot(GetInstallFolder() / "screenshots" / (name + ".png"));
    }

    Driver driver;
};
