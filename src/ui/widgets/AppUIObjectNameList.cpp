/*
 * Looks up scene objects by the names that a blueprint lists for them, with a linear search over
 * the list.
 */
#include "ui/widgets/AppUIObjectNameList.h"

#include <algorithm>

#include "engine/scene/Fields.h"

REGISTER_TYPE(AppUIObjectNameList);

void AppUIObjectNameList::stObjectNameData::Describe(Fields<stObjectNameData>& fields) {
    fields.Add("Name", &stObjectNameData::Name);
    fields.Add("Object", &stObjectNameData::Object);
}

void AppUIObjectNameList::Describe(Fields<AppUIObjectNameList>& fields) {
    fields.Add("LIST", &AppUIObjectNameList::LIST);
}

Ref<SceneObject> AppUIObjectNameList::GetObject(std::string_view name) const {
    // The name must match exactly, and of two entries with the same name the first wins.
    const auto entry = std::ranges::find(LIST, name, &stObjectNameData::Name);
    return entry != LIST.end() ? entry->Object : nullptr;
}
