// The battle objects' own sounds and lines: projectiles, items and the tag-change spot.
#include "battle/core/AppBattleManager.h"
#include "sound/director/SoundDirector.h"

namespace Vexa {

using namespace VoiceLabel;

int AudioManager::PlayBulletSE(std::string_view label, Vector3 pos) {
    SoundDirector* const director = GetDirector();
    return director ? director->PlayLoaded3D(std::string(label), pos) : AudioDefine::INSTANCE_ID_ERROR;
}

void AudioManager::BattleGimmickAppear(int kind, Vector3 pos) {
    if (SoundDirector* const director = GetDirector()) {
        director->PlayLoaded3D(kind == GIMMICK_KIND_CHAR_CHANGE ? "se_b_change_appear1" : "se_b_i_appear1", pos);
    }
}

void AudioManager::BattleGimmickValid(int kind, Vector3 pos) {
    SoundDirector* const director = GetDirector();
    if (director && kind == GIMMICK_KIND_CHAR_CHANGE) director->PlayLoaded3D("se_b_change_appear2", pos);
}

void AudioManager::BattleItemDropInvincible(Vector3 /*pos*/) {
    SoundDirector* const director = GetDirector();
    if (!director) return;
    // The line that warns of a shield changes when only two teams are left.
    director->LoadPlay(AppBattleManager::GetLiveStockTeamCount() == 2 ? "bc_item_nodamage_u2t_00"
                                                                      : "bc_item_nodamage_00");
}

} // namespace Vexa
