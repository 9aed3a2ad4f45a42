/*
 * Holds a menu model in place by writing the stored position, rotation and scale again after each
 * frame, then switches on requested effects and steps them.
 */
#include "menus/character/model/AppMenuCharacterBehaviour.h"

#include "app/helper/MenuServices.h"
#include "framework/task/vqObjectTaskManager.h"
#include "menus/character/model/AppMenuCharacterBase.h"

void AppMenuCharacterBehaviour::OnConstructed() {
    vqObjectTaskManager::GetInstance().RegistTask(this, PRIORITY, false, "menu character");
}

void AppMenuCharacterBehaviour::PostExecution() {
    vqObjectTask::PostExecution();
    // The weak pointer lets the model die before its task; the step then does nothing.
    const auto model = m_menu_chara.lock();
    if (!model || !model->GetSceneObject()) return;

    // A partner on the main model's head moves with it.
    if (model->GetPartnerType() != AppMenuCharacterBase::ePartnerType::Attach) {
        model->SetLocalPosition(m_overwrite_position);
        model->SetLocalRotation(m_overwrite_rotation);
        model->SetLocalScale(m_overwrite_scale);
        // Has to follow the stored rotation, which would otherwise undo the turn to the camera.
        if (m_is_look_at_camera) AppMenuHelper::LookAtMenu3DCamera(model->GetTransform());
    }
    if (m_request_effect_active) {
        model->SetEffectComponentActive(true);
        m_request_effect_active = false;
    }
    model->ExecutionEffectComponents();
}
