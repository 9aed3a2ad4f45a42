#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/menu/AppScriptBaseMenuBase.h"
#include "base/Array.h"
#include "framework/container/vqList.h"
#include "framework/vqFlag.h"
#include "schema/AppDataConst.h"
#include "storage/rows/RowsFwd.h"
#include "ui/dialog/AppMessageBox.h"

class AppCharacterUnlockProductionController;
class AppCharacterUnlockTableViewLayoutInterface;
class AppCharacterUnlockTableViewLayoutItem;
class AppMenuHttpReqUserMissionCharaEntryFlow;
class AppMenuHttpReqUserMissionListFlow;
class AppTableViewLayout;
struct AppUserMissionSummaryData;

/// Where new fighters are won: the missions that unlock them, open ones first, each opening once the one before it is
/// collected. Collecting a cleared one makes its fighter on the server, plays the unlock production, and then walks
/// through the missions that it opened, each with its description.
class AppMenuCharacterUnlock : public AppScriptBaseMenuExtend {
public:
    static constexpr int BUTTON_GROUP = 229;
    static constexpr int LIST_CAPACITY = 32;

    enum class eStatusID { Invalid, Standby, Active, MenuEnd, TutorialPopup, ReqMissionList, Reward, ErrorEntryChara };
    enum class eButtonID { ScreenFilter, TableViewIcon = 100 };
    enum class eFlag { CharacterLoaded, EndProduction, EndUpdateMissionList };

    /// One mission as the screen shows it. The screen's records each hold one reference of the unlocked fighter's
    /// row in the row cache, which `Clear` gives back; a plain copy borrows it.
    struct stUnlockInfo {
        void Clear();

        int64_t user_mission_id = 0;
        int id = -1;
        int entry_chara_id = 0;
        std::shared_ptr<AppDbTable::AppMasterCharaData> entry_chara_master;
        std::optional<std::string> str;
        std::optional<std::string> description_str;
        bool is_unlock = false;
        Array<int> reward_list; ///< The missions that this one opens.
        int comp_num = 0;
        int comp_max = 0;
        AppDataConst::eMissionState mission_state = AppDataConst::eMissionState::NotCleared;
    };

    using Summary = AppUserMissionSummaryData;
    using SummaryList = Rows<Summary>;

    static void Describe(Fields<AppMenuCharacterUnlock>& fields);

    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void SetDefault() override;
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override;
    bool OnExternalTransitionMenuEvent(OnRevMenuExternalTrans prg, const std::type_info& type,
                                       const std::any& data) override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;
    void MenuEndRelease() override;

    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }
    const vqList<stUnlockInfo>& GetUnlockInfoList() const { return m_unlock_info_list; }

    /// The summaries in the order shown: cleared, then begun, then not begun, then collected.
    static std::vector<std::shared_ptr<Summary>> SortSummaryData(const SummaryList& summaries);
    /// Whether a mission whose opening condition is `id` is open among these summaries.
    static bool IsUnlockMission(int id, const SummaryList& summaries);

protected:
    void OnFrame() override;

private:
    void SetStatus(eStatusID status, int rno1 = 0) { SetRno(ToInt(status), rno1, 0); }
    void SetSubState(int rno1) { m_rno1 = rno1; }

    // The list
    void RequestCharaEntryList(bool is_filter);
    void OnEndSuccessMissionList(const std::string& code, const std::any& data);
    void OnEndErrorMissionList(const std::string& code, const std::any& data);
    void CreateUnlockInfoList();
    void CreateMasterCharaEntryDataList();
    bool CreateUnlockInfo(const std::shared_ptr<Summary>& summary, stUnlockInfo& info) const;
    void ClearUnlockInfoList();
    bool InitUnlockTableView();
    int GetIndexUnlockInfoList(int mission_id) const;
    void UpdateFirstList();
    void UpdateTutorialPopup();
    void OnEndTutorialPopup();

    // Unlocking
    void UpdateUnlockInfo(const Ref<AppCharacterUnlockTableViewLayoutItem>& item);
    void UpdateReward();
    void OnEndSuccessCharaEntry(const std::string& code, const std::any& data);
    void OnEndErrorCharaEntry(const std::string& code, const std::any& data);
    void OnEndMessageBoxEntryCharaError(AppMessageBoxButton::eButtonID button);
    void OnProductionLoaded();
    void OnProductionEnded();
    void SetBackKeyLimit();

    // The walk through the opened missions
    void StartRewardTableViewScroll(int position);
    bool EndRewardTableViewScrollSetup();
    void EndRewardWalk();
    void OnEndRewardAnimation();
    void OnEndMessageBoxUnlock(AppMessageBoxButton::eButtonID button);

    void SetScreenInputDisableMode(bool disable);
    void SetErrorTransTitleMode();
    void TransTitle();

    Ref<AppTableViewLayout> TABLE_VIEW;
    Ref<SceneObject> SCREEN_FILTER;

    std::shared_ptr<AppCharacterUnlockTableViewLayoutInterface> m_table_view_interface;
    vqList<stUnlockInfo> m_unlock_info_list{LIST_CAPACITY};
    /// A copy of a record: it borrows the fighter's row.
    stUnlockInfo m_reward_info;
    int m_reward_event_index = 0;
    std::shared_ptr<AppMenuHttpReqUserMissionListFlow> m_mission_list_flow;
    SummaryList m_summary_list;
    std::shared_ptr<AppMenuHttpReqUserMissionCharaEntryFlow> m_chara_entry_flow;
    Rows<AppDbTable::AppMasterMissionCharaEntryData> m_master_chara_entry_list;
    std::shared_ptr<AppCharacterUnlockProductionController> m_production_controller;
    std::shared_ptr<vqFlag> m_flag;
    bool m_is_back_key_limit = false;
};
