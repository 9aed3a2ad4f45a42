/*
 * Measures what the fighters of one side can do and keeps the results as plain numbers per member.
 * Initialize asks AppBattleManager for each member's character, Measure reads jump, gravity and
 * speed from it and step distances from its animation sequences, and SetMember stores the lot. The
 * characters are read only during Initialize, so it has to run once they exist, and again if their
 * abilities should be measured anew. ActiveMember, by contrast, asks the manager on every call, so
 * queries about the member on the field follow a switch at once.
 */
#include "battle/cpu/AppCpuMoveInfo.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "anim/seq3d/App3DAnimationListComponent.h"
#include "anim/seq3d/App3DAnimationSequenceCommand.h"
#include "battle/core/AppBattleManager.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/team/AppPlayer.h"
#include "framework/vqEngine.h"

namespace AppCpu {

namespace {

constexpr std::string_view STEP_SEQUENCE = "Step_Front";
constexpr std::string_view AIR_STEP_SEQUENCE = "Step_Front_Air";

// Gives null for a name the list doesn't know or an index beyond its end; the callers below turn
// null into a distance of 0.
const App3DAnimationSequenceScriptable* SequenceOf(const vqAnimationEngine::App3DAnimationListScriptable& list,
                                                   std::string_view name) {
    const int idx = list.GetIndex(name);
    if (idx < 0 || idx >= list.SEQUENCES.Length()) return nullptr;
    return list.SEQUENCES[idx].Get();
}

// Adds up the Move commands whatever their begin time, so the result is the distance of the whole
// sequence.
float MoveDistOf(const App3DAnimationSequenceScriptable* sequence) {
    if (!sequence) return 0;
    float dist = 0;
    for (const App3DAnimationSequenceCommand& command : sequence->SEQUENCES) {
        if (command.COMMAND == eCommand::Move)
            dist += App3DAnimationSequenceCommand::CalcSequenceComand_MoveDist(&command);
    }
    return dist;
}

/// How far an air step sinks: gravity switched by the sequence, frame by frame over the clip.
float AirStepFallOf(const vqAnimationEngine::App3DAnimationListScriptable& list,
                    const App3DAnimationSequenceScriptable* sequence, const AppCharacterBase& chara) {
    if (!sequence) return 0;
    const float fps = static_cast<float>(vqEngine::vqApplication::GetTargetFrameRate());
    // Rounded rather than cut off, so that a product just under a whole number doesn't lose a
    // frame. A length of 0.5 at 60 frames per second gives 30, and the loop below runs from 0 to
    // 30 inclusive.
    const int frames = static_cast<int>(std::lround(list.GetLength(AIR_STEP_SEQUENCE) * fps));
    // Marks the gravity switches already carried out. Without it, past switches would be repeated
    // on every frame in list order, and in a list not sorted by time an older switch could
    // override a newer one.
    std::vector<bool> applied(static_cast<std::size_t>(sequence->SEQUENCES.Length()), false);
    bool gravity = true;
    float speed = 0;
    float fall = 0;
    for (int k = 0; k <= frames; ++k) {
        const float t = static_cast<float>(k) / fps;
        for (int c = 0; c < sequence->SEQUENCES.Length(); ++c) {
            const App3DAnimationSequenceCommand& command = sequence->SEQUENCES[c];
            if (command.COMMAND != eCommand::SwitchGravity || applied[c] || command.BEGIN_TIME > t) continue;
            applied[c] = true;
            gravity = command.i_prm1 != 0;
        }
        // While gravity is off the fall stands still but speed is kept, so sinking resumes at the
        // speed it had reached.
        if (!gravity) continue;
        // Speed grows before it is added. With an acceleration of 0.04 and a maximum of 0.1, three
        // frames add 0.04, 0.08 and 0.1, a fall of 0.22.
        speed = std::min(speed + chara.GetGravityAcc(), chara.GetGravityMax());
        fall += speed;
    }
    return fall;
}

// Without a scene object, an animation component or a filled list, the step values stay 0 while
// the jump values and gimmick bits are still set.
AppCpuMoveInfo::stMember Measure(const AppCharacterBase& chara) {
    AppCpuMoveInfo::stMember values;
    values.jump_height = static_cast<float>(chara.CalculateAirJumpMax()) * AppCpuMoveInfo::ONE_JUMP_HEIGHT;
    values.jump_dist = AppCpuMoveInfo::CalcJumpDist(chara.CalculateJumpInit_Ground(), chara.GetGravityAcc(),
                                                    chara.CalculateMoveSpeed());
    const Ref<SceneObject> obj = chara.GetSceneObject();
    const Ref<App3DAnimationListComponent> component = obj ? obj->GetComponent<App3DAnimationListComponent>() : nullptr;
    const auto list = component ? component->GetAnimationList() : nullptr;
    if (list && list->SEQUENCES.Length() > 0) {
        values.step_dist = MoveDistOf(SequenceOf(*list, STEP_SEQUENCE));
        const auto* air = SequenceOf(*list, AIR_STEP_SEQUENCE);
        values.step_air_dist = MoveDistOf(air);
        values.step_air_fall = AirStepFallOf(*list, air, chara);
    }
    using AppStage::eGimmickType;
    // The bit number is the enum value itself, the same layout that IsCancelGimmick and
    // SetCancekGimmick shift by; the three must change together.
    const auto bit = [](eGimmickType gmk, bool on) { return on ? 1 << static_cast<int>(gmk) : 0; };
    values.cancel_gimmick = bit(eGimmickType::Slip, chara.IsCancelGimmick_Slip()) |
                            bit(eGimmickType::Dmg_Needle, chara.IsCancelGimmickDamage_Needle()) |
                            bit(eGimmickType::Dmg_Fier, chara.IsCancelGimmickDamage_Fier()) |
                            bit(eGimmickType::Dmg_Thunder, chara.IsCancelGimmickDamage_Thunder()) |
                            bit(eGimmickType::ForceMove, chara.IsCancelGimmick_ForceMove()) |
                            bit(eGimmickType::SpeedDown, chara.IsCancelGimmick_SpeedDown());
    return values;
}

} // namespace

void AppCpuMoveInfo::Initialize(int side) {
    m_Side = side;
    for (int member = 0; member < MEMBER_NUM; ++member) {
        // Cleared first, so a member without a player or character ends up with zeros instead of
        // values from an earlier call.
        SetMember(member, {});
        const auto player = AppBattleManager::GetPlayer(side, member);
        if (!player || !player->GetCharacter()) continue;
        SetMember(member, Measure(*player->GetCharacter()));
    }
}

void AppCpuMoveInfo::Dispose() {
    vqBase::Dispose();
    m_Side = -1;
    for (int member = 0; member < MEMBER_NUM; ++member) SetMember(member, {});
}

// The -1 is passed on as a member index on purpose: the range checks in the getters turn it into 0
// or false.
int AppCpuMoveInfo::ActiveMember() const {
    const auto player = AppBattleManager::GetActivePlayer(m_Side);
    return player ? player->GetMemberIndex() : -1;
}

} // namespace AppCpu
