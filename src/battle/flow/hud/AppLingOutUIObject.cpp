/*
 * Owns the scene object of one mark, clamps its position by half its size and plays its clip on
 * creation and at each show, until Dispose destroys the object.
 */
#include "battle/flow/hud/AppLingOutUIObject.h"

#include "app/AppUIHelper.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

AppLingOutUIObject::AppLingOutUIObject(Ref<SceneObject> obj) : m_object(obj) {
    if (!m_object) return;
    m_trans = RectTransform::Of(m_object);
    // A mark of 200 by 100 gives 100 and 50.
    if (m_trans) m_extends = m_trans->GetSizeDelta() * 0.5f;
    m_animation = m_object->GetComponent<ClipPlayer>();
    if (m_animation) m_animation->Play(IN_ANIMATION_NAME);
}

bool AppLingOutUIObject::IsActive() const {
    return m_animation && m_animation->IsPlaying();
}

void AppLingOutUIObject::Show(Vector3 position) {
    AppUIHelper::CalclatePositionInScreen(position, m_extends);
    if (m_trans) m_trans->SetLocalPosition(position);
    if (m_animation) {
        // Stopped first, the clip starts over even when the mark is shown again while it still
        // plays.
        m_animation->Stop();
        m_animation->Play(IN_ANIMATION_NAME);
    }
}

void AppLingOutUIObject::Dispose() {
    vqBase::Dispose();
    if (m_object) Destroy(m_object);
    m_object = nullptr;
    m_trans = nullptr;
    m_animation = nullptr;
}
