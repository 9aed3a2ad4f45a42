#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <vector>

#include "base/Singleton.h"
#include "engine/render/Painter.h"
#include "support/BattleTest.h"

namespace {

/// Milliseconds of each call, in the order they ran.
class Samples {
public:
    template <typename Work>
    void Time(Work&& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        m_ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }

    double Mean() const { return std::accumulate(m_ms.begin(), m_ms.end(), 0.0) / static_cast<double>(m_ms.size()); }

    double Percentile(double fraction) const {
        std::vector<double> sorted = m_ms;
        std::ranges::sort(sorted);
        const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
        return sorted[index];
    }

private:
    std::vector<double> m_ms;
};

void Print(const char* name, double value) {
    std::printf("%s %.3f\n", name, value);
    std::fflush(stdout);
}

void NotMeasured(const char* name, const char* reason) {
    std::printf("%s n/a\n", name);
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s\n", name, reason);
}

/// The roster's computer teams on one stage, with items: the fight that every battle figure is measured on.
class BattleBench : public BattleTest {
public:
    static constexpr int SEED = 20;
    static constexpr int WARM_UP_FRAMES = 60;
    static constexpr int STEPS = 1200;
    static constexpr int DRAWN_FRAMES = 300;

    void Run() {
        SetUp();
        setting.m_StageID = 101;
        setting.m_RandomSeed = SEED;
        setting.m_ItemRateType = AppDataConst::eItemRule::Rule1;
        constexpr int ROSTER[][2] = {{2, 6}, {10, 28}, {31, 52}, {58, 61}};
        for (int team = 0; team < 4; ++team) {
            Team(setting, team, {.chara_1 = ROSTER[team][0], .chara_2 = ROSTER[team][1], .stock = 99, .cpu = true});
        }
        StartBattle();
        Step(WARM_UP_FRAMES);

        driver.draws_every_frame = false;
        Samples steps;
        for (int frame = 0; frame < STEPS; ++frame) steps.Time([&] { Step(); });
        if (!IsFighting()) return;
        Print("battle_step_mean_ms", steps.Mean());
        Print("battle_step_p99_ms", steps.Percentile(0.99));

        driver.draws_every_frame = true;
        Samples frames;
        long draw_calls = 0;
        for (int frame = 0; frame < DRAWN_FRAMES; ++frame) {
            frames.Time([&] { Step(); });
            draw_calls += Painter::GetDrawCallCount();
        }
        Print("battle_frame_p99_ms", frames.Percentile(0.99));
        Print("battle_draw_calls", static_cast<double>(draw_calls) / DRAWN_FRAMES);
        TearDown();
    }

private:
    /// A figure of a battle that ended or never began would measure nothing.
    bool IsFighting() const {
        const auto clock = AppBattleManager::GetTimeManager();
        bool fighting = AppBattleManager::GetPhase() == AppBattleManager::ePhase::Main && clock;
        for (int team = 0; team < 4; ++team) fighting = fighting && AppBattleManager::GetPlayer(team, 0);
        if (!fighting) {
            std::fprintf(stderr, "the battle is not being fought: no battle figures\n");
            return false;
        }
        std::fprintf(stderr, "the battle's clock: %.1f s\n", clock->GetElapsedTime());
        return true;
    }

    void TestBody() override {}
};

double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

} // namespace

int main() {
    BattleBench().Run();
    NotMeasured("table_frame_p99_ms", "the bench does not fling a table yet");
    NotMeasured("warm_start_cpu_s", "the bench does not launch a second game to home yet");
    Print("peak_rss_mb", PeakRssMb());
    TearDownSingletons();
    return 0;
}
