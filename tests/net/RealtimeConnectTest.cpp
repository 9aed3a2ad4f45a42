// The game's way into the realtime rooms when they can't be reached, in the running game: it gives up, at once where
// nobody listens and at the request time-out where nobody greets it, and its log says why.

#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "LoopbackListener.h"
#include "app/ShellTest.h"
#include "base/Log.h"
#include "engine/Clock.h"
#include "net/realtime/AppNetContainer.h"
#include "net/realtime/AppNetContainerStatusManager.h"

namespace {

/// A port that lets connections in and never says a word: the system takes them, and nobody reads them.
class SilentPort {
public:
    SilentPort() : m_socket(ListenOnLoopback(8, m_port)) {}
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;
    ~SilentPort() { close(m_socket); }

    int GetPort() const { return m_port; }

private:
    int m_port = 0; ///< Before the socket, which is made with it.
    int m_socket;
};

class Attempt : public Shared {
public:
    std::vector<std::string> heard;
    std::vector<std::string> logged;

    void OnActivateNet(bool is_error) { heard.push_back(is_error ? "failed" : "connected"); }
    void OnLine(Log::Level, std::string_view line) { logged.emplace_back(line); }
};

class RealtimeConnect : public ShellTest {
protected:
    /// Asks to connect to the rooms at that port, and steps frames until the attempt is over: how many it took.
    int ConnectTo(int port) {
        AppNetContainer::GetInstance().GetClientConnection().ReplaceAddrInfoList(
            {{.m_srv_id = 1, .m_addr = "127.0.0.1", .m_port = port}});
        Log::OnLine().Add(Bind(attempt.get(), &Attempt::OnLine));
        AppNetContainerStatusManager& status = AppNetContainerStatusManager::Instance();
        status.RegistDelegate("Attempt", {.on_activate_net = Bind(attempt.get(), &Attempt::OnActivateNet)}, {});
        status.RequestActivateNet(AppNetConst::eSrvConType::None, AppNetConst::eActivateMode::ForClient);
        int frames = 0;
        for (; attempt->heard.empty() && frames < 60 * Clock::STEPS_PER_SECOND; ++frames) driver.Frames(1);
        return frames;
    }

    std::shared_ptr<Attempt> attempt = Make<Attempt>();
};

TEST_F(RealtimeConnect, ARoomsPortThatNeverGreetsTheGameIsGivenUpAtTheRequestTimeOutAndTheLogSaysWhy) {
    const SilentPort silent;
    const double start = Clock::GetPreciseRealTime();
    const int frames = ConnectTo(silent.GetPort());
    EXPECT_EQ(attempt->heard, std::vector<std::string>{"failed"});
    // The greeting is waited for as every other answer is, by the clock the server's time is presumed on: the game's
    // real time, which a driven game's frames take a step each, so that it may stand ahead of the wall clock where
    // frames came quicker than that.
    EXPECT_GE(Clock::GetPreciseRealTime() - start, AppNetConst::TIMEOUT_CMD_SEC - 0.1);
    EXPECT_LE(frames, static_cast<int>((AppNetConst::TIMEOUT_CMD_SEC + 1) * Clock::STEPS_PER_SECOND));
    EXPECT_THAT(attempt->logged,
                testing::Contains(testing::AllOf(testing::HasSubstr("127.0.0.1:" + std::to_string(silent.GetPort())),
                                                 testing::HasSubstr("before its greeting"),
                                                 testing::HasSubstr("not greeted within 30 s"))));
}

TEST_F(RealtimeConnect, ARoomsPortWhereNobodyListensIsGivenUpAtOnceAndTheLogSaysWhy) {
    int port = 0;
    {
        const SilentPort closed_again;
        port = closed_again.GetPort();
    }
    const int frames = ConnectTo(port);
    EXPECT_EQ(attempt->heard, std::vector<std::string>{"failed"});
    EXPECT_LE(frames, Clock::STEPS_PER_SECOND);
    EXPECT_THAT(attempt->logged, testing::Contains(testing::AllOf(testing::HasSubstr("before its greeting"),
                                                                  testing::HasSubstr("can't be reached"))));
}

} // namespace
