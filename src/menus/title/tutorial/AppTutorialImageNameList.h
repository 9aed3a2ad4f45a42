#pragma once

#include <string>
#include <vector>

#include "framework/object/vqScriptBase.h"

/// The pages of a tutorial picture set. Each base name is one page of two pictures, the base name with "_A" on the
/// left and with "_B" on the right.
class AppTutorialImageNameList : public vqScriptBase {
public:
    static void Describe(Fields<AppTutorialImageNameList>& fields);

    int GetCount() const { return int(IMAGE_NAME_LIST.size()); }
    /// Empty outside the list.
    std::string GetImageName(int index) const;
    std::string GetTypeAImageName(int index) const { return GetImageName(index) + "_A"; }
    std::string GetTypeBImageName(int index) const { return GetImageName(index) + "_B"; }

    std::vector<std::string> IMAGE_NAME_LIST;
};
