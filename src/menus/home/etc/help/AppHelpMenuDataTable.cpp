/*
 * Turns the loaded help tree into a flat list that is searched by parent id. Initialize requests
 * the tree and copies its entries, GetMenuList scans the copy for one level at a time, and Release
 * hands the tree back and drops the list. The rows reach it through one shared instance, so
 * Initialize has to run before a row asks for its sub-topics.
 */
#include "menus/home/etc/help/AppHelpMenuDataTable.h"

#include "base/Singleton.h"
#include "engine/scene/Fields.h"
#include "menus/home/etc/help/AppHelpStructureData.h"
#include "storage/bundles/AppAssetBundleHelper.h"

REGISTER_TYPE(AppHelpStructureData);

namespace {

constexpr int LIST_CAPACITY = 32;

} // namespace

void AppHelpStructureData::stHelpInfo::Describe(Fields<stHelpInfo>& fields) {
    fields.Add("ID", &stHelpInfo::ID);
    fields.Add("BUTTON_TEXT", &stHelpInfo::BUTTON_TEXT);
    fields.Add("DETAIL_TEXT", &stHelpInfo::DETAIL_TEXT);
    fields.Add("RESOURCE_STR_LIST", &stHelpInfo::RESOURCE_STR_LIST);
    fields.Add("PARENT_ID", &stHelpInfo::PARENT_ID);
}

void AppHelpStructureData::Describe(Fields<AppHelpStructureData>& fields) {
    fields.Add("HELP_INFO", &AppHelpStructureData::HELP_INFO);
}

AppHelpMenuDataTable& AppHelpMenuDataTable::GetInstance() {
    return Singleton<AppHelpMenuDataTable>::Get();
}

void AppHelpMenuDataTable::Initialize() {
    if (m_data_list) {
        m_data_list->Clear();
    } else {
        m_data_list = std::make_unique<vqList<stHelpData>>(LIST_CAPACITY);
    }
    m_help_struct_data = AppAssetBundleHelper::RequestHelpData(HELP_DATA_NAME).As<AppHelpStructureData>();
    // The list exists by now, so without a tree lookups find nothing rather than meeting a null
    // list.
    if (!m_help_struct_data) return;
    // The detail text is the label too: the tree's own details are never shown.
    for (const auto& info : m_help_struct_data->GetHelpInfoList()) {
        m_data_list->Add({info.ID, info.BUTTON_TEXT, info.BUTTON_TEXT, info.RESOURCE_STR_LIST, info.PARENT_ID});
    }
}

void AppHelpMenuDataTable::Release() {
    // Hands back just a request that gave a tree; the pointer doubles as the record of that.
    if (m_help_struct_data) AppAssetBundleHelper::ReleaseHelpData(HELP_DATA_NAME);
    m_help_struct_data = nullptr;
    m_data_list.reset();
}

void AppHelpMenuDataTable::SetData(const std::vector<stHelpData>& list) {
    m_data_list = std::make_unique<vqList<stHelpData>>(LIST_CAPACITY);
    for (const stHelpData& entry : list) m_data_list->Add(entry);
}

// A linear pass that copies each match. With parents 0, 1, 0, asking for 0 gives the first and
// third.
Array<AppHelpMenuDataTable::stHelpData> AppHelpMenuDataTable::GetMenuList(int parent_id) const {
    if (!m_data_list) return nullptr;
    std::vector<stHelpData> found;
    for (int i = 0; i < m_data_list->GetCount(); ++i) {
        if (m_data_list->Item(i).parent_id == parent_id) found.push_back(m_data_list->Item(i));
    }
    return found.empty() ? Array<stHelpData>() : Array<stHelpData>(found);
}

bool AppHelpMenuDataTable::IsContainData(const stHelpData& data) const {
    return m_data_list && m_data_list->Contains(data);
}

void AppHelpMenuDataTable::CreateHierarchy(const std::vector<stHelpData>& list) {
    if (!m_data_list) m_data_list = std::make_unique<vqList<stHelpData>>(LIST_CAPACITY);
    for (const stHelpData& entry : list) {
        if (entry.id != -1) AddBranch(list, entry);
    }
}

void AppHelpMenuDataTable::AddBranch(const std::vector<stHelpData>& list, stHelpData entry) {
    // Equality covers every field, so the same id with another text is a new topic. Adding the
    // entry before its children also ends loops: with 1 under 2 and 2 under 1, the second visit to
    // 1 stops here.
    if (IsContainData(entry)) return;
    m_data_list->Add(entry);
    for (stHelpData child : list) {
        if (child.parent_id != entry.id) continue;
        child.parent_id = entry.id;
        AddBranch(list, std::move(child));
    }
}
