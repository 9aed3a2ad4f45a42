#pragma once

#include "framework/object/vqScriptBase.h"

class AppNumberSpriteComponent;
class Image;
namespace vqGui {
class AppTextComponent;
}

/// The time left in the battle, in whole seconds, or the mark of a battle without a limit. The seconds turn to their
/// warning colour at 10, and the last 5 are counted down large, with a sound.
class AppRestTimeComponent : public vqScriptBase {
public:
    static constexpr int WARNING_SEC = 10;
    static constexpr int COUNT_DOWN_SEC = 5;
    static constexpr char COUNT_DOWN_ANIMATION[] = "RestTimeCountDownAnimation";

    static void Describe(Fields<AppRestTimeComponent>& fields);

    void SetInfinity(bool flag);
    void SetTimeSec(int sec);
    int GetTimeSec() const { return m_time_sec; }
    void Show();
    void Hide();

    // Placed in the blueprint.
    Ref<AppNumberSpriteComponent> m_time_num_sec;
    Ref<vqGui::AppTextComponent> m_time_text_sec;
    Ref<AppNumberSpriteComponent> m_count_down;
    Ref<Image> m_infinity;

private:
    int m_time_sec = -1;
    bool m_is_infinity = false;
};
