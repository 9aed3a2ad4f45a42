#pragma once

#include <memory>
#include <string>

#include "app/menu/AppMenuStatusInfo.h"
#include "base/Array.h"
#include "base/DateTime.h"

struct AppBattleDeckSetData;

/// A championship section fixes its battle: its rules, its stage and its computer teams. These first put a chosen
/// section into the hand-over state, for the lobby to show, and then make the battle's setting from that state, with
/// the player's current deck against the section's teams.
namespace AppMenuChampionshipHelper {

using DeckSetList = Array<std::shared_ptr<AppBattleDeckSetData>>;

bool IsClearChampionship(int section_id);

/// When the game day that holds `time` ends, and with it the daily sections' runs: at the day's origin hour.
DateTime GetNextGameDay(DateTime time);

/// The time from `now` until runs of the day counted at `counted_at` renew, a begun minute counted whole, so that it
/// never reads nothing while the runs are still used; none or less once they have renewed.
TimeSpan GetTimeToRenewal(DateTime counted_at, DateTime now);

/// That time as the player is told it, in hours and minutes.
std::string GetRenewalText(TimeSpan left);

/// Why a run of the section can't be started now, in the words that the player is told: its runs of the game day are
/// used (and when they renew), or the player holds less of its fee than it takes. `counted_at` is when the player's
/// runs were counted; once the game day of that count is over, they are the server's to count afresh. Empty when a
/// run may start, which the server decides.
std::string GetEntryRefusal(int section_id, DateTime counted_at);

/// The section of the hand-over's championship info. Without its master row only the clear state changes, and a
/// section whose teams can't be read leaves the computer slots as they were.
void SetChampionshipMenuStatusInfo();

/// Into the battle manager's setting.
void SetChampionshipBattleSetting();

// Each fills a list of two loadouts.
bool SetPlayerDeckSetData(DeckSetList list, int current_deck_idx);
bool SetCPUDeckSetData(DeckSetList list, const AppMenuStatusInfo::stBattleSelectInfo& entry);

} // namespace AppMenuChampionshipHelper
