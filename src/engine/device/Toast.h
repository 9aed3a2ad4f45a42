#pragma once

#include <string>

#include "engine/scene/Component.h"

class CanvasGroup;

/// A short message at the top of the screen, over everything else, that fades by itself and takes no touches. The top
/// holds the screens' headings and purses, where the bottom holds the buttons that a message would hide.
class Toast : public Component {
public:
    /// It replaces the one that is showing, and stays `seconds` in all.
    static void Show(const std::string& message, float seconds = DEFAULT_SECONDS);

    static constexpr float DEFAULT_SECONDS = 2.0f;

protected:
    void OnFrame() override;

private:
    void Build(const std::string& message);

    Ref<CanvasGroup> m_fade;
    float m_age = 0;
    float m_lifetime = DEFAULT_SECONDS;
};
