#pragma once

#include <string>

#include "effects/AppEffectPlacement.h"
#include "framework/vqSpeedRate.h"

/// The option record of a menu effect, as a 2D sequence command or a UI spawn gives it. It has the blueprint's path
/// and id instead of a priority; the local effect manager knows it as its `stSeqParam_Effect`.
struct AppLocalEffectSeqParam : AppEffectPlacement {
    // Menu effects are never mirrored.
    bool IsReverseRotX() const { return false; }
    bool IsReverseRotY() const { return false; }
    bool IsReverseRotZ() const { return false; }
    void SetReverseRotX(bool /*reverse*/) {}
    void SetReverseRotY(bool /*reverse*/) {}
    void SetReverseRotZ(bool /*reverse*/) {}

    std::string path;
    int id = 0;
    bool spawn_back = false;
    vqSpeedRate::eType speed_type = vqSpeedRate::eType::Player;
    int pause_level = 0;
    float fade_time = 0;
    float loop_cut_time = 0;
    float attack_cancell = 0;
    float play_speed = 1;
    bool is_2d_object = false;
};
