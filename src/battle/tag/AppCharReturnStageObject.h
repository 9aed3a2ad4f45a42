#pragma once

#include <memory>
#include <string_view>

#include "effects/AppEffectHandle.h"
#include "engine/scene/Ref.h"
#include "framework/vqBase.h"

class AppBattleLoader;
class MeshRenderer;
class SceneObject;
class Transform;

/// The platform under a fighter that rides back onto the stage after a ring-out, with its glow. It blinks while the
/// ride runs out and goes when it ends. The stage keeps four and hands one to each side that returns.
class AppCharReturnStageObject : public vqBase {
public:
    static constexpr std::string_view RETURN_OBJECT_NAME = "SK_CMN00_respawnA";
    static constexpr std::string_view RETURN_OBJECT_PATH = "BackGround/CMN00/SK_CMN00_respawnA";
    /// How long it stays visible while blinking.
    static constexpr float BLINK_TO_INVISIBLE_TIME = 0.1f;
    /// How long it stays invisible while blinking.
    static constexpr float BLINK_TO_VISIBLE_TIME = 0.08f;
    static constexpr int GLOW_EFFECT = 0x19A3F4A6;

    /// Loads and unloads through the stage's loader.
    explicit AppCharReturnStageObject(std::weak_ptr<AppBattleLoader> stage_loader = {});

    void Load();
    /// Takes its instance once the stage has loaded.
    void Initialize();
    /// Rides under `parent` for team `side`.
    void Start(int side, Ref<Transform> parent);
    void Blink();
    void Execution();
    void End();
    /// -1 while it is free.
    int GetParentSide() const { return m_ParentSide; }
    void Unload();
    void Dispose() override;

    Ref<SceneObject> GetInstance() const { return m_InstObject; }
    bool IsShow() const { return m_IsShow; }
    bool IsBlink() const { return m_IsBlink; }
    AppEffectHandle GetEffectId() const { return m_EffectId; }

private:
    void RegistUnderStage();
    void DeleteEffect();

    std::weak_ptr<AppBattleLoader> m_stage_loader;
    Ref<SceneObject> m_InstObject;
    int m_ParentSide = -1;
    Ref<Transform> m_ParentTransform;
    Ref<SceneObject> m_NullBone;
    Ref<MeshRenderer> m_Renderer;
    bool m_IsShow = false;
    bool m_IsBlink = false;
    float m_Time = 0;
    AppEffectHandle m_EffectId;
};
