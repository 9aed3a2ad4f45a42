/*
 * Lets other battle systems question the running battle, and act on it, through narrow interfaces
 * instead of through its managers. One object stands behind five of these interfaces, and where
 * two of them declare the same signature, a single override serves both. Neither class declares a
 * field, so nothing is cached here between calls. The const methods are queries; the few non-const
 * ones are requests that act on the battle. Teams, sides and slots travel as plain integers, so
 * the compiler won't notice a mix-up.
 */
#pragma once

#include "battle/camera/AppBattleCameraView.h"
#include "battle/core/AppBattleJudgeBase.h"
#include "battle/cpu/AppCpuManager.h"
#include "battle/cpu/way/AppWayBattle.h"
#include "battle/item/AppBattlePickupView.h"
#include "battle/projectile/AppBulletBattleView.h"

/// The battle as its judges, camera, computer opponents, way-point graph and pick-ups see it. Each answer comes from
/// the battle manager's accessors, so a view outlives a battle harmlessly: between battles it sees no teams.
class AppBattleViews final : public AppBattleJudgeView,
                             public AppBattleCameraView,
                             public AppCpu::iCpuBattle,
                             public AppWay::iBattle,
                             public AppBattlePickupView {
public:
    // Judges
    const AppBattleSetting& GetSetting() const override;
    // A pointer can say that there is none, which the reference from GetSetting cannot, so test it
    // before use.
    const AppBattleTime* GetTimeManager() const override;
    int GetLiveTeamCount() const override;
    bool HasTeamManager() const override;
    int GetControlTeamIndex() const override;
    int GetTeamStock(int team) const override;
    bool IsControlPlayerLost() const override;
    bool IsSelectGiveUp() const override;
    bool IsTutorialCompleted() const override;

    // Camera
    bool IsAudienceMode() const override;
    bool HasActiveFighter(int team) const override;
    bool IsFighterOut(int team) const override;
    bool IsNoCameraInAction(int team) const override;
    // A plain Vector3 has no value that means "no fighter", so ask HasActiveFighter first.
    Vector3 GetFighterPosition(int team) const override;
    int GetBulletBufferNum() const override;
    bool IsBulletInView(int slot) const override;
    Vector3 GetBulletInViewRectCorner(int slot, int corner) const override;
    const AppStage::stBattleCameraParam* GetStageCameraParam() const override;
    Rect GetFightArea() const override;
    bool IsInStatusPanel(int team, Vector2 position) const override;
    void CheckBattleArea() override;
    void UpdateHudImmediate() override;

    // Computer opponents
    bool IsActiveTeam(int side) const override;
    // HasActiveChara and IsInAttack take an owner id, not a side; both are integers, so passing a
    // side still compiles.
    int32_t GetPlayerOwnerId(int side) const override;
    bool HasActiveChara(int32_t owner_id) const override;
    bool IsInAttack(int32_t owner_id, AppCpu::eAreaType type) const override;
    // An empty result differs from an object at the origin: test the optional, not the vector for
    // zero.
    std::optional<Vector3> GetActiveCharaChangeObjectPos() const override;

    // Way-point graph
    bool HasCpuManager() const override;
    const AppWay::iMoveInfo* GetCpuMoveInfo(int side) const override;
    bool CheckNearObstacleItem(Vector3 p) const override;
    std::optional<AppWay::stSideFighter> GetActiveFighter(int side) const override;
    std::optional<Vector3> GetStagePointPos(AppStage::ePointType type) const override;

    // Pick-ups
    bool IsBattleStart() const override;
    bool IsBattleToSuddenDeath() const override;
    bool IsBattleEnd() const override;
    bool IsBattlePause() const override;
    bool IsTimeUp() const override;
    bool IsTutorialNow() const override;
    bool IsAllowed_AppearChangeObject() const override;
    bool IsActiveNet() const override;
    bool IsMultiBattle() const override;
    // Has three answers: empty, false and true. A bare if on the optional only asks whether it
    // holds a value, so a held false passes; read the value after that test.
    std::optional<bool> IsSelfRoomHost() const override;
    // The key is a view that owns no characters, so whatever keeps it beyond the call needs its
    // own copy.
    void SendKeyValueAll(std::string_view key, ByteView bytes) override;
    std::vector<AppPickupPoint> GetStagePoints(AppStage::ePointType type) const override;
    AppBattleItemRateScriptable::stBattelItemRate GetItemRate(int rate_type) const override;
    std::shared_ptr<AppBattleLoader> GetStageLoader() const override;
    bool HasActivePlayer(int team) const override;
    bool IsGetItemOK(int team) const override;
    bool IsRequestChangeCharacterOK(int team) const override;
    Vector3 GetReachPosition(int team) const override;
    int GetCharaId(int team) const override;
    void GiveItem(int team, AppBattleItemType kind) override;
    // Both halves are ints, so reading them in the wrong order compiles without complaint.
    std::pair<int, int> SwapInPartner(int team) override;
    void CountItemUse(int team) override;
};

/// The battle as its projectiles see it. Apart from the others, since it hands the setting out in its own way.
class AppBattleBulletView final : public AppBulletBattleView {
public:
    bool IsActiveNet() const override;
    int GetControlTeamIndex() const override;
    bool IsActiveTeam(int team) const override;
    bool HasActiveFighter(int team) const override;
    int GetActiveMember(int team) const override;
    Vector3 GetPlayerPosition(int team) const override;
    int GetCurState(int team) const override;
    int GetGroupId(int team) const override;
    Vector3 GetPlFront(int team) const override;
    Vector3 GetPrevPos(int team) const override;
    Vector3 GetNoSeqMove(int team) const override;
    float GetCharacterAtkRate(int team) const override;
    float CalculateAttackDamage(int team, int atk_type) const override;
    float CalculateAttackBlow(int team, int atk_type) const override;
    bool IsOutOfPlay(int team) const override;
    Ref<SceneObject> GetFighterBone(int team, std::string_view bone) const override;
    int SearchTarget(int team) const override;
    void SendHitBullet(int team, int hit_owner, int seq_idx, int mot_hash, int mot_chg_id) override;
    bool CanCarryBullet(int team, int member) const override;
    // Differs from AppBattleViews::GetSetting only in its return type, and C++ cannot overload on
    // that alone, so one class could not override both. The shared pointer keeps the setting alive
    // for as long as a caller holds it.
    std::shared_ptr<const AppBattleSetting> GetSetting() const override;
    AppCharacterCreater::Models GetRequestedCharacter(int team, int member) const override;
};
