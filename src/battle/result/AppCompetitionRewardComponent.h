#pragma once

#include <memory>
#include <string>

#include "base/Delegate.h"
#include "battle/result/AppMenuRewardItemDetailWindow.h"
#include "framework/object/vqScriptBase.h"
#include "storage/rows/RowsFwd.h"

class Animator;
class AppLevelNumberAnimation;
class AppNumberAnimation;
struct AppChampionshipEndResponseParam;
struct AppCompeEndResponseParam;
struct AppIngameEndResponseParamBase;
struct AppRankStadiumEndResponseParam;
namespace vqGui {
class AppTextComponent;
class vqImageComponent;
} // namespace vqGui

/// The own player's name and the icons of the two fighters, as a result screen shows them.
struct AppResultUserInfo {
    std::string m_user_name;
    std::string m_player_icon1_name;
    std::string m_player_icon2_name;
};

/// What a battle paid the player: the experience counting up on the rank's gauge, then the gold, and afterwards a box
/// with the bonuses of the ranks just reached. A tap makes the counts jump to their ends.
class AppCompetitionRewardComponent : public vqScriptBase {
public:
    static constexpr char BLUEPRINT_PATH[] = "Blueprints/Result/CompetitionRewardPanel";
    static constexpr int EXP_COUNT_SECONDS = 2;
    static constexpr int GOLD_COUNT_SECONDS = 1;

    using Callback = Delegate<void()>;

    static void Describe(Fields<AppCompetitionRewardComponent>& fields);

    static Ref<AppCompetitionRewardComponent> Create(Ref<Transform> parent);

    void Setup(const AppChampionshipEndResponseParam& response);
    void Setup(const AppRankStadiumEndResponseParam& response);
    void Setup(const AppCompeEndResponseParam& response);

    void SetStart(Callback callback);
    void SetDialogStart(Callback callback);
    void OnScreenTaped();
    bool IsNeedDispDialog() const { return m_is_need_disp_dlg; }
    bool IsFinish() const { return m_is_finish; }
    void BackUpRankUpAnimState();
    void ResumeRankUpAnim();

    /// What a page of the panel asks its control for to show a reward at large: over the filter, which it hides, and
    /// with the panel's rank-up animation going on where it was once the page comes back.
    static AppMenuRewardItemDetailWindow::stSettingInfo MakeDetailRequest(
        const Ref<AppCompetitionRewardComponent>& panel, AppDataConst::eItemKind item_kind, int item_id);

    /// Whether the ranks from `pre` to `now` bring a bonus: gems, more players to follow, or a mode that opens.
    bool IsExistRankUpBonus(int pre, int now) const;
    /// The lines of the box of those bonuses.
    std::string GetRankUpMessage() const;

protected:
    void OnDeleted() override;

private:
    void SetupCounts(const AppIngameEndResponseParamBase& response);
    /// Experience over all ranks, as the gauge counts it, of a player at that rank with that much within it.
    int GetTotalExp(int rank, int exp_in_rank) const;
    void ShowUser(const AppResultUserInfo& info);
    void ShowIcon(const Ref<vqGui::vqImageComponent>& icon, const std::string& name);
    void cb_LevelNumAnim();
    void cb_GoldNumAnim();
    void DispMsgBox();
    void cb_EndMsgBox(int handle);
    void Finish();
    const AppDbTable::AppMasterPlayerParamData* RankRow(int rank) const;
    static bool Crosses(int pre, int now, std::string_view constant);

    Ref<vqGui::AppTextComponent> m_user_name;
    Ref<vqGui::vqImageComponent> m_player_icon1;
    Ref<vqGui::vqImageComponent> m_player_icon2;
    Ref<AppLevelNumberAnimation> m_level_num_anim;
    Ref<AppNumberAnimation> m_gold_num_anim;
    Ref<Animator> RANK_UP_ANIMATOR;

    int m_now_exp_num = 0;
    int m_get_exp_num = 0;
    int m_get_gold_num = 0;
    int m_pre_player_rank = 0;
    int m_now_player_rank = 0;
    bool m_taped = false;
    bool m_is_finish = false;
    bool m_is_need_disp_dlg = false;
    Callback m_finish_callback;
    Rows<AppDbTable::AppMasterPlayerParamData> m_mst_pl_param;
    std::string m_rank_up_loop_anim_hash;
    int m_message_box = -1;
};

/// What the reward panels of a result share: the reward that is next or has just been reached, and the mark that
/// takes the place of the distance to it once the battle has reached it. Each panel names its count and its distance
/// in its own way.
class AppResultRewardPanelBase : public vqScriptBase {
public:
    static void Describe(Fields<AppResultRewardPanelBase>& fields);

    bool IsNeedGetIcon() const { return m_need_geticon; }

protected:
    void ShowNextReward(int item_kind, int item_id, int item_amount);
    /// What is left from `now` to `goal`, 0 once reached; the mark stays hidden until `ShowReached`.
    void ShowRemaining(int now, int goal, const Ref<vqGui::AppTextComponent>& rest_text,
                       const Ref<SceneObject>& rest_obj);
    /// Only once reached: the sound, and the mark in the distance's place.
    void ShowReached(const Ref<SceneObject>& rest_obj);
    void OnDeleted() override;

private:
    Ref<vqGui::vqImageComponent> m_item_icon_image;
    Ref<vqGui::AppTextComponent> m_item_num_text;
    Ref<vqGui::AppTextComponent> m_description_text;
    Ref<SceneObject> m_get_icon_obj;
    bool m_need_geticon = false;
    std::string m_item_sprite_str;
    std::string m_card_sprite_str;
};

/// How often the player has fought today in a rank stadium or a convention, and the daily reward that is next or has
/// just been reached.
class AppPlayTimePanelComponent : public AppResultRewardPanelBase {
public:
    static constexpr char BLUEPRINT_PATH[] = "Blueprints/Result/PlayTimePanel";

    static void Describe(Fields<AppPlayTimePanelComponent>& fields);
    static Ref<AppPlayTimePanelComponent> Create(Ref<Transform> parent);

    void SetupRankStadium(int rankstadium_type_id, int play_cnt);
    void SetupConvention(int convention_type_id, int play_cnt);
    void Disp() { ShowReached(m_rest_num_obj); }

private:
    Ref<vqGui::AppTextComponent> m_play_conut_text;
    Ref<vqGui::AppTextComponent> m_rest_num_text;
    Ref<SceneObject> m_rest_num_obj;
};

/// An event's total points, and the point reward that is next or has just been reached.
class AppTotalPointPanelComponent : public AppResultRewardPanelBase {
public:
    static constexpr char BLUEPRINT_PATH[] = "Blueprints/Result/TotalPointPanel";

    static void Describe(Fields<AppTotalPointPanelComponent>& fields);
    static Ref<AppTotalPointPanelComponent> Create(Ref<Transform> parent);

    void Setup(int point_reward_target_id, int prev_total_point, int now_total_point);
    void Disp() { ShowReached(m_rest_point_obj); }

private:
    Ref<vqGui::AppTextComponent> m_total_point_text;
    Ref<vqGui::AppTextComponent> m_rest_point_text;
    Ref<SceneObject> m_rest_point_obj;
};
