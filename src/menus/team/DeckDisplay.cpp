// What the deck list shows of each deck: a record per deck with its two fighters, their values and cards, the pages
// made from the records, the fighters' models, the page dots and the deck's name.

#include <algorithm>

#include "app/AppApplicationManager.h"
#include "app/AppMenuConst.h"
#include "app/hierarchy/AppHierarchy.h"
#include "base/Text.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/camera/vqViewPort.h"
#include "framework/object/vqSceneObject.h"
#include "menus/character/AppCharaDetailData.h"
#include "menus/character/model/AppMenuCharacterCreateHelper.h"
#include "menus/character/model/AppMenuPairCharacterInfo.h"
#include "menus/supportcard/AppSupportCardDetailData.h"
#include "menus/team/AppTagEditSubMenu.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/UserRows.h"
#include "ui/icon/AppIconComponents.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/screen/AppSpringRectTransform.h"
#include "ui/table/AppTableViewLayout.h"
#include "ui/text/AppTextComponent.h"

namespace {

using Sub = AppTagEditSubMenu;
using AppDbTable::AppUserDeckSetData;

constexpr char MODEL_PARENT_NAME[] = "chara_parent";
constexpr char MODEL_GROUP[] = "AppMenuCharacterDetail";
constexpr int EFFECT_PARAMETER = 1;
constexpr int CONDITION_FROM_START = 1;
// Turns hundredths into whole units, as GetCondEffectInfo does with the cool time.
constexpr float PERCENT = 0.01f;
constexpr float MOVE_RATE = 0.5f;

} // namespace

// The records

void Sub::InitSettingList() {
    // The records are built once. Later calls do nothing until ReleaseDisplay empties the list.
    if (!m_setting_list.empty()) return;
    if (!m_model_parent) {
        m_model_parent = vqSceneObject::Create(MODEL_PARENT_NAME);
        // The list is still empty here, so a later call can try again.
        if (!m_model_parent) return;
        AppHierarchy::RegistStretch3DObject(m_model_parent, AppHierarchy::eCanvasType::Middle);
    }

    // The list gets its full size before any model is requested, because CreateCharacter finds its
    // record by deck index and drops a model whose index is out of range.
    m_setting_list.assign(static_cast<size_t>(DECK_MAX), {});
    // The current deck first, so that its models come first, and then the decks after it in turn.
    for (int i = 0; i < DECK_MAX; ++i) {
        // The remainder wraps past the last deck: with a current index of 1 the order is 1, 2 and
        // so on to DECK_MAX - 1, then 0. Each record still lands at its own deck's place.
        const int deck = (i + m_current_index) % DECK_MAX;
        Record& record = m_setting_list[static_cast<size_t>(deck)];
        record.index = deck;
        record.edit = m_initialize_info.edit;
        const DeckRows* rows = GetUsableDeck(deck);
        // A deck that can't be used keeps its record, with index and edit set but no fighters, so
        // positions in the list go on matching deck numbers.
        if (!rows) continue;
        CreateCharacterInfo(record.main_character_info, (*rows)[0], deck, 0, MAIN_CHARA_POSITION);
        CreateCharacterInfo(record.support_character_info, (*rows)[1], deck, 1, SUPPORT_CHARA_POSITION);
        record.tutorial = !AppApplicationManager::IsEndTutorial();
    }
}

void Sub::CreateCharacterInfo(stCharacterInfo& info, const std::shared_ptr<AppUserDeckSetData>& row, int deck_idx,
                              int deck_slot_idx, Ref<Transform> base_position) {
    const auto chara = row ? GetUserCharaData(row->user_chara_id) : nullptr;
    // Without a fighter no model is requested and info.card stays null, which
    // ChangeSupportCardIcon takes as nothing to change.
    if (!chara) return;
    // The model arrives through OnEndModelLoad, which looks the record up again by deck and slot,
    // so no reference to info is kept for it.
    RequestCreateCharacter(chara->GetCharaMaster(), deck_idx, deck_slot_idx);

    info.card = std::make_shared<std::array<stCardInfo, stCharacterInfo::CARD_MAX>>();
    for (int card = 0; card < stCharacterInfo::CARD_MAX; ++card) {
        const int64_t id = CardOf(*row, card);
        // An id of 0 is an empty slot. The null passed for it makes CreateSupportCardInfo clear
        // the entry.
        CreateSupportCardInfo((*info.card)[static_cast<size_t>(card)], id != 0 ? GetUserSupportCardData(id) : nullptr);
    }
    AppTagEditMenuItem::stParameterInfo parameter;
    InitializeCharacterParameter(parameter, *row);
    info.Set(std::make_shared<AppCharaDetailData>(chara.get()), nullptr, parameter, info.card, base_position);
}

void Sub::CreateSupportCardInfo(stCardInfo& info, const std::shared_ptr<AppDbTable::AppUserSupportCardData>& card) {
    if (!card) return info.Clear();
    const auto master = card->GetSupportCardMaster();
    if (!master) return;
    if (const auto skill = AppLocalDbUtil::QueryData<AppDbTable::AppMasterSkillData>(master->skill_id)) {
        info.skill_name = skill->short_description;
        const stCondEffectInfo effect = GetCondEffectInfo(*skill);
        info.add_atk = effect.add_atk;
        info.add_def = effect.add_def;
        info.add_jump = effect.add_jump_count;
        info.add_cool_time = effect.dec_cool_time;
    } else {
        info.skill_name.clear();
    }
    info.id = card->support_card_id;
    info.name = master->name;
    info.work_id = master->works_id;
    info.attack = card->m_btl_attack;
    info.defence = card->m_btl_defence;
    info.support_card_detail_data = std::make_shared<AppSupportCardDetailData>(*card);
}

Sub::stCondEffectInfo Sub::GetCondEffectInfo(const AppDbTable::AppMasterSkillData& skill) {
    // Only an effect of this type that holds from the start is counted in the card's bonuses.
    // Other skills return the default values, though their description is still shown.
    if (skill.eff_param_type != EFFECT_PARAMETER || skill.skill_cond_type != CONDITION_FROM_START) return {};
    const auto effect =
        AppLocalDbUtil::QueryData<AppDbTable::AppMasterCondEffData>(static_cast<int64_t>(skill.eff_param_val));
    if (!effect) return {};
    // The cool time is stored in hundredths: an sp_time_dec of 150 gives 1.5. The other three are
    // taken as they are.
    return {effect->atk_add, effect->def_add, effect->air_jump_add, effect->sp_time_dec * PERCENT};
}

void Sub::InitializeCharacterParameter(AppTagEditMenuItem::stParameterInfo& parameter, const AppUserDeckSetData& row) {
    // Attack and defence come from the deck row, the rest from the fighter's master data. They are
    // set first, so they hold even when no master is found.
    parameter.attack = row.btl_attack;
    parameter.deffence = row.btl_defence;
    const auto chara = GetUserCharaData(row.user_chara_id);
    const auto master = chara ? chara->GetCharaMaster() : nullptr;
    if (!master) return;
    parameter.jump_num = master->btl_air_jump_max;
    parameter.cont_atk_num = master->btl_atk_num;
    parameter.cool_time = master->btl_cool_down_time_sp;
}

// The pages

void Sub::InitTableView(const std::vector<Record>& records) {
    if (records.empty() || !TABLE_VIEW_LAYOUT_COM) return;
    if (const Ref<RectTransform> content = TABLE_VIEW_LAYOUT_COM->content) {
        if (const auto spring = content->GetSceneObject()->GetComponent<AppSpringRectTransform>()) {
            spring->SetEnabled(false);
        }
    }
    if (!m_interface) m_interface = Make<AppTagEditMenuItemInterface>();
    // The list is made once and refilled afterwards. The interface shares it by pointer, so both
    // see the same records.
    if (!m_list) m_list = std::make_shared<vqList<Record>>(DECK_MAX);
    // This is set on each call because ReleaseDisplay takes the list away from an interface that
    // lives on.
    m_interface->m_list = m_list;
    m_interface->m_content_com = TABLE_VIEW_LAYOUT_COM->content;
    m_interface->m_main_skill_name_disp = m_main_skill_name_disp;
    m_interface->m_partner_skill_name_disp = m_partner_skill_name_disp;
    m_interface->m_max_num = static_cast<int>(records.size());

    // The table drops its items before the records they were made from are cleared.
    TABLE_VIEW_LAYOUT_COM->Clear(true);
    m_list->Clear();
    // These are copies. A later change to m_setting_list reaches the pages only if it is written
    // to m_list too, as CreateCharacter, ChangeModel and ChangeSupportCardIcon do.
    for (const Record& record : records) m_list->Add(record);

    TABLE_VIEW_LAYOUT_COM->GetSceneObject()->SetActive(true);
    TABLE_VIEW_LAYOUT_COM->SetEnabled(true);
    TABLE_VIEW_LAYOUT_COM->inertia = false;
    SetItemFilter(false);
    SetTableViewFilterActive(false);

    // The interface must be complete by now, with list, content, display modes and count, since
    // the table works from it from here on. Centring comes after, once the table has been given
    // its items' source.
    TABLE_VIEW_LAYOUT_COM->Initialize(m_interface.get());
    TABLE_VIEW_LAYOUT_COM->SetCenterPositionItemIndex(m_current_index);
    m_init_state = eInitState::TableViewInitWait;
}

Ref<AppTagEditMenuItem> Sub::GetItem(int deck_idx) const {
    if (!TABLE_VIEW_LAYOUT_COM) return nullptr;
    // A deck may have no item at the moment, so callers must expect null.
    const auto item = TABLE_VIEW_LAYOUT_COM->GetItemComponent(deck_idx);
    return item ? item->GetSceneObject()->GetComponent<AppTagEditMenuItem>() : nullptr;
}

void Sub::ReInitializeTagEditItem(int deck_idx) {
    const Ref<AppTagEditMenuItem> item = GetItem(deck_idx);
    if (!item || !m_list || deck_idx >= m_list->GetCount()) return;
    // The item lets go of its old content before it takes the record from m_list, so changes must
    // be in m_list before this is called.
    item->ReleaseItem();
    item->InitItem((*m_list)[deck_idx], m_interface ? m_interface->m_content_com : nullptr, m_main_skill_name_disp,
                   m_partner_skill_name_disp);
}

void Sub::ChangeSupportCardIcon(int deck_idx, int deck_slot_idx, int card_slot_idx) {
    const DeckRows* rows = GetUsableDeck(deck_idx);
    if (!rows || deck_slot_idx < 0 || deck_slot_idx >= rows->GetCount()) return;
    if (deck_idx >= static_cast<int>(m_setting_list.size())) return;
    Record& record = m_setting_list[static_cast<size_t>(deck_idx)];
    // Slot 0 is the main fighter and slot 1 the supporting one, as in InitSettingList.
    stCharacterInfo& info = deck_slot_idx == 0 ? record.main_character_info : record.support_character_info;
    if (!info.card) return;
    const AppUserDeckSetData& row = *(*rows)[deck_slot_idx];
    const int64_t id = CardOf(row, card_slot_idx);
    CreateSupportCardInfo((*info.card)[static_cast<size_t>(card_slot_idx)],
                          id != 0 ? GetUserSupportCardData(id) : nullptr);
    // The row's attack and defence are read again along with the card, so the values shown match
    // the deck as it now stands.
    InitializeCharacterParameter(info.parameter, row);
    if (m_list && deck_idx < m_list->GetCount()) {
        stCharacterInfo& listed =
            deck_slot_idx == 0 ? (*m_list)[deck_idx].main_character_info : (*m_list)[deck_idx].support_character_info;
        // The parameter is a plain value and has to be copied to the listed record. The cards need
        // no copy: they sit behind a shared pointer, which a record copied from this one holds
        // too.
        listed.parameter = info.parameter;
    }
}

void Sub::SetItemFilter(bool active) {
    for (int deck = 0; deck < DECK_MAX; ++deck) {
        if (const Ref<AppTagEditMenuItem> item = GetItem(deck)) item->SetFilterActive(active);
    }
}

void Sub::SetTableViewFilterActive(bool active) {
    if (TABLE_VIEW_FILTER) TABLE_VIEW_FILTER->SetActive(active);
}

// The models

void Sub::RequestCreateCharacter(const std::shared_ptr<AppDbTable::AppMasterCharaData>& chara_master, int deck_idx,
                                 int deck_slot_idx) {
    if (!chara_master) return;
    // Each request raises the loading filter and locks the back key. They are lifted once, when
    // OnEndModelLoad has counted the last answer. The loading flag is separate from the one the
    // windows use, so neither hides the other's filter.
    AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Alpha, AppFilterControl::eBackFilterFlgID::Loading,
                                     "", true);
    AppApplicationManager::SetLimitBackKeyMenu(true);
    AppMenuCharacterCreater::stRequestInfo request;
    request.main_chara_master_data = chara_master;
    request.is_partner = false;
    // Deck and slot travel with the request, so answers may come in any order and still reach the
    // right record.
    request.data = stCreateInfo{deck_idx, deck_slot_idx};
    // Counting comes before the request, so an answer given at once would already be counted.
    ++m_create_counter;
    AppMenuCharacterCreateHelper::Request(MODEL_GROUP, std::move(request), Bind(this, &Sub::OnEndModelLoad));
}

void Sub::OnEndModelLoad(int, const std::shared_ptr<AppMenuPairCharacterInfo>& pair,
                         const AppMenuCharacterCreater::stRequestInfo& request) {
    // The pointer form of any_cast gives null for data of another type, so only requests that
    // carry a stCreateInfo are counted down. A null pair still counts, as CreateCharacter accepts
    // it.
    if (const auto* info = std::any_cast<stCreateInfo>(&request.data)) {
        CreateCharacter(info->deck_idx, info->deck_slot_idx, pair);
        --m_create_counter;
    }
    // Two decks with two fighters each raise the counter to 4. The fourth answer brings it to 0,
    // and only then are the back key and the screen freed.
    if (m_create_counter < 1) {
        m_create_counter = 0;
        AppApplicationManager::SetLimitBackKeyMenu(false);
        AppFilterControl::HideBackFilter(AppFilterControl::eBackFilterFlgID::Loading);
    }
}

void Sub::CreateCharacter(int deck_idx, int deck_slot, const std::shared_ptr<AppMenuPairCharacterInfo>& pair) {
    if (!pair || deck_idx < 0 || deck_idx >= static_cast<int>(m_setting_list.size())) {
        // A model whose deck is not in the list has no record to keep it, so it is released here.
        if (pair) pair->Release(true);
        return;
    }
    Record& record = m_setting_list[static_cast<size_t>(deck_idx)];
    stCharacterInfo& info = deck_slot == 0 ? record.main_character_info : record.support_character_info;
    // The former model is released before its pointer is overwritten; dropping the pointer alone
    // would skip Release.
    if (info.model) ReleaseModel(info.model);
    info.model = pair;

    AppMenuPairCharacterInfo::stPlacement placement{.look_at_camera = false, .use_partner_offset = false};
    if (info.base_position) {
        // The model takes the marker's place, scale and turn, but is shifted by the off-screen
        // offset.
        placement.local_pos = info.base_position->GetLocalPosition() + AppMenuConst::OUT_OF_SCREEN_POSITION;
        placement.local_scale = info.base_position->GetLocalScale();
        placement.local_rotation = info.base_position->GetLocalRotation();
    }
    pair->Initialize(m_model_parent ? m_model_parent->GetTransform() : nullptr, placement);

    // Only the slot that was loaded is passed on, with null for the other. If the page isn't
    // ready, the model is hidden so that it does not show without one, and stays in the record.
    if (const Ref<AppTagEditMenuItem> item = GetItem(deck_idx); item && item->IsInitialized()) {
        deck_slot == 0 ? item->InitModel(pair, nullptr) : item->InitModel(nullptr, pair);
    } else {
        pair->SetActiveAllMember(false);
    }
    // The whole record is copied, so a page built from m_list later finds the model.
    if (m_list && deck_idx < m_list->GetCount()) (*m_list)[deck_idx] = record;
}

void Sub::ReleaseModel(const std::shared_ptr<AppMenuPairCharacterInfo>& model) {
    if (!model) return;
    // The main fighter is taken off its parent first, so that it no longer hangs on the page or
    // model parent when it is released.
    if (const auto main = model->GetMain()) vqSceneObject::RemoveParent(main->GetSceneObject());
    model->Release(true);
}

void Sub::ReleaseCharacterInfo(stCharacterInfo& info) {
    if (!info.model) return;
    ReleaseModel(info.model);
    info.model = nullptr;
}

void Sub::ChangeModel(int deck_idx, bool change_main, bool change_support) {
    if (deck_idx < 0 || deck_idx >= static_cast<int>(m_setting_list.size())) return;
    Record& record = m_setting_list[static_cast<size_t>(deck_idx)];
    // The models are released before the records are reset, because assigning an empty record
    // would only drop the pointer.
    if (change_main) ReleaseCharacterInfo(record.main_character_info);
    if (change_support) ReleaseCharacterInfo(record.support_character_info);
    const DeckRows* rows = GetUsableDeck(deck_idx);
    if (rows) {
        if (change_main) {
            // Resetting first matters when CreateCharacterInfo returns early: the former fighter's
            // values and cards would otherwise stay.
            record.main_character_info = {};
            CreateCharacterInfo(record.main_character_info, (*rows)[0], deck_idx, 0, MAIN_CHARA_POSITION);
        }
        if (change_support) {
            record.support_character_info = {};
            CreateCharacterInfo(record.support_character_info, (*rows)[1], deck_idx, 1, SUPPORT_CHARA_POSITION);
        }
    }
    // The copy must precede ReInitializeTagEditItem, which reads m_list. The page is rebuilt with
    // the new values, and the model follows when its request is answered.
    if (m_list && deck_idx < m_list->GetCount()) (*m_list)[deck_idx] = record;
    ReInitializeTagEditItem(deck_idx);
}

void Sub::SetActiveCurrentModel(bool state) {
    if (m_current_index < 0 || m_current_index >= static_cast<int>(m_setting_list.size())) return;
    const Record& record = m_setting_list[static_cast<size_t>(m_current_index)];
    for (const stCharacterInfo* info : {&record.main_character_info, &record.support_character_info}) {
        // A fighter still loading, or an empty slot, has no model and is passed over.
        if (info->model) info->model->SetActiveAllMember(state);
    }
}

void Sub::ReleaseDisplay() {
    // Requests are cancelled first, so that no model is still on its way to records about to be
    // cleared.
    AppMenuCharacterCreateHelper::CancelRequest(MODEL_GROUP);
    // Cancelled requests are not waited for, so the counter, the back key lock and the loading
    // filter are put back here.
    if (m_create_counter > 0) {
        m_create_counter = 0;
        AppApplicationManager::SetLimitBackKeyMenu(false);
        AppFilterControl::HideBackFilter(AppFilterControl::eBackFilterFlgID::Loading);
    }
    // The pages go before the models they show.
    if (TABLE_VIEW_LAYOUT_COM) TABLE_VIEW_LAYOUT_COM->Clear(true);
    for (Record& record : m_setting_list) {
        // The copies in m_list point to the same models, so each is released once, through
        // m_setting_list.
        ReleaseCharacterInfo(record.main_character_info);
        ReleaseCharacterInfo(record.support_character_info);
    }
    m_setting_list.clear();
    if (m_model_parent) {
        AppHierarchy::UnRegistStretch3DObject(m_model_parent);
        // The parent goes after the models placed under it. The exchange leaves the member null,
        // so InitSettingList makes a new one next time.
        vqSceneObject::Delete(std::exchange(m_model_parent, nullptr));
    }
    if (m_list) m_list->Clear();
    m_list = nullptr;
    // The interface outlives the display, so its share of the list is dropped too. InitTableView
    // gives it a new one.
    if (m_interface) m_interface->m_list = nullptr;
}

// The page dots, the name and the skills

void Sub::SetPageInfo(int page) {
    // A negative page means there is none, as GetCurrentPage reports without a table.
    if (page < 0) return;
    if (TABLE_VIEW_LAYOUT_COM && TAG_PAGE_COM) TAG_PAGE_COM->ChangePage(page);
    if (page < static_cast<int>(m_setting_list.size()) && TAG_NAME_COM) {
        // The name is cut by characters, not bytes, so a character that takes three bytes counts
        // as one and is not split. A shorter name stays whole.
        const std::u32string name = ToCharacters(GetDeckName(page));
        TAG_NAME_COM->SetText(FromCharacters(
            std::u32string_view(name).substr(0, std::min(name.size(), static_cast<size_t>(TAG_NAME_LENGTH)))));
    }
}

int Sub::GetCurrentPage() const {
    return TABLE_VIEW_LAYOUT_COM ? TABLE_VIEW_LAYOUT_COM->GetNowNearCenterItemIndex() : -1;
}

void Sub::UpdateCurrentTag(int index) {
    if (index < 0) return;
    // The index wraps, so DECK_MAX becomes 0 and the page after the last is the first.
    m_current_index = index % DECK_MAX;
    if (TABLE_VIEW_LAYOUT_COM) TABLE_VIEW_LAYOUT_COM->SetCenterPositionItemIndex(m_current_index);
    SetPageInfo(m_current_index);
}

void Sub::ChangeMainCharaDispMode() {
    m_main_skill_name_disp = !m_main_skill_name_disp;
    // The interface passes the mode to pages made later, while the loop below changes those that
    // already exist. ChangePartnerCharaDispMode does the same for the other fighter.
    if (m_interface) m_interface->m_main_skill_name_disp = m_main_skill_name_disp;
    const int count = TABLE_VIEW_LAYOUT_COM ? TABLE_VIEW_LAYOUT_COM->GetTableViewItemLength() : 0;
    for (int index = 0; index < count; ++index) {
        if (const Ref<AppTagEditMenuItem> item = GetItem(index)) item->ChangeMainCharaDispMode(m_main_skill_name_disp);
    }
}

void Sub::ChangePartnerCharaDispMode() {
    m_partner_skill_name_disp = !m_partner_skill_name_disp;
    if (m_interface) m_interface->m_partner_skill_name_disp = m_partner_skill_name_disp;
    const int count = TABLE_VIEW_LAYOUT_COM ? TABLE_VIEW_LAYOUT_COM->GetTableViewItemLength() : 0;
    for (int index = 0; index < count; ++index) {
        if (const Ref<AppTagEditMenuItem> item = GetItem(index)) {
            item->ChangePartnerCharaDispMode(m_partner_skill_name_disp);
        }
    }
}

// Paging by the arrows and by touch

void Sub::StartPaging() {
    // Paging puts the filter on the pages and turns the buttons off until OnEndMoveTableView or
    // UpdateTableView reverses it, so each start needs an end.
    SetItemFilter(true);
    SetButtonEnable(false);
    m_tag_edit_callback_info.on_start_flick();
}

void Sub::ScrollLeft() {
    if (!TABLE_VIEW_LAYOUT_COM) return;
    // A move that the view refuses would leave the owner's buttons off, so paging starts only with one under way.
    if (TABLE_VIEW_LAYOUT_COM->MoveLeftItemCenter(Bind(this, &Sub::OnEndMoveTableView), MOVE_RATE, false)) {
        StartPaging();
    }
}

void Sub::ScrollRight() {
    if (!TABLE_VIEW_LAYOUT_COM) return;
    if (TABLE_VIEW_LAYOUT_COM->MoveRightItemCenter(Bind(this, &Sub::OnEndMoveTableView), MOVE_RATE, false)) {
        StartPaging();
    }
}

void Sub::OnEndMoveTableView(Ref<AppTableViewLayout>) {
    const int page = GetCurrentPage();
    // If no page is near the centre, the last known deck stays current and its name is shown
    // again.
    if (page >= 0) m_current_index = page;
    SetPageInfo(m_current_index);
    SetItemFilter(false);
    SetButtonEnable(true);
    m_tag_edit_callback_info.on_end_flick();
}

void Sub::UpdateTableView() {
    if (!TABLE_VIEW_LAYOUT_COM) return;
    const bool moving = TABLE_VIEW_LAYOUT_COM->IsNowMove();
    // The flag holds the state seen by the last call, so each branch runs only when movement
    // starts or stops, however often this is called.
    if (moving && !IsFlag(eFlag::Scrolling)) {
        SetFlag(eFlag::Scrolling, true);
        StartPaging();
    } else if (!moving && IsFlag(eFlag::Scrolling)) {
        SetFlag(eFlag::Scrolling, false);
        SetItemFilter(false);
        SetButtonEnable(true);
        m_tag_edit_callback_info.on_end_flick();
    }
}

void Sub::ClearScrollStatus() {
    SetFlag(eFlag::Scrolling, false);
    SetButtonEnable(true);
    m_tag_edit_callback_info.on_change_component_active(true);
}

bool Sub::IsPressTagEditItem() const {
    // A true result also shows that m_touch_info is set, which OnEndTouch relies on.
    return m_touch_info && m_touch_info->IsPressObject("TagMenuItem");
}

Vector2 Sub::ConvertBasePosFromLBtoCC(Vector2 position) {
    // Touches come in the window's pixels, the list's rectangle in the screen's logical units.
    const float width = vqViewPort::GetScreenWidth();
    const float height = vqViewPort::GetScreenHeight();
    // With a width of 1000, a touch at x 750 lies at three quarters of the logical width, and so a
    // quarter of it right of the centre. A size of zero skips the scaling, which would divide by
    // it.
    const Vector2 logical = width > 0 && height > 0
                                ? Vector2{position.x * Screen::SIZE.x / width, position.y * Screen::SIZE.y / height}
                                : position;
    return {logical.x - Screen::SIZE.x / 2, logical.y - Screen::SIZE.y / 2};
}

bool Sub::IsInTableViewLayout(Vector2 position) const {
    if (!TABLE_VIEW_LAYOUT_COM || !TABLE_VIEW_LAYOUT_COM->GetRectTransform()) return false;
    const Ref<RectTransform> rect = TABLE_VIEW_LAYOUT_COM->GetRectTransform();
    const Vector2 centre = ConvertBasePosFromLBtoCC(position);
    const Vector3 at = rect->GetLocalPosition();
    const Vector2 size = rect->GetRect().Size();
    // The list's position is taken as its middle, and the edges count as inside: at x 0 with a
    // width of 600, touches from -300 to 300 are accepted.
    return std::abs(centre.x - at.x) <= size.x / 2 && std::abs(centre.y - at.y) <= size.y / 2;
}

void Sub::OnStartTouch(Vector2) {
    // A touch that begins off the pages, or while the save button is pressed, leaves the buttons
    // as they are.
    if (IsFlag(eFlag::PressSaveButton) || !IsPressTagEditItem()) return;
    SetFlag(eFlag::Scrolling, false);
    SetButtonEnable(false);
    m_tag_edit_callback_info.on_change_component_active(false);
}

void Sub::OnEndTouch(Vector2 position) {
    if (IsFlag(eFlag::PressSaveButton)) return;
    // The buttons come back before the checks below, so a touch that turns no page does not leave
    // them off.
    SetButtonEnable(true);
    m_tag_edit_callback_info.on_change_component_active(true);
    if (IsFlag(eFlag::DisableScroll) || !IsPressTagEditItem() || !IsInTableViewLayout(position)) return;
    SetItemFilter(false);
    // The filter was just taken off. If the table accepts the move, StartPaging puts it on again
    // and turns the buttons off; a touch without direction ends here with both free.
    switch (m_touch_info->GetMoveDirection()) {
        case AppTagEditMenuTouchInfo::eMoveDir::Left: return ScrollLeft();
        case AppTagEditMenuTouchInfo::eMoveDir::Right: return ScrollRight();
        case AppTagEditMenuTouchInfo::eMoveDir::None: return;
    }
}
