#pragma once

#include <deque>
#include <string>

#include "framework/object/vqScriptBase.h"

class ClipPlayer;

namespace vqGui {
class AppTextComponent;
}

/// The banner over all screens that slides a message in and out. Messages queue up behind it.
class AppNotification : public vqScriptBase {
public:
    static void Describe(Fields<AppNotification>& fields);

    static AppNotification& GetInstance();
    static Ref<SceneObject> GetObject() { return GetInstance().GetSceneObject(); }

    void StartAnimation(std::string message);

private:
    Routine StartAction();

    Ref<SceneObject> ROOT_OBJ;
    Ref<vqGui::AppTextComponent> TEX_COM;
    Ref<ClipPlayer> ANIMATION;

    static inline Ref<AppNotification> m_instance;

    std::deque<std::string> m_message_list; ///< The first is the one on show.
};
