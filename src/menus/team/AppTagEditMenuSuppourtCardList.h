#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppMenuConst.h"
#include "app/menu/AppScriptBaseMenuBase.h"
#include "framework/container/vqList.h"
#include "menus/supportcard/AppMenuSortFilterWindow.h"
#include "menus/supportcard/AppMenuSupportCardList.h"
#include "menus/supportcard/AppSupportCardIconTableViewLayout.h"

class AppButton;
class AppMenuSupportCardDetail;
class AppTableViewLayout;
class AppTagEditSupportCardParam;
namespace vqGui {
class AppTextComponent;
}

/// The screen on which the player fills the three card slots of one fighter of a team: the player's cards as a grid,
/// sorted and filtered by the saved choice, and each slot with the card that sat there when the screen opened against
/// the one there now, with their sums. One kind of card stands at most once among the slots; the team editor reads the
/// chosen cards when the player saves.
class AppTagEditMenuSuppourtCardList : public AppScriptBaseMenuExtend {
public:
    static constexpr int BUTTON_GROUP = 266;
    static constexpr int SLOT_MAX = 3;
    static constexpr char FILTER_WINDOW_PATH[] = "Blueprints/TagEdit/TagEditFilterWindow";

    enum class eStatusID { Invalid, Standby, Active, FilterWindow, RebuildTableView, TransSupportCardDetail };
    enum class eButtonID {
        Remove = 0,
        Filter = 1,
        Save = 2,
        CardSlot1 = 3,
        CardSlot2 = 4,
        CardSlot3 = 5,
        TableViewIcon = 100
    };
    enum class eSendMessageID { SelectReturn, SelectDecision, OnCloseFilterWindow, OnSelectIcon };

    /// How the team editor opens the screen.
    struct stWorkInfo {
        AppMenuConst::eSupportCardMenuMode mode = AppMenuConst::eSupportCardMenuMode::Edit;
        AppMenuSortFilterWindow::stSettingInfo filter_setting;
        int works_id = 0;             ///< Of the fighter whose slots these are.
        int user_suppout_card_id = 0; ///< The kind in the slot that was tapped; its first card starts selected.
        Array<int> main_support_card_id_list;
        Array<int> main_user_support_card_id_list;
        Array<int> partner_support_card_id_list;
        Array<int> partner_user_support_card_id_list;
        std::string title;
        int select_chara_slot = 0; ///< 0 the main fighter, 1 the partner.
        int select_card_slot = 0;
    };

    struct stSettingSlotParam {
        int64_t id = 0;
        int attack = 0;
        int deffence = 0;
    };

    /// What one slot holds now.
    class AppSupportCardSlotParam {
    public:
        using SearchFunc = std::function<std::shared_ptr<AppDbTable::AppUserSupportCardData>(int64_t)>;

        /// Set by the menu set up last, so that the tutorial's cards serve while its menu runs.
        static inline SearchFunc search_func;

        void Clear() { *this = {}; }
        void Set(int card_id);
        void Initialize(int card_id);

        int GetId() const { return id; }
        int GetMasterId() const { return master_id; }
        int GetAttack() const { return attack; }
        int GetDeffence() const { return deffence; }

        int id = 0;
        int master_id = 0;
        int attack = 0;
        int deffence = 0;
    };
    using Slots = vqList<AppSupportCardSlotParam>;

    /// Puts the card into the current slot. Another copy of its kind in a slot is taken out, and the card itself,
    /// standing in another slot, changes places with the current slot's card. The other slot that changed, if any.
    static std::optional<int> PlaceCard(Slots& slots, int current, int card_id, int master_id);

    static void Describe(Fields<AppTagEditMenuSuppourtCardList>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void SetDefault() override {}
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;

    // For the tutorial's screen
    virtual void RegistSetSupportCardButton();
    virtual void CreateTableViewIconList();
    virtual void OnClickCheckTableViewItem(const AppButtonEvent::stEventInfo& info);
    virtual Ref<Sprite> CreateSprite(const std::string& resource_str);
    virtual void DestroySprite(const std::string& resource_str);
    virtual std::shared_ptr<AppDbTable::AppUserSupportCardData> GetUserSupportCardData(int64_t id);
    virtual Rows<AppDbTable::AppUserSupportCardData> GetUserSupportCardDataList();
    virtual void SendMessageForDerivedClass(int /*request_id*/) {}
    virtual bool EnableLongPress() { return true; }

    Array<int> GetSupportCardIdList() const;
    bool CheckEditDeckData() const;
    bool IsDetailMenu() const;
    AppSupportCardIconTableViewLayout::stSettingInfo GetNowSelectPanelInfo() const;

    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }
    int GetSelectCardSlot() const { return m_select_card_slot; }
    const Slots* GetSlots() const { return m_card_slot_param_list.get(); }
    int GetRowCount() const { return m_icon_setting_list ? m_icon_setting_list->GetCount() : 0; }
    const AppMenuSortFilterWindow::stSettingInfo& GetFilterSettingInfo() const { return m_filter_setting_info; }

protected:
    void OnFrame() override;

    Ref<AppButton> REMOVE_BUTTON;
    Ref<AppButton> FILTER_BUTTON;
    Ref<AppButton> SAVE_BUTTON;
    Ref<vqGui::AppTextComponent> FILTER_BTN_LABEL;
    Ref<AppTableViewLayout> TABLE_VIEW;
    Ref<vqGui::AppTextComponent> TITLE;
    std::vector<Ref<AppButton>> SET_SUPPORT_CARD_BTN;
    std::vector<Ref<AppTagEditSupportCardParam>> SET_SUPPORT_CARD_PARAM;
    Ref<AppTagEditSupportCardParam> TOTAL_SUPPORT_CARD_PARAM;
    Ref<SceneObject> MEMORY_NONE_MESSAGE_OBJ;

    /// Those of the cards that the filter in force lets through, in their order.
    std::vector<std::shared_ptr<AppDbTable::AppUserSupportCardData>> FilterCards(
        const Rows<AppDbTable::AppUserSupportCardData>& cards) const;
    /// A grid cell's record of the card, with the screen's edit context and no button yet.
    AppSupportCardIconTableViewLayout::stSettingInfo MakeIconRecord(
        const std::shared_ptr<AppDbTable::AppUserSupportCardData>& card) const;

    stWorkInfo m_work_info;
    AppMenuSupportCardListTableViewLayoutInterface::Records m_icon_setting_list;

private:
    using CardCell = AppSupportCardIconTableViewLayout;

    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }
    void InitFilterWindowParam(const AppMenuSortFilterWindow::stSettingInfo& info);
    bool InitTableView();
    void InitComponent();
    void InitSlotParam(int index, const AppSupportCardSlotParam& param);
    void SetSlotParam(int index, const AppSupportCardSlotParam& param);
    void ShowSlot(int index, const AppSupportCardSlotParam& param, const stSettingSlotParam* before);
    void SetAfterParam();
    void SelectCardSlot(int slot);
    void HideCellFrames();
    void MarkSlotCards();
    void UpdateList();
    Ref<CardCell> GetVisibleCell(int row) const;
    void OnSelectButtonLongPress(const AppButtonEvent::stEventInfo& info);
    bool PrepareDetailMenu();
    void ShowSupportCardDetail(const CardCell::stSettingInfo& setting);
    bool OnReturnFromDetail(Ref<Component> sender, const std::any& data);
    void TransFromDetailMenu();
    void OpenFilterWindow();
    void OnCloseFilterWindow(AppMenuSortFilterWindow::stSettingInfo setting);
    void RemoveCard();

    std::shared_ptr<AppMenuSupportCardListTableViewLayoutInterface> m_table_view_interface;
    Rows<AppDbTable::AppUserSupportCardData> m_user_support_card_data_list;
    Ref<SceneObject> m_support_card_detail_obj;
    Ref<AppMenuSupportCardDetail> m_support_card_detail_com;
    Ref<SceneObject> m_filter_window_obj;
    Ref<AppMenuSortFilterWindow> m_filter_window_com;
    AppMenuSortFilterWindow::stSettingInfo m_filter_setting_info;
    int m_select_index = 0;
    std::unique_ptr<std::array<stSettingSlotParam, SLOT_MAX>> m_setting_slot_param;
    int m_select_card_slot = 0;
    std::unique_ptr<Slots> m_card_slot_param_list;
};

/// The sort and filter window of the card selection. In place of a choice among all works it has a switch for the one
/// works of the fighter whose slots are being filled.
class AppTagEditMenuSortFilterWindow : public AppMenuSortFilterWindow {
public:
    static void Describe(Fields<AppTagEditMenuSortFilterWindow>& fields);

protected:
    void InitButton() override;
    void InitComickTitleFilterWindow() override;
    void CheckClickComickFilterButton(const AppButtonEvent::stEventInfo& info) override;
};
