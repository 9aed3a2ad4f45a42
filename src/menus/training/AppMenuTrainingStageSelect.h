/*
 * Declares the stage select menu and the picture it shows for each entry. The menu owns the entry
 * list and shares it with a table view adapter that is defined in the .cpp. Its status lives in
 * the step counters of the base class, and every change of status goes through SetStatus.
 */
#pragma once

#include <memory>
#include <vector>

#include "app/menu/AppScriptBaseMenuBase.h"
#include "storage/rows/RowsFwd.h"
#include "ui/icon/AppIconComponents.h"
#include "ui/table/AppTableViewLayout.h"

class AppButton;
class Image;
namespace vqGui {
class AppTextComponent;
}

/// The choice of stage: a row of stage pictures with Random in front. A tap chooses and confirms at once. In a room the
/// choice also goes to the other players before the menu reports it.
class AppMenuTrainingStageSelect : public AppScriptBaseMenuExtend {
public:
    // Holds the menu's own buttons and the pictures alike, so deleting the group removes both.
    static constexpr int BUTTON_GROUP = 222;
    // Stands for no stage, and is also the id that the Random entry answers with.
    static constexpr int ERROR_STAGE_ID = -1;

    // Only Active accepts taps and back. SendInfo is used by room battles alone, and ErrorDialog
    // follows when sending fails.
    enum class eStatusID { Invalid, Standby, Active, MenuEnd, SendInfo, ErrorDialog };
    // TableViewIcon is the base for the pictures: entry n is registered as 100 + n, so fixed
    // buttons have to stay below 100.
    enum class eButtonID { Select = 0, Random = 1, TableViewIcon = 100 };
    // SelectDecision reports a finished choice; ErrorEnd reports that the room data could not be
    // sent or that the connection failed meanwhile.
    enum class eSendMessageID { SelectDecision, ErrorEnd };
    enum class eStageIconType { Stage, Ramdom };

    struct stInitializeInfo {
        void Clear() { *this = {}; }

        // Zero or less asks Initialize for the stored stage, and is_random is then replaced by the
        // stored flag as well.
        int stage_id = 0;
        bool is_random = false;
    };

    struct stStageInfo {
        std::shared_ptr<AppDbTable::AppMasterStageData> master; ///< None for Random.
        eStageIconType type = eStageIconType::Stage;

        int GetStageId() const;
    };
    using StageInfoList = std::shared_ptr<std::vector<stStageInfo>>;

    static void Describe(Fields<AppMenuTrainingStageSelect>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void SetDefault() override;
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;
    bool OnExternalTransitionMenuEvent(OnRevMenuExternalTrans prg, const std::type_info& type,
                                       const std::any& data) override;

    /// Stores the selected stage as chosen, not drawn, and moves on as after a tap.
    void SelectStage();

    // Reads the first step counter of the base class, which SetStatus writes.
    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }
    int GetSelectStageId() const { return m_select_stage_id; }
    const StageInfoList& GetStageInfoList() const { return m_stage_info_list; }

    void OnSendRoomData(int result);

protected:
    void OnFrame() override;

private:
    class AppStageSelectTableViewLayoutInterface;

    // Also puts the two lower counters back to 0. OnFrame relies on this: each entry into SendInfo
    // starts with a fresh attempt to send.
    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }
    // Returns whether the view accepted the list; false as well when there is no view.
    bool InitStageTableView();
    void CreateStageInfo();
    void ReleaseStageInfo();
    void UpdateStageName();
    void UpdateSelectButtons();
    void SaveSelectStageId(bool is_random);
    void TransNextMenu();
    void SelectRamdom();
    bool SendStageInfo();
    void ShowSendError();
    void OnEndMessageBoxErrSendData();
    void OnEndNetErrBlock();
    void SetFrame(int stage_id, bool on);

    Ref<AppButton> SELECT_BUTTON;
    Ref<AppButton> RANDOM_BUTTON;
    Ref<vqGui::AppTextComponent> STAGE_NAME_TEXT;
    Ref<AppTableViewLayout> TABLE_VIEW;

    stInitializeInfo m_init_info;
    // The view works with a raw pointer to this, so it must be cleared before this is reset.
    std::shared_ptr<AppStageSelectTableViewLayoutInterface> m_table_view_interface;
    Rows<AppDbTable::AppMasterStageData> m_master_stage_list;
    // Made in InitFirst and dropped in MenuEndRelease; in between it is only cleared and refilled.
    StageInfoList m_stage_info_list;
    int m_select_stage_id = ERROR_STAGE_ID;
};

/// One stage picture of the stage select.
class AppStageSelectTableViewLayoutItem : public AppIconObjectBaseTableViewLayout {
public:
    using eStageIconType = AppMenuTrainingStageSelect::eStageIconType;

    static void Describe(Fields<AppStageSelectTableViewLayoutItem>& fields);

    using AppIconObjectBaseTableViewLayout::Initialize;
    // Can be called again on the same object to show another entry; the old sprite and button are
    // given up first.
    bool Initialize(int button_group_pri, int button_pri, std::shared_ptr<AppDbTable::AppMasterStageData> master,
                    eStageIconType type, bool is_select);
    const AppMenuTrainingStageSelect::stStageInfo& GetStageInfo() const { return m_stage_info; }
    void SetSelectFrame(bool on);
    void ReleaseImage();
    void Release();

protected:
    // Makes sure that the sprite reference doesn't outlive the object.
    void OnDeleted() override { Release(); }

private:
    Ref<Image> IMAGE;
    Ref<vqGui::AppTextComponent> STAGE_NAME;
    Ref<SceneObject> ICON_PARENT;
    Ref<SceneObject> RAMDOM_PARENT;
    Ref<SceneObject> RANDOM_FRAME;

    AppMenuTrainingStageSelect::stStageInfo m_stage_info;
    // Names the sprite that ReleaseImage has to give back; empty while there is none.
    std::string m_resource_str;
};
