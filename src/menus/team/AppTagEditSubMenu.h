/*
 * Declares the deck panel, the records that pass between it and its owner, and the hooks by which
 * a subclass supplies other data. The owner sets the callbacks, opens the panel with
 * stInitializeInfo, and on return from a selection screen hands in stTransMenuInfo. Edits live in
 * a copy keyed by deck number, and the static placement functions work on the rows of one such
 * deck, apart from the panel's state. Questions about changes are answered from the last
 * comparison and not from the live copy.
 */
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/menu/AppScriptBaseMenuBase.h"
#include "framework/container/vqDictionary.h"
#include "framework/container/vqList.h"
#include "framework/vqFlag.h"
#include "menus/character/model/AppMenuCharacterCreater.h"
#include "menus/team/AppTagEditMenuItem.h"
#include "menus/team/AppTagEditMenuTouchInfo.h"
#include "menus/team/TagEditTypes.h"
#include "ui/dialog/AppMessageBox.h"

class AppButton;
class AppMenuHttpReqUserDeckEdit;
class AppMenuHttpReqUserDeckNameEdit;
class AppPageIconComponent;
class AppTableViewLayout;
class AppTagNameEditWindow;
class RectTransform;
class Transform;
namespace vqGui {
class AppTextComponent;
}

/// The team editor's decks side by side, one to a page. It keeps a working copy of every deck, puts in the fighters and
/// cards that the player chose on other screens, tells whether anything changed, and sends the changed decks with the
/// centred one as the current deck in one request; it also renames the centred deck.
class AppTagEditSubMenu : public AppScriptBaseMenuExtend {
public:
    using eSelectButtonStatusID = TagEdit::eSelectButtonStatusID;
    using DeckRows = vqList<std::shared_ptr<AppDbTable::AppUserDeckSetData>>;
    using CardIds = std::array<int, 3>; ///< The player's cards by slot; 0 for an empty one.

    static constexpr int DEFAULT_DECK_MAX = 6;
    // Position 0 is the main fighter and position 1 the partner. Saving and comparing skip decks
    // that do not have exactly this many rows.
    static constexpr int DECK_CHARA_NUM = 2;
    static constexpr int MENU_BUTTON_PRI = 253;
    // A separate group from MENU_BUTTON_PRI, so the page buttons and the rename button are
    // registered and deleted independently; Terminate deletes both.
    static constexpr int ITEM_BUTTON_PRI = AppTagEditMenuItem::BUTTON_GROUP;
    // Limits the label on the panel, in characters. The stored name and the one given to the
    // rename window are not shortened.
    static constexpr int TAG_NAME_LENGTH = 10;
    static constexpr float SCROLL_VELOCITY = 5000;
    static constexpr int MAIN_CHARA_NAME_LENGTH = 20;
    static constexpr int SUPPORT_CHARA_NAME_LENGTH = 20;
    static constexpr int ERROR_ID = -1;
    static constexpr char BACK_PATH[] = "Blueprints/TagEdit/TagEditMenuBack";
    static constexpr char NAME_WINDOW_PATH[] = "Blueprints/TagEdit/TagNameEditWindow";

    enum class eButtonID { TagNameEdit = 0, SupportCard = 20 };
    enum class eFlag { Scrolling, DisableScroll, PressSaveButton };
    // Runs from left to right after a fresh entry. In None the frame update does nothing, which is
    // also the state that Terminate leaves.
    enum class eInitState { None, TableViewInitWait, TableViewInitEnd, Completed };
    // Max is the count: 2 here, equal to DECK_CHARA_NUM, and 3 in the card enum below, equal to
    // the size of CardIds.
    enum class eCharaSlot { Main, Partner, Max };
    enum class eSupportCardSlot { Slot1, Slot2, Slot3, Max };

    struct stTagEditCallbackInfo {
        Delegate<void()> on_start_flick;
        Delegate<void()> on_end_flick;
        Delegate<void()> on_end_request; ///< Saving ended, or there was nothing to save.
        // The value is a const DeckRows pointer to the centred deck, or empty when there is no
        // working deck.
        Delegate<void(eSelectButtonStatusID, const std::any&)> on_select_item;
        // The value is a shared pointer to the fighter's row for a fighter status, and to the
        // support card's row for a card status. The receiver has to choose its cast by the status.
        Delegate<void(eSelectButtonStatusID, const std::any&)> on_long_press_item;
        Delegate<void(bool)> on_change_component_active;
    };

    // Read on a fresh entry and kept while the player visits other screens, so the return does not
    // have to pass it again.
    struct stInitializeInfo {
        void Clear() { *this = {}; }

        int current_deck_idx = -1; ///< -1 keeps the player's current deck.
        bool edit = false;         ///< False: no renaming, and fighters can't be changed.
        Ref<Component> parent_com;
    };

    /// What a selection screen hands back.
    struct stTransMenuInfo {
        void Clear() { *this = {}; }

        // Decides which of the other two fields is read: the card list for a card change, the
        // fighter otherwise.
        eSelectButtonStatusID btn_status_id = eSelectButtonStatusID::None;
        std::shared_ptr<AppDbTable::AppUserCharaData> select_chara;
        Array<int> user_support_card_id_list;
    };

    /// What a model request carries.
    struct stCreateInfo {
        int deck_idx = 0;
        int deck_slot_idx = 0;
    };

    struct stCondEffectInfo {
        float add_atk = 0;
        float add_def = 0;
        int add_jump_count = 0;
        float dec_cool_time = 0;
    };

    struct stTagCharacter {
        void Clear() { *this = {}; }

        std::string main_character_name;
        std::string partner_character_name;
    };

    AppTagEditSubMenu() = default;
    // The count fixes the size of the working copy, the range of decks that are compared and the
    // modulo that turns a page into a deck. Set it here, before InitFirst builds anything.
    explicit AppTagEditSubMenu(int deck_max) : DECK_MAX(deck_max) {}

    static void Describe(Fields<AppTagEditSubMenu>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void Disp() override;
    void Hide() override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;

    // For subclasses, such as the tutorial's
    virtual void Execute() {}
    // The base version points both indexes at the player's current deck. An override that skips it
    // leaves them as they were until a fresh Initialize sets them.
    virtual void InitFirstDerived(const std::any& data);
    // Called after the page info is set and before the panel is shown. The routine number is not
    // reset yet, so an override can still tell a return from a fresh entry.
    virtual void InitializeDerived(const std::any& /*data*/, CallbackInfo /*callback*/) {}
    // Runs last in the release, when the working copy, the flags and the touch info are already
    // gone; an override must not rely on them.
    virtual void MenuEndReleaseDerived() {}
    // An override that does not pass the tap on to OnTimerNotify has to lift the front filter
    // itself.
    virtual void OnTimerNotifyExec(const std::any& obj) { OnTimerNotify(obj); }
    // The number tells the moment: 0 on a fresh entry after the decks are loaded, 2 after a tap
    // has asked for the card screen, 3 before returned cards are put in.
    virtual void SendMessageForDerivedClass(int /*request_id*/) {}
    virtual std::shared_ptr<AppDbTable::AppUserCharaData> GetUserCharaData(int64_t id);
    virtual std::shared_ptr<AppDbTable::AppUserSupportCardData> GetUserSupportCardData(int64_t id);
    // Called again for each comparison, and SetUserDeckSetData writes through the rows it returns.
    // An override should hand out the same rows each time, or those writes are lost.
    virtual Rows<AppDbTable::AppUserDeckSetData> GetUserDeckSetDataList();

    // What the owner asks
    void SetTagEditCallbackInfo(stTagEditCallbackInfo info) { m_tag_edit_callback_info = std::move(info); }
    void ScrollLeft();
    void ScrollRight();
    bool IsTableViewMoving() const;
    void IsPressedSaveButton(bool pressed);
    void SetEnableTableView(bool enable);
    void SetTableViewScrollDisable(bool disable);
    void SetMemory(const Array<int>& support_card_list, eSelectButtonStatusID status);
    bool CheckEditDeckData();
    // Tells the result of the last CheckEditDeckData. After placing a fighter or cards, run that
    // check first, or the answer is out of date.
    bool IsEditDeckData() const { return m_current_deck_edit != -1 || !m_deck_set_edit_list.empty(); }
    void SaveDeckData();
    bool OpenSupportCardChangeConfirm(const Array<int>& support_card_id, eSelectButtonStatusID selected_btn,
                                      AppMessageBoxButton::OnSelect prg);
    // Closes the panel but leaves it able to open again with Initialize; MenuEndRelease calls it
    // and then drops the rest, after which InitFirst is needed.
    void Terminate();

    void SetCurrentPageInfo();
    void StartMoveTableView() { SetItemFilter(true); }
    void EndMoveTableView() { SetItemFilter(false); }
    /// The pages' buttons and the rename button are on exactly while `active`.
    void SetComponentActive(bool active);
    bool IsNowPressing() const { return m_touch_info && m_touch_info->GetTouchCount() > 0; }

    // The stored rows, as the last reply left them
    std::shared_ptr<AppDbTable::AppUserDeckData> GetUserDeckData(int deck_idx) const;
    void SetUserDeckData(int deck_idx, const AppDbTable::AppUserDeckData& deck_data);
    void SetUserDeckSetData(int deck_idx, const AppDbTable::AppUserDeckSetData& deck_set_data1,
                            const AppDbTable::AppUserDeckSetData& deck_set_data2);
    /// The models that the working copy needs, deck by deck and slot by slot.
    std::vector<std::string> GetDeckSetDataResourceNameList();

    int GetCurrentIndex() const { return m_current_index; }
    // Changes the number alone and does not scroll. Once the start is Completed, the frame update
    // overwrites it with the page that is centred.
    void SetCurrentIndex(int index) { m_current_index = index; }
    // The deck that counts as unchanged: the one the panel opened on, or the one current when the
    // last save succeeded.
    int GetInitIndex() const { return m_init_index; }
    eInitState GetInitState() const { return m_init_state; }
    const std::vector<int>& GetEditList() const { return m_deck_set_edit_list; }
    // May return a list with fewer or more than two rows, so check the count before indexing. The
    // panel keeps ownership.
    const DeckRows* GetWorkingDeck(int deck_idx) const;
    bool IsFlag(eFlag flag) const { return m_flag && m_flag->Check(ToInt(flag)); }
    // The full name, or an empty string for a number outside the list.
    std::string GetDeckName(int deck_idx) const;

    // The placement rules on the two rows of one deck; a deck without two rows is left alone. Each tells what it
    // changed, so that the display can follow.
    enum class eCharaChange { None, One, Both };
    struct stCardPlace {
        int deck_slot = 0;
        int card_slot = 0;
    };
    static eCharaChange PlaceChara(DeckRows& rows, int deck_slot_idx, int64_t user_chara_id);
    static std::vector<stCardPlace> PlaceCardSet(DeckRows& rows, int deck_slot_idx, const CardIds& list);
    static void SwapDeckSetCharaData(DeckRows& rows, int deck_slot_idx1, int deck_slot_idx2);
    static void SwapDeckSetSupportCard(DeckRows& rows);
    static void SwapDeckSetSupportCardData(DeckRows& rows, int deck_slot1_idx, int card_slot1_idx, int deck_slot2_idx,
                                           int card_slot2_idx);
    static void GetExchangedList(DeckRows& rows, int deck_slot_idx, const CardIds& list);
    static std::array<int, 3> GetSettingSlotList(const DeckRows& rows, int deck_slot_idx, const CardIds& list,
                                                 bool check_same_slot);
    // Returns a reference, so a caller can write a card into the row through it; the const
    // overload below returns the id by value.
    static int64_t& CardOf(AppDbTable::AppUserDeckSetData& row, int card_slot);
    static int64_t CardOf(const AppDbTable::AppUserDeckSetData& row, int card_slot);

    /// The warning of a card set that takes cards from the other fighter; empty when it takes none.
    static std::string GetExchangeWarning(const DeckRows& rows, const CardIds& list,
                                          eSelectButtonStatusID selected_btn);

    void ChangeDeckSetCharaData(int deck_idx, int deck_slot_idx, int64_t user_chara_id);
    void ChangeDeckSetSupportCardData(int deck_idx, int deck_slot_idx, const Array<int>& user_support_card_id_list);
    void ChangeDeckSetSupportCardData(int deck_idx, int deck_slot_idx, int deck_card_slot,
                                      int64_t user_support_card_id);
    void InitializeDeckSetData(int deck_idx, int deck_slot_idx);

    // The display
    void ChangeMainCharaDispMode();
    void ChangePartnerCharaDispMode();
    void SetPageInfo(int page);
    // Callers must expect a negative result when no page can be told, and a number of DECK_MAX or
    // more, which they reduce to a deck by the remainder.
    int GetCurrentPage() const;
    void UpdateCurrentTag(int index);
    void SetActiveCurrentModel(bool state);
    void SetItemFilter(bool active);
    void SetTableViewFilterActive(bool active);

protected:
    /// The page of a deck while it is in view; null otherwise.
    Ref<AppTagEditMenuItem> GetItem(int deck_idx) const;

    void OnFrame() override;
    void OnAfterFrame() override;

    // For code that goes on to use both rows; null covers a missing copy, a missing deck and a
    // wrong row count alike.
    DeckRows* GetUsableDeck(int deck_idx);
    void SetButtonEnable(bool enable);
    /// Hands the tapped button to `OnTimerNotifyExec` again after `delay`.
    void PutOffTap(float delay, const std::any& obj);
    void SetFlag(eFlag flag, bool on);

    int DECK_MAX = DEFAULT_DECK_MAX;

    Ref<vqGui::AppTextComponent> TAG_NAME_COM;
    Ref<AppButton> TAG_NAME_EDIT_BTN;
    Ref<AppPageIconComponent> TAG_PAGE_COM;
    Ref<AppTableViewLayout> TABLE_VIEW_LAYOUT_COM;
    Ref<SceneObject> TABLE_VIEW_FILTER;
    Ref<SceneObject> OBJECT_PARENT;
    Ref<SceneObject> BACK_CANVAS_REGIST_PARENT_OBJ;
    Ref<Transform> MAIN_CHARA_POSITION;
    Ref<Transform> SUPPORT_CHARA_POSITION;

    int m_init_index = 0;
    int m_current_index = 0;
    // Keyed by deck number. The lists own copies of the rows, so edits stay here until a save and
    // are dropped by the next fresh entry.
    std::unique_ptr<vqDictionary<int, std::shared_ptr<DeckRows>>> m_deck_set_data_list;
    // Deck numbers in rising order, rebuilt from nothing at each CheckEditDeckData.
    std::vector<int> m_deck_set_edit_list;
    // Holds the centred deck when it is not m_init_index, and -1 when the current deck did not
    // change.
    int m_current_deck_edit = -1;
    // Indexed by deck number and filled once; a null pointer is what makes CreateDeckSetData read
    // the names again.
    std::unique_ptr<std::vector<std::string>> m_deck_name_list;
    stInitializeInfo m_initialize_info;
    // Filled just for the duration of a return: Initialize clears it at the start and Terminate
    // clears it too.
    stTransMenuInfo m_trans_menu_info;
    stTagEditCallbackInfo m_tag_edit_callback_info;
    // The short names of the two fighters on the page last tapped, replaced at each tap that
    // reaches a page.
    stTagCharacter m_current_tag_character;
    std::unique_ptr<vqFlag> m_flag;
    eInitState m_init_state = eInitState::None;

private:
    using Record = AppTagEditMenuItem::stSettingInfo;
    using stCharacterInfo = AppTagEditMenuItem::stCharacterInfo;
    using stCardInfo = AppTagEditMenuItem::stCardInfo;

    // The working copy and its changes
    void CreateDeckSetData();
    void ClearDeckData();
    void InitLocalDeckSetData();
    Rows<AppDbTable::AppUserDeckSetData> GetUserDeckSetData(int deck_idx);
    void RequestTagChange();
    void RequestTagNameUpdate();
    void OnEndDeckEdit(const std::string& code, const std::any& data);
    void OnErrorDeckEdit(const std::string& code, const std::any& data);
    void OnEndDeckNameEdit(const std::string& code, const std::any& data);
    void OnErrorDeckNameEdit(const std::string& code, const std::any& data);
    void RefreshAfterCards(int deck_idx, const std::vector<stCardPlace>& changed);

    // Taps
    void InitButtons();
    void OnTimerNotify(const std::any& obj);
    void OnSelectButtonLongPress(const AppButtonEvent::stEventInfo& info);
    Ref<AppTagEditMenuItem> FindItem(const Ref<SceneObject>& button) const;
    void RememberCharacters(const AppTagEditMenuItem& item);
    void OpenMessageBox(const std::string& text);
    void OpenMessageBoxYes(const std::string& message) { OpenMessageBox(message); }
    void CloseMessageBox(AppMessageBoxButton::eButtonID button);
    void InitWindow();
    void OnEndTagNameEdit(int button);

    // The display: DeckDisplay.cpp
    void InitSettingList();
    void InitTableView(const std::vector<Record>& records);
    void CreateCharacterInfo(stCharacterInfo& info, const std::shared_ptr<AppDbTable::AppUserDeckSetData>& row,
                             int deck_idx, int deck_slot_idx, Ref<Transform> base_position);
    void CreateSupportCardInfo(stCardInfo& info, const std::shared_ptr<AppDbTable::AppUserSupportCardData>& card);
    static stCondEffectInfo GetCondEffectInfo(const AppDbTable::AppMasterSkillData& skill);
    void InitializeCharacterParameter(AppTagEditMenuItem::stParameterInfo& parameter,
                                      const AppDbTable::AppUserDeckSetData& row);
    void RequestCreateCharacter(const std::shared_ptr<AppDbTable::AppMasterCharaData>& chara_master, int deck_idx,
                                int deck_slot_idx);
    void OnEndModelLoad(int handle, const std::shared_ptr<AppMenuPairCharacterInfo>& pair,
                        const AppMenuCharacterCreater::stRequestInfo& request);
    void CreateCharacter(int deck_idx, int deck_slot, const std::shared_ptr<AppMenuPairCharacterInfo>& pair);
    void ReleaseCharacterInfo(stCharacterInfo& info);
    void ReleaseModel(const std::shared_ptr<AppMenuPairCharacterInfo>& model);
    void ChangeModel(int deck_idx, bool change_main, bool change_support);
    void ChangeSupportCardIcon(int deck_idx, int deck_slot_idx, int card_slot_idx);
    void ReInitializeTagEditItem(int deck_idx);
    void ReleaseDisplay();

    // Paging: DeckDisplay.cpp
    void OnStartTouch(Vector2 position);
    void OnEndTouch(Vector2 position);
    bool IsPressTagEditItem() const;
    bool IsInTableViewLayout(Vector2 position) const;
    static Vector2 ConvertBasePosFromLBtoCC(Vector2 position);
    void OnEndMoveTableView(Ref<AppTableViewLayout> table_view);
    void UpdateTableView();
    void ClearScrollStatus();
    void StartPaging();

    std::vector<Record> m_setting_list;
    std::shared_ptr<vqList<Record>> m_list;
    std::shared_ptr<AppTagEditMenuItemInterface> m_interface;
    Ref<SceneObject> m_model_parent;
    int m_create_counter = 0;
    bool m_main_skill_name_disp = true;
    bool m_partner_skill_name_disp = true;

    // Null before InitFirst and after MenuEndRelease, which is why its users test it. Hide pauses
    // it and Disp resumes it.
    std::shared_ptr<AppTagEditMenuTouchInfo> m_touch_info;
    std::shared_ptr<AppMenuHttpReqUserDeckEdit> m_http_req_user_deck_edit;
    std::shared_ptr<AppMenuHttpReqUserDeckNameEdit> m_http_req_user_deck_name_edit;
    // The window and its component are set and cleared together. A null component makes a tap on
    // the rename button do nothing.
    Ref<SceneObject> m_tag_name_edit_wnd_obj;
    Ref<AppTagNameEditWindow> m_tag_name_edit_wnd_com;
    // The one waiting tap, or -1 when there is none; a handle must be replaced by -1 as soon as
    // its timer has fired or been deleted.
    int m_timer_handle = -1;
};
