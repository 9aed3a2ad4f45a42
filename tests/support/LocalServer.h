#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "base/ClientSettings.h"
#include "base/Files.h"
#include "engine/Clock.h"
#include "server/GameServer.h"
#include "server/Store.h"
#include "server/realtime/RealtimeServer.h"
#include "support/TestClock.h"

/// The real server in a temporary folder, with this process's client pointed at it. It notes every call, and a test
/// can answer some of them in its place.
class LocalServer {
public:
    struct SeenCall {
        std::string api;
        Json params;
    };

    /// A call kept waiting, as a busy server keeps it, until the test lets it go on.
    class HeldCall {
    public:
        bool HasArrived() {
            const std::scoped_lock lock(m_mutex);
            return m_has_arrived;
        }
        void Release() {
            {
                const std::scoped_lock lock(m_mutex);
                m_is_released = true;
            }
            m_released.notify_all();
        }

    private:
        friend class LocalServer;

        void Await() {
            std::unique_lock lock(m_mutex);
            m_has_arrived = true;
            m_released.wait(lock, [this] { return m_is_released; });
        }

        std::mutex m_mutex;
        std::condition_variable m_released;
        bool m_has_arrived = false;
        bool m_is_released = false;
    };

    /// Who a new account is. Tests of other screens than the tutorial's take players who have finished it, so that
    /// the shared first start goes straight home; those of the tutorial ask for new players as the game has them.
    enum class NewAccounts { PastTutorial, InTutorial };

    explicit LocalServer(std::filesystem::path content_folder = GetInstallFolder() / "content",
                         std::map<std::string, std::string> constants = {},
                         NewAccounts new_accounts = NewAccounts::PastTutorial)
        : m_content_folder(std::move(content_folder)), m_constants(std::move(constants)), m_new_accounts(new_accounts) {
        Start();
    }
    explicit LocalServer(NewAccounts new_accounts) : LocalServer(GetInstallFolder() / "content", {}, new_accounts) {}

    /// After `Stop`, with the same accounts and port.
    void Start() {
        GameServer::Options options{m_folder.GetPath(), m_content_folder, 0, [this] { return GetUtcNow(); },
                                    m_constants,        m_has_store};
        options.skip_tutorial = m_new_accounts == NewAccounts::PastTutorial;
        m_server.emplace(std::move(options));
        m_server->SetInterceptor([this](const std::string& api, const Json& params) { return OnCall(api, params); });
        if (m_rooms) m_server->SetRoomSource([this](int64_t room_id) { return m_rooms->ReportRoom(room_id); });
        ClientSettings::Get().Overlay(m_server->GetClientSettingsFile());
    }
    void Stop() {
        // A held call would keep the server's threads, which its stop waits for.
        for (const std::shared_ptr<HeldCall>& call : TakeHeldCalls()) call->Release();
        m_server.reset();
    }

    ~LocalServer() { Stop(); }

    /// Starts again without the test store, as `--no-store` does.
    void RemoveStore() {
        Stop();
        m_has_store = false;
        Start();
    }

    /// Prepares what the store holds, as of the server's clock, with the server stopped for the while.
    void EditStore(const std::function<void(Store&, DateTime now)>& edit) {
        Stop();
        {
            Store store(m_folder.GetPath() / "private" / "server.db");
            store.Transact([&] { edit(store, GetUtcNow()); });
        }
        Start();
    }

    GameServer* operator->() { return &m_server.value(); }

    /// Gives the rooms what they ask of the game server, of whichever start of it runs at the time.
    void ServeRooms(RealtimeServer& rooms) {
        m_rooms = &rooms;
        m_server->SetRoomSource([this](int64_t room_id) { return m_rooms->ReportRoom(room_id); });
        rooms.SetProfileSource([this](int64_t user_id) { return m_server->GetUserSummary(user_id); });
        rooms.SetFollowSink(
            [this](int64_t user_id, int64_t follow_user_id) { return m_server->Follow(user_id, follow_user_id); });
        rooms.SetAccountCheck([this](int64_t user_id, int client_id, std::string_view proof) {
            return m_server->ProvesAccount(user_id, client_id, proof);
        });
        rooms.SetFinalHostCheck([this](int64_t user_id) { return m_server->MayHostFinal(user_id); });
        rooms.SetFinalPlayerCheck([this](int64_t user_id) { return m_server->MayPlayFinal(user_id); });
    }

    /// For the next call of that name that has no answer yet.
    void Answer(const std::string& api, GameServer::Interception answer) {
        const std::scoped_lock lock(m_mutex);
        m_answers[api].push_back(std::move(answer));
    }
    void AnswerCode(const std::string& api, std::string_view code, std::string_view result = "{}") {
        Answer(api, Json::MakeObject({{"result_code", code}, {"result", Json::Parse(result).value()}}));
    }

    /// Keeps the next call of that name waiting until it is released, and then lets the server answer it.
    std::shared_ptr<HeldCall> Hold(const std::string& api) {
        const std::scoped_lock lock(m_mutex);
        auto call = std::make_shared<HeldCall>();
        m_holds[api].push_back(call);
        m_held.push_back(call);
        return call;
    }

    /// The calls since the last time.
    std::vector<SeenCall> TakeCalls() {
        const std::scoped_lock lock(m_mutex);
        return std::exchange(m_calls, {});
    }
    std::vector<std::string> TakeCallNames() {
        std::vector<std::string> names;
        for (SeenCall& call : TakeCalls()) names.push_back(std::move(call.api));
        return names;
    }

    /// The server's clock stands still otherwise, from where the tests' clocks start.
    void PassTime(TimeSpan span) {
        const std::scoped_lock lock(m_mutex);
        m_now = m_now + span;
    }
    DateTime GetUtcNow() {
        const std::scoped_lock lock(m_mutex);
        return m_now;
    }

private:
    RealtimeServer* m_rooms = nullptr;
    bool m_has_store = true;

    std::vector<std::shared_ptr<HeldCall>> TakeHeldCalls() {
        const std::scoped_lock lock(m_mutex);
        m_holds.clear();
        return std::exchange(m_held, {});
    }

    GameServer::Interception OnCall(const std::string& api, const Json& params) {
        std::shared_ptr<HeldCall> held;
        {
            const std::scoped_lock lock(m_mutex);
            m_calls.push_back({api, params});
            if (std::deque<std::shared_ptr<HeldCall>>& holds = m_holds[api]; !holds.empty()) {
                held = std::move(holds.front());
                holds.pop_front();
            }
        }
        if (held) held->Await();

        const std::scoped_lock lock(m_mutex);
        std::deque<GameServer::Interception>& answers = m_answers[api];
        if (answers.empty()) return GameServer::Proceed();
        GameServer::Interception answer = std::move(answers.front());
        answers.pop_front();
        return answer;
    }

    std::filesystem::path m_content_folder;
    std::map<std::string, std::string> m_constants;
    NewAccounts m_new_accounts = NewAccounts::PastTutorial;
    TemporaryFolder m_folder;
    std::mutex m_mutex;
    DateTime m_now = GetTestClockStart();
    std::vector<SeenCall> m_calls;
    std::map<std::string, std::deque<GameServer::Interception>> m_answers;
    std::map<std::string, std::deque<std::shared_ptr<HeldCall>>> m_holds;
    std::vector<std::shared_ptr<HeldCall>> m_held; ///< Every call held since the start, released or not.
    std::optional<GameServer> m_server;
};
