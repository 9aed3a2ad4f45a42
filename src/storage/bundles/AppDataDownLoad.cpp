/*
 * Keeps the number of finished downloads within its maximum and passes it on to
 * `AppDialogProgress`. `Initialize` stores the numbers and callbacks that `ShowIndicator` later
 * hands to the dialog again, so it must come before a `Start` without arguments. Both ways of
 * updating the count end in `SetCount`.
 */
#include "storage/bundles/AppDataDownLoad.h"

#include <algorithm>

#include "base/Singleton.h"
#include "engine/Application.h"
#include "engine/device/Device.h"
#include "ui/dialog/AppDialogProgress.h"

namespace AppDataDownLoad {

Manager& Manager::Instance() {
    return Singleton<Manager>::Get();
}

void Manager::Initialize(int max_data_count, eDispPattern disp_pattern, Delegate<void()> end_animation_callback,
                         Delegate<void()> select_button_callback) {
    m_current_data_count = 0;
    m_max_data_count = max_data_count;
    m_disp_pattern = disp_pattern;
    m_end_animation_callback = std::move(end_animation_callback);
    m_select_button_callback = std::move(select_button_callback);
    PrepareDialog();
}

void Manager::Start(int max_data_count, eDispPattern disp_pattern, Delegate<void()> end_animation_callback,
                    Delegate<void()> select_button_callback) {
    Initialize(max_data_count, disp_pattern, std::move(end_animation_callback), std::move(select_button_callback));
    ShowIndicator();
}

void Manager::End() {
    HideIndicator();
    // With both numbers at 0, `IsIndicatorMax` is true from here until the next `Initialize` with
    // a maximum above 0.
    m_current_data_count = 0;
    m_max_data_count = 0;
}

void Manager::PrepareDialog() const {
    AppDialogProgress::Initialize("ダウンロード中", m_max_data_count, m_current_data_count, m_select_button_callback,
                                  m_end_animation_callback, m_disp_pattern, false);
}

void Manager::ShowIndicator() {
    m_show_indicator = true;
    // The dialog is prepared again because forced updates may have moved the count while it was
    // hidden.
    PrepareDialog();
    AppDialogProgress::Show();
}

void Manager::HideIndicator() {
    AppDialogProgress::Hide();
    m_show_indicator = false;
}

void Manager::SetIndicator(int value) {
    if (m_show_indicator) SetCount(value);
}

void Manager::OnUpdateIndicator(int increment, bool force) {
    if (m_show_indicator || force) SetCount(m_current_data_count + increment);
}

void Manager::SetCount(int count) {
    // With a maximum of 10, a count of 8 and an increment of 5, 13 is cut to 10. The lower bound
    // is applied last, so the count isn't negative even if the maximum is.
    m_current_data_count = std::max(0, std::min(count, m_max_data_count));
    AppDialogProgress::SetProgressNum(m_current_data_count);
}

bool Manager::IsEndAnimation() const {
    return AppDialogProgress::IsEndAnimation();
}

int64_t Manager::GetDeviceFreeSize() {
    return Device::Get().GetFreeSpace(Application::GetProfileFolder());
}

} // namespace AppDataDownLoad
