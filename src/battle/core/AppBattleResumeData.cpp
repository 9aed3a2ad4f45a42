/*
 * Writes the resume point to JSON and reads it back through one shared set of keys, so renaming a
 * key changes both directions together.
 */
#include "battle/core/AppBattleResumeData.h"

#include "schema/AppDataUtil.h"

namespace {

constexpr std::string_view SECTION_KEY = "m_champ_section_id";
constexpr std::string_view DECK_KEY = "m_cur_deck_idx";
constexpr std::string_view SAVE_TIME_KEY = "m_save_time";
constexpr std::string_view VERSION_KEY = "m_app_version";

} // namespace

Json AppBattleResumeData::SerializeToJson() const {
    Json json = Json::MakeObject();
    AppDataUtil::SetIntValue(json, SECTION_KEY, m_champ_section_id);
    AppDataUtil::SetIntValue(json, DECK_KEY, m_cur_deck_idx);
    // The narrowing keeps the low 32 bits as a signed value: a time of 4294967301, which is 2^32 +
    // 5, is written as 5.
    AppDataUtil::SetIntValue(json, SAVE_TIME_KEY, static_cast<int32_t>(static_cast<uint32_t>(m_save_time)));
    AppDataUtil::SetIntValue(json, VERSION_KEY, m_app_version);
    return json;
}

void AppBattleResumeData::SetFromJson(const Json& json) {
    if (json.IsNull()) return;
    m_champ_section_id = AppDataUtil::GetIntValue(json, SECTION_KEY);
    m_cur_deck_idx = AppDataUtil::GetIntValue(json, DECK_KEY);
    m_save_time = AppDataUtil::GetIntValue(json, SAVE_TIME_KEY);
    m_app_version = AppDataUtil::GetIntValue(json, VERSION_KEY);
}
