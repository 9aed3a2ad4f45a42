#include "engine/device/Services.h"

#include <random>

#include "base/ClientSettings.h"
#include "base/Format.h"
#include "base/Json.h"
#include "engine/device/AnswerLater.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

REGISTER_TYPE(AttributionSettings);

namespace {

/// It never issues a token.
class NoPushService final : public PushService {
    void Subscribe(std::string_view) override {}
    void Unsubscribe(std::string_view) override {}
};

class NoAttributionService final : public AttributionService {
    std::optional<std::string> GetDeviceId() override { return std::nullopt; }
    void AddSessionCallbackParameter(const std::string&, const std::string&) override {}
    void Track(const AttributionEvent&) override {}
};

class NoGamesService final : public GamesService {
    void Activate() override {}
    void SignIn(Delegate<void(bool)> on_answer) override { Refuse(on_answer); }
    bool IsSignedIn() override { return false; }
    std::string GetUserId() override { return {}; }

    void Report(const Achievement&, Delegate<void(bool)> on_answer) override { Refuse(on_answer); }
    void Increment(const std::string&, int, Delegate<void(bool)> on_answer) override { Refuse(on_answer); }
    void LoadAchievements(Delegate<void(const std::vector<Achievement>&)> on_answer) override {
        AnswerLater(Bind(this, [on_answer] { on_answer({}); }));
    }
    void ShowAchievements() override {}

    void Refuse(const Delegate<void(bool)>& on_answer) {
        AnswerLater(Bind(this, [on_answer] { on_answer(false); }));
    }
};

class NoPromotionService final : public PromotionService {
    void Call(const PromotionCall& call) override {
        if (!call.answer_object.empty()) AnswerLater(Bind(this, [call] { call.Answer("unavailable"); }));
    }
};

/// Sells without money: every purchase is paid at once, with a receipt that names the test store and an order of its
/// own, which the game server takes only once.
class TestStoreService final : public StoreService {
    bool IsTestStore() override { return true; }

    void Purchase(const std::string& product_id, Delegate<void(const StorePurchase&)> on_answer) override {
        const Json receipt =
            Json::MakeObject({{"store", "test"}, {"order_id", NewOrderId()}, {"product_id", product_id}});
        AnswerLater(
            Bind(this, [on_answer, receipt = receipt.Dump()] { on_answer({.is_bought = true, .receipt = receipt}); }));
    }

    /// Unique across runs and devices, as a store's order numbers are; it has nothing to do with the game's seed.
    std::string NewOrderId() {
        const uint32_t high = m_source();
        const uint32_t low = m_source();
        return Format("test-{0}-{1}-{2}", high, low, ++m_count);
    }

    std::random_device m_source;
    int m_count = 0;
};

} // namespace

std::shared_ptr<StoreService> StoreService::MakeDefault() {
    return Make<TestStoreService>();
}

std::shared_ptr<PushService> PushService::MakeDefault() {
    return Make<NoPushService>();
}

std::shared_ptr<AttributionService> AttributionService::MakeDefault() {
    return Make<NoAttributionService>();
}

std::shared_ptr<GamesService> GamesService::MakeDefault() {
    return Make<NoGamesService>();
}

std::shared_ptr<PromotionService> PromotionService::MakeDefault() {
    return Make<NoPromotionService>();
}

void AttributionSettings::Describe(Fields<AttributionSettings>& fields) {
    fields.Add("app_token", &AttributionSettings::app_token);
    fields.Add("environment", &AttributionSettings::environment);
}

std::string AttributionSettings::GetAppToken() const {
    return app_token.empty() ? ClientSettings::Get().Text("attribution.app_token") : app_token;
}

void PromotionCall::Answer(const std::string& text) const {
    if (answer_object.empty()) return;
    if (const Ref<SceneObject> object = SceneObject::Find(answer_object)) object->SendMessage(answer_method, text);
}
