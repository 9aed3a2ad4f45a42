/*
 * Tests the web client against an HTTP server that runs in the same process on a loopback port.
 * The fixture starts the server on a thread of its own before a test body runs and takes it down
 * afterwards. Tests send a request and poll it until it is done, or drop it. A promise holds the
 * stalling handler until teardown, and an atomic flag tells the test when the large answer has
 * gone out.
 */
#include "engine/net/WebRequest.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

class Web : public testing::Test {
protected:
    // The port is bound before the thread starts, so the address is complete by the time a test
    // reads it. The wait at the end keeps a test from sending, or the destructor from stopping,
    // before the server runs.
    Web() {
        server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("X-Seen", request.get_header_value("X-Sent"));
            response.set_content(request.get_param_value("param"), "text/plain");
        });
        // A promise gives out its future only once, so a test can ask for this path a single time;
        // a second call would throw in the handler.
        server.Get("/stall", [this](const httplib::Request&, httplib::Response&) { test_over.get_future().wait(); });
        server.Get("/large", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(LARGE, "application/octet-stream",
                                          [this](size_t offset, size_t length, httplib::DataSink& sink) {
                                              // Hands over at most 65,536 bytes a call, so the 64
                                              // MiB take 1,024 calls and the flag is set in the
                                              // one that starts at offset 67,043,328.
                                              const std::string chunk(std::min<size_t>(length, 1 << 16), 'x');
                                              sink.write(chunk.data(), chunk.size());
                                              if (offset + chunk.size() == LARGE) large_sent = true;
                                              return true;
                                          });
        });
        // The connections that the client keeps would hold the server's stop as long.
        server.set_keep_alive_timeout(1);
        url = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }

    ~Web() override {
        // This must come before the stop and the join: a handler still waiting on the promise
        // would keep the server's thread from ending.
        test_over.set_value();
        server.stop();
        thread.join();
    }

    // Returns a request that is done, whether it succeeded or failed. The loop has no limit of its
    // own, so a request that never ends hangs the test.
    static std::shared_ptr<WebRequest> Fetch(const WebRequest::Options& options) {
        const auto request = WebRequest::Send(options);
        while (!request->IsDone()) std::this_thread::yield();
        return request;
    }

    /// Far more than the sockets hold on the way, so that the server has sent it all only once it has been read.
    static constexpr size_t LARGE = 64 << 20;

    httplib::Server server;
    std::promise<void> test_over;
    // Written on a server thread and read by the test's, hence atomic.
    std::atomic<bool> large_sent = false;
    std::string url;
    std::thread thread;
};

TEST_F(Web, PostsAFormWithHeadersAndFinishesWhenMerelyPolled) {
    // Unescaped, the plus would arrive as a space and the ampersand would end the value, so the
    // echo shows that the form was encoded properly.
    const auto request = Fetch({url + "/echo", WebRequest::Pairs{{"param", "a+b=&é"}}, {{"X-Sent", "yes"}}});
    EXPECT_EQ(request->GetError(), "");
    EXPECT_EQ(request->GetBody(), "a+b=&é");
    EXPECT_EQ(request->FindHeader("x-seen"), "yes");
    EXPECT_FALSE(WebRequest::IsAnyOpen());
}

TEST_F(Web, ReadsLocalFilesAndReportsWhatWentWrong) {
    const TemporaryFolder folder;
    ASSERT_TRUE(WriteFile(folder.GetPath() / "file", "local"));
    EXPECT_EQ(Fetch({"file://" + (folder.GetPath() / "file").string()})->GetBody(), "local");

    EXPECT_EQ(Fetch({url + "/missing"})->GetError(), "HTTP status 404");
    // No answer comes while the test runs, so only the time-out can end this request.
    EXPECT_NE(Fetch({.url = url + "/stall", .time_out = 0.05f})->GetError(), "");
    // A line break inside a value would start a second header on the wire, so the request has to
    // end in an error.
    EXPECT_NE(
        Fetch({.url = url + "/echo", .form = WebRequest::Pairs(), .headers = {{"X-Sent", "a\r\nEvil: b"}}})->GetError(),
        "");
}

TEST_F(Web, ATransferGoesOnWhileNobodyAsksAndEndsWhenDropped) {
    const auto large = WebRequest::Send({url + "/large"});
    const auto stalled = WebRequest::Send({url + "/stall"});
    // Nobody asks the first whether it is done until the server has sent it all, which it can only once it is read.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Looks at the flag alone, since asking the request itself could be what moves it on. The
    // deadline turns a transfer that stands still into a failure instead of a hang.
    while (!large_sent && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(large_sent) << "nobody read the answer";

    while (!large->IsDone()) std::this_thread::yield();
    EXPECT_EQ(large->GetBody().size(), LARGE);
    EXPECT_TRUE(WebRequest::IsAnyOpen());
    // Nothing polls between the abort and the checks, so it has to take effect at once.
    stalled->Abort();
    EXPECT_FALSE(WebRequest::IsAnyOpen());
    EXPECT_EQ(stalled->GetError(), "aborted");
}

} // namespace
