#pragma once

#include <cstdint>

#include "base/Delegate.h"
#include "ui/number/AppNumberAnimation.h"

namespace AppDataDownLoad {

/// Counts finished downloads for the player in the progress dialog, and knows how much storage is free.
class Manager {
public:
    using eDispPattern = AppNumberAnimation::eDispPattern;

    static Manager& Instance();

    /// `end_animation_callback` runs whenever the shown count has caught up, `select_button_callback` on Cancel.
    void Initialize(int max_data_count, eDispPattern disp_pattern, Delegate<void()> end_animation_callback,
                    Delegate<void()> select_button_callback);
    void Start(int max_data_count, eDispPattern disp_pattern, Delegate<void()> end_animation_callback,
               Delegate<void()> select_button_callback);
    void Start() { ShowIndicator(); }
    void End();

    void ShowIndicator();
    void HideIndicator();
    bool IsShowIndicator() const { return m_show_indicator; }

    // The count stays between 0 and the maximum, and changes only while it is shown, unless forced.
    void SetIndicator(int value);
    void OnUpdateIndicator(int increment, bool force = false);

    bool IsIndicatorMax() const { return m_current_data_count >= m_max_data_count; }
    bool IsEndAnimation() const;

    /// In bytes, where the downloads go.
    static int64_t GetDeviceFreeSize();
    static bool HasDeviceFreeSize(int64_t file_size) { return GetDeviceFreeSize() >= file_size; }

private:
    void PrepareDialog() const;
    void SetCount(int count);

    int m_current_data_count = 0;
    int m_max_data_count = 0;
    bool m_show_indicator = false;
    eDispPattern m_disp_pattern = eDispPattern::FileSizeKB;
    Delegate<void()> m_end_animation_callback;
    Delegate<void()> m_select_button_callback;
};

} // namespace AppDataDownLoad
