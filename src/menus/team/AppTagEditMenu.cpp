/*
 * Edits the player's teams: the deck list sits in a sub-menu, and four more menus, for picking and
 * viewing characters and support cards, are created on first use and shown in its place.
 * m_menu_status_id tells which one is in front and steers back, saving and re-entry. A pick
 * returns through OnReceiveMessage to Initialize, which passes it to the deck list under the slot
 * kept in m_btn_status_id. Leaving with unsaved changes asks first, and in a multiplayer room a
 * second question may follow. A save marks the user data for reloading when the editor hides or is
 * released.
 */
#include "menus/team/AppTagEditMenu.h"

#include "app/AppApplicationManager.h"
#include "app/cache/AppShareCacheObject.h"
#include "app/hierarchy/AppHierarchy.h"
#include "app/time/AppTimerNotify.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "app/widgets/AppSideMenu.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/object/vqSceneObject.h"
#include "menus/character/AppCharaDetailData.h"
#include "menus/character/AppCharacterIconTableViewLayout.h"
#include "menus/character/AppMenuCharacterList.h"
#include "menus/character/detail/AppMenuCharacterDetail.h"
#include "menus/shop/gem/AppGemShopPopup.h"
#include "menus/supportcard/AppMenuSupportCardDetail.h"
#include "menus/team/AppTagEditMenuSuppourtCardList.h"
#include "menus/team/AppTagEditSubMenu.h"
#include "menus/team/AppTagEditWindow.h"
#include "menus/title/tutorial/AppMenuTutorialHelpPopup.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "storage/AppLocalize.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataContainer.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/icon/AppMenuIcon.h"
#include "ui/screen/AppFilterControl.h"

REGISTER_TYPE(AppTagEditMenu);

namespace {

using Menu = AppTagEditMenu;
using eSelect = TagEdit::eSelectButtonStatusID;
using eWindowButton = AppTagEditWindow::eButtonID;
using eState = Menu::eMenuStateID;
using AppDbTable::AppUserDeckSetData;

constexpr char CHARACTER_LIST_PATH[] = "Blueprints/CharacterList/CharacterList";
constexpr char SUPPORT_CARD_SELECT_PATH[] = "Blueprints/TagEdit/SupportCardSelect";
constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;

constexpr int TEXT_CHARACTER_LIST_TITLE = 1701;
constexpr int TEXT_SUPPORT_CARD_TITLE = 1801;
constexpr int TEXT_LEAVE_ROOM = 1303;

constexpr int CHARACTER_CONDITION_BUTTONS = 27;
constexpr int CARD_RARITY_BUTTONS = 7;
constexpr int CARD_CONDITION_BUTTONS = 63;

bool IsNetActive() {
    return AppNetContainerStatusManager::Instance().IsActivateNet();
}

bool IsGemShopOpen() {
    return AppSideMenu::GetNowActiveMode() == AppSideMenu::eActiveMode::WaitGemPop;
}

/// The deck's two rows, as the deck list hands them over.
const AppTagEditSubMenu::DeckRows* DeckRowsOf(const std::any& data) {
    // The any holds a pointer to the rows, not a copy, so the sender must keep them alive during
    // the call. Another type, a null pointer or a row count other than DECK_CHARA_NUM gives null,
    // and callers then go on without deck data.
    const auto* rows = std::any_cast<const AppTagEditSubMenu::DeckRows*>(&data);
    return rows && *rows && (*rows)->GetCount() == AppTagEditSubMenu::DECK_CHARA_NUM ? *rows : nullptr;
}

} // namespace

void Menu::Describe(Fields<Menu>& fields) {
    fields.Add("SAVE_BTN_OBJ", &Menu::SAVE_BTN_OBJ);
    fields.Add("CHANGE_DISP_MODE_BTN_OBJ", &Menu::CHANGE_DISP_MODE_BTN_OBJ);
    fields.Add("LEFT_ARROW_BUTTON_COM", &Menu::LEFT_ARROW_BUTTON_COM);
    fields.Add("RIGHT_ARROW_BUTTON_COM", &Menu::RIGHT_ARROW_BUTTON_COM);
}

// Set-up

void Menu::InitFirst(const std::any& data) {
    // The pointer form of any_cast gives null on another type instead of throwing, so the settings
    // are then left as they are.
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    InitFirstDerived(data);
    AppMenuIcon::GetInstance().Load();

    InitButtonEvent(MENU_BUTTON_PRI, false);
    AppButtonEventManager& buttons = AppButtonEventManager::Instance();
    // Absent objects are skipped, so a blueprint without one of these buttons still sets up. The
    // arrows are held as components and are registered by their scene objects, which is also what
    // OnSelectButtonProcess compares.
    const auto regist = [&](const Ref<SceneObject>& object, eButtonID id) {
        if (object) {
            buttons.RegistButton(MENU_BUTTON_PRI, ToInt(id), object, AppButtonEvent::eButtonActionType::Button,
                                 LONG_PRESS_TIME, LONG_PRESS_BLUR);
        }
    };
    regist(SAVE_BTN_OBJ, eButtonID::Save);
    regist(CHANGE_DISP_MODE_BTN_OBJ, eButtonID::DispModeChange);
    regist(LEFT_ARROW_BUTTON_COM ? LEFT_ARROW_BUTTON_COM->GetSceneObject() : nullptr, eButtonID::LeftArrow);
    regist(RIGHT_ARROW_BUTTON_COM ? RIGHT_ARROW_BUTTON_COM->GetSceneObject() : nullptr, eButtonID::RightArrow);

    if (!m_tag_edit_window_obj) {
        m_tag_edit_window_obj = AppShareCacheObject::Instance().GetObject(AppTagEditWindow::PATH);
        m_tag_edit_window_com =
            m_tag_edit_window_obj ? m_tag_edit_window_obj->GetComponent<AppTagEditWindow>() : nullptr;
        if (m_tag_edit_window_obj) m_tag_edit_window_obj->SetActive(false);
    }
    ResetEntry();
    m_chara_detail_data = nullptr;
    // TagEdit here is what makes the next Initialize count as a first entry.
    m_menu_status_id = eState::TagEdit;
    SetStatus(eStatusID::Standby);
    CallOnStandby(this);
}

// Drops the chosen slot and both save flags but leaves m_init_info alone; ResetEntry clears that
// as well.
void Menu::Clear() {
    m_btn_status_id = eSelect::None;
    m_update_user_data = false;
    m_side_menu_save = false;
}

void Menu::ResetEntry() {
    Clear();
    m_init_info.Clear();
}

void Menu::Initialize(const std::any& data, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    // Initialize serves two routes, told apart by the state left behind. TagEdit means that the
    // editor is being opened, so the entry data is reset and read. CharacterList or
    // SupportCardList means that a pick is coming back, so m_init_info from the opening is kept
    // and only the pick is taken. The answer is stored now because the state is reset further
    // down.
    const bool first_entry = m_menu_status_id == eState::TagEdit;
    if (first_entry) {
        ResetEntry();
        if (const auto* info = std::any_cast<stInitializeInfo>(&data)) m_init_info = *info;
    } else if (const auto* info = std::any_cast<stTransMenuInfo>(&data)) {
        m_trans_menu_info = *info;
    }

    if (SAVE_BTN_OBJ) SAVE_BTN_OBJ->SetActive(!m_init_info.disable_edit);
    InitializeDerived(data, callback);
    SetEnableButton(true);
    InitTagEditSubMenu();
    if (m_tag_edit_sub_menu_com) {
        if (first_entry) {
            m_tag_edit_sub_menu_com->Initialize(
                AppTagEditSubMenu::stInitializeInfo{m_init_info.current_deck_idx, !m_init_info.disable_edit, this},
                nullptr);
        } else {
            // Tells the deck list which slot was tapped and what was picked for it. One of the two
            // picks is null: a character comes without card ids, and card ids come without a
            // character.
            m_tag_edit_sub_menu_com->Initialize(
                AppTagEditSubMenu::stTransMenuInfo{m_btn_status_id, m_trans_menu_info.select_chara,
                                                   m_trans_menu_info.user_support_card_id_list},
                nullptr);
        }
        m_tag_edit_sub_menu_com->SetTagEditCallbackInfo({
            .on_start_flick = Bind(this, &Menu::OnStartFlick),
            .on_end_flick = Bind(this, &Menu::OnEndFlick),
            .on_end_request = Bind(this, &Menu::OnEndSaveRequest),
            .on_select_item = Bind(this, &Menu::OnSelectMenuItemButton),
            .on_long_press_item = Bind(this, &Menu::OnLongPressMenuItemButton),
            .on_change_component_active = Bind(this, &Menu::OnChangeComponentActive),
        });
    }
    // Reset only after the route has been used above. Callers that bring back a pick must
    // therefore call Initialize before anything else sets this state to TagEdit, or the pick would
    // be taken for a first entry and m_init_info would be lost.
    m_menu_status_id = eState::TagEdit;

    const bool help = AppApplicationManager::IsEndTutorial() &&
                      AppMenuTutorialHelpPopup::IsDispYet(AppMenuTutorialHelpPopup::Id::TagEdit);
    // While the status is TutorialPopup, OnFrame asks for the help popup and OnBackMenu refuses
    // the back key, since it acts only when Active.
    SetStatus(help ? eStatusID::TutorialPopup : eStatusID::Active);
}

void Menu::OnFrame() {
    AppScriptBaseMenuExtend::OnFrame();
    if (GetStatus() != eStatusID::TutorialPopup) return;
    AppMenuTutorialHelpPopup::GetInstance().OpenTutorialHelpPopupIfEnabled(
        AppMenuTutorialHelpPopup::Id::TagEdit, Bind(this, &Menu::OnEndTutorialPopup), false);
}

Menu::CallbackInfo Menu::MakeSubMenuCallbacks() {
    // Makes a new callbacks object at each call. The sub-menus thus share the same handlers but
    // not the same object, and OnReceiveMessage tells them apart by the sender.
    const auto callbacks = Make<cCallbackInfo>();
    callbacks->onInitialized = Bind(this, &Menu::OnInitializedMenu);
    callbacks->onSelBackEnd = Bind(this, &Menu::OnSelectReturnEnd);
    callbacks->onSelEnd = Bind(this, &Menu::OnSelectEndMenu);
    callbacks->onErrEnd = Bind(this, &Menu::OnErrorMenu);
    callbacks->onEvent = Bind(this, &Menu::OnEventMenu);
    callbacks->onSendMessage = Bind(this, &Menu::OnReceiveMessage);
    return callbacks;
}

// The sub-menus

template <class Sub>
Ref<Sub> Menu::CreateSubMenu(const char* path, Ref<SceneObject>& obj, Ref<Sub>& com, bool select_component) {
    // Creates a menu once: a component made earlier is returned at once. obj and com are written
    // only after the component has been found, so a failed attempt leaves both untouched and the
    // next call tries again.
    if (com) return com;
    const Ref<SceneObject> object = AppShareCacheObject::Instance().GetMenuObject(path);
    if (!object) return nullptr;
    Ref<Sub> menu;
    // The choice is made at compile time because GetSupportCardSelectMenu returns a support card
    // list, which could not be assigned to a Ref of the other menu types.
    if constexpr (std::is_same_v<Sub, AppTagEditMenuSuppourtCardList>) {
        menu = select_component ? GetSupportCardSelectMenu(object) : object->GetComponent<Sub>();
    } else {
        menu = object->GetComponent<Sub>();
    }
    if (!menu) {
        // Without its component the object is of no use, and no member refers to it yet, so it has
        // to be deleted here.
        AppShareCacheObject::Instance().DeleteObject(object);
        return nullptr;
    }
    obj = object;
    com = menu;
    menu->SetParentComponent(this);
    if constexpr (std::is_same_v<Sub, AppMenuSupportCardDetail>) menu->SetDefault();
    menu->InitFirst(stSettingInfo{MakeSubMenuCallbacks(), {}});
    AppHierarchy::RegistMenu(object, AppUIHelper::eRectTransformType::StretchFill, false);
    // Stays inactive until ShowSubMenu brings it up, so creating a menu does not show it over the
    // editor.
    object->SetActive(false);
    return menu;
}

void Menu::InitTagEditSubMenu() {
    if (!m_tag_edit_sub_menu_com) {
        m_tag_edit_sub_menu_obj = AppShareCacheObject::Instance().GetMenuObject(AppTagEditSubMenu::BACK_PATH);
        if (!m_tag_edit_sub_menu_obj) return;
        AppHierarchy::RegistMenuFullRange(m_tag_edit_sub_menu_obj, AppUIHelper::eRectTransformType::StretchFill, false);
        m_tag_edit_sub_menu_com = GetTagEditSubMenu(m_tag_edit_sub_menu_obj);
        if (!m_tag_edit_sub_menu_com) return;
        m_tag_edit_sub_menu_com->InitFirst(m_setting_info);
    }
}

Ref<AppTagEditSubMenu> Menu::GetTagEditSubMenu(Ref<SceneObject> obj) {
    return TakeMenuComponent<AppTagEditSubMenu>(obj);
}

Ref<AppTagEditMenuSuppourtCardList> Menu::GetSupportCardSelectMenu(Ref<SceneObject> obj) {
    return TakeMenuComponent<AppTagEditMenuSuppourtCardList>(obj);
}

void Menu::InitFirstSupportCardListMenu(const std::any&) {
    CreateSubMenu(SUPPORT_CARD_SELECT_PATH, m_support_card_list_menu_obj, m_support_card_list_menu_com, true);
}

std::shared_ptr<AppDbTable::AppUserCharaData> Menu::GetUserCharaData(int64_t search_id) {
    return AppUserDataContainer::GetInstance().GetUserCharaData(search_id);
}

std::shared_ptr<AppDbTable::AppUserSupportCardData> Menu::GetUserSupportCardData(int64_t search_id) {
    return AppUserDataContainer::GetInstance().GetUserSupportCardData(search_id);
}

void Menu::ShowSubMenu(const Ref<AppScriptBaseMenuBaseExtend>& menu) {
    if (!menu) return;
    menu->SetActiveInput(true);
    menu->SetDisp(true);
}

void Menu::HideSubMenu(const Ref<AppScriptBaseMenuBaseExtend>& menu) {
    if (!menu) return;
    menu->SetActiveInput(false);
    menu->SetDisp(false);
}

void Menu::HideSubMenu() {
    HideSubMenu(m_character_list_menu_com);
    // Hides the four menus without asking which is in front; those not created yet are null and
    // are skipped by the overload.
    HideSubMenu(m_character_detail_menu_com);
    HideSubMenu(m_support_card_list_menu_com);
    HideSubMenu(m_support_card_detail_menu_com);
}

void Menu::SetTagEditMenuActive(bool active) {
    // The editor, the return button and the deck list go on and off together. Menus that replace
    // the editor call this with false first, and each way back ends with true.
    SetActive(active);
    SetReturnButtonActive(active);
    if (m_tag_edit_sub_menu_com) m_tag_edit_sub_menu_com->SetDisp(active);
}

void Menu::SetReturnButtonActive(bool active) {
    // The gem shop puts the button back itself when it closes.
    if (active && Shop::AppGemShop::IsShow()) return;
    active ? AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu) : AppMenuReturnButton::Hide({});
}

void Menu::OnSelectMenuItemButton(eSelectButtonStatusID status, const std::any& data) {
    // Kept beyond this call: InitCharacterList reads it to tell main from sub, and Initialize and
    // SaveDeckData later use it as the slot that the pick belongs to.
    m_btn_status_id = status;
    AppFilterControl::ShowFrontFilter(AppFilterControl::eFilterType::Clear,
                                      AppFilterControl::eFrontFilterFlgID::ChangeMenu);
    // The filter put up above covers the change of menus. It comes down by the timer and not at
    // the end of this method, so it stays for CHANGE_FILTER_SHOW_WAIT whichever case runs below.
    AppTimerNotify::Add(CHANGE_FILTER_SHOW_WAIT, Bind(this, &Menu::OnTimerNotifyExec));
    switch (status) {
        case eSelect::MainCharaChange:
        case eSelect::SubCharaChange:
            SetTagEditMenuActive(false);
            InitCharacterList(data);
            return ShowSubMenu(m_character_list_menu_com);
        case eSelect::MainCard1Change:
        case eSelect::MainCard2Change:
        case eSelect::MainCard3Change:
            SetTagEditMenuActive(false);
            // Deck slot 0 is the main character. The card slot is the distance from the first card
            // status, so MainCard3Change gives 2 and MainCard1Change gives 0. This needs the three
            // statuses to have consecutive values.
            InitSupportCardList(data, 0, ToInt(status) - ToInt(eSelect::MainCard1Change));
            return ShowSubMenu(m_support_card_list_menu_com);
        case eSelect::SubCard1Change:
        case eSelect::SubCard2Change:
        case eSelect::SubCard3Change:
            SetTagEditMenuActive(false);
            // The same reckoning for the partner in deck slot 1: SubCard2Change gives card slot 1.
            InitSupportCardList(data, 1, ToInt(status) - ToInt(eSelect::SubCard1Change));
            return ShowSubMenu(m_support_card_list_menu_com);
        case eSelect::None: return;
    }
}

void Menu::OnTimerNotifyExec(const std::any&) {
    AppFilterControl::HideFrontFilter(AppFilterControl::eFrontFilterFlgID::ChangeMenu);
}

void Menu::OnLongPressMenuItemButton(eSelectButtonStatusID status, const std::any& data) {
    // A long press opens the detail of what is in the slot. Unlike a tap it leaves m_btn_status_id
    // alone, and an empty slot or data of another type does nothing.
    if (status == eSelect::MainCharaChange || status == eSelect::SubCharaChange) {
        const auto* chara = std::any_cast<std::shared_ptr<AppDbTable::AppUserCharaData>>(&data);
        if (chara && *chara) ShowCharacterDetail(*chara);
    } else if (TagEdit::IsCardChange(status)) {
        const auto* card = std::any_cast<std::shared_ptr<AppDbTable::AppUserSupportCardData>>(&data);
        if (card && *card) ShowSupportCardDetail(*card);
    }
}

void Menu::ShowCharacterDetail(const std::shared_ptr<AppDbTable::AppUserCharaData>& chara) {
    // Stock is called only while there is no detail menu yet. If it fails, the method leaves
    // before the editor is hidden, so the player stays where they were.
    if (!m_character_detail_menu_com &&
        !AppMenuCharacterDetail::Stock(this, Bind(this, &Menu::OnSelectReturnEnd), m_character_detail_menu_obj,
                                       m_character_detail_menu_com)) {
        return;
    }
    SetTagEditMenuActive(false);
    // The data of the character viewed before is disposed of here, since its pointer is about to
    // be replaced; MenuEndRelease does the same for the last one.
    if (m_chara_detail_data) m_chara_detail_data->Dispose();
    m_chara_detail_data = std::make_shared<AppCharaDetailData>(chara.get());
    m_character_detail_menu_com->Initialize(AppMenuCharacterDetail::stSetting{m_chara_detail_data, false},
                                            MakeSubMenuCallbacks());
    m_menu_status_id = eState::CharacterDetail;
    ShowSubMenu(m_character_detail_menu_com);
}

void Menu::ShowSupportCardDetail(const std::shared_ptr<AppDbTable::AppUserSupportCardData>& card) {
    if (!CreateSubMenu(AppMenuSupportCardDetail::BLUEPRINT_PATH, m_support_card_detail_menu_obj,
                       m_support_card_detail_menu_com, false)) {
        return;
    }
    SetTagEditMenuActive(false);
    m_support_card_detail_menu_com->Initialize(card, MakeSubMenuCallbacks());
    m_menu_status_id = eState::SupportCardDetail;
    ShowSubMenu(m_support_card_detail_menu_com);
    // SetTagEditMenuActive(false) above also took the return button away, so it is shown again for
    // the card's detail.
    SetReturnButtonActive(true);
}

void Menu::InitCharacterList(const std::any& data) {
    CreateSubMenu(CHARACTER_LIST_PATH, m_character_list_menu_obj, m_character_list_menu_com, false);
    if (!m_character_list_menu_com) return;

    std::vector<int> chara_ids;
    if (const AppTagEditSubMenu::DeckRows* rows = DeckRowsOf(data)) {
        for (int slot = 0; slot < rows->GetCount(); ++slot) {
            // A slot without a row, or with a character that the player's data does not have, is
            // left out, so the list holds up to one id per deck slot and may be empty.
            if (const auto chara = (*rows)[slot] ? GetUserCharaData((*rows)[slot]->user_chara_id) : nullptr) {
                chara_ids.push_back(chara->chara_id);
            }
        }
    }
    // Counts from 1, unlike the deck slots of the card list, which count from 0.
    m_character_list_menu_com->SetSelectCharacterIndex(m_btn_status_id == eSelect::MainCharaChange ? 1 : 2);
    AppMenuCharacterList::stWorkInfo work;
    work.mode = AppMenuCharacterList::eMode::Edit;
    work.filter_setting = {.menu_type = ToInt(AppMenuSortFilterWindow::eMenuType::CharacterSelect),
                           .filter_button_flag = 0,
                           .condition_button_flag = CHARACTER_CONDITION_BUTTONS};
    work.title = AppLocalize::GetMsg(TEXT_CHARACTER_LIST_TITLE);
    work.icon_frame_id_list = chara_ids;
    work.chara_label_id_list = chara_ids;
    m_character_list_menu_com->Initialize(work, MakeSubMenuCallbacks());
    // From here back goes to the character list, and the next Initialize counts as the return of a
    // pick.
    m_menu_status_id = eState::CharacterList;
}

void Menu::InitSupportCardList(const std::any& data, int deck_slot_idx, int card_slot_idx) {
    InitFirstSupportCardListMenu({});
    // Only upper bounds are tested, so callers must pass indices that are not negative: cards 0 to
    // 2, deck slots 0 to 1.
    if (!m_support_card_list_menu_com || card_slot_idx > 2 || deck_slot_idx > 1) return;

    AppTagEditMenuSuppourtCardList::stWorkInfo work;
    work.mode = AppMenuConst::eSupportCardMenuMode::Edit;
    // Without deck rows the list still opens, but the current cards, the ids in use and works_id
    // keep their defaults.
    if (const AppTagEditSubMenu::DeckRows* rows = DeckRowsOf(data)) {
        std::array<Array<int>, 2> kinds;
        std::array<Array<int>, 2> cards;
        for (int slot = 0; slot < rows->GetCount(); ++slot) {
            kinds[static_cast<size_t>(slot)] = Array<int>(3);
            cards[static_cast<size_t>(slot)] = Array<int>(3);
            const AppUserDeckSetData& row = *(*rows)[slot];
            for (int card = 0; card < 3; ++card) {
                const auto user_card = GetUserSupportCardData(AppTagEditSubMenu::CardOf(row, card));
                // Two tables run in parallel, indexed by deck slot and card slot: kinds holds the
                // card's master id, cards the id of the player's own copy. If the copy with id 41
                // is of card 7, the slot gets 7 in kinds and 41 in cards. An empty slot gets 0 in
                // both.
                kinds[static_cast<size_t>(slot)][card] = user_card ? user_card->support_card_id : 0;
                cards[static_cast<size_t>(slot)][card] = user_card ? static_cast<int>(user_card->id) : 0;
            }
        }
        const auto chara = GetUserCharaData((*rows)[deck_slot_idx]->user_chara_id);
        const auto master = chara ? chara->GetCharaMaster() : nullptr;
        // Taken from the character who would use the card, and also given to the filter below. It
        // is 0 when the character or its master row is not found.
        work.works_id = master ? master->works_id : 0;
        work.user_suppout_card_id = kinds[static_cast<size_t>(deck_slot_idx)][card_slot_idx];
        work.main_support_card_id_list = kinds[0];
        work.main_user_support_card_id_list = cards[0];
        work.partner_support_card_id_list = kinds[1];
        work.partner_user_support_card_id_list = cards[1];
    }
    work.filter_setting = {.menu_type = ToInt(AppMenuSortFilterWindow::eMenuType::SupportCardSelect),
                           .filter_button_flag = CARD_RARITY_BUTTONS,
                           .condition_button_flag = CARD_CONDITION_BUTTONS,
                           .works_id = work.works_id};
    work.title = AppLocalize::GetMsg(TEXT_SUPPORT_CARD_TITLE);
    work.select_chara_slot = deck_slot_idx;
    work.select_card_slot = card_slot_idx;
    m_support_card_list_menu_com->Initialize(work, MakeSubMenuCallbacks());
    m_menu_status_id = eState::SupportCardList;
}

// Choices that come back

void Menu::OnReceiveMessage(Ref<Component> sender, int id, const std::any& data) {
    if (!sender) return;
    if (m_character_list_menu_com && sender == m_character_list_menu_com) {
        if (id != ToInt(AppMenuCharacterList::eSendMessageID::SelectDecision)) return;
        std::shared_ptr<AppDbTable::AppUserCharaData> chara;
        if (const auto* cell = std::any_cast<Ref<AppCharacterIconTableViewLayout>>(&data); cell && *cell) {
            const auto chara_data = (*cell)->GetSettingInfo().chara_data;
            // The cell knows the character only by its id, so the player's own row is looked up
            // here. With no usable cell chara stays null, and the editor still comes back.
            if (chara_data) chara = AppUserDataHelper::GetUserCharaData(chara_data->chara_id);
        }
        HideSubMenu(m_character_list_menu_com);
        // Runs while the state is still CharacterList, which makes Initialize treat this as a
        // returning pick. The editor is shown only afterwards, once the deck list has received the
        // character.
        Initialize(stTransMenuInfo{chara, nullptr}, nullptr);
        SetTagEditMenuActive(true);
        return;
    }
    if (m_support_card_list_menu_com && sender == m_support_card_list_menu_com) {
        if (id == ToInt(AppTagEditMenuSuppourtCardList::eSendMessageID::SelectDecision)) SetMemory();
    }
}

void Menu::SetMemory() {
    // Copies the card ids out of the list and passes them to the deck list by the route of a
    // returning pick. Both a decision in the list and Save in its confirm window end up here. The
    // decks themselves are saved separately, by SaveDeckData.
    if (m_support_card_list_menu_com) m_set_support_card_id_list = m_support_card_list_menu_com->GetSupportCardIdList();
    Initialize(stTransMenuInfo{nullptr, m_set_support_card_id_list}, nullptr);
    HideSubMenu(m_support_card_list_menu_com);
    SetTagEditMenuActive(true);
}

bool Menu::OnSelectReturnEnd(Ref<Component>, const std::any&) {
    // Back without a pick: the menu in front is hidden and the editor shown again without
    // Initialize, so the deck list is not set up anew. The switch must come before the state is
    // reset, as the state names the menu to hide.
    switch (m_menu_status_id) {
        case eState::CharacterList: HideSubMenu(m_character_list_menu_com); break;
        case eState::CharacterDetail: HideSubMenu(m_character_detail_menu_com); break;
        case eState::SupportCardList: HideSubMenu(m_support_card_list_menu_com); break;
        case eState::SupportCardDetail: HideSubMenu(m_support_card_detail_menu_com); break;
        case eState::TagEdit: break;
    }
    SetTagEditMenuActive(true);
    m_menu_status_id = eState::TagEdit;
    return true;
}

// Buttons, back and saving

void Menu::SetEnableButton(bool enable) {
    // The save button, the return button and the side menu are switched together, so none of the
    // three stays usable while the others are off.
    AppButtonEventManager::Instance().ButtonStyleEvent().SetStyleButtonModeEnable(
        false, MENU_BUTTON_PRI, ToInt(eButtonID::Save), enable, true, true);
    AppMenuReturnButton::Enable(enable);
    AppSideMenu::SetButtonEnable(enable);
}

void Menu::SetEnableTableView(bool enable) {
    if (m_tag_edit_sub_menu_com) m_tag_edit_sub_menu_com->SetEnableTableView(enable);
}

void Menu::EndMenuTrans() {
    CallOnSelBackEnd(this, {});
}

void Menu::ShowTagEditWindow(Delegate<void(int)> callback) {
    if (!m_tag_edit_window_com) return;
    // Hands the button on as an int, the form that the handlers take; each casts it back to
    // eWindowButton.
    m_tag_edit_window_com->Show(Bind(this, [callback](eWindowButton button) { callback(ToInt(button)); }));
}

void Menu::HideTagEditWindow(int) {
    if (m_tag_edit_window_com) m_tag_edit_window_com->Hide();
}

bool Menu::CheckEditDeckData() const {
    // Judges only the menu in front, for the back key. The card list counts only while its detail
    // is closed, because back then closes the detail and loses no picks.
    switch (m_menu_status_id) {
        case eState::SupportCardList:
            return m_support_card_list_menu_com && !m_support_card_list_menu_com->IsDetailMenu() &&
                   m_support_card_list_menu_com->CheckEditDeckData();
        case eState::TagEdit: return m_tag_edit_sub_menu_com && m_tag_edit_sub_menu_com->CheckEditDeckData();
        default: return false;
    }
}

bool Menu::CheckEditDeckDataForSideMenu() const {
    if (!m_tag_edit_sub_menu_com) return false;
    // Leaving by the side menu drops everything at once, so the decks and the open card list both
    // count. With a deck changed earlier and the card list open but untouched, CheckEditDeckData
    // gives false while this gives true.
    const bool decks = m_tag_edit_sub_menu_com->CheckEditDeckData();
    const bool slots = m_menu_status_id == eState::SupportCardList && m_support_card_list_menu_com &&
                       m_support_card_list_menu_com->CheckEditDeckData();
    return decks || slots;
}

bool Menu::OnBackMenu() {
    if (GetStatus() != eStatusID::Active) return false;
    switch (m_menu_status_id) {
        case eState::TagEdit:
            // While the deck list is still scrolling the key is refused, before anything is
            // switched off.
            if (m_tag_edit_sub_menu_com && m_tag_edit_sub_menu_com->IsTableViewMoving()) return false;
            // Held still while the window is up. Close in that window switches it on again; the
            // other two answers lead out of the editor.
            SetEnableTableView(false);
            CheckEditDeckData() ? ShowTagEditWindow(Bind(this, &Menu::OnClickSaveConfirmWindowButton)) : EndMenuTrans();
            return true;
        case eState::CharacterList:
            if (m_character_list_menu_com) m_character_list_menu_com->OnBackMenu();
            return true;
        case eState::CharacterDetail:
            if (m_character_detail_menu_com) m_character_detail_menu_com->OnBackMenu();
            return true;
        case eState::SupportCardDetail:
            if (m_support_card_detail_menu_com) m_support_card_detail_menu_com->OnBackMenu();
            return true;
        case eState::SupportCardList:
            // Changed picks are asked about before the list closes. If there are none, or its
            // detail is open, the list handles the key itself.
            if (CheckEditDeckData()) {
                ShowTagEditWindow(Bind(this, &Menu::OnClickMemorySettingConfirmWindow));
            } else if (m_support_card_list_menu_com) {
                m_support_card_list_menu_com->OnBackMenu();
            }
            return true;
    }
    return true;
}

void Menu::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    if (!info.button) return;
    if (SAVE_BTN_OBJ && info.button == SAVE_BTN_OBJ) {
        if (m_tag_edit_sub_menu_com) {
            // The press is reported even when the scrolling deck list stops the save on the next
            // line.
            m_tag_edit_sub_menu_com->IsPressedSaveButton(true);
            if (m_tag_edit_sub_menu_com->IsTableViewMoving()) return;
        }
        return SaveDeckData();
    }
    if (LEFT_ARROW_BUTTON_COM && info.button == LEFT_ARROW_BUTTON_COM->GetSceneObject()) {
        if (m_tag_edit_sub_menu_com) m_tag_edit_sub_menu_com->ScrollLeft();
        return;
    }
    if (RIGHT_ARROW_BUTTON_COM && info.button == RIGHT_ARROW_BUTTON_COM->GetSceneObject()) {
        if (m_tag_edit_sub_menu_com) m_tag_edit_sub_menu_com->ScrollRight();
    }
}

void Menu::SaveDeckData() {
    if (!m_tag_edit_sub_menu_com) return;
    if (m_menu_status_id == eState::SupportCardList && m_support_card_list_menu_com) {
        // With the card list still in front, as when leaving by the side menu, its picks have not
        // reached the decks yet. They are put into the tapped slot first, or the save would go
        // without them.
        m_tag_edit_sub_menu_com->SetMemory(m_support_card_list_menu_com->GetSupportCardIdList(), m_btn_status_id);
    }
    m_tag_edit_sub_menu_com->SaveDeckData();
}

void Menu::OnEndSaveRequest() {
    // Only noted here; Hide or MenuEndRelease does the reloading.
    m_update_user_data = true;
    if (!m_side_menu_save) return EndMenuTrans();
    if (m_init_info.is_multi) {
        // m_side_menu_save stays set while the question about the room is open, because its
        // handler reads the flag to learn that the save step is over.
        if (IsNetActive()) return OpenTransRoomMessageBox();
        return AnswerTransition(true);
    }
    m_side_menu_save = false;
    AnswerTransition(true);
}

void Menu::OnClickSaveConfirmWindowButton(int button) {
    HideTagEditWindow(button);
    switch (static_cast<eWindowButton>(button)) {
        // Cancel leaves without saving. Save leaves too, but only when OnEndSaveRequest reports
        // the end of the request. Close stays in the editor.
        case eWindowButton::Cancel: return EndMenuTrans();
        case eWindowButton::Save: return SaveDeckData();
        case eWindowButton::Close: return SetEnableTableView(true);
    }
}

void Menu::OnClickMemorySettingConfirmWindow(int button) {
    HideTagEditWindow(button);
    switch (static_cast<eWindowButton>(button)) {
        case eWindowButton::Cancel:
            // Cancel here means leaving the card list without its picks, while Save takes them
            // into the decks and returns to the editor. Close stays in the list with the picks as
            // they are.
            if (m_support_card_list_menu_com) m_support_card_list_menu_com->OnBackMenu();
            return;
        case eWindowButton::Save: return SetMemory();
        case eWindowButton::Close: return;
    }
}

void Menu::OnClickSupportCardSaveConfirmButton(AppMessageBoxButton::eButtonID button) {
    AppMessageBox::Hide(AppMessageBox::GetHandle(Bind(this, &Menu::OnClickSupportCardSaveConfirmButton)));
    if (button != AppMessageBoxButton::eButtonID::Yes) return;
    HideSubMenu(m_support_card_list_menu_com);
    Initialize(stTransMenuInfo{nullptr, m_set_support_card_id_list}, nullptr);
    SetTagEditMenuActive(true);
}

// Leaving by the side menu

bool Menu::OnExternalTransitionMenuEvent(OnRevMenuExternalTrans prg, const std::type_info& type, const std::any& data) {
    // prg is moved away here, so answers given later go through m_on_rev_menu_trans in
    // AnswerTransition. The method returns true when the change of screen may go ahead, and false
    // while a window is open whose handler will answer.
    AppScriptBaseMenuExtend::OnExternalTransitionMenuEvent(std::move(prg), type, data);
    SetEnableTableView(false);

    if (m_parent_component && type == m_parent_component->GetType().id) {
        // The control itself asks, as after a lost connection.
        if (!IsNetActive()) AppNetContainerStatusManager::Instance().RequestDisactivateNet();
        AnswerTransition(true);
        return true;
    }
    // Unsaved changes are asked about before the room. With both, the player sees the save window
    // first and the question about leaving the room only after saving or dropping the changes.
    if (CheckEditDeckDataForSideMenu()) {
        m_side_menu_save = true;
        ShowTagEditWindow(Bind(this, &Menu::OnEndSaveMessageBoxExternalTransition));
        return false;
    }
    if (m_init_info.is_multi) {
        if (IsNetActive()) {
            OpenTransRoomMessageBox();
            return false;
        }
        return true;
    }
    // Nothing stands in the way, so the deck list that was stopped at the start is released again.
    SetEnableTableView(true);
    return true;
}

void Menu::AnswerTransition(bool is_trans) {
    if (m_on_rev_menu_trans) m_on_rev_menu_trans(is_trans, m_ex_data);
}

void Menu::OnEndSaveMessageBoxExternalTransition(int button) {
    HideTagEditWindow(button);
    switch (static_cast<eWindowButton>(button)) {
        case eWindowButton::Cancel:
            // The flag is deliberately not cleared on this path: the room question needs it to
            // know that the changes were dropped. Outside a room it is cleared and the transition
            // goes ahead.
            if (m_init_info.is_multi && IsNetActive()) return OpenTransRoomMessageBox();
            m_side_menu_save = false;
            return AnswerTransition(true);
        case eWindowButton::Save: return SaveDeckData();
        case eWindowButton::Close:
            m_side_menu_save = false;
            // Closing the window calls the transition off: the caller is told no, and the deck
            // list can be scrolled again.
            AnswerTransition(false);
            return SetEnableTableView(true);
    }
}

void Menu::OpenTransRoomMessageBox() {
    AppMessageBox::ShowConfirm("", AppLocalize::GetMsg(TEXT_LEAVE_ROOM),
                               Bind(this, &Menu::OnEndMessageBoxExternalTransition));
}

void Menu::OnEndMessageBoxExternalTransition(AppMessageBoxButton::eButtonID button) {
    // An equal binding identifies the box that OpenTransRoomMessageBox opened with this handler,
    // and it is hidden only if it is up.
    const auto handler = Bind(this, &Menu::OnEndMessageBoxExternalTransition);
    if (AppMessageBox::IsActiveWindowHandle(handler)) AppMessageBox::Hide(AppMessageBox::GetHandle(handler));
    // Reads and clears the flag in one step, so no later transition inherits it. It is true after
    // a save or a drop in the save window, and false when there was nothing to save. That decides
    // below whether No closes the editor or lets the player go on editing.
    const bool saved = std::exchange(m_side_menu_save, false);
    if (button == AppMessageBoxButton::eButtonID::Yes) {
        AppNetContainerStatusManager::Instance().RequestDisactivateNet();
        return AnswerTransition(true);
    }
    if (saved) {
        // The teams are saved or dropped already: the editor closes back to the lobby, which stays.
        AppSideMenu::CancelWaitMode();
        AppSideMenu::Close();
        return EndMenuTrans();
    }
    // No changes were involved, so a refusal simply returns to the editor with the deck list
    // working again.
    AnswerTransition(false);
    SetEnableTableView(true);
}

// Show, hide and release

void Menu::Disp() {
    SetActive(true);
    // While the side menu waits on the gem popup the return button is left alone.
    if (!IsGemShopOpen()) SetReturnButtonActive(true);
}

void Menu::Hide() {
    SetReturnButtonActive(false);
    HideSubMenu();
    if (m_tag_edit_sub_menu_com) m_tag_edit_sub_menu_com->Terminate();
    SetActive(false);
    // The exchange clears the mark, so if MenuEndRelease follows Hide the data is not reloaded
    // twice for one save.
    if (std::exchange(m_update_user_data, false)) ReloadUserData();
    // A hidden editor starts over: the next Initialize is a first entry again.
    m_menu_status_id = eState::TagEdit;
}

void Menu::ReleaseSubMenu(Ref<SceneObject>& obj, Ref<AppScriptBaseMenuBaseExtend> com) {
    // The menu releases its own things while its object still exists; only then is the object
    // taken from its parent and deleted.
    if (com) com->MenuEndRelease();
    if (obj) {
        vqSceneObject::RemoveParent(obj);
        AppShareCacheObject::Instance().DeleteObject(obj);
    }
    // obj is a reference, so this clears the caller's member. com is a copy converted to the base
    // type, which is why MenuEndRelease clears the component members itself.
    obj = nullptr;
}

void Menu::MenuEndRelease() {
    AppScriptBaseMenuExtend::MenuEndRelease();
    ReleaseSubMenu(m_support_card_detail_menu_obj, m_support_card_detail_menu_com);
    ReleaseSubMenu(m_support_card_list_menu_obj, m_support_card_list_menu_com);
    ReleaseSubMenu(m_character_detail_menu_obj, m_character_detail_menu_com);
    ReleaseSubMenu(m_character_list_menu_obj, m_character_list_menu_com);
    ReleaseSubMenu(m_tag_edit_sub_menu_obj, m_tag_edit_sub_menu_com);
    m_support_card_detail_menu_com = nullptr;
    m_support_card_list_menu_com = nullptr;
    m_character_detail_menu_com = nullptr;
    m_character_list_menu_com = nullptr;
    m_tag_edit_sub_menu_com = nullptr;
    // The confirm window is not one of the sub-menus, so it is deleted directly, without a
    // MenuEndRelease call.
    if (m_tag_edit_window_obj) AppShareCacheObject::Instance().DeleteObject(m_tag_edit_window_obj);
    m_tag_edit_window_obj = nullptr;
    m_tag_edit_window_com = nullptr;
    AppMenuIcon::GetInstance().Release();
    // Removes the whole group that InitFirst filled, so no registration is left for buttons that
    // are going away.
    AppButtonEventManager::Instance().DeleteGroup(MENU_BUTTON_PRI);
    if (std::exchange(m_update_user_data, false)) ReloadUserData();
    if (m_chara_detail_data) m_chara_detail_data->Dispose();
    m_chara_detail_data = nullptr;
    MenuEndReleaseDerived();
    m_menu_status_id = eState::TagEdit;
    SetStatus(eStatusID::Invalid);
}

void Menu::ReloadUserData() {
    // Every later screen reads the teams as the server now has them.
    AppUserDataHelper::UnloadUserSupportCardDataList();
    // Both lists are unloaded before either is loaded, so the new decks are not read next to
    // support cards from before the save.
    AppUserDataHelper::UnloadUserDeckData();
    AppUserDataHelper::LoadUserDeckData();
    AppUserDataHelper::LoadUserSupportCardDataList(true, true);
}
