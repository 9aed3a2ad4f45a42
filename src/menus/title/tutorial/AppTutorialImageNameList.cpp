/*
 * Exposes the base names to the engine's field system under the key "IMAGE_NAME_LIST" and checks
 * both bounds when a page is looked up.
 */
#include "menus/title/tutorial/AppTutorialImageNameList.h"

#include "engine/scene/Fields.h"

REGISTER_TYPE(AppTutorialImageNameList);

void AppTutorialImageNameList::Describe(Fields<AppTutorialImageNameList>& fields) {
    fields.Add("IMAGE_NAME_LIST", &AppTutorialImageNameList::IMAGE_NAME_LIST);
}

std::string AppTutorialImageNameList::GetImageName(int index) const {
    return index >= 0 && index < GetCount() ? IMAGE_NAME_LIST[size_t(index)] : std::string();
}
