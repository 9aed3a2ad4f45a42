#pragma once

#include "engine/scene/Ref.h"
#include "net/realtime/AppNetContainer.h"

class AppMenuTrainingMultiFirstRegulationWindow;
class SceneObject;

/// What the two menus that open a multiplayer training room as its host share.
namespace TrainingRoomHost {

/// The rules of the hand-over state, into the settings that the new room is made with, with the comment chosen for it
/// and the kind of game, by which the room search finds it.
void CopyRulesToRoomSetting(AppDataConst::eIngameType ingame = AppDataConst::eIngameType::Training);

/// Asks for a connection as host to the training servers.
void Connect();

/// Writes the stage, life mode, seed and stock into the new room's data and sends it. False without room data.
bool SendRoomData(AppNetContainer::RoomDataResult on_result);

/// After a failed connection: the waiting filter and back-key limit go, and so does the connection.
void CleanUpDisconnected();

/// The filter and back-key limit that stand while the room is being made.
void ShowWaiting();
void HideWaiting();

/// The first rules window of a new room over the filter's menu panel, loaded once for the menu that holds it. False,
/// with nothing shown, when its blueprint can't be had.
bool ShowFirstRegulationWindow(Ref<SceneObject>& object, Ref<AppMenuTrainingMultiFirstRegulationWindow>& window,
                               Delegate<void(bool)> on_close);

/// The first rules window over the menu's own filter. False, with the filter gone again, when it can't be shown.
bool OpenFirstRegulationWindow(Ref<SceneObject>& object, Ref<AppMenuTrainingMultiFirstRegulationWindow>& window,
                               Delegate<void(bool)> on_close);

/// Once the first rules window has closed: the menu's filter goes, and on a decision the waiting filter stands while
/// the room is made. Returns the decision.
bool EndFirstRegulationWindow(bool decision);

/// Gives the window back to the shared cache.
void ReleaseFirstRegulationWindow(Ref<SceneObject>& object, Ref<AppMenuTrainingMultiFirstRegulationWindow>& window);

} // namespace TrainingRoomHost
