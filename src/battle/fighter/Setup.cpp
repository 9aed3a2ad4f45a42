/*
 * Takes a fighter from a created model to battle readiness, resets it and takes it apart again.
 * Initialize builds in order of need: flag words first, then the character's parameters, collision
 * shapes, conditions and timers, because later steps read the earlier ones. ResetStatus and
 * ResetMovement bring a prepared fighter back to a starting condition without rebuilding it. The
 * timers sit in one list reached through Timer, and a partner looks to its leader for support
 * cards, conditions and calculated status.
 */
#include <algorithm>

#include "anim/seq3d/App3DAnimationListComponent.h"
#include "anim/seq3d/App3DAnimationListScriptable.h"
#include "base/Enum.h"
#include "battle/condition/AppBattleCondtionManager.h"
#include "battle/core/AppBattleConstantParam.h"
#include "battle/core/AppBattleManager.h"
#include "battle/cpu/AppCpuCondition.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/fighter/support/AppSupportCardList.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "battle/team/AppTeamManager.h"
#include "engine/Clock.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Transform.h"

// The fighter's life outside its states: set-up for a battle, disposal, the status resets and the seven timers.

using r0 = AppCharacterBase::r0;
using ePlState = AppCharacterBase::ePlState;
using eTimer = AppCharacterBase::eTimer;

namespace {

constexpr bool COUNT_UP = true;
constexpr bool COUNT_DOWN = false;

uint32_t LayerMask(std::string_view name) {
    return Layer::Mask(Layer::FromName(name));
}

// Share of the maximum HP that Initialize and ResetStatus hand out. With a maximum of 1000 and an
// m_LifeRate of 0.5 the fighter gets 500 HP while its maximum stays 1000. Without settings, or in
// a no-damage battle, the rate is 1.0.
float LifeRate() {
    const auto setting = AppBattleManager::GetSetting();
    return !setting || setting->IsNoDamageBattle() ? 1.0f : setting->m_LifeRate;
}

} // namespace

AppCharacterBase::stHitEffData::stHitEffData(int id, Ref<SceneObject> bone_obj, Vector3 position, Vector3 direction,
                                             Vector3 scale, std::string se)
    : eff_id(id),
      bone(bone_obj),
      pos(position),
      dir(direction),
      scl(scale),
      frame(Clock::GetFrameCount()),
      se_str(std::move(se)) {}

AppCharacterBase::AppCharacterBase() = default;

void AppCharacterBase::Create(Ref<SceneObject> obj) {
    AppModelBase::Create(obj);
    InitializeEffectObject();
    SetEffectComponentActive(true);
}

void AppCharacterBase::Initialize(int charid, int side, int member, int group, ePartnerType partnertype) {
    // The engine moves no bodies by physics, so there is no rigid body to freeze: the fighter moves itself.
    m_fJumpTime = 0;
    m_fGravity = 0;
    m_ReactionId = AppAtkType::eReactionId::None;
    m_DmgPriority = rPrio::None;

    // The flag words come before the first flag call: OnPlFlag does nothing while m_PlFlag is
    // empty, so the Landing flag set below would be lost.
    m_PlFlag.emplace();
    m_PlSeqFlag.emplace(2);
    m_PlNetworkFlag.emplace();
    m_ActionPermitFlag.emplace();
    m_LayerGround = LayerMask("Ground");
    m_LayerObject = LayerMask("Object");
    m_AirJumpNum = 0;
    m_AirStepNum = 0;
    OnPlFlag(ePlState::Landing);

    m_HitEffectList.clear();
    m_HitStageObj = nullptr;
    m_GetOffCol = {};
    m_GrappleAttackId = -1;
    m_GrappleDeffenceId = -1;
    ChangeFaceType(eFaceType::Normal);
    ClearHoming();

    m_CharacterDir = {-1, 0, 0};
    m_RequestDmgDir = {-1, 0, 0};
    m_fLerpRotation = 0.5f;
    // GetPlFront takes the model's front as local -z, while LookRotation aims local +z. Looking
    // along +x therefore leaves the front pointing to -x, which is left here, and looking along -x
    // points it to +x.
    m_QuatLeft = Quaternion::LookRotation({1, 0, 0});
    m_QuatRight = Quaternion::LookRotation({-1, 0, 0});

    m_CharId = charid;
    m_SideId = side;
    m_MemberId = member;
    m_GroupId = group;
    m_Partner.reset();
    m_PartnerType = partnertype;
    // Side 1, member 2 gives 6, and a partner with the same side and member gets 106. Ids of
    // different sides stay apart as long as member is below 4.
    SetUniqID(side * 4 + member + (partnertype != ePartnerType::None ? 100 : 0));

    m_Param = Make<AppCharacterParam>();
    m_Param->Initialize(side, member, charid);

    const Vector3 position = GetLocalPosition();
    for (auto& prim : m_AtkPrim_Seq) {
        prim = Make<AppAtkPrim>(m_SideId, m_GroupId);
        prim->CreateSphere(position, 1.0f);
    }

    CreateCollisionShapes(position);

    m_HitCheck.emplace();
    m_ActionCount_UId = 0;
    SetupSequenceCallBack();
    if (const auto list = GetAnimationList()) {
        m_AtkType_Cmn = list->ATKLIST_CMN.As<AppAtkType::AppAtkTypeInfoListScriptble>();
        m_AtkType_Char = list->ATKLIST_CHAR.As<AppAtkType::AppAtkTypeInfoListScriptble>();
    }
    CreateEffectTable();

    m_Condition = Make<AppBattleCondtionManager>();
    m_Condition->Initialize(m_SideId, m_MemberId);
    TakeCpuCondition();
    // Only a fighter that is nobody's partner owns support cards; a partner finds them through its
    // leader in GetSupportCardList.
    if (m_PartnerType == ePartnerType::None) {
        m_SupportCard = Make<AppSupportCardList>();
        m_SupportCard->Initialize(m_SideId, m_MemberId, m_Param->WorksId);
    }

    // Until the list has its full size Timer returns null, and the two calls on CoolTime_Sp below
    // use its result without a test.
    m_TimerList.assign(static_cast<size_t>(eTimer::Max), AppTimer{});
    for (AppTimer& timer : m_TimerList) {
        timer.Initialize(vqSpeedRate::eType::Player);
        timer.SetCountType(COUNT_DOWN, 0);
    }
    // The special's cooldown is the one timer set to count up here: it starts at 0 and has to run
    // to its end time, whereas the others start with nothing left to count.
    Timer(eTimer::CoolTime_Sp)->SetCountType(COUNT_UP, 0);
    // GetMaxTimeParam reads m_Param and the condition manager, so both must exist by now.
    Timer(eTimer::CoolTime_Sp)->SetEndTime(GetMaxTimeParam(eTimer::CoolTime_Sp), 0);

    if (const auto teams = AppBattleManager::GetTeamManager()) {
        // The maximum goes in first, since the next line reads it back to work out the starting
        // HP.
        teams->SetPlayerHPMax(m_Param->HpMax, m_SideId, m_MemberId);
        teams->SetPlayerHP(LifeRate() * teams->GetPlayerHpMax(m_SideId, m_MemberId), m_SideId, m_MemberId);
    }

    CreateStateHashList();
    CheckExistAction();
    ChgAnim("Idle", 0, 0, true);

    if (const auto bone = GetBoneTransNull()) m_vOrgPos_null = bone->GetTransform()->GetPosition();
    if (const auto bone = GetBoneTransSpine00()) m_vOrgPos_Spine00 = bone->GetTransform()->GetPosition();

    ChangeFaceType(eFaceType::Damage);
    ChangeFaceType(eFaceType::Normal);
    Restart();
    InitColorShade();
    SetEffectComponentActive(true);
}

// Chooses the shapes by partner type. A fighter of its own gets a collider, a shield sphere and a
// body, and a Self partner the collider and body. The Attach and instant-act types get none, so
// m_DmgPrim and m_ExtructionPrim can be null.
void AppCharacterBase::CreateCollisionShapes(Vector3 position) {
    const auto constants = AppBattleManager::GetConstantParam();
    const AppBattleConstantParam defaults;
    const AppBattleConstantParam& c = constants ? *constants : defaults;

    const auto create_body = [&] {
        m_DmgPrim = Make<AppDmgPrim>(m_SideId, m_GroupId);
        m_DmgPrim->CreateSphere(position, c.DamagePrimLength);
        m_LastDmgAtkPrim = Make<AppAtkPrim>(m_SideId, m_GroupId);
        m_ExtructionPrim =
            std::make_shared<AppCapsule>(position, Vector3{0, 1, 0}, c.ExtructionPrimLength, c.ExtructionPrimHeight);
    };

    switch (m_PartnerType) {
        case ePartnerType::None: {
            SetupCollider();
            m_AtkPrim_Shield = Make<AppAtkPrim>(m_SideId, m_GroupId);
            const auto spine = GetBoneTransSpine00();
            m_AtkPrim_Shield->CreateSphere(spine ? spine->GetTransform()->GetPosition() : position, c.ItemMuteki_Range);
            create_body();
            // A remote fighter is seen late, so its hits are looked for in a wider sphere.
            if (AppBattleNetworkManager::IsActiveNet() && m_SideId != AppBattleManager::GetControlTeamIndex()) {
                m_SearchPrim = Make<AppDmgPrim>(m_SideId, m_GroupId);
                m_SearchPrim->CreateSphere(position, c.DamagePrimLength * 2.5f);
            }
            break;
        }
        case ePartnerType::Attach: break;
        case ePartnerType::Self:
            SetupCollider();
            SetDrawingOrder(eCharacterDrawingOrder::Back);
            create_body();
            break;
        case ePartnerType::InstantAct:
        case ePartnerType::InstantAct_Clone:
            SetDrawingOrder(eCharacterDrawingOrder::Back);
            // This only files the request; the change happens in the next ExecuteState.
            // ResetStateWork clears the two flags below at a state change and sets them again for
            // these partner types.
            ChgState(r0::requestwait, false);
            OnPlFlag(ePlState::CancelLanding);
            OnPlFlag(ePlState::CancelGravity);
            SetAnimationCullingMode(Animator::CullingMode::AlwaysAnimate);
            break;
    }
}

void AppCharacterBase::TakeCpuCondition() {
    const auto setting = AppBattleManager::GetSetting();
    const Ref<AppCpuConditionScriptable> conditions = AppBattleManager::GetCpuCondition();
    if (!AppBattleManager::IsCpu(m_SideId) || !setting || !conditions || !m_Param) return;
    if (m_SideId < 0 || m_SideId >= setting->m_TeamSetting.Length()) return;
    // One list of patterns per character type, one pattern per level.
    const int type = ToInt(m_Param->Charatype) - 1;
    // Both enums are shifted down by 1 to index from 0: type value 3 with level value 2 reads list
    // 2, pattern 1.
    const int pattern = ToInt(setting->m_TeamSetting[m_SideId].cpu_level) - 1;
    if (conditions->IsExistParam(type, pattern))
        m_CpuCondition = std::make_shared<const AppCpu::stCpuConditionParam>(conditions->GetParam(type, pattern));
}

// Afterwards the flag calls do nothing and Timer returns null, because the words and the list they
// test are gone. The null checks matter for partners, which never get support cards.
void AppCharacterBase::Dispose() {
    AppModelBase::Dispose();
    m_AtkType_Cmn = {};
    m_AtkType_Char = {};
    m_PlFlag.reset();
    m_PlSeqFlag.reset();
    m_PlNetworkFlag.reset();
    m_ActionPermitFlag.reset();
    for (auto& prim : m_AtkPrim_Seq) {
        if (prim) prim->Dispose();
        prim = nullptr;
    }
    m_AtkPrim_Shield = nullptr;
    m_DmgPrim = nullptr;
    m_SearchPrim = nullptr;
    m_ExtructionPrim = nullptr;
    m_Param = nullptr;
    m_Shadow_obj = {};
    m_HitEffectList.clear();
    for (AppTimer& timer : m_TimerList) timer.Dispose();
    m_TimerList.clear();
    DeleteEffectTable();
    if (m_Condition) m_Condition->Dispose();
    m_Condition = nullptr;
    if (m_SupportCard) m_SupportCard->Dispose();
    m_SupportCard = nullptr;
    m_ColorShade.reset();
    m_FullComboCheck.reset();
}

// Refills HP by the same rule as Initialize and clears what the fight has left behind. With
// bResetCoolDown false the special's cooldown keeps the time it has already counted.
void AppCharacterBase::ResetStatus(bool bChgIdle, bool bResetCoolDown) {
    if (const auto teams = AppBattleManager::GetTeamManager())
        teams->SetPlayerHP(teams->GetPlayerHpMax(m_SideId, m_MemberId) * LifeRate(), m_SideId, m_MemberId);

    if (m_AtkPrim_Shield) m_AtkPrim_Shield->SetActive(false);
    // This timer counts down, so 0 ends the invincibility that IsInvincibleItem reports.
    SetTimeParam(eTimer::InvincibleItem, 0);
    if (AppTimer* cool = Timer(eTimer::CoolTime_Sp); cool && bResetCoolDown) cool->SetCountType(COUNT_UP, 0);
    SetTimeParam(eTimer::ReverseCol, 0);

    for (const ePlState st : {ePlState::DmgToRecvery, ePlState::FrameOutToRecvery, ePlState::DropMove,
                              ePlState::ReserveBlowEff, ePlState::ReserveChgAnimPos, ePlState::CancelChgAnimPos})
        OffPlFlag(st);
    ResetMovement();

    // Works like a forced ChgState: the id moves on, and the force flag makes ExecuteState run
    // exit and enter even if the fighter is already in that state.
    if (bChgIdle) {
        ++m_r0_chg_id;
        m_r0_chg = IsPartner_InstantAct() || IsPartner_InstantActClone() ? r0::requestwait : r0::idle;
        m_br0_chg_force = true;
    }

    m_HitStageObj = nullptr;
    m_GetOffCol = {};
    DeleteBlowEffect();
    RemoveEffectTable(eEffectTable::InvincibleItem, 0, true);
    ResetModelDecoration();
    SetColorMode(eCharacterColorMode::None);
    if (m_FullComboCheck) std::fill(m_FullComboCheck->begin(), m_FullComboCheck->end(), false);
    m_bBlowedEff = false;
}

void AppCharacterBase::ResetMovement() {
    SetHitStop(0);
    m_PrevMove = {};
    if (const auto transform = GetTransform()) m_PrevPosition = transform->GetPosition();
    m_vMove = m_vInertiaMove = m_vGravity = m_vDmgMove = m_vForcedMoveOffset = m_vNockBackPower = {};
    m_bgroundcliff = false;
    m_fJumpTime = 0;
    m_fGravity = 0;
    m_ReactionId = AppAtkType::eReactionId::None;
    m_LayerGround = LayerMask("Ground");
    m_LayerObject = LayerMask("Object");
    m_AirJumpNum = 0;
    m_AirStepNum = 0;
    m_fKnockBackTime = 0;
    m_fDmgShake = 0;
    m_bDmgFloating = false;
    m_GrappleAttackId = -1;
    m_GrappleDeffenceId = -1;
    m_HitStageObj = nullptr;
    m_GetOffCol = {};
    // The fighter now counts as standing on the ground, so ChgIdleOrFall picks idle and not fall.
    OnPlFlag(ePlState::Landing);
}

// A narrower reset than ResetMovement: hit stop, gravity, jump counts, grapple ids and the Landing
// flag stay as they are. It does clear m_vHoming, which ResetMovement leaves alone.
void AppCharacterBase::ResetMovement_Zub() {
    m_ReactionId = AppAtkType::eReactionId::None;
    m_fKnockBackTime = 0;
    m_vNockBackPower = m_vDmgMove = m_vForcedMoveOffset = m_vHoming = m_vInertiaMove = {};
}

// ---- Timers ---------------------------------------------------------------------------------------------------------

AppTimer* AppCharacterBase::Timer(eTimer type) {
    // A negative value becomes a huge index in the cast, so one comparison catches both ends as
    // well as an empty list. The pointer leads into the vector and must not be kept past
    // Initialize or Dispose.
    const auto index = static_cast<size_t>(type);
    return index < m_TimerList.size() ? &m_TimerList[index] : nullptr;
}

const AppTimer* AppCharacterBase::Timer(eTimer type) const {
    const auto index = static_cast<size_t>(type);
    return index < m_TimerList.size() ? &m_TimerList[index] : nullptr;
}

// Goes on down the chain as long as the next partner is of the attached type, so a leader and what
// hangs on it stop for the same time.
void AppCharacterBase::SetHitStop(float time) {
    if (AppTimer* timer = Timer(eTimer::HitStop)) timer->SetCountType(COUNT_DOWN, time);
    if (const auto partner = GetPartner(); partner && partner->IsPartner_AttachType()) partner->SetHitStop(time);
}

bool AppCharacterBase::IsHitStopNow() const {
    const AppTimer* timer = Timer(eTimer::HitStop);
    return timer && AppBattleManager::IsBattleStart() && !AppBattleManager::IsBattleEnd() && !timer->IsEnd();
}

bool AppCharacterBase::IsInvincibleItem() const {
    const AppTimer* timer = Timer(eTimer::InvincibleItem);
    return timer && !timer->IsEnd();
}

float AppCharacterBase::GetTimeParam(eTimer type) const {
    const AppTimer* timer = Timer(type);
    return timer ? timer->GetTime() : 0;
}

float AppCharacterBase::GetEndTimeParam(eTimer type) const {
    const AppTimer* timer = Timer(type);
    return timer ? timer->GetEndTime() : 0;
}

void AppCharacterBase::SetTimeParam(eTimer type, float time) {
    if (AppTimer* timer = Timer(type)) timer->SetTime(time);
}

// Only the special's cooldown has a worked-out length; the other timers report 1.0, which makes
// their normalised value equal to their raw time.
float AppCharacterBase::GetMaxTimeParam(eTimer type) const {
    if (!Timer(type)) return 0;
    if (type != eTimer::CoolTime_Sp) return 1.0f;
    if (!m_Param) return 0;

    const AppCharacterParam::AppCalculateStatus* status = GetCalculateParam();
    const float ceiling = status ? status->Sp_CoolTime_Max : m_Param->CoolDownTime_Sp;
    const float base = std::min(m_Param->CoolDownTime_Sp, ceiling);
    const auto conditions = GetCondition();
    // Both reductions are percentages that add up, held at 100: 30 from the status and 20 from the
    // conditions make 0.5.
    const float reduction = std::min(1.0f, 0.01f * (status ? status->Sp_CoolTime_Dec : 0) +
                                               0.01f * (conditions ? conditions->Calculate_SpecialTime() : 0));
    // The cut is a share of the full cooldown, not of the capped base. With a cooldown of 20, a
    // ceiling of 15 and a reduction of 0.5 the result is 15 - 10 = 5; a reduction of 1.0 would
    // give -5 and is held at 0.
    return std::max(0.0f, base - reduction * m_Param->CoolDownTime_Sp);
}

float AppCharacterBase::GetNormalizedTimeParam(eTimer type) const {
    if (!Timer(type)) return 0;
    const float max = GetMaxTimeParam(type);
    // A maximum of 0 gives 0 instead of a division by zero, and the ratio is not capped at 1.
    return max > 0 ? GetTimeParam(type) / max : 0;
}

// ---- Plain accessors ------------------------------------------------------------------------------------------------

std::shared_ptr<AppSupportCardList> AppCharacterBase::GetSupportCardList() const {
    // The nearest leader with cards wins; the fighter's own list is the last resort.
    for (auto leader = GetLeader(); leader; leader = leader->GetLeader())
        if (leader->m_SupportCard) return leader->m_SupportCard;
    return m_SupportCard;
}

// A leader asks its own leader first, so the topmost condition manager found is the one used along
// the chain.
std::shared_ptr<AppBattleCondtionManager> AppCharacterBase::GetCondition() const {
    if (const auto leader = GetLeader())
        if (auto condition = leader->GetCondition()) return condition;
    return m_Condition;
}

// Climbs the chain like GetCondition. The pointer leads into the owner's m_Param and is valid only
// as long as that object lives.
AppCharacterParam::AppCalculateStatus* AppCharacterBase::GetCalculateParam() const {
    if (const auto leader = GetLeader())
        if (auto* status = leader->GetCalculateParam()) return status;
    return m_Param ? &m_Param->CalcStatus : nullptr;
}

// An action is permitted if its animation exists, and one animation speaks for a group: Step_Front
// alone decides about eStep. Clearing first lets this run again without keeping old permits.
void AppCharacterBase::CheckExistAction() {
    if (!m_ActionPermitFlag) return;
    m_ActionPermitFlag->Clear();
    static constexpr std::pair<std::string_view, eActionPermit> PERMITS[] = {
        {"Run", eActionPermit::eDash},
        {"Jump", eActionPermit::eJump},
        {"Appeal", eActionPermit::eAppeal},
        {"Attack1", eActionPermit::eAttack},
        {"AttackAir1", eActionPermit::eAttackAir},
        {"AttackHard", eActionPermit::eAttackSmash},
        {"AttackHardAir", eActionPermit::eAttackSmashAir},
        {"AttackSpec1", eActionPermit::eAttackSpecial},
        {"AttackSpecAir1", eActionPermit::eAttackSpecialAir},
        {"Step_Front", eActionPermit::eStep},
        {"Step_Front_Air", eActionPermit::eStepAir},
    };
    for (const auto& [anim, permit] : PERMITS)
        if (HasExistAnim(anim)) m_ActionPermitFlag->On(permit);
}

Ref<vqAnimationEngine::App3DAnimationListScriptable> AppCharacterBase::GetAnimationList() const {
    const auto obj = GetSceneObject();
    const auto list = obj ? obj->GetComponent<App3DAnimationListComponent>() : nullptr;
    return list ? list->GetAnimationList() : nullptr;
}

bool AppCharacterBase::CheckActionPermit(eActionPermit permit) const {
    return m_ActionPermitFlag && m_ActionPermitFlag->Check(permit);
}

// A forced move also shifts the previous position and the ground point, so no displacement from
// the old spot remains. Without a transform nothing changes.
void AppCharacterBase::SetLocalPosition(Vector3 position, bool bForced) {
    if (!GetTransform()) return;
    AppModelBase::SetLocalPosition(position);
    if (!bForced) return;
    m_PrevPosition = position;
    m_GroundHitInfo.point = position;
}

Vector3 AppCharacterBase::GetPlFront() const {
    const auto transform = GetTransform();
    return transform ? transform->GetRotation() * Vector3{0, 0, -1} : Vector3{0, 0, -1};
}

// Replaces the whole rotation, so a tilt about x or z is lost.
void AppCharacterBase::SetRotateAngleY(float ang_y) {
    if (const auto transform = GetTransform()) transform->SetRotation(Quaternion::AngleAxis(ang_y, Vector3::UP));
}
