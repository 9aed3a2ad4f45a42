/*
 * Makes the rooms and steers the changes between them, one at a time. `ChangeRoom` notes the next
 * id, which rooms ask for while they are released, and puts up a filter; `OnEndReleaseCurrentRoom`
 * empties caches between the two rooms, and `OnEndChangeRoom` resets the id and takes the filter
 * away. A scene change waits in `m_change_scene` until no room is left.
 */
#include "app/room/AppRoomManager.h"

#include <array>

#include "anim/seq2d/AppRootObjectCache.h"
#include "app/room/AppMenuRooms.h"
#include "app/room/AppRoomBattle.h"
#include "app/room/AppRoomTitle.h"
#include "app/widgets/AppSideMenu.h"
#include "base/Singleton.h"
#include "effects/local/AppLocalEffectManager.h"
#include "framework/flow/vqSceneManager.h"
#include "framework/vqSendMessage.h"
#include "net/realtime/AppNetContainer.h"
#include "sound/AudioManager.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "ui/screen/AppFilterControl.h"

namespace {

using eScene = AppApplicationManager::eScene;

// The plus turns each lambda into a plain function pointer. Without it every lambda would have a
// type of its own, and they could not share one array.
template <class... Rooms>
constexpr std::array ROOM_MAKERS_OF{+[]() -> std::shared_ptr<vqRoomBase> { return Make<Rooms>(); }...};

/// In the order of `eRoomId`.
constexpr auto ROOM_MAKERS =
    ROOM_MAKERS_OF<AppRoomResult, AppRoomTitle, AppRoomHome, AppRoomBattle, AppRoomChampionship, AppRoomPresent,
                   AppRoomMission, AppRoomCharacterMission, AppRoomTrainingMenu, AppRoomFriend, AppRoomTagEditMenu,
                   AppRoomCharacterList, AppRoomCharacterStrengthLauncher, AppRoomCharacterStrength,
                   AppRoomSupportCardList, AppRoomSupportCardStrength, AppRoomSupportCardLimitBreak,
                   AppRoomSupportCardSell, AppRoomGacha, AppRoomEtcMenu, AppRoomCharacterUnlock, AppRoomRankStadium,
                   AppRoomShop, AppRoomMedalExchange, AppRoomTutorial, AppRoomConvention, AppRoomTransAnyRoom>;
// Guards the number of entries but not their order: two swapped rooms would still compile, and
// each id would then open the other's room.
static_assert(ROOM_MAKERS.size() == ToInt(AppRoomManager::eRoomId::RoomMax));

} // namespace

AppRoomManager& AppRoomManager::GetInstance() {
    return Singleton<AppRoomManager>::Get();
}

std::shared_ptr<vqRoomBase> AppRoomManager::CreateRoom(int room_id) {
    // The table has 27 entries, so 26 makes the relay room, while 27, which is `RoomMax`, gives
    // null, as does a negative id.
    if (room_id < 0 || room_id >= std::ssize(ROOM_MAKERS)) return nullptr;

    const auto room = ROOM_MAKERS[room_id]();
    room->SetRoomId(room_id);
    return room;
}

std::shared_ptr<AppRoomBaseExtend> AppRoomManager::GetCurrentRoom() const {
    // The cast is not checked, so every class in the table has to derive from `AppRoomBaseExtend`.
    // With no current room the result is null.
    return std::static_pointer_cast<AppRoomBaseExtend>(m_current_room);
}

bool AppRoomManager::ChangeRoom(int room_id) {
    if (room_id == GetCurrentRoomId() || IsNowChangeRoom()) return false;

    m_before_room_id = GetCurrentRoomId();
    // Set before the base starts the change, so that a room being released can already see where
    // it leads.
    m_next_room_id = room_id;
    m_status = eStatusID::NowChangeCurrent;

    if (room_id == ToInt(eRoomId::Title)) Vexa::AudioManager::StopBGM();
    if (AppFilterControl::IsInitialized()) {
        AppFilterControl::ShowFrontFilterSystem(AppFilterControl::eFilterType::Clear,
                                                AppFilterControl::eSystemFilter::RoomChange, "", false, false);
    }
    return vqRoomManager::ChangeRoom(room_id);
}

bool AppRoomManager::ChangeOrReenterRoom(eRoomId room_id, std::string_view sender) {
    // Tested before anything is posted; otherwise a refused change would leave a message behind
    // for the relay's next visit.
    if (IsNowChangeRoom()) return false;
    if (ToInt(room_id) != GetCurrentRoomId()) return ChangeRoom(room_id);

    // `ChangeRoom` refuses the current room, so re-entering goes through the relay. From home to
    // home, for example, `Home` is posted, the relay becomes current, and it then changes to
    // `Home` as to any other room.
    vqSendMessage::GetInstance().Add(sender, AppRoomTransAnyRoom::MAILBOX,
                                     ToInt(AppRoomTransAnyRoom::eRequestID::TransRoom), room_id);
    return ChangeRoom(eRoomId::TransAnyRoom);
}

void AppRoomManager::OnEndReleaseCurrentRoom() {
    m_status = eStatusID::NowChangeNext;
    AppAssetBundleSpriteCache::GetInstance().DeleteStock();
    App2DAnimSeq::AppRootObjectCache::ClearCache();
    AppLocalEffectManager::Delete(true);
}

void AppRoomManager::OnEndChangeRoom() {
    // From here on `IsLeavingForBattle` is false.
    m_next_room_id = NO_ROOM;
    m_status = eStatusID::Active;
    AppSideMenu::OnEndChangeRoom();
    if (AppFilterControl::IsInitialized()) {
        AppFilterControl::HideFrontFilterSystem(AppFilterControl::eSystemFilter::RoomChange);
    }
}

void AppRoomManager::Execution() {
    vqRoomManager::Execution();
    AdvanceSceneChange();
}

// A room change that is running ends first: between its two rooms there is no current one either.
void AppRoomManager::AdvanceSceneChange() {
    if (m_change_scene == eScene::SceneMax || IsNowChangeRoom()) return;

    if (GetCurrentRoomId() != NO_ROOM) {
        // `RoomMax` has no maker, so the current room is left without another being made. The
        // waiting scene stays noted for a later step.
        ChangeRoom(eRoomId::RoomMax);
    } else {
        // Emptied as it is read, so the scene is requested once. `SceneMax` stands for no waiting
        // scene.
        const eScene scene = std::exchange(m_change_scene, eScene::SceneMax);
        // The enumerator's name is passed on as the scene's name, so renaming one changes which
        // scene is asked for.
        vqSceneManager::GetInstance().ChangeScene(std::string(EnumName(scene)), false);
    }
}

void AppRoomManager::OnPaused() {
    vqRoomManager::OnPaused();
    AppNetContainer& net = AppNetContainer::GetInstance();
    // Only an enabled connection is ended, and only if it is not marked to survive a suspend.
    if (net.GetNetStatus() == AppNetConst::eStatus::ConnectionEnabled && !net.GetAvoidDisconnectAtSuspendMode())
        net.DisactivateNetAtSuspend();
}
