#pragma once

#include "app/AppApplicationManager.h"
#include "app/room/AppRoomBattle.h"
#include "app/room/AppRoomManager.h"
#include "battle/core/AppBattleManager.h"
#include "battle/core/AppBattleTime.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/flow/sections/AppBattleSectionControl.h"
#include "battle/flow/sections/AppBattleSectionNet.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "battle/tag/AppCharChangeObjectManager.h"
#include "battle/team/AppPlayer.h"
#include "battle/team/AppTeamManager.h"
#include "drive/Driver.h"
#include "drive/TutorialBattle.h"
#include "engine/render/Screen.h"
#include "menus/rankstadium/AppMenuRankStadiumMatching.h"
#include "menus/training/AppMenuMultiLobby.h"
#include "menus/training/AppMenuTrainingSearchRoom.h"
#include "menus/training/AppMenuTrainingSearchRoomNumber.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "storage/AppNetDataContainer.h"
#include "ui/dialog/AppMessageBoxWindow.h"
#include "ui/text/AppTextComponent.h"

namespace game_probe {

/// A fighter as the battle holds it: what the player sees of it, and the state it is in.
inline Json DescribeFighter(const AppTeamManager& teams, int team, int member) {
    const std::shared_ptr<AppPlayer> player = teams.GetPlayer(team, member);
    const std::shared_ptr<AppCharacterBase> fighter = player ? player->GetCharacter() : nullptr;
    Json described = Json::MakeObject({
        {"hp", teams.GetPlayerHp(team, member)},
        {"hp_max", teams.GetPlayerHpMax(team, member)},
    });
    if (fighter) {
        described.Set("character", fighter->GetCharaId());
        described.Set("state", std::string(EnumName(fighter->GetCurState())));
        described.Set("x", player->GetLocalPosition().x);
        described.Set("y", player->GetLocalPosition().y);
    }
    return described;
}

/// The newest frame record that came from the player of that team: the battle clock it read and the frame it was sent
/// at. Null for the own team and while none came.
inline Json DescribeReceivedRecord(int team) {
    const MemberPtr self = AppNetContainer::GetInstance().GetMemberSelf();
    const RoomPtr room = AppNetContainer::GetInstance().GetCurRoom();
    const MemberPtr member = room ? room->GetMemberBySlotInRoom(team, self.get()) : nullptr;
    if (!member || member == self) return {};
    const std::lock_guard lock(member->GetFrameDataLock());
    const AppNetFrameData& newest = member->GetFrameDataBuf()[static_cast<size_t>(
        AppBattleNetworkManager::GetCurFrameDataIdx(member->GetCurFrameDataIdx()))];
    if (newest.data.client_id == 0) return {};
    return Json::MakeObject({{"clock", newest.data.from_start_time}, {"frame", newest.data.frame_count}});
}

inline Json DescribeTeam(const AppTeamManager& teams, int team) {
    const std::shared_ptr<AppPlayer> active = teams.GetActiveCharacter(team);
    Json members = Json::MakeArray();
    for (int member = 0; member < AppTeamManager::MEMBER_MAX; ++member)
        members.Append(DescribeFighter(teams, team, member));
    const auto tag_changes = teams.GetActionCountList(team, 0, AppTeamManager::eActionCount::ChangeTag) +
                             teams.GetActionCountList(team, 1, AppTeamManager::eActionCount::ChangeTag);
    return Json::MakeObject({
        {"team", team},
        {"active", active ? active->GetMemberIndex() : -1},
        {"stock", teams.GetTeamStock(team)},
        {"score", teams.GetTeamScore(team)},
        {"rank", std::string(EnumName(teams.GetTeamScoreRank(team)))},
        {"lost", teams.GetTeamLoseTime(team) != AppTeamManager::NOT_LOST_TIME},
        {"lose_time", teams.GetTeamLoseTime(team)},
        {"disqualified", teams.IsDsq(team)},
        {"gave_up", teams.IsGiveup(team)},
        {"tag_changes", tag_changes},
        {"members", members},
        {"received", DescribeReceivedRecord(team)},
    });
}

/// The running battle, or null between battles.
inline Json DescribeBattle() {
    if (!AppBattleManager::Find()) return {};
    const std::shared_ptr<AppTeamManager> teams = AppBattleManager::GetTeamManager();
    if (!teams) return {};
    Json described = Json::MakeObject({
        {"phase", std::string(EnumName(AppBattleManager::GetPhase()))},
        {"own_team", teams->GetControllTeamNo()},
        // Whether the computer plays for the player once it stands idle: the HUD's Auto.
        {"auto", AppBattleManager::IsAutoMode()},
    });
    if (const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting()) {
        described.Set("stage", setting->m_StageID);
    }
    // The step of the battle's flow, which tells where a battle that doesn't start waits.
    const auto room = std::dynamic_pointer_cast<AppRoomBattle>(AppRoomManager::GetInstance().GetCurrentRoom());
    if (const std::shared_ptr<AppBattleSectionControl> control = room ? room->GetSectionControl() : nullptr) {
        described.Set("section", std::string(EnumName(control->GetCurrentSectionID())));
    }
    // A game held up in its opening joins the others' fight only once it has heard what they sent meanwhile.
    if (AppBattleSectionNet::IsActivated())
        described.Set("heard_what_waited", AppBattleSectionNet::HasHeardWhatWaited());
    if (const std::shared_ptr<AppBattleTime> time = AppBattleManager::GetTimeManager()) {
        described.Set("time_left", time->GetTime());
        described.Set("clock", time->GetElapsedTime());
    }
    // Where a fighter goes to swap in its partner, while it can be taken.
    if (const auto spot = AppBattleManager::GetCharChgObjManager(); spot && spot->IsEnableChg()) {
        const Vector3 place = spot->GetAppearObjectPos();
        described.Set("tag_spot", Json::MakeObject({{"x", place.x}, {"y", place.y}}));
    }
    Json team_list = Json::MakeArray();
    for (int team = 0; team < AppTeamManager::TEAM_MAX; ++team) {
        if (teams->HasCreatePlayer(team)) team_list.Append(DescribeTeam(*teams, team));
    }
    described.Set("teams", team_list);
    return described;
}

/// The rules that the room's host has set.
inline Json DescribeRules(const AppParamRoomSetting* setting) {
    if (!setting) return {};
    return Json::MakeObject({
        {"rule", std::string(EnumName(setting->m_btl_rule))},
        {"time", setting->m_btl_duration_sec},
        {"items", std::string(EnumName(setting->m_item_rule))},
        {"members", setting->m_btl_member_max},
    });
}

/// The realtime room the player is in, or null while there is no connection.
inline Json DescribeNetwork() {
    AppNetContainerStatusManager& net = AppNetContainerStatusManager::Instance();
    if (!net.IsActivateNet()) return {};
    const MemberPtr self = net.GetMemberSelf();
    int ready = 0;
    if (const RoomPtr room = AppNetContainer::GetInstance().GetCurRoom()) {
        for (const MemberPtr& member : room->GetMemberList()) {
            ready += AppNetContainerStatusManager::IsActiveMember(member) && member->GetMemberData().data.is_standby;
        }
    }
    return Json::MakeObject({
        {"room_number", net.GetInputRoomID()},
        {"is_host", net.IsHost()},
        {"own_slot", self ? self->GetSlotInRoom() : -1},
        {"members", net.GetActiveMemberCount()},
        {"ready", ready},
        {"sync_state", net.GetNowSyncState()},
        {"rules", DescribeRules(net.GetParamRoomSetting())},
    });
}

/// A training menu's component when its screen is up.
template <class Menu>
Ref<Menu> FindShownMenu(std::string_view object_name) {
    const Ref<SceneObject> object = Driver::Find(object_name);
    return object && object->IsActiveInHierarchy() ? object->GetComponent<Menu>() : nullptr;
}

/// The lobby's team slots as its panels show them, and the rules it shows.
inline Json DescribeLobby(const AppMenuMultiLobby& lobby) {
    Json slots = Json::MakeArray();
    for (int slot = 0; slot < AppMenuConst::MAX_MULTI_BATTLE_MEMBER; ++slot) {
        const AppMenuStatusInfo::stTeamLobbyInfo& team = lobby.GetTeamInfo(slot);
        if (team.gym_name.empty()) continue;
        Json characters = Json::MakeArray();
        for (const auto& member : team.member_list) characters.Append(member.character_id);
        slots.Append(Json::MakeObject({{"slot", slot}, {"name", team.gym_name}, {"characters", characters}}));
    }
    const AppMenuStatusInfo::stBattleRuleInfo& rules = AppMenuStatusInfo::Instance().m_battle_info.rule_info;
    return Json::MakeObject({
        {"status", std::string(EnumName(lobby.GetStatus()))},
        {"slots", slots},
        {"rule", ToInt(rules.rule)},
        {"time", rules.time},
        {"items", rules.item_rate_type != AppDataConst::eItemRule::None},
        {"stock", rules.stock},
        {"all_standby", lobby.IsAllStandby()},
    });
}

/// The newest message box that is up: its text, and whether it takes a tap yet.
inline Json DescribeMessageBox() {
    const Ref<SceneObject> object = Driver::Find("MessageBox(Clone)");
    const auto window = object && object->IsActiveInHierarchy() ? object->GetComponent<AppMessageBoxWindow>() : nullptr;
    if (!window) return {};
    // The box's own text: other screens have objects of that name too.
    const Ref<SceneObject> message = object->FindDescendant("Message");
    const auto text = message ? message->GetComponent<vqGui::AppTextComponent>() : nullptr;
    return Json::MakeObject({{"text", text ? text->GetText() : std::string()},
                             {"ready", AppMessageBox::IsActiveWindow(window->GetHandle())}});
}

/// The step each multiplayer screen of the training room is in, for those that are up, and the message over them.
inline Json DescribeRoomChange() {
    const AppRoomManager& rooms = AppRoomManager::GetInstance();
    if (!rooms.IsNowChangeRoom()) return {};
    const auto name = [](int room) {
        return room == AppRoomManager::NO_ROOM ? std::string("none")
                                               : std::string(EnumName(static_cast<AppRoomManager::eRoomId>(room)));
    };
    return Json::MakeObject({{"from", name(rooms.GetBeforeRoomId())},
                             {"to", name(rooms.GetNextRoomId())},
                             {"step", std::string(EnumName(rooms.GetStatus()))}});
}

inline Json DescribeMenus() {
    Json menus = Json::MakeObject();
    if (Json box = DescribeMessageBox(); !box.IsNull()) menus.Set("message", std::move(box));
    // A result's page waits for its Next once its counts are done.
    if (AppRoomManager::GetInstance().GetCurrentRoomId() == ToInt(AppRoomManager::eRoomId::Result))
        menus.Set("result_next", Driver::ShowsText("Next"));
    if (const Ref<SceneObject> window = Driver::Find("ConventionFinalFirstRegulationWindow");
        window && window->IsActiveInHierarchy()) {
        const AppMenuStatusInfo::stBattleRuleInfo& rules = AppMenuStatusInfo::Instance().m_battle_info.rule_info;
        menus.Set("final_rules", Json::MakeObject({{"members", rules.member_num},
                                                   {"open", rules.is_open},
                                                   {"sudden_death", rules.is_sudden_death}}));
    }
    // The convention's final has screens of the same kinds as training's, under names of their own.
    for (const char* name : {"SearchRoom", "ConventionSearchRoom"}) {
        if (const auto search = FindShownMenu<AppMenuTrainingSearchRoom>(name))
            menus.Set("search", std::string(EnumName(search->GetStatus())));
    }
    for (const char* name : {"SearchRoomNum", "ConventionSearchRoomNum"}) {
        if (const auto by_number = FindShownMenu<AppMenuTrainingSearchRoomNumber>(name))
            menus.Set("by_number", std::string(EnumName(by_number->GetStatus())));
    }
    for (const char* name : {"MultiRoom", "ConventionFinalLobby"}) {
        if (const auto lobby = FindShownMenu<AppMenuMultiLobby>(name)) menus.Set("lobby", DescribeLobby(*lobby));
    }
    // The ranked matching of the rank stadium or of a convention's qualifier, while it looks for opponents.
    for (const char* name : {"RankStadiumMatching", "ConventionMatching"}) {
        if (const auto matching = FindShownMenu<AppMenuRankStadiumMatching>(name)) {
            menus.Set("matching", Json::MakeObject({{"status", std::string(EnumName(matching->GetStatus()))},
                                                    {"can_cancel", matching->IsCancelEnabled()}}));
        }
    }
    // The account the game is signed in to, so that a test can find the player in the server's store.
    if (const int64_t user_id = AppNetDataContainer::GetInstance().GetUserId(); user_id != 0)
        menus.Set("user_id", user_id);
    return menus;
}

} // namespace game_probe

/// What a driver may know of the running game.
inline Driver::Probe MakeGameProbe() {
    Driver::Probe probe;

    // Nothing, while a change runs.
    probe.room = [] {
        const AppRoomManager& rooms = AppRoomManager::GetInstance();
        const auto room = static_cast<AppRoomManager::eRoomId>(rooms.GetCurrentRoomId());
        return std::string(rooms.IsNowChangeRoom() ? "" : EnumName(room));
    };
    probe.room_change = &game_probe::DescribeRoomChange;
    probe.hears_back_key = [] {
        return !AppApplicationManager::IsActiveLimitBackKey() && !AppApplicationManager::IsActiveHttpLimitBackKey();
    };
    probe.battle = &game_probe::DescribeBattle;
    probe.battle_seed = []() -> std::optional<int> {
        const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
        return setting ? std::optional(setting->m_RandomSeed) : std::nullopt;
    };
    probe.network = &game_probe::DescribeNetwork;
    probe.menus = &game_probe::DescribeMenus;
    // From the first connection on, for good: the realtime layer's retries and time-outs count frames, also between
    // one attempt and the next.
    probe.is_connected = [online = false]() mutable {
        online = online || AppNetContainer::GetInstance().GetClientConnection().IsOpen();
        return online;
    };
    // The tutorial's guided battle that is on, played to its end, with a screenshot of each explanation when there is
    // a screen to take it from.
    probe.verbs["play-tutorial-battle"] = [](Driver& driver, std::string_view) {
        TutorialBattlePlayer(driver, [&driver](const std::string& name) {
            if (Screen::IsOpen()) driver.Screenshot(name + ".png");
        }).Play();
    };
    return probe;
}
