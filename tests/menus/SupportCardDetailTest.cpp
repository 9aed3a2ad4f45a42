// A support card in full, as a new player opens it from the sale against the real server: its values, the favourite
// that locks it, the scene window and the zoomed picture; the picture's scene on its own; and the zoom's geometry.

#include "app/room/AppRoomManager.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "framework/task/vqObjectTaskManager.h"
#include "menus/supportcard/AppMenuSupportCardDetail.h"
#include "menus/supportcard/AppMenuSupportCardSell.h"
#include "menus/supportcard/AppSupportCardDetailData.h"
#include "menus/supportcard/AppSupportCardPanel.h"
#include "storage/bundles/AppAssetBundleLoad.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "storage/user/AppUserDataUtil.h"
#include "support/GameTest.h"
#include "support/LocalServer.h"
#include "ui/screen/AppBGComponent.h"
#include "ui/text/AppGraphicStyleComponent.h"

namespace {

using Detail = AppMenuSupportCardDetail;
using eStatusID = Detail::eStatusID;
using Animation = AppMenuSupportCardDetailAnimation;
using eImageType = Animation::eImageType;
using eAnimationType = Animation::eAnimationType;
using Module = AppSupportCardHelper::SupportCardSceneModule;
using eBgId = AppBGComponent::eBgId;

// SpareCard takes only cards of this rarity.
constexpr int N_RARITY = 101;

// Each test brings the game to the sale itself and opens a card from there, or builds a scene
// module of its own. The finders look the screens up by object name on each call and give null
// when nothing is found, so a wait can poll them while a room is still being built or torn down.
class SupportCardDetailTest : public GameTest {
protected:
    // The server is a member, so it is already constructed when this body starts the game. Moving
    // the call into a base constructor would run it before the server exists.
    SupportCardDetailTest() { StartGame(); }

    void EnterSale() {
        FirstStartToHome();
        AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::SupportCardSell);
        WaitSale();
    }

    void WaitSale() {
        // The null test comes first because the first polls may run before the room has made its
        // screen.
        driver.WaitUntil(
            [] { return GetSale() && GetSale()->GetStatus() == AppMenuSupportCardSell::eStatusID::Active; },
            "the sale");
        driver.Frames(10);
    }

    /// A plain card outside the teams, which the sale could take.
    static int64_t SpareCard() {
        // The search walks the grid's cells and not the player's rows, so the card it returns has
        // a cell that a test can tap or press.
        for (int i = 0; i < GetSale()->GetCellCount(); ++i) {
            const auto& card = GetSale()->GetCellSetting(i).support_card_detail_data;
            if (card->rarity == N_RARITY && !AppUserDataHelper::IsSetSupportCardInDeck(card->id)) return card->id;
        }
        // Zero means that no cell qualified; it can't be pressed, since the cell's name is built
        // from the id.
        return 0;
    }

    // The id must belong to a card with a cell in the sale's grid, because the press finds the
    // cell by its name, such as Card12 for id 12. It returns once the detail is Active and ten
    // more frames have run.
    void OpenDetail(int64_t id) {
        driver.LongPress("Card" + std::to_string(id));
        WaitDetail(eStatusID::Active);
        driver.Frames(10);
    }

    void WaitDetail(eStatusID status) {
        driver.WaitUntil([=] { return GetDetail() && GetDetail()->GetStatus() == status; }, "the card's detail");
    }

    static Ref<AppMenuSupportCardSell> GetSale() {
        const auto object = Driver::Find("SupportCardSell");
        return object ? object->GetComponent<AppMenuSupportCardSell>() : nullptr;
    }

    static Ref<Detail> GetDetail() {
        const auto object = Driver::Find("SupportCardDetail");
        return object ? object->GetComponent<Detail>() : nullptr;
    }

    // This reads the player's stored rows and not the screen, so it shows whether the change
    // reached the data. A card that isn't there gives -1, which can't be mistaken for a flag of 0
    // or 1.
    static int FavoriteFlagOf(int64_t id) {
        for (const auto& card : AppUserDataHelper::GetUserSupportCardDataList()) {
            if (card->id == id) return card->favorite_flg;
        }
        return -1;
    }

    // A mark counts as lit when its image holds the second sprite of its own style's list,
    // compared by identity. The tests fix both ends: a count of 1 lights none of the four, and a
    // count of 5 lights all of them.
    static int LitLimitBreakMarks() {
        int lit = 0;
        for (int i = 0; i < 4; ++i) {
            const auto mark = Driver::Find("Breaks/Mark" + std::to_string(i));
            const auto style = mark->GetComponent<AppImageStyleComponent>();
            // The comparison adds 0 or 1.
            lit += mark->GetComponent<Image>()->GetSprite() == style->GetSpriteList()[1];
        }
        return lit;
    }

    // The detail must be open: nothing on this path is tested for null.
    Ref<Animation> GetAnimation() const { return GetDetail()->GetSceneModule()->SupportCardPanel->Animation; }

    LocalServer server;
};

} // namespace

// The favourite is switched on, off and on again, so both directions are tested and the card is
// left locked for the sale at the end.
TEST_F(SupportCardDetailTest, TheFavouriteSwitchLocksTheCardOnTheServerAndTheSaleThenRefusesIt) {
    EnterSale();
    const int64_t id = SpareCard();
    // Without a spare card there is no cell to press, so the test stops here instead of waiting
    // for a detail that can't open.
    ASSERT_NE(id, 0);
    OpenDetail(id);
    // The reference is read only before the first switch, so the checks after it don't depend on
    // whether the screen keeps or replaces its record.
    const auto& card = *GetDetail()->GetSupportCardData();
    EXPECT_TRUE(driver.ShowsText(card.name));
    EXPECT_TRUE(driver.ShowsText("With a fighter from")) << "the skill line";
    EXPECT_EQ(LitLimitBreakMarks(), 0) << "a card never broken";
    EXPECT_FALSE(Driver::Find("Attention")) << "the player owns it";
    Screenshot("support-card-detail");

    // The button is named after the present state, not after what it does: FavoriteOff is tapped
    // to make the card a favourite, and FavoriteOn to undo it.
    driver.Tap("Buttons/FavoriteOff");
    // The message is waited for before the flag is read, because the flag changes only with the
    // server's answer.
    driver.WaitText("This card is now a favourite.");
    EXPECT_TRUE(GetDetail()->IsFavorite());
    EXPECT_EQ(FavoriteFlagOf(id), 1) << "the server's row came back";
    EXPECT_TRUE(Driver::Find("Lock/Mark"));
    driver.Frames(20);
    // The message has to be answered before the favourite button is tapped again.
    driver.Tap("Buttons/Slot0");

    driver.Tap("Buttons/FavoriteOn");
    driver.WaitText("This card is no longer a favourite.");
    EXPECT_EQ(FavoriteFlagOf(id), 0);
    EXPECT_FALSE(Driver::Find("Lock/Mark"));
    driver.Frames(20);
    driver.Tap("Buttons/Slot0");

    // This last switch leaves the flag at 1, which is the state the sale is checked against below.
    driver.Tap("Buttons/FavoriteOff");
    driver.WaitText("This card is now a favourite.");
    driver.Frames(20);
    driver.Tap("Buttons/Slot0");
    driver.Frames(20);
    driver.Key(Button::Escape);
    WaitSale();
    EXPECT_FALSE(GetDetail());

    // The sale shows the card locked, and a tap no longer picks it.
    EXPECT_TRUE(Driver::Find("Card" + std::to_string(id) + "/Filter/Lock"));
    driver.Tap("Card" + std::to_string(id));
    // Nothing else was tapped in the sale, so an empty pick means that the tap on the locked card
    // was ignored.
    EXPECT_TRUE(GetSale()->GetPickedCards().empty());
}

TEST_F(SupportCardDetailTest, TheBackKeyClosesTheSceneWindowAloneAndThePictureZoomsAndComesBack) {
    EnterSale();
    OpenDetail(SpareCard());

    driver.Tap("Buttons/Scene");
    WaitDetail(eStatusID::DetailWindow);
    EXPECT_TRUE(driver.ShowsText("???"));
    driver.Key(Button::Escape);
    // Active is the detail's own state, so the key was used up by the window and didn't lead on to
    // the sale.
    WaitDetail(eStatusID::Active);
    EXPECT_FALSE(Driver::Find("SceneWindow")) << "the back key closed the window and stayed";

    // The animation, its parent and its position are taken before the tap, because the zoom moves
    // the picture to another parent. They are what the return is measured against at the end.
    const Ref<Animation> animation = GetAnimation();
    const Ref<SceneObject> panel = animation->GetSceneObject()->GetParent();
    const Vector3 rest = animation->GetLocalPosition();
    driver.Tap("Picture");
    // Status, playing and parent are checked right after the tap, while the picture is still
    // growing; twenty frames later it must have stopped at its full scale.
    EXPECT_EQ(GetDetail()->GetStatus(), eStatusID::DispPanel);
    EXPECT_TRUE(animation->IsPlaying());
    EXPECT_NE(animation->GetSceneObject()->GetParent(), panel) << "the picture is over the screen's filter";
    driver.Frames(20);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_NEAR(animation->GetLocalScale().x, animation->GetScaling().x, 1e-4);
    // The check above would also hold for a scaling of 1, so this one makes sure that the picture
    // really grows.
    EXPECT_GT(animation->GetScaling().x, 1.5f);
    Screenshot("support-card-detail-zoomed");

    driver.Key(Button::Escape);
    // A few frames pass so that a wrong reaction to the key would have time to show in the status.
    driver.Frames(5);
    EXPECT_EQ(GetDetail()->GetStatus(), eStatusID::DispPanel) << "the back key waits while the picture is large";

    // A tap, unlike the key, sends the picture back. The old parent, position and scale must all
    // return, or the next zoom would start from the wrong place.
    driver.Tap(Vector2{1700, 100});
    driver.Frames(20);
    EXPECT_EQ(GetDetail()->GetStatus(), eStatusID::Active);
    EXPECT_EQ(animation->GetSceneObject()->GetParent(), panel);
    EXPECT_NEAR(animation->GetLocalPosition().x, rest.x, 1e-3);
    EXPECT_NEAR(animation->GetLocalScale().x, 1, 1e-4);

    // The on-screen return button leaves the detail also from its window.
    driver.Tap("Buttons/Scene");
    WaitDetail(eStatusID::DetailWindow);
    driver.Tap("ReturnButton/Back");
    WaitSale();
}

// The open detail is given new data directly, one kind after another: a master row, a finished
// record and a plain number.
TEST_F(SupportCardDetailTest, ACardNotOwnedShowsItsMastersValuesAndTheMarksFollowTheLimitBreaks) {
    EnterSale();
    const int64_t id = SpareCard();
    OpenDetail(id);

    const auto master =
        AppLocalDbUtil::QueryData<AppDbTable::AppMasterSupportCardData>(GetDetail()->GetSupportCardData()->master_id);
    ASSERT_TRUE(master);
    // A master row belongs to no player, so the record made from it has id 0, and the screen shows
    // the notice in place of the lock.
    GetDetail()->Initialize(master, nullptr);
    GetDetail()->ChangeDispType(false);
    driver.Frames(5);
    EXPECT_EQ(GetDetail()->GetSupportCardData()->id, 0);
    EXPECT_TRUE(driver.ShowsText("Not in your collection yet"));
    EXPECT_FALSE(Driver::Find("Head/Lock"));

    auto broken = Make<AppSupportCardDetailData>(*master);
    // One more than the number of marks: a count of 5 stands for four breaks, so all four are lit.
    broken->lb_num = 5;
    GetDetail()->Initialize(broken, nullptr);
    EXPECT_EQ(LitLimitBreakMarks(), 4);
    // The pointers are compared, so a copy with equal values would fail.
    EXPECT_EQ(GetDetail()->GetSupportCardData(), broken) << "a record is shown as it is";

    // An int is neither a row nor a record, so the call must leave the previous card in place.
    GetDetail()->Initialize(42, nullptr);
    EXPECT_EQ(GetDetail()->GetSupportCardData(), broken) << "data of another kind keeps the card";
}

TEST_F(SupportCardDetailTest, ACardAtLevelOneShowsTheFiguresItWasDrawnWithOnItsPageAndInItsTeam) {
    EnterSale();
    // The draw's reveal and the tutorial's cards show a card's initial figures; an owned card's are computed from its
    // level and its limit breaks, which start at one.
    for (const auto& master : AppLocalDbUtil::QueryAll<AppDbTable::AppMasterSupportCardData>()) {
        // Only the kind, the level and the limit break count are filled in; the calculation has to
        // find the rest through the kind's master row.
        auto card = std::make_shared<AppDbTable::AppUserSupportCardData>();
        card->support_card_id = master->id;
        card->level = 1;
        card->lb_num = 1;
        AppUserDataUtil::CalculateUserSupportCardParam(card);
        // A mismatch doesn't end the loop, so one run names every card whose figures differ.
        EXPECT_EQ(card->m_btl_attack, master->btl_attack_init) << master->name;
        EXPECT_EQ(card->m_btl_defence, master->btl_defence_init) << master->name;
    }

    const int64_t id = SpareCard();
    OpenDetail(id);
    const auto& shown = GetDetail()->GetSupportCardData();
    // The equality below is expected only at level 1, so a card at another level stops the test
    // here.
    ASSERT_EQ(shown->level, 1);
    EXPECT_EQ(shown->m_btl_attack, shown->btl_attack_init);
    EXPECT_TRUE(driver.ShowsText(std::to_string(shown->btl_attack_init)));
}

// The module is used without any screen, straight from home, so the bundle counts and the task
// count change only through the calls made here.
TEST_F(SupportCardDetailTest, TheSceneModuleHoldsOneBundleForTheCardShownAndPutsTheBackgroundBack) {
    FirstStartToHome();
    auto& bundles = AppAssetBundleLoad::Manager::GetInstance();
    // Gives how many holders the card's large picture bundle has. A bundle missing from the cache
    // counts as 0, so one that was released and one that was never loaded read alike.
    const auto references = [&](const std::string& name) {
        const auto found = bundles.DebugGetCaches().find({BundleLayout::eCategory::SupportCardSL, "SL_" + name});
        return found == bundles.DebugGetCaches().end() ? 0 : found->second.ref_counter;
    };
    const auto cards = AppUserDataHelper::GetUserSupportCardDataList();
    const auto first = cards[0]->GetSupportCardMaster();
    // This ends as the last card whose picture differs from the first one's. If all were alike it
    // would stay the first, and the later checks would ask one bundle for a count of both 0 and 1.
    auto second = first;
    for (const auto& card : cards) {
        if (card->GetSupportCardMaster()->resource_idstr != first->resource_idstr)
            second = card->GetSupportCardMaster();
    }

    // The number is kept for the end: a module registers one task when made, and releasing the
    // modules must bring the count back to this.
    const int tasks = vqObjectTaskManager::GetInstance().GetNowTaskCount();
    const auto module = Make<Module>();
    EXPECT_EQ(vqObjectTaskManager::GetInstance().GetNowTaskCount(), tasks + 1);
    AppSupportCardHelper::InitializeSceneImage(module, first.get());
    AppSupportCardHelper::InitializeSceneImage(module, first.get());
    EXPECT_EQ(references(first->resource_idstr), 1) << "the same card asks once";
    ASSERT_TRUE(module->SupportCardPanel->KomaImage->GetSprite());
    EXPECT_TRUE(module->GetIsUpdateOffset());
    // Showing another card must let go of the old bundle as well as take the new one, or bundles
    // would pile up while cards are browsed.
    AppSupportCardHelper::InitializeSceneImage(module, second.get());
    EXPECT_EQ(references(first->resource_idstr), 0);
    EXPECT_EQ(references(second->resource_idstr), 1);

    // The background is noted first because Disp replaces it and Hide must restore exactly this
    // one. With ChangeBG off, Disp leaves it alone.
    const eBgId before = AppBGComponent::GetActiveBgId();
    module->Disp(AppBackKey::eProcessPriId::Menu);
    EXPECT_EQ(AppBGComponent::GetActiveBgId(), eBgId::SupportCard);
    module->Hide();
    EXPECT_EQ(AppBGComponent::GetActiveBgId(), before);
    module->ChangeBG = false;
    module->Disp(AppBackKey::eProcessPriId::Menu);
    EXPECT_EQ(AppBGComponent::GetActiveBgId(), before);
    module->Hide();

    // A card without a picture shows none, and no effect.
    const auto lost = std::make_shared<AppDbTable::AppMasterSupportCardData>(*first);
    lost->resource_idstr = "nosuchcard";
    const auto bare = Make<Module>();
    AppSupportCardHelper::InitializeSceneImage(bare, lost.get());
    EXPECT_FALSE(bare->SupportCardPanel->KomaImage->IsEnabled());
    EXPECT_FALSE(bare->SupportCardEffect);
    EXPECT_FALSE(bare->GetIsUpdateOffset());

    // Both modules are released before counting, since each was made with a task of its own. Two
    // frames then run before the count is read.
    AppSupportCardHelper::ReleaseSupportCardModule(bare);
    AppSupportCardHelper::ReleaseSupportCardModule(module);
    driver.Frames(2);
    EXPECT_EQ(vqObjectTaskManager::GetInstance().GetNowTaskCount(), tasks);
    EXPECT_EQ(references(second->resource_idstr), 0);
}

namespace {

/// A picture of some size on a screen-sized canvas, with its zoom.
class SupportCardZoomTest : public DrivenTest {
protected:
    // The picture hangs on the canvas and not inside the area, which only lends its size of 800 by
    // 544 for the fitting. The area, the image and the player are all set before Initialize, and
    // the tests read the shape and the scale right after it.
    Ref<Animation> MakePicture(Vector2 size) {
        const Ref<SceneObject> canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<RectTransform>()->SetSizeDelta({1920, 1080});
        canvas->AddComponent<Canvas>();
        const Ref<SceneObject> area = canvas->CreateChild("Area");
        area->AddComponent<RectTransform>()->SetSizeDelta({800, 544});
        const Ref<SceneObject> picture = canvas->CreateChild("Picture");
        // A place away from the middle, so that the move to the centre and the way back can both
        // be seen in the position.
        picture->AddComponent<RectTransform>()->SetAnchoredPosition({-500, -40});
        const Ref<Image> image = picture->AddComponent<Image>();
        // Only the sprite's own size counts.
        image->SetSprite(sprite = Sprite::Create(Texture::GetWhite(), {0, 0, size.x, size.y}));
        const Ref<Animation> animation = picture->AddComponent<Animation>();
        animation->IMAGE_DISP_AREA_COM = RectTransform::Of(area);
        animation->SCENE_IMAGE_COM = image;
        animation->ANIMATION_COM = picture->AddComponent<ClipPlayer>();
        // The start callback writes a plus and the one given to Initialize a minus, so the text
        // shows which animation began and ended, and in what order.
        animation->RegistAnimationStartCallBack(
            Bind(picture, [this](eAnimationType type) { heard += Name("+", type); }));
        animation->Initialize(Bind(picture, [this](eAnimationType type) { heard += Name("-", type); }));
        return animation;
    }

    // The trailing blank separates the entries: one full run of the start animation reads "+Start
    // -Start ", blank included.
    static std::string Name(const char* prefix, eAnimationType type) {
        return prefix + std::string(type == eAnimationType::Start ? "Start" : "End") + " ";
    }

    // Nothing clears this during a test, so each later check repeats the entries that came before.
    std::string heard;
    Ref<Sprite> sprite;
};

} // namespace

TEST(SupportCardZoomShape, ThePictureShapeAndHowFarItGrows) {
    EXPECT_EQ(Animation::GetImageType(100, 100), eImageType::Square);
    EXPECT_EQ(Animation::GetImageType(100, 200), eImageType::Vertical);
    EXPECT_EQ(Animation::GetImageType(300, 200), eImageType::Oblong);
    // Comparing with NaN is false both ways, so neither the wider nor the taller case is taken and
    // Square is what remains.
    EXPECT_EQ(Animation::GetImageType(NAN, 200), eImageType::Square) << "no comparison holds";
    // The smaller ratio wins so that the whole picture stays on the screen: 1920 / 640 is 3, and
    // 1080 / 435 is about 2.48.
    EXPECT_FLOAT_EQ(Animation::GetScalingRatio(eImageType::Oblong, 640, 435, 1920, 1080), 1080.f / 435);
    // Here 1920 / 400 is 4.8 and 1080 / 400 is 2.7, so the height decides.
    EXPECT_FLOAT_EQ(Animation::GetScalingRatio(eImageType::Square, 400, 400, 1920, 1080), 2.7f);
    // Turned, the sides swap: 1080 / 300 is 3.6 and 1920 / 600 is 3.2, so the picture's length
    // decides.
    EXPECT_FLOAT_EQ(Animation::GetScalingRatio(eImageType::Vertical, 300, 600, 1920, 1080), 3.2f)
        << "turned, its width lies along the screen's height";
}

TEST_F(SupportCardZoomTest, APortraitPictureTurnsAQuarterWhileItGrowsAndComesBackStraight) {
    const Ref<Animation> animation = MakePicture({500, 1000});
    EXPECT_EQ(animation->GetShownImageType(), eImageType::Vertical);
    // Fitted into 800 by 544 at 0.8: 217.6 by 435.2; turned, min(1080 / 217.6, 1920 / 435.2) at 0.8.
    EXPECT_NEAR(animation->GetScaling().x, 0.8f * 1920 / 435.2f, 1e-3);

    animation->PlayAnimation(eAnimationType::Start);
    driver.Frames(12);
    EXPECT_EQ(heard, "+Start -Start ");
    EXPECT_NEAR(animation->GetTransform()->GetLocalRotation().ToEuler().z, 90, 1e-2);
    // Positions count from the canvas's middle, so x goes from -500 to 0.
    EXPECT_NEAR(animation->GetLocalPosition().x, 0, 1e-3) << "in the middle of the screen";

    animation->PlayAnimation(eAnimationType::End);
    driver.Frames(12);
    // One callback of each kind per run: the way back must not report the first run again.
    EXPECT_EQ(heard, "+Start -Start +End -End ");
    EXPECT_NEAR(animation->GetTransform()->GetLocalRotation().ToEuler().z, 0, 1e-2);
    EXPECT_NEAR(animation->GetLocalPosition().x, -500, 1e-3);
    EXPECT_NEAR(animation->GetLocalScale().y, 1, 1e-4);
}

TEST_F(SupportCardZoomTest, ASquarePictureGrowsWithoutTurningAndReleaseForgetsTheClips) {
    const Ref<Animation> animation = MakePicture({512, 512});
    animation->PlayAnimation(eAnimationType::Start);
    driver.Frames(12);
    EXPECT_NEAR(animation->GetTransform()->GetLocalRotation().ToEuler().z, 0, 1e-2);
    // The height of 544 limits a square in the area, and 0.8 of it is 435.2. The screen's height
    // then allows about 2.48, and 0.8 of that is about 1.99.
    EXPECT_NEAR(animation->GetLocalScale().x, 0.8f * 1080 / 435.2f, 1e-3);

    animation->Release();
    // After Release the call must do nothing at all: no clip plays, and not even the start
    // callback is heard.
    animation->PlayAnimation(eAnimationType::End);
    EXPECT_FALSE(animation->IsPlaying());
    driver.Frames(2);
    EXPECT_EQ(heard, "+Start -Start ") << "released, nobody hears it any more";
}
