#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "menus/supportcard/AppMenuStrengthConfirmWindow.h"
#include "menus/supportcard/AppMenuSupportCardGrowthMenu.h"
#include "menus/supportcard/strength/AppMenuSupportCardStrengthMaterialInfo.h"
#include "storage/rows/RowsFwd.h"
#include "storage/user/AppUserDataUtil.h"

class AppButton;
class AppImageStyleComponent;
class AppLabelStyleComponent;
class AppMenuHttpReqUserSupportCardUpgradeFlow;
class AppMenuSupportCardStrengthWarningWindow;
class Slider;
namespace vqGui {
class AppTextComponent;
}

/// Raising one support card's level: the player picks a level between the card's own and its cap with a slider, steps
/// or MAX, sees its attack and defence then, the sparks and gold it takes against what the player owns, and
/// strengthens once both suffice, after a warning when another copy is strengthened or broken already. The server
/// raises the card; a production shows the values before and after.
class AppMenuSupportCardStrength : public AppMenuSupportCardGrowthMenu {
public:
    static constexpr int MAX_MATERIAL_TYPE = 5;
    static constexpr char MATERIAL_PATH[] = "Blueprints/SupportCardStrength/SupportCardStrengthMaterialFracIcon";

    enum class eStatusID {
        Invalid,
        Standby,
        Active,
        EndMenu,
        NowStrength,
        Detail,
        StrengthConfirm,
        LimitBreakWarning,
        StrengthWarning
    };
    enum class eButtonID { LevelDown, LevelUp, Strength, MaxLevel, SceneImage, WindowTopPri = 100 };
    enum class eStrengthState { None, Strength, NoGold, NoMaterial, NoGoldAndMaterial };
    enum class eSendMessageID { SupportCardDetail };

    using stCostMaterialParamInfo = AppMenuSupportCardStrengthMaterialInfo::stCostMaterialParamInfo;

    struct stCostMaterialInfo {
        stCostMaterialParamInfo param_info;
        Ref<AppMenuSupportCardStrengthMaterialInfo> com;
    };

    static void Describe(Fields<AppMenuSupportCardStrength>& fields);

    void InitFirst(const std::any& data) override;

    /// Takes the player's card row to strengthen; back from the detail, the card it had.
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void MenuEndRelease() override;
    bool OnBackMenu() override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;

    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }
    eStrengthState GetStrengthState() const { return m_strength_state; }
    int GetStrengthLevel() const;
    const std::optional<AppUserDataUtil::AppCostData>& GetStrengthCost() const { return m_strength_cost; }

    /// The highest level that the gold and every material pay for; the card's own when not even the next one is.
    int GetPossibleMaxLevel() const;

    /// Moves the target to that level, as the slider and the buttons do.
    void InitSideWindowParamInfoContinue(int level);

private:
    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }
    void InitButton();
    void LoadGrowthMasters(AppDbTable::AppUserSupportCardData& card);
    void InitSceneAndHead();
    void InitStrengthInfo(const std::shared_ptr<AppDbTable::AppUserSupportCardData>& row);
    void FindSelectCardAgain();

    // The two copies of the card: at its level, and at the one it would reach.
    void MakeCopy(std::shared_ptr<AppDbTable::AppUserSupportCardData>& copy, int level) const;
    AppUserDataUtil::AppCostData CalculateCost(int level_up) const;
    int GetSupportCardMaxLevel() const;

    // What the screen shows
    void InitBaseLevelInfo();
    void InitStrengthLevelInfo(const std::shared_ptr<AppDbTable::AppUserSupportCardData>& row);
    void InitLevelInfoColor();
    void SetSlider(int min, int max, int value);
    void SetSliderTexts(int base, int target, int max);
    void UpdateGoldInfo();
    void InitCostMaterialSlots();
    void HideCostMaterialSlots();
    void UpdateCostMaterialInfo();
    void ReleaseCostMaterialSlots();
    void UpdateLevelButtons();
    void UpdateStrengthButton();
    void UpdateStrengthPossibleMessage();
    void SetButtonEnable(eButtonID id, bool enable);

    // Input
    void OnLevelSliderValueChanged(float value);
    void OnSelectButtonLongPress(const AppButtonEvent::stEventInfo& info);
    void OnKeyRepeatEvent(const AppButtonEvent::stEventInfo& info);

    // The chain of windows and the request
    void ShowLimitBreakWarningWindow();
    void ShowStrengthWarningWindow();
    bool ShowWarningWindow(const std::shared_ptr<AppDbTable::AppUserSupportCardData>& copy, bool limit_break);
    void OnAnswerWarningWindow(AppMessageBoxButton::eButtonID button);
    void OnHideWarningYes();
    void ShowStrengthConfrimWindow();
    void OnAnswerConfirmWindow(AppMessageBoxButton::eButtonID button);
    void BackToActive() { SetStatus(eStatusID::Active); }
    void RequestUpgrade();
    void OnSuccessReqUpgrade(const std::string& code, const std::any& data);
    void OnErrorReqUpgrade(const std::string& code, const std::any& data);
    void OnProductionLoaded() {}
    void UpdateInfomation();

    Ref<vqGui::AppTextComponent> SUPPORT_CARD_NAME_TEXT;
    Ref<vqGui::AppTextComponent> BASE_LEVEL_TEXT;
    Ref<vqGui::AppTextComponent> BASE_MAX_LEVEL_TEXT;
    Ref<vqGui::AppTextComponent> BASE_ATTACK_NUMBER_TEXT;
    Ref<vqGui::AppTextComponent> BASE_DEFENCE_NUMBER_TEXT;
    Ref<AppLabelStyleComponent> STRENGTH_LEVEL_TEXT;
    Ref<AppLabelStyleComponent> STRENGTH_LEVEL_SLASH_TEXT;
    Ref<AppLabelStyleComponent> STRENGTH_MAX_LEVEL_TEXT;
    Ref<AppLabelStyleComponent> STRENGTH_ATTACK_NUMBER_TEXT;
    Ref<AppLabelStyleComponent> STRENGTH_DEFENCE_NUMBER_TEXT;
    std::vector<Ref<AppImageStyleComponent>> LIMIT_BREAK_ICON_INFO;
    Ref<AppButton> LEVEL_DOWN_BUTTON;
    Ref<AppButton> LEVEL_UP_BUTTON;
    Ref<AppButton> MAX_BUTTON;
    Ref<AppButton> STRENGTH_BUTTON;
    Ref<Slider> LEVEL_SLIDER;
    Ref<vqGui::AppTextComponent> SLIDER_BASE_LEVEL_TEXT;
    Ref<vqGui::AppTextComponent> SLIDER_STRENGTH_LEVEL_TEXT;
    Ref<vqGui::AppTextComponent> SLIDER_MAX_LEVEL_TEXT;
    Ref<AppLabelStyleComponent> STRENGTH_POSSIBLE_TEXT;
    Ref<AppLabelStyleComponent> COST_MONEY_NUMBER_TEXT;
    Ref<vqGui::AppTextComponent> TOTAL_MONEY_NUMBER_TEXT;
    Ref<SceneObject> MATERIAL_GRID;
    Ref<vqGui::AppTextComponent> SKILL_TEXT;
    Ref<vqGui::AppTextComponent> MAX_LEVEL_TEXT;

    std::shared_ptr<AppDbTable::AppUserSupportCardData> m_base_level_support_card_data;
    std::shared_ptr<AppDbTable::AppUserSupportCardData> m_strength_level_support_card_data;
    int32_t m_strength_user_support_card_id = 0;
    std::optional<std::array<stCostMaterialInfo, MAX_MATERIAL_TYPE>> m_cost_material_dic;
    std::optional<AppUserDataUtil::AppCostData> m_strength_cost;
    std::shared_ptr<AppMenuHttpReqUserSupportCardUpgradeFlow> m_upgrade_flow;
    bool m_is_missing_gold = false;
    bool m_is_missing_material = false;
    Ref<AppMenuStrengthConfirmWindow> m_strength_confirm_window_com;
    Ref<SceneObject> m_strength_warning_window_obj;
    Ref<AppMenuSupportCardStrengthWarningWindow> m_strength_warning_window_com;
    bool m_is_now_initialize = false;
    std::shared_ptr<AppDbTable::AppMasterGrowthCurveData> m_growth_curve_master;
    Rows<AppDbTable::AppMasterGrowthCostData> m_growth_cost_master;
    eStrengthState m_strength_state = eStrengthState::None;
};
