#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/menu/AppScriptBaseMenuBase.h"
#include "base/Shared.h"
#include "net/realtime/AppNetContainer.h"
#include "net/realtime/AppNetParams.h"
#include "ui/table/AppTableViewLayout.h"
#include "ui/table/AppTableViewLayoutItem.h"

class AppButton;
class AppMenuAnimatorPlay;
class CanvasGroup;
class RectTransform;
namespace AppDbTable {
class AppMasterRoomCommentData;
}
namespace vqGui {
class AppTextComponent;
}

/// The rules that a room search leaves out, chosen in a small window: a pressed rule is not searched for.
class AppMenuSearchRoomFilterWindow : public vqScriptBase {
public:
    static constexpr int BUTTON_GROUP = 227;

    enum class eButtonID { StockScore, Score, Stock, Cancel, Decision };
    enum class eFilterType { StockScore, Score, Stock };

    using OnClose = Delegate<void(int filter_type)>;

    static void Describe(Fields<AppMenuSearchRoomFilterWindow>& fields);

    void Show(int filter_type, OnClose on_close);
    void Hide();
    void SetUpFilterWindow(int filter_type);

    int GetEditedFilter() const { return m_filter_type_temp; }

private:
    void OnSelectButton(const AppButtonEvent::stEventInfo& info);

    Ref<RectTransform> WINDOW_RECT_TRANSFORM;
    Ref<AppButton> FILTER_STOCK_SCORE_BUTTON;
    Ref<AppButton> FILTER_SCORE_BUTTON;
    Ref<AppButton> FILTER_STOCK_BUTTON;
    Ref<AppButton> FILTER_CANCEL_BUTTON;
    Ref<AppButton> FILTER_DECISION_BUTTON;

    OnClose m_on_close;
    int m_filter_type = 0;
    int m_filter_type_temp = 0;
};

class AppMenuTrainingSearchRoomTableViewLayoutInterface;

/// The multiplayer training rooms that are open to join: a list that the player refreshes, no more often than the
/// master data allows, narrowed by the rules that the player leaves out. A tapped room is joined.
class AppMenuTrainingSearchRoom : public AppScriptBaseMenuExtend {
public:
    static constexpr char LISTENER_NAME[] = "AppMenuTrainingSearchRoom";
    static constexpr char STOPWATCH_NAME[] = "AppMenuTrainingSearchRoom";
    static constexpr int BUTTON_GROUP = 226;
    static constexpr int ALL_RULES_EXCLUDED = 7;

    enum class eStatusID {
        Invalid,
        Active,
        MenuEnd,
        ActivateNet,
        SearchRoom,
        ChangeRoom,
        CloseNet,
        TransLobby,
        FilterWindow,
        InAnimation
    };
    enum class eButtonID { Update, Filter, TableViewIcon = 100 };
    enum class eSendMessageID { SelectDecision };
    enum class eFilterType { StockScore, Score, Stock, FilterMax };

    /// One found room, with its comment's text.
    struct stRoomInfo {
        AppNetReceivedSearchRoom::Room room;
        std::optional<std::string> comment_str;
    };

    static void Describe(Fields<AppMenuTrainingSearchRoom>& fields);

    /// What a search asks for with that filter.
    static AppParamRoomSearch MakeSearchParam(int filter_type);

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

    eStatusID GetStatus() const { return m_status; }
    static const std::vector<stRoomInfo>& GetStockedRooms() { return m_room_info_list; }

    void OnActivateNet(bool is_error);
    void OnSearchRoomResult(const AppNetReceivedSearchRoom& reply);
    void OnChangeRoomResult(int result);
    void OnCloseFilterWindow(int filter_type);

protected:
    void OnFrame() override;

    // What the list of another mode's rooms says otherwise
    virtual int GetButtonGroup() const { return BUTTON_GROUP; }
    /// The name of its listener set and of its stop watch.
    virtual std::string_view GetListName() const { return LISTENER_NAME; }
    /// The rooms listed last and when they were searched for, kept while the game runs.
    virtual std::vector<stRoomInfo>& GetRoomStock() { return m_room_info_list; }
    virtual float& GetStockStartTime() { return m_stock_start_time; }
    virtual AppParamRoomSearch GetSearchParam() const { return MakeSearchParam(m_filter_type); }
    virtual std::string_view GetRowPath() const;
    virtual bool IsOwnControl(const std::type_info& type) const;
    /// Asks for a connection as a client, to the servers of the rooms' kind.
    virtual void Connect();
    /// Enters the chosen room.
    virtual void ChangeRoom(int input_room_id, AppNetContainer::ChangeRoomResult on_result);
    /// After the room was entered; false when its rules can't be read.
    virtual bool TakeJoinedRoom();
    /// As the rows fly in (`in`) or out; the training's list has no fade of its own.
    virtual void PlayListFade(bool /*in*/) {}

private:
    void SetStatus(eStatusID status) {
        m_status = status;
        SetRno(0, 0, 0);
    }
    void StepActivateNet();
    void StepSearchRoom();
    void StepChangeRoom();
    void ClearRoomList();
    void ShowRoomList();
    bool StartInAnimation();
    bool StartOutAnimation();
    void OnEndInAnimation(Ref<AppMenuAnimatorPlay>);
    void OnEndOutAnimation(Ref<AppMenuAnimatorPlay>);
    void SendChangeRoom();
    void StartSearchAgain();
    void ShowNotice(bool on);
    void CloseNet();
    void CleanUpLostConnection();
    void OpenFilterWindow();
    void ShowMessage(int text_id, Delegate<void()> on_close);
    std::optional<std::string> FindComment(int comment_id) const;

    Ref<AppButton> UPDATE_BUTTON;
    Ref<AppButton> FILTER_BUTTON;
    Ref<AppTableViewLayout> TABLE_VIEW;
    Ref<SceneObject> NOT_DATA_MES;

    Ref<SceneObject> m_filter_window_obj;
    Ref<AppMenuSearchRoomFilterWindow> m_filter_window_com;
    std::shared_ptr<AppMenuTrainingSearchRoomTableViewLayoutInterface> m_table_view_interface;
    std::shared_ptr<AppNetReceivedSearchRoom> m_search_room_info;
    static inline std::vector<stRoomInfo> m_room_info_list;
    static inline float m_stock_start_time = 0;
    float m_interval_time = std::numeric_limits<float>::max();
    eStatusID m_status = eStatusID::Invalid;
    int m_filter_type = 0;
    int m_change_room_id = 0;
    std::vector<std::shared_ptr<AppDbTable::AppMasterRoomCommentData>> m_room_comment_master_list;
    int m_list_animation_counter = 0;
    int m_select_index = 0;
};

/// What the search's table view shows: the stocked rooms, one row each, with the buttons of the menu's group.
class AppMenuTrainingSearchRoomTableViewLayoutInterface : public Shared, public AppTableViewLayoutDataInterface {
public:
    static constexpr char ROW_PATH[] = "Blueprints/Training/TrainingMultiSearchRoomPanel";

    void Set(int group, int top_priority, const std::vector<AppMenuTrainingSearchRoom::stRoomInfo>* rooms,
             std::string_view row_path = ROW_PATH) {
        m_button_group_priority = group;
        m_button_top_priority = top_priority;
        m_room_info_list = rooms;
        m_row_path = row_path;
    }

    std::string GetTableItemResourceName(int index, View table_view) override;
    Ref<SceneObject> GetTableItemObject(int index, View table_view) override;
    int GetTableItemCount(View table_view) override;
    void InitTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;
    void InitTableItemCacheObject(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObjectToCache(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;

private:
    int m_button_group_priority = AppMenuTrainingSearchRoom::BUTTON_GROUP;
    int m_button_top_priority = ToInt(AppMenuTrainingSearchRoom::eButtonID::TableViewIcon);
    const std::vector<AppMenuTrainingSearchRoom::stRoomInfo>* m_room_info_list = nullptr;
    std::string m_row_path = ROW_PATH;
};

/// One found room in the search's list: its host, rules, players and comment.
class AppMenuTrainingSearchRoomTableViewLayoutItem : public AppTableViewLayoutItem {
public:
    static void Describe(Fields<AppMenuTrainingSearchRoomTableViewLayoutItem>& fields);

    bool Initialize(const AppMenuTrainingSearchRoom::stRoomInfo* room, int group, int priority);
    void Release();
    void SetAlphaCanvasGroup(float alpha);
    Ref<AppMenuAnimatorPlay> GetAnimatorPlay() const { return ANIMATOR_PLAY; }
    const std::optional<AppMenuTrainingSearchRoom::stRoomInfo>& GetRoomInfo() const { return m_room_info; }

private:
    Ref<AppButton> BUTTON;
    Ref<vqGui::AppTextComponent> GYM_NAME;
    Ref<vqGui::AppTextComponent> DEGREE_NAME;
    Ref<vqGui::AppTextComponent> GYM_LEVEL_NUM;
    Ref<vqGui::AppTextComponent> RULE_PARAM;
    Ref<vqGui::AppTextComponent> JOIN_NUMERATOR;
    Ref<vqGui::AppTextComponent> JOIN_DENOMINATOR;
    Ref<vqGui::AppTextComponent> MESSAGE;
    Ref<CanvasGroup> CANVAS_GROUP;
    Ref<AppMenuAnimatorPlay> ANIMATOR_PLAY;

    std::optional<AppMenuTrainingSearchRoom::stRoomInfo> m_room_info;
    int m_button_gp_pri = -1;
};
