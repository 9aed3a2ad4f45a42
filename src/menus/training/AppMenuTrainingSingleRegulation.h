/*
 * Declares the menu that edits the shared rules of a battle alone. It holds only widget references
 * and no rule values; the .cpp reads and writes those through AppMenuStatusInfo. Button events
 * carry a priority, which is the value of an eButtonID.
 */
#pragma once

#include "app/menu/AppScriptBaseMenuBase.h"

class AppButton;
namespace vqGui {
class AppTextComponent;
}

/// The six rules of a battle alone on one screen, each stepped through with arrows. Select keeps them for next time;
/// back leaves the saved ones as they were.
class AppMenuTrainingSingleRegulation : public AppScriptBaseMenuExtend {
public:
    // InitFirst registers the buttons under this group and MenuEndRelease deletes them by it.
    // AppMenuTrainingSingleLobbyRegulationWindow uses the same number.
    static constexpr int BUTTON_GROUP = 223;

    // Tied to the registration list in InitFirst: CPU_R is 5 because CPU_R_BUTTON comes sixth
    // there.
    enum class eButtonID {
        Select,
        Default,
        Rule_L,
        Rule_R,
        CPU_L,
        CPU_R,
        Time_L,
        Time_R,
        Life_L,
        Life_R,
        Item_L,
        Item_R,
        Gimmick_L,
        Gimmick_R,
    };
    enum class eSendMessageID { SelectDecision };
    enum class eRequestID { ReqActivateNet };

    static void Describe(Fields<AppMenuTrainingSingleRegulation>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void SetDefault() override;
    void Disp() override;
    void Hide() override;
    // Reports the step back without a call to SaveRuleParam.
    bool OnBackMenu() override { return CallOnSelBackEnd(this, {}); }
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;

private:
    void InitTexts();

    Ref<vqGui::AppTextComponent> RULE_TEXT;
    Ref<vqGui::AppTextComponent> CPU_TEXT;
    Ref<vqGui::AppTextComponent> TIME_TEXT;
    Ref<vqGui::AppTextComponent> LIFE_TEXT;
    Ref<vqGui::AppTextComponent> ITEM_TEXT;
    Ref<vqGui::AppTextComponent> GIMMICK_TEXT;

    Ref<AppButton> SELECT_BUTTON;
    Ref<AppButton> DEFAULT_BUTTON;
    Ref<AppButton> RULE_L_BUTTON;
    Ref<AppButton> RULE_R_BUTTON;
    Ref<AppButton> CPU_L_BUTTON;
    Ref<AppButton> CPU_R_BUTTON;
    Ref<AppButton> TIME_L_BUTTON;
    Ref<AppButton> TIME_R_BUTTON;
    Ref<AppButton> LIFE_L_BUTTON;
    Ref<AppButton> LIFE_R_BUTTON;
    Ref<AppButton> ITEM_L_BUTTON;
    Ref<AppButton> ITEM_R_BUTTON;
    Ref<AppButton> GIMMICK_L_BUTTON;
    Ref<AppButton> GIMMICK_R_BUTTON;
};
