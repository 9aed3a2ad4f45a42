#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "anim/seq2d/App2DAnimSeqAssets.h"
#include "anim/seq2d/App2DObject.h"
#include "anim/seq2d/AppPlayingList.h"
#include "base/Routine.h"
#include "engine/scene/Ref.h"
#include "framework/container/vqList.h"
#include "framework/vqFlag.h"

class AppTimer;
class SceneObject;

namespace App2DAnimSeq {

class App2DObjectAnimation;
class App3DObject;
class AppObjectBase;

/// Plays one 2D sequence: it loads the root asset, makes the display objects under four parents of its own in the
/// screen hierarchy, and runs one named animation at a time, firing each command once when the clock reaches it. It can
/// jump to any time: forward it fires what it passes, back it undoes what it passes through requests to the objects. It
/// comes from `Make`, and is usually taken from `AppRootObjectCache` through a holder.
class AppRootObject : public vqBase {
public:
    static constexpr float DEFAULT_FPS = 30.0f;
    /// One frame: the least a command lasts, the least length of an animation, and how late a clip may still start at
    /// 0.
    static constexpr float DEFAULT_COMMAND_TIME = 1.0f / DEFAULT_FPS;

    /// Called by trigger commands with the player, the clock when the command fired, and the command.
    using CommandTriggerFunc = Delegate<void(AppRootObject& root, float time, const CommandRef& cmd_prm)>;

    /// The trigger callbacks of one animation, one slot per trigger index.
    class AppCmdTrgFunc : public vqBase {
    public:
        void Set(int func_idx, CommandTriggerFunc func);
        void Call(int func_idx, AppRootObject& root_obj, float time, const CommandRef& cmd_prm) const;
        void Clear();
        void Dispose() override { Clear(); }

        std::string anm_name;
        int32_t anm_id = 0;
        Array<CommandTriggerFunc> func_list;
    };

    AppRootObject();

    // Life

    /// Once; a second call does nothing.
    void Load(std::string path);
    bool IsLoaded() const;
    /// The sequence's resource was not there: the player will never load.
    bool IsLoadFailed() const { return m_IsLoadFailed; }
    /// For a loaded player: parents, objects under them, and a trigger table per animation. 2D objects go under the
    /// back parent when `create_back_parent`, else the front one.
    void Initialize(bool create_back_parent);
    bool IsInitizlie() const { return m_IsInit; }
    static bool IsEnable(const std::shared_ptr<AppRootObject>& obj) { return obj && obj->IsInitizlie(); }

    void CreateParentObject();
    void DestroyParentObject();
    Ref<SceneObject> GetParentObject2DFront() const { return m_2DFrontParentObject; }
    Ref<SceneObject> GetParentObject2DBack() const { return m_2DBackParentObject; }
    Ref<SceneObject> GetParentObject3DFront() const { return m_3DFrontParentObject; }
    Ref<SceneObject> GetParentObject3DBack() const { return m_3DBackParentObject; }

    /// Back to a new player that keeps its parents.
    void Clear();
    void Dispose() override;

    bool GetIsUsingInProduction() const { return m_is_using_in_production; }
    void SetIsUsingInProduction(bool flag);
    /// Changes each time the player is taken, given back or disposed: a holder knows by it that the player is still
    /// its.
    int GetLendCount() const { return m_LendCount; }
    /// Unbinds every trigger callback, for the next holder.
    void ClearCommandTriggerFuncs();

    // Playing

    /// From time 0. False for a name the sequence lacks, which leaves the previous animation selected.
    bool Play(std::string_view anim_name);
    /// One frame.
    void Execution();
    /// To an absolute time of the animation; back in time it samples.
    void Execution(float time);
    void Stop() { m_IsPlay = false; }
    /// To the end, and stops what is flagged to stop on a skip.
    void Skip();
    /// To a time of the animation, firing what a jump forward passes and undoing what a jump back passes.
    void Sampling(float time);
    /// Clock to 0 and objects to their set-up state; the animation stays selected.
    void Reset();
    /// Objects back to their blueprints, parents shown, no animation selected.
    void Revert();

    void SetSpeedRate(float rate) { m_SpeedRate = rate >= 0 ? rate : 0; }
    float GetSpeedRate() const { return m_SpeedRate; }
    bool IsPlaying() const { return m_IsPlay; }
    bool IsEnd() const;
    bool IsLoop() const { return m_CurAnimationParam && m_CurAnimationParam->is_loop; }
    int GetLoopCount() const { return m_LoopCount; }
    const std::string& GetCurrentAnimationName() const { return m_CurAnimationName; }
    float GetAnimationTime() const;
    float GetAnimationLength() const { return GetAnimationLength(m_CurAnimationIndex); }
    float GetAnimationLength(int idx) const;
    float GetAnimationLength(std::string_view name) const;

    // Look-ups by name

    static bool Is2DObjectName(std::string_view name) { return IsNameOf(name, '2'); }
    static bool Is3DObjectName(std::string_view name) { return IsNameOf(name, '3'); }
    std::shared_ptr<App2DObjectAnimation> GetNameTo2DObjectAnimation(std::string_view name) const;
    std::shared_ptr<App2DObject> GetNameTo2DObject(std::string_view name) const;
    std::shared_ptr<App3DObject> GetNameTo3DObject(std::string_view name) const;
    std::shared_ptr<AppObjectBase> GetNameToObject(std::string_view name) const;
    /// The image entry of that name in the first 2D object that has it, or null.
    App2DObjectImage::Param* GetNameToImageParam(std::string_view name) const;
    Ref<Graphic> GetNameToImage(std::string_view name) const;
    Ref<SceneObject> GetNameToRootObject(std::string_view name) const;
    bool IsFront2DObject(std::string_view name) const;
    bool IsBack2DObject(std::string_view name) const;
    static int32_t GetUniqueId(std::string_view s);
    static std::string GetRootToObjectName(Ref<SceneObject> obj, Ref<SceneObject> root);
    static const std::string& GetCommandObjectName(const AppCommandParam* cmd);
    static int32_t GetCommandObjectId(const AppCommandParam* cmd);

    const vqList<std::shared_ptr<App2DObject>>* Get2DObjectList() const { return m_2DObjectList.get(); }
    const vqList<std::shared_ptr<App3DObject>>* Get3DObjectList() const { return m_3DObjectList.get(); }
    const App2DAnimSeqRootObjectScriptable* GetParam() const { return m_Param.Get(); }

    // Commands and triggers

    void CheckSequenceCommand();
    void StartSequenceCommand(const CommandRef& cmd_prm, float now_time);
    float GetCommandEndTime(int anim_idx, const AppCommandParam* prm) const;
    float GetCommandEndTime(std::string_view anim_name, const AppCommandParam* prm) const;
    /// A label drawn from the first `label_max` labels that are not empty; empty when all are.
    static std::string GetSoundLabel(const Array<std::string>& labels, int label_max);

    bool PreviousSequenceCommand(AppObjectRequest* req, const CommandRef& cmd_prm, float time, int anim_idx);
    bool InterimSequenceCommand(AppObjectRequest* req, const CommandRef& cmd_prm, float time, int anim_idx) const;
    CommandRef GetPreCommandParam(int anim_idx, const AppCommandParam* prm) const;
    CommandRef GetPreCommandParam(int anim_idx, eCmdId cmd_id, float time, std::string_view obj_name) const;
    static CommandRef CheckTimeCommandParam(const vqList<CommandRef>* prm_list, bool is_first);

    void SetCommandTriggerFunc(std::string_view anim_name, int func_idx, CommandTriggerFunc func);
    AppCmdTrgFunc* GetCommandTrigger(std::string_view anim_name) const;
    void CallCommandTrigger(std::string_view anim_name, int func_idx, float time, const CommandRef& cmd_prm);

    /// For what a trigger callback starts on behalf of its command.
    void AddPlayingEffect(const CommandRef& command, int64_t handle, std::initializer_list<eClearFlag> flag);
    void AddPlayingAudio(const CommandRef& command, int handle, std::initializer_list<eClearFlag> flag);
    void DeleteAllEffect() { m_EffectList->Clear(); }

    const AppEffectList& GetEffectList() const { return *m_EffectList; }
    const AppAudioList& GetAudioList() const { return *m_AudioList; }

private:
    static bool IsNameOf(std::string_view name, char kind) {
        return name.size() > 2 && name[0] == kind && name[1] == 'D';
    }

    Routine LoadRoutine(std::string path);
    void PreloadCommands();

    /// Steps the display objects by the clock's last advance.
    void ExecutionObjects(float delta);

    const App2DAnimSeqCommandScriptable* GetCommandList(int anim_idx) const;
    const App2DAnimSeqCommandScriptable* GetCurrentCommandList() const { return GetCommandList(m_CurAnimationIndex); }
    bool IsFired(int k) const { return m_CommandFlag->Check(k / 32, k % 32); }
    void SetFired(int k, bool fired) { m_CommandFlag->Set(k / 32, k % 32, fired); }

    void Place(const CommandRef& cmd_prm, AppObjectBase& object, bool is_change_layer);
    void StartEffect(const CommandRef& cmd_prm, float now_time);
    void StartSound(const CommandRef& cmd_prm);
    void ChangeImageStyle(const AppCommandParam& cmd_prm, bool to_first) const;
    void ClearTriggers();

    /// Where the target of a request stood when it was set up.
    Vector3 GetSetUpPosition(std::string_view name, const AppObjectRequest& req) const;

    /// The request that a jump back writes for a command: its image's when it names one, else its object's.
    AppObjectRequest* FindRequest(const AppCommandParam& cmd_prm) const;

    Ref<App2DAnimSeqRootObjectScriptable> m_Param;
    Ref<SceneObject> m_2DFrontParentObject;
    Ref<SceneObject> m_2DBackParentObject;
    Ref<SceneObject> m_3DFrontParentObject;
    Ref<SceneObject> m_3DBackParentObject;
    std::shared_ptr<vqList<std::shared_ptr<App2DObject>>> m_2DObjectList;
    std::shared_ptr<vqList<std::shared_ptr<App3DObject>>> m_3DObjectList;
    std::string m_CurAnimationName;
    int m_CurAnimationIndex = -1;
    std::shared_ptr<AppAnimationParam> m_CurAnimationParam;
    float m_CurAnimationEndTime = 0;
    bool m_IsPlay = false;
    std::shared_ptr<AppTimer> m_Time;
    std::shared_ptr<vqFlag> m_CommandFlag;
    float m_PreTime = 0;
    float m_SpeedRate = 1;
    int m_LoopCount = 0;
    bool m_IsCallLoad = false;
    bool m_IsLoadFailed = false;
    bool m_IsInit = false;
    std::shared_ptr<AppEffectList> m_EffectList;
    std::shared_ptr<AppAudioList> m_AudioList;
    std::shared_ptr<vqList<std::shared_ptr<AppCmdTrgFunc>>> m_ComandTrigger;
    bool m_is_using_in_production = false;
    int m_LendCount = 0;
    int m_PlayCount = 0; ///< Counts what restarts the fired set, for a firing loop whose callback did so.
};

} // namespace App2DAnimSeq
