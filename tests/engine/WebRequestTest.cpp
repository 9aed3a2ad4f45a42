#include "engine/net/WebRequest.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <future>
#include <thread>

namespace {

class Web : public testing::Test {
protected:
    Web() {
        server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("X-Seen", request.get_header_value("X-Sent"));
            response.set_content(request.get_param_value("param"), "text/plain");
        });
        server.Get("/stall", [this](const httplib::Request&, httplib::Response&) { test_over.get_future().wait(); });
        url = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }

    ~Web() override {
        test_over.set_value();
        server.stop();
        thread.join();
    }

    static std::shared_ptr<WebRequest> Fetch(const WebRequest::Options& options) {
        const auto request = WebRequest::Send(options);
        while (!request->IsDone()) std::this_thread::yield();
        return request;
    }

    httplib::Server server;
    std::promise<void> test_over;
    std::string url;
    std::thread thread;
};

TEST_F(Web, PostsAFormWithHeadersAndFinishesWhenMerelyPolled) {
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
    EXPECT_NE(Fetch({.url = url + "/stall", .time_out = 0.05f})->GetError(), "");
    EXPECT_NE(
        Fetch({.url = url + "/echo", .form = WebRequest::Pairs(), .headers = {{"X-Sent", "a\r\nEvil: b"}}})->GetError(),
        "");
}

} // namespace
