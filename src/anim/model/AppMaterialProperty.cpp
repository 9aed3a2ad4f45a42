/*
 * Registers the members of both description structs with Fields, each as a text name and a pointer
 * to the member. A new member needs a line here too, or Fields does not know of it.
 */
#include "anim/model/AppMaterialProperty.h"

#include "engine/scene/Fields.h"

void AppMaterialProperty::stShaderProperty::Describe(Fields<stShaderProperty>& fields) {
    fields.Add("Type", &stShaderProperty::Type);
    fields.Add("Name", &stShaderProperty::Name);
    fields.Add("Description", &stShaderProperty::Description);
    fields.Add("ColorValue", &stShaderProperty::ColorValue);
    fields.Add("FloatValue", &stShaderProperty::FloatValue);
    fields.Add("StringValue", &stShaderProperty::StringValue);
    fields.Add("VecValue", &stShaderProperty::VecValue);
}

void AppMaterialProperty::stMaterialData::Describe(Fields<stMaterialData>& fields) {
    fields.Add("MaterialName", &stMaterialData::MaterialName);
    fields.Add("ShaderName", &stMaterialData::ShaderName);
    // The elements are stShaderProperty values, which have their own Describe above.
    fields.Add("Properties", &stMaterialData::Properties);
    fields.Add("RenderQueue", &stMaterialData::RenderQueue);
}
