#pragma once

#include <any>
#include <memory>

#include "base/DateTime.h"
#include "base/Shared.h"
#include "menus/rankstadium/AppMenuRankedControlBase.h"

class AppMenuHttpReqCompeListFlow;

/// After a convention battle, fetches the list of conventions again and finds the one that was played in it, so that
/// its home opens with the new standing.
class AppMenuConventionTransFromBattle : public Shared {
public:
    /// The first menu, or -1 for the title.
    using OnEnd = Delegate<void(int menu_id)>;

    void CheckStartMenu(OnEnd on_end);
    void Release();

private:
    void OnSuccessList();
    void OnRewardsBuilt();
    void End(int menu_id);

    std::shared_ptr<AppMenuHttpReqCompeListFlow> m_req_compe_list;
    OnEnd m_on_end;
    DateTime m_update_date;
};

/// The control of the convention room: the home of the running stage, the rewards, the ranking and the team editor,
/// and for a final the number of a room, the administrator's menu, the list of rooms to watch, the room's lobby and
/// its stage. It keeps a realtime listener while a menu that may hold a room is shown, turns the menus' events into
/// room changes and, back from a battle, opens the home with the new standing.
class AppMenuConventionControl : public AppMenuRankedControlBase {
public:
    static constexpr char LISTENER_NAME[] = "AppMenuConventionControl";

    enum class eMenuID {
        ConventionModeSel,
        ConventionHome,
        Reward,
        Ranking,
        TagEdit,
        SearchRoomNum,
        AdminiModeSel,
        SearchRoom,
        FinalLobby,
        StageSelect,
        TransFromBattle,
        MaxMenu
    };
    enum class eStatusID { Invalid, Standby, Action, EndMenu };
    enum class eChangeMenuAfterWorkID { NetDisconnected, KickRoomMemberReceived, NetCommonNotify, ChangeSamgeMenu };

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    Ref<AppScriptBaseMenuBaseExtend> GetMenuComponent(int id) override;
    void ChangeMenu(int id, const std::any& data, CallbackInfo callback) override;
    void OnReceiveMessage(Ref<Component> sender, int id, const std::any& data) override;

    eMenuID GetCurrentMenu() const { return static_cast<eMenuID>(GetCurrentMenuId()); }

protected:
    bool OnSelectReturnEnd(Ref<Component> sender, const std::any& data) override;
    void OnRevMenuExternalTransition(bool is_trans, const std::any& data) override;

private:
    void ChangeMenu(eMenuID id, const std::any& data = {}) { ChangeMenu(ToInt(id), data, nullptr); }
    void UpdateListener(eMenuID target);
    void OnEndTransFromBattle(int menu_id);
    eMenuID GetLobbyBackMenu() const;

    void OnNetDisconnected();
    void OnRevMenuExternalTransDisconnected(bool is_trans);
    void OnKickRoomMemberReceived();
    void OnNetCommonNotify(int type);
    void OnChangeMenuAfterWork(int id, const std::any& data);

    std::shared_ptr<AppMenuConventionTransFromBattle> m_trans_from_battle;
};
