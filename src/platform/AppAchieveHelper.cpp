/*
 * Runs the sign-in to the games service and a queue of achievement reports, both driven by
 * `Execution`. The sign-in wait ends on the service's answer or when the timer runs out, and both
 * ways lead through `EndLoginWait`. The queue is filled by single missions or by the unsent check,
 * which compares cleared missions with what the service has recorded. `Execution` sends the front
 * entry and holds the others back until `OnReportProgress` has handled the answer. Once the queue
 * is found empty, a waiting unsent check gets its callback.
 */
#include "platform/AppAchieveHelper.h"

#include <algorithm>

#include "base/Enum.h"
#include "base/Singleton.h"
#include "engine/Clock.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/RewardRows.h"
#include "storage/rows/UserRows.h"

namespace {

/// Adds an achievement that has an id. Of two progresses for one id the larger stays.
void Merge(std::vector<Achievement>& list, const Achievement& achievement) {
    // Missing missions and those without an achievement arrive with an empty id, so callers need
    // not check for them.
    if (achievement.id.empty()) return;

    const auto known = std::ranges::find(list, achievement.id, &Achievement::id);
    if (known == list.end()) {
        list.push_back(achievement);
    } else {
        // With 40 queued, a 25 leaves 40 and a 70 raises it to 70; the entry keeps its place in
        // the queue.
        known->percent_completed = std::max(known->percent_completed, achievement.percent_completed);
    }
}

template <class Mission>
Achievement FindAchievementIn(int mission_id) {
    const auto mission = AppLocalDbUtil::QueryData<Mission>(mission_id);
    return mission ? Achievement{mission->android_achieve_id, mission->ext_achieve_progress} : Achievement();
}

template <class Row>
Achievement ReadAchievement(int mission_id) {
    const std::shared_ptr<Row> mission = AppLocalDbUtil::QueryData<Row>(mission_id);
    return mission ? Achievement{mission->android_achieve_id, mission->ext_achieve_progress} : Achievement();
}

/// It has no id if the mission has no achievement or does not exist.
Achievement FindAchievementOf(AppDataConst::eMissionType type, int mission_id) {
    return type == AppDataConst::eMissionType::Character
               ? ReadAchievement<AppDbTable::AppMasterMissionCharaData>(mission_id)
               : ReadAchievement<AppDbTable::AppMasterMissionData>(mission_id);
}

/// It reads the table itself, so it neither needs nor disturbs the menus' cache of missions.
std::vector<Achievement> CollectEarnedAchievements() {
    std::vector<Achievement> earned;
    for (const auto& mission : AppLocalDbUtil::QueryAll<AppDbTable::AppUserMissionData>()) {
        // The states are ordered, so those after `Cleared` count as earned too.
        if (mission->mission_state < ToInt(AppDataConst::eMissionState::Cleared)) continue;
        Merge(earned, FindAchievementOf(AppDataConst::eMissionType(mission->mission_type), mission->mission_id));
    }
    return earned;
}

} // namespace

AppAchieveHelper& AppAchieveHelper::GetInstance() {
    return Singleton<AppAchieveHelper>::Get();
}

// Waiting callbacks are dropped without being run, and the next `Authenticate` signs in again.
void AppAchieveHelper::Clear() {
    m_is_first = false;
    m_login_callback = nullptr;
    m_login_wait_timer.reset();
    m_sending_achieve_list.clear();
    m_in_flight.reset();
    m_unsent_check_callback = nullptr;
}

void AppAchieveHelper::Dispose() {
    Clear();
    Singleton<AppAchieveHelper>::Drop();
}

void AppAchieveHelper::Execution() {
    if (!m_sending_achieve_list.empty() && !m_in_flight && IsLogin()) {
        const Achievement next = m_sending_achieve_list.front();
        // Set before the call, so an answer given within `ReportProgress` already finds it.
        m_in_flight = next;
        ReportProgress(next.id, next.percent_completed, Bind(this, &AppAchieveHelper::OnReportProgress));
    }

    if (m_login_wait_timer) {
        *m_login_wait_timer -= Clock::GetDeltaTime();
        // At 60 frames a second, the 5 seconds run out after about 300 frames.
        if (*m_login_wait_timer <= 0) EndLoginWait();
    }
}

void AppAchieveHelper::Authenticate(Delegate<void(bool)> callback) {
    // A second caller gets the present state at once, even while the first wait is running, and
    // does not replace the first callback.
    if (m_is_first) {
        callback(IsLogin());
        return;
    }

    GamesService::Get().Activate();
    // Flag, callback and timer are set before `SignIn`: an answer given within that call would
    // otherwise find no callback, and the timer would start after it.
    m_is_first = true;
    m_login_callback = std::move(callback);
    m_login_wait_timer = WAIT_LOGIN_MAX;
    GamesService::Get().SignIn(Bind(this, &AppAchieveHelper::OnAuthenticateEnd));
}

// The result passed in is not used; `EndLoginWait` asks the service, just as it does after a
// timeout.
void AppAchieveHelper::OnAuthenticateEnd(bool) {
    EndLoginWait();
}

void AppAchieveHelper::EndLoginWait() {
    m_login_wait_timer.reset();
    // The member is emptied before the call, so a callback that starts a new sign-in does not have
    // its own callback wiped. When the answer follows a timeout, this calls an empty delegate,
    // which `Delegate` has to tolerate.
    std::exchange(m_login_callback, nullptr)(IsLogin());
}

bool AppAchieveHelper::IsLogin() const {
    return GamesService::Get().IsSignedIn();
}

std::string AppAchieveHelper::GetSocialUserId() const {
    return IsLogin() ? GamesService::Get().GetUserId() : std::string();
}

void AppAchieveHelper::ShowAchievementsUI() {
    if (IsLogin()) GamesService::Get().ShowAchievements();
}

void AppAchieveHelper::ReportProgressIfNeed(AppDataConst::eMissionType mission_type, int mission_id) {
    if (IsLogin()) Merge(m_sending_achieve_list, FindAchievementOf(mission_type, mission_id));
}

// Goes straight to the service, past the queue and its rule of one report at a time.
void AppAchieveHelper::ReportProgress(const std::string& achievement_key, float percent,
                                      Delegate<void(bool)> callback) {
    if (IsLogin()) GamesService::Get().Report({achievement_key, percent}, std::move(callback));
}

void AppAchieveHelper::ReportIncrementProgress(const std::string& achievement_key, int steps,
                                               Delegate<void(bool)> callback) {
    if (IsLogin()) GamesService::Get().Increment(achievement_key, steps, std::move(callback));
}

void AppAchieveHelper::OnReportProgress(bool) {
    const std::optional<Achievement> sent = std::exchange(m_in_flight, std::nullopt);
    // An unsent check empties the queue while a report may still be under way. Its late answer
    // must stop here, or the empty queue would pass for all sent and end the check before the
    // service's list has loaded.
    if (!sent || m_sending_achieve_list.empty()) return;

    // A failed report goes too: the next unsent check finds it again. Progress made since it left is still to be sent.
    std::erase_if(m_sending_achieve_list, [&](const Achievement& queued) {
        // If 40 was sent and 60 has been merged in since, 60 <= 40 fails and the entry stays for
        // another send.
        return queued.id == sent->id && queued.percent_completed <= sent->percent_completed;
    });
    EndUnsentCheckIfAllSent();
}

void AppAchieveHelper::UnsentListCheck(Delegate<void()> callback) {
    if (!IsLogin()) {
        callback();
        return;
    }

    m_sending_achieve_list.clear();
    m_unsent_check_callback = std::move(callback);
    GamesService::Get().LoadAchievements(Bind(this, &AppAchieveHelper::OnLoadAchievements));
}

void AppAchieveHelper::OnLoadAchievements(const std::vector<Achievement>& achievements) {
    if (achievements.empty()) {
        std::exchange(m_unsent_check_callback, nullptr)();
        return;
    }

    const std::vector<Achievement> earned = CollectEarnedAchievements();
    for (const Achievement& recorded : achievements) {
        const auto wanted = std::ranges::find(earned, recorded.id, &Achievement::id);
        // Recorded 50 against earned 100 is queued, 100 against 100 is not. An earned id that the
        // service does not list is not queued either.
        if (wanted != earned.end() && recorded.percent_completed < wanted->percent_completed) {
            Merge(m_sending_achieve_list, *wanted);
        }
    }
    EndUnsentCheckIfAllSent();
}

// Also reached after ordinary reports with no check waiting; the delegate is then empty.
void AppAchieveHelper::EndUnsentCheckIfAllSent() {
    if (m_sending_achieve_list.empty()) std::exchange(m_unsent_check_callback, nullptr)();
}
