#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "menus/rankstadium/AppRankStadiumRewardPanelIcon.h"
#include "ui/table/AppTableViewLayoutItem.h"

class AppImageStyleComponent;
class GridLayout;
class vqBase;
namespace vqGui {
class AppTextBindComponent;
class AppTextComponent;
} // namespace vqGui

/// One step of a reward list (a league, a point threshold or a range of ranks) with its rewards as a grid of icons.
/// The row is as tall as its grid, so rows of one list differ in height. It owns the icons that it makes.
class AppRankStadiumRewardTableViewLayoutItem : public AppTableViewLayoutItem {
public:
    /// Which list a row belongs to, as the reward screen's view modes count them.
    enum class eMode { League, Point, Rank };

    struct stPanelInfo {
        /// Everything but the mode, which the builder sets next.
        void Clear() { *this = {.mode = mode}; }

        eMode mode = eMode::League;
        std::vector<AppRankStadiumRewardPanelIcon::stIconInfo> icon_list;
        Ref<SceneObject> icon_base_obj; ///< Cloned for each reward.
        bool is_self = false;           ///< The player's own league or range of ranks.
        bool is_get = false;            ///< An earned point threshold.
        /// An earned threshold is lit as the player's own step is, in place of its mark.
        bool marks_earned_by_background = false;
        std::shared_ptr<vqBase> reward_master; ///< The first master row of the step.
        std::optional<std::string> title;      ///< None for a range of ranks, which shows its numbers instead.
        int from_num = 0;
        int to_num = 0; ///< 0 when the range holds one rank.
    };

    static void Describe(Fields<AppRankStadiumRewardTableViewLayoutItem>& fields);

    bool Initialize(const stPanelInfo& info);

    /// Releases and destroys the icons.
    void ClearIconObject();
    void Release() { ClearIconObject(); }
    void ReleaseIconObject() { ClearIconObject(); }

    const stPanelInfo& GetPanelInfo() const { return m_panel_info; }
    const std::vector<Ref<AppRankStadiumRewardPanelIcon>>& GetIcons() const { return m_icon_list; }

private:
    // Bind parts of a range of ranks: its first rank, a fixed text, its last rank and another fixed text.
    enum ePart { FromNum, FromUnit, ToNum, ToUnit };

    void InitTitle();
    void InitRewardIcon();
    void InitPanelBG();
    void InitGetIconObj();
    void InitLine();

    Ref<vqGui::AppTextComponent> TITLE_TEXT;
    Ref<vqGui::AppTextBindComponent> TITLE_BIND_TEXT;
    Ref<GridLayout> GRID_LAYOUT;
    Ref<RectTransform> GRID_LAYOUT_RECT;
    Ref<AppImageStyleComponent> BG_STYLE;
    Ref<SceneObject> LINE_OBJ;
    Ref<SceneObject> GET_ICON_OBJ;

    stPanelInfo m_panel_info;
    std::vector<Ref<AppRankStadiumRewardPanelIcon>> m_icon_list;
};
