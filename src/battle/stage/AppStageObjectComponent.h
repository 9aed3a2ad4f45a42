#pragma once

#include <cstdint>

#include "battle/stage/AppStageRecords.h"
#include "framework/object/vqScriptBase.h"

/// The floor parameters and the two ends of the walkable top of a stage model, as the stage editor set them. A stage
/// object built from the model takes them over.
class AppStageObjectComponent : public vqScriptBase {
public:
    static void Describe(Fields<AppStageObjectComponent>& fields);

    /// Takes the gimmick values of the layout and sets up the model's materials. `owner_id` is not used.
    void Initialize(int owner_id, const AppStage::stGimmickParam& prm);
    void Reset();
    /// Null changes nothing.
    void Copy_Serialize(const AppStageObjectComponent* component);
    void Copy_Serialize(const AppStage::stObjectComponentParam& param) { ObjectParam = param; }
    /// The editor's way back; there is nothing to write.
    bool Copy_ToObjectParam() { return false; }
    void Release(bool /*all*/) {}

    /// The end in the world, scaled but not turned: what the way-point graph joins floors by.
    Vector3 GetCalcLeftPoint() const { return CalcPoint(LeftPoint); }
    Vector3 GetCalcRightPoint() const { return CalcPoint(RightPoint); }

    void SetMaterial(AppStage::eMaterial mat, bool on);
    void OnMaterial(AppStage::eMaterial mat) { SetMaterial(mat, true); }
    void OffMaterial(AppStage::eMaterial mat) { SetMaterial(mat, false); }
    bool CheckMaterial(AppStage::eMaterial mat) const { return ObjectParam.CheckMaterial(mat); }

    void SetAttribute(AppStage::eAttribute at, bool on);
    void OnAttribute(AppStage::eAttribute at) { ObjectParam.OnAttribute(at); }
    void OffAttribute(AppStage::eAttribute at) { ObjectParam.OffAttribute(at); }
    bool CheckAttribute(AppStage::eAttribute at) const { return ObjectParam.CheckAttribute(at); }
    bool IsGetOffFloor() const { return ObjectParam.IsGetOffFloor(); }

    void SetGimmickType(AppStage::eGimmickType gmk, bool on);
    bool CheckGimmickType(AppStage::eGimmickType gmk) const { return ObjectParam.CheckGimmickType(gmk); }

    Vector3 LeftPoint;  ///< In the model's frame, before its scale.
    Vector3 RightPoint; ///< In the model's frame, before its scale.
    AppStage::stObjectComponentParam ObjectParam;
    float At_Damage = 0;
    int32_t At_Dmg_AtkType = AppStage::DEFAULT_DMG_ATKTYPE;
    float At_Fall_Time = -1;

private:
    Vector3 CalcPoint(Vector3 local) const;
};

/// Holds the record of a tiled floor on the object that was assembled for it, where the way-point graph reads it.
class AppStageObjectListConnectComponent : public vqScriptBase {
public:
    static void Describe(Fields<AppStageObjectListConnectComponent>& fields);

    /// The object's own place in the world goes into the record.
    void SetTransformToParam();
    /// A cleared record, and the object back at the origin.
    void Reset();

    AppStage::stConnectObjectParam m_ConnectParam;
};
