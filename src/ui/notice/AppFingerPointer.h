#pragma once

#include <string_view>

#include "framework/object/vqScriptBase.h"

class ClipPlayer;

/// The tutorial's pointing hand. It is made on first use, and again after whatever held it was destroyed.
class AppFingerPointer : public vqScriptBase {
public:
    enum class eAnimationType { Tap, LongPress, Flick, Swipe, MultiTap };
    enum class eHierarchy { Default, Battle };

    static void Describe(Fields<AppFingerPointer>& fields);

    static AppFingerPointer& GetInstance();

    /// At a world position, on the menus' layer or on the one above the battle.
    void Show(float pos_x, float pos_y, eAnimationType anim_type, eHierarchy hierarkey = eHierarchy::Default);

    /// In the middle of `parent`, until it is hidden.
    void Show(Ref<SceneObject> parent, eAnimationType anim_type);
    void Hide();

    static std::string_view GetPlayAnimName(eAnimationType type);

private:
    enum class eType { Default, Attach };

    Ref<ClipPlayer> ANIMATION;

    static inline Ref<AppFingerPointer> m_instance;

    eType m_type = eType::Default;
};
