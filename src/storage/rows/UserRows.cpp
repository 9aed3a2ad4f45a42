/*
 * Gives the user rows the state that is not in their columns: copies of master rows, texts to
 * show, posted flags and battle values. The Row base handles only columns, so each Dispose here
 * also resets the extra members, and each CopyFrom carries them over after the columns. Master
 * rows are held as private copies, so disposing a user row leaves the rows of a query result
 * intact. The master headers are included because copying and disposing need the complete types.
 */
#include "storage/rows/UserRows.h"

#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/RewardRows.h"
#include "storage/rows/ShopRows.h"

namespace AppDbTable {
namespace {

template <class Master>
void HoldCopy(std::shared_ptr<Master>& held, const Master& master) {
    // Copied first, since `master` may be the very row that is held.
    std::shared_ptr<Master> copy = CopyRow(master);
    // Disposing empties the old row's columns; done before the copy, it would leave nothing to
    // copy when `master` is that same row.
    DisposeAndDrop(held);
    held = std::move(copy);
}

} // namespace

void AppUserData::Dispose() {
    Row::Dispose();
    DisposeAll(m_master_rankname_data);
}

// A null result is not remembered: if the query gives null, the next call queries again.
const Rows<AppMasterRanknameData>& AppUserData::GetRanknameMaster() {
    if (!m_master_rankname_data) CacheRanknameMaster();
    return m_master_rankname_data;
}

void AppUserData::CacheRanknameMaster() {
    DisposeAll(m_master_rankname_data);
    m_master_rankname_data = AppLocalDbUtil::QueryTitleWords(rankname_id1, rankname_id2, rankname_id3);
}

void AppUserItemData::Dispose() {
    Row::Dispose();
    DisposeAndDrop(m_master_data);
}

const std::shared_ptr<AppMasterItemData>& AppUserItemData::GetItemMaster() {
    return AppLocalDbUtil::QueryOnce(m_master_data, item_id);
}

void AppUserItemData::CacheItemMaster(const AppMasterItemData& master) {
    HoldCopy(m_master_data, master);
}

// Leaves both texts empty until InitText runs, so a refilled row cannot show the texts of its
// former present.
void AppUserPresentData::PostQuery() {
    m_title = m_message = "";
    ItemListRow::PostQuery();
}

void AppUserPresentData::Dispose() {
    ItemListRow::Dispose();
    m_title = m_message = "";
}

void AppUserPresentData::CopyFrom(const AppUserPresentData& src) {
    // Row::CopyFrom runs PostQuery, which clears the texts. Copying a row onto itself would lose
    // them before they are read below.
    if (&src == this) return;
    Row::CopyFrom(src);
    m_title = src.m_title;
    m_message = src.m_message;
}

// Reading from JSON does not run PostQuery by itself, so it is called here, before the texts are
// chosen. With present_tpl_id 0 the row's own title and message are used; with 7 those of template
// 7, and if there is no such template both stay empty.
void AppUserPresentData::DeserializeFrom(const Json& src_data, AppDataConst::eMustExists) {
    Row::DeserializeFrom(src_data);
    PostQuery();
    if (present_tpl_id < 1) {
        InitText(nullptr);
    } else if (const auto master = AppLocalDbUtil::QueryData<AppMasterPresentTplData>(present_tpl_id)) {
        InitText(master.get());
    }
}

void AppUserPresentData::InitText(const AppMasterPresentTplData* master) {
    m_title = master ? master->title : title;
    m_message = master ? master->message : message;
}

void AppUserTutorialProgData::Dispose() {
    Row::Dispose();
    m_tutorial_prog_posted = m_tutorial_done_posted = false;
}

// The flags are no columns, so without these lines a copy would keep its own flags beside the new
// progress values.
void AppUserTutorialProgData::CopyFrom(const AppUserTutorialProgData& src) {
    Row::CopyFrom(src);
    m_tutorial_prog_posted = src.m_tutorial_prog_posted;
    m_tutorial_done_posted = src.m_tutorial_done_posted;
}

void AppUserCharaData::Dispose() {
    Row::Dispose();
    m_btl_attack = m_btl_defence = 0;
    DisposeAndDrop(m_master_chara_data);
}

// Takes the calculated values over as they are instead of working them out again.
void AppUserCharaData::CopyFrom(const AppUserCharaData& src) {
    Row::CopyFrom(src);
    m_btl_attack = src.m_btl_attack;
    m_btl_defence = src.m_btl_defence;
    // A master row held from before belongs to the former chara_id, so it must not outlive the
    // copy.
    if (!src.m_master_chara_data) return DisposeAndDrop(m_master_chara_data); // It is read again when asked for.
    if (!m_master_chara_data) m_master_chara_data = Make<AppMasterCharaData>();
    // Refills the row's own master object, so the two user rows never share one and disposing
    // either leaves the other whole.
    m_master_chara_data->CopyFrom(*src.m_master_chara_data);
}

const std::shared_ptr<AppMasterCharaData>& AppUserCharaData::GetCharaMaster() {
    return AppLocalDbUtil::QueryOnce(m_master_chara_data, chara_id);
}

void AppUserCharaData::CacheCharaMaster(const AppMasterCharaData& chara) {
    HoldCopy(m_master_chara_data, chara);
}

void AppUserSupportCardData::Dispose() {
    Row::Dispose();
    m_btl_attack = m_btl_defence = 0;
    DisposeAndDrop(m_master_support_card_data);
}

void AppUserSupportCardData::CopyFrom(const AppUserSupportCardData& src) {
    Row::CopyFrom(src);
    m_btl_attack = src.m_btl_attack;
    m_btl_defence = src.m_btl_defence;
    if (!src.m_master_support_card_data)
        return DisposeAndDrop(m_master_support_card_data); // It is read again when asked for.
    // As with characters, the master row is copied by value into an object of this row's own.
    if (!m_master_support_card_data) m_master_support_card_data = Make<AppMasterSupportCardData>();
    m_master_support_card_data->CopyFrom(*src.m_master_support_card_data);
}

const std::shared_ptr<AppMasterSupportCardData>& AppUserSupportCardData::GetSupportCardMaster() {
    return AppLocalDbUtil::QueryOnce(m_master_support_card_data, support_card_id);
}

void AppUserSupportCardData::CacheSupportCardMaster(const AppMasterSupportCardData& support) {
    HoldCopy(m_master_support_card_data, support);
}

void AppUserDeckSetData::Dispose() {
    Row::Dispose();
    // The battle values are a second base class that Row::Dispose does not reach; assigning a
    // fresh one sets them all back to 0.
    DeckSetBattleValues::operator=({});
}

void AppUserDeckSetData::CopyFrom(const AppUserDeckSetData& src) {
    Row::CopyFrom(src);
    DeckSetBattleValues::operator=(src);
}

} // namespace AppDbTable
