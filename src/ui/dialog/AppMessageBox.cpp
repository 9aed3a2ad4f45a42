#include "ui/dialog/AppMessageBox.h"

#include <algorithm>
#include <limits>
#include <ranges>

#include "app/AppApplicationManager.h"
#include "app/hierarchy/AppHierarchy.h"
#include "base/Singleton.h"
#include "ui/ToolkitBlueprint.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppMessageBoxWindow.h"
#include "ui/screen/AppFilterControl.h"

namespace {

using AppMessageBoxButton::eButtonID;
using AppMessageBoxButton::stButtonInfo;
using AppMessageBoxButton::stInfo;

/// Every window has one of these button groups, so that there are no more than two.
constexpr std::array WINDOW_BUTTON_GP_LIST = {11, 12};

std::vector<stInfo> WithCallback(const std::vector<stButtonInfo>& buttons, const AppMessageBox::OnSelect& prg) {
    std::vector<stInfo> list;
    for (const stButtonInfo& button : buttons) list.push_back({button, prg});
    return list;
}

void DestroyWindow(AppMessageBoxWindow& window) {
    window.Release();
    Destroy(window.GetSceneObject());
}

} // namespace

AppMessageBox& AppMessageBox::Instance() {
    AppMessageBox& boxes = Singleton<AppMessageBox>::Get();
    std::erase(boxes.m_active_window_list, nullptr);
    if (!boxes.m_cache_window && boxes.m_active_window_list.empty()) boxes.CreateMessageBoxOnCache();
    return boxes;
}

void AppMessageBox::Release() {
    AppMessageBox* boxes = Singleton<AppMessageBox>::Find();
    if (!boxes) return;
    HideAll();
    if (const Window idle = std::exchange(boxes->m_cache_window, nullptr)) DestroyWindow(*idle);
    AppFilterControl::HideBackFilter(AppFilterControl::eBackFilterFlgID::MessageBox);
}

// Showing

int AppMessageBox::ShowYes(std::string_view title, std::string_view mes, OnSelect prg, bool is_lock) {
    return ShowYes(title, mes, std::move(prg), eSEID::Non, is_lock);
}

int AppMessageBox::ShowYes(std::string_view title, std::string_view mes, OnSelect prg, eSEID open_end_se_id,
                           bool is_lock) {
    return ShowYes(eMessageType::Non, title, mes, std::move(prg), open_end_se_id, is_lock);
}

int AppMessageBox::ShowYes(std::string_view title, std::string_view mes, OnSelect prg, MessageBoxSounds se_info,
                           bool is_lock) {
    return ShowExe(eMessageType::Non, title, mes, {{{eButtonID::CloseOneButton}, prg}}, std::move(se_info), is_lock);
}

int AppMessageBox::ShowYes(std::string_view title, std::string_view mes, OnSelect prg, int style_index,
                           eSEID open_end_se_id, bool is_lock) {
    return Show(title, mes, {stInfo{{eButtonID::CloseOneButton, style_index}, prg}}, open_end_se_id, is_lock);
}

int AppMessageBox::ShowYes(eMessageType mes_type, std::string_view title, std::string_view mes, OnSelect prg,
                           eSEID open_end_se_id, bool is_lock) {
    return ShowExe(mes_type, title, mes, {{{eButtonID::CloseOneButton}, prg}}, {.in_end_id = open_end_se_id}, is_lock);
}

int AppMessageBox::ShowConfirm(std::string_view title, std::string_view mes, OnSelect prg, eSEID open_end_se_id,
                               bool is_lock) {
    return ShowConfirm(title, mes, std::move(prg), {0, 0}, open_end_se_id, is_lock);
}

int AppMessageBox::ShowConfirm(std::string_view title, std::string_view mes, OnSelect prg,
                               const std::vector<int>& style_list, eSEID open_end_se_id, bool is_lock) {
    if (style_list.size() < 2) return -1;
    return Show(title, mes, WithCallback({{eButtonID::No, style_list[0]}, {eButtonID::Yes, style_list[1]}}, prg),
                open_end_se_id, is_lock);
}

int AppMessageBox::ShowConfirmCancel(std::string_view title, std::string_view mes, OnSelect prg, eSEID open_end_se_id,
                                     bool is_lock) {
    return Show(title, mes, WithCallback({{eButtonID::Cancel}, {eButtonID::No}, {eButtonID::Yes}}, prg), open_end_se_id,
                is_lock);
}

int AppMessageBox::Show(std::string_view title, std::string_view mes, const std::vector<eButtonID>& id_list,
                        OnSelect prg, bool is_lock) {
    std::vector<stButtonInfo> buttons;
    for (const eButtonID id : id_list) buttons.push_back({id});
    return Show(title, mes, buttons, std::move(prg), is_lock);
}

int AppMessageBox::Show(std::string_view title, std::string_view mes, const std::vector<stButtonInfo>& btn_list,
                        OnSelect prg, bool is_lock) {
    return btn_list.empty() ? -1 : Show(title, mes, WithCallback(btn_list, prg), eSEID::Non, is_lock);
}

int AppMessageBox::Show(std::string_view title, std::string_view mes, std::vector<stInfo> button_list,
                        eSEID open_end_se_id, bool is_lock) {
    return ShowExe(eMessageType::Non, title, mes, std::move(button_list), {.in_end_id = open_end_se_id}, is_lock);
}

int AppMessageBox::ShowExe(eMessageType mes_type, std::string_view title, std::string_view mes,
                           std::vector<stInfo> button_list, MessageBoxSounds se_info, bool is_lock) {
    AppMessageBox& boxes = Instance();

    // Nothing opens over such a box, so it can only be the newest.
    if (GetActiveMessageType() != eMessageType::Non) return -1;
    if (!boxes.m_cache_window) boxes.CreateMessageBoxOnCache();
    const Window window = std::exchange(boxes.m_cache_window, nullptr);
    if (!window) return -1;

    int& handle = boxes.m_handle_counter;
    handle = handle == std::numeric_limits<int>::max() ? 0 : handle + 1;
    AppHierarchy::RegistTopMostPopup(window->GetSceneObject(), AppUIHelper::eRectTransformType::StretchFill);
    window->Show(handle, title, mes, std::move(button_list), mes_type, std::move(se_info), &OnEndOpenAnimation,
                 is_lock);
    boxes.m_active_window_list.push_back(window);
    boxes.ShowOnlyTopWindow(false);
    return handle;
}

void AppMessageBox::OnEndOpenAnimation() {
    Instance().ShowOnlyTopWindow(true);
    AppButtonEventManager::Instance().SetActiveButtonWork(true);
}

void AppMessageBox::ShowOnlyTopWindow(bool takes_input) {
    for (const Window window : m_active_window_list) {
        const bool is_top = window == m_active_window_list.back();
        window->SetActiveFilter(is_top);
        window->SetActiveInput(is_top && takes_input);
        window->SetActive(is_top);
    }
    AppHierarchy::UpdateTopMostPopupVisible();
}

// Hiding

bool AppMessageBox::Hide(int handle) {
    const Window window = GetActiveWindow(handle);
    if (!window) return false;

    AppMessageBox& boxes = Instance();
    window->Hide();
    AppHierarchy::UnRegistTopMostPopup(window->GetSceneObject());
    std::erase(boxes.m_active_window_list, window);
    boxes.RegistCacheWindow(window);

    boxes.ShowOnlyTopWindow(true);
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::MessageBox);
    if (!boxes.m_active_window_list.empty()) boxes.m_active_window_list.back()->InitReActiveWindow();
    return true;
}

void AppMessageBox::HideAll() {
    const std::vector<Window> windows = GetActiveWindows();
    for (const Window window : windows | std::views::reverse) Hide(window->GetHandle());
}

// The windows

void AppMessageBox::CreateMessageBoxOnCache() {
    for (const int group : WINDOW_BUTTON_GP_LIST) {
        const auto owns_group = [&](Window window) { return window->GetButtonEventGroupPriority() == group; };
        if (std::ranges::any_of(m_active_window_list, owns_group)) continue;
        m_cache_window = CreateFromBlueprint<AppMessageBoxWindow>("Dialog/MessageBox");
        return m_cache_window->Initialize(group);
    }
}

void AppMessageBox::RegistCacheWindow(Window window) {
    if (m_cache_window) return DestroyWindow(*window);
    m_cache_window = window;
}

std::vector<AppMessageBox::Window> AppMessageBox::GetActiveWindows() {
    AppMessageBox* boxes = Singleton<AppMessageBox>::Find();
    if (!boxes) return {};
    std::erase(boxes->m_active_window_list, nullptr);
    return boxes->m_active_window_list;
}

AppMessageBox::Window AppMessageBox::GetActiveWindow(int handle) {
    for (const Window window : GetActiveWindows()) {
        if (window->GetHandle() == handle) return window;
    }
    return nullptr;
}

int AppMessageBox::GetHandle(const OnSelect& prg) {
    for (const Window window : GetActiveWindows()) {
        if (prg && std::ranges::count(window->GetButtonInfo(), prg, &stInfo::prg) > 0) return window->GetHandle();
    }
    return -1;
}

bool AppMessageBox::IsActiveWindow(int handle) {
    const Window window = GetActiveWindow(handle);
    return window && window->IsActiveInput();
}

AppMessageBox::eMessageType AppMessageBox::GetActiveMessageType() {
    const std::vector<Window> windows = GetActiveWindows();
    return windows.empty() ? eMessageType::Non : windows.back()->GetMessageType();
}
