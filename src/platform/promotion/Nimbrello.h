#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>

#include "base/Delegate.h"
#include "engine/scene/Component.h"
#include "platform/promotion/NimbrelloPlugin.h"

/// The front to the publisher's promotion SDK: it starts the SDK, refreshes the banner state of every ad, opens ads,
/// and tells its listeners of each step. The component itself is the worker, to which the plug-in sends its answers.
class Nimbrello : public Component {
public:
    enum class State {
        Idle,
        LoadStarted,
        LoadFinished,
        LoadFinishedWithError,
        Open,
        Opened,
        Closed,
        ClosedWithError,
        Added,
        Removed,
    };

    struct Ad {
        virtual ~Ad() = default;

        std::string name;
        NimbrelloPlugin::AdModel adModel = NimbrelloPlugin::AdModel::RECTANGLE;
        std::string adLocation; ///< The SDK's placement id.
        bool isVisible = false;
        int unreadCount = 0;
        bool isInstallable = false;
        std::string error;
    };
    struct Recommend : Ad {};
    struct Reward : Ad {};

    /// Hears a state and the name of the ad that it concerns, which is empty for a load.
    using Listener = Delegate<void(State, const std::string&)>;

    static constexpr std::string_view DEFAULT_APPLI_ID = "89999";

    static void Describe(Fields<Nimbrello>& fields);

    // Configuration

    static const std::string& GetAppliId();
    static void SetAppliId(std::string id);
    static NimbrelloPlugin::Env GetEnv();
    static void SetEnv(NimbrelloPlugin::Env env);
    static int GetVerbose();
    static void SetVerbose(int level);

    /// Whether ads may be opened.
    static bool IsOpeningEnabled();
    static void SetOpeningEnabled(bool enabled);

    /// It reaches the SDK as soon as that has started.
    static void SetUserId(std::string uid);

    /// Replaces an earlier ad of that name.
    template <std::derived_from<Ad> T>
    static void AddAd(std::string name, NimbrelloPlugin::AdModel adModel, std::string adLocation) {
        const auto ad = Make<T>();
        ad->name = std::move(name);
        ad->adModel = adModel;
        ad->adLocation = std::move(adLocation);
        StoreAd(ad);
    }

    /// Null unless there is one of that name and kind.
    template <std::derived_from<Ad> T>
    static std::shared_ptr<T> GetAd(std::string_view name) {
        return std::dynamic_pointer_cast<T>(FindAd(name));
    }

    // State

    static bool IsBusy();
    static State GetCurrentState();
    static const std::string& GetError();

    static void AddListener(const Listener& listener, const std::string& adName);
    static void RemoveListener(const Listener& listener, const std::string& adName);
    static void ChangeState(State nextState, const std::string& senderAdName);

    // Work

    /// Starts the SDK if need be, then refreshes every ad.
    static void UpdateState();

    /// Null is ignored.
    static void Open(std::shared_ptr<Ad> targetAd);
    static void Resume() { NimbrelloPlugin::Resume(); }
    static void UnusedInStore() {}

    /// The worker, made on first use.
    static Ref<Nimbrello> Instance();
    static Ref<Nimbrello> Create(std::string name);
    static void Unload();

private:
    static void StoreAd(std::shared_ptr<Ad> ad);
    static std::shared_ptr<Ad> FindAd(std::string_view name);

    void StartUpdateState();
    void UpdateAd();
    void UpdateNextAd();
    bool TakeDisplayFlag(const std::string& answer);
    void SkipAd(const std::string& error);

    void StartOpen(std::shared_ptr<Ad> ad);
    void OpenAd(std::shared_ptr<Ad> ad);

    // The plug-in's answers.
    void InitializeResult(const std::string& answer);
    void UpdateRecommendDisplayFlagResult(const std::string& answer);
    void UpdateRecommendUnreadCountResult(const std::string& answer);
    void UpdateRewardDisplayFlagResult(const std::string& answer);
    void UpdateRewardInstallableFlagResult(const std::string& answer);
    void OpenListResult(const std::string& answer);

    std::shared_ptr<Ad> m_open_ad;
};
