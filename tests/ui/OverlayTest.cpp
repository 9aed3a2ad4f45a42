/*
 * Drives the overlays that sit over the game's screens and checks them through the scene objects
 * they leave behind: filter layers, fade, waiting mark, background panels, badge, finger pointer
 * and popup root, along with the driver that plays clips. The overlays are mostly reached through
 * static calls or a shared instance, so one call acts on the state that earlier calls left, and
 * the order of steps within a test matters. Changes that need time are followed by Run, which
 * advances the given number of frames. Checks made without a Run in between expect the change to
 * show at once.
 */
#include "app/cache/AppShareCacheObject.h"
#include "base/Singleton.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/ui/Image.h"
#include "net/realtime/AppConnectionStatusComponent.h"
#include "support/UiTest.h"
#include "ui/notice/AppFingerPointer.h"
#include "ui/notice/AppTipsComponent.h"
#include "ui/screen/AppAnimationPlayer.h"
#include "ui/screen/AppBGComponent.h"
#include "ui/screen/AppBatchComponent.h"
#include "ui/screen/AppFadeControl.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/screen/AppProgressAnimation.h"
#include "ui/text/AppTextComponent.h"

namespace {

using Front = AppFilterControl::eFrontFilterFlgID;
using Back = AppFilterControl::eBackFilterFlgID;
using eFilterType = AppFilterControl::eFilterType;
using OverlayTest = UiTest;

// Both ids are on at once, and the layer takes its look from the higher one, whichever was shown
// last. Http is shown first with alpha 0.5 and "high"; showing Normal afterwards changes nothing
// visible. Only when Http is hidden does the layer fall back to Normal's alpha 1.0 and "low".
TEST_F(OverlayTest, TheHighestFilterIdShowsItsLook) {
    const auto layer = AppFilterControl::GetObject()->FindChild("Front");
    // Looks the components up anew at each call, so one lambda serves before and after a change.
    const auto look = [&] {
        return std::pair(layer->GetComponent<CanvasGroup>()->alpha,
                         layer->GetComponentInChildren<Text>(true)->GetText());
    };

    AppFilterControl::ShowFrontFilter(eFilterType::Alpha, Front::Http, "high");
    AppFilterControl::ShowFrontFilter(eFilterType::Board, Front::Normal, "low");
    EXPECT_EQ(look(), std::pair(0.5f, std::string("high")));
    AppFilterControl::HideFrontFilter(Front::Http);
    EXPECT_EQ(look(), std::pair(1.0f, std::string("low")));

    // Normal is still on here. Backing up takes the layer off the screen, and restoring brings it
    // back without another Show call.
    AppFilterControl::BackUpFilterInfo();
    EXPECT_FALSE(layer->IsActiveInHierarchy());
    AppFilterControl::RestoreFilterInfo();
    EXPECT_TRUE(layer->IsActiveInHierarchy());
}

// Only the front layer has an id on when the backup is taken. Restoring brings back the saved ids,
// so the back layer's Normal no longer counts as on, yet that layer's object keeps the look it was
// given in between. Whether an id is on and whether its layer is visible are therefore separate
// questions.
TEST_F(OverlayTest, ARestoredLayerThatHadNothingOnKeepsWhatWasShownMeanwhile) {
    const auto layer = AppFilterControl::GetObject()->FindChild("Back");
    AppFilterControl::ShowFrontFilter(eFilterType::Alpha, Front::Http, "saved");
    AppFilterControl::BackUpFilterInfo();
    AppFilterControl::ShowBackFilter(eFilterType::Board, Back::Normal, "meanwhile");
    AppFilterControl::RestoreFilterInfo();

    EXPECT_TRUE(AppFilterControl::IsActiveFrontFilter(Front::Http));
    EXPECT_FALSE(AppFilterControl::IsActiveBackFilter(Back::Normal));
    EXPECT_TRUE(layer->IsActiveInHierarchy());
    EXPECT_EQ(layer->GetComponent<CanvasGroup>()->alpha, 1.0f);
    EXPECT_EQ(layer->GetComponentInChildren<Text>(true)->GetText(), "meanwhile");
}

TEST_F(OverlayTest, TheFilterGivesItsPanelsBackToTheSharedCacheWhenItGoes) {
    AppFilterControl::ShowTips();
    AppFilterControl::ShowConnectionStatus({});
    const Ref<SceneObject> filter = AppFilterControl::GetObject();
    // The panels are looked up while they still hang under the filter; once it is destroyed they
    // can't be reached through it.
    const Ref<SceneObject> tips = filter->GetComponentInChildren<AppTipsComponent>(true)->GetSceneObject();
    const Ref<SceneObject> status =
        filter->GetComponentInChildren<AppConnectionStatusComponent>(true)->GetSceneObject();

    Destroy(filter);
    Run(1);
    // A Ref to a destroyed object tests false, so this proves that both panels outlived their
    // former parent. It has to be an ASSERT, as the lines below dereference them.
    ASSERT_TRUE(tips && status) << "the panels went with the filter";
    EXPECT_FALSE(tips->IsActive());
    EXPECT_FALSE(status->IsActive());
    // Comparing with the same object shows that the cache hands out the returned panel and not a
    // fresh copy.
    EXPECT_EQ(AppShareCacheObject::Instance().GetObject("Blueprints/Tips/TipsPanel"), tips);
}

TEST_F(OverlayTest, TheWaitingMarkRunsWhileEitherLayerWantsIt) {
    AppFilterControl::ShowFrontFilter(eFilterType::Clear, Front::Http, "", true);
    AppFilterControl::ShowBackFilter(eFilterType::Alpha, Back::Loading, "", true);
    // The front layer's wish ends here while Loading on the back layer still holds its own, so the
    // mark must keep running until that one is hidden too.
    AppFilterControl::HideFrontFilter(Front::Http);
    Run(2);
    EXPECT_TRUE(AppProgressAnimation::GetObject()->IsActiveInHierarchy());
    AppFilterControl::HideBackFilter(Back::Loading);
    Run(2);
    EXPECT_FALSE(AppProgressAnimation::GetObject()->IsActiveInHierarchy());
}

TEST_F(OverlayTest, ATapOnALayerReachesItsListeners) {
    int taps = 0;
    AppFilterControl::RegistBackOnFilterClick(Bind(owner, [&] { ++taps; }));
    AppFilterControl::ShowBackFilter(eFilterType::Alpha, Back::Normal);
    Tap(AppFilterControl::GetObject());
    // From here the front layer takes the tap, even with the Clear type, so the listener on the
    // back layer hears only the first one and the count stays at 1.
    AppFilterControl::ShowFrontFilter(eFilterType::Clear, Front::Http);
    Tap(AppFilterControl::GetObject());
    EXPECT_EQ(taps, 1);
}

TEST_F(OverlayTest, AFadeTurnsRoundWhereItStandsAndBlocksWhileItCovers) {
    const auto is_blocked = [] {
        // HitTest may find nothing, so the null check must come before IsWithin.
        return InputModule::HitTest({5, 5}).object != nullptr &&
               InputModule::HitTest({5, 5}).object->IsWithin(AppFadeControl::GetObject());
    };
    AppFadeControl::StartFadeOut(1);
    // 15 frames of 1/30 s are half of the one-second fade, hence alpha 0.5.
    Run(15);
    EXPECT_NEAR(AppFadeControl::GetNowFadeAlpha(), 0.5, 0.001);
    EXPECT_TRUE(is_blocked());

    // The fade in starts from the current 0.5 and not from full cover, and spends its whole second
    // on what is left: after 15 frames half of 0.5 remains, which is 0.25. At the speed of a full
    // fade it would already be at 0.
    AppFadeControl::StartFadeIn(1, true);
    Run(15);
    EXPECT_NEAR(AppFadeControl::GetNowFadeAlpha(), 0.25, 0.001);
    EXPECT_FALSE(is_blocked());
    // These frames complete the second. The fade then reports itself finished and its object is
    // switched off.
    Run(15);
    EXPECT_FALSE(AppFadeControl::IsNowFade());
    EXPECT_FALSE(AppFadeControl::GetObject()->IsActive());
}

TEST_F(OverlayTest, ADrivenClipWaitsForItsObjectAndReportsItsEndOnce) {
    const auto popup = AddToScreen(CopyPopup());
    const auto player = popup->GetComponent<ClipPlayer>();
    int ends = 0;
    // An unknown clip name is refused by the return value.
    EXPECT_FALSE(AppAnimationPlayer::Play(player, "NoSuchClip"));
    ASSERT_TRUE(AppAnimationPlayer::Play(player, "CloseWindow", Bind(owner, [&](auto) { ++ends; })));

    popup->SetActive(false);
    // As many frames as the clip needs to finish once the object is active again, so an end
    // counted here would mean that its time ran on while hidden.
    Run(30);
    EXPECT_EQ(ends, 0);
    popup->SetActive(true);
    Run(30);
    EXPECT_EQ(ends, 1);
    // CloseWindow leaves the popup at alpha 0 and OpenWindow at 1, which lets the checks below
    // tell which clip ran last.
    EXPECT_EQ(popup->GetComponent<CanvasGroup>()->alpha, 0);

    // A new clip takes the place of the one playing, with its callback; a removed one ends unannounced.
    int replaced = 0;
    ASSERT_TRUE(AppAnimationPlayer::Play(player, "CloseWindow", Bind(owner, [&](auto) { ++replaced; })));
    ASSERT_TRUE(AppAnimationPlayer::Play(player, "OpenWindow", Bind(owner, [&](auto) { ++ends; })));
    Run(30);
    EXPECT_EQ(replaced, 0);
    // One end from the first CloseWindow and one from OpenWindow; the replaced clip adds to
    // neither counter.
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(popup->GetComponent<CanvasGroup>()->alpha, 1);
    ASSERT_TRUE(AppAnimationPlayer::Play(player, "CloseWindow", Bind(owner, [&](auto) { ++ends; })));
    Run(2);
    AppAnimationPlayer::Remove(player);
    // Long enough for the removed clip to have ended, had it still been driven.
    Run(30);
    EXPECT_EQ(ends, 2);

    // A pose set at a time shows at once and stays.
    ASSERT_TRUE(AppAnimationPlayer::SetPos(player, "CloseWindow", 10));
    // Checked without a frame in between, as the pose must not wait for the next update.
    EXPECT_EQ(popup->GetComponent<CanvasGroup>()->alpha, 0);
    Run(5);
    EXPECT_EQ(popup->GetComponent<CanvasGroup>()->alpha, 0);
    EXPECT_FALSE(player->IsEnabled());
}

TEST_F(OverlayTest, ABackgroundIsBuiltOnTheHiddenPanelAndThenSwitchedIn) {
    using eBgId = AppBGComponent::eBgId;
    using eImageType = AppBGComponent::eImageType;
    const auto shown = [] {
        return std::pair(AppBGComponent::GetActiveBgId(), AppBGComponent::GetActiveBgBlueprintPath());
    };

    AppBGComponent::Show(eBgId::SupportCard, "", eImageType::Non);
    const Ref<SceneObject> first = AppBGComponent::GetActiveBgObject();
    EXPECT_EQ(shown(), std::pair(eBgId::SupportCard, std::string(AppBGComponent::DEFAULT_BG_PATH)));

    // Asked for what it shows, it changes nothing, whatever the picture.
    AppBGComponent::Show(eBgId::SupportCard, "", eImageType::Desert);
    EXPECT_EQ(AppBGComponent::GetActiveBgObject(), first);
    EXPECT_EQ(AppBGComponent::GetActiveBgImageType(), eImageType::Non);

    // A pattern without a path has the pattern's blueprint, on the other panel.
    AppBGComponent::Show(eBgId::Pattern, "", eImageType::Non);
    EXPECT_EQ(shown(), std::pair(eBgId::Pattern, std::string(AppBGComponent::PATTERN_BG_PATH)));
    // Two panels take turns: the one just left is switched off but kept, ready for the next
    // change.
    EXPECT_FALSE(first->IsActive());
    EXPECT_GE(AppBGComponent::GetBgIndex(AppBGComponent::PATTERN_BG_PATH), 0);
    Run(2);
    Screenshot("menu-background");

    // Back on the first panel, whose copy of the same blueprint serves again; a picture from the bundles is noted.
    AppBGComponent::Show(eBgId::Home, "", eImageType::Desert);
    EXPECT_EQ(AppBGComponent::GetActiveBgObject(), first);
    EXPECT_EQ(AppBGComponent::GetActiveBgImageType(), eImageType::Desert);

    // An invisible background keeps its object, and shows nothing.
    AppBGComponent::Show(eBgId::Invisible, "", eImageType::Non);
    EXPECT_FALSE(AppBGComponent::GetActiveBgObject()->GetComponent<Image>()->IsEnabled());
    // The noted picture outlives this switch: Non was passed, and Desert is still reported.
    EXPECT_EQ(AppBGComponent::GetActiveBgImageType(), eImageType::Desert);
    EXPECT_EQ(AppBGComponent::AddBg(""), -1);
}

TEST_F(OverlayTest, TheBackgroundsTemplatesEndWithTheGame) {
    // The Ref is kept to observe the template's lifetime, as it turns false when the object is
    // destroyed.
    const Ref<SceneObject> loaded = AppBGComponent::GetBgInfo(AppBGComponent::PATTERN_BG_PATH).bg;
    ASSERT_TRUE(loaded);
    // A game started after this one in the same process loads them anew, as the first did.
    TearDownSingletons();
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(AppBGComponent::GetBgInfo(AppBGComponent::PATTERN_BG_PATH).bg);
}

TEST_F(OverlayTest, ABadgeHidesAtZeroAndRepeatsItsNumberWhenShownAgain) {
    // The badge is cloned out of the loaded menu, so the test changes its own copy and not the
    // shared resource.
    const Ref<SceneObject> object = AddToScreen(
        Clone(Resources::Load<SceneObject>("Blueprints/SideMenu/SideMenu")->FindDescendant("PresentBadge")));
    const auto badge = object->GetComponent<AppBatchComponent>();
    const auto number = [&] { return object->GetComponentInChildren<vqGui::AppTextComponent>(true)->GetText(); };

    badge->SetNumber(0);
    EXPECT_FALSE(object->IsActive());
    badge->SetNumber(3);
    EXPECT_TRUE(object->IsActive());
    EXPECT_EQ(number(), "3");

    object->SetActive(false);
    // The text is overwritten while the badge is hidden, so the "3" below can only come from the
    // badge writing its stored number again on activation.
    object->GetComponentInChildren<vqGui::AppTextComponent>(true)->SetText("");
    object->SetActive(true);
    EXPECT_EQ(number(), "3");
    EXPECT_EQ(badge->GetValue(), 3);
}

TEST_F(OverlayTest, ThePointerLeavesWhatItWasShownInAndStaysOnItsLayer) {
    AppFingerPointer& pointer = AppFingerPointer::GetInstance();
    const Ref<SceneObject> parent = SceneObject::Create("Target");
    parent->AddComponent<RectTransform>();
    AddToScreen(parent);
    pointer.Show(parent, AppFingerPointer::eAnimationType::Swipe);
    EXPECT_EQ(pointer.GetSceneObject()->GetParent(), parent);
    pointer.Hide();
    // Were it still a child of the target, the shared pointer would be destroyed along with it.
    EXPECT_NE(pointer.GetSceneObject()->GetParent(), parent);
    EXPECT_FALSE(pointer.GetSceneObject()->IsActive());

    // Shown at a position, the pointer goes under a layer instead of a target, and hiding leaves
    // it there.
    pointer.Show(960, 540, AppFingerPointer::eAnimationType::Tap, AppFingerPointer::eHierarchy::Battle);
    const Ref<SceneObject> layer = pointer.GetSceneObject()->GetParent();
    pointer.Hide();
    EXPECT_EQ(pointer.GetSceneObject()->GetParent(), layer);
    EXPECT_EQ(AppFingerPointer::GetPlayAnimName(static_cast<AppFingerPointer::eAnimationType>(5)), "");
}

TEST_F(OverlayTest, ThePopupRootIsShownWhileAnyOfItsPopupsIs) {
    const auto make = [] {
        const Ref<SceneObject> popup = SceneObject::Create("Popup");
        popup->AddComponent<RectTransform>();
        return popup;
    };
    const Ref<SceneObject> older = make();
    const Ref<SceneObject> newer = make();
    using AppUIHelper::eRectTransformType::StretchFill;
    ASSERT_TRUE(AppHierarchy::RegistTopMostPopup(older, StretchFill));
    ASSERT_TRUE(AppHierarchy::RegistTopMostPopup(newer, StretchFill));
    // Registering moves a popup under the common root, which is how the test gets hold of it.
    const Ref<SceneObject> root = older->GetParent();
    EXPECT_TRUE(root->IsActive());

    // One popup is still active, so the update must neither hide the root nor touch the older
    // popup.
    newer->SetActive(false);
    AppHierarchy::UpdateTopMostPopupVisible();
    EXPECT_TRUE(root->IsActive());
    EXPECT_TRUE(older->IsActive());

    // Once none is shown, the root goes at the next frame; a popup destroyed unregistered is forgotten.
    older->SetActive(false);
    Run(2);
    EXPECT_FALSE(root->IsActive());
    // Destroyed while still registered, so the update below has to cope with an entry whose object
    // is gone.
    Destroy(newer);
    older->SetActive(true);
    AppHierarchy::UpdateTopMostPopupVisible();
    EXPECT_TRUE(root->IsActive());
    // Unregistered before it is destroyed, so no entry for it is left behind.
    EXPECT_TRUE(AppHierarchy::UnRegistTopMostPopup(older));
    Destroy(older);
}

} // namespace
