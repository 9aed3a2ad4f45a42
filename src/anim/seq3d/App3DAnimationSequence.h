#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "anim/seq3d/App3DAnimationSequenceCommand.h"
#include "base/Delegate.h"
#include "engine/scene/SceneObject.h"
#include "framework/vqFlag.h"

/// The sequence's callback setters that take one callback, for those who pass them on: (setter, callback type).
#define VQ_SEQUENCE_CALLBACK_SETTERS(X)         \
    X(SetBGMFunc, BGMPlay)                      \
    X(SetSEFunc, SoundPlay)                     \
    X(SetVoiceFunc, SoundPlay)                  \
    X(SetAthitFunc, AthitControl)               \
    X(SetEffectFunc, EffectCreate)              \
    X(SetMeshFunc, MeshDraw)                    \
    X(SetAthitOffFunc, AthitOff)                \
    X(SetComboEventFunc, ComboEventControl)     \
    X(SetCreateBulletFunc, CreateBulletControl) \
    X(SetCtrlBulletFunc, CtrlBulletControl)     \
    X(SetCtrJump, CtrJump)                      \
    X(SetRequestPartner, RequestPartner)        \
    X(SetInertiaRateFunc, CtrlInertiaRate)      \
    X(SetCreateFixTrailFunc, CreateFixTrail)    \
    X(SetBoradcastingFunc, SoundPlay)

/// The routing setters, which take a callback and the command kind it serves: (setter, callback type).
#define VQ_SEQUENCE_ROUTING_SETTERS(X)         \
    X(SetSequenceDelegate, SequenceDelegate)   \
    X(SetSequenceDelegateI, SequenceDelegateI) \
    X(SetSequenceDelegateF, SequenceDelegateF) \
    X(SetSequenceDelegateB, SequenceDelegateB) \
    X(SetSequenceDelegateC, SequenceDelegateC) \
    X(SetSequenceDelegateS, SequenceDelegateS)

namespace vqAnimationEngine {

/// Plays the timed commands of one 3D model beside its clips: each frame its clock advances and every command whose
/// time has come fires once, in array order, through the callback that the model or the fighter registered for its
/// kind. It keeps the effects and sounds it started, to end them when the motion or the state category changes.
///
/// Callbacks run inside the firing loop and may play another state or release the model; the loop then stops.
class App3DAnimationSequence : public vqBase {
public:
    static constexpr int FLAG_BIT_MAX = 31;

    enum class eState { PlayEnd };

    using BGMPlay = Delegate<void(std::string sound_name, float fate_time)>;
    /// The sound's instance id, -1 when nothing plays.
    using SoundPlay = Delegate<int(std::string sound_name, Ref<SceneObject> object)>;
    using AthitControl = Delegate<void(stSeqParam_AtHit athit_data)>;
    using AthitOff = Delegate<void(int ch)>;
    using EffectCreate = Delegate<void(stSeqParam_Effect effect_data, int64_t& handle_id, float delay)>;
    using MeshDraw = Delegate<void(std::string mesh_name, bool bDraw)>;
    using ComboEventControl = Delegate<void(stSeqParam_ComboEvent combo_data)>;
    using CreateBulletControl = Delegate<void(stSeqParam_CreateBullet bullet_data)>;
    using CtrlBulletControl = Delegate<void(stSeqParam_ControllBullet bullet_data)>;
    using CtrJump = Delegate<void()>;
    using RequestPartner = Delegate<void(stSeqParam_RequestPartner request_data)>;
    using CtrlInertiaRate = Delegate<void(float groundrate, float airrate)>;
    using CreateFixTrail = Delegate<void(stSeqParam_CreateFixTrail effect_data, int64_t& handle_id, float delay)>;
    using CameraZoomIn = Delegate<void(stSeqParam_CameraZoomIn data, float delay)>;
    using CameraZoomOut = Delegate<void(stSeqParam_CameraZoomOut data, float delay)>;
    using SequenceDelegate = Delegate<void()>;
    using SequenceDelegateI = Delegate<void(int data)>;
    using SequenceDelegateF = Delegate<void(float data)>;
    using SequenceDelegateB = Delegate<void(bool data)>;
    using SequenceDelegateC = Delegate<void(const App3DAnimationSequenceCommand& data)>;
    using SequenceDelegateS = Delegate<void(const ISeqParam& data)>;

    using Commands = Array<App3DAnimationSequenceCommand>;

    App3DAnimationSequence();

    /// The first registration of a name wins.
    void AddSequence(const std::string& key, Commands commands);
    /// A null array changes nothing.
    void ReplaceSequence(const std::string& key, Commands commands);

    void SetBGMFunc(BGMPlay callback) { m_callbacks.OnBGMPlay = std::move(callback); }
    void SetSEFunc(SoundPlay callback) { m_callbacks.OnSEPlay = std::move(callback); }
    void SetVoiceFunc(SoundPlay callback) { m_callbacks.OnVoicePlay = std::move(callback); }
    void SetAthitFunc(AthitControl callback) { m_callbacks.OnAthitControl = std::move(callback); }
    void SetEffectFunc(EffectCreate callback) { m_callbacks.OnEffectCreate = std::move(callback); }
    void SetMeshFunc(MeshDraw callback) { m_callbacks.OnMeshDraw = std::move(callback); }
    void SetAthitOffFunc(AthitOff callback) { m_callbacks.OnAthitOff = std::move(callback); }
    void SetComboEventFunc(ComboEventControl callback) { m_callbacks.OnComboEventControl = std::move(callback); }
    void SetCreateBulletFunc(CreateBulletControl callback) { m_callbacks.OnCreateBulletControl = std::move(callback); }
    void SetCtrlBulletFunc(CtrlBulletControl callback) { m_callbacks.OnCtrlBulletControl = std::move(callback); }
    void SetCtrJump(CtrJump callback) { m_callbacks.OnCtrlJump = std::move(callback); }
    void SetRequestPartner(RequestPartner callback) { m_callbacks.OnRequestPartner = std::move(callback); }
    void SetInertiaRateFunc(CtrlInertiaRate callback) { m_callbacks.OnInertiaRate = std::move(callback); }
    void SetCreateFixTrailFunc(CreateFixTrail callback) { m_callbacks.OnCreateFixTrail = std::move(callback); }
    void SetBoradcastingFunc(SoundPlay callback) { m_callbacks.OnBoardcasting = std::move(callback); }
    void SetCameraZoomInFunc(CameraZoomIn callback) { m_callbacks.OnCameraZoomIn = std::move(callback); }
    void SetCameraZoomOutFunc(CameraZoomOut callback) { m_callbacks.OnCameraZoomOut = std::move(callback); }

    // These store the callback for the kinds that take it, and ignore any other kind.
    void SetSequenceDelegate(SequenceDelegate callback, eCommand kind);
    void SetSequenceDelegateI(SequenceDelegateI callback, eCommand kind);
    void SetSequenceDelegateF(SequenceDelegateF callback, eCommand kind);
    void SetSequenceDelegateB(SequenceDelegateB callback, eCommand kind);
    void SetSequenceDelegateC(SequenceDelegateC callback, eCommand kind);
    void SetSequenceDelegateS(SequenceDelegateS callback, eCommand kind);

    /// Stand in for a sequence without a music, sound or voice callback of its own.
    static void SetDefaultBGMFunc(BGMPlay callback) { OnDefaultBGMPlay = std::move(callback); }
    static void SetDefaultSEFunc(SoundPlay callback) { OnDefaultSEPlay = std::move(callback); }
    static void SetDefaultVoiceFunc(SoundPlay callback) { OnDefaultVoicePlay = std::move(callback); }

    void SetObject(Ref<SceneObject> object) { m_object = object; }
    void SetPlayerIndex(int index) { m_player_idx = index; }
    vqSpeedRate::eType GetSpeedType() const { return m_speed_type; }
    void SetSpeedType(vqSpeedRate::eType kind) { m_speed_type = kind; }
    float GetSpeedRate() const { return m_speed_rate; }
    /// A changed rate goes on to the effects that the sequence started.
    void SetSpeedRate(float rate);

    /// Starts the state from time 0. Its commands fire from the next frame step on.
    void Play(const std::string& name);
    /// Forgets the playing state and nothing else.
    void DeletePlay();
    void Execution(float frame_time);

    /// Fires everything due by then, but no sound; -1 when nothing plays.
    float Skip(float time);
    /// Moves the clock there and fires what is due, silently. Fired commands stay fired when it goes back.
    void Sampling(float time);

    bool IsPlayEnd() const;
    bool IsFlagOn(int index) const;
    const std::string& GetPlayName() const { return m_animation_name; }

    /// Ends the effects and sounds that were to last only for the motion or the state category.
    void OnStateCategoryChanged();

    /// The commands of the kind at or after the time, in the named state or, without a name, the playing one. Null when
    /// nothing plays or nothing matches.
    Commands GetSeqList(eCommand kind, std::optional<std::string_view> state_name, float time) const;
    std::optional<App3DAnimationSequenceCommand> GetSeqFirst(eCommand kind, std::optional<std::string_view> state_name,
                                                             float time) const;
    bool IsExistSeqCommand(eCommand kind, std::optional<std::string_view> state_name, float time) const;

    /// Leaves alive effects and sounds alone.
    void Dispose() override;

private:
    struct stCurrent {
        int index = 0;
        int command_count = 0;
        int flag_point = 0;
    };

    struct stEffectHandle {
        bool operator==(const stEffectHandle&) const = default;

        int type = 0;
        int64_t handle = 0;
    };

    Commands FindCommands(std::string_view name) const;
    void FireCommands(bool mute, bool long_frame);
    void MarkFired(int index);
    void CarryOut(const Commands& commands, int index, bool mute);
    void PlaySound(const App3DAnimationSequenceCommand& command);
    /// The battle camera shakes; menus have none.
    static void ShakeBattleCamera(const stSeqParam_CameraShake& shake);
    void StartEffect(const App3DAnimationSequenceCommand& command, float delay);
    void StartFixTrail(const App3DAnimationSequenceCommand& command, float delay);
    void DeleteEffect(const App3DAnimationSequenceCommand& command);
    void RegisterEffect(int type, int64_t handle, bool del_mot, bool del_none);
    void CleanUpMotion();
    static bool IsFinalHit(const Commands& commands, int index);

    SequenceDelegate* SlotFor(eCommand kind);
    SequenceDelegateF* SlotFFor(eCommand kind);
    SequenceDelegateB* SlotBFor(eCommand kind);
    SequenceDelegateC* SlotCFor(eCommand kind);
    SequenceDelegateS* SlotSFor(eCommand kind);

    std::map<std::string, Commands, std::less<>> m_commands;
    stCurrent m_current_param;
    std::optional<vqList<bool>> m_checklist;
    float m_time = 0;
    std::string m_animation_name;
    vqFlag m_state_flag;
    vqFlag m_command_flag;
    vqFlag m_flag;
    Ref<SceneObject> m_object;
    float m_speed_rate = 1;
    vqSpeedRate::eType m_speed_type = vqSpeedRate::eType::Anything;

    /// Dropped together on release.
    struct stCallbacks {
        BGMPlay OnBGMPlay;
        SoundPlay OnSEPlay;
        SoundPlay OnVoicePlay;
        AthitControl OnAthitControl;
        EffectCreate OnEffectCreate;
        MeshDraw OnMeshDraw;
        AthitOff OnAthitOff;
        ComboEventControl OnComboEventControl;
        CreateBulletControl OnCreateBulletControl;
        CtrlBulletControl OnCtrlBulletControl;
        SequenceDelegateS OnInvicible;
        SequenceDelegateS OnSuperArmor;
        SequenceDelegateS OnCancelTimming;
        SequenceDelegateF OnStiffTime;
        SequenceDelegateC OnCtrlMove;
        SequenceDelegateC OnCtrlHoming;
        CtrJump OnCtrlJump;
        SequenceDelegateC OnRotateFront;
        SequenceDelegateB OnSwitchInvincivle;
        SequenceDelegateB OnSwitchSuperArmor;
        SequenceDelegateB OnSwitchGravity;
        SequenceDelegateC OnSwitchLanding;
        SequenceDelegateB OnChkGroundGliff;
        RequestPartner OnRequestPartner;
        SequenceDelegate OnMoveZero;
        SequenceDelegateC OnRegistPosRot;
        CtrlInertiaRate OnInertiaRate;
        SequenceDelegateC OnFaceChange;
        CreateFixTrail OnCreateFixTrail;
        SoundPlay OnBoardcasting;
        SequenceDelegateC OnRotateReverse;
        SequenceDelegateB OnNAInvincible;
        SequenceDelegateC OnSetInertiaVec;
        SequenceDelegateC OnGravityRate;
        SequenceDelegateB OnImmovable;
        SequenceDelegateB OnNoExtruction;
        SequenceDelegateB OnShadowOff;
        SequenceDelegateB OnCancelChgAnimPos;
        SequenceDelegateB OnStartBC_SP;
        CameraZoomIn OnCameraZoomIn;
        CameraZoomOut OnCameraZoomOut;
        SequenceDelegateC OnCancelGimmick;
        SequenceDelegateC OnChaseLeader;
        SequenceDelegateB OnDontCatch;
    };
    stCallbacks m_callbacks;

    vqList<stEffectHandle> m_effect_handles;
    vqList<stEffectHandle> m_effect_handles_delete_on_motchange;
    vqList<stEffectHandle> m_effect_handles_delete_on_statechange;
    vqList<int> m_se_handles_delete_on_motchange;
    vqList<int> m_se_handles_delete_on_statechange;
    int m_player_idx = -1;

    /// Counts the plays and releases, so that a firing loop sees that a callback changed what plays.
    uint64_t m_play_serial = 0;

    static inline BGMPlay OnDefaultBGMPlay;
    static inline SoundPlay OnDefaultSEPlay;
    static inline SoundPlay OnDefaultVoicePlay;
};

} // namespace vqAnimationEngine
