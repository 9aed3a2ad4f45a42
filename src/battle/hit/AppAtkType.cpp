/*
 * Registers the attack type list with the engine, names its data fields, and looks up single
 * records by position, hash or name. The lookups read the same array and hand back copies, so a
 * caller may change the result without touching the list. A miss yields the shared m_ZeroInfo,
 * which has to stay empty for callers to tell a miss from a match.
 */
#include "battle/hit/AppAtkType.h"

#include <algorithm>

namespace AppAtkType {

REGISTER_TYPE(AppAtkTypeInfoListScriptble);

// Each text name is paired by hand with a member pointer, so renaming a member leaves its field
// name as it was.
void stAtkTypeInfo::Describe(Fields<stAtkTypeInfo>& fields) {
    fields.Add("Name", &stAtkTypeInfo::Name);
    fields.Add("Hash", &stAtkTypeInfo::Hash);
    fields.Add("React", &stAtkTypeInfo::React);
    fields.Add("DmgDirType", &stAtkTypeInfo::DmgDirType);
    fields.Add("KnockBackTime", &stAtkTypeInfo::KnockBackTime);
    fields.Add("KnockBackPower", &stAtkTypeInfo::KnockBackPower);
    fields.Add("KnockBackUpper", &stAtkTypeInfo::KnockBackUpper);
    fields.Add("Damage", &stAtkTypeInfo::Damage);
    fields.Add("Eff", &stAtkTypeInfo::Eff);
    fields.Add("SeStr", &stAtkTypeInfo::SeStr);
    fields.Add("Strength", &stAtkTypeInfo::Strength);
    fields.Add("HitAttach", &stAtkTypeInfo::HitAttach);
    fields.Add("DragOffset", &stAtkTypeInfo::DragOffset);
    fields.Add("DragRange", &stAtkTypeInfo::DragRange);
    fields.Add("ForcedMoveRate", &stAtkTypeInfo::ForcedMoveRate);
    fields.Add("fReverseColTime", &stAtkTypeInfo::fReverseColTime);
    fields.Add("fCameraShakeX", &stAtkTypeInfo::fCameraShakeX);
    fields.Add("fCameraShakeY", &stAtkTypeInfo::fCameraShakeY);
    fields.Add("fCameraShakeTime", &stAtkTypeInfo::fCameraShakeTime);
    fields.Add("bDamageRate", &stAtkTypeInfo::bDamageRate);
    fields.Add("bFixedDamage", &stAtkTypeInfo::bFixedDamage);
    fields.Add("bFloating", &stAtkTypeInfo::bFloating);
    fields.Add("bNoRecavary", &stAtkTypeInfo::bNoRecavary);
    fields.Add("bReverseCol", &stAtkTypeInfo::bReverseCol);
}

void AppAtkTypeInfoListScriptble::Describe(Fields<AppAtkTypeInfoListScriptble>& fields) {
    fields.Add("m_AtkTypeInfoList", &AppAtkTypeInfoListScriptble::m_AtkTypeInfoList);
}

// With three records, 0 to 2 are valid; a negative index or 3 is a miss.
stAtkTypeInfo AppAtkTypeInfoListScriptble::GetInfo(int index) const {
    return index >= 0 && index < GetLength() ? m_AtkTypeInfoList[index] : m_ZeroInfo;
}

// Scans from the front, so the first of two records with the same hash wins.
stAtkTypeInfo AppAtkTypeInfoListScriptble::GetInfoByHash(int hash) const {
    const auto found = std::ranges::find(m_AtkTypeInfoList, hash, &stAtkTypeInfo::Hash);
    return found != m_AtkTypeInfoList.end() ? *found : m_ZeroInfo;
}

// The match is exact, including case.
stAtkTypeInfo AppAtkTypeInfoListScriptble::GetInfo(std::string_view name) const {
    const auto found = std::ranges::find(m_AtkTypeInfoList, name, &stAtkTypeInfo::Name);
    return found != m_AtkTypeInfoList.end() ? *found : m_ZeroInfo;
}

} // namespace AppAtkType
