#pragma once

#include "battle/flow/hud/AppBattlePopupWindowBase.h"
#include "ui/button/AppButtonEvent.h"
#include "ui/dialog/AppMessageBox.h"

namespace vqGui {
class AppTextComponent;
}
class AppAchievementBoxComponent;
class RectTransform;

/// The pause menu over the battle: close, settings and give up, the last after a confirmation.
class AppPauseMenu : public AppBattlePopupWindowBase {
public:
    enum class eButtonID { Setting, GiveUp, Return };

    static constexpr int BUTTON_GROUP = 232;

    static void Describe(Fields<AppPauseMenu>& fields);

    void Create(AppBattleMenuControl& battle_menu) override;
    void Initialize() override;
    void DispImmediate() override;
    void HideImmediate() override;

    /// Called once, after the next immediate hide.
    void SetHideEndCallback(Callback callback) { m_hide_end_callback = std::move(callback); }

    void OnSelButton(AppButtonEvent::stEventInfo info);
    void CloseGiveUpPopup();
    void OnGiveUpSelect(AppMessageBoxButton::eButtonID id);

    bool IsSelectGiveUp() const { return m_select_give_up; }

    // Placed in the blueprint.
    Ref<SceneObject> m_button_setting_obj;
    Ref<SceneObject> m_button_giveup_obj;
    Ref<SceneObject> m_button_close_obj;
    Ref<SceneObject> m_back_obj;

protected:
    void OnDeleted() override;

private:
    void OpenGiveUpPopup();

    bool m_select_give_up = false;
    Callback m_hide_end_callback;
};

/// The pause menu of a championship battle, which also names the section and shows what it takes to achieve it.
class AppPauseMenuChanpionSip : public AppPauseMenu {
public:
    static void Describe(Fields<AppPauseMenuChanpionSip>& fields);

    void Create(AppBattleMenuControl& battle_menu) override;

    Ref<vqGui::AppTextComponent> Title;
    Ref<RectTransform> AchievementArea;

protected:
    void OnDeleted() override;

private:
    Ref<AppAchievementBoxComponent> m_achievement_box;
};
