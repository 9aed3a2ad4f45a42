#pragma once

#include <string>
#include <vector>

#include "base/Delegate.h"
#include "engine/scene/Ref.h"
#include "ui/table/AppTableViewLayoutFlickStep.h"

class AppCharacterIconObjectComponent;
class AppLabelStyleComponent;
class AppRankStadiumRewardPanelIcon;
class AppTableViewLayout;
class DateTime;
class SceneObject;
namespace AppRewardData {
struct stRewardInfo;
} // namespace AppRewardData
namespace vqGui {
class AppTextBindComponent;
class AppTextComponent;
class vqImageComponent;
} // namespace vqGui

/// What the homes of the rank stadium and of a convention's stages show alike, some of it on their pages too: the time
/// that the period has left, the player's numbers, the league's reward and the next point reward, the trophy, when
/// the standing was fetched, the team to fight with, and the banner row with the page behind it. Each screen passes the
/// parts of its own blueprint; a missing part is passed over.
namespace AppRankedHomePanels {

/// Where a period stands, as its time-left text tells it.
enum class ePeriod {
    Open,     ///< the time left
    Counting, ///< the standings are being counted
    Result,   ///< the result is out
    Closed    ///< neither
};

/// The period of a rank stadium's or a convention's status (None, Open or Aggregate) and whether its result is out.
template <class eStatusType>
constexpr ePeriod PeriodOf(eStatusType status, bool result_shown) {
    switch (status) {
        case eStatusType::Open: return ePeriod::Open;
        case eStatusType::Aggregate: return ePeriod::Counting;
        case eStatusType::None: break;
    }
    return result_shown ? ePeriod::Result : ePeriod::Closed;
}

/// The time left, as its label, its number and its unit.
void ShowTimeLeft(const Ref<vqGui::AppTextBindComponent>& time, float rest_seconds);
/// The time left while the period is open; otherwise the period's state, or nothing.
void ShowRestTime(const Ref<vqGui::AppTextBindComponent>& time, const Ref<vqGui::AppTextComponent>& status,
                  ePeriod period, float rest_seconds);

void SetShown(const Ref<SceneObject>& object, bool shown);
/// A place, a border, a rating or points: the number from 1 on, a dash for none.
std::string FormatStanding(int value);
void ShowNumber(const Ref<vqGui::AppTextComponent>& label, int value);
/// Names the figure of a ranking's own line, its "Caption" beside `value`, by what the ranking ranks by: a rating or
/// points, as the homes and the result name them.
void ShowFigureCaption(const Ref<AppLabelStyleComponent>& value, bool by_rating);

/// Where reward icons register their buttons: icon i at `first_priority + i * priority_step`.
struct stIconButtons {
    int group = 0;
    int first_priority = 0;
    int priority_step = 0;
};

/// The reward of the player's league: icon i shows item i and the icons past the items are hidden. Without league
/// rewards the panel is hidden; an entry with more items than icons leaves the icons as they were.
void ShowLeagueReward(const Ref<SceneObject>& panel, const std::vector<Ref<AppRankStadiumRewardPanelIcon>>& icons,
                      const AppRewardData::stRewardInfo& rewards, int league_reward_target_id, stIconButtons buttons);

/// The next point reward, the lowest threshold above the player's points, with the points still missing. The panel is
/// hidden without point rewards and once the highest threshold is reached.
void ShowNextPointReward(const Ref<SceneObject>& panel, const Ref<vqGui::AppTextBindComponent>& missing_points,
                         const Ref<AppRankStadiumRewardPanelIcon>& icon, const AppRewardData::stRewardInfo& rewards,
                         int points, stIconButtons buttons);

/// The league's trophy, when the image and its sprite are there.
void ShowTrophy(const Ref<vqGui::vqImageComponent>& image, const std::string& league_resource_id_str);
/// The hour and minute at which the standing was fetched, in the second part of the text.
void ShowUpdateTime(const Ref<vqGui::AppTextBindComponent>& text, DateTime fetched);

/// The parts of a home that show its team.
struct stDeckPanel {
    Ref<AppCharacterIconObjectComponent> member_0;
    Ref<AppCharacterIconObjectComponent> member_1;
    Ref<vqGui::AppTextComponent> name;
    Ref<AppLabelStyleComponent> total_attack;
    Ref<AppLabelStyleComponent> total_defence;
};

/// The deck of that index: its two characters, whose icons' sprites are held under `icon_names` in place of those
/// held before, its name and its totals. A deck that isn't whole leaves the panel as it was; false for it, and for a
/// deck whose slots are missing, whose totals stay as they were.
bool ShowDeck(const stDeckPanel& panel, int deck_index, std::vector<std::string>& icon_names);
/// Gives back the icons' sprites that `icon_names` holds.
void GiveBackDeckIcons(std::vector<std::string>& icon_names);
/// The deck one step to the left (-1) or the right (+1), around the six decks.
int StepDeckIndex(int deck_index, int step);

/// A banner row's button, the object of the row's first button style, registered anew at that group and priority.
void RegistBannerButton(const Ref<SceneObject>& row, int group, int priority);
/// The banner's picture: the sprite of `wanted` in place of the one held under `shown`, unless it is that one.
void ShowBannerImage(const Ref<vqGui::vqImageComponent>& image, const std::string& wanted, std::string& shown);
/// Gives back a banner row's button and the picture held under `shown`.
void ReleaseBanner(int group, int priority, std::string& shown);
/// The pager of a home's banner row: one banner a flick over the rows of that name, the front filter up while it steps.
AppTableViewLayoutFlickStep::stSettingInfo BannerPagerSetting(Ref<AppTableViewLayout> view, std::string row_name,
                                                              Delegate<void()> on_flick_end);
/// The web view on a page of the game's site, its address's placeholders filled in. False, with nothing shown,
/// without an address or a web view.
bool ShowPage(const std::string& url, Delegate<void()> on_closed);

} // namespace AppRankedHomePanels
