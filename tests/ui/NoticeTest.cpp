/*
 * Runs the notices of the whole app through the shell's driver: banners, the download dialog,
 * tips, the sharing message and item icons. Most of these are shared instances, so the tests give
 * back, end or release what they took. Texts that appear with an animation are waited for, while
 * icon lookups are checked at once. The tips tests look at a run of choices, since a single one
 * could be right by luck.
 */
#include <set>

#include "app/ShellTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "platform/AppSNSAccess.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/bundles/AppDataDownLoad.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/ShopRows.h"
#include "ui/icon/AppIconComponents.h"
#include "ui/icon/AppMenuIcon.h"
#include "ui/icon/AppMenuItemManager.h"
#include "ui/notice/AppFingerPointer.h"
#include "ui/notice/AppNotification.h"
#include "ui/notice/AppTipsComponent.h"

namespace {

using Notices = ShellTest;

TEST_F(Notices, MessagesOfOneFrameAreShownInTurn) {
    // Both messages start before any frame runs, so the second has to queue behind the first and
    // not replace it. The finger pointer is there only for the picture.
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

    // More than the total is held at the total: 100 of 8 shows as "8 / 8".
    progress.OnUpdateIndicator(100);
    driver.WaitText("8 / 8");
    driver.Tap("Cancel");
    driver.WaitUntil([&] { return cancelled; }, "the cancel callback", 30);
    // Cancelling only calls back; the caller still ends the dialog, and that must take the filter
    // away at once.
    progress.End();
    EXPECT_FALSE(AppFilterControl::IsEitherFilterOn());
}

TEST_F(Notices, NoTipComesBackWithinFourTapsWhateverAnotherPanelDoes) {
    AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Alpha, AppFilterControl::eBackFilterFlgID::Loading);
    AppFilterControl::ShowTips();
    // A second panel opens and closes first, which must not disturb what the visible one
    // remembers.
    const Ref<AppTipsComponent> other = AppTipsComponent::Take(nullptr);
    other->Show();
    other->GiveBack();

    std::vector<std::string> shown;
    for (int tap = 0; tap < 30; ++tap) {
        driver.Tap(Vector2{960, 540});
        driver.Frames(2);
        shown.push_back(Driver::Find("TipsPanel/Text")->GetComponent<Text>()->GetText());
    }
    // Looks at each run of five texts in a row, 26 of them for 30 taps. A tip that came back after
    // four taps, as in A B C D A, would leave only four different texts.
    for (auto first = shown.begin(); first + 5 <= shown.end(); ++first)
        EXPECT_EQ(std::set(first, first + 5).size(), 5u);
}

TEST_F(Notices, APanelThatClosesLeavesTheOthersTheirMemoryOfRecentTips) {
    const auto text_of = [](Ref<AppTipsComponent> panel) {
        return panel->GetSceneObject()->FindDescendant("Text")->GetComponent<Text>()->GetText();
    };
    // Ten tips: a panel that opens while another shows passes over those that were on screen last.
    for (int trial = 0; trial < 8; ++trial) {
        const Ref<AppTipsComponent> loading = AppTipsComponent::Take(nullptr);
        loading->Show();
        std::set<std::string> recent;
        for (int tap = 0; tap < 3; ++tap) {
            loading->SetNextTips();
            recent.insert(text_of(loading));
        }
        const Ref<AppTipsComponent> other = AppTipsComponent::Take(nullptr);
        other->Show();
        // Closes while `loading` is still up, so the memory of recent tips must survive it.
        other->GiveBack();

        const Ref<AppTipsComponent> next = AppTipsComponent::Take(nullptr);
        next->Show();
        EXPECT_EQ(recent.count(text_of(next)), 0u) << text_of(next);
        next->GiveBack();
        loading->GiveBack();
    }
}

TEST_F(Notices, SharingWithoutTheAppSaysSoInABox) {
    AppSNSAccess::OpenLine("Room 12345");
    driver.WaitText("not installed");
    // Without the app, nothing may be opened in its place; the box is the whole reaction.
    EXPECT_TRUE(device->opened_pages.empty());
}

TEST_F(Notices, EveryItemHasANameAndAnIconUnderItsHandle) {
    // The table is read from the installed content through a file address, so the test needs no
    // network.
    AppLocalDbManager::GetInstance().DownloadDB("item",
                                                "file://" + (GetInstallFolder() / "content/tables/item.db").string());
    std::vector<std::shared_ptr<AppItemData>> items;
    for (const auto& row : AppLocalDbUtil::QueryAll<AppDbTable::AppMasterItemData>()) {
        items.push_back(Make<AppItemData>(row->item_kind, row->id, 1));
    }
    // With no rows the loop below would check nothing and still pass.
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
    // The names go with the handle's sprites: after DestroySprites the old handle finds nothing.
    EXPECT_FALSE(manager.GetName(handle, AppDataConst::eItemKind::Gold, 0));
}

TEST_F(Notices, CommonIconsComeAndGoWithTheirAtlas) {
    AppMenuIcon& icons = AppMenuIcon::GetInstance();
    EXPECT_FALSE(icons.GetFrameIcon(101));
    icons.Load();
    // Loading twice is harmless and isn't counted: the single Release below already takes the
    // icons away.
    icons.Load();
    for (const int rarity : {101, 111, 121}) EXPECT_TRUE(icons.GetFrameIcon(rarity)) << rarity;
    EXPECT_FALSE(icons.GetFrameIcon(131));
    EXPECT_TRUE(icons.GetEmptySlotIcon());
    icons.Release();
    EXPECT_FALSE(icons.GetEmptySlotIcon());
    EXPECT_FALSE(AppMenuIcon::GetItemIcon(AppDataConst::eItemKind::Rankname, 1, AppMenuIcon::eIconSize::M));
}

TEST_F(Notices, IconsOfAListFollowItsSizesAndPageDotsTheirPage) {
    const Ref<SceneObject> object = SceneObject::Create("Icon");
    object->AddComponent<RectTransform>();
    const auto icon = object->AddComponent<AppIconObjectBaseTableViewLayout>();
    icon->FRAME_IMAGE = object->CreateChild("Frame")->AddComponent<Image>();
    icon->FILTER_IMAGE = object->CreateChild("Filter")->AddComponent<Image>();
    // The dimming layer fills the cell: it takes the cell's size, not the cell's size more.
    icon->FILTER_IMAGE->GetRectTransform()->SetAnchors(Vector2::ZERO, Vector2::ONE);
    EXPECT_TRUE(icon->SetSize({150, 150}));
    EXPECT_EQ(icon->FRAME_IMAGE->GetRectTransform()->GetSizeDelta(), Vector2(150, 150));
    // The rect of a stretched layer is its parent's size plus its own size delta. A delta of 150
    // would therefore make it 300 in a cell of 150.
    EXPECT_EQ(icon->FILTER_IMAGE->GetRectTransform()->GetRect().Size(), Vector2(150, 150));
    // Without USE_SIZE_SET the new size is only remembered: Size and GetSize say 90 while the
    // frame stays at 150.
    icon->USE_SIZE_SET = false;
    EXPECT_TRUE(icon->SetSize({90, 90}));
    EXPECT_EQ(icon->Size, Vector2(90, 90));
    EXPECT_EQ(icon->GetSize(), Vector2(90, 90));
    EXPECT_EQ(icon->FRAME_IMAGE->GetRectTransform()->GetSizeDelta(), Vector2(150, 150));
    icon->SetActiveFilterImage(false);
    EXPECT_FALSE(icon->FILTER_IMAGE->GetSceneObject()->IsActive());

    // The sprites exist only after Load. Without it both would be null, and every dot would look
    // like the current page.
    AppMenuIcon::GetInstance().Load();
    const auto dots = object->AddComponent<AppPageIconComponent>();
    dots->ACTIVE_PAGE_IMAGE = AppMenuIcon::GetInstance().GetFrameIcon(101);
    dots->NEGATIVE_PAGE_IMAGE = AppMenuIcon::GetInstance().GetEmptySlotIcon();
    for (int i = 0; i < 3; ++i) dots->PAGE_ITEM_LIST_OBJ.push_back(object->CreateChild("Dot")->AddComponent<Image>());
    const auto sprites = [&] {
        std::vector<bool> current;
        for (const Ref<Image> dot : dots->PAGE_ITEM_LIST_OBJ)
            current.push_back(dot->GetSprite() == dots->ACTIVE_PAGE_IMAGE);
        return current;
    };
    dots->ChangePage(1);
    EXPECT_EQ(sprites(), (std::vector{false, true, false}));
    // Three dots have the pages 0 to 2, so 3 is ignored and page 1 stays. -1 is accepted, though,
    // and means that no dot is current.
    dots->ChangePage(3);
    EXPECT_EQ(dots->GetPage(), 1);
    EXPECT_EQ(sprites(), (std::vector{false, true, false}));
    dots->ChangePage(-1);
    EXPECT_EQ(dots->GetPage(), -1);
    EXPECT_EQ(sprites(), (std::vector{false, false, false}));
}

} // namespace
