#pragma once

#include <string>

#include "engine/math/Vector.h"
#include "framework/vqSpeedRate.h"

/// The option record of a menu effect, as a 2D sequence command or a UI spawn gives it. It has the blueprint's path
/// and id instead of a priority; the local effect manager knows it as its `stSeqParam_Effect`.
struct AppLocalEffectSeqParam {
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

    // Menu effects are never mirrored.
    bool IsReverseRotX() const { return false; }
    bool IsReverseRotY() const { return false; }
    bool IsReverseRotZ() const { return false; }
    void SetReverseRotX(bool /*reverse*/) {}
    void SetReverseRotY(bool /*reverse*/) {}
    void SetReverseRotZ(bool /*reverse*/) {}

    std::string path;
    int id = 0;
    Vector3 localPos;
    Vector3 localRot;
    Vector3 localScle;
    std::string bone;
    float life = 0;
    bool is_attach = false;
    bool is_fixed_pr = false;
    bool spawn_back = false;
    float fix_time = 0;
    Vector3 fix_pos;
    Vector3 fix_rot;
    vqSpeedRate::eType speed_type = vqSpeedRate::eType::Player;
    int pause_level = 0;
    float fade_time = 0;
    float loop_cut_time = 0;
    float attack_cancell = 0;
    float play_speed = 1;
    bool is_2d_object = false;
};
