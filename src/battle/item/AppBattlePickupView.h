#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Files.h"
#include "battle/core/AppStageParam.h"
#include "battle/item/AppBattleItemRateScriptable.h"
#include "battle/item/AppBattleItemType.h"
#include "engine/math/Quaternion.h"

class AppBattleLoader;

/// A place of the stage where something can be put.
struct AppPickupPoint {
    Vector3 position;
    Quaternion rotation;
};

/// What the battle's pick-ups (items and the tag-change spot) see of the battle that runs. The battle answers; teams
/// are slots 0 to 3, and what is asked of a team concerns its fighter on the stage: false, zero or nothing for a team
/// without one.
class AppBattlePickupView {
public:
    virtual ~AppBattlePickupView() = default;

    // The moment of the battle

    virtual bool IsBattleStart() const = 0;
    virtual bool IsBattleToSuddenDeath() const = 0;
    virtual bool IsBattleEnd() const = 0;
    virtual bool IsBattlePause() const = 0;
    /// The battle has a time limit, and its clock has reached it.
    virtual bool IsTimeUp() const = 0;
    virtual bool IsTutorialNow() const = 0;
    virtual bool IsAllowed_AppearChangeObject() const = 0;

    // The network

    virtual bool IsActiveNet() const = 0;
    virtual bool IsMultiBattle() const = 0;
    /// Whether this client hosts the room; nothing while it has no member in one.
    virtual std::optional<bool> IsSelfRoomHost() const = 0;
    /// -1 when this client controls no team.
    virtual int GetControlTeamIndex() const = 0;
    /// To every other client of the battle.
    virtual void SendKeyValueAll(std::string_view key, ByteView bytes) = 0;

    // The stage

    virtual std::vector<AppPickupPoint> GetStagePoints(AppStage::ePointType type) const = 0;
    /// The stage's spawn rule of that number; the default rule where the stage has none.
    virtual AppBattleItemRateScriptable::stBattelItemRate GetItemRate(int rate_type) const = 0;
    /// Null without a stage.
    virtual std::shared_ptr<AppBattleLoader> GetStageLoader() const = 0;

    // The teams

    virtual bool HasActivePlayer(int team) const = 0;
    virtual bool IsGetItemOK(int team) const = 0;
    virtual bool IsRequestChangeCharacterOK(int team) const = 0;
    /// Where the fighter stands.
    virtual Vector3 GetFighterPosition(int team) const = 0;
    /// Where the fighter reaches for an item: its spine, or where it stands.
    virtual Vector3 GetReachPosition(int team) const = 0;
    virtual int GetCharaId(int team) const = 0;
    /// The fighter takes a recovery or a shield.
    virtual void GiveItem(int team, AppBattleItemType kind) = 0;
    /// Puts the team's other member on the stage, dropping in from the team's return point with its actions held
    /// back. The old and the new character ids; (-1, -1) when nothing changed.
    virtual std::pair<int, int> SwapInPartner(int team) = 0;
    /// Counts an item that the team's fighter used.
    virtual void CountItemUse(int team) = 0;
};
