/*
 * Declares a menu whose work lies in the base class's overrides: a press arrives in
 * OnSelectButtonProcess and leaves as one eSendMessageID.
 */
#pragma once

#include "app/menu/AppScriptBaseMenuBase.h"

class AppButton;
namespace vqGui {
class AppTextComponent;
}

/// Two ways into training, alone or against other players. It prepares the hand-over state for the kind chosen and
/// tells its control.
class AppMenuTrainingMenuHome : public AppScriptBaseMenuExtend {
public:
    // Registration and MenuEndRelease must use the same number, and it must differ from the mode
    // select's 219.
    static constexpr int BUTTON_GROUP = 218;

    enum class eButtonID { FreeTraining, PracticeGame };
    enum class eSendMessageID { SelectFreeTraining, SelectPracticeGame };

    static void Describe(Fields<AppMenuTrainingMenuHome>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void SetDefault() override { SetActive(false); }
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override { return CallOnSelBackEnd(this, {}); }
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;

private:
    // These are filled under the names given in Describe. Unlock and OnSelectButtonProcess allow
    // for an unset one.
    Ref<AppButton> FREE_TRAINING_BUTTON;
    Ref<AppButton> PRACTICE_GAME_BUTTON;
    Ref<vqGui::AppTextComponent> FREE_TRAINING_TEXT;
    Ref<vqGui::AppTextComponent> PRACTICE_GAME_TEXT;
    Ref<SceneObject> FREE_TRAINING_LOCK_PANEL;
    Ref<SceneObject> PRACTICE_GAME_LOCK_PANEL;
};
