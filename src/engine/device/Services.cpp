#include "engine/device/Services.h"

#include "base/ClientSettings.h"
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

} // namespace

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
