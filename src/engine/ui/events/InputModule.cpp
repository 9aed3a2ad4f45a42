/*
 * Turns the state of fingers and mouse buttons into press, drag, click and wheel calls on UI
 * objects. Each frame Process hands every finger and button to Track, which updates its lasting
 * PointerEvent, finds what lies under it and passes it to Press, Drag or Release. Those send the
 * calls through Send, to the objects that FindTaker chose by climbing from the graphic that was
 * hit. The press and drag targets are fixed at the press and kept until the release.
 */
#include "engine/ui/events/InputModule.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

REGISTER_TYPE(InputModule);

namespace {

template <class Handler>
Handler* AsHandler(Ref<Component> component) {
    return component && component->IsActiveAndEnabled() ? dynamic_cast<Handler*>(component.Get()) : nullptr;
}

template <class Handler>
Ref<SceneObject> FindTaker(Ref<SceneObject> object) {
    // Climbs until an object has an active handler of this kind, and ends as null once it passes
    // the root.
    while (object && std::ranges::none_of(object->GetAllComponents(), &AsHandler<Handler>))
        object = object->GetParent();
    return object;
}

template <class Handler>
void Send(Ref<SceneObject> object, void (Handler::*method)(PointerEvent&), PointerEvent& event) {
    if (!object) return;
    // Walks a copy, since a handler may change the object's components. Each one is tested just
    // before its call, so one that an earlier handler disabled is skipped.
    for (const Ref<Component> component : std::vector(object->GetAllComponents())) {
        if (Handler* handler = AsHandler<Handler>(component))
            RunGuarded(*component, [&] { (handler->*method)(event); });
    }
}

void Press(PointerEvent& event) {
    event.delta = {};
    event.press_position = event.position;
    event.press_hit = event.hit;
    event.can_click = true;
    event.dragging = event.drags_at_once = false;
    event.pressed = FindTaker<PressHandler>(event.hit.object);
    // Sought apart from the press: in a list, a row may take the press while the list above it
    // takes the drag.
    event.dragged = FindTaker<DragHandler>(event.hit.object);
    Send(event.pressed, &PressHandler::OnPointerDown, event);
    Send(event.dragged, &DragHandler::OnInitializePotentialDrag, event);
}

void Release(PointerEvent& event) {
    Send(event.pressed, &PressHandler::OnPointerUp, event);
    // The taker is sought again from the present hit, so letting go over another child of the same
    // button still clicks it.
    if (event.can_click && event.pressed == FindTaker<PressHandler>(event.hit.object)) {
        Send(event.pressed, &PressHandler::OnPointerClick, event);
    }
    if (event.dragging) Send(event.dragged, &DragHandler::OnEndDrag, event);
    // Cleared only after the calls, so that handlers can still read the state of the press.
    event.can_click = event.dragging = false;
    event.pressed = event.dragged = nullptr;
}

} // namespace

void InputModule::Describe(Fields<InputModule>& fields) {
    fields.Add("drag_threshold", &InputModule::drag_threshold);
}

Ref<InputModule> InputModule::GetCurrent() {
    const auto modules = ActiveComponents<InputModule>();
    return modules.empty() ? nullptr : modules.front();
}

void InputModule::Update() {
    if (const Ref<InputModule> current = GetCurrent()) current->Process();
}

PointerHit InputModule::HitTest(Vector2 position) {
    PointerHit hit{.position = position};
    for (const Ref<Canvas> canvas : Canvas::GetAllFrontToBack()) {
        if (canvas->GetCamera() && canvas->GetCamera()->target) continue;
        canvas->VisitGraphics([&](Graphic& graphic, const UiContext& context) {
            if (!graphic.takes_pointer || !context.takes_pointer || (context.clip && !context.clip->Contains(position)))
                return;
            // There is no early end here: a later match replaces an earlier one, so the graphic
            // visited last wins within a canvas.
            if (graphic.GetRectTransform()->ContainsScreenPoint(position, context.camera)) {
                hit = {graphic.GetSceneObject(), canvas->GetCamera(), position};
            }
        });
        if (hit.object) break;
    }
    return hit;
}

void InputModule::Process() {
    // Drops the fingers lifted in the previous run, which leaves their events readable for the
    // time between.
    for (const int id : std::exchange(m_lifted_fingers, {}))
        std::erase_if(m_pointers, [&](const auto& event) { return event->id == id; });

    for (const Touch& touch : Input::GetTouches()) {
        if (touch.IsOver()) m_lifted_fingers.push_back(touch.finger_id);
        const Change lift = touch.phase == TouchPhase::Canceled ? Change::Cancel : Change::Release;
        Track(touch.finger_id, touch.position,
              touch.phase == TouchPhase::Began ? Change::Press
              : touch.IsOver()                 ? lift
                                               : Change::None);
    }

    // A finger cuts the mouse short, so that no press of it is left hanging.
    for (const Button button : {Button::MouseLeft, Button::MouseRight, Button::MouseMiddle}) {
        const Change change = !Input::GetTouches().empty() ? Change::Cancel
                              : Input::WentDown(button)    ? Change::Press
                              : Input::WentUp(button)      ? Change::Release
                                                           : Change::None;
        Track(PointerEvent::LEFT_MOUSE - ToInt(button), Input::GetMousePosition(), change);
    }
}

void InputModule::Track(int id, Vector2 position, Change change) {
    auto known = std::ranges::find(m_pointers, id, &PointerEvent::id);
    // A new pointer starts at the present position, so its first delta is zero and not a jump from
    // the origin.
    if (known == m_pointers.end())
        known = m_pointers.insert(known, Make<PointerEvent>(PointerEvent{.id = id, .position = position}));

    // A handler may switch this module off, which drops the pointers.
    const std::shared_ptr<PointerEvent> kept = *known;
    PointerEvent& event = *kept;
    event.delta = position - event.position;
    event.position = position;
    event.wheel = id == PointerEvent::LEFT_MOUSE ? Input::GetWheel() : Vector2();

    // A mouse that only hovers concerns nobody, and is not worth a walk through the canvases.
    const bool concerns_ui =
        change == Change::Press || event.can_click || event.dragging || event.wheel != Vector2::ZERO;
    if (!concerns_ui) return;
    event.hit = HitTest(position);

    // Cleared before Release, so a cancelled press gets its OnPointerUp and OnEndDrag but no
    // click.
    if (change == Change::Cancel) event.can_click = false;
    if (change == Change::Press) Press(event);
    if (change == Change::None) Drag(event);
    if (change == Change::Release || change == Change::Cancel) Release(event);
    if (event.wheel != Vector2::ZERO) Send(FindTaker<WheelHandler>(event.hit.object), &WheelHandler::OnScroll, event);
}

void InputModule::Drag(PointerEvent& event) const {
    if (!event.dragged || event.delta == Vector2::ZERO) return;
    if (!event.dragging) {
        // Measured from the press and not from the last frame, so slow moves add up. With a
        // threshold of 14, a move of (8, 8) is about 11.3 and waits, while (10, 10) is about 14.1
        // and begins the drag.
        if (!event.drags_at_once && Distance(event.press_position, event.position) < drag_threshold) return;
        Send(event.dragged, &DragHandler::OnBeginDrag, event);
        event.dragging = true;

        // Scrolling a list takes the press away from the row that it began on.
        if (event.pressed != event.dragged) {
            event.can_click = false;
            // Emptying the field also keeps Release from sending a second OnPointerUp, since Send
            // ignores null.
            Send(std::exchange(event.pressed, nullptr), &PressHandler::OnPointerUp, event);
        }
    }
    Send(event.dragged, &DragHandler::OnDrag, event);
}
