/*
 * Moves the content of the table and settles it on items. Calls that move by row or by step mostly
 * put a Request in m_request; OnAfterFrame carries these out, then stretches, refreshes the items
 * in view, centres and reports touches. The order matters, because the centring step picks from
 * m_shown, which the refresh has just filled. Movement is expressed as an offset, which GetOffset
 * and SetOffset translate from and to the content's position. Jumps set it directly, while glides
 * go through a spring on the content's object, whose end comes back through OnSpringMoveEnd.
 */
#include <limits>

#include "framework/gui/vqStandaloneInputModule.h"
#include "ui/screen/AppSpringRectTransform.h"
#include "ui/table/AppTableViewLayout.h"

namespace {

/// Nearer than this counts as in place.
constexpr float ARRIVAL_DISTANCE = 0.1f;

/// Beyond this many in a frame, the oldest are dropped.
constexpr size_t MAX_REQUESTS = 10;

} // namespace

void AppTableViewLayout::OnAfterFrame() {
    ScrollView::OnAfterFrame();

    // Every step may call the menu, and the menu may clear the view.
    const auto has_table = [this] { return m_is_initialized && m_layout_rect_transform; };

    m_is_cancel_update_center = false;
    // The queue is emptied before the first request runs, so whatever a callback posts waits for
    // the next frame.
    for (const Request& request : std::exchange(m_request, {})) {
        if (has_table()) CarryOut(request);
    }
    if (has_table() && IsNowStretch()) UpdateStretch();
    if (has_table()) UpdateVisibleItem();
    if (has_table()) UpdateCheckCenterMove();
    if (has_table()) UpdateOnTouchCheck();
    if (has_table() && CLIP_ALPHA) UpdateClipAlpha();
    if (m_is_initialized && content) AdjustToContent();
}

void AppTableViewLayout::AdjustToContent() {
    for (const int axis : {0, 1}) {
        if (!m_adjust_content_rect[axis]) continue;
        for (const Ref<RectTransform> rect : {GetRectTransform(), GetView()})
            rect->SetSize(axis, content->GetSizeDelta()[axis]);
    }
}

/// How far into the content the view begins.
float AppTableViewLayout::GetOffset() const {
    const Vector2 position = content->GetAnchoredPosition();
    // Content moves left or up as the view advances: x = -300 and y = 300 both mean an offset of
    // 300.
    return MOVEMENT == eMovement::Horizontal ? -position.x : position.y;
}

void AppTableViewLayout::SetOffset(float offset) {
    const Vector2 position = content->GetAnchoredPosition();
    content->SetAnchoredPosition(MOVEMENT == eMovement::Horizontal ? Vector2{-offset, position.y}
                                                                   : Vector2{position.x, offset});
}

// Input

void AppTableViewLayout::SetActiveInput(bool state) {
    m_can_input = state;
    StopMovement();
}

void AppTableViewLayout::OnInitializePotentialDrag(PointerEvent& event) {
    if (m_can_input) ScrollView::OnInitializePotentialDrag(event);
}

void AppTableViewLayout::OnBeginDrag(PointerEvent& event) {
    if (m_can_input) ScrollView::OnBeginDrag(event);
}

void AppTableViewLayout::OnDrag(PointerEvent& event) {
    if (m_can_input) ScrollView::OnDrag(event);
}

void AppTableViewLayout::OnScroll(PointerEvent& event) {
    if (m_can_input) ScrollView::OnScroll(event);
}

bool AppTableViewLayout::IsTouchHierarchy() const {
    const auto input = InputModule::GetCurrent().As<vqGui::vqStandaloneInputModule>();
    if (!input) return false;
    // A finger that has just lifted stays in the list until the next frame, but no longer touches anything.
    return std::ranges::any_of(input->GetNowPressInfoList(), [this](const auto& pointer) {
        const bool is_down = pointer.event_data->can_click || pointer.event_data->dragging;
        return is_down &&
               vqSceneObject::GetParentComponent<AppTableViewLayout>(pointer.press_start_info.game_object) == this;
    });
}

void AppTableViewLayout::UpdateOnTouchCheck() {
    // The new state is stored before the callback runs, and without a callback it is not tracked.
    if (m_on_touch && IsTouchHierarchy() != m_is_touch) m_on_touch(m_is_touch = !m_is_touch);
}

// Requests

bool AppTableViewLayout::SetCenterPositionNearItem() {
    if (m_is_initialized) Post({eRequestID::CenterContentNearItem});
    return m_is_initialized;
}

// Forced, the jump happens inside this call; otherwise it waits for the frame update. True means
// the request was accepted, as CarryOut still does nothing during a stretch.
bool AppTableViewLayout::SetTopPositionItemIndex(int index, bool is_force) {
    if (!is_force) return PostFor(eRequestID::SetTopContentFromIndex, index);
    if (!m_is_initialized || !IsRow(index)) return false;
    CarryOut({eRequestID::SetTopContentFromIndex, index});
    return true;
}

bool AppTableViewLayout::PostFor(eRequestID id, int index, OnMoveEnd prg) {
    if (!m_is_initialized || !IsRow(index)) return false;
    Post({.id = id, .index = index, .prg = std::move(prg)});
    return true;
}

void AppTableViewLayout::Post(Request request) {
    if (m_request.size() == MAX_REQUESTS) m_request.pop_front();
    m_request.push_back(std::move(request));
}

void AppTableViewLayout::CarryOut(const Request& request) {
    using enum eRequestID;
    // A spring request carries a finished offset, so it needs no row and is not held back by a
    // stretch.
    if (request.id == MoveSpring) return StartSpring(request.offset, request.prg);
    if (request.id == CenterContentFromIndex || request.id == CenterContentNearItem) m_is_cancel_update_center = true;
    if (IsNowStretch() || !IsRow(request.index)) return;

    const int axis = GetAxis();
    // With a centre of 350, a size of 100 and a view of 400, the offset is 300 to put the item
    // first, 0 to put it last and 150 to centre it, before clamping.
    const float center = GetLineOf(request.index, axis).Center();
    const float half = GetItemSize(request.index)[axis] / 2;
    switch (request.id) {
        case CenterContentNearItem: return SetCenterPositionNowObject();
        case SetTopContentFromIndex: return JumpTo(center - half, true);
        case SetLastContentFromIndex: return JumpTo(center + half - GetViewLength(), true);
        case CenterContentFromIndex: {
            // A wrapping view that stands before its start stays in that round.
            const bool is_before_start = GetOffset() + GetViewLength() / 2 < 0;
            // One round is the content plus one spacing: with 1000 and 10, a centre at 350 is
            // aimed for at -660.
            const float round = is_before_start ? content->GetSizeDelta()[axis] + m_spacing[axis] : 0;
            return JumpTo(center - round - GetViewLength() / 2, true);
        }
        default: {
            const float target = ClampOffset(center - half);
            StartSpring(target, request.prg);
            // These come after StartSpring, which clears the hold of an earlier move and would
            // give scrolling back.
            SetMovement(false);
            m_is_held_for_move = true;
            if (std::abs(target - GetOffset()) <= ARRIVAL_DISTANCE) OnSpringMoveEnd(GetSpring());
        }
    }
}

// Ends any glide first, dropping its end callback uncalled. With is_adsorption_end the offset is
// clamped and set; without it, a target that CanMoveScroll refuses leaves the content where it
// stopped.
void AppTableViewLayout::JumpTo(float offset, bool is_adsorption_end) {
    StopMovement();
    SetInActiveSpring();
    if (is_adsorption_end || CanMoveScroll(offset)) SetOffset(ClampOffset(offset));
}

// Centring

/// Of equally near items, the later one.
AppTableViewLayout::NearItem AppTableViewLayout::FindNearCenter() const {
    if (m_shown.empty()) return {};

    const int axis = GetAxis();
    const Vector2 position = content->GetAnchoredPosition();
    const Vector2 view_center = Vector2{-position.x, position.y} + GetView()->GetRect().Size() / 2;

    NearItem nearest;
    Vector2 best = Vector2::ONE * std::numeric_limits<float>::max();
    for (const ShownItem& shown : m_shown) {
        Vector2 offset = shown.center - view_center;
        if (LAYOUT_TYPE == eLayout::Line) offset[1 - axis] = 0;
        // An item must be no farther on both axes to replace the best one. In a line layout the
        // cross axis was zeroed, so the scrolling axis alone decides.
        if (std::abs(offset.x) > std::abs(best.x) || std::abs(offset.y) > std::abs(best.y)) continue;
        best = offset;
        nearest = {shown.index, offset[axis]};
    }
    return nearest;
}

void AppTableViewLayout::SetCenterPositionNowObject() {
    const NearItem nearest = FindNearCenter();
    if (nearest.index >= 0) JumpTo(GetOffset() + nearest.ahead, CENTER_ADSORPTION_BOTH_END);
}

void AppTableViewLayout::UpdateCheckCenterMove() {
    if (!MOVE_CENTER || m_is_stretch_work || m_is_cancel_update_center) return;
    // A finger on the table takes over from the spring, and a movement under way is left to finish
    // before centring starts.
    if (IsTouchHierarchy()) return SetInActiveSpring();
    if (IsNowMove()) return;

    const float target = GetOffset() + FindNearCenter().ahead;
    if (!CENTER_ADSORPTION_BOTH_END && !CanMoveScroll(target)) return;
    // Within the arrival distance nothing starts; otherwise content already in place would get a
    // new spring again and again.
    if (std::abs(ClampOffset(target) - GetOffset()) > ARRIVAL_DISTANCE) StartSpring(ClampOffset(target), nullptr);
}

// Steps of one item

/// The item whose size gives a step its length. In a column that is the one behind the step.
std::optional<int> AppTableViewLayout::FindNeighbour(Direction direction, int index) const {
    const int count = GetTableViewItemLength();
    const int columns = GetColumnCount();
    const bool is_horizontal = direction.movement == eMovement::Horizontal;
    // In a column, index 7 of 3 columns with sign 1 gives 3 * (2 - 1) = 3, the first item of the
    // row before.
    const int neighbour = is_horizontal ? index + direction.sign : columns * (index / columns - direction.sign);

    if (IsRow(neighbour)) return neighbour;
    if (!WRAPS) return std::nullopt;
    // Adding count keeps the remainder from going negative: index 0 with sign -1 among 5 items
    // gives 4.
    return is_horizontal ? (neighbour + count) % count : count - 1;
}

float AppTableViewLayout::GetPitch(int index, int neighbour) const {
    return (GetItemSize(index) + GetItemSize(neighbour))[GetAxis()] / 2 + m_spacing[GetAxis()];
}

/// By how much the item misses the centre when a whole number of items stands before it in the view.
float AppTableViewLayout::GetDeviationOfCenterPointOfItem(int index) const {
    if (LAYOUT_TYPE == eLayout::Grid) return 0;

    const int axis = GetAxis();
    // With a view of 400, items of 100 and spacing 10, the gap goes 150, 40, -70; 40 is nearest to
    // zero and is returned. Stopping as soon as the gap no longer shrinks also ends the loop for
    // items without size.
    float deviation = (GetViewLength() - GetItemSize(index)[axis]) / 2;
    while (true) {
        index = (index > 0 ? index : GetTableViewItemLength()) - 1;
        const float next = deviation - GetItemSize(index)[axis] - m_spacing[axis];
        if (std::abs(next) >= std::abs(deviation)) return deviation;
        deviation = next;
    }
}

bool AppTableViewLayout::StepFromCenter(Direction direction, const OnMoveEnd& prg, float rate, bool check_move) {
    if (!CanStep(direction) || (check_move && IsNowMove())) return false;
    const NearItem nearest = FindNearCenter();
    if (nearest.index < 0) return false;

    // Positive when the nearest item still lies ahead in the direction of the step. Too far ahead,
    // and the step is refused; a little ahead, and Step adds one more pitch, or it would stop on
    // this same item.
    const float short_of_center = nearest.ahead * float(direction.sign);
    const std::optional<int> neighbour = FindNeighbour(direction, nearest.index);
    if (!neighbour || short_of_center > GetItemSize(nearest.index)[GetAxis()] / 2 * rate) return false;

    Step(direction, prg, GetPitch(nearest.index, *neighbour), GetDeviationOfCenterPointOfItem(*neighbour),
         short_of_center > 0);
    return true;
}

bool AppTableViewLayout::StepFromIndex(Direction direction, const OnMoveEnd& prg, int index) {
    const std::optional<int> neighbour =
        CanStep(direction) && IsRow(index) ? FindNeighbour(direction, index) : std::nullopt;
    if (neighbour) Step(direction, prg, GetPitch(index, *neighbour), 0, false);
    return neighbour.has_value();
}

/// Goes on to the next multiple of the pitch.
void AppTableViewLayout::Step(Direction direction, const OnMoveEnd& prg, float pitch, float deviation, bool skips_one) {
    const float offset = GetOffset();
    const float whole_pitch = std::trunc(pitch);
    // A pitch below 1 truncates to 0, which must not reach fmod as the divisor.
    const float remainder = whole_pitch == 0 ? 0 : std::fmod(std::trunc(std::abs(offset + deviation)), whole_pitch);
    const bool is_past_start = direction.movement == eMovement::Horizontal ? offset > 0 : offset >= 0;
    const bool goes_outwards = is_past_start == (direction.sign > 0);

    // At offset 250 with pitch 110 the remainder is 30: forwards the step is 80, to 330, and
    // backwards 30, to 220. Before the start the two swap, because the remainder is measured from
    // zero.
    float step = remainder < 1 ? pitch : goes_outwards ? whole_pitch - remainder : remainder;
    if (skips_one) step += whole_pitch;

    float target = offset + step * float(direction.sign);
    if (!CanMoveScroll(target)) target = CENTER_ADSORPTION_BOTH_END ? ClampOffset(target) : 0;
    if (std::abs(target - offset) <= ARRIVAL_DISTANCE) return prg(this);
    Post({.id = eRequestID::MoveSpring, .offset = target, .prg = prg});
}

// The spring

Ref<AppSpringRectTransform> AppTableViewLayout::GetSpring() const {
    return content ? content->GetSceneObject()->GetComponent<AppSpringRectTransform>() : nullptr;
}

bool AppTableViewLayout::IsNowMove() const {
    return content && (velocity != Vector2::ZERO || (GetSpring() && GetSpring()->IsEnabled()));
}

void AppTableViewLayout::StartSpring(float offset, OnMoveEnd prg) {
    StopMovement();
    SetInActiveSpring();
    m_on_move_end = std::move(prg);

    using enum AppSpringRectTransform::eType;
    const bool is_horizontal = MOVEMENT == eMovement::Horizontal;
    AppSpringRectTransform::Begin(content->GetSceneObject(), is_horizontal ? Vector2{-offset, 0} : Vector2{0, offset},
                                  CENTER_POWER, is_horizontal ? X : Y, Bind(this, &AppTableViewLayout::OnSpringMoveEnd),
                                  ROUND_VALUE, SPRING_TIME);
}

void AppTableViewLayout::SetInActiveSpring() {
    if (const Ref<AppSpringRectTransform> spring = GetSpring()) spring->SetEnabled(false);
    // Gives scrolling back only if a move took it, so that a stretch which turned it off keeps it
    // off.
    if (std::exchange(m_is_held_for_move, false)) SetMovement(true);
    m_on_move_end = nullptr;
}

void AppTableViewLayout::OnSpringMoveEnd(Ref<AppSpringRectTransform>) {
    // Copied first because SetInActiveSpring clears it, and called last so that a move it starts
    // is not cancelled here.
    const OnMoveEnd on_end = m_on_move_end;
    SetInActiveSpring();
    on_end(this);
}
