#pragma once

#include "framework/object/vqScriptBase.h"

class ClipPlayer;

/// The ring that marks where to tap, shown beside the pointing hand in the tutorial. It is made on first use, and again
/// after whatever held it was destroyed.
class AppCirclePointer : public vqScriptBase {
public:
    enum class eAnimationType { Default };
    enum class eHierarchy { Default, Battle };

    static void Describe(Fields<AppCirclePointer>& fields);

    static AppCirclePointer& GetInstance();

    void Initialize() {}
    void Release() {}

    /// At a position on the menus' layer, centred, or stretched over the safe area above the battle. There is one
    /// ring animation, so the type is accepted and not used.
    void Show(float pos_x, float pos_y, eAnimationType anim_type, eHierarchy hierarkey = eHierarchy::Default);
    /// In the middle of `parent`, until it is hidden.
    void Show(Ref<SceneObject> parent, eAnimationType anim_type);
    void Hide();

private:
    enum class eType { Default, Attach };

    Ref<ClipPlayer> ANIMATOR;

    static inline Ref<AppCirclePointer> m_instance;

    eType m_type = eType::Default;
};
