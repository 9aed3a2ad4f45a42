#pragma once

#include <memory>
#include <string>
#include <vector>

#include "effects/AppEffectController.h"
#include "effects/AppEffectFileData.h"
#include "effects/AppEffectHandleAccess.h"
#include "framework/task/vqObjectTask.h"

/// What the fixed-placement set-up needs of an effect command's option record.
template <class T>
concept iEffectParam = requires(T data, const T constant, std::string name, Vector3 vector, bool flag) {
    data.SetBoneName(name);
    data.SetLocalPosition(vector);
    { constant.GetLocalPosition() } -> std::convertible_to<Vector3>;
    data.SetLocalRotation(vector);
    { constant.GetLocalRotation() } -> std::convertible_to<Vector3>;
    data.SetIsAttach(flag);
    { constant.GetIsAttach() } -> std::convertible_to<bool>;
    { constant.GetIsFixedPattern() } -> std::convertible_to<bool>;
    { constant.GetFixPosition() } -> std::convertible_to<Vector3>;
    { constant.GetFixRotation() } -> std::convertible_to<Vector3>;
    { constant.IsReverseRotX() } -> std::convertible_to<bool>;
    { constant.IsReverseRotY() } -> std::convertible_to<bool>;
    { constant.IsReverseRotZ() } -> std::convertible_to<bool>;
    data.SetReverseRotX(flag);
    data.SetReverseRotY(flag);
    data.SetReverseRotZ(flag);
};

/// The one way the game shows 3D particle effects in battles and 3D menu scenes. Callers name an effect by its id and
/// get a handle, with which they move, fade, speed up or delete that one effect. A per-frame task; everything goes
/// through its static operations, which make it on first use.
class AppEffectManager : public vqObjectTask, public AppEffectHandleAccess<AppEffectManager> {
public:
    using AppEffectHandleAccess<AppEffectManager>::Delete;

    using OnLoaded = AppEffect::AppEffectController::OnLoaded;
    using CallBack = AppEffect::AppEffectObjectBase::CallBack;

    static constexpr unsigned CREATE_COUNT = 50;
    static constexpr unsigned LOAD_CACHE_COUNT = 150;
    static constexpr const char* EFFECT_ID_LIST_DIR = "Effect/IDData/";
    static constexpr const char* EFFECT_PATH_LIST_PATH = "Effect/EffectPathList";
    static constexpr const char* EFFECT_OPTION_LIST_PATH = "Effect/EffectOptionList";
    static constexpr int NONE_ID = 0;
    static constexpr int PRIORITY = 30;
    static constexpr int CACHE_TAG = 5;

    static AppEffectManager& GetInstance();
    /// Ends the manager as the program's end does: it holds itself, so the task list letting go of it is not enough.
    static void DeleteInstance();
    static AppEffect::AppEffectController& GetController() { return *GetInstance().m_controller; }

    void OnConstructed() override;
    void Execution() override;
    void PostExecution() override;
    void PauseExecution() override;
    void PauseInitializeProcess() override;
    void PauseTerminateProcess() override;
    void Dispose() override;

    // Registration: R root, D delay, O option record, P position, A Euler angles, Q quaternion, S scale, C release
    // callback, T trail time. NO_EFFECT when nothing was made.

    static AppEffectHandle Regist(int id);
    static AppEffectHandle Regist_R(int id, Ref<SceneObject> root_object);
    static AppEffectHandle Regist_R_D(int id, Ref<SceneObject> root_object, float delay);
    static AppEffectHandle Regist_R_O(int id, Ref<SceneObject> root_object, stSeqParam_Effect option_data);
    static AppEffectHandle Regist_R_O_D(int id, Ref<SceneObject> root_object, stSeqParam_Effect option_data,
                                        float delay);
    static AppEffectHandle Regist_R_P_A_S(int id, Ref<SceneObject> root_object, Vector3 position, Vector3 angle,
                                          Vector3 scale);
    static AppEffectHandle Regist_R_P_Q_S(int id, Ref<SceneObject> root_object, Vector3 position, Quaternion quaternion,
                                          Vector3 scale);
    static AppEffectHandle Regist_R_P_Q_S_D(int id, Ref<SceneObject> root_object, Vector3 position,
                                            Quaternion quaternion, Vector3 scale, float delay);
    static AppEffectHandle Regist_P_A_S(int id, Vector3 position, Vector3 angle, Vector3 scale);
    static AppEffectHandle Regist_P_Q_S(int id, Vector3 position, Quaternion quaternion, Vector3 scale);
    static AppEffectHandle Regist_R_C(int id, Ref<SceneObject> root_object, CallBack release_call_back);
    static AppEffectHandle Regist_C(int id, CallBack release_call_back);
    static AppEffectHandle Regist_P_A_S_C(int id, Vector3 position, Vector3 angle, Vector3 scale,
                                          CallBack release_call_back);
    static AppEffectHandle Regist_P_Q_S_C(int id, Vector3 position, Quaternion quaternion, Vector3 scale,
                                          CallBack release_call_back);
    static AppEffectHandle Regist_P_Q_S_T(int id, Vector3 position, Quaternion quaternion, Vector3 scale,
                                          float trail_time);

    // The whole pool, and loading

    /// With the flag the loaded blueprints go too, and every id needs loading again.
    static void Delete(bool is_cache_delete);
    static void AbortLoad() { GetController().AbortLoad(); }
    static int64_t LoadBattleResource(const AppBattleSetting& battle_setting, OnLoaded on_loaded) {
        return GetController().LoadBattleResource(battle_setting, std::move(on_loaded));
    }
    static int64_t LoadMenuCharacterResource(const vqList<int>& id_list, std::vector<int> load_id_list,
                                             OnLoaded on_loaded) {
        return GetController().LoadMenuCharacterResource(id_list, std::move(load_id_list), std::move(on_loaded));
    }
    static std::string ResourceIDNameToIDDataName(const std::string& resource_id_str) {
        return AppEffect::AppEffectController::ID_DATA_PREFIX + resource_id_str;
    }

    // Quality

    static AppConst::ePerformanceType GetPerformanceType() {
        return AppEffect::AppEffectController::GetPerformanceType();
    }
    static void SetPerformanceType(AppConst::ePerformanceType type);

    /// Whether work that may be thinned out runs in this frame.
    static bool CheckUpdateEnable();

    /// Readies a sequence command's record and its bone before the effect is registered: a fixed pattern goes on the
    /// null bone at its fixed place, an effect that doesn't follow is placed once where the bone stands, and mirrored
    /// axes are negated.
    template <iEffectParam T>
    static void SetupFixParam(T& data, Ref<SceneObject>& bone, Ref<SceneObject> null_bone,
                              const std::string& null_bone_name);

private:
    static void SetupFixRotation(Vector3& rotation, bool reverse_x, bool reverse_y, bool reverse_z);

    static inline std::shared_ptr<AppEffectManager> m_instance;
    std::shared_ptr<AppEffect::AppEffectController> m_controller;
};

template <iEffectParam T>
void AppEffectManager::SetupFixParam(T& data, Ref<SceneObject>& bone, Ref<SceneObject> null_bone,
                                     const std::string& null_bone_name) {
    if (data.GetIsFixedPattern()) {
        bone = null_bone;
        data.SetBoneName(null_bone_name);
        data.SetIsAttach(true);
        data.SetLocalPosition(data.GetFixPosition());
        data.SetLocalRotation(Quaternion::FromEuler(data.GetFixRotation()).ToEuler());
    } else if (!data.GetIsAttach() && bone) {
        const Ref<Transform> pose = bone->GetTransform();
        const Quaternion rotation = pose->GetRotation();
        data.SetLocalPosition(rotation * data.GetLocalPosition() + pose->GetPosition());
        data.SetLocalRotation((rotation * Quaternion::FromEuler(data.GetLocalRotation())).ToEuler());
        bone = nullptr;
    }
    Vector3 rotation = data.GetLocalRotation();
    SetupFixRotation(rotation, data.IsReverseRotX(), data.IsReverseRotY(), data.IsReverseRotZ());
    data.SetLocalRotation(rotation);
}
