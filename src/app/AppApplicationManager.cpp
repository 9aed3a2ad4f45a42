/*
 * Runs the game-wide manager object: it starts the subsystems, drives the per-frame services,
 * passes on pause and resume, and fronts the back key component. The first Instance call creates
 * the object inactive and launches a start-up routine, which activates it once the subsystems are
 * up. Find returns the same object without creating it, so code that may run before start-up
 * checks its result. The back key calls do nothing, or report false or an empty result, until
 * Instance has made their component.
 */
#include "app/AppApplicationManager.h"

#include <algorithm>
#include <vector>

#include "app/AppConst.h"
#include "app/AppQualitySetting.h"
#include "app/hierarchy/AppHierarchy.h"
#include "app/room/AppRoomManager.h"
#include "app/time/AppStopWatch.h"
#include "app/time/AppTimerNotify.h"
#include "base/Format.h"
#include "base/NotBuiltYet.h"
#include "battle/core/AppBattleManager.h"
#include "effects/AppEffectManager.h"
#include "engine/Clock.h"
#include "engine/assets/Preferences.h"
#include "engine/device/Device.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "framework/object/vqResource.h"
#include "framework/object/vqSceneObjectCache.h"
#include "framework/vqEngine.h"
#include "framework/vqRoutine.h"
#include "menus/MenuBoxes.h"
#include "menus/title/AppStandbyScreen.h"
#include "menus/title/tutorial/AppUserTutorialProgDataContainer.h"
#include "net/http/AppHttpRequestManager.h"
#include "net/http/AppHttpSequencer.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "platform/AppAchieveHelper.h"
#include "platform/AppAdjustManager.h"
#include "platform/AppDevice.h"
#include "sound/AudioManager.h"
#include "storage/AppConfigDataContainer.h"
#include "storage/AppLocalDataContainer.h"
#include "storage/AppLocalSetting.h"
#include "storage/AppNetDataContainer.h"
#include "storage/bundles/AppAssetBundleLoad.h"
#include "storage/db/AppLocalDbManager.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppMessageBox.h"

using AppBackKey::eProcessPriId;

namespace {

// One size for two caches: scene objects and resources of the UI kind.
constexpr int UI_CACHE_SIZE = 50;
constexpr std::string_view SET_ASIDE_TITLE = "Saved data";
constexpr std::string_view SET_ASIDE_TEXT =
    "Some of the saved data was damaged, and has been set aside.\nYour account is kept, and the rest is downloaded "
    "again.";
constexpr std::string_view BUNDLE_SET_ASIDE_TEXT =
    "A downloaded file was damaged, and has been set aside.\nNothing is lost: it is downloaded again at the next "
    "start.";
constexpr std::string_view FULL_TITLE = "Storage full";
constexpr std::string_view FULL_TEXT =
    "There is no room left on the device, so the latest data could not be saved.\nFree some space: the game fetches it "
    "again from the title.";

void StartSound() {
    using Vexa::AudioManager;

    AudioManager::Initialize();
    AudioManager::CreateListener();
    AudioManager::LoadSettingDataAssetbundle();
    AudioManager::Set3DSettingAssetBundle(AudioManager::Get3DSettingFileName());
    AudioManager::LoadVolume();
}

void SayNotBuiltYet(std::string_view what) {
    // Nobody else answers this box, so it closes itself.
    ShowNoticeBox("Coming soon", Format("Sorry, {0} is not in the game yet.", what));
}

/// The player's own files are small, and read whole here, so that a damaged one is set aside before anything trusts
/// it. A damaged local file gets the account back from the user file, so that one is checked after.
void LoadAccount() {
    AppLocalDb::AppLocalDbManager& database = AppLocalDb::AppLocalDbManager::GetInstance();
    AppNetDataContainer& account = AppNetDataContainer::GetInstance();
    database.CheckDBFile(AppTableNameDef::LOCAL_NET);
    account.LoadDbNetData();
    database.CheckDBFile(AppTableNameDef::USER_DATA);

    // Dates of user tables that aren't there, in a file lost or emptied, would keep them from being fetched again.
    if (!account.GetUserTableDateDict().empty() && !database.IsTableExists(AppTableNameDef::USER_DATA)) {
        // Cleared and written back together, so the stored dates agree with the missing tables.
        account.ClearUserTableDate();
        account.SaveUserTableDateMaster();
    }
}

void LoadStoredState() {
    LoadAccount();
    // The texts are read before any table is fetched, the title's boxes among them, so a damaged file of them makes
    // way for the packaged one now, and is fetched again at the login.
    AppLocalDb::AppLocalDbManager::GetInstance().CheckDBFile(AppTableNameDef::MASTER_LOCALIZE);
    AppConfigDataContainer::GetInstance().LoadDbConfigData();
    AppLocalDataContainer::GetInstance().LoadData();
    AppLocalDb::AppLocalDbManager::GetInstance().DownloadMinDbIfNeed();
    AppUserTutorialProgDataContainer::GetInstance();
}

} // namespace

Ref<AppApplicationManager> AppApplicationManager::Instance() {
    if (!m_instance) {
        const Ref<SceneObject> object = SceneObject::Create(OBJECT_NAME);
        object->KeepAcrossScenes();
        m_instance = object->AddComponent<AppApplicationManager>();
        m_back_key_com = object->AddComponent<AppBackKey::AppReturn>();
        vqEngine::vqApplication::SetTargetFrameRate(DEFAULT_FRAME_RATE);

        // Inactive, neither component hears of frames or pauses until start-up is through.
        object->SetActive(false);
        // Must come after m_instance is set, because Find reads it. The routine it launches
        // finishes in a later frame, so the manager returned here may not have its subsystems yet.
        Find()->Initialize();
    }
    return Find();
}

// Null until Instance has run for the first time.
Ref<AppApplicationManager> AppApplicationManager::Find() {
    return m_instance.As<AppApplicationManager>();
}

void AppApplicationManager::Initialize() {
    m_is_initialized = false;
    AppDevice::GetInstance();
    vqRoutine::Execution(InitializeCorutine(), true);
}

Routine AppApplicationManager::InitializeCorutine() {
    // Yields before it looks at the flag, so a pause set in the same frame as the first Instance
    // call still holds start-up back. The wait lasts at least one frame, and goes on for as long
    // as the flag stays set.
    do {
        co_yield NextFrame;
    } while (m_is_initialize_pause);

    StartSubsystems();
    OnPlayerAskedForUnbuilt().Add(&SayNotBuiltYet);
    m_is_find_news = false;
    vqApplicationManager::Initialize();
    m_is_initialized = true;
    // Comes last, so that OnFrame and the pause handlers don't run on subsystems that haven't
    // started.
    GetSceneObject()->SetActive(true);
}

void AppApplicationManager::StartSubsystems() {
    AppLocalSetting::CreateInstance();
    m_device_screen_height = Screen::HEIGHT;
    m_device_screen_width = Screen::WIDTH;

    StartSound();
    AppNetContainerStatusManager::Instance().Initialize();
    // Before the steps below, so that they run with the stored account, configuration and local
    // data already loaded.
    LoadStoredState();
    AppAdjustManager::GetInstance().CallEventLaunch();
    AppQualitySetting::ApplyQualitySetting();
    AppBattleManager::GetInstance();

    vqSceneObjectCache::GetInstance().AddCacheDirectory({{ToInt(AppConst::eObjectCache::UI), UI_CACHE_SIZE}});
    vqResource::GetInstance().AddCacheDirectory({{ToInt(AppConst::eResource::UI), UI_CACHE_SIZE}});
}

// Only delays a start-up that is still waiting: once StartSubsystems has begun, setting the flag
// stops nothing. Before the first Instance call the request is dropped, as there is no manager to
// hold it.
void AppApplicationManager::SetInitializePause(bool active) {
    if (Find()) Find()->m_is_initialize_pause = active;
}

bool AppApplicationManager::IsInitializePause() {
    return Find() && Find()->m_is_initialize_pause;
}

void AppApplicationManager::OnFrame() {
    // Read once a frame, so GetSinceStartUpTimeTicks gives the same value to callers throughout
    // the frame.
    m_realtime_since_start_up = Clock::GetRealTime();

    // Buttons rest while the application is paused; the network, timer and storage steps below
    // have no such check. The flag drops at once on resume, without waiting for RESUME_DELAY.
    if (!m_current_pause_status) AppButtonEventManager::Instance().Execution();
    AppHttpSequencer::GetInstance().Execution();
    AppAchieveHelper::GetInstance().Execution();

    vqApplicationManager::OnFrame();

    AppHttpRequestManager::GetInstance().Execution();
    AppNetContainer::GetInstance().Update();
    AppNetContainerStatusManager::Instance().Update();
    AppTimerNotify::Update();
    AppStopWatch::Update();
    TellOfStorageTrouble();
}

/// Once the screen is free, tells the player that saved data was set aside as damaged, or could not be saved for want
/// of room, and then leads to the title, whose login fetches what is missing. A damaged bundle waits for the end of the
/// battle that found it, and costs the player no way back: the next start fetches it.
void AppApplicationManager::TellOfStorageTrouble() {
    AppLocalDb::AppLocalDbManager& database = AppLocalDb::AppLocalDbManager::GetInstance();
    // The report is taken before the second test, so a bundle found while another trouble waits is
    // dropped in its favour. That loses little, as the bundle is fetched again at the next start
    // anyway.
    if (AppAssetBundleLoad::Manager::TakeSetAside() && m_storage_trouble == eStorageTrouble::None)
        m_storage_trouble = eStorageTrouble::BundleSetAside;
    // Replaces a waiting bundle notice, since this trouble has to lead the player back to the
    // title.
    if (!database.TakeSetAsideFiles().empty() || Preferences::TakeSetAside())
        m_storage_trouble = eStorageTrouble::SetAside;
    AppRoomManager& rooms = AppRoomManager::GetInstance();
    // The title's login says so itself, on its way back to the start.
    const bool is_on_title = rooms.GetCurrentRoomId() == ToInt(AppRoomManager::eRoomId::Title);
    // The room is tested first, so on the title the report isn't taken here and stays for the
    // login there to find.
    if (!is_on_title && database.TakeStorageFull()) m_storage_trouble = eStorageTrouble::Full;
    const bool is_in_battle = rooms.GetCurrentRoomId() == ToInt(AppRoomManager::eRoomId::Battle);
    // Returning here keeps m_storage_trouble, so the notice is tried again each frame until the
    // screen is free. Only the bundle notice waits for a battle to end; the other two can
    // interrupt one.
    if (m_storage_trouble == eStorageTrouble::None || m_is_storage_notice_open || !rooms.GetCurrentRoom() ||
        rooms.IsNowChangeRoom() || AppStandbyScreen::IsShow() || AppMessageBox::IsNowActiveWindow() ||
        (m_storage_trouble == eStorageTrouble::BundleSetAside && is_in_battle)) {
        return;
    }

    // Emptied before the box opens, so trouble found while the player reads is kept for a notice
    // of its own. The open flag keeps that one from stacking on top of this one.
    const eStorageTrouble trouble = std::exchange(m_storage_trouble, eStorageTrouble::None);
    m_is_storage_notice_open = true;
    if (trouble == eStorageTrouble::BundleSetAside) {
        ShowNoticeBox(SET_ASIDE_TITLE, BUNDLE_SET_ASIDE_TEXT, Bind(this, [this] { m_is_storage_notice_open = false; }));
        return;
    }
    const bool is_full = trouble == eStorageTrouble::Full;
    ShowNoticeBox(is_full ? FULL_TITLE : SET_ASIDE_TITLE, is_full ? FULL_TEXT : SET_ASIDE_TEXT, Bind(this, [this] {
                      m_is_storage_notice_open = false;
                      AppRoomManager& rooms = AppRoomManager::GetInstance();
                      // The room is asked for again when the box closes, since it may have changed
                      // since it opened. A player already on the title is left there rather than
                      // made to enter it again.
                      if (rooms.GetCurrentRoomId() != ToInt(AppRoomManager::eRoomId::Title))
                          rooms.ChangeOrReenterRoom(AppRoomManager::eRoomId::Title, "AppApplicationManager");
                  }));
}

void AppApplicationManager::OnSceneLoaded(const std::string& scene, SceneLoadMode mode) {
    vqApplicationManager::OnSceneLoaded(scene, mode);
    AppEffectManager::OnChangeScene();
}

// Measures up to the latest frame, not to the moment of the call: a latest reading of 2 seconds
// gives twice TICKS_PER_SECOND until OnFrame reads the clock again.
int64_t AppApplicationManager::GetSinceStartUpTimeTicks() {
    return static_cast<int64_t>(m_realtime_since_start_up * static_cast<float>(TimeSpan::TICKS_PER_SECOND));
}

// A pause reaches both chains at once. A resume reaches the no-delay chain at once, and the base
// class, the other chain and the hierarchy after RESUME_DELAY.
void AppApplicationManager::OnAppPause(bool pause_status) {
    m_current_pause_status = pause_status;
    if (pause_status) {
        SpreadPauseStatus();
    } else {
        CallLater(Bind(this, &AppApplicationManager::SpreadPauseStatus), RESUME_DELAY);
    }
    m_on_application_paused_no_delay(m_current_pause_status);
}

// Reads the status when it runs, not when it was scheduled. If the application resumes and pauses
// again within the delay, the late call repeats true instead of announcing a resume that no longer
// holds. Listeners may therefore hear the same status twice in a row.
void AppApplicationManager::SpreadPauseStatus() {
    vqApplicationManager::OnAppPause(m_current_pause_status);
    m_on_application_paused(m_current_pause_status);
    AppHierarchy::OnPause(m_current_pause_status);
}

Event<void(bool)>& AppApplicationManager::GetPauseChain(bool is_no_delay) {
    return is_no_delay ? m_on_application_paused_no_delay : m_on_application_paused;
}

void AppApplicationManager::RegistOnAppPausedCallback(OnAppPaused call_back, bool is_no_delay) {
    // Goes through Instance, so registering early creates the manager rather than losing the
    // callback.
    Instance()->GetPauseChain(is_no_delay).Add(std::move(call_back));
}

void AppApplicationManager::UnRegistOnAppPausedCallback(const OnAppPaused& call_back, bool is_no_delay) {
    // Goes through Find, so that unregistering doesn't create a manager just to remove something
    // from it. The is_no_delay value must match the one given at registration, because the two
    // chains are separate.
    if (Find()) Find()->GetPauseChain(is_no_delay).Remove(call_back);
}

bool AppApplicationManager::IsEndTutorial() {
    // A status of 0 or less counts as not finished.
    return AppUserTutorialProgDataContainer::GetInstance().GetEndStatus(AppTutorialKey::KEY_C_TUTORIAL) > 0;
}

bool AppApplicationManager::IsApplicationEnable(const std::string& package_name) {
    try {
        return Device::Get().IsPackageEnabled(package_name);
    } catch (const std::exception&) {
        // A query that fails is answered like a package that isn't enabled, so callers need no
        // handler of their own.
        return false;
    }
}

bool AppApplicationManager::IsApplicationInstalled(const std::string& package_name) {
    try {
        // An empty name is answered without asking the device for its list of packages.
        return !package_name.empty() && std::ranges::count(Device::Get().GetInstalledPackages(), package_name) > 0;
    } catch (const std::exception&) {
        return false;
    }
}

void AppApplicationManager::CallSystemMessage(const std::string& message) {
    Device::Get().ShowToast(message);
}

void AppApplicationManager::ShowBackKeyLimitSystemMessage() {
    // The text tells the player that the back key can't be used at the moment.
    CallSystemMessage("現在バックキーは使用できません");
}

// The result says whether there was a component to register with, not whether it accepted the
// callback. Before the first Instance call the callback is dropped and the answer is false.
bool AppApplicationManager::RegistBackKeyCallback(eProcessPriId id, AppBackKey::OnBackKey prg) {
    if (m_back_key_com) m_back_key_com->RegistCallback(id, std::move(prg));
    return m_back_key_com != nullptr;
}

bool AppApplicationManager::RegistBackKeyCallbackButton(eProcessPriId id, int gpPri, Ref<SceneObject> obj,
                                                        bool isMostButton) {
    // Returns the component's own answer, unlike RegistBackKeyCallback. The component takes
    // isMostButton ahead of gpPri, the reverse of this method's order; a bool and an int convert
    // to each other silently, so a swap here would still compile.
    return m_back_key_com && m_back_key_com->RegistCallbackButton(id, isMostButton, gpPri, obj);
}

bool AppApplicationManager::ReleaseBackKeyCallback(eProcessPriId id) {
    if (m_back_key_com) m_back_key_com->ReleaseCallback(id);
    // True whenever the component exists, even if nothing was registered under the id.
    return m_back_key_com != nullptr;
}

AppBackKey::sInfo AppApplicationManager::GetRegistBackKeyCallbackInfo(eProcessPriId id) {
    return m_back_key_com ? m_back_key_com->GetRegistInfo(id) : AppBackKey::sInfo{};
}

void AppApplicationManager::ResetBackKeyCallback(std::span<const eProcessPriId> list) {
    if (m_back_key_com) m_back_key_com->Reset(std::vector(list.begin(), list.end()));
}

// A separate switch from SetActiveBackKeyComponent: this one sets the component's processing
// state, which IsActiveBackKeyCallback reports, while the other enables or disables the component
// itself.
void AppApplicationManager::SetActiveBackKey(bool status) {
    if (m_back_key_com) m_back_key_com->SetActiveProcess(status);
}

bool AppApplicationManager::IsActiveBackKeyCallback() {
    return m_back_key_com && m_back_key_com->IsActiveProcess();
}

void AppApplicationManager::SetActiveBackKeyComponent(bool status) {
    if (m_back_key_com) m_back_key_com->SetEnabled(status);
}

void AppApplicationManager::SetLimitBackKey(eProcessPriId id) {
    if (m_back_key_com) m_back_key_com->SetLimitPriority(id);
}

void AppApplicationManager::SetLimitFreeBackKey() {
    // MaxSize stands for no limit, here and in the two methods below that switch a limit on and
    // off.
    SetLimitBackKey(eProcessPriId::MaxSize);
}

void AppApplicationManager::SetLimitBackKeyMenu(bool active) {
    // Uses the same limit as SetLimitBackKey rather than one of its own, so callers of the two
    // share a single setting.
    SetLimitBackKey(active ? eProcessPriId::Production : eProcessPriId::MaxSize);
}

bool AppApplicationManager::IsActiveLimitBackKey() {
    return m_back_key_com && m_back_key_com->IsActiveLimitPriority();
}

void AppApplicationManager::SetHttpLimitBackKey(bool active) {
    if (!m_back_key_com) return;
    // Held apart from the ordinary limit, so a request that ends can lift its own without touching
    // one that a menu has set.
    m_back_key_com->SetHttpLimitPriority(active ? eProcessPriId::MessageBox : eProcessPriId::MaxSize);
}

bool AppApplicationManager::IsActiveHttpLimitBackKey() {
    return m_back_key_com && m_back_key_com->IsActiveHttpLimitPriority();
}
