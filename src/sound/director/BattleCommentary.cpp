// The announcer's lines on what happens in a battle.

#include "sound/director/SoundDirector.h"

namespace Vexa {

using namespace VoiceLabel;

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
