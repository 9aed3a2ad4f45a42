// The battle objects' own sounds: projectiles, items and the tag-change spot.
#include "sound/AudioManager.h"

namespace Vexa {

namespace {

/// Loads the label's clip where it is loaded on demand, then plays it in 3D.
int LoadPlay3D(std::string_view label, Vector3 pos) {
    AudioManager::LoadClip(label);
    return AudioManager::Play3D(label, pos);
}

} // namespace

int AudioManager::PlayBulletSE(std::string_view label, Vector3 pos) {
    if (!manager) return AudioDefine::INSTANCE_ID_ERROR;
    return LoadPlay3D(label, pos);
}

void AudioManager::BattleGimmickAppear(int kind, Vector3 pos) {
    if (!manager) return;
    LoadPlay3D(kind == GIMMICK_KIND_CHAR_CHANGE ? "se_b_change_appear1" : "se_b_i_appear1", pos);
}

void AudioManager::BattleGimmickValid(int kind, Vector3 pos) {
    if (!manager || kind != GIMMICK_KIND_CHAR_CHANGE) return;
    LoadPlay3D("se_b_change_appear2", pos);
}

} // namespace Vexa
