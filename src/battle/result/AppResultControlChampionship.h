/*
 * Splits a championship result between a page, which plays the reveal and handles the button, and
 * a control, which answers the result flow and owns the window for a reward's detail. The page
 * does not know the control's type: it sends EVENT_NEXT or EVENT_SHOW_DETAIL through the callbacks
 * given to its InitFirst. InitFirst has to come before Disp, since it sets up the boxes and
 * callbacks, and MenuEndRelease closes the result.
 */
#pragma once

#include <memory>
#include <vector>

#include "battle/result/AppCompetitionRewardComponent.h"
#include "battle/result/AppResultControl.h"
#include "framework/vqFlag.h"
#include "schema/AppDataConst.h"

class AppAchievementBoxComponent;
class AppBattleRewardBox;
class AppButton;
class AppMenuRewardItemDetailWindow;
struct AppChampionshipEndResponseParam;

/// The page of a won championship battle: what it paid, then the section's goals with those it met revealed one by
/// one, then the rewards, and Next.
class AppResultChampionshipMenu : public AppScriptBaseMenuExtend {
public:
    // The same number as AppResultScoreRankingMenu's group, so the two pages cannot both keep
    // their buttons registered at one time.
    static constexpr int BUTTON_GROUP = 234;
    static constexpr float IN_ANIMATION_SECONDS = 1.5f;

    enum class eButtonID { NextButton };

    /// The control's event ids.
    static constexpr int EVENT_NEXT = 1;
    // The control expects an AppMenuRewardItemDetailWindow::stSettingInfo as its data and ignores
    // another type.
    static constexpr int EVENT_SHOW_DETAIL = 2;

    static void Describe(Fields<AppResultChampionshipMenu>& fields);

    void InitFirst(const std::any& data) override;
    void Initialize(const std::any&, CallbackInfo) override {}
    void Disp() override;
    void Hide() override { SetActive(false); }
    void OnScreenTaped() override;

    void SetEnableNextButton(bool enable);
    void OnLongPressRewardItem(AppDataConst::eItemKind item_kind, int item_id);

    // This and the next two getters give null until InitFirst has made the boxes from the battle's
    // reply.
    Ref<AppCompetitionRewardComponent> GetCompetitionReward() const { return m_compe_reward_box_comp; }
    Ref<AppAchievementBoxComponent> GetAchievementBox() const { return m_achiev_box_comp; }
    Ref<AppBattleRewardBox> GetRewardBox() const { return m_battle_reward_box; }

protected:
    void OnDeleted() override;

private:
    Routine WaitInAnimation();
    void OnEndInAnim();
    void OnAchievementAnimEnd();
    void OnRewardAnimEnd();
    void OnRankupDlgEnd();
    void EnableWayOn();
    void OnSelButton(const AppButtonEvent::stEventInfo& info);

    Ref<AppButton> NextButton;
    Ref<Transform> m_compe_reward_box_parent;
    Ref<Transform> m_achiev_box_parent;
    Ref<Transform> m_battle_reward_parent;

    Ref<AppCompetitionRewardComponent> m_compe_reward_box_comp;
    Ref<AppAchievementBoxComponent> m_achiev_box_comp;
    Ref<AppBattleRewardBox> m_battle_reward_box;
    // Stays true after the first tap, so the competition and achievement boxes are also tapped as
    // they start.
    bool m_tapped = false;
};

/// The control of a won championship battle's result: it hears Next, and opens a reward item's detail.
class AppResultControlChampionship : public AppResultControlBase {
public:
    enum class eButtonID { SelectNextButton };

    /// The own player, as the page shows it.
    static inline AppResultUserInfo m_user_info;

    static void Describe(Fields<AppResultControlChampionship>& fields);

    void InitFirst(const std::any& data) override;
    void Disp() override;
    void MenuEndRelease() override;
    void OnScreenTaped() override;
    bool IsNextButtonSelected() const override { return m_flag.Check(eFlag::Next); }

    Ref<AppResultChampionshipMenu> GetPage() const { return m_result_menu; }

private:
    enum class eFlag { Next };

    void OnEventMenu(const std::any& data);
    void ShowDetailWindow(const std::any& data);
    void InitDetailWindow();
    void ReleaseDetailWindow();

    Ref<AppResultChampionshipMenu> m_result_menu;
    // Handed to ShowOverResult with each request, to be hidden while the detail is open.
    std::vector<Ref<SceneObject>> HIDE_OBJECT_LIST;
    std::shared_ptr<AppMenuRewardItemDetailWindow> m_reward_detail_window;
    vqFlag m_flag;
};
