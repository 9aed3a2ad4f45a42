/*
 * Holds the stateless helpers that mission list pages share: they style the tab buttons, switch
 * the backgrounds, gather the ids to collect and turn the result of a collection into notes or a
 * message. The caller keeps the state and passes it in, including its button group. Result flags
 * come from AppMissionReceiveResult and are tested bit by bit, so several can hold at once.
 */
#include "menus/home/mission/AppMissionListPage.h"

#include "engine/scene/SceneObject.h"
#include "menus/home/mission/AppMissionRewardRows.h"
#include "storage/AppLocalize.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/text/AppTextComponent.h"

namespace AppMissionListPage {

namespace {

using eButtonMode = AppButtonStyleComponent::eButtonMode;
using eNote = AppPresentReceiveWindow::eMessageType;

constexpr int TEXT_COLLECTED_TITLE = 2052;
constexpr int TEXT_COLLECTED_MESSAGE = 2053;
constexpr int TEXT_COLLECT_TIME_OVER = 2058;
constexpr int TEXT_TO_PRESENT_BOX = 2059;
constexpr int TEXT_BOX_FULL = 2060;
constexpr int TEXT_NONE_TO_COLLECT = 2063;
constexpr int TEXT_NONE_COLLECTED = 2064;

void StyleButton(int group, eButtonID id, bool positive, bool enable) {
    AppButtonEventManager::Instance().ButtonStyleEvent().SetStyleButtonModeEnable(
        false, group, ToInt(id), positive ? eButtonMode::Positive : eButtonMode::Negative, enable, true, true);
}

} // namespace

// The tab being shown is styled Positive and disabled, the other Negative and enabled. With
// shows_to_collect true, NonAchieve cannot be pressed and Received can.
void StyleButtons(int group, bool has_reward, bool shows_to_collect) {
    StyleCollectAll(group, has_reward && shows_to_collect);
    StyleButton(group, eButtonID::Received, !shows_to_collect, shows_to_collect);
    StyleButton(group, eButtonID::NonAchieve, shows_to_collect, !shows_to_collect);
}

void StyleCollectAll(int group, bool has_reward) {
    StyleButton(group, eButtonID::AllReceive, has_reward, has_reward);
}

void ShowEmptiness(const Ref<SceneObject>& bg, const Ref<SceneObject>& no_data_bg,
                   const Ref<vqGui::AppTextComponent>& no_data_message, bool is_empty, bool shows_to_collect) {
    // The two backgrounds are switched as opposites, so one of them shows at a time. Each object
    // may be null and is then left out.
    if (bg) bg->SetActive(!is_empty);
    if (no_data_bg) no_data_bg->SetActive(is_empty);
    if (no_data_message) {
        no_data_message->SetText(AppLocalize::GetMsg(shows_to_collect ? TEXT_NONE_TO_COLLECT : TEXT_NONE_COLLECTED));
    }
}

std::vector<int64_t> GetCollectableIds(const vqList<AppMissionItem::stSettingInfo>& rows) {
    std::vector<int64_t> ids;
    for (int i = 0; i < rows.GetCount(); ++i) {
        const AppMissionItem::stSettingInfo& row = rows.Item(i);
        if (row.mission_state == AppDataConst::eMissionState::Cleared) ids.push_back(row.user_mission_id);
    }
    return ids;
}

// Causes add up here: an expired reward, 3 presents and a full box give three notes, in that
// order. No cause gives an empty list.
std::vector<eNote> GetCollectAllNotes(int flags, int present_count) {
    std::vector<eNote> notes;
    if (flags & AppMissionReceiveResult::FLAG_EXPIRED) notes.push_back(eNote::RecieveLimitOver);
    if (present_count > 0) notes.push_back(eNote::PossessionOver);
    if (flags & AppMissionReceiveResult::FLAG_OVER) notes.push_back(eNote::PresentOver);
    return notes;
}

// One message has to do, so the first cause that holds wins: expired and over together give the
// time-over text. Without a cause the result is nullopt and the caller shows nothing.
std::optional<std::string> GetSingleCollectMessage(int flags, int present_count) {
    if (flags & AppMissionReceiveResult::FLAG_EXPIRED) return AppLocalize::GetMsg(TEXT_COLLECT_TIME_OVER);
    if (flags & AppMissionReceiveResult::FLAG_OVER) return AppLocalize::GetMsg(TEXT_BOX_FULL);
    if (present_count > 0) return AppLocalize::GetMsg(TEXT_TO_PRESENT_BOX);
    return std::nullopt;
}

bool OpenReceiveWindow(const Ref<AppPresentReceiveWindow>& window, const AppItemList& items, std::vector<eNote> notes,
                       Delegate<void()> on_closed) {
    // On false, on_closed is never called, so the caller must itself do what closing the window
    // would have done.
    if (!window) return false;
    window->Initialize({.item_data_list = items,
                        .title = AppLocalize::GetMsg(TEXT_COLLECTED_TITLE),
                        .message = AppLocalize::GetMsg(TEXT_COLLECTED_MESSAGE),
                        .message_type_list = Array<eNote>(notes),
                        .on_closed = std::move(on_closed)});
    return true;
}

} // namespace AppMissionListPage
