/*
 * Checks what the game learns from and asks of its device: identifiers, hashes, toasts, web pages
 * and shared messages. Scripted devices are installed where a test must choose the answers or
 * record the opened pages; the desktop tests use the device that is already in place. Toasts are
 * timed by running a fixed number of frames, so the order of showing, running and checking
 * matters.
 */
#include <gmock/gmock.h>

#include "base/ClientSettings.h"
#include "engine/FrameLoop.h"
#include "engine/assets/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "platform/AppDevice.h"
#include "platform/AppSNSAccess.h"
#include "support/ScriptedDevice.h"

using testing::ElementsAre;

namespace {

// Puts each answer in the test's hands: the uuid stays empty until set, the counter tells a fresh
// address read from a kept one, and the advertising id waits until the test calls the stored
// delegate.
struct FlakyDevice : ScriptedDevice {
    std::string GenerateUuid() override { return uuid; }
    std::string GetHashedMacAddress(std::string_view) override { return std::to_string(++mac_reads); }
    void RequestAdvertisingId(Delegate<void(std::optional<std::string>)> on_answer) override { answer = on_answer; }

    std::string uuid;
    int mac_reads = 0;
    Delegate<void(std::optional<std::string>)> answer;
};

TEST(DeviceIdentity, TheFirstUuidThatIsNotEmptyIsKept) {
    const auto device = InstallScripted<FlakyDevice>();
    // An empty answer must not be stored, or the "first" set next would never be asked for.
    EXPECT_EQ(AppNativeDeviceManager::GetUuid(), "");
    device->uuid = "first";
    EXPECT_EQ(AppNativeDeviceManager::GetUuid(), "first");
    device->uuid = "second";
    EXPECT_EQ(AppNativeDeviceManager::GetUuid(), "first");
    EXPECT_EQ(Preferences::Get("android_uuid").AsString(), "first");
}

TEST(DeviceIdentity, TheMacAddressIsAskedForUntilARequestSucceedsAndTheAdvertisingIdComesLate) {
    const auto device = InstallScripted<FlakyDevice>();
    AppDevice& ids = AppDevice::GetInstance();
    EXPECT_EQ(ids.GetHashMacAddress(), "1");
    EXPECT_EQ(ids.GetHashMacAddress(), "2");
    ids.SetHaveGotMacAddress(true);
    // Still "2": once the flag is set the last address is reused. Another read would have given
    // "3".
    EXPECT_EQ(ids.GetHashMacAddress(), "2");

    // Empty for now, as the device has not answered. The delegate called next is filled in by
    // RequestAdvertisingId, so the request must have been made by then.
    EXPECT_EQ(ids.GetIdfa(), "");
    device->answer("ad-id");
    EXPECT_EQ(ids.GetIdfa(), "ad-id");
}

TEST(DeviceIdentity, HashesWithTheKeyFromTheSettings) {
    ClientSettings::Get().Overlay(*Json::Parse(R"({"device": {"hash_key": "Jefe"}})"), "test");
    EXPECT_EQ(AppNativeDeviceManager::GetStrHmacMD5("what do ya want for nothing?"), // RFC 2202, case 2
              "750c783e6ab0b503eaa86e310a5db738");
}

TEST(Desktop, ItsIdsStayWithTheProfile) {
    const AppDevice& ids = AppDevice::GetInstance();
    EXPECT_THAT(ids.GetUuid(),
                testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));

    // A new device object must report the same id, so the id cannot live in the object itself.
    Device::Install(Make<DesktopDevice>());
    EXPECT_EQ(AppNativeDeviceManager::GetAndroidId(), ids.GetAndroidId());
    EXPECT_NE(AppNativeDeviceManager::GetHashMacAddress(), ids.GetAndroidId());
}

TEST(Desktop, AToastReplacesTheLastOneAndGoesByItself) {
    Device::Get().ShowToast("first");
    const Ref<SceneObject> first = SceneObject::Find("Toast");
    FrameLoop::Run(45);
    ASSERT_TRUE(first);
    Device::Get().ShowToast("second");
    // The old toast is gone at once, without a frame in between.
    EXPECT_FALSE(first);
    FrameLoop::Run(45);
    // 90 frames after the first toast and 45 after the second, one still shows: the second has its
    // own full time. It is gone by frame 65.
    EXPECT_TRUE(SceneObject::Find("Toast"));
    FrameLoop::Run(20);
    EXPECT_FALSE(SceneObject::Find("Toast"));
}

/// The text of the toast that shows, or "" for none.
std::string ToastText() {
    const Ref<SceneObject> toast = SceneObject::Find("Toast");
    if (!toast) return "";
    const Ref<Text> label = toast->FindChild("Plate/Label")->GetComponent<Text>();
    return label ? label->GetText() : "";
}

TEST(Desktop, AToastStandsAtTheTopWhereTheScreensKeepNoButtons) {
    Device::Get().ShowToast("No back here");
    const Ref<RectTransform> plate = SceneObject::Find("Toast")->FindChild("Plate")->GetComponent<RectTransform>();
    // Anchor y 1 is the top edge of the parent, so the negative offset checked next moves the
    // plate down into view, by less than 100.
    EXPECT_EQ(plate->GetAnchorMin(), (Vector2{0.5f, 1}));
    EXPECT_LT(plate->GetAnchoredPosition().y, 0);
    EXPECT_GT(plate->GetAnchoredPosition().y, -100);
}

TEST(Desktop, APageThatNoBrowserCanShowIsNamedForThePlayer) {
    // The tests draw into memory: there is no browser to start.
    EXPECT_FALSE(Device::Get().OpenUrl("https://arena.example/legal.html"));
    EXPECT_EQ(ToastText(), "No browser could be opened here. The page is at\nhttps://arena.example/legal.html");

    // Where one starts, the player still learns where the page went, and for long enough to read it.
    const auto device = InstallScripted<ScriptedDevice>();
    EXPECT_TRUE(device->OpenUrl("https://arena.example/privacy.html"));
    EXPECT_EQ(ToastText(), "Opening the page in your browser:\nhttps://arena.example/privacy.html");
    // A short toast is gone after 65 frames; this one must outlast 120 and end by 165.
    FrameLoop::Run(120);
    EXPECT_NE(ToastText(), "");
    FrameLoop::Run(45);
    EXPECT_EQ(ToastText(), "");
    // An address that is no web page goes nowhere and is not named.
    EXPECT_FALSE(device->OpenUrl("file:///etc/passwd"));
    // The earlier toast had already gone, so an empty text proves that the refused address raised
    // none.
    EXPECT_EQ(ToastText(), "");
}

TEST(OpenUrl, HandsOnlyWebPagesToTheSystem) {
    const auto device = InstallScripted<ScriptedDevice>();
    // Besides other schemes, paths and options, the list holds near misses: a single slash,
    // spaces, a line break, and a port above 65535.
    for (const char* url : {"", "file:///etc/passwd", "/bin/sh", "--help", "javascript:x()", "http:/x", " http://a.b",
                            "http://a b/", "http://a.b/\nx", "http://a.b:99999/"}) {
        EXPECT_FALSE(device->OpenUrl(url)) << url;
    }
    EXPECT_TRUE(device->OpenUrl("HTTPS://[::1]:8080/a?b=c"));
    // The scheme is accepted in capitals, and the address is handed on unchanged, with its IPv6
    // host in brackets.
    EXPECT_THAT(device->opened_pages, ElementsAre("HTTPS://[::1]:8080/a?b=c"));
}

TEST(Sharing, TheMessageIsOneEscapedValue) {
    const auto device = InstallScripted<ScriptedDevice>();
    device->packages = {"other", "jp.naver.line.android"};
    AppSNSAccess::OpenTwitter("a b&#部");
    AppSNSAccess::OpenLine("a b&#部");
    // A raw "&" would end the value and a raw "#" would start the fragment, so both are escaped.
    // The space becomes %20, and 部 becomes its three UTF-8 bytes, E9 83 A8.
    EXPECT_THAT(device->opened_pages, ElementsAre("https://twitter.com/intent/tweet?text=a%20b%26%23%E9%83%A8",
                                                  "https://line.me/R/msg/text/?a%20b%26%23%E9%83%A8"));
}

} // namespace
