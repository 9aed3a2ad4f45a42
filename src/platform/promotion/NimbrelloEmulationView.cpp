/*
 * Stands in for an SDK screen with a canvas of plain boxes. A factory method makes a scene object,
 * stores the title and the two callbacks and returns at once; the boxes come later, in the first
 * frame, if the open callback is absent or agrees. That gap lets a caller still change the public
 * fields before they are read. A click on the close box and the static close by kind both end in
 * the same method, which removes the object and calls the close callback.
 */
#include "platform/promotion/NimbrelloEmulationView.h"

#include <algorithm>

#include "engine/device/Device.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/PointerEvent.h"
#include "engine/ui/text/Text.h"

namespace {

// Puts the panel in front of canvases that have a lower order.
constexpr int SORTING_ORDER = 30000;
constexpr float TITLE_HEIGHT = 80;
constexpr Color TITLE_COLOR = Color::FromBytes(28, 30, 38);
constexpr Color BUTTON_COLOR = Color::FromBytes(58, 64, 82);

/// A coloured box with a label in its middle.
class EmulationBox : public Graphic, public PressHandler {
public:
    static void Add(Ref<SceneObject> panel, const Rect& area, Color fill, std::string caption,
                    Delegate<void()> on_click = {}) {
        const Ref<EmulationBox> box = panel->CreateChild("Box")->AddComponent<EmulationBox>();
        box->color = fill;
        box->m_on_click = std::move(on_click);
        // Both anchors lie at the parent's zero corner, so the offsets below are plain positions
        // from that corner and not shares of the parent's size.
        box->GetRectTransform()->SetAnchors({}, {});
        box->GetRectTransform()->SetOffsets(area.Min(), area.Max());

        const Ref<Text> label = box->GetSceneObject()->CreateChild("Label")->AddComponent<Text>();
        label->SetText(std::move(caption));
        label->SetAlignment(Alignment::Center);
        label->GetRectTransform()->SetSizeDelta(area.Size());
    }

    void OnPointerClick(PointerEvent&) override { m_on_click(); }

private:
    Delegate<void()> m_on_click;
};

} // namespace

Ref<NimbrelloEmulationView> NimbrelloEmulationView::CreateAdView(std::string title, Delegate<bool()> openCallback,
                                                                 Delegate<void()> closeCallback) {
    const Ref<SceneObject> object = SceneObject::Create("NimbrelloEmulationView");
    // A change of scene does not take the view away; it stays until Destroy is called.
    object->KeepAcrossScenes();

    const Ref<NimbrelloEmulationView> view = object->AddComponent<NimbrelloEmulationView>();
    view->title = std::move(title);
    view->m_open_callback = std::move(openCallback);
    view->m_close_callback = std::move(closeCallback);
    view->m_panel = object->CreateChild("Panel");
    view->m_panel->AddComponent<Canvas>()->sorting_order = SORTING_ORDER;
    return view;
}

Ref<NimbrelloEmulationView> NimbrelloEmulationView::CreateAdScreen(std::string title, Delegate<bool()> openCallback,
                                                                   Delegate<void()> closeCallback) {
    // The type is left at its default, AdScreen, which is why nothing is set here, unlike in
    // CreateAdArea.
    return CreateAdView(std::move(title), std::move(openCallback), std::move(closeCallback));
}

Ref<NimbrelloEmulationView> NimbrelloEmulationView::CreateAdArea(std::string title, Delegate<bool()> openCallback,
                                                                 Delegate<void()> closeCallback, Rect rect) {
    const auto view = CreateAdView(std::move(title), std::move(openCallback), std::move(closeCallback));
    // Setting the type and the area after creation is early enough, since Build reads them no
    // sooner than the first frame.
    view->type = ViewType::AdArea;
    view->rect = rect;
    return view;
}

void NimbrelloEmulationView::Close(ViewType type) {
    auto views = ActiveComponents<NimbrelloEmulationView>();
    std::ranges::reverse(views);
    for (const auto view : views) {
        // Destroy runs a close callback, which may itself remove further views of this list, so
        // each entry is tested again before use.
        if (view && view->type == type) view->Destroy();
    }
}

void NimbrelloEmulationView::SetVisibility(ViewType type, bool isVisible) {
    for (const auto view : ActiveComponents<NimbrelloEmulationView>()) {
        // Only the panel is switched. The view's own object stays active, so a later call can
        // still find it here and show it again.
        if (view->type == type) view->m_panel->SetActive(isVisible);
    }
}

void NimbrelloEmulationView::Destroy() {
    ::Destroy(GetSceneObject());
    // The member is emptied before the callback runs, so a second Destroy, even one made from
    // inside the callback, does not call it again.
    std::exchange(m_close_callback, nullptr)();
}

void NimbrelloEmulationView::OnFirstFrame() {
    // Without an open callback the view is built straight away. With one, it is taken out of the
    // member first, so it runs at most once, and its answer decides.
    if (m_open_callback && !std::exchange(m_open_callback, nullptr)()) {
        // Cleared before Destroy, which would otherwise report the closing of a view that never
        // opened.
        m_close_callback = nullptr;
        Destroy();
    } else {
        Build();
    }
}

void NimbrelloEmulationView::Build() {
    // An Interstitial gets no box from the branches below; its canvas stays empty.
    const Rect area = rect.IsEmpty() ? Rect::FromCorners({}, Screen::SIZE) : rect;
    if (type == ViewType::AdArea) {
        // The address is read at the click, so a later change of bannerURL counts, while the title
        // is copied now.
        EmulationBox::Add(m_panel, area, BUTTON_COLOR, title, Bind(this, [this] { Device::Get().OpenUrl(bannerURL); }));
    } else if (type == ViewType::AdScreen) {
        // The larger y is the upper edge. In an area from y 0 to 600 the title takes 520 to 600,
        // and the close box fills 0 to 520.
        const float title_bottom = area.Max().y - TITLE_HEIGHT;
        EmulationBox::Add(m_panel, {area.x, title_bottom, area.width, TITLE_HEIGHT}, TITLE_COLOR, title);
        EmulationBox::Add(m_panel, Rect::FromCorners(area.Min(), {area.Max().x, title_bottom}), BUTTON_COLOR, "Close",
                          Bind(this, &NimbrelloEmulationView::Destroy));
    }
}
