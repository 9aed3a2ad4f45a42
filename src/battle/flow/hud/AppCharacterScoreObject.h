#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "framework/object/vqScriptBase.h"

class AppImageStyleComponent;
class AppPlayer;
class AppSupportCardBase;
class AppTeamManager;
class AppUIParticleEffectParentComponent;
class ClipPlayer;
class Image;
class RectTransform;
class Slider;
class Sprite;
namespace vqGui {
class AppTextComponent;
class vqImageComponent;
} // namespace vqGui

/// A member's HP as a part of its maximum; 0 for a member without a maximum.
float GetHpRate(const AppTeamManager& teams, int team, int member);

/// One character icon of a team's panel, with its HP gauge, danger mark and special-attack gauge.
struct AppBattleCharacterIconObject {
    enum class eExChargeState { None, MaxLoop, Lost };
    /// The tints of the icon, in its style's colour list.
    enum eColorType { COLOR_NORMAL, COLOR_OUT };
    /// The gauge's colours, in its style's colour list.
    enum eGaugeColor { GAUGE_HEALTHY, GAUGE_WOUNDED, GAUGE_DANGER };

    static constexpr char EXCHARGED_ANIMATION[] = "ScoreObjectChargeFinishAnimation";
    static constexpr char EXCHARGED_IDRING_ANIMATION[] = "ScoreObjectSChargedEffectAnimation";

    static void Describe(Fields<AppBattleCharacterIconObject>& fields);

    void Initialize();
    void SetColorType(int type);
    void DrawHpGauge(bool draw);
    void SetHpRate(float hp_rate);
    void UpdateHpRateColor();
    bool IsGaugeDanger() const;
    float GetGaugeValue() const;
    float GetDangerRate() const;
    void UpdateSpGauge(float rate);
    void SetIconSprite(Ref<Sprite> sprite);
    Ref<Sprite> GetIconSprite() const;

    Ref<Slider> Gauge;
    Ref<Image> GaugeRect;
    Ref<AppImageStyleComponent> GaugeColor;
    Ref<SceneObject> DangerObject;
    Ref<vqGui::vqImageComponent> CharIconImage;
    Ref<Image> SpGaugeRect;
    Ref<AppUIParticleEffectParentComponent> ChargeEffect;
    float ChargeEffectScale = 1;

    float HPRate = -1;
    eExChargeState ChargeState = eExChargeState::None;
    Ref<AppUIParticleEffectParentComponent> m_charge_effect;
};

/// One stock mark of a panel: lit while the life is left.
class AppStockObjectComponent : public vqScriptBase {
public:
    static void Describe(Fields<AppStockObjectComponent>& fields);

    void On();
    void Off();
    bool IsOn() const;
    void SetColor(Color color);
    Ref<RectTransform> GetRectTransform();

    Ref<SceneObject> StockCenter;
    Ref<Image> StockOn;
    Ref<Image> StockBase;

private:
    Ref<RectTransform> m_rect_transform;
};

/// A strip of buff and debuff icons, each for a support card's skill, grey while the skill rests.
class AppStatusIconObjectComponent : public vqScriptBase {
public:
    struct stStatusIcon {
        Ref<SceneObject> obj;
        Ref<Image> image;
        int id = -1;
        bool active = false;
        std::shared_ptr<AppSupportCardBase> sup_card;
    };

    static void Describe(Fields<AppStatusIconObjectComponent>& fields);

    void SetSprite(int idx, std::shared_ptr<AppSupportCardBase> card, int id, Ref<Sprite> sprite, bool active);
    void SetActiveStatus(int idx, bool active);
    void ClearStatus();
    int GetIconMaxNum() const { return m_MaxNum; }
    void Execution();

    std::vector<Ref<SceneObject>> m_StatusIconObjects;

protected:
    void OnCreate() override;

private:
    bool IsIndex(int idx) const { return idx >= 0 && idx < m_MaxNum; }

    std::vector<stStatusIcon> m_StatusIcon;
    int m_MaxNum = 0;
};

/// A condition badge.
class AppConditionComponent : public vqScriptBase {
public:
    static void Describe(Fields<AppConditionComponent>& fields);

    Ref<Image> Aura;
    Ref<Image> Sprite;
};

/// A team's status panel: its colour and player's name, its stock, and the icons of its fighter on the stage and of
/// the partner with their gauges. It greys when the fighter is rung out, blackens when the team is out, and shakes
/// when the fighter is hit.
class AppCharacterScoreObject : public vqScriptBase {
public:
    static constexpr char CONDITION_OBJECT_MAIN_PATH[] = "Blueprints/Battle/MainCondition";
    static constexpr char CONDITION_OBJECT_SUB_PATH[] = "Blueprints/Battle/SubCondition";
    static constexpr char LOSE_ANIMATION[] = "PlayerLoseAnimation";
    static constexpr float STOCK_SPACING = -42;

    struct stUIShake {
        Vector2 shake_move;
        int shake_type = 0;
        Vector2 shake_power;
        float shake_time = 0;
        float shake_timer = 0;
    };

    static void Describe(Fields<AppCharacterScoreObject>& fields);

    // Set-up
    void Initialize(Ref<Transform> parent, Vector3 anchorpos, Vector3 scall);
    void SetTeamIndex(int team_idx);
    void SetColor(Color /*color*/) {}
    void SetUserName(const std::string& user_name);
    void SetHPRate(float hp_rate, bool active_chara);
    void SetContinueCountFirst();
    void SetContinueCount(int count);
    void SetIconSprite(Ref<Sprite> sprite_main, Ref<Sprite> sprite_sub);
    void CreateConditions() {}
    void SetConditionOff() {}

    // Each frame
    void Execution(int team_idx, const std::shared_ptr<AppPlayer>& player_main,
                   const std::shared_ptr<AppPlayer>& player_sub, float delta_time);
    void UpdateFrame(bool bGameover, bool bRingout);

    // Events
    void ChangeActiveCharacter();
    void SetDsq();
    void UpdateHPRate();
    void StartShake(float time, float px, float py);

    Ref<RectTransform> GetRectTrans() const { return m_RectTrans; }
    Ref<RectTransform> GetBaseRectTrans() const { return m_BaseRectTrans; }
    int GetContinueCountNum() const { return m_continue_count_num; }
    const std::vector<Ref<AppStockObjectComponent>>& GetContinueCounts() const { return m_continue_counts; }
    bool IsShaking() const { return m_UIShake.shake_time > 0; }

    // Placed in the blueprint.
    Ref<AppStockObjectComponent> Stock;
    Ref<Image> FrameBase;
    Ref<Image> UserColor;
    AppBattleCharacterIconObject MainCharacterUI;
    AppBattleCharacterIconObject SubCharacterUI;
    Ref<SceneObject> SubCharacterObj;
    Ref<ClipPlayer> LoseIcon;
    Ref<ClipPlayer> DsqIcon;
    Ref<vqGui::AppTextComponent> UserName;

private:
    /// Both icons out of the fight, as a lost or disqualified team shows them.
    void ShowOut(const Ref<ClipPlayer>& mark);
    void StepShake();

    Color m_DefaultColor;
    Color m_RingOutColor;
    Color m_GameOverColor;
    bool m_bEndLoseAnim = false;
    bool m_bEndDsqAnim = false;
    std::vector<Ref<AppStockObjectComponent>> m_continue_counts;
    int m_continue_count_num = 0;
    int m_team_idx = 0;
    Ref<AppStatusIconObjectComponent> m_status_icon;
    std::map<int, Ref<Sprite>> m_status_icon_list;
    stUIShake m_UIShake;
    Ref<RectTransform> m_RectTrans;
    Ref<RectTransform> m_BaseRectTrans;
    Vector3 m_ScreenPos;
    std::shared_ptr<AppTeamManager> m_team_manager;
};
