#pragma once

#include <memory>

#include "app/menu/AppScriptBaseMenuBase.h"

class AppMenuConventionHomeBase;
class AppMenuHttpReqCompeListFlow;

/// The convention room's home: it asks the server which convention runs now, builds the rewards of those listed,
/// hands the first over to every menu of the room, and shows under itself the home of its stage and of the player's
/// part in it. It passes the home's messages on to the control, and turns its battle and its way to the title into
/// changes of room.
class AppMenuConventionHome : public AppScriptBaseMenuExtend {
public:
    static constexpr char MAILBOX_NAME[] = "AppMenuConventionHome";

    enum class eStatusID {
        Invalid,
        Standby,
        Active,
        UpdateConventionInfo,
        ChangeRankEvent,
        TransMatching,
        TransTagEdit,
        TransRanking,
        TransReward,
        TransFinalSearchRoomNum,
        TransAdminiMenu,
        MenuEnd
    };
    enum class eRequestID { NoHttp };

    static void Describe(Fields<AppMenuConventionHome>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void SetDefault() override;
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override;
    bool OnExternalTransitionMenuEvent(OnRevMenuExternalTrans prg, const std::type_info& type,
                                       const std::any& data) override;

    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }
    Ref<AppMenuConventionHomeBase> GetHomeUI() const;

    /// Fills the hand-over convention from the first of the listed conventions: false, and no convention that can be
    /// shown, without one or with a master row missing.
    static bool SetConventionInfo(const AppMenuHttpReqCompeListFlow& list);

private:
    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }
    void RequestCompeList();
    void OnSuccessCompeList();
    void OnRewardsBuilt();
    void OnErrorCompeList();
    bool CreateHomeUI();
    void ReleaseHomeUI();
    bool OnSelectReturnEnd(Ref<Component> sender, const std::any& data);
    void OnReceiveMessageQualifier(Ref<Component> sender, int id, const std::any& data);
    void OnReceiveMessageFinal(Ref<Component> sender, int id, const std::any& data);

    Ref<SceneObject> m_home_ui_obj;
    Ref<AppScriptBaseMenuExtend> m_home_ui_com;
    std::shared_ptr<AppMenuHttpReqCompeListFlow> m_req_compe_list;
};
