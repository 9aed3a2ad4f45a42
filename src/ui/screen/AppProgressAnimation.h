#pragma once

#include "framework/object/vqScriptBase.h"

class Graphic;

/// The spinning mark that shows while the player waits. The screen filter and the fade start and stop it.
class AppProgressAnimation : public vqScriptBase {
public:
    enum class eType { OnOff, Fade };

    static void Describe(Fields<AppProgressAnimation>& fields);

    static AppProgressAnimation& Instance();
    static Ref<SceneObject> GetObject() { return Instance().GetSceneObject(); }

    /// `isVisible` is for the caption. While the mark runs, it keeps the type that it was started with.
    static void Play(eType type, bool isVisible);
    static void Stop() { Instance().m_is_end_request = true; }
    static void SetVisibleLoadingTextCom(bool visible);

protected:
    void OnFrame() override;

private:
    Ref<Graphic> ANIMATION_IMAGE_COM;
    Ref<Graphic> LOADING_TEXT_COM;

    static inline Ref<AppProgressAnimation> m_instance;

    eType m_type = eType::OnOff;
    bool m_is_end_request = false;
    float m_alpha = 0;
    float m_angle = 0;
};
