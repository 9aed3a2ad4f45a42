/*
 * Writes a ranked home's data into the parts that the caller passes in, hiding a part or leaving
 * it as it was when its data is missing. The functions keep no state between calls: the caller
 * owns the names of held sprites and the groups and priorities of registered buttons. Those names
 * must therefore survive from ShowDeck or ShowBannerImage to the matching GiveBackDeckIcons or
 * ReleaseBanner. Reward icons differ, as each one tracks its own sprite and button once Initialize
 * has run.
 */
#include "menus/rankstadium/AppRankedHomePanels.h"

#include <algorithm>
#include <array>
#include <optional>

#include "app/AppMenuConst.h"
#include "app/helper/MenuDates.h"
#include "app/helper/MenuLists.h"
#include "app/helper/MenuTexts.h"
#include "base/Format.h"
#include "battle/flow/AppBattleRewardData.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/text/Text.h"
#include "menus/character/AppCharacterIconComponent.h"
#include "menus/rankstadium/AppRankStadiumRewardPanelIcon.h"
#include "platform/AppWebView.h"
#include "platform/AppWebViewPopup.h"
#include "storage/AppLocalize.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/CompetitionRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/button/AppButtonStyleComponent.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/text/AppGraphicStyleComponent.h"
#include "ui/text/AppTextComponent.h"

namespace AppRankedHomePanels {

namespace {

using eCategory = AppAssetBundleSpriteCache::eCategory;
using eIconSize = AppAssetBundleSpriteCache::eIconSize;
using Icon = AppRankStadiumRewardPanelIcon;

// The same two values as in the reward icon's own source. Changing only one place makes banner
// buttons and reward icons respond differently to a press.
constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;
// These four are message ids for AppLocalize::GetMsg, not texts or sizes.
constexpr int COUNTING_TEXT = 3435;
constexpr int RESULT_TEXT = 3436;
constexpr int TEXT_RATING = 5002;
constexpr int TEXT_POINTS = 5003;
/// The time left comes as its label, its number and its unit.
constexpr size_t REST_TIME_PARTS = 3;

// With first_priority 10 and priority_step 5, the icon at index 2 registers at 10 + 2 * 5 = 20. A
// step of 0 would put all icons of a panel on one priority.
Icon::stIconInfo IconOf(const AppRewardData::stRewardItemInfo& item, const stIconButtons& buttons, int index) {
    return {item.kind, item.id, item.num, buttons.group, buttons.first_priority + index * buttons.priority_step};
}

int ThresholdOf(const AppRewardData::stRewardDetailInfo& entry) {
    const auto row = std::dynamic_pointer_cast<AppDbTable::AppMasterPointRewardData>(entry.reward_master);
    return row ? row->thresh_point : 0;
}

/// The list runs from the highest threshold down: the next reward is the lowest one above the player's points, none
/// once the highest is reached. Entries without a point-reward row are passed over.
const AppRewardData::stRewardDetailInfo* FindNextPointReward(const std::vector<AppRewardData::stRewardDetailInfo>& list,
                                                             int points) {
    const AppRewardData::stRewardDetailInfo* next = nullptr;
    for (const auto& entry : list) {
        // This test is needed besides ThresholdOf, which returns 0 for a foreign row: with points
        // at 0 or more, that 0 would pass for a reached threshold and end the search too early.
        if (!std::dynamic_pointer_cast<AppDbTable::AppMasterPointRewardData>(entry.reward_master)) continue;
        // With thresholds 300, 200 and 100 and 150 points, next becomes 300, then 200, and the
        // loop stops at 100, leaving 200. With 300 points it stops at once and next stays null.
        // The early stop relies on the descending order.
        if (ThresholdOf(entry) <= points) break;
        next = &entry;
    }
    return next;
}

} // namespace

void ShowTimeLeft(const Ref<vqGui::AppTextBindComponent>& time, float rest_seconds) {
    if (!time) return;
    const auto texts = AppMenuHelper::GetRestTimeTextList(TimeSpan::FromSeconds(rest_seconds));
    // A list shorter than label, number and unit is not written, so the earlier text stays.
    if (texts.size() < REST_TIME_PARTS) return;
    time->SetText(texts);
    time->ReflectSetting();
}

void ShowRestTime(const Ref<vqGui::AppTextBindComponent>& time, const Ref<vqGui::AppTextComponent>& status,
                  ePeriod period, float rest_seconds) {
    if (!time || !status) return;
    // Sets both parts on each call, so nothing from the previous period stays visible. An empty
    // status_text hides the status label and leaves its old wording in place.
    const auto show = [&](bool time_shown, std::optional<int> status_text) {
        time->SetActive(time_shown);
        status->GetSceneObject()->SetActive(status_text.has_value());
        if (status_text) status->SetText(AppLocalize::GetMsg(*status_text), true);
    };
    switch (period) {
        // Only an open period has a time to fill in; the other cases hide the time text and ignore
        // rest_seconds.
        case ePeriod::Open: show(true, std::nullopt); return ShowTimeLeft(time, rest_seconds);
        case ePeriod::Counting: return show(false, COUNTING_TEXT);
        case ePeriod::Result: return show(false, RESULT_TEXT);
        case ePeriod::Closed: return show(false, std::nullopt);
    }
}

void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

std::string FormatStanding(int value) {
    // Values of 0 and below all count as no standing, so 0 gives the dash and 1 is the first value
    // shown as a number.
    return value >= 1 ? AppMenuHelper::FormatFigure(value) : "–";
}

void ShowNumber(const Ref<vqGui::AppTextComponent>& label, int value) {
    if (label) label->SetText(FormatStanding(value), true);
}

void ShowFigureCaption(const Ref<AppLabelStyleComponent>& value, bool by_rating) {
    // The caption is reached through the scene tree: up from the value to its parent, then down to
    // the child named "Caption". Moving the value to another parent or renaming that child makes
    // this function do nothing, without any error.
    const Ref<SceneObject> figure = value ? value->GetSceneObject()->GetParent() : nullptr;
    const Ref<SceneObject> caption = figure ? figure->FindChild("Caption") : nullptr;
    const auto text = caption ? caption->GetComponent<Text>() : nullptr;
    if (text) text->SetText(AppLocalize::GetMsg(by_rating ? TEXT_RATING : TEXT_POINTS));
}

void ShowLeagueReward(const Ref<SceneObject>& panel, const std::vector<Ref<Icon>>& icons,
                      const AppRewardData::stRewardInfo& rewards, int league_reward_target_id, stIconButtons buttons) {
    if (!rewards.IsValidLeagueData()) return SetShown(panel, false);
    SetShown(panel, true);

    const auto& list = *rewards.league_param_info.reward_list;
    // The entry is found by target id, not by position, and the first match wins.
    const auto entry = std::ranges::find(list, league_reward_target_id,
                                         [](const auto& each) { return each.reward_type_info.target_id; });
    // From here on the panel is already visible, so an unknown league or an entry without items
    // leaves the icons with their earlier content.
    if (entry == list.end() || !entry->item_array) return;
    const auto& items = entry->item_array;
    // Checked before any icon changes, so the icons are either all updated or all left alone, and
    // a reward is never shown with items cut off.
    if (items.Length() > static_cast<int>(icons.size())) return;
    // Runs over the icons rather than the items, in order to hide the surplus: with 5 icons and 3
    // items, indexes 3 and 4 are hidden. A missing icon is skipped together with its item.
    for (int i = 0; i < static_cast<int>(icons.size()); ++i) {
        const Ref<Icon>& icon = icons[i];
        if (!icon) continue;
        const bool shown = i < items.Length();
        icon->GetSceneObject()->SetActive(shown);
        if (shown) icon->Initialize(IconOf(items[i], buttons, i));
    }
}

void ShowNextPointReward(const Ref<SceneObject>& panel, const Ref<vqGui::AppTextBindComponent>& missing_points,
                         const Ref<Icon>& icon, const AppRewardData::stRewardInfo& rewards, int points,
                         stIconButtons buttons) {
    if (!panel) return;
    if (!rewards.IsValidPointData()) return panel->SetActive(false);
    panel->SetActive(true);

    const AppRewardData::stRewardDetailInfo* next = FindNextPointReward(*rewards.point_param_info.reward_list, points);
    // Null means that no threshold lies above the points, so the panel switched on just above is
    // hidden again.
    if (!next) return panel->SetActive(false);
    // Here a next reward exists but cannot be drawn; the panel stays visible with what it showed
    // before.
    if (!next->item_array || next->item_array.Length() == 0 || !missing_points || !icon) return;
    missing_points->SetActive(true);
    // A threshold of 200 and 150 points give 50. The result is at least 1, since the search
    // accepts only thresholds above the points.
    missing_points->SetText(0, std::to_string(ThresholdOf(*next) - points));
    missing_points->ReflectSetting();
    icon->GetSceneObject()->SetActive(true);
    // Only the first item of the reward is shown, and index 0 places its button at first_priority
    // itself.
    icon->Initialize(IconOf(next->item_array[0], buttons, 0));
}

void ShowTrophy(const Ref<vqGui::vqImageComponent>& image, const std::string& league_resource_id_str) {
    if (!image || league_resource_id_str.empty()) return;
    const Ref<Sprite> trophy = AppAssetBundleSpriteCache::GetInstance().GetSprite(eCategory::RankStadiumTrophy,
                                                                                  league_resource_id_str, eIconSize::S);
    if (trophy) image->SetSprite(trophy);
}

void ShowUpdateTime(const Ref<vqGui::AppTextBindComponent>& text, DateTime fetched) {
    if (!text) return;
    // Part index 1 is the second part. D2 pads to two digits, so five past nine reads 09:05.
    text->SetText(1, Format("{0:D2}:{1:D2}", fetched.Hour(), fetched.Minute()));
    text->ReflectSetting();
}

bool ShowDeck(const stDeckPanel& panel, int deck_index, std::vector<std::string>& icon_names) {
    const auto deck = AppUserDataHelper::GetUserCharaDataListByDeckIndex(deck_index);
    // Comes before anything is given back, so a deck that is not whole keeps the old icons and
    // their names. It also guards the deck[member] accesses below.
    if (!AppMenuHelper::IsValidDeckData(deck)) return false;

    // The old names go back before the new ones are added; otherwise icon_names would mix both
    // decks and the old sprites would stay held.
    GiveBackDeckIcons(icon_names);
    auto& sprites = AppAssetBundleSpriteCache::GetInstance();
    const std::array icons{panel.member_0, panel.member_1};
    for (size_t member = 0; member < icons.size(); ++member) {
        const auto chara = AppLocalDbUtil::QueryData<AppDbTable::AppMasterCharaData>(deck[member]->chara_id);
        // A member without a master row or an icon part is skipped before its sprite is requested,
        // so icon_names gets one entry for each request made.
        if (!chara || !icons[member]) continue;
        icons[member]->SetSprite(sprites.GetSprite(eCategory::CharacterIcon, chara->resource_idstr, eIconSize::M));
        // Two members with the same picture add the name twice, which matches the two requests
        // when the sprites are given back.
        icon_names.push_back(chara->resource_idstr);
    }
    if (panel.name) panel.name->SetText(AppMenuHelper::GetUserDeckName(deck_index, true), true);

    const auto slots = AppUserDataHelper::GetUserDeckSetDataList(deck_index);
    // By now the icons and the name already show the new deck; only the totals are left alone when
    // this returns false.
    if (!slots || slots.Length() < 2) return false;
    int attack = 0;
    int defence = 0;
    // The totals are plain sums over the slots: attacks of 1200 and 800 show as 2000.
    for (const auto& slot : slots) {
        attack += slot->btl_attack;
        defence += slot->btl_defence;
    }
    if (panel.total_attack) panel.total_attack->SetText(AppMenuHelper::FormatFigure(attack));
    if (panel.total_defence) panel.total_defence->SetText(AppMenuHelper::FormatFigure(defence));
    return true;
}

void GiveBackDeckIcons(std::vector<std::string>& icon_names) {
    // The exchange empties the caller's list before the first sprite goes back, so a second call
    // finds nothing to release.
    for (const std::string& name : std::exchange(icon_names, {}))
        AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(eCategory::CharacterIcon, name, eIconSize::M);
}

int StepDeckIndex(int deck_index, int step) {
    // The remainder of a negative number is negative in C++, hence the added DECK_MAX and the
    // second remainder. With six decks, index 0 and step -1 give -1, then 5; index 5 and step 1
    // give 0.
    return ((deck_index + step) % AppMenuConst::DECK_MAX + AppMenuConst::DECK_MAX) % AppMenuConst::DECK_MAX;
}

void RegistBannerButton(const Ref<SceneObject>& row, int group, int priority) {
    auto& hub = AppButtonEventManager::Instance();
    // The old registration is removed even if the row turns out to have no button style, so a
    // refilled row does not leave its earlier button behind. The row itself must not be null.
    hub.DeleteButtonPri(group, priority);
    const auto styles = row->GetComponentsInChildren<AppButtonStyleComponent>();
    if (!styles.empty())
        hub.RegistButton(group, priority, styles.front()->GetSceneObject(), AppButtonEvent::eButtonActionType::Button,
                         LONG_PRESS_TIME, LONG_PRESS_BLUR);
}

void ShowBannerImage(const Ref<vqGui::vqImageComponent>& image, const std::string& wanted, std::string& shown) {
    // An empty wanted name keeps the current picture. An equal name returns early, so repeated
    // refreshes neither release nor request the sprite again.
    if (!image || wanted.empty() || shown == wanted) return;
    auto& sprites = AppAssetBundleSpriteCache::GetInstance();
    // This has to happen while shown still holds the old name, the only key for giving that sprite
    // back. On the first call shown is empty and there is nothing to return.
    if (!shown.empty()) sprites.ReleaseSpriteRef(eCategory::RankStadiumBanner, shown, eIconSize::M);
    shown = wanted;
    image->SetSprite(sprites.GetSprite(eCategory::RankStadiumBanner, shown, eIconSize::M));
}

void ReleaseBanner(int group, int priority, std::string& shown) {
    // A negative group stands for a row that was never registered, so the deletion is skipped; the
    // picture is still given back.
    if (group >= 0) AppButtonEventManager::Instance().DeleteButtonPri(group, priority);
    // The exchange hands over the name and empties shown at once, so a second call does not
    // release the sprite again and ShowBannerImage can load the same picture anew.
    if (!shown.empty())
        AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(eCategory::RankStadiumBanner,
                                                                  std::exchange(shown, {}), eIconSize::M);
}

// Takes its arguments by value and moves them into the setting, which then no longer depends on
// the caller's variables. The start of a flick needs no action, so its callback is empty.
AppTableViewLayoutFlickStep::stSettingInfo BannerPagerSetting(Ref<AppTableViewLayout> view, std::string row_name,
                                                              Delegate<void()> on_flick_end) {
    return {.tableview = std::move(view),
            .tableview_move_next_rate = 0,
            .filter_callback =
                [](bool on) {
                    // Showing and hiding use the same Normal flag, so the filter that goes down is
                    // the one put up here; the two flags have to change together.
                    if (on) {
                        AppFilterControl::ShowFrontFilter(AppFilterControl::eFilterType::Clear,
                                                          AppFilterControl::eFrontFilterFlgID::Normal);
                    } else {
                        AppFilterControl::HideFrontFilter(AppFilterControl::eFrontFilterFlgID::Normal);
                    }
                },
            .flick_start_callback = [](AppTableViewLayoutFlickStep::eMoveDir) {},
            .flick_end_callback = std::move(on_flick_end),
            .tableview_item_name_list = {std::move(row_name)}};
}

bool ShowPage(const std::string& url, Delegate<void()> on_closed) {
    const Ref<AppWebViewPopup> popup = AppWebView::GetWebViewComponent();
    // Tested before Show, so on false on_closed is not passed on, and a caller that waits for it
    // has to carry on by itself.
    if (url.empty() || !popup) return false;
    popup->Show(AppLocalDbUtil::GetCustomUrl(url), std::move(on_closed), AppFilterControl::eFilterType::Alpha,
                AppUIHelper::eRectTransformType::StretchFill, {});
    return true;
}

} // namespace AppRankedHomePanels
