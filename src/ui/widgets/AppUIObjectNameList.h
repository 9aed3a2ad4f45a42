#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/object/vqScriptBase.h"

/// Names that a blueprint gives to some of its objects.
class AppUIObjectNameList : public vqScriptBase {
public:
    struct stObjectNameData {
        static void Describe(Fields<stObjectNameData>& fields);

        std::string Name;
        Ref<SceneObject> Object;
    };

    static void Describe(Fields<AppUIObjectNameList>& fields);

    /// Null for a name that is not in the list.
    Ref<SceneObject> GetObject(std::string_view name) const;

    template <class T>
    Ref<T> GetObjectComponent(std::string_view name) const {
        return vqSceneObject::GetComponent<T>(GetObject(name));
    }

    std::vector<stObjectNameData> LIST;
};
