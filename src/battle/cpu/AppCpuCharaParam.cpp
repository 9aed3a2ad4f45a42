/*
 * Resets and copies the per-fighter record that the computer opponents read. The record has two
 * halves with separate resets: Clear handles what is refilled each frame, ClearTarget the
 * targeting state and its timers. Initialize sets up the timers before it runs both.
 */
#include "battle/cpu/AppCpuCharaParam.h"

namespace AppCpu {

void stCharaParam::Initialize() {
    target_dist_timer.Initialize(vqSpeedRate::eType::Enemy);
    near_invi_pl_timer.Initialize(vqSpeedRate::eType::Enemy);
    near_invi_pl_timer.SetExec(false);
    Clear();
    ClearTarget();
}

void stCharaParam::Clear() {
    player = nullptr;
    chara = nullptr;
    member_idx = -1;
    group_id = 0;
    cpu_level = eLevel::None;
    pos = gravity = nock_back = vec = Vector3::ZERO;
    front = Vector3{-1, 0, 0};
    cur_anim.clear();
    cur_state = pre_state = chg_state = r0::idle;
    last_dmg_owner_id = AppWarnArea::NO_OWNER;
    near_point = nullptr;
    air_jump_num = air_step_num = 0;
    use_at_hit = 0;
    // Drops NearTarget, FarTarget and NearInvi_Player too, while the timers behind them run on
    // until ClearTarget.
    flag = 0;
    hit_stage_obj = nullptr;
    obj_idx = last_land_obj_idx = -1;
    near_pl_side = far_pl_side = -1;
    near_pl_vec = far_pl_vec = Vector3::ZERO;
    atk_area = dmg_area = hit_area = nullptr;
    near_item_type = NO_ITEM;
    near_item_pos = sa_item_pos = Vector3::ZERO;
    near_item_req_time = -1;
}

void stCharaParam::ClearTarget() {
    target_side = -1;
    target_dist = target_dist_xz = Vector3::ZERO;
    to_taget_time.fill(-1);
    target_dist_timer.Clear(true);
    near_invi_pl_side = -1;
    near_inve_pl_dist = Vector3::ZERO;
    near_invi_pl_timer.Clear(false);
}

void stCharaParam::Dispose() {
    target_dist_timer.Dispose();
    near_invi_pl_timer.Dispose();
}

void stCharaParam::Copy(const stCharaParam& src) {
    if (this == &src) return;
    // The assignment of the whole record would also replace both timers, so this record's own are
    // set aside first and put back after it.
    AppTimer target_timer = target_dist_timer;
    AppTimer invi_timer = near_invi_pl_timer;
    *this = src;
    target_dist_timer = target_timer;
    near_invi_pl_timer = invi_timer;
    // Only the time comes from the source; the rest of the timer's state stays that of this
    // record.
    target_dist_timer.SetTime(src.target_dist_timer.GetTime());
    near_invi_pl_timer.SetTime(src.near_invi_pl_timer.GetTime());
}

} // namespace AppCpu
