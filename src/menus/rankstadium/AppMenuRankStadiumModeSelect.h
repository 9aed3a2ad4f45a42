#pragma once

#include <memory>
#include <vector>

#include "app/menu/AppMenuStatusInfo.h"
#include "app/menu/AppScriptBaseMenuBase.h"
#include "ui/table/AppTableViewLayout.h"
#include "ui/table/AppTableViewLayoutItem.h"

class AppButton;
class AppMenuHttpReqRankStadiumListFlow;
namespace vqGui {
class AppTextBindComponent;
class AppTextComponent;
class vqImageComponent;
} // namespace vqGui

/// One held rank stadium of the mode select: its banner, and the time it has left or the state it is in.
class AppRankStadiumModeSelTableViewLayoutItem : public AppTableViewLayoutItem {
public:
    struct stRankStadiumPanelInfo {
        void Clear() { *this = {}; }

        AppMenuStatusInfo::stRankStadiumInfo info;
        float timer = 0; ///< Seconds from the list's arrival to the next counting of the ranking.
    };

    static void Describe(Fields<AppRankStadiumModeSelTableViewLayoutItem>& fields);

    bool Initialize(int btn_gp_pri, int btn_pri, const stRankStadiumPanelInfo* info);
    void Release();

protected:
    void OnFrame() override;

private:
    void InitImage();
    void InitStatus();

    Ref<AppButton> BUTTON_COM;
    Ref<vqGui::vqImageComponent> IMAGE;
    Ref<vqGui::AppTextBindComponent> TEXT_BIND;
    Ref<vqGui::AppTextComponent> STATUS_TEXT;
    Ref<SceneObject> STATUS_PANEL;

    const stRankStadiumPanelInfo* m_mode_info = nullptr;
    std::string m_sprite_name; ///< Whose reference the image holds.
    int m_btn_gp_pri = -1;
    int m_btn_pri = -1;
};

/// The rank stadium's first menu: one row for each rank stadium that the server holds now, the regular one with its
/// leagues and the limited events, each with its state. A row picked becomes the hand-over rank stadium, and its home
/// opens.
class AppMenuRankStadiumModeSelect : public AppScriptBaseDateLineMenuExtend, public AppTableViewLayoutDataInterface {
public:
    static constexpr char STOP_WATCH_NAME[] = "AppMenuRankStadiumModeSelect";
    static constexpr char ROW_PATH[] = "Blueprints/RankStadium/RankStudiumBaseMenuItem";
    static constexpr int BUTTON_GROUP = 311;

    enum class eStatusID { Invalid, Standby, Active, MenuEnd, ReqList, TutorialPopup };
    enum class eButtonID { TableViewItemTop = 100 };
    enum class eSendMessageID { TransRankStadiumHome };

    using stRankStadiumPanelInfo = AppRankStadiumModeSelTableViewLayoutItem::stRankStadiumPanelInfo;

    /// What the home hands back: `un_update` shows the rows again without asking the server.
    struct stMenuSettingInfo {
        bool un_update = false;
    };

    static void Describe(Fields<AppMenuRankStadiumModeSelect>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void SetDefault() override;
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;

    std::string GetTableItemResourceName(int index, View table_view) override;
    Ref<SceneObject> GetTableItemObject(int index, View table_view) override;
    int GetTableItemCount(View table_view) override;
    void InitTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;
    void InitTableItemCacheObject(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObjectToCache(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;

    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }
    int GetRowCount() const { return static_cast<int>(m_mode_info_list.size()); }

protected:
    void OnFrame() override;

private:
    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }
    void StartList();
    void OnSuccessList();
    void OnErrorList();
    void OnRewardsReady();
    void CreateRows();
    void ShowRows();
    void OnEndTutorialPopup();

    Ref<AppTableViewLayout> TABLE_VIEW;
    Ref<SceneObject> NOT_HELD_TEXT;

    stMenuSettingInfo m_menu_setting_info;
    Ref<SceneObject> m_table_view_panel_base_obj;
    /// Pointers into it are held by the rows, so it changes only while the table view is cleared.
    std::vector<std::unique_ptr<stRankStadiumPanelInfo>> m_mode_info_list;
    std::shared_ptr<AppMenuHttpReqRankStadiumListFlow> m_req_rank_stadium_list;
    DateTime m_update_date;
    bool m_popup_requested = false;
};
