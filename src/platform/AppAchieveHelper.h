#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Delegate.h"
#include "engine/device/Services.h"
#include "schema/AppDataConst.h"

/// Signs in to the games service, and reports cleared missions to it as achievements, one at a time.
class AppAchieveHelper : public Shared {
public:
    /// The longest wait for the answer to a sign-in, in seconds.
    static constexpr float WAIT_LOGIN_MAX = 5.0f;

    static AppAchieveHelper& GetInstance();

    void Clear();
    void Dispose();

    /// Once per frame.
    void Execution();

    // Signing in

    /// Signs in once per run. `callback` runs exactly once with `IsLogin()`: on the answer, when the wait runs out, or
    /// at once if a sign-in was started before.
    void Authenticate(Delegate<void(bool)> callback);

    /// Lets the next `Authenticate` sign in again.
    void ResetIsFirst() { m_is_first = false; }
    bool IsLogin() const;

    /// Empty while not signed in.
    std::string GetSocialUserId() const;

    // Achievements. While not signed in these do nothing, and only `UnsentListCheck` calls back.

    void ShowAchievementsUI();

    /// Queues the achievement of a mission, if it has one.
    void ReportProgressIfNeed(AppDataConst::eMissionType mission_type, int mission_id);

    /// Replaces the queue by what the service has not recorded yet, and calls back when that has been sent.
    void UnsentListCheck(Delegate<void()> callback);

    void ReportProgress(const std::string& achievement_key, float percent, Delegate<void(bool)> callback = {});
    void ReportIncrementProgress(const std::string& achievement_key, int steps, Delegate<void(bool)> callback = {});

private:
    void OnAuthenticateEnd(bool is_success);
    void OnReportProgress(bool is_success);
    void OnLoadAchievements(const std::vector<Achievement>& achievements);
    void EndLoginWait();
    void EndUnsentCheckIfAllSent();

    bool m_is_first = false; ///< A sign-in has been started in this run.
    Delegate<void(bool)> m_login_callback;
    std::optional<float> m_login_wait_timer; ///< The seconds left, while the wait runs.

    std::vector<Achievement> m_sending_achieve_list;
    std::optional<Achievement> m_in_flight;
    Delegate<void()> m_unsent_check_callback;
};
