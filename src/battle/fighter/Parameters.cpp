/*
 * Timed bonuses are folded into one running status block, m_Param->CalcStatus: values are added
 * when a condition or card starts and subtracted when it ends, so the block holds sums and no
 * record of their causes. The action checks read the opened bits back from that block, next to the
 * fighter's own parameters and the computer player's condition. Items work instead on the team's
 * HP, the special cool-down timer or the shield hit box. In a network battle only the controlled
 * side starts conditions and the item shield on pickup, and a condition started that way is sent
 * on with its server end time.
 */
#include "battle/condition/AppBattleConditionParamList.h"
#include "battle/condition/AppBattleCondtionManager.h"
#include "battle/core/AppBattleConstantParam.h"
#include "battle/core/AppBattleManager.h"
#include "battle/cpu/AppCpuCharaParam.h"
#include "battle/cpu/AppCpuCondition.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/fighter/support/AppSupportCardList.h"
#include "battle/hit/AppAtHitManager.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "battle/team/AppTeamManager.h"
#include "effects/AppEffectManager.h"
#include "sound/AudioManager.h"

// The fighter's running bonuses, its conditions and items, the actions its deck opens, and its part of the
// computer opponents' view of it.

using Vexa::AudioManager;
using r0 = AppCharacterBase::r0;
using ePlState = AppCharacterBase::ePlState;
using eTimer = AppCharacterBase::eTimer;
using Status = AppCharacterParam::AppCalculateStatus;

namespace {

// Effect ids, passed on unchanged to AppEffectManager. A negative value is an ordinary id here,
// not an error mark.
constexpr int EFF_ITEM_HP_S = 2140354037;
constexpr int EFF_ITEM_HP_L = -1091864244;
constexpr int EFF_ITEM_SP_S = 784747568;
constexpr int EFF_ITEM_SP_L = 797955971;
constexpr int EFF_ITEM_SHIELD = -25296836;
/// The attack type of the shield's push.
constexpr int ATK_TYPE_ITEM_MUTEKI = 729118758;

/// One field of the status: added or taken back.
template <class T>
void Apply(T& field, T value, bool add) {
    field = add ? field + value : field - value;
}

// Flags are joined and cleared by bit, not summed. With bits 4, a field of 1 becomes 5 on adding
// and 1 again on taking back; bits outside the mask keep their value.
void ApplyBits(int32_t& field, int32_t bits, bool add) {
    field = add ? (field | bits) : (field & ~bits);
}

bool IsControlledSide(int side) {
    return side == AppBattleManager::GetControlTeamIndex();
}

// Falls back to a default-built set when the battle manager has no constants. The fallback is
// static, so the returned reference stays valid after the call.
const AppBattleConstantParam& Constants() {
    static const AppBattleConstantParam defaults;
    const auto constants = AppBattleManager::GetConstantParam();
    return constants ? *constants : defaults;
}

} // namespace

// The same id must be taken back once for each time it was added, since the subtraction reads the
// same table row and nothing here remembers what was applied. An unknown id or a fighter without
// parameters changes nothing.
void AppCharacterBase::ConditionToCalculateParam(int id, bool add) {
    if (!m_Param) return;
    const auto p = AppBattleConditionParamList::Get(id);
    if (!p) return;

    Status& s = m_Param->CalcStatus;
    Apply(s.Attack_Add, p->AtkAdd, add);
    s.ApplyAttackRate(p->AtkRate, add);
    Apply(s.Attack_Air_Add, p->AirAtk, add);
    Apply(s.Attack_Grd_Add, p->GrdAtk, add);
    Apply(s.Attack_Hard_Add, p->HardAtk, add);
    Apply(s.Defense_Add, p->DefAdd, add);
    s.ApplyDefenseRate(p->DefRate, add);
    Apply(s.Sp_Attack_Add, p->SpAtk, add);
    Apply(s.Sp_CoolTime_Dec, p->SpTimeDec, add);
    // The cast makes both arguments int32_t. Apply deduces one type T from the field and the
    // value, and would not compile if they differed.
    Apply(s.JumpCount_Add, static_cast<int32_t>(p->JumpCnt), add);
    Apply(s.JumpHeight_Add, p->JumpHeight, add);
    Apply(s.StepCount_Add, static_cast<int32_t>(p->StepCnt), add);
    Apply(s.Move_Speed_Add, p->MoveSpd, add);
    Apply(s.MaxHp_Add, p->MaxHp, add);
    Apply(s.ComboCount_Add, static_cast<int32_t>(p->ComboCount), add);
    Apply(s.StepLength_Add, p->StepLength, add);
    ApplyBits(s.Gimmick, p->Gimmick, add);
    ApplyBits(s.ActionOpen, p->ActionOpen, add);
    // The ceiling of the special cool-down only ever comes down.
    if (add && p->CheckActionOpen(AppDataConst::eAbleEnableFlg::AttackSp) && p->SpTimeMax < s.Sp_CoolTime_Max)
        s.Sp_CoolTime_Max = p->SpTimeMax;
}

// A card gives flat attack and defense only. Like the conditions, it is undone by calling again
// with add false while the card still returns the same numbers.
void AppCharacterBase::SupportCardToCalculateParam(const std::shared_ptr<AppSupportCardBase>& card, bool add) {
    if (!card || !m_Param) return;
    Apply(m_Param->CalcStatus.Attack_Add, card->GetAttack(), add);
    Apply(m_Param->CalcStatus.Defense_Add, card->GetDefense(), add);
}

// Partners never take conditions through this path. Online, the side that is not controlled here
// returns early, so a condition is not started on both machines.
void AppCharacterBase::AddCondition(AppBattleConditionParam::eId con_typeid) {
    if (m_PartnerType != ePartnerType::None || !m_Condition) return;
    const bool net = AppBattleNetworkManager::IsActiveNet();
    if (net && !IsControlledSide(m_SideId)) return;

    // A new finishing pose replaces the one in force.
    if (con_typeid == AppBattleConditionParam::eId::Skl_KimePause) {
        if (const auto running = m_Condition->Get(con_typeid))
            for (int n = 0; n < running.Length(); ++n) m_Condition->Delete(running[n]->GetUniqueId());
    }
    if (!net) {
        m_Condition->Add(con_typeid, 1.0f);
        return;
    }
    // The condition is looked up again by its new id because the message needs the server end
    // time. If the lookup finds nothing, the end time goes out as 0.
    const int uid = m_Condition->Add_ServerTime(static_cast<int>(con_typeid), 1.0f, 0);
    const auto added = m_Condition->GetConditionOne(uid);
    SendCondition(-1, static_cast<int>(con_typeid), added ? added->GetServerEndTime() : 0);
}

// The use is counted for every item type, even one that the switch below ignores. HP and special
// readiness are read before the item acts, because the audio calls compare before with after.
void AppCharacterBase::OnItemGet(AppBattleItemType item_type) {
    const auto teams = AppBattleManager::GetTeamManager();

    AppBattleManager::AddActionCount(m_SideId, m_MemberId, AppTeamManager::eActionCount::UseItem);

    // The sounds and the announcer go by what the item changed.
    const float hp_before = teams ? teams->GetPlayerHp(m_SideId, m_MemberId) : 0;
    // A missing cool-down timer counts as not ready.
    const auto special_ready = [&] {
        const AppTimer* const cool = Timer(eTimer::CoolTime_Sp);
        return cool && cool->IsEnd();
    };
    const bool ready_before = special_ready();

    const AppBattleConstantParam& c = Constants();
    // The rate is a share of maximum HP: 0.25 of a maximum of 200 asks for 50. The sound gets the
    // measured difference in HP and not that request, so it follows what really changed.
    const auto heal = [&](float rate, int effect) {
        if (teams) teams->AddPlayerHP(teams->GetPlayerHpMax(m_SideId, m_MemberId) * rate, m_SideId, m_MemberId);
        AppEffectManager::Regist_R(effect, GetBoneTransNull());
        const float gained = teams ? teams->GetPlayerHp(m_SideId, m_MemberId) - hp_before : 0;
        AudioManager::BattleItemTouchHeel(m_CharId, static_cast<int>(item_type), gained, GetLocalPosition());
    };
    // The rate is a share of the full cool-down: 0.5 on a cool-down of 8 moves the timer on by 4.
    // Readiness is read again after that, so the audio can tell whether this item completed the
    // special.
    const auto fill_special = [&](float rate, int effect) {
        if (AppTimer* timer = Timer(eTimer::CoolTime_Sp)) timer->AddTime(GetMaxTimeParam(eTimer::CoolTime_Sp) * rate);
        AppEffectManager::Regist_R(effect, GetBoneTransNull());
        AudioManager::BattleItemTouchSpHeel(m_CharId, static_cast<int>(item_type), ready_before, special_ready(),
                                            GetLocalPosition());
    };

    switch (static_cast<int>(item_type)) {
        case 0: heal(c.ItemLifeS_Heal, EFF_ITEM_HP_S); break;
        case 1: heal(c.ItemLifeL_Heal, EFF_ITEM_HP_L); break;
        case 4: fill_special(c.ItemSpS_Heal, EFF_ITEM_SP_S); break;
        case 5: fill_special(c.ItemSpL_Heal, EFF_ITEM_SP_L); break;
        case 6:
            // Offline every side starts its own shield. Online only the controlled side does so
            // here; SetInvincibleItem_FromNetwork is the other way in.
            if (!AppBattleNetworkManager::IsActiveNet() || IsControlledSide(m_SideId))
                PrepareInvincibleItem(c.ItemMuteki_Time, true);
            break;
        default: break;
    }
}

// A time of zero or less ends the shield: the timer, the aura and the hit box are all switched off
// together. A positive time starts it, and the hit box part is skipped for a fighter that has
// none.
void AppCharacterBase::PrepareInvincibleItem(float time, bool bUpdate) {
    if (time <= 0) {
        SetTimeParam(eTimer::InvincibleItem, 0);
        RemoveEffectTable(eEffectTable::InvincibleItem, 0.3f, true);
        if (m_AtkPrim_Shield) m_AtkPrim_Shield->SetActive(false);
        return;
    }
    // Without bUpdate a running shield is left alone, so a repeated request neither restarts its
    // time nor adds a second aura and sound.
    if (!bUpdate && IsInvincibleItem()) return;

    if (AppTimer* timer = Timer(eTimer::InvincibleItem)) timer->SetCountType(false, time);
    const AppEffectHandle aura = AppEffectManager::Regist_R_O_D(EFF_ITEM_SHIELD, GetBoneTransSpine01(),
                                                                AttachedEffectOption(EFF_ITEM_SHIELD), 0);
    RegistEffectTable(eEffectTable::InvincibleItem, aura.GetID());
    AudioManager::BattleItemTouchInvincible(m_CharId, GetLocalPosition());

    if (!m_AtkPrim_Shield) return;
    AppAtkPrim& shield = *m_AtkPrim_Shield;
    // The contact kept from an earlier use is dropped before the box goes live again.
    shield.SetDmgPrim(nullptr);
    shield.SetAtkDir(m_CharacterDir);
    shield.SetAtkType(ATK_TYPE_ITEM_MUTEKI);
    const AppAtkType::stAtkTypeInfo info = GetAtkTypeInfo(shield.GetOwnerId(), ATK_TYPE_ITEM_MUTEKI);
    if (info.DragOffset != Vector3::ZERO)
        shield.SetDragPos(Quaternion::FromToRotation({0, 0, -1}, m_CharacterDir) * info.DragOffset);
    // Damage is a fixed 10 and the push comes straight from the attack type, so the fighter's
    // attack bonuses do not count here.
    shield.SetCalcDamage(10);
    shield.SetCalcBlow(info.KnockBackPower);
    shield.SetAtkRate(1);
    shield.SetOverLapAtkRate(0);
    shield.SetCategory(static_cast<int>(eStateCategory::Others));
    shield.SetActive(true);
    // A fresh attack id on each start marks this as a new attack and not a continuation of the
    // last shield.
    shield.SetUniqueID(AppAtHitManager::GetInstance().AddNewAttackId());
    shield.SetActionID(m_ActionCount_UId);
    shield.InitializeTimer(1.0f, vqSpeedRate::eType::Player);
    shield.SetRootObject(GetBoneTransSpine00());
}

// True asks for 10.0 and false for 0, which ends the shield. Because bUpdate is false, a second
// true during a running shield has no effect.
void AppCharacterBase::SetInvincibleItem_FromNetwork(bool flag) {
    if (AppBattleManager::IsBattleToSuddenDeath()) return;
    PrepareInvincibleItem(flag ? 10.0f : 0, false);
}

// One source is enough: the fighter's own parameters, the bits gathered by
// ConditionToCalculateParam, or the computer player's condition. The last is asked only when this
// side is played by the computer.
bool AppCharacterBase::IsOpenAction(AppDataConst::eAbleEnableFlg open) const {
    if (m_Param && m_Param->CheckActionOpenFlag(open)) return true;
    if (const Status* status = GetCalculateParam();
        status && AppBattleConditionParam::CheckActionOpen(status->ActionOpen, open))
        return true;
    return AppBattleManager::IsCpu(m_SideId) && m_CpuCondition && m_CpuCondition->CheckActionOpenFlag(ToInt(open));
}

bool AppCharacterBase::IsOpenAttackSp() const {
    return IsOpenAction(AppDataConst::eAbleEnableFlg::AttackSp);
}

bool AppCharacterBase::IsOpenAttackHard() const {
    return IsOpenAction(AppDataConst::eAbleEnableFlg::AttackHard);
}

bool AppCharacterBase::IsOpenStep() const {
    return IsOpenAction(AppDataConst::eAbleEnableFlg::Step);
}

// The caller must hand in a record whose use_at_hit is clear, because the loop below only sets
// bits in it.
void AppCharacterBase::GetCharacterParamForCpu(AppCpu::stCharaParam& param) const {
    using F = AppCpu::eCharaFlag;
    param.member_idx = m_MemberId;
    param.group_id = m_GroupId;
    param.pos = GetLocalPosition();
    param.front = GetPlFront();
    param.gravity = m_vGravity;
    param.nock_back = m_vNockBackPower;
    param.cur_anim = GetCurrentAnimationName();
    param.last_dmg_owner_id = m_LastDmgAtkPrim ? m_LastDmgAtkPrim->GetOwnerId() : -1;
    param.air_jump_num = m_AirJumpNum;
    param.air_step_num = m_AirStepNum;
    // One bit per hit box channel: channels 0 and 2 active give 1 + 4 = 5.
    for (int n = 0; n < CHAR_ATKPRIM_MAX; ++n) {
        const auto& prim = m_AtkPrim_Seq[static_cast<size_t>(n)];
        if (prim && prim->IsActive()) param.use_at_hit |= 1 << n;
    }

    const auto blow = [](r0 state) { return state >= r0::damage_blow && state <= r0::damage_blowrise; };
    param.Set(F::Damage, IsDamaged(true));
    // A blow that is requested but not yet entered already counts, so the computer sees it before
    // the state changes.
    param.Set(F::Blow, blow(m_r0) || (m_r0_chg != m_r0 && blow(m_r0_chg)));
    // This and the next two tests are ranges over r0, so they depend on the order of the enum. A
    // new state placed between the two ends would be counted in.
    param.Set(F::Attack, m_r0 >= r0::attack && m_r0 <= r0::attack_air10);
    param.Set(F::Sumash, m_r0 >= r0::attack_smash && m_r0 <= r0::attack_smash_air10);
    param.Set(F::Special, m_r0 >= r0::attack_special && m_r0 <= r0::attack_special_zub00_4);
    param.Set(F::Landing, CheckPlFlag(ePlState::Landing));
    param.Set(F::HitDamage, CheckPlFlag(ePlState::HitDamage));
    param.Set(F::DropMove, CheckPlFlag(ePlState::DropMove));
    param.Set(F::Step, m_r0 == r0::step || m_r0 == r0::stepback);
    param.Set(F::Jump, IsJump());
    param.Set(F::GetOffFloor, IsStandingOnGetOffFloor());
    param.Set(F::DmgToRecvery, CheckPlFlag(ePlState::DmgToRecvery));
    param.Set(F::Ringout, IsRingOut());
    param.Set(F::ExtrusionChara, CheckPlFlag(ePlState::ExtrusionChara));
}
