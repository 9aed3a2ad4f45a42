/*
 * Two followers of touch input live here, both driven by the callbacks of an AppInput.
 * AppMenuTouchInfo starts on a touch that passes its name filter, samples x in each PreExecution
 * to settle a direction, and reports that direction when the touch ends. AppMenuInput fills one
 * slot per touch from the start, move and end callbacks of the input it owns, and its getters read
 * copies of those slots.
 */
#include "ui/button/AppMenuInput.h"

#include <algorithm>

#include "base/Singleton.h"
#include "base/Text.h"
#include "engine/Clock.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "framework/camera/vqViewPort.h"
#include "ui/button/AppMenuGuiInput.h"

namespace {

constexpr int TASK_PRIORITY = 100;
constexpr int PAUSE_LEVEL = 100;

// Climbs from the object through its parents until a name contains the text. A null object, or a
// climb that runs past the root, gives false.
bool FindObject(Ref<SceneObject> object, std::string_view name) {
    while (object && !Contains(object->GetName(), name)) object = object->GetParent();
    return object != nullptr;
}

bool IsPressObject(std::string_view name) {
    // Looks at the records of all pointers, not just the touch that is starting, so another finger
    // held on the object also lets it through.
    return std::ranges::any_of(AppMenuGuiInput::GetNowInfo(), [&](const AppMenuGuiInput::stInputInfo& touch) {
        return FindObject(touch.event_info.press_start_info.game_object, name);
    });
}

size_t ToSlot(int id) {
    // Any other negative id wraps to a huge index, which GetRecord answers with a blank record.
    return id == PointerEvent::LEFT_MOUSE ? 0 : static_cast<size_t>(id);
}

Vector2 GetSpan(Vector2 from, Vector2 to) {
    return {std::abs(to.x - from.x), std::abs(to.y - from.y)};
}

} // namespace

AppMenuTouchInfo::AppMenuTouchInfo() : AppInput(TASK_PRIORITY, PAUSE_LEVEL) {}

void AppMenuTouchInfo::OnConstructed() {
    AppInput::OnConstructed();
    Initialize();
    OnTouchStart = Bind(this, &AppMenuTouchInfo::OnTouchStartCallback);
    OnTouchEnd = Bind(this, &AppMenuTouchInfo::OnTouchEndCallback);
}

void AppMenuTouchInfo::Initialize(OnFlickCallback callback, std::string target_item_name) {
    Initialize();
    m_on_flick_callback = std::move(callback);
    m_target_item_name = std::move(target_item_name);
    // A touch begun under the former callback or name must not be reported to the new one.
    EndTouch();
}

void AppMenuTouchInfo::Release() {
    UnRegist();
    Dispose();
}

void AppMenuTouchInfo::StartTouch() {
    m_touch = true;
    m_start_pos = m_prev_pos = GetCurrentMousePosition().x;
}

void AppMenuTouchInfo::EndTouch() {
    m_touch = false;
    m_move_dir = eMoveDir::None;
}

void AppMenuTouchInfo::PreExecution() {
    AppInput::PreExecution();
    if (!IsEnable()) return;

    const float x = GetCurrentMousePosition().x;
    // Old minus new, so a finger that moves left gives a positive step, and with it `Right`.
    const float step = std::exchange(m_prev_pos, x) - x;
    const float distance = m_start_pos - x;
    // The speed limit is scaled to the frame: at a delta time of 0.02 a step of 30 is enough. The
    // test for 0 keeps a still finger from passing when the delta time is 0. A fast step outranks
    // the total distance, and a frame that meets neither limit leaves the earlier direction
    // standing.
    if (step != 0 && std::abs(step) >= FLICK_VELOCITY * Clock::GetDeltaTime()) {
        m_move_dir = step < 0 ? eMoveDir::Left : eMoveDir::Right;
    } else if (std::abs(distance) >= DRAG_DISTANCE) {
        m_move_dir = distance < 0 ? eMoveDir::Left : eMoveDir::Right;
    }
}

void AppMenuTouchInfo::OnTouchStartCallback(int, Vector2, bool) {
    if (m_enable && (m_target_item_name.empty() || IsPressObject(m_target_item_name))) StartTouch();
}

void AppMenuTouchInfo::OnTouchEndCallback(int, Vector2 position) {
    if (!IsEnable()) return;
    // `None` means that neither limit was ever reached, as with a tap, and nothing is reported.
    if (m_move_dir != eMoveDir::None) m_on_flick_callback(position, m_move_dir);
    EndTouch();
}

AppMenuInput& AppMenuInput::Instance() {
    return Singleton<AppMenuInput>::Get();
}

void AppMenuInput::Release() {
    if (AppMenuInput* instance = Singleton<AppMenuInput>::Find()) instance->m_input->UnRegist();
    Singleton<AppMenuInput>::Drop();
}

void AppMenuInput::OnConstructed() {
    m_input = Make<AppInput>(TASK_PRIORITY, PAUSE_LEVEL);
    m_input->OnTouchStart = Bind(this, &AppMenuInput::OnTouchStart);
    m_input->OnTouch = Bind(this, &AppMenuInput::OnTouch);
    m_input->OnTouchEnd = Bind(this, &AppMenuInput::OnTouchEnd);
    m_screen_size_rate = {vqViewPort::GetScreenWidth() / Screen::SIZE.x,
                          vqViewPort::GetScreenHeight() / Screen::SIZE.y};
}

void AppMenuInput::RegistFlickCallback(AppInput::FlickHandler handler) {
    m_input->OnFlick = std::move(handler);
}

void AppMenuInput::ReleaseFlickCallback() {
    m_input->OnFlick = {};
}

AppMenuInput::sTouchInfo AppMenuInput::GetRecord(int id) const {
    return ToSlot(id) < m_touchInfo.size() ? m_touchInfo[ToSlot(id)] : sTouchInfo{.stPosition = {NOWHERE, NOWHERE}};
}

float AppMenuInput::GetTapTime(int id) const {
    return IsTouch(id) ? Clock::GetTime() - GetRecord(id).pressStTime : 0;
}

std::vector<int> AppMenuInput::GetTapIdList() const {
    std::vector<int> ids;
    for (int id = 0; id < MAX_TOUCH; ++id) {
        if (IsTouch(id)) ids.push_back(id);
    }
    return ids;
}

void AppMenuInput::OnTouchStart(int id, Vector2 position, bool) {
    // The whole record is replaced, so currentTapTime and currentMaxMagnitude also return to 0
    // until this touch ends.
    m_touchInfo.at(ToSlot(id)) = {.isTouch = true,
                                  .position = position,
                                  .stPosition = position,
                                  .pressStTime = Clock::GetTime(),
                                  .stLongestPosition = position};
}

void AppMenuInput::OnTouch(int id, Vector2 position) {
    sTouchInfo& touch = m_touchInfo.at(ToSlot(id));
    const Vector2 strayed = GetSpan(touch.stPosition, position);
    if (strayed.x + strayed.y > touch.maxStMagnitude) {
        touch.maxStMagnitude = strayed.x + strayed.y;
        // Belongs to the point with the largest pixel total; it is not a maximum of its own.
        touch.maxStMagnitudeScrRate = Dot(strayed, m_screen_size_rate);
    }
    // The axes are kept apart, so their extremes can come from different moments. Offsets of (50,
    // 10) and then (20, 30) leave 50 and 30 here, while maxStMagnitude stays at 60.
    for (const int axis : {0, 1}) {
        if (strayed[axis] <= touch.stLongestDistance[axis]) continue;
        touch.stLongestDistance[axis] = strayed[axis];
        touch.stLongestPosition[axis] = position[axis];
    }
    const Vector2 moved = GetSpan(std::exchange(touch.position, position), position);
    touch.magnitude = moved.x + moved.y;
}

void AppMenuInput::OnTouchEnd(int id, Vector2 position) {
    sTouchInfo& touch = m_touchInfo.at(ToSlot(id));
    // Must precede the clearing of isTouch, since GetTapTime gives 0 for a touch that is not down.
    touch.currentTapTime = GetTapTime(id);
    touch.currentMaxMagnitude = touch.maxStMagnitude;
    touch.isTouch = false;
    touch.position = position;
}
