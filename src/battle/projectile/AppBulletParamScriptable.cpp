/*
 * Binds field names to the members of the projectile list's types and looks rows up by id or by
 * position. A list holds its rows as shared pointers, and a row in turn shares one status and one
 * event list. Lookups hand out shared pointers to const rows, so a caller can keep a row while the
 * list grows but cannot change it through that pointer. Add builds a complete row from plain
 * values, and the lookups then find it.
 */
#include "battle/projectile/AppBulletParamScriptable.h"

#include "engine/scene/Fields.h"

REGISTER_TYPE(AppBulletParamScriptable);

// Each string is tied to its member by hand. Renaming a member in the class does not change the
// string here, so the two can differ without a compile error.
void AppBulletStatusInfo::Describe(Fields<AppBulletStatusInfo>& fields) {
    fields.Add("Id", &AppBulletStatusInfo::Id);
    fields.Add("ActionType", &AppBulletStatusInfo::ActionType);
    fields.Add("ObjectPath", &AppBulletStatusInfo::ObjectPath);
    fields.Add("ObjectBone", &AppBulletStatusInfo::ObjectBone);
    fields.Add("AnimIndex", &AppBulletStatusInfo::AnimIndex);
    fields.Add("Eff_StartId", &AppBulletStatusInfo::Eff_StartId);
    fields.Add("Eff_LoopId", &AppBulletStatusInfo::Eff_LoopId);
    fields.Add("Eff_EndId", &AppBulletStatusInfo::Eff_EndId);
    fields.Add("Eff_BgHitId", &AppBulletStatusInfo::Eff_BgHitId);
    fields.Add("EffLoop_Time", &AppBulletStatusInfo::EffLoop_Time);
    fields.Add("EffLoop_Fead", &AppBulletStatusInfo::EffLoop_Fead);
    fields.Add("Eff_Start_Bone", &AppBulletStatusInfo::Eff_Start_Bone);
    fields.Add("Eff_End_Bone", &AppBulletStatusInfo::Eff_End_Bone);
    fields.Add("DelayTime", &AppBulletStatusInfo::DelayTime);
    fields.Add("DelayAtkTime", &AppBulletStatusInfo::DelayAtkTime);
    fields.Add("SeId_Start", &AppBulletStatusInfo::SeId_Start);
    fields.Add("SeId_Loop", &AppBulletStatusInfo::SeId_Loop);
    fields.Add("SeId_End", &AppBulletStatusInfo::SeId_End);
    fields.Add("SeId_Str_Start", &AppBulletStatusInfo::SeId_Str_Start);
    fields.Add("SeId_Str_Loop", &AppBulletStatusInfo::SeId_Str_Loop);
    fields.Add("SeId_Str_End", &AppBulletStatusInfo::SeId_Str_End);
    fields.Add("Life", &AppBulletStatusInfo::Life);
    fields.Add("PrimType", &AppBulletStatusInfo::PrimType);
    fields.Add("PrimRadius", &AppBulletStatusInfo::PrimRadius);
    fields.Add("PrimLength", &AppBulletStatusInfo::PrimLength);
    fields.Add("PrimAtkType", &AppBulletStatusInfo::PrimAtkType);
    fields.Add("PrimUpdateTime", &AppBulletStatusInfo::PrimUpdateTime);
    fields.Add("PrimOffset", &AppBulletStatusInfo::PrimOffset);
    fields.Add("TargetType", &AppBulletStatusInfo::TargetType);
    fields.Add("TargetRange", &AppBulletStatusInfo::TargetRange);
    fields.Add("TargetAngle", &AppBulletStatusInfo::TargetAngle);
    fields.Add("InViewEndTime", &AppBulletStatusInfo::InViewEndTime);
    fields.Add("InViewWidth", &AppBulletStatusInfo::InViewWidth);
    fields.Add("InViewHeight", &AppBulletStatusInfo::InViewHeight);
    // A bit mask. CheckFlag takes a bit position and CheckFlagMask the mask itself, so position 3
    // and mask 8 test the same bit.
    fields.Add("Flag", &AppBulletStatusInfo::Flag);
    fields.Add("f0", &AppBulletStatusInfo::f0);
    fields.Add("f1", &AppBulletStatusInfo::f1);
    fields.Add("f2", &AppBulletStatusInfo::f2);
    fields.Add("f3", &AppBulletStatusInfo::f3);
    fields.Add("f4", &AppBulletStatusInfo::f4);
}

void AppBulletEventInfo::Describe(Fields<AppBulletEventInfo>& fields) {
    fields.Add("Type", &AppBulletEventInfo::Type);
    fields.Add("ConnectId", &AppBulletEventInfo::ConnectId);
    fields.Add("i0", &AppBulletEventInfo::i0);
    fields.Add("i1", &AppBulletEventInfo::i1);
    fields.Add("f0", &AppBulletEventInfo::f0);
    fields.Add("f1", &AppBulletEventInfo::f1);
    fields.Add("f2", &AppBulletEventInfo::f2);
    fields.Add("f3", &AppBulletEventInfo::f3);
    fields.Add("f4", &AppBulletEventInfo::f4);
    fields.Add("f5", &AppBulletEventInfo::f5);
    fields.Add("f6", &AppBulletEventInfo::f6);
}

void AppBulletParam::Describe(Fields<AppBulletParam>& fields) {
    fields.Add("Status", &AppBulletParam::Status);
    fields.Add("Event", &AppBulletParam::Event);
}

const AppBulletEventInfo* AppBulletParam::GetEventInfo(int idx) const {
    // A row without an event list has length 0, so this test also keeps the dereference below from
    // a null Event.
    if (idx < 0 || idx >= GetEventLength()) return nullptr;
    // Points into the row's own vector, so the pointer lasts only until that vector reallocates or
    // is destroyed.
    return &(*Event)[static_cast<size_t>(idx)];
}

bool AppBulletParam::Equals(const AppBulletParam& param) const {
    // Compares the pointers, not the contents: two rows with separately made but identical
    // statuses are unequal.
    if (Status != param.Status) return false;
    // A missing list equals only another missing list. Missing against empty is false, although
    // GetEventLength gives 0 for both.
    if (!Event || !param.Event) return !Event && !param.Event;
    return *Event == *param.Event;
}

void AppBulletParamScriptable::Describe(Fields<AppBulletParamScriptable>& fields) {
    fields.Add("m_ToolVersion", &AppBulletParamScriptable::m_ToolVersion);
    fields.Add("m_ParamList", &AppBulletParamScriptable::m_ParamList);
}

std::shared_ptr<const AppBulletParam> AppBulletParamScriptable::GetParamId(int Id) const {
    for (const auto& row : m_ParamList) {
        // Tests Status directly instead of calling GetId, which gives 0 for a row without a status
        // and would make such a row match a search for id 0.
        if (row && row->Status && row->Status->Id == Id) return row;
    }
    return nullptr;
}

// Takes a position in m_ParamList, as returned by Add, not a projectile's Id.
std::shared_ptr<const AppBulletParam> AppBulletParamScriptable::GetParamIndx(int index) const {
    if (index < 0 || index >= GetParamLength()) return nullptr;
    return m_ParamList[static_cast<size_t>(index)];
}

// Does not look for an existing id. A second row with the same Id is stored, but GetParamId keeps
// returning the earlier one and the new row is reached by its index.
int AppBulletParamScriptable::Add(AppBulletStatusInfo status, AppBulletEventList events) {
    auto row = std::make_shared<AppBulletParam>();
    row->Status = std::make_shared<AppBulletStatusInfo>(std::move(status));
    row->Event = std::make_shared<AppBulletEventList>(std::move(events));
    m_ParamList.push_back(std::move(row));
    // The new row is last, so adding to a list of three rows returns 3.
    return GetParamLength() - 1;
}
