/*
 * Declares the sale screen as a menu whose current step is a number in the base class: SetStatus
 * writes it through SetRno, and GetStatus reads m_rno0 back as an eStatusID. Two collections carry
 * the work: m_icon_setting_list holds the settings of the grid's cells, and
 * m_select_support_card_id_list holds the picks, each with its place in that grid. A stored place
 * only has meaning for the grid it was taken from, so the two have to be kept in step. The
 * confirmations and the request live in objects of their own, held here because they go on after
 * the call that starts them.
 */
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "app/menu/AppScriptBaseMenuBase.h"
#include "menus/supportcard/AppMenuSortFilterWindow.h"
#include "menus/supportcard/AppMenuSupportCardList.h"
#include "ui/dialog/AppMessageBox.h"

// These types are only named behind Ref and shared_ptr here, so a declaration is enough. A source
// file that calls into them has to include their full definitions.
class AppButton;
class AppMenuHttpReqUserSupportCardSellFlow;
class AppMenuSupportCardSellAutoSelectWindow;
class AppMenuSupportCardSellCheck;
namespace vqGui {
class AppTextComponent;
}

/// The sale of support cards: the grid of the player's cards, of which up to twenty are picked, by tap in the order
/// shown on them or automatically among the weakest plain cards of a rarity, with what they bring; Sell runs the
/// confirmations and the request. Favourites and cards in a team can't be picked.
class AppMenuSupportCardSell : public AppScriptBaseDateLineMenuExtend {
public:
    static constexpr int MENU_BUTTON_PRI = 270;
    static constexpr int AUTO_SELECT_MAX = 20;
    static constexpr char AUTO_SELECT_WINDOW_PATH[] = "Blueprints/SupportCardSell/SupportCardSellAutoSelectWindow";

    // Stored as a plain int, counted from Invalid at 0. SetStatus(eStatusID::Active), for example,
    // becomes SetRno(2, 0, 0).
    enum class eStatusID { Invalid, Standby, Active, FilterWindow, Detail, AutoSellWindow, ConfirmSell };
    // The screen's own buttons count from 0 to 3, and the explicit 100 sets TableViewIcon well
    // apart from them.
    enum class eButtonID { Filter, AutoSelect, ClearSelect, Sell, TableViewIcon = 100 };
    // AppMenuSupportCardSellControl acts on SelectLongPress, which is 2, and ignores the other
    // messages of this menu.
    enum class eSendMessageID {
        SelectReturn,
        SelectDecision,
        SelectLongPress,
        OnCloseFilterWindow,
        OnSelectIcon,
        OnSelectUserSupportCardData,
    };
    enum class eTapSEId { Decide, Cancel };
    enum class eLongTapId { LongTap };

    using stWorkInfo = AppMenuSupportCardList::stWorkInfo;
    using Cell = AppSupportCardIconTableViewLayout;
    using CardRecord = std::shared_ptr<AppSupportCardDetailData>;

    static void Describe(Fields<AppMenuSupportCardSell>& fields);

    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void MenuEndRelease() override;
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;

    void OnSelectButtonLongPress(AppButtonEvent::stEventInfo info);
    void OnCloseFilterWindow(AppMenuSortFilterWindow::stSettingInfo setting);

    Cell::stSettingInfo GetNowSelectPanelInfo() const;
    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }

    /// The picked cards, in the order of picking.
    std::vector<CardRecord> GetPickedCards() const;
    // Answers 0 while there is no list yet, so a loop over the cells needs no null test of its
    // own.
    int GetCellCount() const { return m_icon_setting_list ? m_icon_setting_list->GetCount() : 0; }
    // The list is used without a test, so the index must lie from 0 to GetCellCount() - 1. The
    // result refers to the cell's setting and is not a copy.
    const Cell::stSettingInfo& GetCellSetting(int index) const { return (*m_icon_setting_list)[index]; }

    // These four tests need nothing but the card's row, so they can be used without an instance of
    // the menu.
    static bool IsUseDeck(const AppDbTable::AppUserSupportCardData& card);
    static bool IsFavorite(const AppDbTable::AppUserSupportCardData& card);
    static bool IsLimitBreak(const AppDbTable::AppUserSupportCardData& card);
    static bool IsStrength(const AppDbTable::AppUserSupportCardData& card);

private:
    // The two zeros reset the further counters, so that a new status doesn't go on from the steps
    // of the last one.
    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }
    void InitButton();
    bool InitTableView();
    void ReloadUserSupportCard();
    void UpdateSetting();
    void SetTextComponent();
    void SetButtonEnable();
    void SetBatch();
    void CheckClickTableViewItem(const AppButtonEvent::stEventInfo& info);
    void CheckSelectLimit();
    void ClearAllSelect();
    void SelectCardAuto(int rarity_index);
    void OpenFilterWindow();
    void OpenAutoSelectWindow();
    // The automatic pick's window answers with a plain int made from its own eButtonID, not from
    // the enum of this class.
    void CloseAutoSelectWindow(int button_id);
    void TransFromDetailMenu();
    void StartSell();
    void RequestSupportCardSell();
    void EndSell();
    void RequestSupportCardSellSuccess(const std::string& error, const std::any& data);
    void RequestSupportCardSellError(const std::string& error, const std::any& data);
    void OnClickSellEndMessageBox(AppMessageBoxButton::eButtonID id);
    void DeleteListItem();
    int FindPick(const CardRecord& card) const;
    Ref<Cell> GetShownCell(int index) const;
    // The picks in the form that the sums of AppUserDataHelper, such as GetSellInfo, take.
    Rows<AppSupportCardDetailData> GetPickedRows() const;

    Ref<AppButton> FILTER_BUTTON;
    Ref<AppButton> AUTO_SELECT_BUTTON;
    Ref<AppButton> CLEAR_SELECT_BUTTON;
    Ref<AppButton> SELL_BUTTON;
    Ref<vqGui::AppTextComponent> FILTER_BTN_LABEL;
    Ref<AppTableViewLayout> TABLE_VIEW;
    Ref<vqGui::AppTextComponent> MEMORY_NUM_TEXT;
    Ref<vqGui::AppTextComponent> MEMORY_MAX_TEXT;
    Ref<vqGui::AppTextComponent> ALL_GOLD_NUM_TEXT;
    Ref<vqGui::AppTextComponent> ALL_RARE_MEDAL_NUM_TEXT;
    Ref<SceneObject> MEMORY_NONE_MESSAGE_OBJ;
    Ref<vqGui::AppTextComponent> MEMORY_NONE_MESSAGE;

    stWorkInfo m_work_info;
    AppMenuSupportCardListTableViewLayoutInterface::Records m_icon_setting_list;
    std::shared_ptr<AppMenuSupportCardListTableViewLayoutInterface> m_table_view_interface;
    Rows<AppDbTable::AppUserSupportCardData> m_user_support_card_data_list;
    AppSupportCardListFilter m_filter;
    Ref<SceneObject> m_auto_select_window_obj;
    Ref<AppMenuSupportCardSellAutoSelectWindow> m_auto_select_window_com;
    // Starts at -1, which can't be a place in a grid counted from 0.
    int m_select_index = -1;
    // In spite of the name, each entry holds the card's record and not an id. The shared pointer
    // keeps that record alive even if the grid's list is replaced.
    std::vector<std::pair<CardRecord, int>> m_select_support_card_id_list; ///< The card and its place in the grid.
    std::shared_ptr<AppMenuSupportCardSellCheck> m_sell_check;
    std::shared_ptr<AppMenuHttpReqUserSupportCardSellFlow> m_http_req_user_support_card_sell_flow;
};
