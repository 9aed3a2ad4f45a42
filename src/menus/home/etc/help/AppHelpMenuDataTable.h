#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Array.h"
#include "framework/container/vqList.h"

class AppHelpStructureData;

/// The help's topics while the help menu lives, read from the downloaded tree "HPD".
class AppHelpMenuDataTable {
public:
    static constexpr char HELP_DATA_NAME[] = "HPD";
    /// The parent of the top topics.
    static constexpr int HELP_TOP_MENU_ID = 0;

    struct stHelpData {
        bool operator==(const stHelpData&) const = default;

        int id = 0;
        std::string button_text;
        std::string detail_text;
        std::vector<std::string> resource_name_list;
        int parent_id = 0;
    };

    static AppHelpMenuDataTable& GetInstance();

    /// Without the tree the table stays empty.
    void Initialize();
    void Release();

    /// The topics under that one, in the tree's order; none, not an empty array, when it has none.
    Array<stHelpData> GetMenuList(int parent_id) const;

    /// Copies topics in depth first from each that isn't -1; a topic that is there already ends its branch.
    void CreateHierarchy(const std::vector<stHelpData>& list);
    bool IsContainData(const stHelpData& data) const;

    // For tests.
    void SetData(const std::vector<stHelpData>& list);

private:
    void AddBranch(const std::vector<stHelpData>& list, stHelpData entry);

    std::unique_ptr<vqList<stHelpData>> m_data_list;
    Ref<AppHelpStructureData> m_help_struct_data;
};
