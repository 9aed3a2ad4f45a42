/*
 * Describes to the engine the fields of a model's list of renderers and material descriptions, and
 * picks the renderer for each entry.
 */
#include "anim/model/AppModelDLManager.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

REGISTER_TYPE(AppModelDLManager);

void AppModelDLManager::AppModelDepend::Describe(Fields<AppModelDepend>& fields) {
    fields.Add("OBJ", &AppModelDepend::OBJ);
    fields.Add("Render", &AppModelDepend::Render);
    fields.Add("Materials", &AppModelDepend::Materials);
}

Ref<Renderer> AppModelDLManager::AppModelDepend::GetRenderer() const {
    if (Render) return Render;
    // An entry with neither a renderer nor an object gives null.
    return OBJ ? OBJ->GetComponent<Renderer>() : nullptr;
}

void AppModelDLManager::Describe(Fields<AppModelDLManager>& fields) {
    fields.Add("LIST", &AppModelDLManager::LIST);
}
