#pragma once

#include <string>

#include "base/Shared.h"
#include "engine/scene/Component.h"
#include "schema/AppDataConst.h"

class AttributionSettings;

/// Keeps the attribution settings that every request carries, and reports each launch.
class AppAdjustManager : public Shared {
public:
    /// The entries of the client's settings that hold this game's app token and the event token of a launch.
    static constexpr char BRAS_APP_TOKEN[] = "attribution.app_token";
    static constexpr char LAUNCH_EVENT_TOKEN[] = "attribution.launch_event_token";

    static AppAdjustManager& GetInstance();

    void Prepare(std::string adj_app_token, AppDataConst::eAdjEnvType adj_env_type);

    /// Only the first call of a run counts, and it sends nothing unless the token in use is this game's own.
    void CallEventLaunch();
    void CallEvent(const std::string& event_keyword);

    const std::string& GetAdjAppToken() const { return m_adj_app_token; }
    AppDataConst::eAdjEnvType GetAdjEnvType() const { return m_adj_env_type; }

    /// The attribution service's id of this device; empty if it has none.
    static std::string GetAdjAdid();

private:
    std::string m_adj_app_token;
    AppDataConst::eAdjEnvType m_adj_env_type = AppDataConst::eAdjEnvType::Sandbox;
    bool m_is_launch = false;
};

/// Hands the attribution settings of its own object to the manager when the scene starts.
class AppAdjustParamSender : public Component {
protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    Ref<AttributionSettings> m_adjust;
};
