#pragma once

#include <string>

#include "engine/scene/Component.h"

class CanvasGroup;

/// A short message near the bottom of the screen, over everything else, that fades by itself and takes no touches.
class Toast : public Component {
public:
    /// It replaces the one that is showing.
    static void Show(const std::string& message);

protected:
    void OnFrame() override;

private:
    void Build(const std::string& message);

    Ref<CanvasGroup> m_fade;
    float m_age = 0;
};
