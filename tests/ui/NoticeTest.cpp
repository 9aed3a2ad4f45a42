#include <set>

#include "app/ShellTest.h"
#include "engine/ui/text/Text.h"
#include "platform/AppSNSAccess.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/bundles/AppDataDownLoad.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/ShopRows.h"
#include "ui/icon/AppMenuIcon.h"
#include "ui/icon/AppMenuItemManager.h"
#include "ui/notice/AppFingerPointer.h"
#include "ui/notice/AppNotification.h"
#include "ui/notice/AppTipsComponent.h"

namespace {

using Notices = ShellTest;

TEST_F(Notices, MessagesOfOneFrameAreShownInTurn) {
    AppNotification::GetInstance().StartAnimation("Mission cleared: First Victory");
    AppNotification::GetInstance().StartAnimation("Mission cleared: Tag Team");
    AppFingerPointer::GetInstance().Show(960, 540, AppFingerPointer::eAnimationType::Tap,
                                         AppFingerPointer::eHierarchy::Battle);
    driver.Frames(12);
    Screenshot("notification");
    EXPECT_TRUE(Driver::ShowsText("First Victory"));

    driver.WaitText("Tag Team");
    driver.Frames(60);
    EXPECT_TRUE(Driver::ShowsText("Tag Team"));
    driver.WaitGone("Notification/Banner");
}

TEST_F(Notices, TheDownloadDialogCountsAndCanBeCancelled) {
    AppDataDownLoad::Manager& progress = AppDataDownLoad::Manager::Instance();
    bool cancelled = false;
    progress.Start(8, AppNumberAnimation::eDispPattern::Fraction, nullptr, Bind(room, [&] { cancelled = true; }));
    progress.OnUpdateIndicator(3);
    driver.WaitText("3 / 8");
    Screenshot("download");

    progress.OnUpdateIndicator(100);
    driver.WaitText("8 / 8");
    driver.Tap("Cancel");
    driver.WaitUntil([&] { return cancelled; }, "the cancel callback", 30);
    progress.End();
    EXPECT_FALSE(AppFilterControl::IsEitherFilterOn());
}

TEST_F(Notices, NoTipComesBackWithinFourTapsWhateverAnotherPanelDoes) {
    AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Alpha, AppFilterControl::eBackFilterFlgID::Loading);
    AppFilterControl::ShowTips();
    const Ref<AppTipsComponent> other = AppTipsComponent::Take(nullptr);
    other->Show();
    other->GiveBack();

    std::vector<std::string> shown;
    for (int tap = 0; tap < 30; ++tap) {
        driver.Tap(Vector2{960, 540});
        driver.Frames(2);
        shown.push_back(Driver::Find("TipsPanel/Text")->GetComponent<Text>()->GetText());
    }
    for (auto first = shown.begin(); first + 5 <= shown.end(); ++first)
        EXPECT_EQ(std::set(first, first + 5).size(), 5u);
}

TEST_F(Notices, SharingWithoutTheAppSaysSoInABox) {
    AppSNSAccess::OpenLine("Room 12345");
    driver.WaitText("not installed");
    EXPECT_TRUE(device->opened_pages.empty());
}

TEST_F(Notices, EveryItemHasANameAndAnIconUnderItsHandle) {
    AppLocalDbManager::GetInstance().DownloadDB("item",
                                                "file://" + (GetInstallFolder() / "content/tables/item.db").string());
    std::vector<std::shared_ptr<AppItemData>> items;
    for (const auto& row : AppLocalDbUtil::QueryAll<AppDbTable::AppMasterItemData>()) {
        items.push_back(Make<AppItemData>(row->item_kind, row->id, 1));
    }
    ASSERT_FALSE(items.empty());

    AppMenuItemManager& manager = AppMenuItemManager::GetInstance();
    const int handle = manager.CreateSprites(AppItemList(items));
    for (const auto& item : items) {
        SCOPED_TRACE(item->GetItemId());
        EXPECT_TRUE(manager.GetSprite(handle, item->GetItemKind(), item->GetItemId()));
        EXPECT_TRUE(AppMenuIcon::GetItemIcon(*item, AppMenuIcon::eIconSize::S));
        EXPECT_EQ(manager.GetName(handle, item->GetItemKind(), item->GetItemId()),
                  AppMenuItemHelper::GetItemName(item));
    }
    manager.DestroySprites(handle);
    EXPECT_FALSE(manager.GetName(handle, AppDataConst::eItemKind::Gold, 0));
}

} // namespace
