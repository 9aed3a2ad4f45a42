/*
 * Brings up the title menu, and on the way in drops what the last session left behind.
 * FadeInExecution waits for the music to stop and then calls InitFirst, which releases caches and
 * event managers, resets camera and back key, takes the menu, clears overlays and buttons, and
 * starts the menu's control. The order matters: the release comes before the menu is taken, and
 * the control starts last. OnStandby uncovers the screen.
 */
#include "app/room/AppRoomTitle.h"

#include "app/AppApplicationManager.h"
#include "app/cache/AppShareCacheObject.h"
#include "app/hierarchy/AppHierarchy.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "app/widgets/AppSideMenu.h"
#include "battle/tutorial/AppBattleTutorialUIPopup.h"
#include "menus/championship/AppMenuChampionshipDataUtility.h"
#include "menus/championship/AppMenuChampionshipEventManager.h"
#include "menus/gacha/AppMenuGachaEventManager.h"
#include "menus/gacha/AppMenuShopEventManager.h"
#include "menus/home/AppMenuHome.h"
#include "menus/rankstadium/AppMenuRankStadiumEventManager.h"
#include "menus/title/tutorial/AppTutorialDataDownloadManager.h"
#include "menus/title/tutorial/AppUserTutorialProgDataContainer.h"
#include "net/http/AppMenuReqHttpFlowBase.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "storage/AppConstantContainer.h"
#include "storage/bundles/AppAssetBundleHelper.h"
#include "storage/bundles/AppAssetBundleLoad.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/master/AppMasterCharaDataHelper.h"
#include "storage/master/AppMasterWorksDataHelper.h"
#include "storage/user/AppUserDataContainer.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/screen/AppFadeControl.h"
#include "ui/screen/AppFilterControl.h"

AppRoomTitle::AppRoomTitle()
    : AppMenuRoom({.blueprint = "Blueprints/Title/TitleMenu",
                   .control = "AppMenuTitleControl",
                   .placement = Placement::FrontSafe,
                   .fade_in = FadeIn::ByMenu,
                   .waits_for_standby = true}) {}

// The status is read once, so a call that stops the music doesn't also reset; that waits for a
// later call which finds STOP. In a state other than PLAY and STOP the call does nothing, and the
// wait goes on.
void AppRoomTitle::FadeInExecution() {
    using Vexa::AudioManager;
    using Status = Vexa::AudioDefine::INSTANCE_STATUS;
    const int bgm = AudioManager::GetNowBGMID();
    const Status bgm_status = AudioManager::GetInstanceStatus(bgm);
    // The change stopped the music it found; a screen on its way out may still have started some since, which would
    // never fade on its own.
    if (bgm_status == Status::PLAY) AudioManager::Stop(bgm);
    // The test of m_menu_obj keeps the reset from running again over a menu that is already there.
    if (bgm_status == Status::STOP && !m_menu_obj) InitFirst();
}

void AppRoomTitle::InitFirst() {
    // Asset bundles and sprites are released in here, so it has to run before TakeMenu; afterwards
    // it would pull them from under the new menu.
    DeleteResource();
    Vexa::AudioManager::StopAll();
    AppHierarchy::ChangeMenuCameraMode(AppHierarchy::eCameraMode::Menu);
    AppApplicationManager::SetLimitBackKeyMenu(false);
    AppApplicationManager::SetHttpLimitBackKey(false);
    AppApplicationManager::SetActiveBackKey(true);

    const bool has_menu = TakeMenu();
    ClearScreen();
    // The reset spares just the lasting groups, so buttons that the control registers must come
    // after it. Without a menu there is nothing to start, yet the screen and the buttons are still
    // cleaned up.
    ResetButtonEvent();
    if (has_menu) StartControl();
}

void AppRoomTitle::OnStandby() {
    AppMenuRoom::OnStandby();
    // Once the base class has done its part, the fade cover goes at once, with no fade of its own.
    AppFadeControl::SetAlpha(0);
}

void AppRoomTitle::DeleteResource() {
    AppUserDataHelper::UnloadAll(true);
    AppConstantContainer::GetInstance().ClearCache();
    AppMasterCharaDataHelper::Release();
    AppMasterWorksDataHelper::Release();
    AppMenuChampionshipDataUtility::GetInstance().Dispose();
    // UnloadAll has run by now, so the tutorial progress is loaded afresh before a copy goes to
    // its own container. Swapped, these two calls would hand over a list that isn't loaded yet.
    AppUserDataContainer::GetInstance().LoadUserTutorialProgDataList();
    AppUserTutorialProgDataContainer::GetInstance().SetDeepCopyUserTutorialList(
        AppUserDataContainer::GetInstance().GetUserTutorialProgDataList());
    AppMenuChampionshipEventManager::GetInstance().Release();
    AppMenuRankStadiumEventManager::GetInstance().Release();
    AppMenuGachaEventManager::GetInstance().Release();
    AppMenuShopEventManager::GetInstance().Release();

    AppShareCacheObject::Instance().DeleteAll();
    AppAssetBundleSpriteCache::Release();
    AppAssetBundleLoad::Manager::GetInstance().ReleaseAll();
    Vexa::AudioManager::ClearCache();

    AppNetContainerStatusManager::Instance().RequestDisactivateNet();
    AppMenuReqHttpFlowBase::ClearNowRequestFlowCounter();
    AppMenuHome::ResetLoginBonusFlag();
    AppSideMenu::Clear();
    AppTutorialDataDownloadManager::GetInstance().Clear();
    AppAssetBundleHelper::SetPathStreamingAssets();
    AppMenuReturnButton::Release();
    if (const Ref<AppBattleTutorialUIPopup> popup = AppBattleTutorialUIPopup::Find()) popup->Release();
}

void AppRoomTitle::ClearScreen() {
    AppSideMenu::HideMenu();
    AppFilterControl::HideAllFilter();
    AppMessageBox::HideAll();
    AppFilterControl::HideConnectionStatus();
    AppFilterControl::HideTips();
    AppHierarchy::SetActiveEventSystem(true);
}

void AppRoomTitle::ResetButtonEvent() {
    // These belong to what lives for the whole run, such as the message boxes and the side menu.
    const std::vector lasting_most_groups{10, 11, 12, 13, 14, 15};

    AppButtonEventManager::Instance().Reset(lasting_most_groups, {});
    AppButtonEventManager::Instance().SetActiveButtonWork(true);
}
