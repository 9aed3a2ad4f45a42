/*
 * Sends the player to the sign-in page and hands the code from the link back to whoever asked.
 * OpenURL stores the callback and waits for the link; OnWebProcEnd or OnWebProcCancel then ends
 * the run through Deliver. m_is_runnning decides whether an ending still counts, so a link that
 * arrives after a cancel or after Dispose is ignored.
 */
#include "menus/title/transfer/AppDataMigrationByQIDController.h"

#include "base/ClientSettings.h"
#include "base/Enum.h"
#include "base/Format.h"
#include "base/Url.h"
#include "engine/device/Device.h"
#include "net/http/AppHttpRequestManager.h"
#include "platform/AppUrlReceiver.h"
#include "platform/AppWebViewPopup.h"
#include "schema/AppDataConst.h"
#include "storage/AppNetDataContainer.h"

using eEntryType = AppDataMigrationByQIDController::eEntryType;

std::string AppDataMigrationByQIDController::MakeLoginUrl(eEntryType type) {
    // The host carries the kind of sign-in through the browser and back: GetUser gives "takeover"
    // after the scheme, and GetQidEntryType turns that host into GetUser again.
    const std::string redirect = std::string(AppDataConst::URL_SCHEME) + "://" +
                                 (type == eEntryType::GetUser ? HOST_N_GET_USER : HOST_N_NEW_USER);
    return Format("{0}?client_id={1}&redirect_uri={2}&entry={3}",
                  AppHttpRequestManager::GetQIDEPURL(AppNetDataContainer::GetInstance().GetRevSpecialFlg()),
                  EscapeUrl(ClientSettings::Get().Text("network.account_id_client")), EscapeUrl(redirect), ToInt(type));
}

void AppDataMigrationByQIDController::OpenURL(eEntryType type, OnCode callback) {
    m_is_runnning = true;
    ReleaseWebView();
    m_open_url_callback = std::move(callback);
    // The wait starts before the browser opens, so that a quick link back finds its receiver.
    AppUrlReceiverManager::GetInstance().ReceiveWaitStart(Bind(this, &AppDataMigrationByQIDController::OnWebProcEnd));
    Device::Get().OpenUrl(MakeLoginUrl(type));
}

void AppDataMigrationByQIDController::OnWebProcEnd() {
    if (!m_is_runnning) return;
    m_is_runnning = false;
    if (m_webview) m_webview->Hide();
    Deliver(GetQidCode());
}

void AppDataMigrationByQIDController::OnWebProcCancel() {
    if (!m_is_runnning) return;
    m_is_runnning = false;
    m_webview = nullptr;
    Deliver("");
}

void AppDataMigrationByQIDController::Deliver(const std::string& code) {
    // The member is emptied before the call, so the callback may start another sign-in without
    // losing the new callback.
    if (const OnCode callback = std::exchange(m_open_url_callback, nullptr)) callback(code);
}

std::string AppDataMigrationByQIDController::GetQidCode() {
    return AppUrlReceiverManager::GetInstance().GetResultDictValue("code");
}

eEntryType AppDataMigrationByQIDController::GetQidEntryType() {
    const std::string& host = AppUrlReceiverManager::GetInstance().GetCurRecUrlHost();
    if (host == HOST_N_GET_USER) return eEntryType::GetUser;
    if (host == HOST_N_NEW_USER) return eEntryType::NewUser;
    return eEntryType::None;
}

void AppDataMigrationByQIDController::ReleaseWebView() {
    if (m_webview) m_webview->Release();
    m_webview = nullptr;
}

void AppDataMigrationByQIDController::Dispose() {
    ReleaseWebView();
    m_open_url_callback = nullptr;
    m_is_runnning = false;
}
