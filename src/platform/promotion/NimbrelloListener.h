#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "platform/promotion/Nimbrello.h"

/// Hands the promotion SDK the settings and the ads that a scene gives it, then sends "OnNimbrelloInitialized" to its
/// own object.
class NimbrelloInitializer : public Component {
public:
    enum class VerboseType { Off, ErrorOnly, All };
    enum class AdType { Recommend, Reward };

    struct AdItem {
        static void Describe(Fields<AdItem>& fields);

        AdType adType = AdType::Recommend;
        std::string adName;
        NimbrelloPlugin::AdModel adModel = NimbrelloPlugin::AdModel::RECTANGLE;
        std::string adLocation;
    };

    static void Describe(Fields<NimbrelloInitializer>& fields);

    std::string appliId{Nimbrello::DEFAULT_APPLI_ID};
    NimbrelloPlugin::Env env = NimbrelloPlugin::Env::SANDBOX;
    VerboseType verboseLevelForDefault = VerboseType::ErrorOnly;
    VerboseType verboseLevelForRelease = VerboseType::Off;
    std::vector<AdItem> ads;

protected:
    void OnCreate() override;
};

/// Stands on a control that shows one ad, and turns the SDK's states into messages to that object: "OnAdOpened" when
/// any ad has opened, and before it "OnCurrentAdOpened" if that was its own. "OnAdStart" carries the ad's name,
/// "OnAdVisible" and "OnAdInstallable" a bool, "OnAdUnreadCount" an int, and the two errors their text.
class NimbrelloListener : public Component {
public:
    static constexpr std::string_view funcPrefix = "OnAd";
    static constexpr std::string_view currentFuncPrefix = "OnCurrentAd";

    static void Describe(Fields<NimbrelloListener>& fields);

    NimbrelloInitializer::AdType adType = NimbrelloInitializer::AdType::Recommend;
    std::string adName;
    bool isListenCurrentEvent = true;

protected:
    void OnFirstFrame() override;
    void OnAppPause(bool paused) override;
    void OnDeleted() override;

private:
    void OnStateChanged(Nimbrello::State state, const std::string& sender);
    void SendBannerState();
    void Send(std::string_view event, const std::string& sender, const std::any& argument = {});
};
