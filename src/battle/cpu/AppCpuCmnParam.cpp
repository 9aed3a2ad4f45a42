/*
 * Binds the shared computer opponent parameters to their names in the game data and answers
 * lookups on them. AppCpuCmnParamScriptable is the root and holds the other records as members,
 * each with a Describe of its own. The lookups work on two tables: a file list searched by partial
 * match, and a distance table searched by exact id with a default to fall back on. Entries enter
 * the distance table through Add, which keeps its ids unique.
 */
#include "battle/cpu/AppCpuCmnParam.h"

#include <algorithm>

REGISTER_TYPE(AppCpuCmnParamScriptable);

// Each string is the name that goes with the member beside it, so renaming one means changing the
// data as well. Distance has a single condition, while HP, score and stock have a first and a
// second one with points for each.
void AppCpuChangeTargetParam::stCheckParam::Describe(Fields<stCheckParam>& fields) {
    fields.Add("percent", &stCheckParam::percent);
    fields.Add("dist", &stCheckParam::dist);
    fields.Add("dist_pt", &stCheckParam::dist_pt);
    fields.Add("hp_1st", &stCheckParam::hp_1st);
    fields.Add("hp_2nd", &stCheckParam::hp_2nd);
    fields.Add("hp_1st_pt", &stCheckParam::hp_1st_pt);
    fields.Add("hp_2nd_pt", &stCheckParam::hp_2nd_pt);
    fields.Add("score_1st", &stCheckParam::score_1st);
    fields.Add("score_2nd", &stCheckParam::score_2nd);
    fields.Add("score_1st_pt", &stCheckParam::score_1st_pt);
    fields.Add("score_2nd_pt", &stCheckParam::score_2nd_pt);
    fields.Add("stock_1st", &stCheckParam::stock_1st);
    fields.Add("stock_2nd", &stCheckParam::stock_2nd);
    fields.Add("stock_1st_pt", &stCheckParam::stock_1st_pt);
    fields.Add("stock_2nd_pt", &stCheckParam::stock_2nd_pt);
}

// The three chk_ records at the end are nested and bring the names of their own fields from
// stCheckParam.
void AppCpuChangeTargetParam::Describe(Fields<AppCpuChangeTargetParam>& fields) {
    fields.Add("chk_time", &AppCpuChangeTargetParam::chk_time);
    fields.Add("ta_ringout_per", &AppCpuChangeTargetParam::ta_ringout_per);
    fields.Add("my_ringout_per", &AppCpuChangeTargetParam::my_ringout_per);
    fields.Add("damage_hit_per", &AppCpuChangeTargetParam::damage_hit_per);
    fields.Add("ta_far_per", &AppCpuChangeTargetParam::ta_far_per);
    fields.Add("ta_far_time", &AppCpuChangeTargetParam::ta_far_time);
    fields.Add("ta_far_dist", &AppCpuChangeTargetParam::ta_far_dist);
    fields.Add("near_per", &AppCpuChangeTargetParam::near_per);
    fields.Add("near_time", &AppCpuChangeTargetParam::near_time);
    fields.Add("near_dist", &AppCpuChangeTargetParam::near_dist);
    fields.Add("out_ground_per", &AppCpuChangeTargetParam::out_ground_per);
    fields.Add("out_ground_time", &AppCpuChangeTargetParam::out_ground_time);
    fields.Add("chk_default", &AppCpuChangeTargetParam::chk_default);
    fields.Add("chk_hp_high", &AppCpuChangeTargetParam::chk_hp_high);
    fields.Add("chk_hp_low", &AppCpuChangeTargetParam::chk_hp_low);
}

void AppCpuFileList::Describe(Fields<AppCpuFileList>& fields) {
    fields.Add("file_list", &AppCpuFileList::file_list);
}

void AppCpuFileList::Copy(const AppCpuFileList* src) {
    // A null source leaves the present list as it is instead of emptying it.
    if (!src) return;
    file_list = Array<std::string>(src->file_list.ToVector());
}

bool AppCpuFileList::Exists(std::string_view str, bool is_id) const {
    return std::ranges::any_of(file_list, [&](const std::string& entry) {
        // The direction of the partial match depends on is_id. With an entry "ab01", the id "ab"
        // matches because the entry contains it, while with is_id false "ab01_x" matches because
        // it contains the entry. An empty list matches nothing.
        return is_id ? entry.find(str) != std::string::npos : str.find(entry) != std::string_view::npos;
    });
}

void AppCpuCheckDist::stDist::Describe(Fields<stDist>& fields) {
    fields.Add("chara_id", &stDist::chara_id);
    fields.Add("far", &stDist::far);
    fields.Add("near", &stDist::near);
}

void AppCpuCheckDist::Describe(Fields<AppCpuCheckDist>& fields) {
    fields.Add("dist_list", &AppCpuCheckDist::dist_list);
}

void AppCpuCheckDist::Copy(const AppCpuCheckDist* src) {
    // Checked before Clear, so a source without a list leaves the present table untouched.
    if (!src || !src->dist_list) return;
    Clear();
    // Going through Add drops repeated ids: the first entry of an id wins, and the copy can end up
    // shorter than its source.
    for (const stDist& each : src->dist_list) Add(each.chara_id, each.far, each.near);
}

int AppCpuCheckDist::Add(const std::string& id, float f, float n) {
    // An id that is already there keeps its old distances; this call doesn't update them.
    if (GetIndex(id) >= 0) return -1;
    std::vector<stDist> list = dist_list.ToVector();
    list.push_back({id, f, n});
    // The table grows by copying all entries into a new Array, so each Add costs time in
    // proportion to its length. The new entry goes last, which keeps earlier indices valid.
    dist_list = Array<stDist>(list);
    return dist_list.Length() - 1;
}

int AppCpuCheckDist::GetIndex(std::string_view id) const {
    // The whole id must match, case included, unlike the partial match of AppCpuFileList::Exists.
    const auto found = std::ranges::find(dist_list, id, &stDist::chara_id);
    return found != dist_list.end() ? static_cast<int>(found - dist_list.begin()) : -1;
}

void AppCpuCheckDist::GetDist(std::string_view id, float& far, float& near) const {
    const int idx = GetIndex(id);
    // Both outputs are written on every call. An unknown id gives far 12 and near 6, so a caller
    // that must tell the default from a real entry has to ask GetIndex.
    const stDist& dist = idx >= 0 ? dist_list[idx] : DefaultDist;
    far = dist.far;
    near = dist.near;
}

void AppCpuCollectItem::Describe(Fields<AppCpuCollectItem>& fields) {
    fields.Add("prio_dist", &AppCpuCollectItem::prio_dist);
    fields.Add("prio_dist_per", &AppCpuCollectItem::prio_dist_per);
    fields.Add("hp_max", &AppCpuCollectItem::hp_max);
    fields.Add("hp_min", &AppCpuCollectItem::hp_min);
    fields.Add("sp_time", &AppCpuCollectItem::sp_time);
    fields.Add("sp_time_min_per", &AppCpuCollectItem::sp_time_min_per);
}

void AppCpuCmnParamScriptable::Describe(Fields<AppCpuCmnParamScriptable>& fields) {
    fields.Add("m_ChangeTargetParam", &AppCpuCmnParamScriptable::m_ChangeTargetParam);
    fields.Add("m_CpuLevelRate", &AppCpuCmnParamScriptable::m_CpuLevelRate);
    fields.Add("m_CpuFileList", &AppCpuCmnParamScriptable::m_CpuFileList);
    fields.Add("m_CpuCheckDist", &AppCpuCmnParamScriptable::m_CpuCheckDist);
    fields.Add("m_CpuItem", &AppCpuCmnParamScriptable::m_CpuItem);
}

// Passes is_id on unchanged, so the direction of the partial match is the caller's choice.
bool AppCpuCmnParamScriptable::Exists(std::string_view str, bool is_id) const {
    return m_CpuFileList.Exists(str, is_id);
}
