#pragma once

#include <string>

#include "engine/math/Vector.h"

/// Where an effect stands and how long it lives: what a 3D sequence's effect command and a menu effect's option
/// record have in common, and what the effect manager reads of either.
struct AppEffectPlacement {
    void SetBoneName(std::string name) { bone = std::move(name); }
    void SetLocalPosition(Vector3 position) { localPos = position; }
    Vector3 GetLocalPosition() const { return localPos; }
    void SetLocalRotation(Vector3 rotation) { localRot = rotation; }
    Vector3 GetLocalRotation() const { return localRot; }
    void SetIsAttach(bool attach) { is_attach = attach; }
    bool GetIsAttach() const { return is_attach; }
    bool GetIsFixedPattern() const { return is_fixed_pr; }
    Vector3 GetFixPosition() const { return fix_pos; }
    Vector3 GetFixRotation() const { return fix_rot; }

    Vector3 localPos;
    Vector3 localRot;
    Vector3 localScle;
    std::string bone;
    float life = 0;
    bool is_attach = false;
    bool is_fixed_pr = false;
    float fix_time = 0;
    Vector3 fix_pos;
    Vector3 fix_rot;
};
