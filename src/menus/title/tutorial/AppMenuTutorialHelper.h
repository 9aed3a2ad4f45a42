#pragma once

#include <memory>
#include <string>

#include "base/Array.h"

struct AppBattleDeckSetData;

/// The fixed rules of the two tutorial battles: the player's tutorial tag against Kairo alone, on the first stage,
/// by stock, with nothing else to distract.
namespace AppMenuTutorialHelper {

using DeckList = Array<std::shared_ptr<AppBattleDeckSetData>>;

/// Writes the battle manager's setting for a tutorial battle.
void SetBattleSetting();

/// Fills the player's loadouts from the tutorial deck `current_deck_idx`, slot by slot. Always true.
bool SetPlayerDeckSetData(const DeckList& ref_list, int current_deck_idx);

/// Fills a computer team's two loadouts from the master data, and gives the first one's short name. False unless
/// `ref_list` holds exactly two.
bool SetCPUDeckSetData(const DeckList& ref_list, int character_id1, int character_id2, std::string& name);

} // namespace AppMenuTutorialHelper
