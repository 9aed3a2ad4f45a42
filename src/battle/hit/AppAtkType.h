#pragma once

#include <string>
#include <string_view>

#include "base/Array.h"
#include "engine/math/Vector.h"
#include "engine/scene/Fields.h"
#include "framework/util/vqUtillity.h"

/// What an attack does to whoever it reaches: the kinds of attack, each under a hash that attack primitives carry.
namespace AppAtkType {

/// How the victim reacts.
enum class eReactionId { None, NockBack, Blow, BlowRise, Down, BlowReflect_Y, DragIn, Blow_UniqueSp, DragInNew };

/// Where the hit direction comes from.
enum class eDmgDirType { CharDir, AtkCenter, CharaCenter };

enum class eStrengthLevel { None, Low, Mid, High };

/// Where the hit effect attaches.
enum class eHitAttachType { none, spine01 };

/// One kind of attack. The fighter reads it when a hit lands; a hash of 0 is the empty record.
struct stAtkTypeInfo {
    static void Describe(Fields<stAtkTypeInfo>& fields);

    std::string Name;
    int Hash = 0;
    eReactionId React = eReactionId::None;
    eDmgDirType DmgDirType = eDmgDirType::CharDir;
    float KnockBackTime = 0;
    float KnockBackPower = 0;
    float KnockBackUpper = 0;
    float Damage = 0;
    int Eff = 0;
    std::string SeStr;
    eStrengthLevel Strength = eStrengthLevel::None;
    eHitAttachType HitAttach = eHitAttachType::none;
    Vector3 DragOffset;
    float DragRange = 0;
    float ForcedMoveRate = 0;
    float fReverseColTime = 0;
    float fCameraShakeX = 0;
    float fCameraShakeY = 0;
    float fCameraShakeTime = 0;
    bool bDamageRate = false;
    bool bFixedDamage = false;
    bool bFloating = false;
    bool bNoRecavary = false;
    bool bReverseCol = false;
};

/// A list of attack types: the one all fighters share, or a character's own. The fighter asks the shared list first,
/// and the character's when that answers the empty record.
class AppAtkTypeInfoListScriptble : public vqScriptableBase {
public:
    static void Describe(Fields<AppAtkTypeInfoListScriptble>& fields);

    /// Each answers a copy, or the empty record when nothing matches.
    stAtkTypeInfo GetInfo(int index) const;
    stAtkTypeInfo GetInfoByHash(int hash) const;
    stAtkTypeInfo GetInfo(std::string_view name) const;

    int GetLength() const { return m_AtkTypeInfoList.Length(); }

    /// Empties the record that failed lookups answer.
    static void InitZeroInfo() { m_ZeroInfo = {}; }

    Array<stAtkTypeInfo> m_AtkTypeInfoList;

private:
    static inline stAtkTypeInfo m_ZeroInfo;
};

} // namespace AppAtkType
