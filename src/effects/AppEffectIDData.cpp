/*
 * Registers the id data asset type and binds its serialized field names to members; the strings
 * must match the stored data.
 */
#include "effects/AppEffectIDData.h"

#include "engine/scene/Fields.h"

REGISTER_TYPE(AppEffectIDData);

void AppEffectIDData::stData::Describe(Fields<stData>& fields) {
    fields.Add("ID", &stData::ID);
    fields.Add("FileName", &stData::FileName);
    fields.Add("ResourceID", &stData::ResourceID);
}

void AppEffectIDData::Describe(Fields<AppEffectIDData>& fields) {
    fields.Add("FileList", &AppEffectIDData::FileList);
}
