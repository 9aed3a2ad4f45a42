// Every team that the game or the server sets against a player can fight: at least one of its fighters has a move
// that hurts. A team of Wick alone, the flame in Lumi's lantern who hits nothing of his own, could never knock a
// player off, and had to be knocked off itself before the battle could end.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "anim/seq3d/App3DAnimationListScriptable.h"
#include "anim/seq3d/App3DAnimationSequenceScriptable.h"
#include "battle/hit/AppAtkType.h"
#include "menus/championship/AppChampionshipBattleSettingData.h"
#include "server/api/Api.h"
#include "storage/rows/ChampionshipRows.h"
#include "support/BattleTest.h"

namespace {

using vqAnimationEngine::App3DAnimationListScriptable;

/// A computer team as the battle fields it: its fighters by character id, and where it comes from.
struct ComputerTeam {
    std::string what;
    std::vector<int> fighters;
};

/// The teams of every championship section: the first fighter of each slot, as the battle takes it.
std::vector<ComputerTeam> ChampionshipTeams() {
    std::vector<ComputerTeam> teams;
    for (const auto& section : AppLocalDbUtil::QueryAll<AppDbTable::AppMasterChampionshipData>()) {
        const auto& setting = section->GetBattleSettingData();
        if (!setting) continue;
        for (const auto& tag : setting->m_tag_data_list) {
            if (tag.m_cpu_data_list.empty()) continue;
            teams.push_back(
                {section->name + ", slot " + std::to_string(tag.m_team_id), {tag.m_cpu_data_list.front().m_cpu_id}});
        }
    }
    return teams;
}

/// The teams of the server's stand-ins, which the game's own brain plays in the ranked modes.
std::vector<ComputerTeam> StandInTeams() {
    std::vector<ComputerTeam> teams;
    for (const Api::StandInLook& look : Api::ReadStandInLooks(GetInstallFolder() / "stand-ins" / "stand-ins.json"))
        teams.push_back({"stand-in " + look.name, {look.fighters.begin(), look.fighters.end()}});
    return teams;
}

class ComputerTeams : public BattleTest {
protected:
    /// Whether any move of the fighter's own list lands a hit that takes hit points, its hit boxes finding their
    /// attack types as a battle's do: in the shared list first, then in its own.
    bool Hurts(int chara_id) {
        const auto master = AppLocalDbUtil::QueryData<AppDbTable::AppMasterCharaData>(chara_id);
        if (!master) throw std::runtime_error("no fighter " + std::to_string(chara_id));
        const auto known = m_hurts.find(master->resource_idstr);
        if (known != m_hurts.end()) return known->second;

        const Ref<App3DAnimationListScriptable> list = LoadAnimationList(master->resource_idstr);
        if (!list) throw std::runtime_error(master->resource_idstr + "'s moves did not load");
        const auto shared = list->ATKLIST_CMN.As<AppAtkType::AppAtkTypeInfoListScriptble>();
        const auto own = list->ATKLIST_CHAR.As<AppAtkType::AppAtkTypeInfoListScriptble>();
        bool hurts = false;
        for (int s = 0; !hurts && list->SEQUENCES && s < list->SEQUENCES.Length(); ++s) {
            const auto& sequence = list->SEQUENCES[s];
            for (int c = 0; !hurts && sequence && sequence->SEQUENCES && c < sequence->SEQUENCES.Length(); ++c) {
                const App3DAnimationSequenceCommand& command = sequence->SEQUENCES[c];
                if (command.COMMAND != eCommand::Athit) continue;
                AppAtkType::stAtkTypeInfo type;
                if (shared) type = shared->GetInfoByHash(command.i_prm2);
                if (type.Hash == 0 && own) type = own->GetInfoByHash(command.i_prm2);
                hurts = type.Damage > 0;
            }
        }
        return m_hurts[master->resource_idstr] = hurts;
    }

private:
    std::map<std::string, bool> m_hurts;
};

} // namespace

TEST_F(ComputerTeams, EveryComputerTeamHasAFighterWhoseMovesHurt) {
    std::vector<ComputerTeam> teams = ChampionshipTeams();
    ASSERT_FALSE(teams.empty()) << "the championship's sections set no teams";
    for (ComputerTeam& team : StandInTeams()) teams.push_back(std::move(team));

    for (const ComputerTeam& team : teams) {
        bool fights = false;
        for (const int fighter : team.fighters) fights = fights || Hurts(fighter);
        EXPECT_TRUE(fights) << team.what << ": none of its fighters can hurt the other side";
    }
    // The check itself tells the two apart.
    EXPECT_TRUE(Hurts(61)) << "Lumi swings her lantern";
    EXPECT_FALSE(Hurts(62)) << "Wick leaves the hitting to the lantern";
}

// A partner, such as Wick, comes on with the fighter whose partner it is: a team that fields one in a slot of its own
// brings a flame without its lantern.
TEST_F(ComputerTeams, NoComputerTeamFieldsAPartnerInASlotOfItsOwn) {
    std::vector<ComputerTeam> teams = ChampionshipTeams();
    for (ComputerTeam& team : StandInTeams()) teams.push_back(std::move(team));

    for (const ComputerTeam& team : teams) {
        for (const int fighter : team.fighters) {
            const auto master = AppLocalDbUtil::QueryData<AppDbTable::AppMasterCharaData>(fighter);
            ASSERT_TRUE(master) << team.what << ": no fighter " << fighter;
            EXPECT_EQ(master->partner_type, 0) << team.what << " fields " << master->name << ", a partner";
        }
    }
}
