// The More menu's settings as a player changes them: the window that puts back what was not confirmed, and the pages
// that keep every change and save on the way out; and the identity that its inquiry pages are sent.

#include <filesystem>

#include "app/room/AppRoomManager.h"
#include "base/Digest.h"
#include "base/Files.h"
#include "engine/ui/controls/Slider.h"
#include "menus/home/etc/AppEtcInquiryMenu.h"
#include "menus/home/etc/AppEtcMenu.h"
#include "menus/home/etc/AppEtcMenuControl.h"
#include "menus/home/etc/setting/AppEtcSettingMenu.h"
#include "platform/AppDevice.h"
#include "sound/AudioManager.h"
#include "storage/AppLocalDataContainer.h"
#include "storage/AppLocalSetting.h"
#include "support/GameTest.h"
#include "support/LocalServer.h"

namespace {

using Audio = Vexa::AudioManager;

class EtcSettingsTest : public GameTest {
protected:
    EtcSettingsTest() {
        StartGame();
        FirstStartToHome();
        AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::Etc);
        driver.WaitText("Profile");
        driver.Frames(40);
    }

    static AppLocalDataContainer& Local() { return AppLocalDataContainer::GetInstance(); }

    static Ref<Slider> FindSlider(const std::string& path) {
        const auto object = Driver::Find(path);
        return object ? object->GetComponent<Slider>() : nullptr;
    }

    static std::optional<Bytes> ReadSettingsFile() { return ReadFile(AppLocalSetting::GetLocalSettingPath()); }

    LocalServer server;
};

TEST_F(EtcSettingsTest, TheWindowPutsBackWhatWasNotConfirmedAndKeepsWhatWas) {
    const int volume = Local().GetBgmVolume();
    driver.TapText("Settings");
    driver.WaitText("Performance");
    driver.Frames(30);

    // A moved slider and muted music are heard at once, and Cancel takes both back.
    const Ref<Slider> music = FindSlider("Rows/Music/Volume");
    ASSERT_TRUE(music);
    music->SetValue(0.3f);
    driver.Tap("Music/Off");
    driver.Frames(5);
    EXPECT_EQ(Local().GetBgmVolume(), 30);
    EXPECT_TRUE(Local().GetBgmMuteFlag());
    EXPECT_FALSE(music->interactable);
    const auto before = ReadSettingsFile();
    driver.Tap("Buttons/Cancel");
    driver.WaitUntil([] { return !Driver::Find("Rows/Music/Volume"); }, "the window to close");
    EXPECT_EQ(Local().GetBgmVolume(), volume);
    EXPECT_FALSE(Local().GetBgmMuteFlag());
    EXPECT_FALSE(Audio::GetMuteFlagBGM());
    EXPECT_EQ(ReadSettingsFile(), before);

    // The back key is a cancel, and OK writes what changed.
    driver.TapText("Settings");
    driver.WaitText("Performance");
    driver.Frames(30);
    EXPECT_EQ(FindSlider("Rows/Music/Volume")->GetValue(), volume * 0.01f);
    FindSlider("Rows/Music/Volume")->SetValue(0.6f);
    driver.Tap("Music/Off");
    driver.Tap("Buttons/OK");
    driver.WaitUntil([] { return !Driver::Find("Rows/Music/Volume"); }, "the window to close");
    EXPECT_EQ(AppLocalSetting::GetBgmVolume(), 60);
    EXPECT_TRUE(AppLocalSetting::GetBgmMute());
    EXPECT_NE(ReadSettingsFile(), before);
}

TEST_F(EtcSettingsTest, PagesKeepEveryChangeAndSaveOnTheWayOutButNotWhatLastsForTheRun) {
    const auto etc = Driver::Find("Menu")->GetComponent<AppEtcMenu>();
    Driver::Find("EtcMenu")->GetComponent<AppEtcMenuControl>()->OnReceiveMessage(
        etc, ToInt(AppEtcMenu::eSendMessageID::SelectSetting), {});
    driver.WaitText("全般設定");
    driver.Frames(30);
    const auto settings = Driver::Find("SettingMenu")->GetComponent<AppEtcSettingMenu>();
    EXPECT_EQ(settings->GetPageCount(), 1);

    // Only the handedness changes on the battle page: it lasts for the run, and no file is written for it.
    const auto before = ReadSettingsFile();
    driver.TapText("Battle settings");
    driver.WaitText("試合設定");
    driver.Frames(20);
    driver.Tap("Hand/On");
    driver.Frames(5);
    EXPECT_EQ(Local().GetHandednessPosType(), 1);
    driver.Tap("Buttons/Decide");
    driver.WaitText("全般設定");
    EXPECT_EQ(settings->GetPageCount(), 1);
    EXPECT_EQ(Local().GetHandednessPosType(), 1);
    EXPECT_EQ(ReadSettingsFile(), before);

    // A volume changed on the general page is saved even by Back, which leaves the menu.
    FindSlider("General/Music/Volume")->SetValue(0.45f);
    EXPECT_NEAR(Audio::GetVolumeBGM(), 0.45f, 1e-4);
    driver.Tap("Buttons/Cancel");
    driver.WaitText("Profile");
    EXPECT_EQ(AppLocalSetting::GetBgmVolume(), 45);
    EXPECT_EQ(Local().GetHandednessPosType(), 1);
}

TEST_F(EtcSettingsTest, TheInquiryPagesKnowTheDeviceByItsDigestOnly) {
    const std::string uuid = AppDevice::GetInstance().GetUuid();
    ASSERT_FALSE(uuid.empty());
    const std::string url = AppEtcInquiryMenu::GetInquiryAccountURL();
    EXPECT_NE(url.find("/web_Inquiry_Account?dev_type=2&uuid=" + ToHex(Sha256(uuid)) + "&android_id="),
              std::string::npos)
        << url;
    EXPECT_EQ(url.find(uuid), std::string::npos) << url;
    // Not signed in to the games service.
    EXPECT_TRUE(url.ends_with("&native_account_ident=")) << url;
    EXPECT_TRUE(AppEtcInquiryMenu::GetInquiryGameURL().starts_with("https://"));
}

} // namespace
