#pragma once

#include <memory>
#include <string>

#include "effects/AppEffectHandleAccess.h"
#include "effects/local/AppLocalEffectSeqParam.h"
#include "effects/object/AppEffectObject.h"
#include "effects/pool/AppEffectControllerBase.h"
#include "framework/task/vqObjectTask.h"

/// What an effect command of a 2D sequence holds: `prm_i`, `prm_f`, `prm_s` and `prm_v` arrays and its flag bits.
template <class Command>
concept AppEffectCommand = requires(const Command command, int bit) {
    command.prm_i;
    command.prm_f;
    command.prm_s;
    command.prm_v;
    { command.CheckFlag(bit) } -> std::convertible_to<bool>;
};

namespace AppEffect {

/// The pool of menu effects. Its blueprints are named by path and id, loaded the first time an effect needs them,
/// and shown under the 3D roots of the menu canvases. It never takes a running effect's slot.
class AppLocalEffectController : public AppEffectControllerBase<AppLocalEffectObject> {
public:
    using CallBack = AppEffectObjectBase::CallBack;

    explicit AppLocalEffectController(unsigned create_count);

    /// The blueprint that a 2D sequence's effect command names.
    template <AppEffectCommand Command>
    void Load(const Command& param);
    void Load(int id, const std::string& path);

    AppEffectHandle Create(Ref<SceneObject> root_object, Vector3 position, Quaternion rotation, Vector3 scale,
                           CallBack release_call_back, const AppLocalEffectSeqParam& option_data, float trail_life_time,
                           float delay);
};

} // namespace AppEffect

/// The menus' and productions' effects, beside the battle's effect manager. A per-frame task; its operations are
/// static and make it on first use.
class AppLocalEffectManager : public vqObjectTask, public AppEffectHandleAccess<AppLocalEffectManager> {
public:
    using AppEffectHandleAccess<AppLocalEffectManager>::Delete;

    using stSeqParam_Effect = AppLocalEffectSeqParam;

    static constexpr unsigned CREATE_COUNT = 50;
    static constexpr unsigned LOAD_CACHE_COUNT = 150;
    static constexpr int PRIORITY = 30;

    static AppLocalEffectManager& GetInstance();
    /// Ends the manager as the program's end does: it holds itself, so the task list letting go of it is not enough.
    static void DeleteInstance();
    static AppEffect::AppLocalEffectController& GetController() { return *GetInstance().m_controller; }

    void OnConstructed() override;
    void Execution() override { m_controller->Execution(); }
    void PostExecution() override { m_controller->PostExecution(); }
    void PauseExecution() override { m_controller->Execution(); }
    void PauseInitializeProcess() override;
    void PauseTerminateProcess() override;
    void Dispose() override;

    static AppEffectHandle Regist_R_O_D(Ref<SceneObject> root_object, const stSeqParam_Effect& option_data,
                                        float delay);

    template <AppEffectCommand Command>
    static void Load(const Command& param) {
        GetController().Load(param);
    }
    static void Load(int id, const std::string& path) { GetController().Load(id, path); }

    /// A 2D sequence command as an option record. The command's attach bit is stored inverted: without it the effect
    /// follows.
    template <AppEffectCommand Command>
    static stSeqParam_Effect ConvertCommandToSeqParam(const Command& cmd_prm);

    static void Delete(bool is_cache_delete);

    // The bits of a 2D command's flags that an effect command reads.
    static constexpr int FLAG_IS_ATTACH = 4;
    static constexpr int FLAG_IS_FIXED_PR = 5;
    static constexpr int FLAG_ACTIVE_3D_BACK = 6;

    // Where an effect command keeps what it names.
    static constexpr int PATH_STRING = 4;
    static constexpr int BONE_STRING = 2;

    /// An element of a command's array; the empty value where the array is short.
    template <class Array>
    static auto At(const Array& array, int index) {
        using Element = std::remove_cvref_t<decltype(array[0])>;
        return array && index < array.Length() ? array[index] : Element{};
    }

private:
    static inline std::shared_ptr<AppLocalEffectManager> m_instance;
    std::shared_ptr<AppEffect::AppLocalEffectController> m_controller;
};

template <AppEffectCommand Command>
void AppEffect::AppLocalEffectController::Load(const Command& param) {
    Load(AppLocalEffectManager::At(param.prm_i, 0),
         AppLocalEffectManager::At(param.prm_s, AppLocalEffectManager::PATH_STRING));
}

template <AppEffectCommand Command>
AppLocalEffectManager::stSeqParam_Effect AppLocalEffectManager::ConvertCommandToSeqParam(const Command& cmd_prm) {
    stSeqParam_Effect record;
    record.path = At(cmd_prm.prm_s, PATH_STRING);
    record.id = At(cmd_prm.prm_i, 0);
    record.localPos = At(cmd_prm.prm_v, 0);
    record.localRot = At(cmd_prm.prm_v, 1);
    record.localScle = At(cmd_prm.prm_v, 2);
    record.bone = At(cmd_prm.prm_s, BONE_STRING);
    record.life = At(cmd_prm.prm_f, 0);
    // Stored inverted: a command without the bit makes an effect that follows.
    record.is_attach = !cmd_prm.CheckFlag(FLAG_IS_ATTACH);
    record.is_fixed_pr = cmd_prm.CheckFlag(FLAG_IS_FIXED_PR);
    record.spawn_back = cmd_prm.CheckFlag(FLAG_ACTIVE_3D_BACK);
    record.fix_time = At(cmd_prm.prm_f, 1);
    record.fix_pos = At(cmd_prm.prm_v, 3);
    record.fix_rot = {At(cmd_prm.prm_f, 5), At(cmd_prm.prm_f, 6), At(cmd_prm.prm_f, 7)};
    record.speed_type = static_cast<vqSpeedRate::eType>(At(cmd_prm.prm_i, 1));
    record.pause_level = At(cmd_prm.prm_i, 2);
    record.fade_time = At(cmd_prm.prm_f, 2);
    record.loop_cut_time = At(cmd_prm.prm_f, 3);
    record.attack_cancell = At(cmd_prm.prm_f, 4);
    record.play_speed = 1;
    record.is_2d_object = false;
    return record;
}
