/*
 * Places markers for things out of view by clamping a HUD point into the battle area and turning
 * the marker along the line from the clamped point to the real one. The fighter and item
 * indicators share the base's placement and shown flag, and set their pictures upright again after
 * the base has turned the whole rect. The item indicator decides at each step whether to show,
 * then projects its world position. The tutorial arrow is one shared instance that stores its
 * target and projects it afresh at each step.
 */
#include "battle/flow/hud/AppInvisibleObject.h"

#include <cmath>
#include <numbers>

#include "app/hierarchy/AppHierarchy.h"
#include "battle/flow/hud/AppBattleMenuControl.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "battle/flow/hud/AppHudProjection.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/object/vqResource.h"
#include "ui/text/AppGraphicStyleComponent.h"

REGISTER_TYPE(AppUIInvisibleObjectBaseComponent);
REGISTER_TYPE(AppCharacterInvisibleObjectComponent);
REGISTER_TYPE(AppItemInvisibleObjectComponent);
REGISTER_TYPE(AppArrowPointer);

namespace {

constexpr int HUD_CACHE_TAG = 3;

// The controller writes the clamped point into its argument. Working on a copy leaves the caller
// its unclamped point, which it needs for the direction.
Vector3 ClampIntoBattleArea(Vector3 position, Vector2 extends) {
    AppBattleUIController::CalclatePositionInBattleArea(position, extends);
    return position;
}

} // namespace

// The indicator

void AppUIInvisibleObjectBaseComponent::Describe(Fields<AppUIInvisibleObjectBaseComponent>& fields) {
    fields.Add("Circle", &AppUIInvisibleObjectBaseComponent::Circle);
    fields.Add("Arrow", &AppUIInvisibleObjectBaseComponent::Arrow);
}

void AppUIInvisibleObjectBaseComponent::OnCreate() {
    m_rect_transform = RectTransform::Of(GetSceneObject());
    m_circle_trans = Circle ? Circle->GetTransform() : nullptr;
    m_arrow_trans = Arrow ? Arrow->GetTransform() : nullptr;
    m_current_enable = false;
    // Called directly, since Hide returns at once while the flag is false and would leave the
    // images as they were.
    SetImagesEnabled(false);
    for (const Ref<Image>& image : {Circle, Arrow}) {
        if (image) image->maskable = false;
    }
}

void AppUIInvisibleObjectBaseComponent::OnDeleted() {
    vqScriptBase::OnDeleted();
    m_rect_transform = nullptr;
    m_circle_trans = nullptr;
    m_arrow_trans = nullptr;
}

void AppUIInvisibleObjectBaseComponent::SetImagesEnabled(bool enabled) {
    // The icon that the circle holds comes and goes with it, or an item in view would leave its icon where the
    // indicator last stood.
    for (const Ref<Image> image : GetSceneObject()->GetComponentsInChildren<Image>(true)) image->SetEnabled(enabled);
}

// The flag keeps repeated calls, such as one at each step, from walking through all the child
// images again.
void AppUIInvisibleObjectBaseComponent::Show() {
    if (m_current_enable) return;
    SetImagesEnabled(true);
    m_current_enable = true;
}

void AppUIInvisibleObjectBaseComponent::Hide() {
    if (!m_current_enable) return;
    SetImagesEnabled(false);
    m_current_enable = false;
}

// Only the circle and the arrow take the colour; a fighter's face keeps its own.
void AppUIInvisibleObjectBaseComponent::SetColor(float r, float g, float b, float a) {
    for (const Ref<Image>& image : {Circle, Arrow}) {
        if (image) image->color = Color{r, g, b, a};
    }
}

void AppUIInvisibleObjectBaseComponent::UpdatePosition(Vector3 position) {
    if (!m_rect_transform) return;
    const Vector3 clamped = ClampIntoBattleArea(position, m_extends);
    m_rect_transform->SetAnchoredPosition({clamped.x, clamped.y});
    // The angle is in degrees from the x axis. A point at (500, 300) clamped to (400, 200) gives
    // atan2(100, 100), which is 45; a point that clamping leaves alone gives atan2(0, 0), which is
    // 0.
    m_current_rot = std::atan2(position.y - clamped.y, position.x - clamped.x) * 180 / std::numbers::pi_v<float>;
    m_rect_transform->SetLocalRotation(Quaternion::AngleAxis(m_current_rot, {0, 0, 1}));
}

// A fighter's indicator

void AppCharacterInvisibleObjectComponent::Describe(Fields<AppCharacterInvisibleObjectComponent>& fields) {
    fields.Inherit<AppUIInvisibleObjectBaseComponent>();
    fields.Add("Icon", &AppCharacterInvisibleObjectComponent::Icon);
}

void AppCharacterInvisibleObjectComponent::OnCreate() {
    AppUIInvisibleObjectBaseComponent::OnCreate();
    m_animation = GetSceneObject()->GetComponent<ClipPlayer>();
}

void AppCharacterInvisibleObjectComponent::OnDeleted() {
    AppUIInvisibleObjectBaseComponent::OnDeleted();
    m_animation = nullptr;
}

void AppCharacterInvisibleObjectComponent::OnSpecialAttackActivate() {
    if (m_animation) m_animation->Play(ANIMATION_NAME);
}

void AppCharacterInvisibleObjectComponent::SetIcon(Ref<Sprite> sprite) {
    if (Icon) Icon->SetSprite(sprite);
}

void AppCharacterInvisibleObjectComponent::UpdatePosition(Vector3 position) {
    AppUIInvisibleObjectBaseComponent::UpdatePosition(position);
    // This has to follow the base call, which turns the parent rect: set earlier, the face would
    // be turned along with it.
    if (Icon) Icon->GetTransform()->SetRotation(Quaternion::IDENTITY);
}

void AppCharacterInvisibleObjectComponent::SetActive(bool flag) {
    // The first frame is sampled before the object goes inactive, so a flash that was cut short
    // does not leave its half-way look for the next time the indicator is shown.
    if (!flag && m_animation) {
        if (ClipPlayer::State* const state = m_animation->FindState(ANIMATION_NAME)) {
            state->SetNormalizedTime(0);
            m_animation->SampleAt(*state, 0);
        }
    }
    if (GetSceneObject()->IsActive() != flag) GetSceneObject()->SetActive(flag);
}

// An item's indicator

void AppItemInvisibleObjectComponent::Describe(Fields<AppItemInvisibleObjectComponent>& fields) {
    fields.Inherit<AppUIInvisibleObjectBaseComponent>();
}

void AppItemInvisibleObjectComponent::OnCreate() {
    AppUIInvisibleObjectBaseComponent::OnCreate();
    const Ref<AppBattleMenuControl> control = AppBattleUIController::GetMenuControl();
    // The menu's parent is the layer into which Execution projects the item's position.
    m_battle_menu_trans = control ? control->GetTransform()->GetParent() : nullptr;
    if (m_rect_transform) AppBattleUIController::RegistInvisibleObject(m_rect_transform);
    Hide();
}

void AppItemInvisibleObjectComponent::Execution(Vector3 item_pos) {
    if (!GetSceneObject()->IsActiveInHierarchy()) return;
    if (!m_is_disp || !AppBattleUIController::JudgeOutBattleAreaFromWorldPosition(item_pos)) {
        Hide();
        return;
    }
    Show();
    // When the projection gives nothing, the indicator keeps its last place and rotation for this
    // step.
    if (const std::optional<Vector3> position = ProjectToHud(item_pos, m_battle_menu_trans)) UpdatePosition(*position);
}

// Only the first child found with an image style is changed; the search ends there, and without
// such a child nothing happens.
void AppItemInvisibleObjectComponent::SetItemType(int type) {
    for (const Ref<SceneObject>& child : GetAllChildObjects()) {
        if (const Ref<AppImageStyleComponent> style = child->GetComponent<AppImageStyleComponent>()) {
            style->SetSpriteStyle(type);
            return;
        }
    }
}

void AppItemInvisibleObjectComponent::UpdatePosition(Vector3 position) {
    AppUIInvisibleObjectBaseComponent::UpdatePosition(position);
    // The icon in the circle stays upright while the arrow turns.
    if (m_circle_trans) m_circle_trans->SetRotation(Quaternion::IDENTITY);
}

// The tutorial's arrow

void AppArrowPointer::Describe(Fields<AppArrowPointer>& fields) {
    fields.Add("arrowrect", &AppArrowPointer::arrowrect);
}

// An empty `m_instance` leads to a new copy, which is registered as a menu and left inactive until
// Show. All callers get the same arrow, so a later Show replaces the target of an earlier one.
AppArrowPointer& AppArrowPointer::GetInstance() {
    if (!m_instance) {
        const Ref<SceneObject> original = vqResource::Load<SceneObject>(BLUEPRINT, false, HUD_CACHE_TAG);
        const Ref<SceneObject> copy = Clone(original);
        AppHierarchy::RegistMenu(copy, AppUIHelper::eRectTransformType::Center, true);
        m_instance = copy->GetComponent<AppArrowPointer>();
        m_instance->SetActive(false);
    }
    return *m_instance;
}

// Only the target and the layer are stored here; the arrow takes its position and direction at the
// next Execution.
void AppArrowPointer::Show(Vector3 initpos, Ref<Transform> parent_trans, Ref<Transform> screen_trans) {
    if (!arrowrect) return;
    m_screen_trans = screen_trans;
    SetPointerPos(initpos);
    GetTransform()->SetParent(parent_trans, false);
    GetTransform()->SetLocalScale({1, 1, 1});
    SetActive(true);
}

void AppArrowPointer::Execution() {
    if (!arrowrect || !m_screen_trans) return;
    // The target is a point of the stage at z 0. It is projected at each step because its place on
    // the HUD changes as the camera moves.
    const std::optional<Vector3> target = ProjectToHud({m_PointerPos.x, m_PointerPos.y, 0}, m_screen_trans);
    if (!target) return;
    const Vector3 clamped = ClampIntoBattleArea(*target, m_extends);
    arrowrect->SetAnchoredPosition({clamped.x, clamped.y});
    Vector3 direction = *target - clamped;
    // Up is the direction of the arrow without a turn: a target at (0, 700) clamped to (0, 500)
    // leaves (0, 200, 0) and needs none. A target that clamping leaves alone gives a length of 0
    // and so no direction; down is used instead, a turn of 180 degrees.
    if (direction.Length() == 0) direction = {0, -1, 0};
    arrowrect->SetLocalRotation(Quaternion::FromToRotation({0, 1, 0}, direction));
}
