#pragma once

#include <any>
#include <memory>

#include "base/DateTime.h"
#include "base/Shared.h"
#include "menus/rankstadium/AppMenuRankedControlBase.h"

class AppMenuHttpReqRankStadiumListFlow;

/// After a ranked battle, fetches the rank-stadium list again and finds the rank stadium that was played in it, so that
/// its home opens with the new standing; the mode select opens when it is no longer held.
class AppMenuRankStadiumTransFromBattle : public Shared {
public:
    /// The first menu: 0 the mode select, 1 the home, or -1 for the title.
    using OnEnd = Delegate<void(int menu_id)>;

    void CheckStartMenu(OnEnd on_end);
    void Release();

private:
    void OnSuccessList();
    void OnRewardsBuilt();
    void End(int menu_id);

    std::shared_ptr<AppMenuHttpReqRankStadiumListFlow> m_req_rank_stadium_list;
    OnEnd m_on_end;
    DateTime m_update_date;
};

/// The control of the rank-stadium room: the mode select, the home of one rank stadium with its matching, the
/// rewards, the ranking and the team editor. It keeps a realtime listener while the home is shown, turns the menus'
/// events into room changes and, back from a battle, opens the home of the rank stadium that was played.
class AppMenuRankStadiumControl : public AppMenuRankedControlBase {
public:
    static constexpr char LISTENER_NAME[] = "AppMenuRankStadiumControl";

    enum class eMenuID {
        RankStadiumModeSel,
        RankStadiumHome,
        Matching,
        Reward,
        Ranking,
        TagEdit,
        TransFromBattle,
        MaxMenu
    };
    enum class eStatusID { Invalid, Standby, Action, EndMenu };
    enum class eChangeMenuAfterWorkID { NetDisconnected, NetCommonNotify };

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    Ref<AppScriptBaseMenuBaseExtend> GetMenuComponent(int id) override;
    void ChangeMenu(int id, const std::any& data, CallbackInfo callback) override;
    void OnReceiveMessage(Ref<Component> sender, int id, const std::any& data) override;

protected:
    bool OnSelectReturnEnd(Ref<Component> sender, const std::any& data) override;
    void OnRevMenuExternalTransition(bool is_trans, const std::any& data) override;

private:
    void ChangeMenu(eMenuID id, const std::any& data = {}) { ChangeMenu(ToInt(id), data, nullptr); }
    void UpdateListener(eMenuID target);
    void OnEndTransFromBattle(int menu_id);

    void OnNetDisconnected();
    void OnNetCommonNotify(int type);
    void OnRevMenuExternalTransDisconnected(bool is_trans);
    void AskCurrentMenuToLeave();
    void OnChangeMenuAfterWork(int id, const std::any& data);

    std::shared_ptr<AppMenuRankStadiumTransFromBattle> m_trans_from_battle;
};
