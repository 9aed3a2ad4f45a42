#pragma once

#include <chrono>
#include <thread>

#include "app/ShellTest.h"
#include "engine/net/WebRequest.h"
#include "net/http/AppHttpSequencer.h"
#include "net/http/requests/LoginRequests.h"
#include "schema/AppDataUtil.h"
#include "schema/ServerPaths.h"
#include "schema/WireCipher.h"
#include "support/LocalServer.h"

// Calls to the server past the client's own requests, for bodies that the client would never send.

inline std::shared_ptr<WebRequest> Fetch(const WebRequest::Options& options) {
    const std::shared_ptr<WebRequest> request = WebRequest::Send(options);
    while (!request->IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return request;
}

inline std::string Origin(LocalServer& server) {
    return server->GetOrigin();
}

/// Posts a form field as it stands.
inline std::string PostParam(LocalServer& server, std::string_view api, std::string param) {
    const auto request =
        Fetch({.url = server->GetApiUrl() + "/" + std::string(api), .form = WebRequest::Pairs{{"param", param}}});
    if (!request->GetError().empty()) return "HTTP " + std::to_string(request->GetStatus());
    const std::optional<std::string> text = WireCipher::FromSettings().DecodeBody(request->GetBody());
    const std::optional<Json> reply = text ? Json::Parse(*text) : std::nullopt;
    return reply ? AppDataUtil::GetStringValue(*reply, "result_code") : "unreadable";
}

inline std::string Encrypt(std::string_view text) {
    return WireCipher::FromSettings().EncodeBody(std::string(text));
}

/// The started game, in an empty room, with a server of its own.
class HttpTest : public ShellTest {
protected:
    using eSequenceType = AppHttpSequencer::eSequenceType;

    /// How a call ended, as its caller heard it.
    struct Ending : Shared {
        void Hear(const std::string& error, const std::any& reply) {
            ++count;
            code = error;
            data = reply;
            if (then) then();
        }
        AppHttpCallback Callback() { return Bind(this, &Ending::Hear); }
        const Json& Reply() const { return GetReplyJson(data); }

        int count = 0;
        std::string code;
        std::any data;
        std::function<void()> then; ///< Runs inside the callback.
    };

    /// Hears a call that was sent without the sequencer.
    class Listener final : public AppHttpResponseBase {
    public:
        void Done(const std::string& error, const std::any& reply) override {
            code = error;
            data = reply;
        }

        std::optional<std::string> code;
        std::any data;
    };

    /// Sends the call straight, and waits for its end.
    Listener SendAlone(AppHttpRequestBase& request) {
        Listener listener;
        request.Create(listener);
        driver.WaitUntil([&] { return listener.code.has_value(); }, "the reply", 600);
        return listener;
    }

    /// Hands the call to the sequencer.
    std::shared_ptr<Ending> Sequence(std::shared_ptr<AppHttpRequestBase> request,
                                     eSequenceType type = eSequenceType::Default) {
        const auto ending = Make<Ending>();
        EXPECT_TRUE(AppHttpSequencer::GetInstance().RequestStart(ending->Callback(), std::move(request), type));
        return ending;
    }

    void WaitFor(const Ending& ending, std::string_view what = "the caller to hear of the call") {
        driver.WaitUntil([&] { return ending.count > 0; }, what);
    }

    /// Makes a new account, and forgets the calls that it took.
    void SignIn() {
        const auto login = Make<AppHttpRequestLogin>();
        login->SetLoginType(AppDataConst::eLoginType::New);
        const auto ending = Sequence(login);
        WaitFor(*ending, "the login");
        ASSERT_EQ(ending->code, "S0000");
        server.TakeCalls();
    }

    /// Waits until a box shows the text, and taps the button in that slot.
    void Press(std::string_view text, int slot = 0) {
        driver.WaitText(text);
        driver.Frames(20);
        driver.Tap("Buttons/Slot" + std::to_string(slot));
    }

    LocalServer server;
};
