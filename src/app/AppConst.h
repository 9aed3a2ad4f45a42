#pragma once

/// The enumerations that the menus, the battle and the settings share.
namespace AppConst {

enum class ePerformanceType { Low, Medium, High };
enum class eBattleMode { RankStadium, Training, ChanpionShip, Convention };
enum class eBattleType { Single, Multi, Regular, Event };
enum class eBattleEventType { Tutorial, OnceEvent };

/// The base bones of a character skeleton. The enumerator names are the bone names.
enum class eBaseBone {
    bn_null,
    bn_hip,
    bn_spine00,
    bn_spine01,
    bn_neck00,
    bn_head,
    bn_shoulder_R,
    bn_arm_R,
    bn_forearm_R,
    bn_hand_R,
    bn_arm_L,
    bn_forearm_L,
    bn_hand_L,
    bn_upleg_R,
    bn_leg_R,
    bn_foot_R,
    bn_toebase_R,
    bn_upleg_L,
    bn_leg_L,
    bn_foot_L,
    bn_toebase_L,
    max
};

/// Which characters draw over which, through the stencil and the render queue.
enum class eCharacterDrawingOrder { Back, Normal, Front };
enum class eCharacterColorMode { None, Inverse, FillBlack };

// Tags in the framework's caches
enum class eObjectCache { UI = 3 };
enum class eResource { UI = 6 };

} // namespace AppConst
