/*
 * Carries the deck panel from first setup to release: it copies the stored decks, changes the
 * copy, and sends what differs to the server. Initialize picks one of two paths by the routine
 * number: a fresh entry rebuilds the copy and the table, while a return from another screen keeps
 * them and puts the player's choice in. A page tap goes from OnSelectButtonProcess through a timer
 * to OnTimerNotify, which calls the owner and leaves the number that the next Initialize reads.
 * SaveDeckData lets CheckEditDeckData compare copy and stored rows first. InitFirst must run
 * before Initialize.
 */
#include "menus/team/AppTagEditSubMenu.h"

#include <algorithm>

#include "app/AppApplicationManager.h"
#include "app/cache/AppShareCacheObject.h"
#include "app/helper/MenuLists.h"
#include "app/helper/MenuServices.h"
#include "app/hierarchy/AppHierarchy.h"
#include "app/room/AppRoomManager.h"
#include "app/time/AppTimerNotify.h"
#include "base/Text.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/object/vqSceneObject.h"
#include "menus/character/AppCharaDetailData.h"
#include "menus/team/AppTagNameEditWindow.h"
#include "net/http/requests/DeckRequests.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataContainer.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/icon/AppIconComponents.h"
#include "ui/screen/AppBGComponent.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/table/AppTableViewLayout.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppTagEditSubMenu);

namespace {

using Sub = AppTagEditSubMenu;
using eSelect = TagEdit::eSelectButtonStatusID;
using eItemButton = AppTagEditMenuItem::eButtonID;
using AppDbTable::AppUserDeckSetData;

// The front filter covers the screen for this long after a tap on a page, so a larger value delays
// the reaction to page buttons.
constexpr float TAP_DELAY = 0.066f;
constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;
constexpr char ONLINE_BATTLE_MESSAGE[] = "通信対戦中は変更出来ません";

/// The routine numbers with which the panel tells its owner where it sent the player.
enum class eHandedTo { None, CharaChange, CharaDetail, CardChange, CardDetail };

// Card order counts: cards 5, 7, 0 against 7, 5, 0 are a change even though the set is the same.
// The deck and slot numbers are not compared, so the caller must pair up the right rows.
bool SameSlot(const AppUserDeckSetData& a, const AppUserDeckSetData& b) {
    return a.user_chara_id == b.user_chara_id && a.user_support_card_id1 == b.user_support_card_id1 &&
           a.user_support_card_id2 == b.user_support_card_id2 && a.user_support_card_id3 == b.user_support_card_id3;
}

// Counts characters and not bytes, so a multi-byte name is never split inside a character. With a
// length of 10, a name of 12 characters keeps its first 10, and one of exactly 10 comes back
// unchanged.
std::string CutName(const std::string& name, int length) {
    const std::u32string characters = ToCharacters(name);
    return static_cast<int>(characters.size()) <= length
               ? name
               : FromCharacters(std::u32string_view(characters).substr(0, static_cast<size_t>(length)));
}

} // namespace

// The names are plain strings, so renaming a member here does not rename the field that goes by
// that string.
void Sub::Describe(Fields<Sub>& fields) {
    fields.Add("TAG_NAME_COM", &Sub::TAG_NAME_COM);
    fields.Add("TAG_NAME_EDIT_BTN", &Sub::TAG_NAME_EDIT_BTN);
    fields.Add("TAG_PAGE_COM", &Sub::TAG_PAGE_COM);
    fields.Add("TABLE_VIEW_LAYOUT_COM", &Sub::TABLE_VIEW_LAYOUT_COM);
    fields.Add("TABLE_VIEW_FILTER", &Sub::TABLE_VIEW_FILTER);
    fields.Add("OBJECT_PARENT", &Sub::OBJECT_PARENT);
    fields.Add("BACK_CANVAS_REGIST_PARENT_OBJ", &Sub::BACK_CANVAS_REGIST_PARENT_OBJ);
    fields.Add("MAIN_CHARA_POSITION", &Sub::MAIN_CHARA_POSITION);
    fields.Add("SUPPORT_CHARA_POSITION", &Sub::SUPPORT_CHARA_POSITION);
}

// The life of the panel

void Sub::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    // The flags exist from here until MenuEndRelease; outside that span SetFlag does nothing and
    // IsFlag answers false.
    m_flag = std::make_unique<vqFlag>();
    if (BACK_CANVAS_REGIST_PARENT_OBJ) AppHierarchy::RegistBackCanvas(BACK_CANVAS_REGIST_PARENT_OBJ, false);
    m_touch_info = Make<AppTagEditMenuTouchInfo>();
    m_touch_info->SetCallbacks(Bind(this, &Sub::OnStartTouch), Bind(this, &Sub::OnEndTouch));
    m_http_req_user_deck_edit = Make<AppMenuHttpReqUserDeckEdit>();
    m_http_req_user_deck_name_edit = Make<AppMenuHttpReqUserDeckNameEdit>();
    // A virtual call, made once the touch info and both request objects exist, so an override may
    // use them. The working copy has not been built yet at this point.
    InitFirstDerived(data);
    // Builds the copy ahead of the first Initialize, so GetWorkingDeck and
    // GetDeckSetDataResourceNameList already have decks to answer from. A fresh Initialize builds
    // it again.
    CreateDeckSetData();
    SetRno(0, 0, 0);
    CallOnStandby(this);
}

void Sub::InitFirstDerived(const std::any&) {
    const auto user = AppUserDataHelper::GetUserData();
    m_init_index = m_current_index = user ? user->cur_deck_idx : 0;
}

// A routine number other than None means that a tap or long press sent the player to another
// screen and this call is the return. That path must not rebuild the copy, or the unsaved changes
// in the other decks would be lost.
void Sub::Initialize(const std::any& data, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    // Emptied on both paths, so a choice handed back on an earlier return can't be applied again
    // when this call brings none.
    m_trans_menu_info.Clear();

    if (m_rno0 == ToInt(eHandedTo::None)) {
        m_initialize_info.Clear();
        // An argument of another type leaves the cleared defaults: the player's own current deck,
        // with edit off.
        if (const auto* info = std::any_cast<stInitializeInfo>(&data)) m_initialize_info = *info;
        ClearDeckData();
        // Runs after ClearDeckData, which sets both indexes to the player's current deck. Both are
        // replaced together, so opening the panel on a requested deck does not by itself count as
        // a change.
        if (m_initialize_info.current_deck_idx >= 0) {
            m_init_index = m_current_index = m_initialize_info.current_deck_idx;
        }
        SendMessageForDerivedClass(0);
        if (TAG_NAME_EDIT_BTN) TAG_NAME_EDIT_BTN->GetSceneObject()->SetActive(m_initialize_info.edit);
        if (m_flag) m_flag->Clear();
        m_init_state = eInitState::None;
        InitButtons();
        SetItemFilter(false);
        // Needs InitButtons to have run, since that call registers the rename button whose mode is
        // set here.
        SetButtonEnable(true);
        InitSettingList();
        InitTableView(m_setting_list);
    } else {
        if (const auto* info = std::any_cast<stTransMenuInfo>(&data)) m_trans_menu_info = *info;
        if (TAG_NAME_EDIT_BTN) TAG_NAME_EDIT_BTN->GetSceneObject()->SetActive(m_initialize_info.edit);
        // Works on m_current_index, which still holds the deck that was centred when the player
        // left, so the choice lands in that deck.
        InitLocalDeckSetData();
    }

    InitWindow();
    SetPageInfo(m_current_index);
    InitializeDerived(data, callback);
    Disp();
    // Back to None, so the next Initialize is a fresh entry unless a tap or long press sets
    // another number first.
    SetRno(0, 0, 0);
}

void Sub::InitButtons() {
    AppButtonEventManager& buttons = AppButtonEventManager::Instance();
    // A fresh entry can follow another one without Terminate in between; dropping the old group
    // first keeps the rename button from being registered twice.
    buttons.DeleteGroup(MENU_BUTTON_PRI);
    buttons.CreateGroup(MENU_BUTTON_PRI,
                        Bind(this, [this](AppButtonEvent::stEventInfo info) { OnSelectButtonProcess(info); }));
    if (TAG_NAME_EDIT_BTN) {
        buttons.RegistButton(MENU_BUTTON_PRI, ToInt(eButtonID::TagNameEdit), TAG_NAME_EDIT_BTN->GetSceneObject(),
                             AppButtonEvent::eButtonActionType::Button, LONG_PRESS_TIME, LONG_PRESS_BLUR);
    }
    InitButtonEvent(ITEM_BUTTON_PRI, false, Bind(this, &Sub::OnSelectButtonLongPress));
}

// Steps the start of the table forward by frames. While the layout still moves the state stays at
// TableViewInitWait; the first frame at rest lifts the filter and sets TableViewInitEnd; the frame
// after that reaches Completed, and from then on the centred page is read anew each frame.
void Sub::OnFrame() {
    AppScriptBaseMenuExtend::OnFrame();
    switch (m_init_state) {
        case eInitState::None: return;
        case eInitState::TableViewInitWait:
            if (TABLE_VIEW_LAYOUT_COM && TABLE_VIEW_LAYOUT_COM->IsNowMove()) return;
            m_init_state = eInitState::TableViewInitEnd;
            SetItemFilter(false);
            return;
        // Falls through so that the page info and the table are already updated in the frame that
        // completes the start.
        case eInitState::TableViewInitEnd: m_init_state = eInitState::Completed; [[fallthrough]];
        case eInitState::Completed:
            SetCurrentPageInfo();
            UpdateTableView();
            return;
    }
}

// Subclasses get their per-frame call once the table has settled, so Execute may count on a valid
// centred page state.
void Sub::OnAfterFrame() {
    if (m_init_state == eInitState::Completed) Execute();
}

// Gives back what Initialize took, but keeps the working copy and the request objects, which go in
// MenuEndRelease. It also resets the routine number: called while the player is on a selection
// screen, it turns the return into a fresh entry, and the choice made there is not applied.
void Sub::Terminate() {
    Hide();
    if (m_tag_name_edit_wnd_obj) {
        // The component belongs to the window object, so it is released before the object is
        // deleted.
        if (m_tag_name_edit_wnd_com) m_tag_name_edit_wnd_com->Release();
        AppShareCacheObject::Instance().DeleteObject(m_tag_name_edit_wnd_obj);
    }
    m_tag_name_edit_wnd_obj = nullptr;
    m_tag_name_edit_wnd_com = nullptr;
    SetRno(0, 0, 0);
    m_trans_menu_info.Clear();
    ReleaseDisplay();
    AppButtonEventManager::Instance().DeleteGroup(MENU_BUTTON_PRI);
    AppButtonEventManager::Instance().DeleteGroup(ITEM_BUTTON_PRI);
    // The exchange stores -1 along with the delete, so a second Terminate, such as the one inside
    // MenuEndRelease, does not delete the same timer again.
    if (m_timer_handle >= 0) AppTimerNotify::Delete(std::exchange(m_timer_handle, -1));
    if (BACK_CANVAS_REGIST_PARENT_OBJ && OBJECT_PARENT) {
        vqSceneObject::AddChild(OBJECT_PARENT, BACK_CANVAS_REGIST_PARENT_OBJ);
    }
    m_init_state = eInitState::None;
}

void Sub::MenuEndRelease() {
    AppScriptBaseMenuExtend::MenuEndRelease();
    // Runs before the members below are dropped, because Hide inside it still pauses the touch
    // info.
    Terminate();
    m_deck_set_data_list.reset();
    m_deck_set_edit_list.clear();
    m_deck_name_list.reset();
    m_current_deck_edit = -1;
    if (m_http_req_user_deck_edit) m_http_req_user_deck_edit->Release();
    if (m_http_req_user_deck_name_edit) m_http_req_user_deck_name_edit->Release();
    if (m_touch_info) m_touch_info->Release();
    m_touch_info = nullptr;
    m_flag.reset();
    MenuEndReleaseDerived();
}

void Sub::SetFlag(eFlag flag, bool on) {
    if (!m_flag) return;
    on ? m_flag->On(ToInt(flag)) : m_flag->Off(ToInt(flag));
}

// The player's data, through the hooks

std::shared_ptr<AppDbTable::AppUserCharaData> Sub::GetUserCharaData(int64_t id) {
    return AppUserDataContainer::GetInstance().GetUserCharaData(id);
}

std::shared_ptr<AppDbTable::AppUserSupportCardData> Sub::GetUserSupportCardData(int64_t id) {
    return AppUserDataContainer::GetInstance().GetUserSupportCardData(id);
}

Rows<AppUserDeckSetData> Sub::GetUserDeckSetDataList() {
    return AppUserDataHelper::GetUserDeckSetDataList();
}

// The working copy

void Sub::ClearDeckData() {
    // Throws unsaved changes away, since the copy is rebuilt from the stored rows. Without a user
    // row the panel falls back to deck 0.
    const auto user = AppUserDataHelper::GetUserData();
    m_init_index = m_current_index = user ? user->cur_deck_idx : 0;
    CreateDeckSetData();
}

// Fills one list per deck from 0 to DECK_MAX - 1. A deck without stored rows still gets an empty
// list, and stored rows with a deck number outside that range are left out.
void Sub::CreateDeckSetData() {
    m_current_deck_edit = -1;
    // Names are read once and then kept until MenuEndRelease; in between, OnEndDeckNameEdit keeps
    // the list up to date after a rename.
    if (!m_deck_name_list) {
        m_deck_name_list = std::make_unique<std::vector<std::string>>();
        for (int deck = 0; deck < DECK_MAX; ++deck) {
            m_deck_name_list->push_back(AppMenuHelper::GetUserDeckName(deck, true));
        }
    }
    if (!m_deck_set_data_list) {
        m_deck_set_data_list = std::make_unique<vqDictionary<int, std::shared_ptr<DeckRows>>>(DECK_MAX);
    } else {
        m_deck_set_data_list->Clear();
    }

    const Rows<AppUserDeckSetData> stored = GetUserDeckSetDataList();
    for (int deck = 0; deck < DECK_MAX; ++deck) {
        auto rows = std::make_shared<DeckRows>(DECK_CHARA_NUM);
        for (const auto& row : stored) {
            if (!row || row->deck_idx != deck) continue;
            // The row is copied and not shared. CheckEditDeckData finds changes by comparing the
            // two, so editing a shared row would change both sides and hide the edit.
            auto copy = std::make_shared<AppUserDeckSetData>();
            copy->CopyFrom(*row);
            rows->Add(std::move(copy));
        }
        // Puts slot 0 first and slot 1 second, whatever the stored order; later code takes
        // position 0 as the main fighter and position 1 as the partner. A negative difference
        // sorts a before b.
        rows->Sort([](const std::shared_ptr<AppUserDeckSetData>& a, const std::shared_ptr<AppUserDeckSetData>& b) {
            return a->deck_slot_idx - b->deck_slot_idx;
        });
        m_deck_set_data_list->Add(deck, std::move(rows));
    }
}

const Sub::DeckRows* Sub::GetWorkingDeck(int deck_idx) const {
    if (!m_deck_set_data_list) return nullptr;
    // The local shared pointer ends with this call, but the dictionary still owns the list. The
    // returned pointer stays good until the copy is cleared or rebuilt.
    const std::shared_ptr<DeckRows> rows = m_deck_set_data_list->Item(deck_idx);
    return rows.get();
}

// The stricter lookup, for callers that index rows 0 and 1 directly: a missing deck or one without
// exactly DECK_CHARA_NUM rows gives null.
Sub::DeckRows* Sub::GetUsableDeck(int deck_idx) {
    if (!m_deck_set_data_list) return nullptr;
    std::shared_ptr<DeckRows>* rows = m_deck_set_data_list->Find(deck_idx);
    return rows && *rows && (*rows)->GetCount() == DECK_CHARA_NUM ? rows->get() : nullptr;
}

// Collects the stored rows of one deck without copying them, so writing to a result writes to the
// player's data. A deck with no rows gives null.
Rows<AppUserDeckSetData> Sub::GetUserDeckSetData(int deck_idx) {
    std::vector<std::shared_ptr<AppUserDeckSetData>> rows;
    for (const auto& row : GetUserDeckSetDataList()) {
        if (row && row->deck_idx == deck_idx) rows.push_back(row);
    }
    return rows.empty() ? nullptr : Rows<AppUserDeckSetData>(rows);
}

std::string Sub::GetDeckName(int deck_idx) const {
    return m_deck_name_list && deck_idx >= 0 && deck_idx < static_cast<int>(m_deck_name_list->size())
               ? (*m_deck_name_list)[static_cast<size_t>(deck_idx)]
               : std::string();
}

// Puts the result of a selection screen into the centred deck. The status that came back names
// both the fighter's slot and the kind of choice; a status without a slot changes nothing.
void Sub::InitLocalDeckSetData() {
    const eSelect status = m_trans_menu_info.btn_status_id;
    const int slot = TagEdit::DeckSlotOf(status);
    if (slot < 0) return;
    if (!TagEdit::IsCardChange(status)) {
        // A null fighter means nothing was chosen, and the slot keeps the one it has.
        if (m_trans_menu_info.select_chara) {
            ChangeDeckSetCharaData(m_current_index, slot, m_trans_menu_info.select_chara->id);
        }
        return;
    }
    // Sent before the cards go in, so a subclass can act while the deck still holds the old ones.
    SendMessageForDerivedClass(3);
    ChangeDeckSetSupportCardData(m_current_index, slot, m_trans_menu_info.user_support_card_id_list);
}

// Puts a card set into the centred deck without a trip through Initialize. Statuses that are not
// card changes are ignored.
void Sub::SetMemory(const Array<int>& support_card_list, eSelectButtonStatusID status) {
    if (!TagEdit::IsCardChange(status)) return;
    ChangeDeckSetSupportCardData(m_current_index, TagEdit::DeckSlotOf(status), support_card_list);
}

// Fills the two results that IsEditDeckData reads. If the panel opened on deck 1 and deck 3 is now
// centred, m_current_deck_edit becomes 3 and the check answers true even when no slot differs.
bool Sub::CheckEditDeckData() {
    m_current_deck_edit = m_current_index != m_init_index ? m_current_index : -1;
    m_deck_set_edit_list.clear();
    for (int deck = 0; deck < DECK_MAX; ++deck) {
        const Rows<AppUserDeckSetData> stored = GetUserDeckSetData(deck);
        const DeckRows* working = GetWorkingDeck(deck);
        // Decks that lack two rows on either side are passed over and so never count as changed;
        // this also guards the direct indexing below.
        if (stored.Length() != DECK_CHARA_NUM || !working || working->GetCount() != DECK_CHARA_NUM) continue;
        const bool same = SameSlot(*stored[0], *(*working)[0]) && SameSlot(*stored[1], *(*working)[1]);
        if (!same) m_deck_set_edit_list.push_back(deck);
    }
    return IsEditDeckData();
}

// Saving and renaming

void Sub::SaveDeckData() {
    if (!m_deck_set_data_list) return;
    // With nothing to send, the owner still gets its end callback at once, so it can go on the
    // same way as after a real save.
    if (!CheckEditDeckData()) return m_tag_edit_callback_info.on_end_request();
    RequestTagChange();
}

// Sends both slots of a changed deck, even if just one of them differs. The edit list may be empty
// when the centred deck is the sole change; the request then carries no decks, just the new
// current index.
void Sub::RequestTagChange() {
    std::vector<AppHttpRequestUserDeckEdit::stDeckInfo> decks;
    for (const int deck : m_deck_set_edit_list) {
        const DeckRows* rows = GetUsableDeck(deck);
        if (!rows) continue;
        AppHttpRequestUserDeckEdit::stDeckInfo info;
        info.deck_idx = deck;
        info.deck_slot_list = Array<AppHttpRequestUserDeckEdit::stDeckSlotInfo>(DECK_CHARA_NUM);
        for (int slot = 0; slot < DECK_CHARA_NUM; ++slot) {
            const AppUserDeckSetData& row = *(*rows)[slot];
            // Positional initialisation: the order must match the fields of stDeckSlotInfo, slot
            // number first, then the fighter, then the three cards.
            info.deck_slot_list[slot] = {row.deck_slot_idx, row.user_chara_id, row.user_support_card_id1,
                                         row.user_support_card_id2, row.user_support_card_id3};
        }
        decks.push_back(std::move(info));
    }
    m_http_req_user_deck_edit->Request(Bind(this, &Sub::OnEndDeckEdit), Bind(this, &Sub::OnErrorDeckEdit), decks,
                                       m_current_index);
}

void Sub::OnEndDeckEdit(const std::string&, const std::any&) {
    // The deck that was current only counts as changed until the server has it.
    m_init_index = m_current_index;
    m_tag_edit_callback_info.on_end_request();
}

void Sub::OnErrorDeckEdit(const std::string&, const std::any&) {
    // A refused save leaves the player where it was, able to page and to try again.
    SetFlag(eFlag::PressSaveButton, false);
    // Undoes the input lock that IsPressedSaveButton set when the save began.
    SetEnableTableView(true);
    // This one error type also leaves for the title room; after other errors the panel stays open.
    if (m_http_req_user_deck_edit->GetErrorType() == AppMenuReqHttpFlowBase::eErrTypeID::ChangeTitleRoom) {
        AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::Title);
    }
}

void Sub::RequestTagNameUpdate() {
    // The window has been hidden by now, but its component still holds the typed text.
    // OnEndDeckNameEdit reads the name from the same place, so the window must live until the
    // reply.
    const std::string name = m_tag_name_edit_wnd_com ? m_tag_name_edit_wnd_com->GetTagName() : "";
    m_http_req_user_deck_name_edit->Request(Bind(this, &Sub::OnEndDeckNameEdit), Bind(this, &Sub::OnErrorDeckNameEdit),
                                            m_current_index, name);
}

void Sub::OnEndDeckNameEdit(const std::string&, const std::any&) {
    const std::string name = m_tag_name_edit_wnd_com ? m_tag_name_edit_wnd_com->GetTagName() : "";
    // Just the label is shortened. The list below keeps the full name, so the next rename starts
    // from the whole text.
    if (TAG_NAME_COM) TAG_NAME_COM->SetText(CutName(name, TAG_NAME_LENGTH));
    if (m_deck_name_list && m_current_index >= 0 && m_current_index < static_cast<int>(m_deck_name_list->size())) {
        (*m_deck_name_list)[static_cast<size_t>(m_current_index)] = name;
    }
}

void Sub::OnErrorDeckNameEdit(const std::string&, const std::any&) {
    if (m_http_req_user_deck_name_edit->GetErrorType() == AppMenuReqHttpFlowBase::eErrTypeID::ChangeTitleRoom) {
        AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::Title);
    }
}

// The name window

void Sub::InitWindow() {
    // Initialize calls this on both paths, so an existing window is kept. Terminate clears the
    // pointer, and the next Initialize then fetches it again.
    if (m_tag_name_edit_wnd_obj) return;
    m_tag_name_edit_wnd_obj = AppShareCacheObject::Instance().GetObject(NAME_WINDOW_PATH);
    if (!m_tag_name_edit_wnd_obj) return;
    vqSceneObject::AddChild(GetSceneObject(), m_tag_name_edit_wnd_obj);
    m_tag_name_edit_wnd_com = m_tag_name_edit_wnd_obj->GetComponent<AppTagNameEditWindow>();
    m_tag_name_edit_wnd_obj->SetActive(false);
}

// The window closes for whichever button was pressed; the request goes out for Save alone.
void Sub::OnEndTagNameEdit(int button) {
    if (m_tag_name_edit_wnd_com) m_tag_name_edit_wnd_com->Hide();
    if (button == ToInt(AppTagNameEditWindow::eButtonID::Save)) RequestTagNameUpdate();
}

// Taps on the pages

void Sub::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    // A move direction other than None means the finger is swiping between pages, and the press
    // that began the swipe must not count as a tap.
    if (!info.button || (m_touch_info && m_touch_info->GetMoveDirection() != AppTagEditMenuTouchInfo::eMoveDir::None)) {
        return;
    }
    if (TAG_NAME_EDIT_BTN && info.button == TAG_NAME_EDIT_BTN->GetSceneObject()) {
        if (m_tag_name_edit_wnd_com) {
            m_tag_name_edit_wnd_com->Show(GetDeckName(m_current_index), Bind(this, &Sub::OnEndTagNameEdit));
        }
        return;
    }
    // Goes up together with the timer and is taken down in OnTimerNotify, which makes that method
    // responsible for lifting it.
    AppFilterControl::ShowFrontFilter(AppFilterControl::eFilterType::Clear,
                                      AppFilterControl::eFrontFilterFlgID::ChangeMenu);
    PutOffTap(TAP_DELAY, info.button);
}

// Keeps one waiting tap at most: a second tap deletes the first one's timer, so just the later
// button is acted on.
void Sub::PutOffTap(float delay, const std::any& obj) {
    if (m_timer_handle >= 0) AppTimerNotify::Delete(m_timer_handle);
    m_timer_handle = AppTimerNotify::Add(delay, Bind(this, &Sub::OnTimerNotifyExec), obj);
}

Ref<AppTagEditMenuItem> Sub::FindItem(const Ref<SceneObject>& button) const {
    return button ? button->GetComponentInParent<AppTagEditMenuItem>(true) : nullptr;
}

// Takes the names from the page's own record. A fighter without detail data or master row leaves
// an empty name.
void Sub::RememberCharacters(const AppTagEditMenuItem& item) {
    m_current_tag_character.Clear();
    const Record setting = item.GetSettingInfo();
    const auto short_name = [](const stCharacterInfo& info) {
        const auto master = info.chara_detail_data ? info.chara_detail_data->GetCharaMaster() : nullptr;
        return master ? master->short_name : std::string();
    };
    m_current_tag_character.main_character_name = short_name(setting.main_character_info);
    m_current_tag_character.partner_character_name = short_name(setting.support_character_info);
}

void Sub::OnTimerNotify(const std::any& obj) {
    // The timer has fired, so its handle is spent. Clearing it first keeps PutOffTap and Terminate
    // from deleting it later.
    m_timer_handle = -1;
    // Comes before the checks below, so that a tap which leads nowhere still lifts the filter.
    AppFilterControl::HideFrontFilter(AppFilterControl::eFrontFilterFlgID::ChangeMenu);
    // The cast needs exactly the Ref<SceneObject> that OnSelectButtonProcess stored; a value of
    // another type ends the tap here.
    const auto* button = std::any_cast<Ref<SceneObject>>(&obj);
    const Ref<AppTagEditMenuItem> item = button ? FindItem(*button) : nullptr;
    if (!item) return;
    UpdateCurrentTag(item->GetIndex());
    RememberCharacters(*item);

    const DeckRows* working = GetWorkingDeck(m_current_index);
    // Holds a const DeckRows pointer into the working copy, not a copy of the rows. A receiver
    // must cast to exactly that type and must not keep it past a rebuild.
    const std::any rows = working ? std::any(working) : std::any();
    const auto select = [&](eSelect status, eHandedTo to) {
        // The owner is called before the number is set. Initialize and Terminate both reset the
        // number, so one of them run inside the callback can't wipe it.
        m_tag_edit_callback_info.on_select_item(status, rows);
        SetRno(ToInt(to), 0, 0);
    };
    switch (item->GetButtonID(*button)) {
        case eItemButton::MainCharaChange:
        case eItemButton::PartnerCharaChange: {
            // Guards the fighters alone; the card changes below stay open when edit is off.
            if (!m_initialize_info.edit) return OpenMessageBox(ONLINE_BATTLE_MESSAGE);
            const bool main = item->GetButtonID(*button) == eItemButton::MainCharaChange;
            return select(main ? eSelect::MainCharaChange : eSelect::SubCharaChange, eHandedTo::CharaChange);
        }
        case eItemButton::MainMemoryChange:
            select(eSelect::MainCard1Change, eHandedTo::CardChange);
            // Follows the owner's callback, so a subclass hears of the card screen after the owner
            // was asked for it.
            return SendMessageForDerivedClass(2);
        case eItemButton::PartnerMemoryChange:
            select(eSelect::SubCard1Change, eHandedTo::CardChange);
            return SendMessageForDerivedClass(2);
        case eItemButton::MainCardDispChange: return ChangeMainCharaDispMode();
        case eItemButton::PartnerCardDispChange: return ChangePartnerCharaDispMode();
        default: return;
    }
}

// Opens details instead of a change, and without the delay that a tap gets. If the hook finds no
// fighter or card, neither the callback nor the routine number is touched and the player stays on
// the page.
void Sub::OnSelectButtonLongPress(const AppButtonEvent::stEventInfo& info) {
    if (!info.button || (m_touch_info && m_touch_info->GetMoveDirection() != AppTagEditMenuTouchInfo::eMoveDir::None)) {
        return;
    }
    if (TAG_NAME_EDIT_BTN && info.button == TAG_NAME_EDIT_BTN->GetSceneObject()) return;
    if (!m_tag_edit_callback_info.on_long_press_item) return;
    const Ref<AppTagEditMenuItem> item = FindItem(info.button);
    if (!item) return;
    UpdateCurrentTag(item->GetIndex());
    const DeckRows* rows = GetUsableDeck(m_current_index);
    if (!rows) return;

    const eItemButton id = item->GetButtonID(info.button);
    const auto chara = [&](int slot, eSelect status) {
        if (const auto found = GetUserCharaData((*rows)[slot]->user_chara_id)) {
            m_tag_edit_callback_info.on_long_press_item(status, found);
            SetRno(ToInt(eHandedTo::CharaDetail), 0, 0);
        }
    };
    const auto card = [&](int slot, int card_slot) {
        if (const auto found = GetUserSupportCardData(CardOf(*(*rows)[slot], card_slot))) {
            if (info.style_com) info.style_com->PlaySound(0, true);
            const eSelect first = slot == 0 ? eSelect::MainCard1Change : eSelect::SubCard1Change;
            // Counts on the three card statuses of a fighter being consecutive. For PartnerCard_3
            // the offset is 2, so slot 1 is read at card slot 2 and the status is SubCard1Change
            // plus 2.
            m_tag_edit_callback_info.on_long_press_item(static_cast<eSelect>(ToInt(first) + card_slot), found);
            SetRno(ToInt(eHandedTo::CardDetail), 0, 0);
        }
    };
    // The card slot that the button is of, counted from the first button of its kind.
    const auto of = [id](eItemButton first) { return ToInt(id) - ToInt(first); };
    switch (id) {
        case eItemButton::MainCharaDetail:
        case eItemButton::MainModelCharaDetail: return chara(0, eSelect::MainCharaChange);
        case eItemButton::PartnerCharaDetail:
        case eItemButton::PartnerModelCharaDetail: return chara(1, eSelect::SubCharaChange);
        case eItemButton::MainCard_1:
        case eItemButton::MainCard_2:
        case eItemButton::MainCard_3: return card(0, of(eItemButton::MainCard_1));
        case eItemButton::PartnerCard_1:
        case eItemButton::PartnerCard_2:
        case eItemButton::PartnerCard_3: return card(1, of(eItemButton::PartnerCard_1));
        // A slot's skill label is a part of the slot: it shows the slot's card, as the card's picture does.
        case eItemButton::MainCardSkill_1:
        case eItemButton::MainCardSkill_2:
        case eItemButton::MainCardSkill_3: return card(0, of(eItemButton::MainCardSkill_1));
        case eItemButton::PartnerCardSkill_1:
        case eItemButton::PartnerCardSkill_2:
        case eItemButton::PartnerCardSkill_3: return card(1, of(eItemButton::PartnerCardSkill_1));
        default: return;
    }
}

void Sub::OpenMessageBox(const std::string& text) {
    AppMessageBox::ShowYes("", text, Bind(this, &Sub::CloseMessageBox));
}

void Sub::CloseMessageBox(AppMessageBoxButton::eButtonID) {
    // The box is looked up by its callback, so this binding must stay the same as the one in
    // OpenMessageBox.
    AppMessageBox::Hide(AppMessageBox::GetHandle(Bind(this, &Sub::CloseMessageBox)));
}

void Sub::SetCurrentPageInfo() {
    const int page = GetCurrentPage();
    // A negative page means none can be told, and the last known deck stays current.
    if (page < 0) return;
    // The page number can run past the decks: with six decks, page 8 shows deck 2.
    m_current_index = page % DECK_MAX;
    SetPageInfo(m_current_index);
}

void Sub::SetComponentActive(bool active) {
    SetItemFilter(!active);
    SetButtonEnable(active);
}

std::shared_ptr<AppDbTable::AppUserDeckData> Sub::GetUserDeckData(int deck_idx) const {
    for (const auto& deck : AppUserDataHelper::GetUserDeckDataList()) {
        if (deck && deck->deck_idx == deck_idx) return deck;
    }
    return nullptr;
}

// Copies the name alone into the stored deck; a deck number that is not stored is ignored.
void Sub::SetUserDeckData(int deck_idx, const AppDbTable::AppUserDeckData& deck_data) {
    if (const auto stored = GetUserDeckData(deck_idx)) stored->deck_name = deck_data.deck_name;
}

// Writes into the stored rows and leaves the working copy alone, so the next CheckEditDeckData
// compares against the new values. The source is picked by the row's slot number and not by its
// place in the list.
void Sub::SetUserDeckSetData(int deck_idx, const AppUserDeckSetData& deck_set_data1,
                             const AppUserDeckSetData& deck_set_data2) {
    for (const auto& row : GetUserDeckSetDataList()) {
        if (!row || row->deck_idx != deck_idx || row->deck_slot_idx < 0 || row->deck_slot_idx > 1) continue;
        const AppUserDeckSetData& source = row->deck_slot_idx == 0 ? deck_set_data1 : deck_set_data2;
        row->user_chara_id = source.user_chara_id;
        row->user_support_card_id1 = source.user_support_card_id1;
        row->user_support_card_id2 = source.user_support_card_id2;
        row->user_support_card_id3 = source.user_support_card_id3;
    }
}

// Fighters without a row or master data are skipped, and one used in several decks is listed once
// for each use, so positions in the result do not map to decks.
std::vector<std::string> Sub::GetDeckSetDataResourceNameList() {
    std::vector<std::string> names;
    for (int deck = 0; deck < DECK_MAX; ++deck) {
        const DeckRows* rows = GetWorkingDeck(deck);
        for (int slot = 0; rows && slot < rows->GetCount(); ++slot) {
            const auto chara = GetUserCharaData((*rows)[slot]->user_chara_id);
            const auto master = chara ? chara->GetCharaMaster() : nullptr;
            if (master) names.push_back(master->resource_idstr);
        }
    }
    return names;
}

// The owner's switches

void Sub::IsPressedSaveButton(bool) {
    // A setter in spite of its name: it stops paging while a save is on its way, so the deck that
    // is sent as current can't be swiped away.
    if (TABLE_VIEW_LAYOUT_COM) TABLE_VIEW_LAYOUT_COM->SetActiveInput(false);
    SetFlag(eFlag::PressSaveButton, true);
}

// Resets the touch state as well, in both directions, so a touch begun before the switch is not
// carried over; SetTableViewScrollDisable changes the input alone.
void Sub::SetEnableTableView(bool enable) {
    if (TABLE_VIEW_LAYOUT_COM) TABLE_VIEW_LAYOUT_COM->SetActiveInput(enable);
    if (m_touch_info) m_touch_info->Initialize();
}

void Sub::SetTableViewScrollDisable(bool disable) {
    if (TABLE_VIEW_LAYOUT_COM) TABLE_VIEW_LAYOUT_COM->SetActiveInput(!disable);
}

bool Sub::IsTableViewMoving() const {
    return TABLE_VIEW_LAYOUT_COM && TABLE_VIEW_LAYOUT_COM->IsNowMove();
}

// Reaches the rename button alone. The page buttons belong to ITEM_BUTTON_PRI and are covered by
// the item filter instead.
void Sub::SetButtonEnable(bool enable) {
    AppButtonEventManager::Instance().ButtonStyleEvent().SetStyleButtonModeEnable(
        false, MENU_BUTTON_PRI, ToInt(eButtonID::TagNameEdit), enable, true, true);
}

// Show and hide

void Sub::Disp() {
    AppMenuHelper::ChangeMenuBG(AppBGComponent::eBgId::Pattern, AppBGComponent::eImageType::SunsetSkyDiffer);
    SetActive(true);
    SetActiveInput(true);
    if (m_model_parent) m_model_parent->SetActive(true);
    SetActiveCurrentModel(true);
    if (m_touch_info) {
        // Hide pauses the touch info, so it is resumed here first. On the very first display there
        // is no pause to undo, hence the test.
        if (m_touch_info->IsPause()) m_touch_info->Resume();
        m_touch_info->Initialize();
    }
}

void Sub::Hide() {
    // Touches stop first, so no new swipe can begin while the scroll state is being cleared. The
    // working copy and the routine number are not reset here, which is what lets a selection
    // screen return to the same edits.
    if (m_touch_info) m_touch_info->Pause();
    if (m_model_parent) m_model_parent->SetActive(false);
    SetActiveCurrentModel(false);
    ClearScrollStatus();
    SetActiveInput(false);
    SetActive(false);
}
