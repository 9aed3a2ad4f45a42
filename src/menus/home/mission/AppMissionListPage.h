#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/container/vqList.h"
#include "menus/home/mission/AppMissionItem.h"
#include "menus/home/present/AppPresentReceiveWindow.h"
#include "storage/AppItemData.h"

class SceneObject;
namespace vqGui {
class AppTextComponent;
}

/// What a page of missions does alike in the player's list and in a fighter's: its tab and collect-all buttons, its
/// look when it is empty, what its collect-all sends, and what the player is told of a collection.
namespace AppMissionListPage {

inline constexpr int START_PAGE = 1;
inline constexpr int DISP_MISSION_MAX = 50;

/// The tabs: missions to collect, and those collected.
enum class eStateID { NonAchieve, Achieve };
/// The list's own buttons by their priority; a row's buttons come from `ItemButton` on.
enum class eButtonID { NonAchieve, Received, AllReceive, NextPage, PrevPage, Back, ItemButton = 20 };

/// The tab buttons and the collect-all button of the list whose buttons are in `group`. The collect-all button is on
/// only in the tab of missions to collect, and only while the page has a reward to collect.
void StyleButtons(int group, bool has_reward, bool shows_to_collect);
void StyleCollectAll(int group, bool has_reward);

/// The page's background while it has rows, else the empty one with the words of its tab.
void ShowEmptiness(const Ref<SceneObject>& bg, const Ref<SceneObject>& no_data_bg,
                   const Ref<vqGui::AppTextComponent>& no_data_message, bool is_empty, bool shows_to_collect);

/// The cleared missions among the rows of a page, which its collect-all collects.
std::vector<int64_t> GetCollectableIds(const vqList<AppMissionItem::stSettingInfo>& rows);

/// The notes of the received-items window after a collect-all, from the flags of what could not be collected and the
/// count that went to the present box.
std::vector<AppPresentReceiveWindow::eMessageType> GetCollectAllNotes(int flags, int present_count);

/// What a single collection that brought no item to show says instead, if anything.
std::optional<std::string> GetSingleCollectMessage(int flags, int present_count);

/// Shows what was collected, with its notes. False when there is no window to show it in.
bool OpenReceiveWindow(const Ref<AppPresentReceiveWindow>& window, const AppItemList& items,
                       std::vector<AppPresentReceiveWindow::eMessageType> notes, Delegate<void()> on_closed);

} // namespace AppMissionListPage
