#pragma once

#include <string>

#include "base/Delegate.h"
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"

/// A plain substitute for one of the promotion SDK's screens, for trying a flow on a desktop.
class NimbrelloEmulationView : public Component {
public:
    enum class ViewType { AdScreen, AdArea, Interstitial };

    /// `openCallback` runs in the view's first frame; if it gives false, the view goes without `closeCallback`.
    static Ref<NimbrelloEmulationView> CreateAdView(std::string title, Delegate<bool()> openCallback,
                                                    Delegate<void()> closeCallback);
    static Ref<NimbrelloEmulationView> CreateAdScreen(std::string title, Delegate<bool()> openCallback,
                                                      Delegate<void()> closeCallback);
    static Ref<NimbrelloEmulationView> CreateAdArea(std::string title, Delegate<bool()> openCallback,
                                                    Delegate<void()> closeCallback, Rect rect);

    /// Destroys every view of that kind, the newest first.
    static void Close(ViewType type);
    static void SetVisibility(ViewType type, bool isVisible);

    /// Calls the close callback, once, and goes.
    void Destroy();

    ViewType type = ViewType::AdScreen;
    std::string title = "NimbrelloEmulationView";
    std::string bannerURL = "https://store.example.com/apps/vorpa";
    Rect rect; ///< On the screen; an empty one means all of it.

protected:
    void OnFirstFrame() override;

private:
    void Build();

    Delegate<bool()> m_open_callback;
    Delegate<void()> m_close_callback;
    Ref<SceneObject> m_panel;
};
