#pragma once

#include <memory>
#include <vector>

#include "battle/hit/AppPrimitive.h"

class AppAtkPrim;

/// Where a fighter can be hit: a sphere with an owner and a group, and the attacks that reached it since its owner
/// last read them. It holds those attacks, so they stay readable after whatever launched them has gone.
class AppDmgPrim : public vqBase {
public:
    static constexpr int HitAtkPrimMax = 10;

    AppDmgPrim(int ownerid, int gid);

    /// Drops the shape and the list; the primitive is then never paired and records nothing.
    void Dispose() override;

    /// Replaces the shape.
    void CreateSphere(Vector3 pos, float r);

    /// The shape's; nothing, or zero, without one.
    void SetPos(Vector3 pos);
    Vector3 GetPos() const;

    const AppPrimitive* GetPrim() const { return m_Prim.get(); }

    void SetOwnerId(int ownerid) { m_OwnerId = ownerid; }
    int GetOwnerId() const { return m_OwnerId; }
    void SetGroupId(int gid) { m_GroupId = gid; }
    int GetGroupId() const { return m_GroupId; }

    /// Into the first empty slot. Once all are taken the attack is dropped: the owner reads at most that many a time.
    void IncreaseHitAtkPrimNum(std::shared_ptr<AppAtkPrim> atk);

    /// The owner calls it once it has read the hits.
    void ClearHitAtkPrim();

    int GetHitNum() const { return m_HitAtkNum; }

    /// Null outside the slots, or for an empty one.
    std::shared_ptr<AppAtkPrim> GetHitAtkPrim(int index) const;

private:
    std::unique_ptr<AppPrimitive> m_Prim;
    int m_OwnerId;
    int m_GroupId;
    std::vector<std::shared_ptr<AppAtkPrim>> m_Atk;
    int m_HitAtkNum = 0;
};
