#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/time/AppTimer.h"
#include "battle/cpu/AppCpuCharaFlag.h"
#include "battle/cpu/AppCpuLevel.h"
#include "battle/cpu/AppCpuWarnArea.h"
#include "battle/fighter/AppCharacterBase.h"
#include "engine/math/Vector.h"

class AppPlayer;
enum class AppBattleItemType : int32_t;

namespace AppWay {
class AppPoint;
class iStageObject;
} // namespace AppWay

namespace AppCpu {

/// One fighter as the computer opponents see it in one frame. The CPU manager and the fighter fill it afresh each
/// frame; the danger areas read it and mark what they find. Copies are plain values, except that the two hysteresis
/// timers of a record keep their own running state and take only the time of what is copied in.
struct stCharaParam {
    using r0 = AppCharacterBase::r0;
    /// The nearest item's type when there is none.
    static constexpr AppBattleItemType NO_ITEM = static_cast<AppBattleItemType>(8);

    /// Starts both timers: the target's running, the invincible fighter's stopped; then clears everything.
    void Initialize();
    /// What is filled every frame goes back to its cleared value; the target fields stay.
    void Clear();
    void ClearTarget();
    void Dispose();
    void Copy(const stCharaParam& src);

    bool Check(eCharaFlag f) const { return ((flag >> static_cast<int>(f)) & 1) != 0; }
    void Set(eCharaFlag f, bool sw) {
        const uint64_t bit = uint64_t{1} << static_cast<int>(f);
        flag = sw ? (flag | bit) : (flag & ~bit);
    }

    /// The member slot on the field and its fighter.
    std::shared_ptr<AppPlayer> player;
    std::shared_ptr<AppCharacterBase> chara;
    /// Member index in the team (0 or 1), -1 when cleared.
    int32_t member_idx = -1;
    /// Team group; 0 is no group, where everyone is an opponent.
    int32_t group_id = 0;
    eLevel cpu_level = eLevel::None;
    Vector3 pos;
    Vector3 front{-1, 0, 0};
    Vector3 gravity;
    Vector3 nock_back;
    /// Movement this frame.
    Vector3 vec;
    std::string cur_anim;
    r0 cur_state = r0::idle;
    r0 pre_state = r0::idle;
    r0 chg_state = r0::idle;
    int32_t last_dmg_owner_id = AppWarnArea::NO_OWNER;
    /// The way point nearest to the fighter; the graph owns it.
    AppWay::AppPoint* near_point = nullptr;
    int32_t air_jump_num = 0;
    int32_t air_step_num = 0;
    /// Bit i set while attack primitive i of the fighter's sequence is live.
    int32_t use_at_hit = 0;
    /// The 35 bits of `eCharaFlag`.
    uint64_t flag = 0;
    /// The stage object that the fighter touches.
    std::shared_ptr<const AppWay::iStageObject> hit_stage_obj;
    /// The stage object that the fighter stands on, -1 in the air; the same while landed, -1 otherwise.
    int32_t obj_idx = -1;
    int32_t last_land_obj_idx = -1;
    int32_t near_pl_side = -1;
    Vector3 near_pl_vec;
    int32_t far_pl_side = -1;
    Vector3 far_pl_vec;
    /// The side that this fighter's computer opponent targets, -1 for none.
    int32_t target_side = -1;
    Vector3 target_dist;
    Vector3 target_dist_xz;
    /// The hysteresis of `NearTarget` and `FarTarget`.
    AppTimer target_dist_timer;
    /// Entry i: the battle time at which side i chose this fighter as its target, -1 while it doesn't.
    std::array<float, 4> to_taget_time{-1, -1, -1, -1};
    int32_t near_invi_pl_side = -1;
    Vector3 near_inve_pl_dist;
    /// The hysteresis of `NearInvi_Player`.
    AppTimer near_invi_pl_timer;
    /// The side's own attack and damage areas, which the manager owns.
    std::shared_ptr<AppWarnArea> atk_area;
    std::shared_ptr<AppWarnArea> dmg_area;
    /// The area that the fighter stands in or runs into this frame, the last one found.
    std::shared_ptr<AppWarnArea> hit_area;
    AppBattleItemType near_item_type = NO_ITEM;
    Vector3 near_item_pos;
    /// The item's active time count in the frame that a fetch was asked for; -1 otherwise.
    float near_item_req_time = -1;
    Vector3 sa_item_pos;
};

} // namespace AppCpu
