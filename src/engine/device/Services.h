#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/Delegate.h"
#include "engine/device/Installed.h"
#include "engine/scene/Component.h"

// The outside services that phones have. A desktop has none of them: the default of each sends nothing to anyone, and
// says that it is unavailable wherever it is asked for an answer. Answers and events come on the main thread.

struct PushMessage {
    bool opened_from_notification = false;
};

/// Push notifications, which reach a device by its token or through a topic.
class PushService : public Installed<PushService> {
public:
    static std::shared_ptr<PushService> MakeDefault();

    virtual void Subscribe(std::string_view topic) = 0;
    virtual void Unsubscribe(std::string_view topic) = 0;

    Event<void(const std::string&)> on_token_received;
    Event<void(const PushMessage&)> on_message_received;
};

struct AttributionEvent {
    std::string token;
    std::vector<std::pair<std::string, std::string>> callback_parameters;
};

/// Tells the publisher which campaign a player came from.
class AttributionService : public Installed<AttributionService> {
public:
    static std::shared_ptr<AttributionService> MakeDefault();

    virtual std::optional<std::string> GetDeviceId() = 0;

    /// It travels with every later event and session of this run.
    virtual void AddSessionCallbackParameter(const std::string& key, const std::string& value) = 0;
    virtual void Track(const AttributionEvent& event) = 0;
};

/// The attribution service's settings, as a scene gives them.
class AttributionSettings : public Component {
public:
    static constexpr int PRODUCTION = 1;

    static void Describe(Fields<AttributionSettings>& fields);

    /// The scene's own, or else the setting "attribution.app_token".
    std::string GetAppToken() const;

    std::string app_token;
    int environment = 0;
};

struct Achievement {
    std::string id;
    float percent_completed = 0;
};

/// The platform's player accounts and achievements.
class GamesService : public Installed<GamesService> {
public:
    static std::shared_ptr<GamesService> MakeDefault();

    /// Starts the service with its default configuration. It comes before signing in.
    virtual void Activate() = 0;
    virtual void SignIn(Delegate<void(bool)> on_answer) = 0;
    virtual bool IsSignedIn() = 0;
    virtual std::string GetUserId() = 0;

    virtual void Report(const Achievement& achievement, Delegate<void(bool)> on_answer) = 0;
    virtual void Increment(const std::string& achievement_id, int steps, Delegate<void(bool)> on_answer) = 0;
    virtual void LoadAchievements(Delegate<void(const std::vector<Achievement>&)> on_answer) = 0;
    virtual void ShowAchievements() = 0;
};

/// One call of a method of the promotion plug-in.
struct PromotionCall {
    using Argument = std::variant<int, std::string>;

    /// Sends the answer as a message to the object and method that the call names, if it names any.
    void Answer(const std::string& text) const;

    std::string method;
    std::vector<Argument> arguments;
    std::string answer_object = {};
    std::string answer_method = {};
};

/// The plug-in that shows the publisher's recommend and reward lists.
class PromotionService : public Installed<PromotionService> {
public:
    static std::shared_ptr<PromotionService> MakeDefault();

    /// Answers in a later frame. A call that fails inside the plug-in throws.
    virtual void Call(const PromotionCall& call) = 0;
};

/// What the store hands over for a product paid for: the proof that the game server checks before it grants it.
struct StorePurchase {
    bool is_bought = false;
    std::string receipt; ///< For the game server; empty unless bought.
};

/// A phone's store, which takes the player's money for the game's products. A desktop has none and sells through a test
/// store: no money moves, and the game server, which knows its receipts, grants what a purchase grants.
class StoreService : public Installed<StoreService> {
public:
    static std::shared_ptr<StoreService> MakeDefault();

    /// Whether nothing is paid, which the player is told before buying.
    virtual bool IsTestStore() = 0;
    /// Answers in a later frame.
    virtual void Purchase(const std::string& product_id, Delegate<void(const StorePurchase&)> on_answer) = 0;
};
