/*
 * Turns ids of title words into text through a query for each word. A missing row counts as empty
 * text, so a title comes out of whichever ids fit.
 */
#include "menus/training/AppRanknameContainer.h"

#include "base/Enum.h"
#include "base/Singleton.h"
#include "schema/AppDataConst.h"
#include "schema/AppTableNameDef.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/RewardRows.h"

namespace {

using AppDataConst::eRanknamePos;

std::shared_ptr<AppDbTable::AppMasterRanknameData> FindRankname(int rankname_id) {
    // Returns before the query, so an empty slot of a title costs no access to the table.
    if (rankname_id <= 0) return nullptr;
    return AppLocalDbUtil::QueryData<AppDbTable::AppMasterRanknameData>(AppTableNameDef::MASTER_RANKNAME, rankname_id);
}

std::string WordAt(int rankname_id, eRanknamePos position) {
    const auto row = FindRankname(rankname_id);
    return row && row->rankname_pos == ToInt(position) ? row->name : "";
}

} // namespace

AppRanknameContainer& AppRanknameContainer::GetInstance() {
    return Singleton<AppRanknameContainer>::Get();
}

void AppRanknameContainer::Dispose() {
    Singleton<AppRanknameContainer>::Drop();
}

std::string AppRanknameContainer::GetRanknameString(int rankname_id) const {
    // Unlike WordAt, this takes the word whatever its position.
    const auto row = FindRankname(rankname_id);
    return row ? row->name : "";
}

std::string AppRanknameContainer::GetRanknameString(int rankname_id1, int rankname_id2, int rankname_id3) const {
    // The words are joined with nothing between them; if just the second id fits, the title is
    // that word alone.
    return WordAt(rankname_id1, eRanknamePos::First) + WordAt(rankname_id2, eRanknamePos::Last) +
           WordAt(rankname_id3, eRanknamePos::Last);
}
