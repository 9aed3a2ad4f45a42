/*
 * Runs the menu in which a fighter's support cards are chosen: a grid of the user's cards, the
 * deck slots above which they are placed, and the totals before and after the change. Initialize
 * takes the work record, loads the filter, builds the grid from the filtered and sorted cards,
 * then fills the slots from the chosen fighter's list. A tap changes the slot list first, and the
 * slot displays, totals and grid records are then redrawn from it. The values that the slots had
 * on opening are kept apart, for comparison. The status decides which input counts and whether
 * Initialize starts anew or resumes after the card detail. InitFirst must have run before any of
 * this, and again after MenuEndRelease.
 */
#include "menus/team/AppTagEditMenuSuppourtCardList.h"

#include <algorithm>

#include "app/AppUIHelper.h"
#include "app/cache/AppShareCacheObject.h"
#include "app/helper/MenuLists.h"
#include "app/helper/MenuServices.h"
#include "app/hierarchy/AppHierarchy.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/supportcard/AppMenuSupportCardDetail.h"
#include "menus/supportcard/AppSupportCardDetailData.h"
#include "menus/team/AppTagEditSupportCardParam.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/screen/AppBGComponent.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/table/AppTableViewLayout.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppTagEditMenuSuppourtCardList);
REGISTER_TYPE(AppTagEditMenuSortFilterWindow);

namespace {

using List = AppTagEditMenuSuppourtCardList;
using CardCell = AppSupportCardIconTableViewLayout;
using SlotParam = List::AppSupportCardSlotParam;
using eMode = AppMenuConst::eSupportCardMenuMode;
using AppMenuConst::eConditionType;

constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;
constexpr int LIST_CAPACITY = 32;

// Gives the caller an array of its own, so that records filled from one source do not depend on
// it. A null list stays null instead of becoming an empty one.
Array<int> Copy(const Array<int>& list) {
    if (!list) return nullptr;
    Array<int> copy(list.Length());
    std::copy(list.begin(), list.end(), copy.begin());
    return copy;
}

} // namespace

// The slots

void SlotParam::Set(int card_id) {
    // Initialize writes nothing when it finds no row, so the old card's values have to go first.
    // The id is stored either way; id 0 is how callers empty a slot.
    Clear();
    id = card_id;
    Initialize(card_id);
}

// Fills in the battle values and the kind from the user's row, found through the shared lookup. It
// does not store the id, so a caller that skips Set must assign that itself.
void SlotParam::Initialize(int card_id) {
    if (!search_func) return;
    const auto row = search_func(card_id);
    if (!row) return;
    attack = row->m_btl_attack;
    deffence = row->m_btl_defence;
    // The kind comes from the master row; PlaceCard compares it to keep two cards of one kind out
    // of a deck.
    if (const auto master = row->GetSupportCardMaster()) master_id = master->id;
}

// Puts a card into the current slot and keeps each kind in one slot at most. Returns the other
// slot that had to change, so that the caller can redraw it, or nothing when only the current one
// did. With cards 11 (kind 5), 12 (kind 6) and an empty slot, placing 11 in slot 2 gives 0, 12, 11
// and returns 0. Placing card 13 of kind 5 in slot 1 instead gives 0, 13, 0 and also returns 0.
std::optional<int> List::PlaceCard(Slots& slots, int current, int card_id, int master_id) {
    // An index outside the list changes nothing, and the result is then the same as for a change
    // of the current slot alone.
    if (current < 0 || current >= slots.GetCount()) return std::nullopt;
    std::optional<int> clash;
    std::optional<int> move;
    for (int slot = 0; slot < slots.GetCount(); ++slot) {
        const SlotParam& param = slots[slot];
        if (param.master_id != master_id) continue;
        // The same kind under another id is a second copy, which must leave. As a kind stands in
        // one slot at most, the search can end here.
        if (param.id != card_id) {
            clash = slot;
            break;
        }
        move = slot;
    }

    std::optional<int> changed;
    if (clash) {
        // Another copy of the kind leaves its slot.
        slots[*clash].Set(0);
        changed = clash;
    } else if (move && *move != current) {
        // The card leaves the slot that it stood in for the current one's card; an empty current slot empties it.
        slots[*move].Set(slots[current].id);
        changed = move;
    }
    // This comes last because the swap above still needs the current slot's old id. When the clash
    // was in the current slot itself, that slot was emptied and is filled again here.
    slots[current].Set(card_id);
    return changed;
}

// Set-up

void List::Describe(Fields<List>& fields) {
    fields.Add("REMOVE_BUTTON", &List::REMOVE_BUTTON);
    fields.Add("FILTER_BUTTON", &List::FILTER_BUTTON);
    fields.Add("SAVE_BUTTON", &List::SAVE_BUTTON);
    fields.Add("FILTER_BTN_LABEL", &List::FILTER_BTN_LABEL);
    fields.Add("TABLE_VIEW", &List::TABLE_VIEW);
    fields.Add("TITLE", &List::TITLE);
    fields.Add("SET_SUPPORT_CARD_BTN", &List::SET_SUPPORT_CARD_BTN);
    fields.Add("SET_SUPPORT_CARD_PARAM", &List::SET_SUPPORT_CARD_PARAM);
    fields.Add("TOTAL_SUPPORT_CARD_PARAM", &List::TOTAL_SUPPORT_CARD_PARAM);
    fields.Add("MEMORY_NONE_MESSAGE_OBJ", &List::MEMORY_NONE_MESSAGE_OBJ);
}

// One-time set-up before Initialize. The null checks let it run again without replacing lists that
// already exist. If the detail menu cannot be prepared it stops before the Standby status, and the
// standby callback is not called.
void List::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    if (!m_table_view_interface) m_table_view_interface = Make<AppMenuSupportCardListTableViewLayoutInterface>();
    // The lookup is a static member, so one function serves all slot records. It has to be in
    // place before InitComponent or PlaceCard fills a slot, or the slots would keep an id without
    // values.
    AppSupportCardSlotParam::search_func = [this](int64_t id) { return GetUserSupportCardData(id); };
    if (!m_card_slot_param_list) m_card_slot_param_list = std::make_unique<Slots>(LIST_CAPACITY);
    if (!m_setting_slot_param) m_setting_slot_param = std::make_unique<std::array<stSettingSlotParam, SLOT_MAX>>();

    InitButtonEvent(BUTTON_GROUP, false, Bind(this, &List::OnSelectButtonLongPress));
    if (SAVE_BUTTON) {
        AppButtonEventManager::Instance().RegistButton(
            BUTTON_GROUP, ToInt(eButtonID::Save), SAVE_BUTTON->GetSceneObject(),
            AppButtonEvent::eButtonActionType::Button, LONG_PRESS_TIME, LONG_PRESS_BLUR);
    }
    RegistSetSupportCardButton();
    for (const Ref<AppTagEditSupportCardParam>& slot : SET_SUPPORT_CARD_PARAM) {
        if (slot) slot->CreateIcon();
    }
    if (!PrepareDetailMenu()) return;
    SetStatus(eStatusID::Standby);
    CallOnStandby(this);
}

// Fetches the card detail menu once and keeps it hidden until ShowSupportCardDetail needs it.
// Later calls return true at once.
bool List::PrepareDetailMenu() {
    if (m_support_card_detail_com) return true;
    const Ref<SceneObject> object =
        AppShareCacheObject::Instance().GetMenuObject(AppMenuSupportCardDetail::BLUEPRINT_PATH);
    const auto detail = object ? object->GetComponent<AppMenuSupportCardDetail>() : nullptr;
    if (!detail) {
        // An object without the expected component is handed back to the cache, since nothing here
        // would keep a reference to release later.
        if (object) AppShareCacheObject::Instance().DeleteObject(object);
        return false;
    }
    m_support_card_detail_obj = object;
    m_support_card_detail_com = detail;
    AppHierarchy::RegistMenu(object, AppUIHelper::eRectTransformType::StretchFill, false);
    detail->SetParentComponent(this);
    detail->SetDefault();
    const auto callbacks = Make<cCallbackInfo>();
    callbacks->onStandby = Bind(this, [](Ref<Component>) {});
    callbacks->onInitialized = Bind(this, [](Ref<Component>) {});
    callbacks->onSelBackEnd = Bind(this, &List::OnReturnFromDetail);
    callbacks->onSendMessage = Bind(this, [](Ref<Component>, int, const std::any&) {});
    detail->InitFirst(stSettingInfo{callbacks, {}});
    object->SetActive(false);
    return true;
}

void List::RegistSetSupportCardButton() {
    AppButtonEventManager& buttons = AppButtonEventManager::Instance();
    const auto regist = [&](const Ref<AppButton>& button, int id) {
        if (button) {
            buttons.RegistButton(BUTTON_GROUP, id, button->GetSceneObject(), AppButtonEvent::eButtonActionType::Button,
                                 LONG_PRESS_TIME, LONG_PRESS_BLUR);
        }
    };
    regist(REMOVE_BUTTON, ToInt(eButtonID::Remove));
    regist(FILTER_BUTTON, ToInt(eButtonID::Filter));
    for (size_t i = 0; i < SET_SUPPORT_CARD_BTN.size() && i < SLOT_MAX; ++i) {
        // Slot buttons are numbered in a row from CardSlot1, and OnSelectButtonProcess subtracts
        // CardSlot1 to get the slot back. The three slot ids must therefore stay consecutive.
        regist(SET_SUPPORT_CARD_BTN[i], ToInt(eButtonID::CardSlot1) + static_cast<int>(i));
    }
}

// Has two ways in, told apart by the status. After the card detail it ignores the data and keeps
// the slots as edited; otherwise it needs a stWorkInfo and rebuilds everything. When the data, the
// card list or the grid is missing it returns with the status unchanged and without the
// initialized callback.
void List::Initialize(const std::any& data, CallbackInfo callback) {
    // A null callback leaves the earlier one in place, which is what OnReturnFromDetail relies on.
    if (callback) SetSettingInfoCallback(callback);
    if (GetStatus() == eStatusID::TransSupportCardDetail) {
        TransFromDetailMenu();
        SelectCardSlot(m_select_card_slot);
    } else {
        const auto* work = std::any_cast<stWorkInfo>(&data);
        if (!work) return;
        m_work_info = *work;
        // The slot is used as an index without further checks in RemoveCard and UpdateList, so it
        // is brought into range here: -1 becomes 0, and a number past the end becomes the last
        // slot.
        m_select_card_slot = std::clamp(m_work_info.select_card_slot, 0, SLOT_MAX - 1);
        // The filter must be loaded before InitTableView, which filters and sorts by it, and the
        // grid must exist before InitComponent, which marks the slots' cards in it.
        InitFilterWindowParam(m_work_info.filter_setting);
        m_user_support_card_data_list = GetUserSupportCardDataList();
        if (!m_user_support_card_data_list) return;
        if (!InitTableView()) return;
        InitComponent();
        SetAfterParam();
    }
    SetStatus(eStatusID::Active);
    m_is_initialized = true;
    CallOnInitialized(this);
}

// Starts from the given setting, loads the stored one for its menu type over it, and shows the
// resulting condition and sort order on the filter button.
void List::InitFilterWindowParam(const AppMenuSortFilterWindow::stSettingInfo& info) {
    m_filter_setting_info = info;
    AppMenuSortFilterWindow::LoadSettingData(static_cast<AppMenuSortFilterWindow::eMenuType>(info.menu_type),
                                             m_filter_setting_info);
    // The works is always the fighter's own.
    m_filter_setting_info.works_id = info.works_id;
    if (FILTER_BTN_LABEL) {
        FILTER_BTN_LABEL->SetText(AppMenuSortFilterWindow::GetFilterString(
            static_cast<eConditionType>(m_filter_setting_info.condition_type),
            static_cast<AppMenuConst::eSortType>(m_filter_setting_info.sort_type)));
    }
}

std::shared_ptr<AppDbTable::AppUserSupportCardData> List::GetUserSupportCardData(int64_t id) {
    return AppUserDataHelper::GetUserSupportCardData(id);
}

Rows<AppDbTable::AppUserSupportCardData> List::GetUserSupportCardDataList() {
    return AppUserDataHelper::GetUserSupportCardDataList();
}

Ref<Sprite> List::CreateSprite(const std::string& resource_str) {
    return AppAssetBundleSpriteCache::GetInstance().GetSprite(AppAssetBundleSpriteCache::eCategory::SupportCardSS,
                                                              resource_str, AppAssetBundleSpriteCache::eIconSize::M);
}

// Gives back a reference taken by CreateSprite. Category, name and size together pick the sprite,
// so they must stay the same in both methods.
void List::DestroySprite(const std::string& resource_str) {
    AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(AppAssetBundleSpriteCache::eCategory::SupportCardSS,
                                                              resource_str, AppAssetBundleSpriteCache::eIconSize::M);
}

// The grid

bool List::InitTableView() {
    if (!TABLE_VIEW) return false;
    TABLE_VIEW->Clear(false);
    CreateTableViewIconList();
    // The count is taken after filtering, so the message also appears when the user has cards but
    // none passes the filter.
    if (MEMORY_NONE_MESSAGE_OBJ) MEMORY_NONE_MESSAGE_OBJ->SetActive(m_icon_setting_list->GetCount() == 0);

    m_select_index = 0;
    for (int row = 0; row < m_icon_setting_list->GetCount(); ++row) {
        const auto& detail = (*m_icon_setting_list)[row].support_card_detail_data;
        if (detail && detail->master_id == m_work_info.user_suppout_card_id) {
            m_select_index = row;
            break;
        }
    }
    // The interface gets the list itself, not a copy, so the records that UpdateList changes are
    // the ones it works from.
    m_table_view_interface->m_support_card_list = m_icon_setting_list;
    m_table_view_interface->m_select_index = m_select_index;
    // A condition without a view mode leaves the interface's earlier mode as it is.
    if (const auto view_mode =
            AppMenuSupportCardListTableViewLayoutInterface::GetViewMode(m_filter_setting_info.condition_type)) {
        m_table_view_interface->m_view_mode = *view_mode;
    }
    return TABLE_VIEW->Initialize(m_table_view_interface.get());
}

void List::CreateTableViewIconList() {
    if (!m_icon_setting_list) m_icon_setting_list = std::make_shared<vqList<CardCell::stSettingInfo>>(LIST_CAPACITY);
    m_icon_setting_list->Clear();
    auto shown = FilterCards(m_user_support_card_data_list);
    AppMenuHelper::SortSupportCardDataList(shown, static_cast<AppMenuConst::eSortType>(m_filter_setting_info.sort_type),
                                           static_cast<eConditionType>(m_filter_setting_info.condition_type));
    for (const auto& card : shown) {
        CardCell::stSettingInfo record = MakeIconRecord(card);
        // The count before adding is the new record's row, so the third card gets TableViewIcon +
        // 2. These ids have no upper limit, and OnSelectButtonProcess takes everything from
        // TableViewIcon up as a grid cell; other button ids must stay below it.
        record.btn_pri = ToInt(eButtonID::TableViewIcon) + m_icon_setting_list->GetCount();
        m_icon_setting_list->Add(std::move(record));
    }
}

std::vector<std::shared_ptr<AppDbTable::AppUserSupportCardData>> List::FilterCards(
    const Rows<AppDbTable::AppUserSupportCardData>& cards) const {
    // The works id is always kept in the setting, so the switch is applied here: when it is off, 0
    // is passed in place of the works.
    const int works = m_filter_setting_info.works_btn_enable != 0 ? m_filter_setting_info.works_id : 0;
    return AppMenuHelper::GetFilterSupportCardList(cards, m_filter_setting_info.filter_flag, works);
}

// Builds what one grid cell needs: the card, the decks of both fighters and, when a fighter is
// being edited, that fighter's own lists as the current selection. The card must not be null, as
// its details are made from it.
CardCell::stSettingInfo List::MakeIconRecord(const std::shared_ptr<AppDbTable::AppUserSupportCardData>& card) const {
    CardCell::stSettingInfo record;
    record.btn_group_pri = BUTTON_GROUP;
    record.icon_type = CardCell::eIconType::Icon;
    record.support_card_data = card;
    record.support_card_detail_data = std::make_shared<AppSupportCardDetailData>(*card);
    record.works_id = m_work_info.works_id;
    record.user_support_card_id = m_work_info.user_suppout_card_id;
    record.mode = m_work_info.mode;
    record.main_support_card_id_list = m_work_info.main_support_card_id_list;
    record.main_user_support_card_id_list = m_work_info.main_user_support_card_id_list;
    record.partner_support_card_id_list = m_work_info.partner_support_card_id_list;
    record.partner_user_support_card_id_list = m_work_info.partner_user_support_card_id_list;
    // Only 0 (main) and 1 (partner) name a fighter. Any other value leaves the selection lists and
    // the edit mode at their defaults.
    if (m_work_info.select_chara_slot == 0 || m_work_info.select_chara_slot == 1) {
        const bool main = m_work_info.select_chara_slot == 0;
        record.select_support_card_id_list =
            Copy(main ? m_work_info.main_support_card_id_list : m_work_info.partner_support_card_id_list);
        const Array<int>& ids =
            main ? m_work_info.main_user_support_card_id_list : m_work_info.partner_user_support_card_id_list;
        if (ids) {
            // The record holds 64-bit ids while the work record holds int, so the ids are copied
            // one by one into a new array.
            record.select_user_support_card_id_list = Array<int64_t>(ids.Length());
            std::copy(ids.begin(), ids.end(), record.select_user_support_card_id_list.begin());
        }
        record.edit_mode = main ? CardCell::eEditMode::Main : CardCell::eEditMode::Partner;
    }
    return record;
}

// Null is a normal answer here: a row may have no item in the view at the moment. Callers skip
// such rows.
Ref<CardCell> List::GetVisibleCell(int row) const {
    if (!TABLE_VIEW) return nullptr;
    const auto item = TABLE_VIEW->GetItemComponent(row);
    return item ? AppMenuSupportCardListTableViewLayoutInterface::FindCell(item->GetSceneObject()) : nullptr;
}

void List::HideCellFrames() {
    if (!TABLE_VIEW) return;
    for (int row = 0; row < TABLE_VIEW->GetTableViewItemLength(); ++row) {
        if (const Ref<CardCell> cell = GetVisibleCell(row)) cell->SetActiveFrameImage(false);
    }
}

// The slots on the screen

void List::InitComponent() {
    SendMessageForDerivedClass(0);
    if (TITLE) TITLE->SetText(m_work_info.title);
    for (int slot = 0; slot < m_card_slot_param_list->GetCount(); ++slot) (*m_card_slot_param_list)[slot].Clear();
    m_card_slot_param_list->Clear();

    Array<int> ids = m_work_info.select_chara_slot == 0   ? m_work_info.main_user_support_card_id_list
                     : m_work_info.select_chara_slot == 1 ? m_work_info.partner_user_support_card_id_list
                                                          : Array<int>{0, 0, 0};
    // A missing or short list is replaced as a whole by empty slots, so the loop below can read
    // every index.
    if (!ids || ids.Length() < SLOT_MAX) ids = Array<int>{0, 0, 0};
    for (int slot = 0; slot < SLOT_MAX; ++slot) {
        SlotParam param;
        param.id = ids[slot];
        param.Initialize(param.id);
        m_card_slot_param_list->Add(param);
        InitSlotParam(slot, param);
    }
    SelectCardSlot(m_select_card_slot);
}

// Draws one slot. A null `before` means the menu is opening: the card's values are recorded as the
// starting point. Otherwise the recorded values are shown against the new card's. A slot opened
// with attack 100 and now holding a card of 130 shows 100 before and 130 after. The callers check
// the index.
void List::ShowSlot(int index, const AppSupportCardSlotParam& param, const stSettingSlotParam* before) {
    const Ref<AppTagEditSupportCardParam>& display = SET_SUPPORT_CARD_PARAM[static_cast<size_t>(index)];
    if (!display) return;
    display->ReleaseItem();
    const auto row = param.id != 0 ? GetUserSupportCardData(param.id) : nullptr;
    stSettingSlotParam& kept = (*m_setting_slot_param)[static_cast<size_t>(index)];
    if (!row) {
        // Without this, a slot that opens empty would keep the starting values of the previous
        // opening, and the totals would count them.
        if (!before) kept = {};
        return display->InitItem({.index = index});
    }
    // Recorded before the master row is looked up, so the card counts in the totals and in
    // CheckEditDeckData even if the slot cannot be drawn in full.
    if (!before) kept = {row->id, row->m_btl_attack, row->m_btl_defence};
    const auto master = row->GetSupportCardMaster();
    if (!master) return;
    const auto skill = AppLocalDbUtil::QueryData<AppDbTable::AppMasterSkillData>(master->skill_id);
    // On opening both sides come from the same row, so the slot shows no difference.
    const stSettingSlotParam& shown_before = before ? *before : kept;
    display->InitItem({.index = index,
                       .edit = false,
                       .work_match = m_work_info.works_id == master->works_id,
                       .id = param.id,
                       .skill_name = skill ? skill->description : "",
                       .before_attack = shown_before.attack,
                       .before_defence = shown_before.deffence,
                       .after_attack = row->m_btl_attack,
                       .after_defence = row->m_btl_defence,
                       .support_card_detail_data = std::make_shared<AppSupportCardDetailData>(*row)});
}

// Draws the slot and records its card as the starting point. Use it only while the menu opens;
// later changes go through SetSlotParam, or the comparison would be lost.
void List::InitSlotParam(int index, const AppSupportCardSlotParam& param) {
    if (index < 0 || index >= static_cast<int>(SET_SUPPORT_CARD_PARAM.size())) return;
    ShowSlot(index, param, nullptr);
}

// Draws a changed slot against its recorded starting values, which stay untouched however often
// the card changes.
void List::SetSlotParam(int index, const AppSupportCardSlotParam& param) {
    if (index < 0 || index >= static_cast<int>(SET_SUPPORT_CARD_PARAM.size())) return;
    ShowSlot(index, param, &(*m_setting_slot_param)[static_cast<size_t>(index)]);
}

// Adds up the recorded values and the present ones over all slots. Starting attacks of 100, 80 and
// 0 with a first card changed to 130 give 180 before and 210 after. It reads the slot list, so it
// must be called after a change to it.
void List::SetAfterParam() {
    if (!TOTAL_SUPPORT_CARD_PARAM || !m_card_slot_param_list || m_card_slot_param_list->GetCount() == 0) return;
    AppTagEditSupportCardParam::stItemInfo sums;
    for (const stSettingSlotParam& before : *m_setting_slot_param) {
        sums.before_attack += before.attack;
        sums.before_defence += before.deffence;
    }
    for (int slot = 0; slot < m_card_slot_param_list->GetCount(); ++slot) {
        sums.after_attack += (*m_card_slot_param_list)[slot].attack;
        sums.after_defence += (*m_card_slot_param_list)[slot].deffence;
    }
    TOTAL_SUPPORT_CARD_PARAM->InitItem(sums);
}

// Moves the frame to the given slot and refreshes the totals and grid marks. It does not store the
// slot; the caller sets m_select_card_slot, which placing and removing cards go by.
void List::SelectCardSlot(int slot) {
    for (size_t i = 0; i < SET_SUPPORT_CARD_PARAM.size(); ++i) {
        if (SET_SUPPORT_CARD_PARAM[i]) SET_SUPPORT_CARD_PARAM[i]->SetActiveFrame(static_cast<int>(i) == slot);
    }
    SetAfterParam();
    MarkSlotCards();
}

// Frames the cards of all slots in the grid, not just the selected slot's. Old frames are hidden
// first, since a card may have left its slot. The interface's index ends at the last match: with
// slot cards in rows 4 and 9 both are framed and the index is 9. This class's own m_select_index
// is not touched.
void List::MarkSlotCards() {
    HideCellFrames();
    m_table_view_interface->m_select_index = 0;
    if (!m_icon_setting_list || !m_card_slot_param_list) return;
    for (int slot = 0; slot < m_card_slot_param_list->GetCount(); ++slot) {
        const int id = (*m_card_slot_param_list)[slot].id;
        for (int row = 0; row < m_icon_setting_list->GetCount(); ++row) {
            const auto& detail = (*m_icon_setting_list)[row].support_card_detail_data;
            if (!detail || detail->id != id) continue;
            m_table_view_interface->m_select_index = row;
            // A card whose row has no cell just now is skipped here, though its row still counts
            // for the index.
            if (const Ref<CardCell> cell = GetVisibleCell(row)) cell->SetActiveFrameImage(true);
            break;
        }
    }
}

// Writes the present slots into every grid record and then redraws the cells from them. The
// records come first because the cells are initialized from them; rows without a cell have their
// record updated too.
void List::UpdateList() {
    if (!m_icon_setting_list || !m_card_slot_param_list) return;
    Array<int> kinds(m_card_slot_param_list->GetCount());
    Array<int64_t> cards(m_card_slot_param_list->GetCount());
    for (int slot = 0; slot < m_card_slot_param_list->GetCount(); ++slot) {
        kinds[slot] = (*m_card_slot_param_list)[slot].master_id;
        cards[slot] = (*m_card_slot_param_list)[slot].id;
    }
    const int current = (*m_card_slot_param_list)[m_select_card_slot].id;
    for (int row = 0; row < m_icon_setting_list->GetCount(); ++row) {
        CardCell::stSettingInfo& record = (*m_icon_setting_list)[row];
        record.select_support_card_id_list = Copy(kinds);
        record.select_user_support_card_id_list = Array<int64_t>(cards.Length());
        std::copy(cards.begin(), cards.end(), record.select_user_support_card_id_list.begin());
    }
    if (!TABLE_VIEW) return;
    for (int row = 0; row < TABLE_VIEW->GetTableViewItemLength(); ++row) {
        const auto item = TABLE_VIEW->GetItemComponent(row);
        if (!item) continue;
        const Ref<CardCell> cell = AppMenuSupportCardListTableViewLayoutInterface::FindCell(item->GetSceneObject());
        if (!cell) return;
        const CardCell::stSettingInfo& record = (*m_icon_setting_list)[row];
        // The flag is set for the cell whose card is in the selected slot.
        cell->ReInitialize(record, record.support_card_detail_data && record.support_card_detail_data->id == current);
    }
}

// Taps

void List::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    // Taps count only in the Active status, so nothing here reacts while the card detail or the
    // filter window is open.
    if (!info.button || GetStatus() != eStatusID::Active) return;
    switch (info.priority) {
        case ToInt(eButtonID::Remove): return RemoveCard();
        case ToInt(eButtonID::Filter): return OpenFilterWindow();
        // Saving only sends the decision on; the slots are not stored here. The receiver can read
        // them through GetSupportCardIdList.
        case ToInt(eButtonID::Save): return CallOnSendMessage(this, ToInt(eSendMessageID::SelectDecision), {});
        case ToInt(eButtonID::CardSlot1):
        case ToInt(eButtonID::CardSlot2):
        case ToInt(eButtonID::CardSlot3):
            m_select_card_slot = info.priority - ToInt(eButtonID::CardSlot1);
            return SelectCardSlot(m_select_card_slot);
        default:
            if (info.priority >= ToInt(eButtonID::TableViewIcon)) OnClickCheckTableViewItem(info);
            return;
    }
}

// Handles a tap on a card. In List mode it opens the detail, in Edit mode it places the card in
// the selected slot, and in other modes it only moves the selection.
void List::OnClickCheckTableViewItem(const AppButtonEvent::stEventInfo& info) {
    const Ref<CardCell> cell = info.button ? info.button->GetComponentInParent<CardCell>() : nullptr;
    if (!cell) return;
    m_select_index = cell->GetIndex();
    m_table_view_interface->m_select_index = m_select_index;
    const CardCell::stSettingInfo setting = cell->GetSettingInfo();
    if (m_work_info.mode == eMode::List) return ShowSupportCardDetail(setting);
    if (m_work_info.mode != eMode::Edit || !setting.support_card_detail_data) return;

    HideCellFrames();
    const int card = static_cast<int>(setting.support_card_detail_data->id);
    const int kind = setting.support_card_detail_data->master_id;
    // A placement changes at most two slots: the current one, redrawn below, and the one returned
    // here, which has lost its card or received the current slot's old one.
    if (const auto other = PlaceCard(*m_card_slot_param_list, m_select_card_slot, card, kind)) {
        SetSlotParam(*other, (*m_card_slot_param_list)[*other]);
    }
    cell->SetActiveFrameImage(true);
    SetSlotParam(m_select_card_slot, (*m_card_slot_param_list)[m_select_card_slot]);
    SetAfterParam();
    UpdateList();
}

// Empties the selected slot. Its starting values stay, so the totals show the loss. All frames
// were hidden, so MarkSlotCards brings back those of the cards still in slots.
void List::RemoveCard() {
    HideCellFrames();
    (*m_card_slot_param_list)[m_select_card_slot].Set(0);
    SetSlotParam(m_select_card_slot, (*m_card_slot_param_list)[m_select_card_slot]);
    SetAfterParam();
    MarkSlotCards();
    UpdateList();
}

// A long press opens the detail in Edit mode only, where a tap is taken up by placing the card. In
// List mode the tap already does this.
void List::OnSelectButtonLongPress(const AppButtonEvent::stEventInfo& info) {
    if (!EnableLongPress() || !info.button || m_work_info.mode != eMode::Edit) return;
    const Ref<CardCell> cell = info.button->GetComponentInParent<CardCell>();
    if (!cell) return;
    m_select_index = cell->GetIndex();
    // m_select_index must be set by now, as TransFromDetailMenu uses it to find the record to
    // refresh on the way back.
    ShowSupportCardDetail(cell->GetSettingInfo());
}

void List::ShowSupportCardDetail(const CardCell::stSettingInfo& setting) {
    if (!m_support_card_detail_com || !setting.support_card_detail_data) return;
    // The status must change before Hide is called, because Hide clears the grid in any other
    // status. It also tells Initialize later to resume instead of starting over.
    SetStatus(eStatusID::TransSupportCardDetail);
    Hide();
    SetActiveInput(false);
    const auto callbacks = Make<cCallbackInfo>();
    callbacks->onInitialized = Bind(this, [](Ref<Component>) {});
    callbacks->onSelBackEnd = Bind(this, &List::OnReturnFromDetail);
    callbacks->onSendMessage = Bind(this, [](Ref<Component>, int, const std::any&) {});
    m_support_card_detail_com->Initialize(
        AppUserDataHelper::ConvertUserSupportCardData(*setting.support_card_detail_data), callbacks);
    m_support_card_detail_com->SetActiveInput(true);
    m_support_card_detail_com->Disp();
    // Hide has taken the return button away as well, so it is shown again for the detail.
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

// Hides the detail and brings this menu back with its slots as they were.
bool List::OnReturnFromDetail(Ref<Component>, const std::any&) {
    if (m_support_card_detail_com) {
        m_support_card_detail_com->Hide();
        m_support_card_detail_com->SetActiveInput(false);
    }
    // The status is still TransSupportCardDetail, so the empty data is never read. This call
    // refreshes the card, sets the status to Active and reports the initialization once more.
    Initialize({}, nullptr);
    SetActiveInput(true);
    Disp();
    return true;
}

// Carries the favourite flag from the newly read rows into the record of the card that was shown.
// Only that record and its cell change; the grid is not filtered or sorted again.
void List::TransFromDetailMenu() {
    // The detail may have made the card a favourite.
    m_user_support_card_data_list = AppUserDataHelper::GetUserSupportCardDataList();
    if (!m_icon_setting_list || m_select_index < 0 || m_select_index >= m_icon_setting_list->GetCount()) return;
    CardCell::stSettingInfo& record = (*m_icon_setting_list)[m_select_index];
    if (!record.support_card_detail_data) return;
    for (const auto& card : m_user_support_card_data_list) {
        if (card && card->id == record.support_card_detail_data->id) {
            record.support_card_detail_data->favorite_flg = card->favorite_flg;
        }
    }
    if (const Ref<CardCell> cell = GetVisibleCell(m_select_index)) cell->ReInitialize(record, false);
}

// The filter window

void List::OpenFilterWindow() {
    if (!m_filter_window_obj) {
        m_filter_window_obj = AppShareCacheObject::Instance().GetObject(FILTER_WINDOW_PATH);
        m_filter_window_com =
            m_filter_window_obj ? m_filter_window_obj->GetComponent<AppMenuSortFilterWindow>() : nullptr;
    }
    if (!m_filter_window_obj || !m_filter_window_com) return;
    m_filter_window_obj->SetActive(true);
    AppFilterControl::AttachMenu(m_filter_window_obj, AppUIHelper::eRectTransformType::Center);
    m_filter_window_com->Show(m_filter_setting_info, Bind(this, &List::OnCloseFilterWindow));
    SetStatus(eStatusID::FilterWindow);
}

void List::OnCloseFilterWindow(AppMenuSortFilterWindow::stSettingInfo setting) {
    if (m_filter_window_obj) m_filter_window_obj->SetActive(false);
    if (m_work_info.mode == eMode::List || m_work_info.mode == eMode::Edit) {
        AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
    }
    // An unchanged setting leaves the grid alone. After a change the grid is rebuilt, but
    // InitComponent is not run, so cards placed so far stay in their slots; the new cells need
    // their frames set again.
    if (AppMenuSortFilterWindow::SaveChangedSetting(setting, m_filter_setting_info)) {
        InitFilterWindowParam(setting);
        InitTableView();
        MarkSlotCards();
    }
    SetStatus(eStatusID::Active);
}

void List::OnFrame() {
    AppScriptBaseMenuExtend::OnFrame();
    // Setting the status back to Active makes each request rebuild the grid once instead of in
    // every frame.
    if (GetStatus() == eStatusID::RebuildTableView && m_rno1 == 0) {
        InitTableView();
        SetStatus(eStatusID::Active);
    }
}

// What the team editor asks

Array<int> List::GetSupportCardIdList() const {
    Array<int> ids(SLOT_MAX);
    for (int slot = 0; m_card_slot_param_list && slot < m_card_slot_param_list->GetCount() && slot < SLOT_MAX; ++slot) {
        ids[slot] = (*m_card_slot_param_list)[slot].id;
    }
    return ids;
}

// Tells whether the deck differs from the one on opening, slot by slot. Order counts: 11, 12, 0
// turned into 12, 11, 0 is a change, while a card taken out and put back into the same slot is
// not.
bool List::CheckEditDeckData() const {
    if (!m_setting_slot_param || !m_card_slot_param_list || m_card_slot_param_list->GetCount() < SLOT_MAX) return false;
    for (int slot = 0; slot < SLOT_MAX; ++slot) {
        if ((*m_setting_slot_param)[static_cast<size_t>(slot)].id !=
            static_cast<int64_t>((*m_card_slot_param_list)[slot].id)) {
            return true;
        }
    }
    return false;
}

// Goes by whether the detail is really on the screen, not by the status.
bool List::IsDetailMenu() const {
    return m_support_card_detail_com && m_support_card_detail_com->GetSceneObject()->IsActiveInHierarchy();
}

// Gives an empty record before initialization and also when the selected row has no cell at the
// moment.
AppSupportCardIconTableViewLayout::stSettingInfo List::GetNowSelectPanelInfo() const {
    if (!m_is_initialized || !TABLE_VIEW) return {};
    const Ref<CardCell> cell = GetVisibleCell(m_select_index);
    return cell ? cell->GetSettingInfo() : CardCell::stSettingInfo{};
}

// Show, hide and release

void List::Disp() {
    AppMenuHelper::ChangeMenuBG(AppBGComponent::eBgId::Pattern, AppBGComponent::eImageType::SunsetSkyDiffer);
    SetActive(true);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void List::Hide() {
    SetActive(false);
    // On the way to the card detail the grid is kept, so that coming back needs no rebuild.
    if (GetStatus() != eStatusID::TransSupportCardDetail && TABLE_VIEW) TABLE_VIEW->Clear(false);
    if (m_support_card_detail_com) {
        m_support_card_detail_com->Hide();
        m_support_card_detail_com->SetActiveInput(false);
    }
    if (GetStatus() == eStatusID::FilterWindow && m_filter_window_com) {
        m_filter_window_com->HideForce();
        if (m_filter_window_obj) m_filter_window_obj->SetActive(false);
        // Left at FilterWindow, the status would make this menu ignore taps and the back key.
        SetStatus(eStatusID::Active);
    }
    AppMenuReturnButton::Hide({});
}

// The detail menu gets the back key first, and the key then counts as handled whatever it does
// with it. Otherwise the key is refused unless this menu is active and takes input.
bool List::OnBackMenu() {
    if (IsDetailMenu()) {
        m_support_card_detail_com->OnBackMenu();
        return true;
    }
    if (GetStatus() != eStatusID::Active || !IsActiveInput()) return false;
    return CallOnSelBackEnd(this, {});
}

void List::MenuEndRelease() {
    AppScriptBaseMenuExtend::MenuEndRelease();
    // The view was given a plain pointer to the interface, so it is cleared before the interface
    // is dropped below.
    if (TABLE_VIEW) TABLE_VIEW->Clear(true);
    for (const Ref<AppTagEditSupportCardParam>& slot : SET_SUPPORT_CARD_PARAM) {
        if (slot) slot->Destroy();
    }
    if (m_card_slot_param_list) m_card_slot_param_list->Clear();
    m_table_view_interface = nullptr;
    if (m_filter_window_obj) {
        // The window releases its own things while its object still exists; only then is the
        // object deleted.
        if (m_filter_window_com) m_filter_window_com->Release();
        AppShareCacheObject::Instance().DeleteObject(m_filter_window_obj);
    }
    m_filter_window_obj = nullptr;
    m_filter_window_com = nullptr;
    if (m_icon_setting_list) m_icon_setting_list->Clear();
    m_icon_setting_list = nullptr;
    m_user_support_card_data_list = nullptr;
    // This removes the buttons registered by InitFirst along with the grid's, as they share the
    // group.
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    if (m_support_card_detail_com) m_support_card_detail_com->MenuEndRelease();
    if (m_support_card_detail_obj) AppShareCacheObject::Instance().DeleteObject(m_support_card_detail_obj);
    m_support_card_detail_obj = nullptr;
    m_support_card_detail_com = nullptr;
    // InitFirst makes these records again. Until then CheckEditDeckData finds none and reports no
    // change.
    m_setting_slot_param.reset();
    m_select_card_slot = 0;
    SetRno(0, 0, 0);
    SetMenuStatusID(eMenuStatusID::Invalid);
}

// The filter window of the selection

void AppTagEditMenuSortFilterWindow::Describe(Fields<AppTagEditMenuSortFilterWindow>& fields) {
    fields.Inherit<AppMenuSortFilterWindow>();
}

// Adds the two works filter buttons to those of the base window.
void AppTagEditMenuSortFilterWindow::InitButton() {
    AppMenuSortFilterWindow::InitButton();
    RegistButton(eButtonID::ComickFilterOn, COMICK_FILTER_ON_BTN);
    RegistButton(eButtonID::ComickFilterOff, COMICK_FILTER_OFF_BTN);
}

// Paints the two buttons as a pair from the setting being edited: the one that matches the switch
// is Positive and the other Negative. With works_btn_enable at 1, On is Positive.
void AppTagEditMenuSortFilterWindow::InitComickTitleFilterWindow() {
    if (!COMICK_FILTER_ON_BTN || !COMICK_FILTER_OFF_BTN) return;
    using eButtonMode = AppButtonStyleComponent::eButtonMode;
    AppButtonStyleEvent& style = AppButtonEventManager::Instance().ButtonStyleEvent();
    const bool on = m_setting_info_temp.works_btn_enable != 0;
    for (const auto& [id, positive] :
         {std::pair{eButtonID::ComickFilterOn, on}, std::pair{eButtonID::ComickFilterOff, !on}}) {
        style.SetStyleButtonModeEnable(false, BUTTON_GROUP, ToInt(id),
                                       positive ? eButtonMode::Positive : eButtonMode::Negative, true, true, true);
    }
}

// Changes the switch in the window's temporary setting only, so the grid does not react yet. Other
// buttons are ignored, and the pair is repainted after a change.
void AppTagEditMenuSortFilterWindow::CheckClickComickFilterButton(const AppButtonEvent::stEventInfo& info) {
    if (info.priority == ToInt(eButtonID::ComickFilterOn)) {
        m_setting_info_temp.works_btn_enable = 1;
    } else if (info.priority == ToInt(eButtonID::ComickFilterOff)) {
        m_setting_info_temp.works_btn_enable = 0;
    } else {
        return;
    }
    InitComickTitleFilterWindow();
}
