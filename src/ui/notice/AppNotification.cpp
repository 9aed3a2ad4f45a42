/*
 * Shows queued messages one after another on a single banner. StartAnimation adds to the queue and
 * starts a routine only for the first message in it; StartAction shows the front message, waits
 * for its clip to end, and removes it only then. A queue that is not empty is thus also the sign
 * that a routine is at work.
 */
#include "ui/notice/AppNotification.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Fields.h"
#include "framework/vqRoutine.h"
#include "sound/AudioManager.h"
#include "ui/ToolkitBlueprint.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppNotification);

void AppNotification::Describe(Fields<AppNotification>& fields) {
    fields.Add("ROOT_OBJ", &AppNotification::ROOT_OBJ);
    fields.Add("TEX_COM", &AppNotification::TEX_COM);
    fields.Add("ANIMATION", &AppNotification::ANIMATION);
}

AppNotification& AppNotification::GetInstance() {
    if (!m_instance) {
        m_instance = CreateFromBlueprint<AppNotification>("Common/Notification");
        // Only the inner root is hidden; StartAction switches it on and off around the messages.
        vqSceneObject::SetActive(m_instance->ROOT_OBJ, false);
    }
    return *m_instance;
}

void AppNotification::StartAnimation(std::string message) {
    if (!ANIMATION || !ROOT_OBJ) return;

    // The routine runs for as long as there is a message, so the first of several in one frame starts the only one.
    m_message_list.push_back(std::move(message));
    if (m_message_list.size() == 1) vqRoutine::Execution(StartAction());
}

Routine AppNotification::StartAction() {
    vqSceneObject::SetActive(ROOT_OBJ, true);
    // A message that arrives during the last slide makes the length 2, not 1, and this loop picks
    // it up.
    for (; ANIMATION && !m_message_list.empty(); m_message_list.pop_front()) {
        if (TEX_COM) TEX_COM->SetText(m_message_list.front(), true);
        ANIMATION->Play("SlideInOut");
        Vexa::AudioManager::MissionClear();
        while (ANIMATION && ANIMATION->IsPlaying()) co_yield NextFrame;
    }
    vqSceneObject::SetActive(ROOT_OBJ, false);
}
