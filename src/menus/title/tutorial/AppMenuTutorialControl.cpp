/*
 * Picks the tutorial step to open from the saved progress, builds its page and acts on what the
 * page reports. `InitFirst` makes the choice, `Initialize` opens it, and the stock-menu overrides
 * find the tutorial's component and hand it the callbacks. A finished step saves its end status
 * and raises an event; the control then enters the same room again, and the fresh scan lands on
 * the next open step. The position therefore lives in the progress container and not in this
 * object, which makes the order "save, then raise the event" essential.
 */
#include "menus/title/tutorial/AppMenuTutorialControl.h"

#include "app/AppApplicationManager.h"
#include "app/room/AppRoomManager.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "app/widgets/AppSideMenu.h"
#include "base/Enum.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/vqSendMessage.h"
#include "menus/MenuBoxes.h"
#include "menus/championship/AppMenuChampionshipDataUtility.h"
#include "menus/championship/AppMenuChampionshipEventManager.h"
#include "menus/gacha/AppMenuShopEventManager.h"
#include "menus/home/etc/AppEtcChangeUserNameMenu.h"
#include "menus/rankstadium/AppMenuRankStadiumEventManager.h"
#include "menus/title/tutorial/AppMenuTutorialChangeUserName.h"
#include "menus/title/tutorial/AppMenuTutorialDownload.h"
#include "menus/title/tutorial/AppMenuTutorialGacha.h"
#include "menus/title/tutorial/AppMenuTutorialHelper.h"
#include "menus/title/tutorial/AppMenuTutorialTagEditFront.h"
#include "menus/title/tutorial/AppMenuTutorialTagSelect.h"
#include "menus/title/tutorial/AppTutorialDataDownloadManager.h"
#include "menus/title/tutorial/AppUserTutorialProgDataContainer.h"
#include "storage/bundles/AppAssetBundleHelper.h"

REGISTER_TYPE(AppMenuTutorialControl);

namespace {

using Control = AppMenuTutorialControl;
using eMenuID = Control::eMenuID;
using eRoomId = AppRoomManager::eRoomId;
using Done = AppDataConst::eTutorialDone;

constexpr char TAG_SELECT_PATH[] = "Blueprints/Tutorial/TutorialTagSelect";
constexpr char NAME_PATH[] = "Blueprints/Etc/UserNameChange/UserNameEditMenu";
constexpr char GACHA_PATH[] = "Blueprints/Gacha/GachaMain/GachaMenu";

constexpr char DOWNLOAD_FAILED[] = "ダウンロードに失敗しました。\nタイトルに戻ります。";

/// The menu steps in their order; the battles come between them.
constexpr std::pair<std::string_view, eMenuID> STEPS[] = {
    {AppTutorialKey::KEY_C_TAG_SELECT, eMenuID::TagSelect},
    {AppTutorialKey::KEY_C_TAG_EDIT, eMenuID::TagEdit},
    {AppTutorialKey::KEY_C_GACHA, eMenuID::Gacha},
    {AppTutorialKey::KEY_C_DOWNLOAD, eMenuID::Download},
    {AppTutorialKey::KEY_C_PLAYER_NAME, eMenuID::PlayerNameSet},
};

/// The blueprint of the ordinary menu whose tutorial page a step is.
const char* GetOrdinaryMenuPath(int menu_id) {
    switch (static_cast<eMenuID>(menu_id)) {
        case eMenuID::Gacha: return GACHA_PATH;
        case eMenuID::TagEdit: return AppTagEditMenu::FRONT_PATH;
        // `GetMenuComponent` asks for a path for three menus, so the one that arrives here is
        // `PlayerNameSet`.
        default: return NAME_PATH;
    }
}

bool IsDone(std::string_view key) {
    // Any status other than `NotCleared` counts as done, not just `Cleared`.
    return AppUserTutorialProgDataContainer::GetInstance().GetEndStatus(key) != ToInt(Done::NotCleared);
}

} // namespace

void Control::Describe(Fields<Control>& fields) {
    fields.Add("DOWNLOAD_MENU_COM", &Control::DOWNLOAD_MENU_COM);
}

void Control::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    AppSideMenu::HideMenu();
    // Stays in force when the scan below finds no open step, since `InitFirstBaseMenu` then
    // returns without choosing.
    m_create_menu_id = eMenuID::TagSelect;
    // The download page is a field of this component and not a stock menu, so it gets its
    // callbacks here and stays inactive until `GetMenuComponent` asks for it.
    if (DOWNLOAD_MENU_COM) {
        GiveCallbacks(DOWNLOAD_MENU_COM);
        DOWNLOAD_MENU_COM->SetActive(false);
    }
    SetMenuStatusID(eMenuStatusID::Invalid);
    SetRno(0, 0, 0);
    SetDefault();
    InitFirstBaseMenu();
    // On this path `m_is_initialized` stays false and standby is not reported, so the return
    // button does nothing while the error box leads to the title.
    if (AppTutorialDataDownloadManager::GetInstance().IsError()) return ShowDownloadError();
    m_is_initialized = true;
    OnStandbyMenu(this);
}

void Control::InitFirstBaseMenu() {
    // Lifts the limit that `StartBattle` puts on before it leaves for the battle.
    AppTutorialDataDownloadManager::SetLimitAssetBundleVersionUpdate(false);
    for (const auto& [key, menu] : STEPS) {
        // With tag select and tag edit done and the gacha open, two entries are skipped and the
        // third sets `eMenuID::Gacha`. The array order is thus the order of play.
        if (IsDone(key)) continue;
        // A download that has already finished needs no page: its step is recorded as cleared
        // right here and the name page is opened in the same entry. If it is still running or was
        // not started, the download page is chosen below.
        if (menu == eMenuID::Download && AppTutorialDataDownloadManager::GetInstance().IsEnd()) {
            // The download ran to its end behind the earlier steps.
            AppAssetBundleHelper::SetPathPersistent();
            AppUserTutorialProgDataContainer& progress = AppUserTutorialProgDataContainer::GetInstance();
            progress.PostProgress(key, 1);
            progress.PostEndStatus(key, ToInt(Done::Cleared));
            m_create_menu_id = eMenuID::PlayerNameSet;
            return;
        }
        // The download step may have been cleared in an earlier entry, so the branch above was not
        // taken and the bundle path still has to be switched for the name page.
        if (menu == eMenuID::PlayerNameSet) AppAssetBundleHelper::SetPathPersistent();
        m_create_menu_id = menu;
        return;
    }
}

void Control::ShowDownloadError() {
    ShowNoticeBox("", DOWNLOAD_FAILED, Bind(this, [] { AppRoomManager::GetInstance().ChangeRoom(eRoomId::Title); }));
}

void Control::OnStandbyMenu(Ref<Component>) {
    SetMenuStatusID(eMenuStatusID::Standby);
    SetRno(1, 0, 0);
    CallOnStandby(this);
}

void Control::Initialize(const std::any&, CallbackInfo) {
    SetMenuStatusID(eMenuStatusID::Active);
    // Registered before the first page opens. `OnSelectReturnButton` checks for a current menu
    // itself, so a press in between is harmless, and `MenuEndRelease` removes the callback.
    AppMenuReturnButton::RegistCallback(Bind(this, &Control::OnSelectReturnButton), AppBackKey::eProcessPriId::Menu);
    // Counterpart of the reduction in `StartBattle`: back in the menus, the download gets its
    // usual line again.
    AppTutorialDataDownloadManager::ResetAssetBundleDownloadLine();
    ChangeMenu(ToInt(m_create_menu_id), {}, nullptr);
}

void Control::Execution() {
    AppScriptBaseMenuControlExtend::Execution();
    // The pages poll their mailboxes and downloads in `Execution`, so they depend on this call
    // being made in every frame.
    if (m_current_menu_com) m_current_menu_com->Execution();
}

Ref<AppScriptBaseMenuBaseExtend> Control::FindTutorialMenu(int menu_id, Ref<SceneObject> object) {
    if (!object) return nullptr;
    switch (static_cast<eMenuID>(menu_id)) {
        case eMenuID::TagSelect: return object->GetComponent<AppMenuTutorialTagSelect>();
        case eMenuID::PlayerNameSet: return object->GetComponent<AppMenuTutorialChangeUserName>();
        case eMenuID::Gacha: return object->GetComponent<AppMenuTutorialGacha>();
        case eMenuID::TagEdit: return object->GetComponent<AppMenuTutorialTagEditFront>();
        // `Download` ends here as well, because its component is not looked up on a blueprint
        // object. `InitFirstStockMenu` relies on that.
        default: return nullptr;
    }
}

Ref<AppScriptBaseMenuBaseExtend> Control::GetMenuComponent(int menu_id) {
    switch (static_cast<eMenuID>(menu_id)) {
        case eMenuID::TagSelect: return FindTutorialMenu(menu_id, GetStockMenuObject(menu_id, TAG_SELECT_PATH, false));
        case eMenuID::PlayerNameSet:
        case eMenuID::Gacha:
        case eMenuID::TagEdit: {
            // The blueprint is the ordinary menu's, which carries the tutorial's page beside its own.
            const Ref<SceneObject> object = GetStockMenuObject(menu_id, GetOrdinaryMenuPath(menu_id), false);
            // Looked up before anything is switched. If the object has no tutorial component, null
            // is returned and the enabled states are left as they were.
            const Ref<AppScriptBaseMenuBaseExtend> tutorial = FindTutorialMenu(menu_id, object);
            if (!tutorial) return nullptr;
            // One object carries several menu components, and exactly the tutorial's is left
            // enabled so that the ordinary page does not run beside it. The pages undo this
            // through `GiveBackToOrdinaryMenu` when they are released.
            for (const Ref<AppScriptBaseMenuBaseExtend> menu : object->GetComponents<AppScriptBaseMenuBaseExtend>())
                menu->SetEnabled(menu == tutorial);
            return tutorial;
        }
        case eMenuID::Download:
            // Undoes the deactivation from `InitFirst`. The page already has its callbacks from
            // there.
            if (DOWNLOAD_MENU_COM) DOWNLOAD_MENU_COM->SetActive(true);
            return DOWNLOAD_MENU_COM;
        case eMenuID::MaxMenu: return nullptr;
    }
    return nullptr;
}

void Control::GiveCallbacks(Ref<AppScriptBaseMenuBaseExtend> menu) {
    stSettingInfo setting{Make<cCallbackInfo>(), {}};
    // A page's standby changes nothing here; the control reports its own standby in
    // `OnStandbyMenu`.
    setting.callback->onStandby = Bind(this, [](Ref<Component>) {});
    setting.callback->onInitialized = Bind(this, &Control::OnInitializedMenu);
    setting.callback->onSelBackEnd = Bind(this, &Control::OnSelectReturnEnd);
    setting.callback->onSelEnd = Bind(this, &Control::OnSelectEndMenu);
    setting.callback->onErrEnd = Bind(this, &Control::OnErrorMenu);
    setting.callback->onEvent = Bind(this, &Control::OnEventMenu);
    setting.callback->onSendMessage = Bind(this, &Control::OnReceiveMessage);
    menu->SetParentComponent(this);
    // The page takes the settings out of the `std::any` by their exact type, so `stSettingInfo`
    // itself has to be passed. The parent is set first and is known while the page initialises.
    menu->InitFirst(setting);
}

bool Control::InitFirstStockMenu(int menu_id, Ref<AppScriptBaseMenuBaseExtend> menu_com) {
    // The component passed in may be another one on the same object, so the tutorial's is searched
    // again. For the download page the search gives null and the result is false, which leaves its
    // callbacks from `InitFirst` in place.
    const Ref<AppScriptBaseMenuBaseExtend> tutorial =
        menu_com ? FindTutorialMenu(menu_id, menu_com->GetSceneObject()) : nullptr;
    if (!tutorial) return false;
    if (tutorial != menu_com) tutorial->SetDefault();
    GiveCallbacks(tutorial);
    return true;
}

bool Control::OnSelectReturnButton() {
    // Refuses presses before initialisation, without a page, or while the page takes no input.
    // Otherwise the result is true whatever the page's `OnBackMenu` answered.
    if (!m_is_initialized || !m_current_menu_com || !m_current_menu_com->IsActiveInput()) return false;
    m_current_menu_com->OnBackMenu();
    return true;
}

bool Control::OnSelectReturnEnd(Ref<Component> sender, const std::any& data) {
    // Only the name's step ends this way, and with it the tutorial.
    if (!sender || !m_is_initialized || GetStockMenuId(sender->GetSceneObject()) < 0) return false;
    // Input goes off first, so the page takes no further taps while the rooms change.
    if (m_current_menu_com) m_current_menu_com->SetActiveInput(false);
    AppAssetBundleHelper::SetPathPersistent();
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::Menu);
    AppRoomManager::GetInstance().ChangeRoom(eRoomId::Home);
    AppMenuChampionshipDataUtility::GetInstance().Create();
    AppMenuChampionshipEventManager::GetInstance().Initialize();
    AppMenuRankStadiumEventManager::GetInstance().Initialize();
    AppMenuShopEventManager::GetInstance().Initialize();
    return CallOnSelBackEnd(this, data);
}

void Control::OnEventMenu(const std::any& data) {
    const auto* event = std::any_cast<stEventInfo>(&data);
    if (!event) return;
    switch (static_cast<eEventID>(event->eventId)) {
        case eEventID::TransNowRoom: return TransNowRoom();
        case eEventID::ChangeMenu:
            // The cast matches the exact type: an `eMenuID` in the event's data switches the page,
            // while an `int` with the same value gives null and is ignored.
            if (const auto* menu = std::any_cast<eMenuID>(&event->data)) ChangeMenu(ToInt(*menu), {}, nullptr);
            return;
        case eEventID::BattleStart: return StartBattle();
    }
}

void Control::TransNowRoom() {
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::Menu);
    if (m_current_menu_com) m_current_menu_com->SetActiveInput(false);
    // The room is left and entered again by way of `TransAnyRoom`, which finds its destination in
    // this message. It has to be queued before the room changes.
    vqSendMessage::GetInstance().Add("AppSideMenu", AppRoomTransAnyRoom::MAILBOX,
                                     {.req_id = 0, .data = eRoomId::Tutorial});
    AppRoomManager::GetInstance().ChangeRoom(eRoomId::TransAnyRoom);
}

void Control::StartBattle() {
    AppTutorialDataDownloadManager::ReduceAssetBundleDownloadLine();
    // Both download settings hold for the length of the battle and are reversed on return, this
    // one in `InitFirstBaseMenu` and the line in `Initialize`.
    AppTutorialDataDownloadManager::SetLimitAssetBundleVersionUpdate(true);
    if (m_current_menu_com) m_current_menu_com->SetActiveInput(false);
    AppMenuTutorialHelper::SetBattleSetting();
    AppRoomManager::GetInstance().ChangeRoom(eRoomId::Battle);
}

void Control::OnReceiveMessage(Ref<Component> sender, int, const std::any&) {
    if (sender) GetStockMenuId(sender->GetSceneObject());
}

void Control::MenuEndRelease() {
    AppScriptBaseMenuControlExtend::MenuEndRelease();
    // The stock menus belong to the base class, but this page has to be released by hand. An
    // inactive object means that the page is not open, and then there is nothing to release.
    if (DOWNLOAD_MENU_COM && DOWNLOAD_MENU_COM->GetSceneObject()->IsActive()) {
        DOWNLOAD_MENU_COM->MenuEndRelease();
        DOWNLOAD_MENU_COM->SetActive(false);
    }
    m_is_initialized = false;
    // Has to name the same object and method as the registration in `Initialize`.
    AppMenuReturnButton::RemoveCallback(Bind(this, &Control::OnSelectReturnButton));
}
