#pragma once

#include <string>
#include <vector>

#include "framework/util/vqUtillity.h"

/// Which blueprint each effect id of one resource id stands for. The data of a resource id is the asset
/// "EFF_" + resource id, in a bundle of the same name.
class AppEffectIDData : public vqScriptableBase {
public:
    struct stData {
        static void Describe(Fields<stData>& fields);

        int ID = 0;
        std::string FileName;
        std::string ResourceID;
    };

    static void Describe(Fields<AppEffectIDData>& fields);

    std::vector<stData> FileList;
};
