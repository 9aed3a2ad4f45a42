#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "framework/object/vqScriptBase.h"

class ClipPlayer;
class Image;
class RectTransform;
class Sprite;

/// An off-screen indicator: a circle at the edge of the battle area, nearest to an object that the camera does not
/// show clearly, with an arrow that turns from the circle towards it.
class AppUIInvisibleObjectBaseComponent : public vqScriptBase {
public:
    /// Kept between the indicator's middle and the edge of the area.
    static constexpr Vector2 EXTENDS{106, 106};

    static void Describe(Fields<AppUIInvisibleObjectBaseComponent>& fields);

    void Show();
    void Hide();
    bool IsShow() const { return m_current_enable; }
    void SetColor(float r, float g, float b, float a);
    void SetColor(Color color) { SetColor(color.r, color.g, color.b, color.a); }

    /// For an object at `position` in the HUD's space.
    virtual void UpdatePosition(Vector3 position);
    float GetCurrentRotation() const { return m_current_rot; }

    // Placed in the blueprint.
    Ref<Image> Circle;
    Ref<Image> Arrow;

protected:
    void OnCreate() override;
    void OnDeleted() override;

    Ref<Transform> m_circle_trans;
    Ref<Transform> m_arrow_trans;
    Ref<RectTransform> m_rect_transform;

private:
    void SetImagesEnabled(bool enabled);

    Vector2 m_extends = EXTENDS;
    bool m_current_enable = false;
    float m_current_rot = 0;
};

/// The indicator of a fighter, which holds the fighter's face and flashes when its team starts a special attack.
class AppCharacterInvisibleObjectComponent : public AppUIInvisibleObjectBaseComponent {
public:
    static constexpr char ANIMATION_NAME[] = "SpecialAttackAnimation";

    static void Describe(Fields<AppCharacterInvisibleObjectComponent>& fields);

    void OnSpecialAttackActivate();

    /// Off, it goes back to the first frame of its flash.
    void SetActive(bool flag);

    /// The face of the fighter that the indicator stands for.
    void SetIcon(Ref<Sprite> sprite);
    /// The face stays upright while the arrow turns.
    void UpdatePosition(Vector3 position) override;

    // Placed in the blueprint: the face, drawn under the circle's ring.
    Ref<Image> Icon;

protected:
    void OnCreate() override;
    void OnDeleted() override;

private:
    Ref<ClipPlayer> m_animation;
};

/// The indicator of a battle item or a tag-change spot. Its owner steps it; it keeps its circle upright.
class AppItemInvisibleObjectComponent : public AppUIInvisibleObjectBaseComponent {
public:
    static constexpr char BLUEPRINT[] = "Blueprints/Battle/InvisibleItemIcon";

    static void Describe(Fields<AppItemInvisibleObjectComponent>& fields);

    void Execution(Vector3 item_pos);

    /// Whether the indicator may show at all; a blinking item forbids it while it is off.
    void SetDisp(bool flag) { m_is_disp = flag; }
    void SetItemType(int type);
    void UpdatePosition(Vector3 position) override;

protected:
    void OnCreate() override;

private:
    Ref<Transform> m_battle_menu_trans;
    bool m_is_disp = true;
};

/// The tutorial's arrow at a place in the stage: on the place, pointing down, or at the area's edge pointing towards
/// it while it is out of view.
class AppArrowPointer : public vqScriptBase {
public:
    static constexpr char BLUEPRINT[] = "Blueprints/Tutorial/TutorialArrow";

    static void Describe(Fields<AppArrowPointer>& fields);

    /// Made on first use, and again after it went with the HUD.
    static AppArrowPointer& GetInstance();
    static void DeleteInstance() { m_instance = nullptr; }

    void Show(Vector3 initpos, Ref<Transform> parent_trans, Ref<Transform> screen_trans);
    void SetPointerPos(Vector3 pos) { m_PointerPos = {pos.x, pos.y}; }
    void Execution();
    void Hide() { SetActive(false); }

    Ref<RectTransform> arrowrect;

private:
    static inline Ref<AppArrowPointer> m_instance;

    Vector2 m_PointerPos;
    Vector2 m_extends = AppUIInvisibleObjectBaseComponent::EXTENDS;
    Ref<Transform> m_screen_trans;
};
