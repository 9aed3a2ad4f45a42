// The battle figures, on a fight that the game plays as it plays any: the lobby's setting, room Battle and its
// sections, the fighters' entrance, the HUD, items, effects and the computer opponents' thinking.
#include "Bench.h"
#include "Figures.h"
#include "app/room/AppRoomManager.h"
#include "battle/core/AppBattleManager.h"
#include "battle/core/AppBattleSetting.h"
#include "battle/core/AppBattleTime.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/team/AppPlayer.h"
#include "drive/ComputerFight.h"
#include "drive/Driver.h"
#include "engine/render/Painter.h"

namespace {

using ePhase = AppBattleManager::ePhase;

constexpr int SEED = 20;
constexpr int TEAMS = AppBattleSetting::TEAM_MAX;

/// The opening, from the loading to the ready-go, and the fighters' way onto the stage.
constexpr int OPENING_PATIENCE = 60 * 30;
constexpr int ENTRANCE_PATIENCE = 10 * 30;
constexpr int STEPS = 1200;
constexpr int DRAWN_FRAMES = 300;

bool HasComeOn(int team) {
    using r0 = AppCharacterBase::r0;
    const auto player = AppBattleManager::GetActivePlayer(team);
    const auto fighter = player ? player->GetCharacter() : nullptr;
    return fighter && fighter->GetCurState() != r0::entry_stage && fighter->GetCurState() != r0::entry_stage_wait;
}

/// A figure of a battle that ended, or whose fighters are still coming on, would measure nothing.
bool IsFighting() {
    bool fighting = AppBattleManager::GetPhase() == ePhase::Main;
    for (int team = 0; team < TEAMS; ++team) fighting = fighting && AppBattleManager::GetActivePlayer(team);
    if (!fighting) std::fprintf(stderr, "the battle is not being fought: no battle figures\n");
    return fighting;
}

void Enter(Driver& driver) {
    SetUpComputerFight(*AppBattleManager::GetInstance().GetSetting(), SEED);
    AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::Battle);
    driver.WaitUntil([] { return AppBattleManager::GetPhase() == ePhase::Main; }, "the fight", OPENING_PATIENCE);
    driver.WaitUntil(
        [] {
            for (int team = 0; team < TEAMS; ++team) {
                if (!HasComeOn(team)) return false;
            }
            return true;
        },
        "the fighters' entrance", ENTRANCE_PATIENCE);
}

} // namespace

void BenchFight(Driver& driver) {
    Enter(driver);

    driver.draws_every_frame = false;
    Samples steps;
    for (int frame = 0; frame < STEPS; ++frame) steps.Time([&] { driver.Frames(1); });
    if (!IsFighting()) return;
    Print("battle_step_mean_ms", steps.Mean());
    Print("battle_step_p99_ms", steps.Percentile(0.99));

    driver.draws_every_frame = true;
    Samples frames;
    long draw_calls = 0;
    for (int frame = 0; frame < DRAWN_FRAMES; ++frame) {
        frames.Time([&] { driver.Frames(1); });
        draw_calls += Painter::GetDrawCallCount();
    }
    if (!IsFighting()) return;
    std::fprintf(stderr, "the fight's drawn frames took %.2f ms of processor time each\n", frames.MeanCpu());
    Print("battle_frame_p99_ms", frames.Percentile(0.99));
    Print("battle_draw_calls", static_cast<double>(draw_calls) / DRAWN_FRAMES);
    std::fprintf(stderr, "the battle's clock: %.1f s\n", AppBattleManager::GetTimeManager()->GetElapsedTime());
}
