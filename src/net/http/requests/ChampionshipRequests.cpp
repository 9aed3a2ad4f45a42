/*
 * Reads the course as a tree of types, chapters and championships, joins the master rows to it,
 * and looks records up by id. Each lookup builds on the one a level above, so a missing result,
 * type or chapter turns into null all the way down. A chapter is searched for within its type, and
 * a championship within its chapter.
 */
#include "net/http/requests/ChampionshipRequests.h"

using AppDataUtil::GetIntValue;
using List = AppHttpRequestChampionshipList;
using Flow = AppMenuHttpReqChampionshipListFlow;

namespace {

// Compares ids through each pointer, so the rows must not hold null records. When a lookup above
// has failed, `records` is a null `Rows`, which has to behave as an empty range here.
template <class Record>
std::shared_ptr<Record> FindById(const Rows<Record>& records, int id) {
    const auto found = std::ranges::find(records, id, &Record::GetMasterId);
    return found == records.end() ? nullptr : *found;
}

} // namespace

void List::AppChampionshipData::DeserializeFrom(const Json& dict) {
    m_championship_id = GetIntValue(dict, "championship_id");
    m_user_clear_times = GetIntValue(dict, "user_clear_times");
}

void List::AppChampionshipChData::DeserializeFrom(const Json& dict) {
    m_championship_ch_id = GetIntValue(dict, "championship_ch_id");
    // Read without a join; `AppResultData` joins this level once the whole tree is there.
    m_championship_list = ReadRecords<AppChampionshipData>(dict["championship_list"]);
}

void List::AppChampionshipTypeData::DeserializeFrom(const Json& dict) {
    m_championship_type_id = GetIntValue(dict, "championship_type_id");
    m_championship_ch_list = ReadRecords<AppChampionshipChData>(dict["championship_ch_list"]);
}

void List::AppResultData::DeserializeFrom(const Json& dict) {
    m_championship_type_list = ReadJoinedRecords<AppChampionshipTypeData>(dict["championship_type_list"]);

    // Flat lists of all chapters and all championships let each level be joined in one go: 3 types
    // with 4 chapters each take one join of 12 chapters, not three of 4. The lists share their
    // pointers with the tree, so the joined data shows up there too.
    std::vector<std::shared_ptr<AppChampionshipChData>> chapters;
    std::vector<std::shared_ptr<AppChampionshipData>> sections;
    for (const auto& type : m_championship_type_list)
        std::ranges::copy(type->m_championship_ch_list, std::back_inserter(chapters));
    for (const auto& chapter : chapters) std::ranges::copy(chapter->m_championship_list, std::back_inserter(sections));
    AppChampionshipChData::JoinMasterData(chapters);
    AppChampionshipData::JoinMasterData(sections);
}

Rows<Flow::TypeData> Flow::GetChampionshipTypeDataList() const {
    const auto& result = GetChampionshipDataList();
    return result ? result->m_championship_type_list : nullptr;
}

std::shared_ptr<Flow::TypeData> Flow::GetChampionshipTypeData(int type_id) const {
    return FindById(GetChampionshipTypeDataList(), type_id);
}

Rows<Flow::ChapterData> Flow::GetChampionshipChDataList(int type_id) const {
    const auto type = GetChampionshipTypeData(type_id);
    return type ? type->m_championship_ch_list : nullptr;
}

std::shared_ptr<Flow::ChapterData> Flow::GetChampionshipChData(int type_id, int chapter_id) const {
    return FindById(GetChampionshipChDataList(type_id), chapter_id);
}

Rows<Flow::SectionData> Flow::GetChampionshipDataList(int type_id, int chapter_id) const {
    const auto chapter = GetChampionshipChData(type_id, chapter_id);
    return chapter ? chapter->m_championship_list : nullptr;
}

std::shared_ptr<Flow::SectionData> Flow::GetChampionshipData(int type_id, int chapter_id, int section_id) const {
    return FindById(GetChampionshipDataList(type_id, chapter_id), section_id);
}

bool Flow::CheckApplicationError() {
    if (IsStorageError())
        return ShowErrorBox(eErrTypeID::ChangeTitleRoom, "エラーが発生したため、タイトルに戻ります。");
    // No box for menu errors: the caller receives them as `Normal`.
    if (IsMenuError()) m_error_type = eErrTypeID::Normal;
    return false;
}
