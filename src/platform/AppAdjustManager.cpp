/*
 * Sends events to the attribution service. On its first frame `AppAdjustParamSender` passes the
 * app token and environment from its scene object to the manager, which must happen before
 * `CallEventLaunch` compares that token. Events go out through `CallEvent`, which adds the player
 * id if there is one.
 */
#include "platform/AppAdjustManager.h"

#include "base/ClientSettings.h"
#include "base/Singleton.h"
#include "engine/device/Services.h"
#include "engine/scene/SceneObject.h"
#include "storage/AppNetDataContainer.h"

REGISTER_TYPE(AppAdjustParamSender);

AppAdjustManager& AppAdjustManager::GetInstance() {
    return Singleton<AppAdjustManager>::Get();
}

void AppAdjustManager::Prepare(std::string adj_app_token, AppDataConst::eAdjEnvType adj_env_type) {
    m_adj_app_token = std::move(adj_app_token);
    m_adj_env_type = adj_env_type;
}

void AppAdjustManager::CallEventLaunch() {
    // The first call sets the flag whatever follows, so one whose app token does not match uses up
    // the launch event unsent.
    if (std::exchange(m_is_launch, true)) return;

    // An event token means something only under the app token that it was issued for.
    const ClientSettings& settings = ClientSettings::Get();
    const std::string& event_token = settings.Text(LAUNCH_EVENT_TOKEN);
    if (m_adj_app_token == settings.Text(BRAS_APP_TOKEN) && !event_token.empty()) CallEvent(event_token);
}

void AppAdjustManager::CallEvent(const std::string& event_keyword) {
    constexpr const char* PLAYER_ID_PARAMETER = "open_user_id";

    AttributionService& service = AttributionService::Get();
    AttributionEvent event{event_keyword, {}};
    const std::string& player_id = AppNetDataContainer::GetInstance().GetPlayerId();
    if (!player_id.empty()) {
        // Added before `Track`, so it is in place for this event. Without a player id the event
        // still goes out.
        service.AddSessionCallbackParameter(PLAYER_ID_PARAMETER, player_id);
        event.callback_parameters.emplace_back(PLAYER_ID_PARAMETER, player_id);
    }
    service.Track(event);
}

std::string AppAdjustManager::GetAdjAdid() {
    return AttributionService::Get().GetDeviceId().value_or("");
}

void AppAdjustParamSender::OnCreate() {
    m_adjust = GetSceneObject()->GetComponent<AttributionSettings>();
}

void AppAdjustParamSender::OnFirstFrame() {
    // Without the settings component the manager keeps the values it had.
    if (!m_adjust) return;

    using enum AppDataConst::eAdjEnvType;
    // Any environment other than `PRODUCTION` counts as sandbox.
    const bool is_production = m_adjust->environment == AttributionSettings::PRODUCTION;
    AppAdjustManager::GetInstance().Prepare(m_adjust->GetAppToken(), is_production ? Production : Sandbox);
}
