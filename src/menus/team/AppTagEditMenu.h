#pragma once

#include <memory>

#include "app/menu/AppScriptBaseMenuBase.h"
#include "engine/scene/SceneObject.h"
#include "menus/team/TagEditTypes.h"
#include "ui/dialog/AppMessageBox.h"

class AppButton;
class AppCharaDetailData;
class AppMenuCharacterDetail;
class AppMenuCharacterList;
class AppMenuSupportCardDetail;
class AppTagEditMenuSuppourtCardList;
class AppTagEditSubMenu;
class AppTagEditWindow;
namespace AppDbTable {
class AppUserCharaData;
class AppUserSupportCardData;
} // namespace AppDbTable

/// The team editor. The player pages through the six teams, changes a team's fighters and cards on the screens that it
/// opens over itself, looks at a fighter or a card in full, and saves; leaving with unsaved changes asks first. Room
/// TagEdit runs it, and the lobbies open it as one of their menus.
class AppTagEditMenu : public AppScriptBaseMenuExtend {
public:
    static constexpr int MENU_BUTTON_PRI = 251;
    static constexpr float CHANGE_FILTER_SHOW_WAIT = 0.1f;
    static constexpr char FRONT_PATH[] = "Blueprints/TagEdit/TagEditMenuFront";

    enum class eStatusID { Invalid, Standby, Active, MenuEnd, TutorialPopup };
    enum class eMenuStateID { TagEdit, CharacterList, CharacterDetail, SupportCardList, SupportCardDetail };
    enum class eButtonID { Back, Stop, Save, Decide, DispModeChange, RightArrow, LeftArrow };
    enum class eSendMessageID { SelectReturn };
    enum class eDispMode { SkillName, SkillEffect, Max };
    using eSelectButtonStatusID = TagEdit::eSelectButtonStatusID;

    /// How an opener sets the menu up.
    struct stInitializeInfo {
        void Clear() { *this = {}; }

        int current_deck_idx = -1; ///< The deck in the centre at first; -1 for the player's current deck.
        bool disable_edit = false; ///< Look only: no saving, and fighters can't be changed.
        bool is_multi = false;     ///< In a lobby with a room of players, which leaving the screen leaves too.
    };

    /// What a selection screen hands back.
    struct stTransMenuInfo {
        void Clear() { *this = {}; }

        std::shared_ptr<AppDbTable::AppUserCharaData> select_chara;
        Array<int> user_support_card_id_list; ///< The player's cards by slot, 0 for an empty one.
    };

    static void Describe(Fields<AppTagEditMenu>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;
    bool OnExternalTransitionMenuEvent(OnRevMenuExternalTrans prg, const std::type_info& type,
                                       const std::any& data) override;

    // For the tutorial's menu
    virtual void InitFirstDerived(const std::any& /*data*/) {}
    virtual void InitFirstSupportCardListMenu(const std::any& data);
    virtual void InitializeDerived(const std::any& /*data*/, CallbackInfo /*callback*/) {}
    virtual void MenuEndReleaseDerived() {}
    virtual void OnTimerNotifyExec(const std::any& obj);
    virtual Ref<AppTagEditSubMenu> GetTagEditSubMenu(Ref<SceneObject> obj);
    virtual Ref<AppTagEditMenuSuppourtCardList> GetSupportCardSelectMenu(Ref<SceneObject> obj);
    virtual std::shared_ptr<AppDbTable::AppUserCharaData> GetUserCharaData(int64_t search_id);
    virtual std::shared_ptr<AppDbTable::AppUserSupportCardData> GetUserSupportCardData(int64_t search_id);
    virtual void SetReturnButtonActive(bool active);

    void Clear();
    void SetMenuStatusId(int id) { m_menu_status_id = static_cast<eMenuStateID>(id); }
    void SetSideMenuSave(bool save) { m_side_menu_save = save; }
    void SetEnableButton(bool enable);
    void SetEnableTableView(bool enable);
    void EndMenuTrans();
    void ShowTagEditWindow(Delegate<void(int)> callback);
    void HideTagEditWindow(int id);

    bool CheckEditDeckData() const;
    bool CheckEditDeckDataForSideMenu() const;

    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }
    eMenuStateID GetMenuStateId() const { return m_menu_status_id; }
    const stInitializeInfo& GetInitInfo() const { return m_init_info; }
    Ref<AppTagEditSubMenu> GetSubMenu() const { return m_tag_edit_sub_menu_com; }
    Ref<AppTagEditMenuSuppourtCardList> GetSupportCardList() const { return m_support_card_list_menu_com; }

protected:
    void OnFrame() override;

    /// The menu of that class on an object that may carry several, which are all switched off but that one.
    template <class T>
    static Ref<T> TakeMenuComponent(const Ref<SceneObject>& obj) {
        if (!obj) return nullptr;
        const auto menus = obj->GetComponents<AppScriptBaseMenuBaseExtend>();
        if (menus.size() > 1) {
            for (const auto& menu : menus) menu->SetEnabled(false);
        }
        const auto found = obj->GetComponent<T>();
        if (found) found->SetEnabled(true);
        return found;
    }

    Ref<SceneObject> SAVE_BTN_OBJ;
    Ref<SceneObject> CHANGE_DISP_MODE_BTN_OBJ;
    Ref<AppButton> LEFT_ARROW_BUTTON_COM;
    Ref<AppButton> RIGHT_ARROW_BUTTON_COM;

private:
    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }
    void ResetEntry();
    CallbackInfo MakeSubMenuCallbacks();

    // The sub-menus
    void InitTagEditSubMenu();
    template <class Menu>
    Ref<Menu> CreateSubMenu(const char* path, Ref<SceneObject>& obj, Ref<Menu>& com, bool select_component);
    void InitCharacterList(const std::any& data);
    void InitSupportCardList(const std::any& data, int deck_slot_idx, int card_slot_idx);
    void ShowCharacterDetail(const std::shared_ptr<AppDbTable::AppUserCharaData>& chara);
    void ShowSupportCardDetail(const std::shared_ptr<AppDbTable::AppUserSupportCardData>& card);
    void ShowSubMenu(const Ref<AppScriptBaseMenuBaseExtend>& menu);
    void HideSubMenu(const Ref<AppScriptBaseMenuBaseExtend>& menu);
    void HideSubMenu();
    void ReleaseSubMenu(Ref<SceneObject>& obj, Ref<AppScriptBaseMenuBaseExtend> com);
    void SetTagEditMenuActive(bool active);
    void ReloadUserData();

    // What the sub-menus and the deck list report
    void OnInitializedMenu(Ref<Component>) {}
    bool OnSelectReturnEnd(Ref<Component> sender, const std::any& data);
    void OnSelectEndMenu(const std::any&) {}
    void OnErrorMenu(const std::any&) {}
    void OnEventMenu(const std::any&) {}
    void OnReceiveMessage(Ref<Component> sender, int id, const std::any& data);
    void OnReceiveMesCharacterDetail(Ref<Component>, int, const std::any&) {}
    void OnReceiveMesSupportCardDetail(Ref<Component>, int, const std::any&) {}
    void SetMemory();
    void OnStartFlick() { SetEnableButton(false); }
    void OnEndFlick() { SetEnableButton(true); }
    void OnEndSaveRequest();
    void OnSelectMenuItemButton(eSelectButtonStatusID status, const std::any& data);
    void OnLongPressMenuItemButton(eSelectButtonStatusID status, const std::any& data);
    void OnChangeComponentActive(bool active) { SetEnableButton(active); }

    // Leaving
    void SaveDeckData();
    void OnClickSaveConfirmWindowButton(int button);
    void OnClickMemorySettingConfirmWindow(int button);
    void OnEndSaveMessageBoxExternalTransition(int button);
    void OnClickSupportCardSaveConfirmButton(AppMessageBoxButton::eButtonID button);
    void OpenTransRoomMessageBox();
    void OnEndMessageBoxExternalTransition(AppMessageBoxButton::eButtonID button);
    void AnswerTransition(bool is_trans);
    void OnEndTutorialPopup() { SetStatus(eStatusID::Active); }

    Ref<SceneObject> m_tag_edit_sub_menu_obj;
    Ref<AppTagEditSubMenu> m_tag_edit_sub_menu_com;
    Ref<SceneObject> m_character_list_menu_obj;
    Ref<AppMenuCharacterList> m_character_list_menu_com;
    Ref<SceneObject> m_character_detail_menu_obj;
    Ref<AppMenuCharacterDetail> m_character_detail_menu_com;
    Ref<SceneObject> m_support_card_list_menu_obj;
    Ref<AppTagEditMenuSuppourtCardList> m_support_card_list_menu_com;
    Ref<SceneObject> m_support_card_detail_menu_obj;
    Ref<AppMenuSupportCardDetail> m_support_card_detail_menu_com;
    Ref<SceneObject> m_tag_edit_window_obj;
    Ref<AppTagEditWindow> m_tag_edit_window_com;

    stInitializeInfo m_init_info;
    stTransMenuInfo m_trans_menu_info;
    eSelectButtonStatusID m_btn_status_id = eSelectButtonStatusID::None;
    Array<int> m_set_support_card_id_list;
    bool m_side_menu_save = false;
    bool m_update_user_data = false;
    std::shared_ptr<AppCharaDetailData> m_chara_detail_data;
    eMenuStateID m_menu_status_id = eMenuStateID::TagEdit;
};
