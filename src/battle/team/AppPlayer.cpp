/*
 * Runs one team member: its fighter, an optional partner and their shadows, from creation to
 * disposal. Each frame goes through PreStep, MainStep and AfterStep, which do nothing until the
 * member is created. For online play SendData packs the fighter into a frame record and
 * ReceiveData unpacks a peer's: position, speed and state wait in m_ReceiveData and m_ReceiveEvent
 * until PreStep applies them, through CheckReceveData, to a fighter whose move-cancel flag is set.
 * The team's HP, SP, score and stock skip that buffer and go straight to the team manager.
 */
#include "battle/team/AppPlayer.h"

#include <algorithm>
#include <cmath>

#include "anim/model/AppCharacterCreater.h"
#include "anim/model/AppModelOutline.h"
#include "app/AppUIHelper.h"
#include "app/hierarchy/AppHierarchy.h"
#include "base/Log.h"
#include "battle/control/AppController.h"
#include "battle/core/AppBattleManager.h"
#include "battle/core/AppBattleTime.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "battle/stage/AppBattleStageManager.h"
#include "battle/team/AppTeamManager.h"
#include "framework/object/vqResource.h"
#include "framework/vqEngine.h"
#include "net/realtime/AppNetMember.h"
#include "storage/master/AppMasterCharaDataHelper.h"

namespace {

using r0 = AppCharacterBase::r0;
using ePartnerType = AppCharacterBase::ePartnerType;
using ePlNetworkState = AppCharacterBase::ePlNetworkState;

constexpr std::string_view SHADOW_BLUEPRINT = "Blueprints/Battle/CHA_00_CMN00";
constexpr int SHADOW_RESOURCE_TAG = 3;
/// Where a partner that only appears for an action waits while its member is off the stage.
constexpr Vector3 PARTNER_AWAY_POSITION{0, -100, 0};
/// Farther than this from its target, a steered fighter jumps there at once.
constexpr float SNAP_DISTANCE_SQ = 64.0f;
constexpr Vector3 STEER_RATE{0.4f, 0.5f, 0.4f};
/// Other fighters farther away than this are not near.
constexpr float NEAR_DISTANCE = 2000.0f;
/// A fighter waiting after game over reports only every fifth frame.
constexpr uint8_t GAMEOVER_SEND_INTERVAL = 5;

bool HasBit(int32_t word, ePlNetworkState bit) {
    return (word >> static_cast<int>(bit) & 1) != 0;
}

int32_t Low16Signed(int32_t value) {
    // Brings back the sign of an id packed in the low half: 0x0003FFFF gives -1, the id for no
    // team, where the mask alone would give 65535.
    return static_cast<int16_t>(value & 0xFFFF);
}

/// One member's value in 16 bits of a record field, in whole steps of 1/scale.
int32_t ToField16(float value, float scale) {
    const float steps = value * scale;
    // Zero, negatives and NaN all fail this comparison. Both ends are handled before the cast,
    // because converting a float that the integer type cannot hold is undefined.
    if (!(steps > 0)) return 0; // also NaN
    return steps >= 65535.0f ? 65535 : static_cast<int32_t>(steps);
}

/// A record that names a state, member or grapple team that does not exist, or a position that is no number, comes
/// from a broken or hostile peer. It is dropped whole, so that nothing of it moves or switches the fighter.
bool IsSaneRecord(const AppNetFrameData::stFrame& frame) {
    // The mask and the unsigned shift leave both values at 0 or above, so the return tests only
    // their upper bounds. The grapple ids keep their sign, as -1 is allowed there.
    const int state = frame.player_state & 0xFFFF;
    const int member = static_cast<int>(static_cast<uint32_t>(frame.player_state) >> 16);
    const auto is_team_or_none = [](int id) { return id >= -1 && id < AppTeamManager::TEAM_MAX; };
    for (const float value : {frame.transform_pos_x, frame.transform_pos_y, frame.transform_pos_z, frame.player_rot_y,
                              frame.no_seq_move_x, frame.no_seq_move_y, frame.partner_pos_x, frame.partner_pos_y}) {
        if (!std::isfinite(value)) return false;
    }
    return state < AppCharacterBase::STATE_NUM && member < AppTeamManager::MEMBER_MAX &&
           is_team_or_none(frame.grapple_id >> 16) && is_team_or_none(Low16Signed(frame.grapple_id));
}

/// The fighter's model of the request, when it is one.
std::shared_ptr<AppCharacterBase> FighterOf(const AppCharacterCreater::Models& models, size_t index) {
    return index < models.size() ? std::dynamic_pointer_cast<AppCharacterBase>(models[index]) : nullptr;
}

} // namespace

// Set-up

void AppPlayer::CreateCharacter(int charid, int side, int index, int group, Vector3 initpos, bool active,
                                bool controller, bool /*cpu*/) {
    const std::shared_ptr<AppDbTable::AppMasterCharaData> master = AppMasterCharaDataHelper::Get(charid);
    m_SideId = side;
    m_MemberId = index;

    const AppCharacterCreater::Models models = AppBattleManager::GetRequestedCharacter(side, index);
    m_CharacterBase = FighterOf(models, 0);
    if (m_CharacterBase) {
        m_Character_obj = m_CharacterBase->GetSceneObject();
        m_Character_trm = m_CharacterBase->GetTransform();
        AppHierarchy::Regist3DObject(m_Character_obj, controller);
    }
    if (controller) AppHierarchy::GetModelOutLine().SetOutLineColor(AppUIHelper::GetPlayerColor(side));
    if (m_CharacterBase) m_CharacterBase->SetLocalPosition(initpos, true);
    // OnShadowLoaded asks whether the member is active, so the flags exist before the shadow is
    // requested.
    m_flag = std::make_shared<vqFlag>();
    if (controller) m_flag->On(eFlag::InputControll);

    if (m_CharacterBase) {
        m_CharacterBase->Initialize(charid, side, index, group, ePartnerType::None);
        // A fighter that another client plays is driven by its records: CheckReceveData returns at
        // once unless this flag is set. Offline it starts cleared, even for a fighter without a
        // controller.
        m_CharacterBase->SetMoveCancel(AppBattleNetworkManager::IsActiveNet() && !controller);
        LoadShadow(false);
    }
    if (active) {
        m_flag->On(eFlag::Active);
        if (m_CharacterBase) m_CharacterBase->ChgState(r0::entry_stage_wait, true);
    } else if (m_Character_obj) {
        m_Character_obj->SetActive(false);
    }

    // The second requested model must be a fighter too: CreatePartner uses m_Partner without
    // testing it and relies on this check.
    if (master && master->partner_chara_id > 0 && FighterOf(models, 1)) {
        CreatePartner(master->partner_chara_id, side, index, group, active, controller);
    }
    if (m_CharacterBase) m_CharacterBase->CalclateAttackHit();
    if (m_Partner) m_Partner->CalclateAttackHit();

    // Drops whatever was received before this fighter existed, so that no old state or position
    // steers it.
    m_ReceiveData = {};
    m_ReceiveEvent.fill({});
    if (master) AppMasterCharaDataHelper::Delete(master);
    m_flag->On(eFlag::Created);
}

void AppPlayer::CreatePartner(int partner_id, int side, int index, int group, bool active, bool controller) {
    const std::shared_ptr<AppDbTable::AppMasterCharaData> master = AppMasterCharaDataHelper::Get(partner_id);
    const auto type = static_cast<ePartnerType>(master ? master->partner_type : 0);
    m_Partner = FighterOf(AppBattleManager::GetRequestedCharacter(side, index), 1);
    m_Partner->Initialize(partner_id, side, index, group, type);
    m_Partner_obj = m_Partner->GetSceneObject();
    m_Partner_trm = m_Partner->GetTransform();
    if (m_CharacterBase) {
        m_CharacterBase->SetPartner(m_Partner);
        m_Partner->SetLeader(m_CharacterBase);
        // Copied from the leader, so CreateCharacter has to set the leader's flag first.
        m_Partner->SetMoveCancelPartner(m_CharacterBase->IsMoveCancel());
    }
    // An Attach partner gets no shadow, hierarchy entry or entrance request of its own. Of the
    // others, InstantAct_Clone is told to wait and the rest to stand by for the stage entrance.
    if (type != ePartnerType::Attach) {
        LoadShadow(true);
        AppHierarchy::Regist3DObject(m_Partner_obj, controller);
        if (m_CharacterBase) {
            if (type == ePartnerType::InstantAct_Clone) {
                m_CharacterBase->RequestPartner_Wait();
            } else {
                m_CharacterBase->RequestPartner_EntryStageWait();
            }
        }
    }
    if (!active) {
        if (m_Partner_obj) m_Partner_obj->SetActive(false);
        if (m_Shadow_pobj) m_Shadow_pobj->SetActive(false);
        if (type == ePartnerType::InstantAct || type == ePartnerType::InstantAct_Clone) {
            m_Partner->SetLocalPosition(PARTNER_AWAY_POSITION, true);
        }
    }
    if (master) AppMasterCharaDataHelper::Delete(master);
}

void AppPlayer::LoadShadow(bool partner) {
    vqResource::LoadAsync<SceneObject>(
        std::string(SHADOW_BLUEPRINT),
        Bind(this, [this, partner](Ref<SceneObject> shadow) { OnShadowLoaded(shadow, partner); }), true,
        SHADOW_RESOURCE_TAG);
}

void AppPlayer::OnShadowLoaded(Ref<SceneObject> shadow, bool partner) {
    if (!shadow) return;
    const std::shared_ptr<AppCharacterBase>& owner = partner ? m_Partner : m_CharacterBase;
    // The fighter may have been disposed of while the load ran. Dispose destroys only shadows
    // already stored in the two members, so one that arrives without an owner has to be destroyed
    // here.
    if (!owner) return Destroy(shadow);
    AppHierarchy::Regist3DObject(shadow, false);
    owner->SetShadow(shadow);
    (partner ? m_Shadow_pobj : m_Shadow_obj) = shadow;
    // The member may have left the stage while its shadow loaded.
    if (!IsActiveCharacter()) shadow->SetActive(false);
}

// The frame

void AppPlayer::PreStep() {
    if (!IsCreated()) return;
    // Received states and positions go in first, so the fighter's own PreStep already works from
    // them in the same frame.
    CheckReceveData();
    // Members off the stage are stepped as well and told so by `active`; Execution skips them.
    const bool active = IsActiveCharacter();
    if (m_CharacterBase) m_CharacterBase->PreStep(active);
    if (m_Partner) m_Partner->PreStep(active);
}

void AppPlayer::MainStep() {
    if (!IsCreated()) return;
    const bool active = IsActiveCharacter();
    if (m_CharacterBase) m_CharacterBase->MainStep(active);
    if (m_Partner) m_Partner->MainStep(active);
}

void AppPlayer::AfterStep() {
    if (!IsCreated()) return;
    const bool active = IsActiveCharacter();
    if (m_CharacterBase) m_CharacterBase->AfterStep(active);
    if (m_Partner) m_Partner->AfterStep(active);
}

void AppPlayer::Execution() {
    if (!IsCreated() || !IsActiveCharacter()) return;
    if (m_CharacterBase) m_CharacterBase->Execution();
    if (m_Partner) m_Partner->Execution();
}

void AppPlayer::ExecutePause() {
    if (!IsCreated() || !IsActiveCharacter()) return;
    if (m_CharacterBase) m_CharacterBase->ResetRigidBodyVelocity();
    if (m_Partner) m_Partner->ResetRigidBodyVelocity();
}

void AppPlayer::Pause() {
    if (m_CharacterBase) m_CharacterBase->Pause();
    if (m_Partner) m_Partner->Pause();
}

void AppPlayer::Restart() {
    if (m_CharacterBase) m_CharacterBase->Restart();
    if (m_Partner) m_Partner->Restart();
}

void AppPlayer::Dispose() {
    vqBase::Dispose();
    if (m_Partner) {
        // std::exchange empties the member before the delete call runs, so nothing called from
        // there can reach the dying model through this player. The partner goes before the leader
        // it is linked to.
        AppCharacterCreater::DeletePartnerInstance(std::exchange(m_Partner, nullptr),
                                                   AppCharacterCreater::eUseType::Battle);
    }
    m_Partner_obj = nullptr;
    if (m_CharacterBase) {
        if (const std::shared_ptr<AppBattleStageManager> stage = AppBattleManager::GetStageManager()) {
            // A return platform hangs under the transform that AppCharReturnStageObject::Start was
            // given, so the side's platform is ended before the fighter's model is deleted.
            stage->EndReturnObject(m_SideId);
        }
        AppCharacterCreater::DeleteCharacterInstance(std::exchange(m_CharacterBase, nullptr),
                                                     AppCharacterCreater::eUseType::Battle);
    }
    m_Character_obj = nullptr;
    m_Character_trm = nullptr;
    m_Partner_trm = nullptr;
    if (m_Shadow_obj) Destroy(std::exchange(m_Shadow_obj, nullptr));
    if (m_Shadow_pobj) Destroy(std::exchange(m_Shadow_pobj, nullptr));
    if (m_flag) std::exchange(m_flag, nullptr)->Dispose();
}

// State

void AppPlayer::SetActiveCharacter(bool active) {
    if (!m_Character_obj || !m_flag) return;
    // The flag changes even when a shadow has not loaded yet; OnShadowLoaded reads it to hide one
    // that comes late.
    m_flag->Set(eFlag::Active, active);
    m_Character_obj->SetActive(active);
    if (m_Shadow_obj) m_Shadow_obj->SetActive(active);
    if (m_Partner_obj) {
        m_Partner_obj->SetActive(active);
        if (m_Shadow_pobj) m_Shadow_pobj->SetActive(active);
    }
}

void AppPlayer::SetContoller(bool active) {
    if (!m_flag) return;
    // Asked before the flag changes, so input is cancelled only on the switch from controlled to
    // not controlled; a repeated call with false leaves the controller alone.
    if (IsControll() && !active) {
        if (const std::shared_ptr<AppController> controller = AppBattleManager::GetController(m_SideId)) {
            controller->CancelInput();
        }
    }
    m_flag->Set(eFlag::InputControll, active);
    // Giving up control also hands the fighter to the record steering in CheckReceveData, and
    // taking control ends that steering.
    if (m_CharacterBase) m_CharacterBase->SetMoveCancel(!active);
}

Vector3 AppPlayer::GetLocalPosition() const {
    return m_Character_trm ? m_Character_trm->GetLocalPosition() : Vector3::ZERO;
}

int AppPlayer::GetNearPlayer() const {
    if (!m_Character_trm) return -1;
    const Vector3 here = m_Character_trm->GetPosition();
    int nearest = -1;
    float nearest_distance = NEAR_DISTANCE;
    for (int team = 0; team < AppTeamManager::TEAM_MAX; ++team) {
        if (team == m_SideId) continue;
        const std::shared_ptr<AppPlayer> other = AppBattleManager::GetActivePlayer(team);
        if (!other || !other->m_Character_trm) continue;
        const float distance = Distance(here, other->GetLocalPosition());
        // The limit starts at NEAR_DISTANCE and shrinks with each closer team, so -1 is returned
        // when nobody is nearer than 2000. The comparison is strict: of two teams at distance 300,
        // the lower-numbered one wins.
        if (distance < nearest_distance) {
            nearest = team;
            nearest_distance = distance;
        }
    }
    return nearest;
}

void AppPlayer::OnItemGet(AppBattleItemType type) {
    if (m_CharacterBase) m_CharacterBase->OnItemGet(type);
}

void AppPlayer::SetPositionAll(Vector3 position) {
    if (m_CharacterBase) m_CharacterBase->SetLocalPosition(position, false);
    // Moves the steering state along with the fighter. With the old target left in place, the next
    // CheckReceveData would pull a steered fighter back; with the old received position, a pending
    // event would do the same, and the next record's speed would include the jump.
    m_MoveTargetPos = position;
    m_ReceiveData.pos = position;
    m_ReceiveData.inter_vec = Vector3::ZERO;
    if (m_CharacterBase) m_CharacterBase->SetPrevMove(Vector3::ZERO);
}

void AppPlayer::SetAlwaysAnimate(bool always) {
    if (m_CharacterBase) m_CharacterBase->SetAlwaysAnimate(always);
    if (m_Partner) m_Partner->SetAlwaysAnimate(always);
}

// Frame records

int32_t AppPlayer::PackMembers(float member0, float member1, float scale) {
    // With a scale of 10, the values 12.34 and 5 become 123 in the low half and 50 in the high
    // half, 3276923 together. Dividing each half by the scale gives 12.3 and 5 back, so a fraction
    // below one step is lost. ToField16 stops at 65535, which keeps the halves apart.
    return static_cast<int32_t>(static_cast<uint32_t>(ToField16(member0, scale)) |
                                static_cast<uint32_t>(ToField16(member1, scale)) << 16);
}

int32_t AppPlayer::PackScore(int score, int stock) {
    // Score takes the low 24 bits and stock the top 8, each clamped so that it cannot spill into
    // the other: a score of 300 with a stock of 2 gives 0x0200012C. A negative score is sent as 0.
    const auto score_bits = static_cast<uint32_t>(std::clamp(score, 0, 0xFFFFFF));
    const auto stock_bits = static_cast<uint32_t>(std::clamp(stock, 0, 0xFF));
    return static_cast<int32_t>(score_bits | stock_bits << 24);
}

bool AppPlayer::SendData(AppNetFrameData& frame_data) {
    const std::shared_ptr<AppController> controller = AppBattleManager::GetController(m_SideId);
    // Counts the calls since the last filled record, which sets it back to 0. In gameover_wait,
    // calls 1 to 4 therefore fill nothing and the fifth does; in other states the count holds
    // nothing back.
    ++m_LastRegistFrame;
    bool filled = false;
    const bool waiting = m_CharacterBase && m_CharacterBase->GetCurState() == r0::gameover_wait &&
                         m_LastRegistFrame < GAMEOVER_SEND_INTERVAL;
    if (!waiting) {
        const std::shared_ptr<AppNetMember> self = AppBattleNetworkManager::GetMemberSelf();
        // Without a room member of its own there is nobody to send for: the input stays for the next frame.
        if (!self) return true;
        if (m_CharacterBase) {
            FillRecord(frame_data.data, *self);
            filled = true;
        }
    }
    if (controller) controller->ClearInputEvent();
    if (filled) m_LastRegistFrame = 0;
    return filled;
}

void AppPlayer::FillRecord(AppNetFrameData::stFrame& frame, const AppNetMember& self) const {
    AppCharacterBase& fighter = *m_CharacterBase;
    const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
    frame.client_id = self.GetClientId();
    // How long the fight, or its sudden death, has run by the battle clock, which every player reads off the server's.
    const std::shared_ptr<AppBattleTime> clock = AppBattleManager::GetTimeManager();
    frame.from_start_time = clock ? clock->GetElapsedTime() : 0;
    frame.frame_count = vqEngine::vqTime::GetFrameCount();
    const Vector3 position = m_Character_trm ? m_Character_trm->GetPosition() : Vector3::ZERO;
    frame.transform_pos_x = position.x;
    frame.transform_pos_y = position.y;
    frame.transform_pos_z = position.z;
    frame.player_rot_y = m_Character_trm ? m_Character_trm->GetEulerAngles().y : 0;
    frame.player_state = static_cast<int32_t>((static_cast<uint32_t>(fighter.GetChgState()) & 0xFFFF) |
                                              static_cast<uint32_t>(fighter.GetMemberIndex()) << 16);
    frame.player_state_chg_id = fighter.GetStateChgId();
    // ReceiveData takes the facing from a bit of the flag word, so the facing is brought up to
    // date before the word is read.
    fighter.SetPlayerDirectionLeft(fighter.IsLeftDir());
    frame.pl_net_flag = fighter.GetPlNetworkFlagEntity();
    // Without a team manager, these fields keep what the caller's record already held.
    if (teams) {
        frame.player_hp = PackMembers(teams->GetPlayerHp(m_SideId, 0), teams->GetPlayerHp(m_SideId, 1), HP_SCALE);
        frame.player_sp = PackMembers(teams->GetPlayerSp(m_SideId, 0), teams->GetPlayerSp(m_SideId, 1), SP_SCALE);
        // Without the rest-stock bonus: each player adds every team's bonus itself when it counts its result, and
        // would count it twice if it took this record before it had counted.
        frame.team_score = PackScore(teams->GetTeamFightScore(m_SideId), teams->GetTeamStock(m_SideId));
        frame.lose_time = teams->GetTeamLoseTime(m_SideId);
    }
    // Either id may be -1. The mask keeps the sign bits of the low one out of the high half:
    // attack 3 with defence -1 gives 0x0003FFFF, while without the mask the high half would turn
    // into 0xFFFF and read back as -1.
    frame.grapple_id = static_cast<int32_t>(static_cast<uint32_t>(fighter.GetGrappleAttackId()) << 16 |
                                            (static_cast<uint32_t>(fighter.GetGrappleDeffenceId()) & 0xFFFF));
    frame.no_seq_move_x = fighter.GetNoSeqMove().x;
    frame.no_seq_move_y = fighter.GetNoSeqMove().y;
    const Vector3 partner = m_Partner_trm ? m_Partner_trm->GetPosition() : Vector3::ZERO;
    frame.partner_pos_x = partner.x;
    frame.partner_pos_y = partner.y;
}

bool AppPlayer::ReceiveData(const AppNetFrameData& frame_data) {
    const AppNetFrameData::stFrame& frame = frame_data.data;
    if (!IsSaneRecord(frame)) {
        Log::Warning("battle: a frame record for team " + std::to_string(m_SideId) + " is out of range, dropped");
        return false;
    }
    // Only strictly newer records pass: a late or repeated one must not rewind the target, and
    // TakeNewerRecord divides by the frame gap, which this test keeps at 1 or more.
    if (frame.frame_count > m_ReceiveData.frame) TakeNewerRecord(frame);

    // The team's numbers come with every record, newer or repeated.
    if (const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager()) {
        // Unsigned, so that the shift for member 1 brings in zeros: a value of 40000 in the high
        // half would come out negative from a signed shift.
        const auto hp = static_cast<uint32_t>(frame.player_hp);
        const auto sp = static_cast<uint32_t>(frame.player_sp);
        teams->SetPlayerHP(static_cast<float>(hp & 0xFFFF) / HP_SCALE, m_SideId, 0);
        teams->SetPlayerHP(static_cast<float>(hp >> 16) / HP_SCALE, m_SideId, 1);
        teams->SetPlayerSP(static_cast<float>(sp & 0xFFFF) / SP_SCALE, m_SideId, 0);
        teams->SetPlayerSP(static_cast<float>(sp >> 16) / SP_SCALE, m_SideId, 1);
        // Once this client has counted the result, with the rest-stock bonus of every team, the teams' numbers are
        // final here: the peers' records, which carry no bonus, would take it back.
        if (AppBattleManager::GetPhase() != AppBattleManager::ePhase::ToResult) {
            teams->SetTeamScore(m_SideId, frame.team_score & 0xFFFFFF);
            teams->SetTeamStock(static_cast<int>(static_cast<uint32_t>(frame.team_score) >> 24), m_SideId);
            // A record that says its team has not lost was sent before its sender's own finish: it takes back no lose
            // time that this game's finish gave the team by its stock, which ranks it. Its game may never finish, as
            // one closed at its own time up while this fight ran on, or its record may come late.
            if (frame.lose_time != AppTeamManager::NOT_LOST_TIME) teams->SetTeamLoseTime(frame.lose_time, m_SideId);
        }
    }
    if (m_CharacterBase) {
        const bool left = HasBit(frame.pl_net_flag, ePlNetworkState::PlayerDirectionLeft);
        m_CharacterBase->ChangeCharacterDirection(left ? Vector3::LEFT : Vector3::RIGHT, false);
        m_CharacterBase->SetRotateAngleY(frame.player_rot_y);
        m_CharacterBase->SetInvincibleItem_FromNetwork(
            HasBit(frame.pl_net_flag, ePlNetworkState::PlayerInvincibleItem));
    }
    return true;
}

void AppPlayer::TakeNewerRecord(const AppNetFrameData::stFrame& frame) {
    const Vector3 pos(frame.transform_pos_x, frame.transform_pos_y, frame.transform_pos_z);
    const Vector3 partner_pos(frame.partner_pos_x, frame.partner_pos_y, 0);
    int mark = 0;
    // With a negative stored frame there is no earlier position to measure from. The speeds then
    // stay as they are and mark stays 0, which ApplyReceivedEvents passes over, so such a record
    // supplies a position but no state change.
    if (m_ReceiveData.frame >= 0) {
        const auto gap = static_cast<float>(frame.frame_count - m_ReceiveData.frame);
        // Speed per sender frame: going from x 10 at frame 100 to x 16 at frame 102 gives 3.
        // CheckReceveData adds it to the target at each step, which carries the fighter on until
        // another record arrives.
        m_ReceiveData.inter_vec = (pos - m_ReceiveData.pos) / gap;
        m_ReceiveData.inter_partner_vec = (partner_pos - m_ReceiveData.partner_pos) / gap;
        mark = m_ReceiveData.inter_frame + (frame.frame_count - m_ReceiveData.frame);
        m_ReceiveData.inter_frame = vqEngine::vqTime::GetFrameCount();
    }
    m_MoveTargetPos = pos;
    m_MovePartnerPos = partner_pos;
    m_ReceiveData.pos = pos;
    m_ReceiveData.partner_pos = partner_pos;
    m_NoSeqMove = Vector3(frame.no_seq_move_x, frame.no_seq_move_y, 0);
    m_ReceiveData.frame = frame.frame_count;

    stReceiveEvent& event = m_ReceiveEvent[static_cast<size_t>(m_NextRecvEventIndex)];
    event.inter_frame = mark;
    event.state = frame.player_state & 0xFFFF;
    event.state_chg_id = frame.player_state_chg_id;
    event.command_flags = 0;
    event.grapple_atk_id = frame.grapple_id >> 16;
    event.grapple_def_id = Low16Signed(frame.grapple_id);
    if (m_CharacterBase) {
        m_CharacterBase->SetChargeAttack_FromNetwork(HasBit(frame.pl_net_flag, ePlNetworkState::PlayerChargeAttack));
    }
    m_NextRecvEventIndex = (m_NextRecvEventIndex + 1) % RECEIVE_EVENT_MAX;
}

bool AppPlayer::IsForceChgState(int state) {
    switch (static_cast<r0>(state)) {
        case r0::damage:
        case r0::damage_blow:
        case r0::damage_blowdown:
        case r0::damage_blowrise:
        case r0::damage_grapple:
        case r0::downfall:
        case r0::downup:
        case r0::downdamage: return true;
        default: return false;
    }
}

void AppPlayer::CheckReceveData() {
    if (!m_CharacterBase || !m_CharacterBase->IsMoveCancel()) return;
    // Events come first because they set the target back to the last received position; the run-on
    // below then starts from there.
    ApplyReceivedEvents();

    AppCharacterBase& fighter = *m_CharacterBase;
    const auto in_state = [&](r0 state) { return fighter.GetChgState() == state || fighter.GetCurState() == state; };
    // One character's special attacks carry no horizontal run-on.
    if (in_state(r0::attack_special_zub00_2) || in_state(r0::attack_special_zub00_3)) m_ReceiveData.inter_vec.x = 0;

    SteerToward(fighter, m_MoveTargetPos);
    fighter.SetNoSeqMove(m_NoSeqMove);
    m_MoveTargetPos += m_ReceiveData.inter_vec;
    fighter.SetPrevMove(m_ReceiveData.inter_vec);
    fighter.UpdateLanding(true);
    // UpdateLanding has to run before this test. On the ground the target takes the fighter's own
    // height, since the speed below goes on falling with gravity and would draw the target under
    // the floor.
    if (fighter.IsLanding()) m_MoveTargetPos.y = fighter.GetTransform()->GetPosition().y;
    // Taken off after the speed has been used, so it counts from the next step: with an
    // acceleration of 0.1, a level run-on in the air adds 0 to the height, then -0.1, then -0.2.
    if (!fighter.IsGameOver() && !fighter.IsRingOut()) m_ReceiveData.inter_vec.y -= fighter.GetGravityAcc();

    if (m_Partner) {
        // The partner's target is not run on: between records it closes in on the last received
        // position, and the speed is only passed along.
        SteerToward(*m_Partner, m_MovePartnerPos);
        m_Partner->SetPrevMove(m_ReceiveData.inter_partner_vec);
        m_Partner->UpdateLanding(true);
    }
}

void AppPlayer::ApplyReceivedEvents() {
    AppCharacterBase& fighter = *m_CharacterBase;
    for (int step = 1; step <= RECEIVE_EVENT_MAX; ++step) {
        const int slot = (m_PrevRecvEventIndex + step) % RECEIVE_EVENT_MAX;
        stReceiveEvent& event = m_ReceiveEvent[static_cast<size_t>(slot)];
        if (event.inter_frame < 1) continue;
        m_MoveTargetPos = m_ReceiveData.pos;
        m_MovePartnerPos = m_ReceiveData.partner_pos;
        fighter.SetGrappleAttackId(event.grapple_atk_id);
        fighter.SetGrappleDeffenceId(event.grapple_def_id);
        // Before the battle a state change is dropped, not put off, because the event is still
        // marked as done below. The grapple ids are taken either way.
        if (!AppBattleManager::IsPreBattle()) {
            const auto state = static_cast<r0>(event.state);
            // A higher change id catches a state that was entered again, such as the same attack
            // twice in a row. Comparing the states catches a fighter that has drifted from its
            // peer although the id has not risen.
            if (fighter.GetStateChgId() < event.state_chg_id || fighter.GetCurState() != state) {
                fighter.ChgState(state, IsForceChgState(event.state));
                fighter.SetStateChgId(event.state_chg_id);
            }
        }
        event.inter_frame = -1;
        m_PrevRecvEventIndex = slot;
    }
}

void AppPlayer::SteerToward(AppCharacterBase& fighter, Vector3 target) {
    const Ref<Transform> transform = fighter.GetTransform();
    if (!transform) return;
    const Vector3 position = transform->GetPosition();
    Vector3 d = target - position;
    // The limit is a squared length, so 64 stands for 8 units. A fighter 10 away keeps the full d
    // and lands on the target at once; one that is 5 away in x moves 2 and leaves 3 for later
    // steps.
    if (d.LengthSquared() <= SNAP_DISTANCE_SQ) d = Vector3(d.x * STEER_RATE.x, d.y * STEER_RATE.y, d.z * STEER_RATE.z);
    fighter.SetPrecPos(position);
    transform->SetPosition(position + d);
}
