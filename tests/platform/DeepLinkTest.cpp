/*
 * Feeds links to the one shared receiver and reads back the host, the values and the wake-ups they
 * cause. Two tests hand links over by direct call; the last lets them arrive as they do in a
 * running client, from the device at launch and then through the inbox of a profile folder, with a
 * frame run before each check.
 */
#include <gtest/gtest.h>

#include "base/Files.h"
#include "engine/Application.h"
#include "engine/FrameLoop.h"
#include "engine/device/LinkInbox.h"
#include "engine/scene/SceneObject.h"
#include "platform/AppUrlReceiver.h"
#include "support/ScriptedDevice.h"

namespace {

AppUrlReceiverManager& Links() {
    return AppUrlReceiverManager::GetInstance();
}

struct Flow : Shared {
    void Wait() {
        Links().ReceiveWaitStart(Bind(this, [this] { ++woken; }));
    }

    int woken = 0;
};

TEST(DeepLink, QueriesAreSplitIntoValues) {
    const struct {
        const char* query;
        const char* key;
        const char* value;
    } cases[] = {
        {"", "a", ""},
        {"?code=Ab%2F1#part", "code", "Ab/1"},
        {"?a=1&A=2", "a", "1,2"},
        {"?a=1&A=2", "A", ""},
        {"?a=p=q", "a", "p"},
        {"?a=b+c%2Bd", "a", "b c d"},
        {"?a='p&q=r,s+%41'&b=1", "a", "p&q=r,s+%41"},
        {"?a='p&q=r,s'&b=1", "b", "1"},
        {"?a='x'&b='y','x'", "b", "y,x"},
        // Digits after a quoted part stay its neighbours, and never pick another quoted part.
        {"?a=''9", "a", "9"},
        {"?a='0'&b='1'&c='2'&d='3'&e='4'&f='5'&g='6'&h='7'&i='8'&j='9'&k='x'1", "k", "x1"},
        {"?a=''_", "a", "_"},
        {"?a=it's&b=2", "a", "it's"},
        {"?a=replace_param7,replace_param99999999999,replace_param", "a",
         "replace_param7,replace_param99999999999,replace_param"},
        {"?lone&&a=1&", "a", "1"},
        {"?lone&&a=1&", "", ""},
        {"?a=%zz%4", "a", "%zz%4"},
    };
    for (const auto& [query, key, value] : cases) {
        Links().UrlReceive(std::string("jp.quenzo.vorpa://Regist") + query);
        // The host comes back in lower case, while values keep theirs, as in "Ab/1".
        EXPECT_EQ(Links().GetCurRecUrlHost(), "regist") << query;
        // Repeated keys match without regard to case and join with a comma: "?a=1&A=2" gives "1,2"
        // under "a" and nothing under "A".
        EXPECT_EQ(Links().GetResultDictValue(key), value) << query;
    }
}

TEST(DeepLink, TheWaitingFlowIsWokenOnceAndNotByAMalformedLink) {
    const auto flow = Make<Flow>();
    Links().UrlReceive("app://old?a=1");
    flow->Wait();
    for (const char* link : {"", "takeover?a=1", "://takeover", "1app://takeover", "app://take over", "app://h:port"}) {
        Links().UrlReceive(link);
        EXPECT_EQ(Links().GetCurRecUrlHost(), "") << link;
    }
    EXPECT_EQ(flow->woken, 0);

    Links().UrlReceive("app://takeover");
    Links().UrlReceive("app://takeover");
    // The first good link uses up the wait; the second finds nobody waiting, so the count stays at
    // 1.
    EXPECT_EQ(flow->woken, 1);
}

TEST(DeepLink, TheLaunchLinkAndLaterOnesReachARunningClient) {
    const TemporaryFolder folder;
    const std::filesystem::path profile = folder.GetPath() / std::string(150, 'p'); // Too long for a socket's address.
    Application::SetProfileFolder(profile);
    // Nobody has opened an inbox for this profile yet, so sending must report failure.
    EXPECT_FALSE(LinkInbox::Send(profile, "app://early"));

    InstallScripted<ScriptedDevice>()->ReceiveLinks("app://gacha?type=2");
    SceneObject::Create("UrlReceiver")->AddComponent<AppUrlReceiver>();
    FrameLoop::Run(1);
    EXPECT_EQ(Links().GetResultDictValue("type"), "2");

    // The refused inbox is a temporary that is destroyed at once. The send below shows that this
    // leaves the first client's socket working.
    EXPECT_FALSE(LinkInbox(profile).IsOpen()) << "a second client must not take the inbox away";
    EXPECT_EQ(std::filesystem::status(profile / "links.socket").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(LinkInbox::Send(profile, "app://takeover?code=xyz"));
    FrameLoop::Run(1);
    EXPECT_EQ(Links().GetResultDictValue("code"), "xyz");
}

} // namespace
