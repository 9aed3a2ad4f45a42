// The announcer's lines on what happens in a battle.

#include "base/Format.h"
#include "base/NotBuiltYet.h"
#include "battle/core/AppBattleManager.h"
#include "sound/director/SoundDirector.h"

namespace Vexa {

using namespace VoiceLabel;

namespace {

/// The line that names the time limit; none for a limit that has no line.
std::string TimeRuleLine(float limit) {
    if (limit <= 0) return "bc_rule_time_limitless";
    if (limit == 60) return "bc_rule_time_60";
    if (limit == 120) return "bc_rule_time_120";
    if (limit == 180) return "bc_rule_time_180";
    return {};
}

} // namespace

void AudioManager::BattleStart() {
    SoundDirector* const director = GetDirector();
    const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
    if (!director || !setting) return;
    SoundDirector::Chain chain{"bc_battle_start_" + RandString(0, 2)};
    NotBuiltYet("battle stage: the stage's commentary type for the opening line of the stage");
    if (std::string time = TimeRuleLine(setting->m_Time); !time.empty()) {
        // A battle of a minute needs no call when a minute is left.
        if (setting->m_Time == 60) director->m_60sec_check = true;
        chain.push_back(std::move(time));
    }
    const int stock =
        setting->m_TeamSetting && setting->m_TeamSetting.Length() > 0 ? setting->m_TeamSetting[0].stock : 0;
    chain.push_back("bc_rule_stock_" + NumToString(stock));
    chain.push_back("bc_rule_remain_00");
    for (const std::string& line : chain) director->ClipLoad(line);
    director->PlayConnect(std::move(chain));
}

void AudioManager::BattleCharacterChangeGimmick(int old_chara_id, int new_chara_id, Vector3 pos) {
    SoundDirector* const director = GetDirector();
    if (!director) return;
    const std::string old_name = GetFileNameCharaName(GetCharaIDString(old_chara_id));
    if (old_chara_id == new_chara_id) {
        const std::string line = "bc_change_npc_" + RandString(0, 1);
        director->ClipLoad(line);
        director->PlayConnect({old_name, line});
    } else {
        const std::string line = "bc_change_" + RandString(0, 2);
        director->ClipLoad(line);
        director->PlayConnect({old_name, GetFileNameCharaChange(GetCharaIDString(new_chara_id)), line});
    }
    Play3D("se_b_change", pos);
}

void AudioManager::BattleCharacterChangeGimmickDrop() {
    if (SoundDirector* const director = GetDirector()) director->LoadPlay("bc_change_gimmick_" + RandString(0, 1));
}

} // namespace Vexa
