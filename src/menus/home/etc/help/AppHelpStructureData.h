#pragma once

#include <string>
#include <vector>

#include "framework/util/vqUtillity.h"

/// The game's help as a tree of topics, delivered with the downloads: each topic has a label, the pictures that its
/// window pages through, and its parent, 0 for the top.
class AppHelpStructureData : public vqScriptableBase {
public:
    enum class eValueType { ID, ButtonText, DetailText, ResourceStr, ParentID, Max };

    struct stHelpInfo {
        static void Describe(Fields<stHelpInfo>& fields);

        int ID = 0;
        std::string BUTTON_TEXT;
        std::string DETAIL_TEXT;
        std::vector<std::string> RESOURCE_STR_LIST;
        int PARENT_ID = 0;
    };

    static void Describe(Fields<AppHelpStructureData>& fields);

    const std::vector<stHelpInfo>& GetHelpInfoList() const { return HELP_INFO; }

    std::vector<stHelpInfo> HELP_INFO;
};
