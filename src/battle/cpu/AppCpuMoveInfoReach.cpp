/*
 * Answers how far, how high and whether at all a member gets, using the numbers stored by
 * SetMember. CalcJumpDist works at measuring time and supplies the jump distance that the later
 * queries read back. CalcMoveDist and CalcMoveHeight are simple sums over jumps and steps, while
 * ChcekMoveTarget lays out possible flights as straight segments and tests them against the target
 * with CrossLine. The stored values must be in place first, as unset distances count as 0.
 */
#include <algorithm>
#include <vector>

#include "battle/cpu/AppCpuCrossLine.h"
#include "battle/cpu/AppCpuMoveInfo.h"

namespace AppCpu {

namespace {

/// A gravity of 0 or less falls back to this per frame.
constexpr float DEFAULT_GRAVITY = 0.038f;
/// A jump lands this much short of its full flight.
constexpr float JUMP_DIST_MARGIN = 0.7f;
/// Flight paths start and end this far below the feet.
constexpr float PATH_BASE_Y = -0.5f;
/// The target is a post this high and a bar this wide.
constexpr float TARGET_POST_HEIGHT = 8;
// This is the reach to either side of the target, so the whole bar is 0.6 wide.
constexpr float TARGET_BAR_HALF = 0.3f;

// A straight piece from s to e. Flight paths hold offsets from the starting position, the target's
// post and bar hold world positions.
struct Segment {
    Vector3 s;
    Vector3 e;
};

} // namespace

bool AppCpuMoveInfo::IsCancelGimmick(int member, AppStage::eGimmickType gmk) const {
    if (member < 0 || member >= MEMBER_NUM) return false;
    return ((m_CancelGimmick[member] >> static_cast<int>(gmk)) & 1) != 0;
}

void AppCpuMoveInfo::SetCancekGimmick(int member, AppStage::eGimmickType gmk, bool sw) {
    if (member < 0 || member >= MEMBER_NUM) return;
    const int32_t bit = 1 << static_cast<int>(gmk);
    m_CancelGimmick[member] = sw ? m_CancelGimmick[member] | bit : m_CancelGimmick[member] & ~bit;
}

// Replaces all six values together, including gimmick bits changed earlier through
// SetCancekGimmick.
void AppCpuMoveInfo::SetMember(int member, const stMember& values) {
    if (member < 0 || member >= MEMBER_NUM) return;
    m_JumpHeight[member] = values.jump_height;
    m_JumpDist[member] = values.jump_dist;
    m_StepDist[member] = values.step_dist;
    m_StepAirDist[member] = values.step_air_dist;
    m_StepAirFall[member] = values.step_air_fall;
    m_CancelGimmick[member] = values.cancel_gimmick;
}

// Counts the frames until the upward speed drops below zero and doubles them for the way down. A
// first speed of 0.5 with gravity 0.125 passes 0.5, 0.375, 0.25, 0.125 and 0, so 5 frames up and
// 10 in all; at a walking speed of 0.25 that is 2.5, less the margin 1.8.
float AppCpuMoveInfo::CalcJumpDist(float jump_init, float gravity_acc, float move_speed) {
    const float g = gravity_acc <= 0 ? DEFAULT_GRAVITY : gravity_acc;
    int frames = 0;
    // Stepped as the rise is, so that the count matches the frames of a real jump; g is above zero.
    for (float v = jump_init; v >= 0; v -= g) ++frames; // NOLINT(clang-analyzer-security.FloatLoopCounter)
    return static_cast<float>(frames) * 2 * move_speed - JUMP_DIST_MARGIN;
}

float AppCpuMoveInfo::CalcMoveDist(int member, int jump_num, int step_num, float spd_rate) const {
    const int j = std::max(jump_num, 0);
    // At most one step counts per jump. With 2 jumps of 5 and 3 steps of 3 asked for, only 2 steps
    // count: 10 + 6 = 16 at rate 1. The jumps are raised to 0 first because std::clamp needs an
    // upper bound not below the lower.
    const int k = std::clamp(step_num, 0, j);
    return (static_cast<float>(j) * GetJumpDist(member) + static_cast<float>(k) * GetStepDist(member)) * spd_rate;
}

float AppCpuMoveInfo::CalcMoveDist(int jump_num, int step_num, float spd_rate) const {
    const int member = ActiveMember();
    return member < 0 ? 0 : CalcMoveDist(member, jump_num, step_num, spd_rate);
}

float AppCpuMoveInfo::CalcMoveHeight(int /*member*/, int jump_num) const {
    return static_cast<float>(std::max(jump_num, 0)) * ONE_JUMP_HEIGHT;
}

float AppCpuMoveInfo::CalcMoveHeight(int jump_num) const {
    // The height per jump is the same for both members, so index 0 serves here; the check is only
    // there to give 0 while nobody is on the field.
    return ActiveMember() < 0 ? 0 : CalcMoveHeight(0, jump_num);
}

// Builds the flights for 1 to jump_max jumps, then looks for one that meets the target. With
// jump_max at 0 there are no paths and the answer is false.
bool AppCpuMoveInfo::ChcekMoveTarget(Vector3 pos, Vector3 tg, int jump_max, bool is_step, float spd_rate) const {
    const int member = ActiveMember();
    const Vector3 d = tg - pos;
    float e = GetJumpDist(member) * spd_rate;
    float a = GetStepAirDist(member);
    // Distances are stored without direction, so they are mirrored when the target lies towards
    // negative x.
    if (d.x < 0) {
        e = -e;
        a = -a;
    }
    // The speed rate stretches only the horizontal part; the sink per step stays as measured.
    const Vector3 step{a * spd_rate, -GetStepAirFall(member), 0};
    const Vector3 base{0, PATH_BASE_Y, 0};

    std::vector<Segment> paths;
    for (int i = 1; i <= jump_max; ++i) {
        const float fi = static_cast<float>(i);
        // Several jumps are treated as one tall arc with its top halfway. With e = 6 and 2 jumps
        // the apex is at (6, 8.1) and the landing at (12, -0.5).
        const Vector3 apex{e * 0.5f * fi, ONE_JUMP_HEIGHT * fi, 0};
        paths.push_back({base, apex});
        paths.push_back({apex, Vector3{e * fi, PATH_BASE_Y, 0}});
        if (!is_step) continue;
        const int rest = jump_max - i;
        // From the apex, up to as many air steps as jumps made so far. With e = 6, step.x = 2, one
        // jump and one step, p lies at x = 5 and the descent ends at x = 8, the plain landing
        // moved on by the step.
        for (int j = 1; j <= i; ++j) {
            const float fj = static_cast<float>(j);
            const Vector3 p = apex + step * fj;
            paths.push_back({apex, p});
            paths.push_back({p, Vector3{e * fi + step.x * fj, PATH_BASE_Y, 0}});
            // Jumps not yet used may follow the steps, as one further rise from p: with 3 allowed
            // and 1 used, it climbs another 8.1.
            if (rest > 0) {
                const float fr = static_cast<float>(rest);
                paths.push_back({p, p + Vector3{e * 0.5f * fr, ONE_JUMP_HEIGHT * fr, 0}});
            }
        }
    }
    // The post catches flights passing over the target within its height. The bar is needed for
    // steep ones, which can run alongside an upright post without crossing it.
    const Segment post{tg, tg + Vector3{0, TARGET_POST_HEIGHT, 0}};
    const Segment bar{tg - Vector3{TARGET_BAR_HALF, 0, 0}, tg + Vector3{TARGET_BAR_HALF, 0, 0}};
    return std::ranges::any_of(paths, [&](const Segment& path) {
        const Vector3 s = pos + path.s;
        const Vector3 t = pos + path.e;
        return CrossLine(s, t, post.s, post.e) || CrossLine(s, t, bar.s, bar.e);
    });
}

} // namespace AppCpu
