// The first start, and its figure: how long a new player waits for the first download, at a window's pace.
#include <chrono>

#include "Bench.h"
#include "Figures.h"
#include "drive/Driver.h"

void BenchFirstStart(Driver& driver) {
    driver.WaitObject("TouchStart");
    driver.Tap("Start");
    driver.Tap("Consent");
    driver.Tap("Agree");
    driver.WaitText("データの更新");

    // From the finger on the size box's button to home, at 30 frames a second and drawn, as a player sees it.
    const Vector2 button = driver.WaitReachable("Slot0");
    driver.keeps_to_the_clock = true;
    const auto start = std::chrono::steady_clock::now();
    driver.Tap(button);
    driver.WaitRoom("Home");
    Print("first_download_s", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    driver.keeps_to_the_clock = false;

    driver.WaitText("LOGIN BONUS");
    driver.Tap("Next");
    driver.Tap("Window/Close");
    driver.WaitText("spring cup");
    driver.Tap("Close");
    driver.WaitText("Rank Stadium");
}
