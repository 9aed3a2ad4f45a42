#pragma once

#include <string>

#include "base/Delegate.h"
#include "engine/scene/Ref.h"
#include "framework/vqBase.h"

class AppWebViewPopup;

/// Runs one sign-in at the account-id service: its page opens in the browser, and the service's link back into the
/// game brings the code that the game server redeems.
class AppDataMigrationByQIDController : public vqBase {
public:
    /// The hosts of the link back.
    static constexpr char HOST_N_GET_USER[] = "takeover";
    static constexpr char HOST_N_NEW_USER[] = "regist";

    enum class eEntryType { GetUser = 0, NewUser = 1, None = 100 };

    /// Hears the code, or the empty text when the sign-in was cancelled. A second sign-in replaces the first's.
    using OnCode = Delegate<void(const std::string&)>;

    void OpenURL(eEntryType type, OnCode callback);
    void OnWebProcEnd();
    void OnWebProcCancel();

    /// Of the last link that reached the game.
    static std::string GetQidCode();
    static eEntryType GetQidEntryType();

    bool IsRunning() const { return m_is_runnning; }
    void Dispose() override;

    /// The service's page with the query that says who asks and for what.
    static std::string MakeLoginUrl(eEntryType type);

private:
    void ReleaseWebView();
    void Deliver(const std::string& code);

    Ref<AppWebViewPopup> m_webview;
    OnCode m_open_url_callback;
    bool m_is_runnning = false;
};
