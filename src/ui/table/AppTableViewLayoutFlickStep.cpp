/*
 * Turns the end of a touch into a one-item step of a table view. The input class samples the
 * pointer in `PreExecution` and keeps the last direction it found; at release it hands that to the
 * step class, which raises the owner's filter and asks the view to move. A step ends through the
 * view's callback or through `Update`, and both go by way of `OnEndMoveTableView`, which lowers
 * the filter. The flags tell `Update` which of the two to expect, and once the callback has
 * cleared them it finds nothing left to end.
 */
#include "ui/table/AppTableViewLayoutFlickStep.h"

#include <algorithm>

#include "base/Text.h"
#include "engine/Clock.h"
#include "engine/render/Screen.h"
#include "ui/button/AppMenuGuiInput.h"
#include "ui/table/AppTableViewLayout.h"

using FlickInput = AppTableViewLayoutFlickInput;
using FlickStep = AppTableViewLayoutFlickStep;

namespace {

constexpr int TASK_PRIORITY = 100;
constexpr int PAUSE_LEVEL = 100;

/// The longest that a step waits for the view to come to rest, in seconds.
constexpr float MAX_WAIT = 0.45f;

} // namespace

FlickInput::AppTableViewLayoutFlickInput() : AppInput(TASK_PRIORITY, PAUSE_LEVEL) {}

void FlickInput::OnConstructed() {
    AppInput::OnConstructed();
    Initialize();
    OnTouchStart = Bind(this, &FlickInput::OnTouchStartCallback);
    OnTouchEnd = Bind(this, &FlickInput::OnTouchEndCallback);
}

void FlickInput::Release() {
    UnRegist();
    Dispose();
}

void FlickInput::SetCallback(OnStart start, OnSwipe end, OnSwipe flick) {
    m_on_touch_start_callback = std::move(start);
    m_on_touch_end_callback = std::move(end);
    m_on_flick_callback = std::move(flick);
}

void FlickInput::StartTouch() {
    m_touch = true;
    m_start_pos = m_prev_pos = GetCurrentMousePosition().x;
}

void FlickInput::EndTouch() {
    m_touch = false;
    m_move_dir = eMoveDir::None;
}

bool FlickInput::IsPressObject(std::string_view name) const {
    // Climbs from the pressed object through its parents, so a press on a label inside an item
    // still finds the item. The climb ends at a match or past the root, where `object` is null.
    for (Ref<SceneObject> object : m_pressed) {
        while (object && !Contains(object->GetName(), name)) object = object->GetParent();
        if (object) return true;
    }
    return false;
}

void FlickInput::PreExecution() {
    AppInput::PreExecution();
    if (!m_touch) return;

    const float x = GetCurrentMousePosition().x;
    const float step = x - std::exchange(m_prev_pos, x);
    // Fast means `FLICK_VELOCITY` units a second: 30 units in a frame of 0.02 s. Then this frame's
    // step alone gives the side, while a slower touch is judged by its whole way from the start.
    // Without the test for 0, a resting finger would count as fast in a frame of no length.
    const bool is_fast = step != 0 && std::abs(step) >= FLICK_VELOCITY * Clock::GetDeltaTime();
    const float travel = is_fast ? step : x - m_start_pos;
    // The last direction found stays until another replaces it, so a swipe that slows down before
    // the release still counts.
    if (is_fast || std::abs(travel) >= DRAG_DISTANCE) m_move_dir = travel > 0 ? eMoveDir::Left : eMoveDir::Right;
}

void FlickInput::OnTouchStartCallback(int, Vector2 position, bool) {
    m_pressed.clear();
    for (const AppMenuGuiInput::stInputInfo& touch : AppMenuGuiInput::GetNowInfo()) {
        if (touch.state != AppMenuGuiInput::eTouchState::Up)
            m_pressed.push_back(touch.event_info.press_start_info.game_object);
    }
    m_on_touch_start_callback(position);
    StartTouch();
}

void FlickInput::OnTouchEndCallback(int, Vector2 position) {
    // The callback comes first because `EndTouch` resets the direction.
    m_on_touch_end_callback(position, m_move_dir);
    EndTouch();
}

void FlickInput::OnFlickCallback(int, float, Vector2 position, Vector2 dir, float len) {
    // A flick straight up or down has an x of 0 and counts as `Left`.
    if (len >= FLICK_DISTANCE) m_on_flick_callback(position, dir.x >= 0 ? eMoveDir::Left : eMoveDir::Right);
}

bool FlickStep::Initialize(stSettingInfo info) {
    m_setting_info = std::move(info);
    if (!m_setting_info.tableview) return false;

    if (!m_touch_info) m_touch_info = Make<FlickInput>();
    m_touch_info->EndTouch();
    SetActive(false);
    m_flag.Clear();
    return true;
}

void FlickStep::SetActive(bool state) {
    if (!m_touch_info) return;
    m_touch_info->SetCallback(nullptr, state ? FlickInput::OnSwipe(Bind(this, &FlickStep::OnTouchEndInput)) : nullptr,
                              nullptr);
    if (!state) return;

    // A touch that is already down is no longer followed, so its end reports `None`.
    m_touch_info->EndTouch();
    if (m_setting_info.tableview) m_current_index = GetCurrentPage();
}

void FlickStep::Release() {
    if (m_touch_info) std::exchange(m_touch_info, nullptr)->Release();
}

int FlickStep::GetCurrentPage() const {
    return m_setting_info.tableview ? m_setting_info.tableview->GetNowNearCenterItemIndex() : -1;
}

void FlickStep::OnTouchEndInput(Vector2, eMoveDir dir) {
    const auto is_pressed = [this](const std::string& name) { return m_touch_info->IsPressObject(name); };
    if (!m_setting_info.tableview || !std::ranges::any_of(m_setting_info.tableview_item_name_list, is_pressed)) return;

    // The filter goes up for a tap as well. With no direction no move is asked for, and `Update`
    // ends the step once the view rests.
    m_setting_info.filter_callback(true);
    Set(eFlag::Scrolling, true);
    m_inertia_end_time = 0;
    m_setting_info.tableview->inertia = false;
    if (dir != eMoveDir::None) Scroll(dir);
}

void FlickStep::Scroll(eMoveDir dir) {
    const Ref<AppTableViewLayout> view = m_setting_info.tableview;
    if (!view) return;

    // Set before the call: a view that is in place already ends the step inside it, which clears them.
    m_inertia_end_time = 0;
    Set(eFlag::TableViewMoving, true);
    Set(eFlag::Scrolling, true);
    Set(eFlag::CallNextMove, true);
    m_setting_info.flick_start_callback(dir);

    const auto move =
        dir == eMoveDir::Right ? &AppTableViewLayout::MoveRightItemCenter : &AppTableViewLayout::MoveLeftItemCenter;
    // If the view refuses, no callback will come. Clearing the flag leaves it to `Update` to end
    // the step.
    if (!((*view).*move)(Bind(this, &FlickStep::OnEndMoveTableView), m_setting_info.tableview_move_next_rate, false))
        Set(eFlag::CallNextMove, false);
}

void FlickStep::Update() {
    const Ref<AppTableViewLayout> view = m_setting_info.tableview;
    if (!m_touch_info || !view) return;

    // A move that a touch or a jump cut short never calls back. Once the view stands still, none is to come, and the
    // step ends here rather than leave the screen's filter up for good.
    if (!Check(eFlag::Scrolling)) {
        if (Check(eFlag::CallNextMove) && !view->IsNowMove()) OnEndMoveTableView(view);
        return;
    }
    // A moving view is given `MAX_WAIT` to settle: with frames of 0.1 s, the fifth stops waiting.
    // If a callback is still due then, the step goes on without `Scrolling`, and the branch above
    // watches for its end.
    if (view->IsNowMove()) {
        m_inertia_end_time += Clock::GetDeltaTime();
        if (m_inertia_end_time < MAX_WAIT) return;
    }

    Set(eFlag::Scrolling, false);
    if (!Check(eFlag::CallNextMove)) OnEndMoveTableView(view);
}

void FlickStep::OnEndMoveTableView(Ref<AppTableViewLayout> com) {
    // The page and the flags are settled before the owner is called, so `flick_end_callback` can
    // read the new index or start the next step without having its flags wiped here.
    m_current_index = GetCurrentPage();
    Set(eFlag::TableViewMoving, false);
    Set(eFlag::CallNextMove, false);
    Set(eFlag::Scrolling, false);
    com->inertia = false;
    m_setting_info.filter_callback(false);
    m_setting_info.flick_end_callback();
}

Vector3 FlickStep::ConvertBasePosFromLBtoCC(Vector3 position) {
    // On a screen of 1920 by 1080, the corner (0, 0) becomes (-960, -540); z is kept.
    return position - Vector3{Screen::WIDTH, Screen::HEIGHT, 0} / 2;
}

bool FlickStep::IsInTableViewLayout(Vector3 position) const {
    if (!m_setting_info.tableview) return false;
    const RectTransform& rect = *m_setting_info.tableview->GetRectTransform();
    // `position` has to be in the space of the view's parent, as the local position is. The view
    // is taken to reach half its size to either side of that point, edges included.
    const Vector3 offset = position - rect.GetLocalPosition();
    return std::abs(offset.x) <= rect.GetSizeDelta().x / 2 && std::abs(offset.y) <= rect.GetSizeDelta().y / 2;
}
