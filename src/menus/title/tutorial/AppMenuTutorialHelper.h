#pragma once

#include <memory>
#include <string>

#include "base/Array.h"
#include "base/Delegate.h"
#include "engine/scene/Ref.h"
#include "menus/title/tutorial/AppTutorialImageManager.h"

struct AppBattleDeckSetData;
class SceneObject;
class AppScriptBaseMenuBaseExtend;

/// The fixed rules of the two tutorial battles: the player's tutorial tag against Kairo alone, on the first stage,
/// by stock, with nothing else to distract. And the explanation window that the tutorial's screens open.
namespace AppMenuTutorialHelper {

/// The tutorial's paged explanation, over a filter in the middle of the screen; `on_exit` runs when the player
/// leaves it by its last page's Exit.
void ShowTutorialPopup(const std::string& title, AppTutorialPopupImageManager::eType pictures,
                       Delegate<void()> on_exit);

/// The circle and the tapping finger over `place`, which they follow; nothing without a place.
void ShowPointers(const Ref<SceneObject>& place);
void HidePointers();

/// Switches the tutorial's page of an ordinary menu's blueprint off and the ordinary menu on again: the blueprint's
/// object is cached, and the menu's own screens take it after the tutorial.
void GiveBackToOrdinaryMenu(AppScriptBaseMenuBaseExtend& tutorial);

using DeckList = Array<std::shared_ptr<AppBattleDeckSetData>>;

/// Writes the battle manager's setting for a tutorial battle.
void SetBattleSetting();

/// Fills the player's loadouts from the tutorial deck `current_deck_idx`, slot by slot. Always true.
bool SetPlayerDeckSetData(const DeckList& ref_list, int current_deck_idx);

/// Fills a computer team's two loadouts from the master data, and gives the first one's short name. False unless
/// `ref_list` holds exactly two.
bool SetCPUDeckSetData(const DeckList& ref_list, int character_id1, int character_id2, std::string& name);

} // namespace AppMenuTutorialHelper
