#pragma once

#include <cstdint>
#include <memory>

#include "battle/hit/AppPrimitive.h"
#include "engine/scene/SceneObject.h"
#include "framework/vqFlag.h"
#include "framework/vqSpeedRate.h"

class AppDmgPrim;

/// One striking shape: a fighter's hit box or shield, a projectile, a stage gimmick or an item being picked up. It
/// carries everything the victim needs to work the hit out, and a re-hit timer for attacks that last.
class AppAtkPrim : public vqBase {
public:
    enum class eFlag { Active, Hit2D, Finish, ForcedHitDir_AtkDir };

    AppAtkPrim(int ownerid, int gid);

    /// Forgets the shape and the damage primitive; the settings stay readable.
    void Dispose() override;

    // The shape

    void CreateSphere(Vector3 pos, float r);
    /// Along the forward axis turned by `rot` (Euler degrees), `len` long.
    void CreateCapsule(Vector3 pos, Vector3 rot, float r, float len);

    /// Each goes to the shape; without one a setter does nothing and a getter answers zero.
    void SetPos(Vector3 pos);
    void SetDir(Vector3 dir);
    void SetRange(float r);
    void SetLength(float len);
    Vector3 GetPos() const;
    Vector3 GetDir() const;
    /// 0.1 without a shape.
    float GetLength() const;

    const AppPrimitive* GetPrim() const { return m_Prim.get(); }

    /// Where this shape touches the damage primitive's, in the world; zero when either is missing.
    Vector3 GetHitPos(const AppDmgPrim* dmg) const;

    // Settings

    void SetOwnerId(int ownerid) { m_OwnerId = ownerid; }
    int GetOwnerId() const { return m_OwnerId; }
    void SetGroupId(int gid) { m_GroupId = gid; }
    int GetGroupId() const { return m_GroupId; }
    void SetUniqueID(int id) { m_uId = id; }
    int GetUniqueId() const { return m_uId; }
    void SetActionID(int64_t id) { m_actId = id; }
    int64_t GetActionId() const { return m_actId; }
    void SetLocalPos(Vector3 pos) { m_vLocalPos = pos; }
    Vector3 GetLocalPos() const { return m_vLocalPos; }
    void SetLocalRot(Vector3 rot) { m_vLocalRot = rot; }
    Vector3 GetLocalRot() const { return m_vLocalRot; }
    void SetEffRandPos(Vector3 pos) { m_vEffRandPos = pos; }
    Vector3 GetEffRandPos() const { return m_vEffRandPos; }
    void SetDragPos(Vector3 pos) { m_vDragPos = pos; }
    Vector3 GetDragPos() const { return m_vDragPos; }
    void SetEffRandDir(float min, float max) {
        m_EffRandDirMin = min;
        m_EffRandDirMax = max;
    }
    float GetEffRandDirMin() const { return m_EffRandDirMin; }
    float GetEffRandDirMax() const { return m_EffRandDirMax; }
    void SetAtkDir(Vector3 dir) { m_vAtkDir = dir; }
    Vector3 GetAtkDir() const { return m_vAtkDir; }
    void SetAtkType(int hash) { m_AtkType = hash; }
    int GetAtkType() const { return m_AtkType; }
    void SetCalcDamage(float damage) { m_CalcDamage = damage; }
    float GetCalcDamage() const { return m_CalcDamage; }
    void SetCalcBlow(float blow) { m_CalcBlow = blow; }
    float GetCalcBlow() const { return m_CalcBlow; }
    void SetAtkRate(float rate) { m_AtkRate = rate; }
    float GetAtkRate() const { return m_AtkRate; }
    void SetOverLapAtkRate(float rate) { m_OverlapAtkRate = rate; }
    float GetOverLapAtkRate() const { return m_OverlapAtkRate; }
    void SetCategory(int category) { m_Category = category; }
    int GetCategory() const { return m_Category; }
    void SetRootObject(Ref<SceneObject> root) { m_RootObj = root; }
    Ref<SceneObject> GetRootObject() const { return m_RootObj; }

    /// The damage primitive this attack last reached. Only a weak link: the victim's list holds the attack.
    void SetDmgPrim(const std::shared_ptr<AppDmgPrim>& dmg) { m_Dmg = dmg; }
    std::shared_ptr<AppDmgPrim> GetDmgPrim() const { return m_Dmg.lock(); }

    // Flags

    void SetActive(bool on) { m_Flag.Set(eFlag::Active, on); }
    bool IsActive() const { return m_Flag.Check(eFlag::Active); }
    void Set2DHit(bool on) { m_Flag.Set(eFlag::Hit2D, on); }
    bool Is2DHit() const { return m_Flag.Check(eFlag::Hit2D); }
    void SetFinish(bool on) { m_Flag.Set(eFlag::Finish, on); }
    bool IsFinish() const { return m_Flag.Check(eFlag::Finish); }
    void SetForcedHitDir_AtkDir(bool on) { m_Flag.Set(eFlag::ForcedHitDir_AtkDir, on); }
    bool IsForcedHitDir_AtkDir() const { return m_Flag.Check(eFlag::ForcedHitDir_AtkDir); }

    // The re-hit timer of a lasting attack. Each time an interval has passed, the owner gives the attack a new unique
    // id, so that each victim can be hit again.

    /// An interval shorter than a frame, other than 0, lasts a frame; 0 hits each victim once.
    void InitializeTimer(float endtime, vqSpeedRate::eType timer_ratetype);
    void UpdateTimer();
    bool IsEndTime() const;
    /// How many whole intervals lie in the time beyond `deftime`.
    int GetOverlapTimeCount(float deftime) const;
    /// Drops the elapsed intervals, leaving at most one.
    void NextCount();
    void ClearTime() { m_UpdateTimer = 0; }
    float GetTime() const { return m_UpdateTimer; }
    /// Without the one-frame least.
    void SetEndTime(float endtime) { m_UpdateEndTime = endtime; }

    /// Writes this attack's settings into `prim`, which keeps the attack that hit a fighter. Its shape changes only
    /// when it is of another kind, and its damage primitive is cleared.
    void Copy(AppAtkPrim* prim) const;

private:
    /// Whether an interval can be counted off the timer at all.
    bool HasInterval() const { return m_UpdateEndTime > 0; }

    std::unique_ptr<AppPrimitive> m_Prim;
    Vector3 m_vLocalPos;
    Vector3 m_vLocalRot;
    Vector3 m_vEffRandPos;
    Vector3 m_vAtkDir = Vector3::RIGHT;
    Vector3 m_vDragPos;
    float m_EffRandDirMin = 0;
    float m_EffRandDirMax = 0;
    int m_OwnerId;
    int m_GroupId;
    int m_uId = 0;
    int64_t m_actId = 0;
    std::weak_ptr<AppDmgPrim> m_Dmg;
    int m_AtkType = 0;
    float m_CalcDamage = 0;
    float m_CalcBlow = 1;
    float m_AtkRate = 1;
    float m_OverlapAtkRate = 0;
    vqFlag m_Flag;
    int m_Category = 0;
    Ref<SceneObject> m_RootObj;
    float m_UpdateTimer = 0;
    float m_UpdateEndTime = 0;
    vqSpeedRate::eType m_UpdateRateType = vqSpeedRate::eType::Anything;
};
