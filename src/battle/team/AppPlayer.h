#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "framework/vqBase.h"
#include "framework/vqFlag.h"
#include "schema/realtime/AppNetFrameData.h"

class AppCharacterBase;
class AppNetMember;
class SceneObject;
class Transform;
enum class AppBattleItemType : int32_t;

/// One member slot of a team: it creates and owns the member's fighter with its tag partner and their shadows, switches
/// them on and off the stage, and runs them through the battle frame.
///
/// In a networked battle it is also the member's side of the frame records: the member this client controls fills
/// the outgoing record, and a member that a peer controls takes the peer's records and is steered toward them,
/// smoothed between records, with the state changes applied in the order they came.
class AppPlayer : public vqBase {
public:
    static constexpr int RECEIVE_EVENT_MAX = 4;
    /// HP and SP travel in frame records as whole numbers of these steps.
    static constexpr float HP_SCALE = 50.0f;
    static constexpr float SP_SCALE = 100.0f;

    enum class eFlag { Created, InputControll, Active };

    /// One state change received from a peer.
    struct stReceiveEvent {
        /// Positive while it waits to be applied; -1 once applied, or empty.
        int inter_frame = -1;
        int state = 0;
        int state_chg_id = 0;
        int command_flags = 0;
        int grapple_atk_id = -1;
        int grapple_def_id = -1;
    };

    /// The latest received record, as the smoothing uses it.
    struct stRecodReceiveData {
        /// -1 before the first record.
        int frame = -1;
        Vector3 pos;
        /// The change per frame between the last two records.
        Vector3 inter_vec;
        /// The local frame at which the latest record came in.
        int inter_frame = 0;
        Vector3 partner_pos;
        Vector3 inter_partner_vec;
        Vector3 no_seq_move;
    };

    AppPlayer() = default;

    /// Takes the models the battle manager made for (side, index) and sets them up for the battle.
    virtual void CreateCharacter(int charid, int side, int index, int group, Vector3 initpos, bool active,
                                 bool controller, bool cpu);

    void PreStep();
    void MainStep();
    void AfterStep();
    virtual void Execution();
    void ExecutePause();
    virtual void Pause();
    virtual void Restart();
    void Dispose() override;

    bool IsCreated() const { return m_flag && m_flag->Check(eFlag::Created); }
    bool IsActiveCharacter() const { return m_flag && m_flag->Check(eFlag::Active); }
    bool IsControll() const { return m_flag && m_flag->Check(eFlag::InputControll); }
    /// On or off the stage, with the partner and both shadows.
    void SetActiveCharacter(bool active);
    void SetContoller(bool active);

    int GetTeamIndex() const { return m_SideId; }
    int GetMemberIndex() const { return m_MemberId; }
    Vector3 GetLocalPosition() const;
    /// The team of the nearest other fighter on the stage, -1 if none is near.
    int GetNearPlayer() const;
    /// Hands an item pick-up to the fighter.
    void OnItemGet(AppBattleItemType type);
    const std::shared_ptr<AppCharacterBase>& GetCharacter() const { return m_CharacterBase; }
    const std::shared_ptr<AppCharacterBase>& GetPartner() const { return m_Partner; }

    /// Places the fighter and stops any smoothing toward an older target.
    void SetPositionAll(Vector3 position);
    void SetAlwaysAnimate(bool always);

    /// Fills this client's record; false when nothing is to be sent this frame.
    bool SendData(AppNetFrameData& frame_data);
    /// Takes a peer's newest record. A record that is out of range or not finite is dropped whole.
    bool ReceiveData(const AppNetFrameData& frame_data);
    /// Steers the fighter toward the received state, first thing in each pre-step.
    void CheckReceveData();

    /// States that are applied with force when they arrive from a peer.
    static bool IsForceChgState(int state);

    /// The record fields that carry two members' numbers, clamped to what a field can hold.
    static int32_t PackMembers(float member0, float member1, float scale);
    static int32_t PackScore(int score, int stock);

    const stRecodReceiveData& GetReceiveData() const { return m_ReceiveData; }
    const std::array<stReceiveEvent, RECEIVE_EVENT_MAX>& GetReceiveEvents() const { return m_ReceiveEvent; }
    Vector3 GetMoveTargetPos() const { return m_MoveTargetPos; }

private:
    void CreatePartner(int partner_id, int side, int index, int group, bool active, bool controller);
    /// A shadow copy for the fighter or partner, registered when it arrives.
    void LoadShadow(bool partner);
    void OnShadowLoaded(Ref<SceneObject> shadow, bool partner);
    void FillRecord(AppNetFrameData::stFrame& frame, const AppNetMember& self) const;
    void TakeNewerRecord(const AppNetFrameData::stFrame& frame);
    void ApplyReceivedEvents();
    /// Most of the way toward `target`, or all of it when it is far.
    static void SteerToward(AppCharacterBase& fighter, Vector3 target);

    int m_SideId = 0;
    int m_MemberId = 0;
    Ref<SceneObject> m_Character_obj;
    Ref<Transform> m_Character_trm;
    std::shared_ptr<AppCharacterBase> m_CharacterBase;
    Ref<SceneObject> m_Partner_obj;
    Ref<Transform> m_Partner_trm;
    std::shared_ptr<AppCharacterBase> m_Partner;
    Ref<SceneObject> m_Shadow_obj;
    Ref<SceneObject> m_Shadow_pobj;
    std::shared_ptr<vqFlag> m_flag;
    std::array<stReceiveEvent, RECEIVE_EVENT_MAX> m_ReceiveEvent;
    int m_PrevRecvEventIndex = RECEIVE_EVENT_MAX - 1;
    int m_NextRecvEventIndex = 0;
    stRecodReceiveData m_ReceiveData;
    uint8_t m_LastRegistFrame = 0;
    Vector3 m_MoveTargetPos;
    Vector3 m_NoSeqMove;
    Vector3 m_MovePartnerPos;
};
