#pragma once

#include <any>
#include <string_view>

#include "app/menu/AppScriptBaseMenuControlBase.h"
#include "net/realtime/AppNetConst.h"

struct AppNetReceivedKickRoomMember;

/// The control of the training room. Every training screen is one of its menus: it decides which follows which, hands
/// each its start data, turns a lobby's battle start into the change to the battle, reopens the right lobby after a
/// battle, and answers for the whole room when the realtime connection is lost, the player is kicked or the room
/// closes.
class AppMenuTrainingMenuControl : public AppScriptBaseMenuControlExtend {
public:
    /// Its listeners' name with the realtime status manager.
    static constexpr char LISTENER_NAME[] = "AppMenuTrainingMenuControl";

    enum class eMenuID {
        TrainingModeSelect,
        BattleSelect,
        TagEdit,
        PracticeGameHome,
        SearchPracticeRoom,
        SearchPracticeRoomNum,
        MultiLobby,
        StageSelect,
        MultiRegulation,
        SingleRegulation,
        SingleLobby,
        SelectCharacter,
        MaxMenu,
    };
    enum class eEventID { ChangeMenu, TransMenu, BattleStart, MaxEvent };
    enum class eChangeMenuAfterWorkID { NetDisconnected, KickRoomMemberReceived, NetCommonNotify };

    static void Describe(Fields<AppMenuTrainingMenuControl>& fields);

    void SetDefault() override {}
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void MenuEndRelease() override;

    Ref<AppScriptBaseMenuBaseExtend> GetMenuComponent(int id) override;
    bool InitFirstStockMenu(int id, Ref<AppScriptBaseMenuBaseExtend> menu) override;
    void ChangeMenu(int id, const std::any& data, CallbackInfo callback) override;
    bool OnExternalTransitionEvent(AppRoomBaseExtend::OnExternalTransition prg, const std::type_info& type,
                                   const std::any& data) override;
    void OnReceiveMessage(Ref<Component> sender, int id, const std::any& data) override;

    void OnEventMenu(const std::any& data);
    bool OnSelectReturnEnd(Ref<Component> sender, const std::any& data);
    bool OnSelectReturnButton();

    // The realtime notices for the whole room.
    void OnNetDisconnected();
    void OnKickRoomMemberReceived(const AppNetReceivedKickRoomMember& notice);
    void OnNetCommonNotify(AppNetConst::eCommonNotifyType type);
    void OnChangeMenuAfterWork(const stChangeMenuAfterData& work);

private:
    void ChangeMenu(eMenuID id, const std::any& data = {}) { ChangeMenu(ToInt(id), data, nullptr); }

    /// A change to any menu but the mode select waits until a recorded realtime error has been shown.
    bool CheckChangeMenu(int id);
    void ShowNetErrorWindow(int error_type);
    void OnChangeMenuError();
    void RegistNetListener();

    void OnInitializedMenu(Ref<Component> menu);
    void OnSelectEndMenu(const std::any& data);
    void OnRevMenuExternalTransition(bool allowed, const std::any& data);
    void OnRevDisconnected(bool allowed, const std::any& data);

    /// Starts the lobby or the mode select that comes back from a battle; the rules are the saved ones.
    eMenuID ReadHandOver(const std::any& data);
    void PrepareSingleTraining();
    void OpenCharacterSelect(const std::any& data);

    int GetSenderMenuId(Ref<Component> sender) const;
    CallbackInfo MakeMenuCallbacks();
};
