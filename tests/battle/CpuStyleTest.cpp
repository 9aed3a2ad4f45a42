#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "battle/cpu/AppCPUController.h"
#include "battle/team/AppTeamManager.h"
#include "framework/util/vqRandom.h"
#include "storage/AppLocalSetting.h"
#include "support/FightTest.h"

// Each of the eight fights by its own rule table, at every level: against a rival who only stands there it closes in,
// hits, brings out its special once the gauge allows, never swings on in one combo, and shows what its table is for.

namespace {

using AppCpu::eLevel;
using eActionCount = AppTeamManager::eActionCount;
using eThink = AppCPUController::eState;
using r0 = AppCharacterBase::r0;

/// Kairo, standing idle.
constexpr int PUNCHBAG = 2;
/// On the plaza's short floor a heavy chain throws the idle rival off, and it spends a good part of a fight riding
/// back: a minute gives every fighter's table time to show what it does.
constexpr float FIGHT_SECONDS = 60;
constexpr float FPS = 30;

/// What a computer opponent did in one fight.
struct Record {
    std::string table;
    int64_t specials = 0;
    int64_t smashes = 0;
    int64_t hits = 0;
    /// How far the rival stood each time a chain began, and each time a special began.
    std::vector<float> chain_starts;
    std::vector<float> special_starts;
    /// The longest that one combo went on, in seconds.
    float longest_combo = 0;
    /// How often a combo gave way to walking off, and to a step back.
    int away_after_combo = 0;
    int back_after_combo = 0;
    /// Frames in which the rival was held by a grab.
    int grabbed_frames = 0;

    static float Mean(const std::vector<float>& values) {
        return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0f) / float(values.size());
    }
};

/// What one of the eight shows of its table in a fight at the hardest level.
using Trait = void (*)(const Record& hardest);

struct Fighter8 {
    const char* name;
    int chara;
    Trait trait = nullptr;
};

bool IsCombo(eThink think) {
    return think == eThink::Combo || think == eThink::ComboQuick || think == eThink::ChargeCombo;
}

bool IsAttack(r0 state) {
    return state >= r0::attack && state <= r0::attack_air10;
}

bool IsSpecial(r0 state) {
    return (state >= r0::attack_special && state <= r0::attack_special_air10) ||
           (state >= r0::attack_special_zub00_1 && state <= r0::attack_special_zub00_4);
}

class CpuStyleTest : public FightTest, public testing::WithParamInterface<Fighter8> {
protected:
    void SetUp() override {
        FightTest::SetUp();
        AppLocalSetting::SetAutoMode(false);
    }

    /// The fighter at a level against an idle rival on the plaza, until time up or the rival is out of stock.
    Record Fight(int chara, eLevel level) {
        setting.Clear();
        setting.m_StageID = 101;
        setting.m_Time = FIGHT_SECONDS;
        setting.m_RandomSeed = 1;
        setting.m_IsUseSuddenDeath = false;
        setting.m_ItemRateType = AppDataConst::eItemRule::None;
        vqRandom::vqEngineGenerator::Initialize(1);
        Team(setting, 0, {.chara_1 = PUNCHBAG, .stock = 5});
        Team(setting, 1, {.chara_1 = chara, .cpu = true, .level = level});
        EnterBattle();
        WaitForFight();

        Record record;
        const auto brain = AppBattleManager::GetCpu(1);
        record.table = brain->GetCpuParamList()->GetDataList()->GetName();
        r0 last_state = r0::idle;
        eThink last_think = eThink::Idle;
        int combo_frames = 0;
        while (AppBattleManager::GetPhase() == ePhase::Main) {
            Step();
            const auto me = Fighter(1);
            const auto rival = Fighter(0);
            if (!me || !rival) continue;
            const r0 state = me->GetCurState();
            const float apart = Distance(me->GetLocalPosition(), rival->GetLocalPosition());
            if (IsAttack(state) && !IsAttack(last_state)) record.chain_starts.push_back(apart);
            if (IsSpecial(state) && !IsSpecial(last_state)) record.special_starts.push_back(apart);
            last_state = state;

            const eThink think = brain->GetCurState();
            // A combo counts from its first blow: closing in before it may take its time.
            combo_frames = IsCombo(think) && (combo_frames > 0 || IsAttack(state)) ? combo_frames + 1 : 0;
            record.longest_combo = std::max(record.longest_combo, float(combo_frames) / FPS);
            if (think == eThink::Away && IsCombo(last_think)) ++record.away_after_combo;
            if (think == eThink::BackStep && IsCombo(last_think)) ++record.back_after_combo;
            last_think = think;
            const r0 held = rival->GetCurState();
            if (held == r0::damage_grapple || held == r0::external_mot) ++record.grabbed_frames;
        }
        record.specials = Count(eActionCount::AtkSpecAct) + Count(eActionCount::AtkSpec_AirAct);
        record.smashes = Count(eActionCount::AtkHardAct) + Count(eActionCount::AtkHard_AirAct);
        record.hits = Count(eActionCount::AtkNormalHit) + Count(eActionCount::AtkNormal_AirHit) +
                      Count(eActionCount::AtkHardHit) + Count(eActionCount::AtkHard_AirHit) +
                      Count(eActionCount::AtkSpecHit) + Count(eActionCount::AtkSpec_AirHit);
        WaitForRoom(eRoomId::Result);
        AppBattleManager::SetPhase(ePhase::ToMenu);
        return record;
    }

    static int64_t Count(eActionCount type) {
        const auto teams = AppBattleManager::GetTeamManager();
        return teams->GetActionCountList(1, 0, type) + teams->GetActionCountList(1, 1, type);
    }
};

/// The longest chain of the eight, pressed on to its end, lasts well under this.
constexpr float LONGEST_CHAIN_SECONDS = 3;

TEST_P(CpuStyleTest, FightsByItsOwnTableAndBringsOutItsSpecialAtEveryLevel) {
    const std::string own = std::string("CPU_") + GetParam().name;
    const Record gentlest = Fight(GetParam().chara, eLevel::VeryEasy);
    const Record normal = Fight(GetParam().chara, eLevel::Normal);
    const Record hardest = Fight(GetParam().chara, eLevel::VeryHard);
    for (const auto& [level, record] : {std::pair{"very easy", gentlest}, {"normal", normal}, {"very hard", hardest}}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(record.table, own);
        EXPECT_GT(record.hits, 0) << "it never hit the idle rival";
        EXPECT_GT(record.specials, 0) << "it never brought out its special";
        EXPECT_LT(record.longest_combo, LONGEST_CHAIN_SECONDS) << "a combo went on pressing";
    }
    if (GetParam().trait) GetParam().trait(hardest);
}

// One thing per fighter that its table is for, where a fight against an idle rival shows it.

void StepsBackOutOfReach(const Record& me) {
    EXPECT_GT(me.back_after_combo, 1) << "she stays inside her rival's reach after her chain";
}

/// Every fighter's first blow lands from a unit or two, where Kairo begins his chains.
constexpr float CLOSE_CHAIN_START = 2;

void ShootsFromAfar(const Record& me) {
    EXPECT_GT(Record::Mean(me.chain_starts), CLOSE_CHAIN_START + 1.5f) << "she walks in to shoot";
}

void BurstsWhenCrowded(const Record& me) {
    ASSERT_FALSE(me.special_starts.empty());
    EXPECT_LT(*std::max_element(me.special_starts.begin(), me.special_starts.end()), 3.5f)
        << "she lets the steam out only around her";
}

void HitsAndIsGone(const Record& me) {
    EXPECT_GT(me.away_after_combo, 1) << "she stays after her chain";
}

void HitsHard(const Record& me) {
    EXPECT_GT(me.smashes, 1) << "he hardly swings his smash";
}

void SeizesWhoeverIsInFront(const Record& me) {
    EXPECT_GT(me.grabbed_frames, 0) << "he never seized the rival";
    EXPECT_GT(me.smashes, 0) << "nor swung his hammer";
}

INSTANTIATE_TEST_SUITE_P(Roster, CpuStyleTest,
                         testing::Values(Fighter8{"kairo", 2}, Fighter8{"suri", 6, BurstsWhenCrowded},
                                         Fighter8{"zephi", 10, HitsAndIsGone}, Fighter8{"bolder", 28, HitsHard},
                                         Fighter8{"maren", 31, StepsBackOutOfReach},
                                         Fighter8{"pixa", 52, ShootsFromAfar},
                                         Fighter8{"torvo", 58, SeizesWhoeverIsInFront}, Fighter8{"lumi", 61}),
                         [](const testing::TestParamInfo<Fighter8>& info) { return std::string(info.param.name); });

} // namespace
