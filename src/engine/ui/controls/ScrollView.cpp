/*
 * Scrolls a content rectangle under a view by drag, wheel and bar, and lets it coast or spring
 * back afterwards. Pointer events move the content at once through MoveContentTo, while
 * OnAfterFrame does the timed work: it coasts when no drag is on, or else measures the drag's
 * speed, then refreshes the bars and raises on_moved. GetContentArea and GetWayBack supply the
 * limits in the view's space. A bar reports a drag through on_dragged, which ShowBars binds to
 * SetNormalizedPosition, and takes its new place at the next Show.
 */
#include "engine/ui/controls/ScrollView.h"

#include "engine/Clock.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"

REGISTER_TYPE(ScrollBar);
REGISTER_TYPE(ScrollView);

namespace {

/// Slower than this counts as at rest, and nearer than this as in place.
constexpr float REST_SPEED = 8;
constexpr float REST_DISTANCE = 0.01f;

constexpr float SMALLEST_HANDLE = 0.08f;

/// How quickly the measured speed of a drag follows the finger, per second.
constexpr float DRAG_RESPONSE = 10;

/// How far content follows a finger that has pulled it that far beyond its end: less and less.
float RubberBand(float pull, float view_size) {
    constexpr float GIVE = 0.55f;
    // Approaches view_size without reaching it: in a view of 500, a pull of 100 gives (1 - 1 /
    // 1.11) * 500, about 50.
    return view_size > 0 ? (1 - 1 / (std::abs(pull) * GIVE / view_size + 1)) * view_size * Sign(pull) : 0;
}

} // namespace

void ScrollBar::Describe(Fields<ScrollBar>& fields) {
    fields.Add("handle", &ScrollBar::handle);
}

void ScrollBar::Show(int axis, float position, float share) {
    m_axis = axis;
    m_position = Clamp01(position);
    m_share = Clamp(share, SMALLEST_HANDLE, 1.0f);
    if (!handle) return;

    Vector2 min = Vector2::ZERO;
    Vector2 max = Vector2::ONE;
    // Position is a share of the track that the handle leaves free: position 0.5 and share 0.25
    // give anchors 0.375 and 0.625.
    min[axis] = m_position * (1 - m_share);
    max[axis] = min[axis] + m_share;
    handle->SetAnchors(min, max);
    ShowTrack(m_share < 1);
}

void ScrollBar::Clear() {
    m_position = 0;
    m_share = 0;
    if (handle) ShowTrack(false);
}

void ScrollBar::ShowTrack(bool shown) {
    // A bar with nothing to scroll would only be an empty groove, so its track goes with the handle.
    handle->GetSceneObject()->SetActive(shown);
    if (const Ref<Graphic> track = GetSceneObject()->GetComponent<Graphic>()) track->SetEnabled(shown);
}

void ScrollBar::OnDrag(PointerEvent& event) {
    const RectTransform& track = *GetRectTransform();
    const auto now = track.ScreenToLocal(event.position, event.press_hit.camera.Get());
    const auto before = track.ScreenToLocal(event.position - event.delta, event.press_hit.camera.Get());
    // The handle travels the track less its own length. On a track of 400 with a share of 0.25, a
    // drag of 30 moves the position by 30 / 300 = 0.1.
    const float travel = track.GetRect().Size()[m_axis] * (1 - m_share);
    if (now && before && travel > 0) on_dragged(Clamp01(m_position + (*now - *before)[m_axis] / travel));
}

void ScrollView::Describe(Fields<ScrollView>& fields) {
    fields.Add("content", &ScrollView::content);
    fields.Add("viewport", &ScrollView::viewport);
    fields.Add("horizontal_bar", &ScrollView::horizontal_bar);
    fields.Add("vertical_bar", &ScrollView::vertical_bar);
    fields.Add("horizontal", &ScrollView::horizontal);
    fields.Add("vertical", &ScrollView::vertical);
    fields.Add("movement", &ScrollView::movement);
    fields.Add("inertia", &ScrollView::inertia);
    fields.Add("deceleration", &ScrollView::deceleration);
    fields.Add("elasticity", &ScrollView::elasticity);
    fields.Add("wheel_step", &ScrollView::wheel_step);
}

float ScrollView::GetNormalizedPosition(int axis) const {
    if (!content) return 0;
    const Rect& view = GetView()->GetRect();
    const Rect area = GetContentArea();
    const float hidden = (area.Size() - view.Size())[axis];
    // Content that fits has no range to divide by and counts as 0. The result can leave 0 to 1
    // while content is pulled beyond its end; ScrollBar::Show clamps it.
    return hidden > REST_DISTANCE ? (view.Min() - area.Min())[axis] / hidden : 0;
}

void ScrollView::SetNormalizedPosition(int axis, float position) {
    if (!content) return;
    const Rect& view = GetView()->GetRect();
    const Rect area = GetContentArea();
    Vector2 place = content->GetAnchoredPosition();
    // Content 1000 long in a view of 400 hides 600, so position 0.5 puts its lower edge 300 before
    // the view's.
    place[axis] += (view.Min() - (area.Size() - view.Size()) * position - area.Min())[axis];
    content->SetAnchoredPosition(place);
    velocity[axis] = 0;
}

void ScrollView::OnInitializePotentialDrag(PointerEvent& event) {
    if (event.IsPrimary()) StopMovement();
}

void ScrollView::OnBeginDrag(PointerEvent& event) {
    const auto point = GetView()->ScreenToLocal(event.position, event.press_hit.camera.Get());
    if (!content || !point || !event.IsPrimary()) return;
    m_dragging = true;
    m_pointer = event.id;
    m_drag_start = *point;
    m_content_at_drag_start = content->GetAnchoredPosition();
}

void ScrollView::OnDrag(PointerEvent& event) {
    const auto point = GetView()->ScreenToLocal(event.position, event.press_hit.camera.Get());
    if (!content || !point || !m_dragging || event.id != m_pointer) return;

    // Measured from the start of the drag, so the rubber band damps the whole pull once instead of
    // again at each event.
    Vector2 position = m_content_at_drag_start + *point - m_drag_start;
    const Vector2 way_back = GetWayBack(position - content->GetAnchoredPosition());
    position += way_back;
    if (movement == Movement::Elastic) {
        const Rect& view = GetView()->GetRect();
        // way_back points into the range, so subtracting its damped length leaves the content
        // partly outside: -100 in a view of 500 ends about 50 beyond the end.
        position -= Vector2{RubberBand(way_back.x, view.width), RubberBand(way_back.y, view.height)};
    }
    MoveContentTo(position);
}

void ScrollView::OnEndDrag(PointerEvent& event) {
    if (event.id == m_pointer) m_dragging = false;
}

void ScrollView::OnScroll(PointerEvent& event) {
    if (!content) return;
    // With vertical scrolling off, the wheel's y also moves the content sideways.
    const Vector2 shift =
        (vertical ? Vector2{-event.wheel.x, -event.wheel.y} : Vector2{event.wheel.y - event.wheel.x, 0}) * wheel_step;
    StopMovement();
    MoveContentTo(content->GetAnchoredPosition() + shift + GetWayBack(shift));
}

void ScrollView::OnAfterFrame() {
    if (!content) {
        // An empty list may have no content yet, and its bars nothing to show.
        for (const int axis : {0, 1}) {
            if (const Ref<ScrollBar> bar = axis == 0 ? horizontal_bar : vertical_bar) bar->Show(axis, 0, 1);
        }
        return;
    }
    const float seconds = Clock::GetUnscaledDeltaTime();
    if (!m_dragging) {
        Coast(seconds);
    } else if (inertia) {
        // In a frame of 0.02 seconds a fifth of the new speed is blended in. This needs the
        // previous frame's m_last_position, so it must come before the exchange below.
        velocity =
            Lerp(velocity, (content->GetAnchoredPosition() - m_last_position) / seconds, seconds * DRAG_RESPONSE);
    }

    ShowBars();
    const Vector2 position = content->GetAnchoredPosition();
    if (std::exchange(m_last_position, position) != position) on_moved();
}

void ScrollView::OnDeactivate() {
    m_dragging = false;
    StopMovement();
}

Rect ScrollView::GetContentArea() const {
    const RectTransform& view = *GetView();
    const std::array<Vector3, 4> corners = content->GetWorldCorners();
    Vector2 min = view.InverseTransformPoint(corners[0]).XY();
    Vector2 max = view.InverseTransformPoint(corners[2]).XY();
    for (const int axis : {0, 1}) {
        // Content smaller than the view is padded according to its pivot: 300 high in a view of
        // 400 with pivot y 1, it gains 100 below and so rests at the top.
        const float lack = std::max((view.GetRect().Size() - (max - min))[axis], 0.0f);
        min[axis] -= lack * content->GetPivot()[axis];
        max[axis] += lack * (1 - content->GetPivot()[axis]);
    }
    return Rect::FromCorners(min, max);
}

Vector2 ScrollView::GetWayBack(Vector2 shift) const {
    Vector2 way;
    const Vector3 scale = GetView()->GetWorldScale();
    if (movement == Movement::Unrestricted || scale.x == 0 || scale.y == 0) return way;

    const Rect& view = GetView()->GetRect();
    const Rect area = GetContentArea();
    for (const int axis : {0, 1}) {
        // The area is at least as large as the view, so at most one gap is positive. If the view
        // starts at 0 and the area at -50, a shift of 80 leaves a gap of 30 and a way back of -30.
        const float gap_before = (area.Min() + shift - view.Min())[axis];
        const float gap_after = (view.Max() - area.Max() - shift)[axis];
        if (Scrolls(axis))
            way[axis] = gap_before > REST_DISTANCE ? -gap_before : gap_after > REST_DISTANCE ? gap_after : 0;
    }
    return way;
}

void ScrollView::MoveContentTo(Vector2 position) {
    const Vector2 present = content->GetAnchoredPosition();
    content->SetAnchoredPosition({horizontal ? position.x : present.x, vertical ? position.y : present.y});
}

void ScrollView::Coast(float seconds) {
    const Vector2 start = content->GetAnchoredPosition();
    const Vector2 way_back = GetWayBack({});
    if (velocity == Vector2::ZERO && way_back == Vector2::ZERO) return;

    Vector2 position = start;
    for (const int axis : {0, 1}) {
        float& speed = velocity[axis];
        if (movement == Movement::Elastic && way_back[axis] != 0) {
            position[axis] = SmoothDamp(start[axis], start[axis] + way_back[axis], speed, elasticity, seconds);
        } else {
            // The power keeps the decay independent of frame length: at 0.135, a speed of 1000
            // falls to 135 in a second, however that is divided.
            speed = inertia && Scrolls(axis) ? speed * std::pow(deceleration, seconds) : 0;
            // Decay alone only approaches zero, and the early return above needs exactly zero.
            if (std::abs(speed) < REST_SPEED) speed = 0;
            position[axis] += speed * seconds;
        }
    }

    if (movement == Movement::Clamped) {
        // Stops at the end within the same frame, and drops the speed on an axis that ran past it.
        const Vector2 excess = GetWayBack(position - start);
        position += excess;
        velocity = {excess.x == 0 ? velocity.x : 0, excess.y == 0 ? velocity.y : 0};
    }
    MoveContentTo(position);
}

void ScrollView::ShowBars() {
    for (const int axis : {0, 1}) {
        const Ref<ScrollBar> bar = axis == 0 ? horizontal_bar : vertical_bar;
        if (!bar) continue;
        // Shortened a little so that content just filling the view gives a share above 1, which
        // Show clamps to 1 and hides, despite rounding.
        const float length = GetContentArea().Size()[axis] - REST_DISTANCE;
        bar->Show(axis, GetNormalizedPosition(axis), length > 0 ? GetView()->GetRect().Size()[axis] / length : 1);
        if (!bar->on_dragged)
            bar->on_dragged = Bind(this, [this, axis](float position) { SetNormalizedPosition(axis, position); });
    }
}
