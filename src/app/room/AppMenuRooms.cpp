/*
 * Describes the menu rooms as data: a constructor hands `AppMenuRoom` a `Setup`, and overrides
 * remain where a room needs more than data can say. The shared course runs from `FadeInStart`
 * through `InitFirst` to `Release`; overrides add side menu handling, typed calls to the control
 * and the ending of lobby connections. Whether a connection ends is decided in `Release` through
 * `IsLeavingForBattle`, so it rests on the next room's id still being set in `AppRoomManager`. The
 * shop and the medal exchange replace `InitFirst` outright, and so show the side menu, take their
 * menu and fade in themselves.
 */
#include "app/room/AppMenuRooms.h"

#include "app/AppMenuHelper.h"
#include "app/menu/AppScriptBaseMenuControlBase.h"
#include "app/widgets/AppSideMenu.h"
#include "battle/flow/AppBattleRewardData.h"
#include "engine/scene/SceneObject.h"
#include "framework/vqSendMessage.h"
#include "menus/shop/AppMenuShopRoomControl.h"
#include "net/realtime/AppNetContainerStatusManager.h"

using AppMenuConst::eMenuMode;
using eBGM = Vexa::AudioManager::eBGM;
using eImageType = AppBGComponent::eImageType;

namespace {

/// A lobby's connection goes with it into the battle, and nowhere else.
void LeaveLobby(bool for_battle) {
    // On the way to the battle no end of the connection is requested, since a multi battle goes on
    // using it.
    if (for_battle) {
        AppMenuHelper::ReleaseDataTransBattleMode();
    } else {
        AppNetContainerStatusManager::Instance().RequestDisactivateNet();
    }
}

} // namespace

void AppKeptMenuRoom::Release() {
    // Cleared before the base release, which then finds no object to give back. In the other order
    // the base would still hold it.
    m_menu_obj = nullptr;
    AppMenuRoom::Release();
    AppSideMenu::HideMenu();
}

// The string views in a `Setup` do not own their text. Literals and the `MAILBOX` constants last
// for the whole run, so the copy in `m_setup` stays valid; text built at run time would dangle.
// The fields must be named in the order in which `Setup` declares them, or the initializer does
// not compile.
AppRoomHome::AppRoomHome()
    : AppMenuRoom({.blueprint = "Blueprints/Home/HomeMenu",
                   .control = "AppMenuHomeControl",
                   .menu_mode = eMenuMode::Home,
                   .fade_in = FadeIn::ByMenu,
                   .waits_for_standby = true}) {}

// Does not call the base's version, since home opens the side menu in a mode of its own.
// `IsFadeOutEnd` undoes the present button.
void AppRoomHome::ShowSideMenu() {
    AppSideMenu::Create();
    AppSideMenu::ShowMenu(AppSideMenu::eDispMode::OpenLock, false, true);
    AppSideMenu::SetActivePresentButton(true);
}

bool AppRoomHome::IsFadeOutEnd() {
    // As long as the fade runs, the button is left alone; it goes off in the same call that
    // reports the end.
    if (!AppMenuRoom::IsFadeOutEnd()) return false;

    AppSideMenu::SetActivePresentButton(false);
    return true;
}

AppRoomChampionship::AppRoomChampionship()
    : AppMenuRoom({.blueprint = "Blueprints/Championship/ChampionshipMenu",
                   .control = "AppChampionshipMenuControl",
                   .bgm = eBGM::Championship,
                   .plays_bgm_first = true,
                   .bg_image = eImageType::Desert,
                   .fade_in = FadeIn::AtSetUp,
                   .mailbox = MAILBOX,
                   .asks_control_to_leave = true,
                   .leads_to_battle = true}) {}

void AppRoomChampionship::ShowSideMenu() {
    AppSideMenu::Create();
    AppMenuRoom::ShowSideMenu();
}

void AppRoomChampionship::Release() {
    AppMenuRoom::Release();
    // Unlike `LeaveLobby`, this asks for no disconnect when another room than the battle follows.
    if (IsLeavingForBattle()) AppMenuHelper::ReleaseDataTransBattleMode();
}

// Names no music, so `bgm` stays empty; the mission room, otherwise set up alike, names the home
// music.
AppRoomPresent::AppRoomPresent()
    : AppKeptMenuRoom({.blueprint = "Blueprints/Present/PresentMenu",
                       .control = "AppPresentMenuControl",
                       .activates = false,
                       .fade_in = FadeIn::AtSetUp}) {}

AppRoomMission::AppRoomMission()
    : AppKeptMenuRoom({.blueprint = "Blueprints/Mission/MissionMenu",
                       .control = "AppMissionMenuControl",
                       .activates = false,
                       .bgm = eBGM::Home,
                       .fade_in = FadeIn::AtSetUp}) {}

AppRoomCharacterMission::AppRoomCharacterMission()
    : AppMenuRoom({.blueprint = "Blueprints/CharacterMission/CharacterMissionMenuControl",
                   .control = "AppMenuCharacterMissionControl"}) {}

AppRoomTrainingMenu::AppRoomTrainingMenu()
    : AppMenuRoom({.blueprint = "Blueprints/Training/Training",
                   .control = "AppMenuTrainingMenuControl",
                   .bgm = eBGM::Home,
                   .plays_bgm_first = true,
                   .bg_image = eImageType::Forest,
                   .mailbox = MAILBOX,
                   .asks_control_to_leave = true,
                   .leads_to_battle = true}) {}

void AppRoomTrainingMenu::InitFirst() {
    AppMenuRoom::InitFirst();
    // `GetCurrentMenuId` answers from `m_control_com`, so the control is also kept under that
    // type. This comes after the base's `InitFirst`, before which there is no control to take.
    m_control_com = m_menu_com.As<AppScriptBaseMenuControlBase>();
}

void AppRoomTrainingMenu::Release() {
    AppMenuRoom::Release();
    // Has to run while the room change is still going on. `OnEndChangeRoom` resets the next room's
    // id; after that `IsLeavingForBattle` would be false, and the connection would be ended on the
    // way to the battle too.
    LeaveLobby(IsLeavingForBattle());
}

AppRoomFriend::AppRoomFriend()
    : AppMenuRoom({.blueprint = "Blueprints/Friend/FriendMenu",
                   .control = "AppFriendMenu",
                   .menu_mode = eMenuMode::Friend,
                   .sets_camera = false,
                   .bg_image = eImageType::NightView,
                   .waits_for_standby = true,
                   .turns_input_on = true}) {}

void AppRoomFriend::ShowSideMenu() {
    AppSideMenu::Create();
    AppMenuRoom::ShowSideMenu();
}

void AppRoomFriend::Release() {
    // Input goes off while the room still holds its control, hence before the base release. The
    // test covers a room whose control was not found.
    if (m_menu_com) m_menu_com->SetActiveInput(false);
    AppMenuRoom::Release();
}

AppRoomTagEditMenu::AppRoomTagEditMenu()
    : AppMenuRoom({.blueprint = "Blueprints/TagEdit/TagEditMenu",
                   .control = "AppTagEditMenuControl",
                   .placement = Placement::FrontAsAuthored,
                   .bg_id = AppBGComponent::eBgId::Pattern,
                   .bg_image = eImageType::SunsetSkyDiffer,
                   .asks_control_to_leave = true}) {}

// Everything else is left to the defaults of `Setup`: front placement, a blue sky, the camera set,
// no music named, and a fade in at standby. Other rooms below that name just a blueprint and a
// control behave the same.
AppRoomCharacterList::AppRoomCharacterList()
    : AppMenuRoom(
          {.blueprint = "Blueprints/CharacterList/CharacterListRoom", .control = "AppMenuCharacterListControl"}) {}

AppRoomCharacterStrengthLauncher::AppRoomCharacterStrengthLauncher()
    : AppMenuRoom({.blueprint = "Blueprints/CharacterStrengthLancher/CharacterStrengthLauncher",
                   .control = "AppMenuCharacterStrengthLauncherControl",
                   .bgm = eBGM::Home}) {}

AppRoomCharacterStrength::AppRoomCharacterStrength()
    : AppMenuRoom({.blueprint = "Blueprints/CharacterStrength/CharacterStrengthRoom",
                   .control = "AppMenuCharacterStrengthControl"}) {}

AppRoomCharacterUnlock::AppRoomCharacterUnlock()
    : AppMenuRoom({.blueprint = "Blueprints/CharacterUnlock/CharacterUnlockRoom",
                   .control = "AppMenuCharacterUnlockControl",
                   .sets_camera = false}) {}

AppRoomSupportCardList::AppRoomSupportCardList()
    : AppMenuRoom({.blueprint = "Blueprints/SupportCardList/SupportCardListRoom",
                   .control = "AppMenuSupportCardListControl"}) {}

AppRoomSupportCardStrength::AppRoomSupportCardStrength()
    : AppMenuRoom({.blueprint = "Blueprints/SupportCardStrength/SupportCardStrengthRoom",
                   .control = "AppMenuSupportCardStrengthControl"}) {}

AppRoomSupportCardLimitBreak::AppRoomSupportCardLimitBreak()
    : AppMenuRoom({.blueprint = "Blueprints/SupportCardLimitBreak/SupportCardLimitBreakRoom",
                   .control = "AppMenuSupportCardLimitBreakControl"}) {}

AppRoomSupportCardSell::AppRoomSupportCardSell()
    : AppMenuRoom({.blueprint = "Blueprints/SupportCardSell/SupportCardSellRoom",
                   .control = "AppMenuSupportCardSellControl"}) {}

AppRoomGacha::AppRoomGacha()
    : AppMenuRoom({.blueprint = "Blueprints/Gacha/GachaRoom",
                   .control = "AppMenuGachaControl",
                   .bgm = eBGM::Home,
                   .bg_image = eImageType::TronDiffer,
                   .mailbox = MAILBOX,
                   .steps_control = true}) {}

void AppRoomGacha::Release() {
    AppMenuRoom::Release();
    // This room is no `AppKeptMenuRoom`, so `m_menu_obj` is still set when the base release runs;
    // only the hiding of the side menu is shared with those rooms.
    AppSideMenu::HideMenu();
}

AppRoomEtcMenu::AppRoomEtcMenu()
    : AppMenuRoom({.blueprint = "Blueprints/Etc/EtcMenu",
                   .control = "AppEtcMenuControl",
                   .bgm = eBGM::Home,
                   .bg_image = eImageType::NightView,
                   .turns_input_on = true,
                   .asks_control_to_leave = true}) {}

// The menu itself clears the screen, and the room change also waits for the control's standby. The
// convention has the first without the second.
AppRoomRankStadium::AppRoomRankStadium()
    : AppMenuRoom({.blueprint = "Blueprints/RankStadium/RankStadiumRoom",
                   .control = "AppMenuRankStadiumControl",
                   .placement = Placement::MiddleSafe,
                   .bgm = eBGM::RankStadium,
                   .plays_bgm_first = true,
                   .bg_image = eImageType::Indoor,
                   .fade_in = FadeIn::ByMenu,
                   .waits_for_standby = true,
                   .mailbox = MAILBOX,
                   .asks_control_to_leave = true,
                   .leads_to_battle = true}) {}

void AppRoomRankStadium::Release() {
    AppMenuRoom::Release();
    LeaveLobby(IsLeavingForBattle());
    // Released on both ways out, to the battle as well as to another menu.
    AppBattleRewardData::Release();
}

AppRoomShop::AppRoomShop()
    : AppMenuRoom({.blueprint = "Blueprints/Shop/ShopRoomMain",
                   .control = "AppMenuShopRoomControl",
                   .fade_in = FadeIn::AtSetUp}) {}

// Stands in for the base's `InitFirst`, because this control is started through its own
// `Initialize`. The side menu is shown before the menu is taken, so it is there even if that
// fails. After a failure no fade in starts here, as the player is then led elsewhere.
void AppRoomShop::InitFirst() {
    ShowSideMenu();
    if (!TakeMenu()) return;

    // If the object has no such component, only the call is skipped; the screen is still cleared.
    if (const auto control = m_menu_obj->GetComponent<Shop::AppMenuShopRoomControl>()) control->Initialize();
    StartFadeIn();
}

void AppRoomShop::Release() {
    // A reference of its own, so that the object can still be reached for `Destroy` whatever the
    // base release does with `m_menu_obj`. It is null if the menu was not found, and the component
    // is then not looked for.
    const Ref<SceneObject> object = m_menu_obj;
    if (const auto control = object ? object->GetComponent<Shop::AppMenuShopRoomControl>() : nullptr)
        control->Release();
    AppMenuRoom::Release();
    // Comes last: the control has to release itself and the base has to finish with the object
    // before it goes.
    Destroy(object);
}

AppRoomMedalExchange::AppRoomMedalExchange()
    : AppMenuRoom({.blueprint = "Blueprints/Shop/Medal/MedalExchangeRoomMain",
                   .control = "AppMenuMedalExchangeRoomControl",
                   .fade_in = FadeIn::AtSetUp}) {}

void AppRoomMedalExchange::InitFirst() {
    using AppDataConst::eTradeType;

    // The shop posts the trade type as the request id.
    vqSendMessageFactory::stRequestInfo message;
    // The id is read only if a message was there. One posted with the id of `Premium` opens the
    // premium trade; no message, or any other id, opens the normal one.
    const bool is_premium =
        vqSendMessage::GetInstance().Get(MAILBOX, message) && message.detail.req_id == ToInt(eTradeType::Premium);

    ShowSideMenu();
    if (!TakeMenu()) return;

    // The reason for replacing the base's `InitFirst`: this control needs the trade type as an
    // argument.
    m_menu_com->InitFirst(is_premium ? eTradeType::Premium : eTradeType::Normal);
    StartFadeIn();
}

void AppRoomMedalExchange::Release() {
    // The member is emptied before the control is released, so the base release that follows finds
    // none, and the control is released here once. Without a control this step is skipped.
    if (const auto control = std::exchange(m_menu_com, nullptr)) control->Release();
    AppMenuRoom::Release();
}

AppRoomTutorial::AppRoomTutorial()
    : AppMenuRoom({.blueprint = "Blueprints/Tutorial/TutorialControl",
                   .control = "AppMenuTutorialControl",
                   .bgm = eBGM::Home,
                   .plays_bgm_first = true,
                   .steps_control = true,
                   .leads_to_battle = true}) {}

// Shares its music with the rank stadium, but keeps the default placement in front.
AppRoomConvention::AppRoomConvention()
    : AppMenuRoom({.blueprint = "Blueprints/Convention/ConventionRoom",
                   .control = "AppMenuConventionControl",
                   .bgm = eBGM::RankStadium,
                   .plays_bgm_first = true,
                   .bg_image = eImageType::Convention,
                   .fade_in = FadeIn::ByMenu,
                   .mailbox = MAILBOX,
                   .asks_control_to_leave = true,
                   .leads_to_battle = true}) {}

void AppRoomConvention::Release() {
    AppMenuRoom::Release();
    // Follows the same rule as in the training menu and the rank stadium: the connection is kept
    // for the battle, and otherwise its end is requested.
    LeaveLobby(IsLeavingForBattle());
}
