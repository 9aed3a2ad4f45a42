#pragma once

/// The enumerations that the menus, the battle and the settings share.
namespace AppConst {

enum class ePerformanceType { Low, Medium, High };
enum class eBattleMode { RankStadium, Training, ChanpionShip, Convention };
enum class eBattleType { Single, Multi, Regular, Event };

// Tags in the framework's caches
enum class eObjectCache { UI = 3 };
enum class eResource { UI = 6 };

} // namespace AppConst
