#pragma once

#include <memory>
#include <vector>

#include "battle/hit/AppAtkPrim.h"
#include "battle/hit/AppDmgPrim.h"

/// Pairs the battle's attacks with whatever they can hit, once a frame. Owners register their live primitives during
/// the frame; the pass records each hit on both sides and forgets the registrations, and the owners read the results
/// in their after-step. One per battle, so that attack ids start again at 0.
class AppAtHitManager : public vqBase {
public:
    static constexpr int AtkPrimMax = 50;
    static constexpr int DmgPrimMax = 30;

    AppAtHitManager();

    static AppAtHitManager& GetInstance();
    /// Disposes of the battle's instance; the next battle makes another.
    static void DeleteInstance();

    /// Drops both tables: then nothing registers and the pass does nothing.
    void Dispose() override;

    /// Into the first empty slot; false for null or when all are taken. A primitive registered twice is tested twice.
    bool RegistAtkPrim(std::shared_ptr<AppAtkPrim> prim);
    bool RegistDmgPrim(std::shared_ptr<AppDmgPrim> prim);

    /// The pairing pass, then `ClearRegist`. The battle runs it only while the fight is on, so registrations made
    /// meanwhile pile up until the tables are full.
    virtual void Execution();
    void ClearRegist();

    /// The current id, then the next: the first of a battle is 0.
    int AddNewAttackId() { return m_IncreaseId++; }
    void ClearNewAttackId() { m_IncreaseId = 0; }

    /// `dir` turned by `localRot` (Euler degrees), then by the turn from the world's forward axis to `parent`'s.
    static Vector3 CalculateWorldDirection(Vector3 dir, Vector3 localRot, Ref<SceneObject> parent);
    /// `localPos` turned by `localRot`, then carried from `parent`'s space into the world.
    static Vector3 CalculateWorldPosition(Vector3 localPos, Vector3 localRot, Ref<SceneObject> parent);

private:
    /// Whether `atk` can reach `dmg` at all, before their shapes are compared.
    static bool CanPair(const AppAtkPrim& atk, const AppDmgPrim& dmg);

    int m_IncreaseId = 0;
    int m_AtkPrimRegistNum = 0;
    int m_DmgPrimRegistNum = 0;
    std::vector<std::shared_ptr<AppAtkPrim>> m_AtkPrimArray;
    std::vector<std::shared_ptr<AppDmgPrim>> m_DmgPrimArray;
};
