/*
 * Keeps a limited set of message box windows and lends them out by handle. The Show variants
 * gather their buttons and end in ShowExe, which takes an idle window from the cache or builds
 * one, puts it on the active list and makes it the only visible one. HideExe moves a window back
 * to the cache and hands visibility, input and the back key to the next one. Each window holds one
 * button group number from a fixed pool for as long as it lives, and gives it back when it is
 * released.
 */
#include "ui/dialog/AppMessageBox.h"

#include <algorithm>
#include <limits>
#include <ranges>

#include "app/AppApplicationManager.h"
#include "app/hierarchy/AppHierarchy.h"
#include "base/Singleton.h"
#include "engine/assets/Resources.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppMessageBoxWindow.h"
#include "ui/screen/AppFilterControl.h"

namespace {

using AppMessageBoxButton::eButtonID;
using AppMessageBoxButton::stButtonInfo;
using AppMessageBoxButton::stInfo;

// Each button gets its own copy of the same callback, so one handler serves the whole box.
std::vector<stInfo> WithCallback(const std::vector<stButtonInfo>& buttons, const AppMessageBox::OnSelect& prg) {
    std::vector<stInfo> list;
    list.reserve(buttons.size());
    for (const stButtonInfo& button : buttons) list.push_back({button, prg});
    return list;
}

void DestroyWindow(AppMessageBoxWindow& window) {
    window.Release();
    Destroy(window.GetSceneObject());
}

} // namespace

AppMessageBox& AppMessageBox::Instance() {
    if (AppMessageBox* boxes = Singleton<AppMessageBox>::Find()) return *boxes;
    AppMessageBox& boxes = Singleton<AppMessageBox>::Get();
    // Runs only on first creation, after Get has returned, so a call to Instance from within it
    // finds the object in place.
    boxes.InitializeExe();
    return boxes;
}

void AppMessageBox::InitializeExe() {
    // The counter is raised before use, so the first handle is 0 and -1 stays free to mean that no
    // box was shown.
    m_handle_counter = -1;
    // The list is emptied first and the loop runs over what was taken out, so nothing that happens
    // during a release can disturb the loop.
    for (const Window window : std::exchange(m_active_window_list, {})) ReleaseWindow(window);
    for (const Window window : std::exchange(m_cache_window_list, {})) ReleaseWindow(window);
    // Must follow the releases, which put their group numbers back into the pool. Assigning it
    // afresh leaves each number in it once. It must also come before the new window, which needs
    // one of them.
    InitButtonGpPriList();
    CreateMessageBoxOnCache();
}

void AppMessageBox::InitButtonGpPriList() {
    m_button_gp_pri_list.assign(WINDOW_BUTTON_GP_LIST.begin(), WINDOW_BUTTON_GP_LIST.end());
}

// After a release the boxes begin again, with a first idle window, rather than work on what was dropped.
void AppMessageBox::ReleaseExe() {
    InitializeExe();
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::MessageBox);
    AppHierarchy::UpdateTopMostPopupVisible();
    AppFilterControl::HideBackFilter(AppFilterControl::eBackFilterFlgID::MessageBox);
}

void AppMessageBox::ReleaseWindow(Window window) {
    if (!window) return;
    // A window that is sliding out has the buttons off.
    window->Hide();
    // The number is read from the window, so this has to happen before the window is destroyed.
    RegistButtonEventGroupPriority(window->GetButtonEventGroupPriority());
    DestroyWindow(*window);
}

// Showing

int AppMessageBox::ShowYes(std::string_view title, std::string_view mes, OnSelect prg, bool is_lock) {
    return Instance().ShowYesExe(eMessageType::Non, title, mes, std::move(prg), 0, {}, is_lock);
}

int AppMessageBox::ShowYes(std::string_view title, std::string_view mes, OnSelect prg, eSEID open_end_se_id,
                           bool is_lock) {
    return Instance().ShowYesExe(eMessageType::Non, title, mes, std::move(prg), 0, {.in_end_id = open_end_se_id},
                                 is_lock);
}

int AppMessageBox::ShowYes(std::string_view title, std::string_view mes, OnSelect prg, MessageBoxSounds se_info,
                           bool is_lock) {
    return Instance().ShowYesExe(eMessageType::Non, title, mes, std::move(prg), 0, std::move(se_info), is_lock);
}

int AppMessageBox::ShowYes(std::string_view title, std::string_view mes, OnSelect prg, int style_index,
                           eSEID open_end_se_id, bool is_lock) {
    return Instance().ShowYesExe(eMessageType::Non, title, mes, std::move(prg), style_index,
                                 {.in_end_id = open_end_se_id}, is_lock);
}

int AppMessageBox::ShowYes(eMessageType mes_type, std::string_view title, std::string_view mes, OnSelect prg,
                           eSEID open_end_se_id, bool is_lock) {
    return Instance().ShowYesExe(mes_type, title, mes, std::move(prg), 0, {.in_end_id = open_end_se_id}, is_lock);
}

int AppMessageBox::ShowConfirm(std::string_view title, std::string_view mes, OnSelect prg, eSEID open_end_se_id,
                               bool is_lock) {
    // Both buttons take style 0.
    return Instance().ShowConfirmExe(title, mes, std::move(prg), {0, 0}, open_end_se_id, is_lock);
}

int AppMessageBox::ShowConfirm(std::string_view title, std::string_view mes, OnSelect prg,
                               const std::vector<int>& style_list, eSEID open_end_se_id, bool is_lock) {
    return Instance().ShowConfirmExe(title, mes, std::move(prg), style_list, open_end_se_id, is_lock);
}

int AppMessageBox::ShowConfirmCancel(std::string_view title, std::string_view mes, OnSelect prg, eSEID open_end_se_id,
                                     bool is_lock) {
    return Instance().ShowConfirmCancelExe(title, mes, std::move(prg), open_end_se_id, is_lock);
}

int AppMessageBox::Show(std::string_view title, std::string_view mes, const std::vector<eButtonID>& id_list,
                        OnSelect prg, bool is_lock) {
    std::vector<stButtonInfo> buttons;
    buttons.reserve(id_list.size());
    for (const eButtonID id : id_list) buttons.push_back({id});
    return Show(title, mes, buttons, std::move(prg), is_lock);
}

int AppMessageBox::Show(std::string_view title, std::string_view mes, const std::vector<stButtonInfo>& btn_list,
                        OnSelect prg, bool is_lock) {
    // A box without buttons could not be answered, so none is shown and the caller gets -1.
    if (btn_list.empty()) return -1;
    return Instance().ShowExe(eMessageType::Non, title, mes, WithCallback(btn_list, prg), {}, is_lock);
}

int AppMessageBox::Show(std::string_view title, std::string_view mes, std::vector<stInfo> button_list,
                        eSEID open_end_se_id, bool is_lock) {
    return Instance().ShowExe(eMessageType::Non, title, mes, std::move(button_list), {.in_end_id = open_end_se_id},
                              is_lock);
}

int AppMessageBox::ShowYesExe(eMessageType mes_type, std::string_view title, std::string_view mes, OnSelect prg,
                              int style_index, MessageBoxSounds se_info, bool is_lock) {
    return ShowExe(mes_type, title, mes, {{{eButtonID::CloseOneButton, style_index}, std::move(prg)}},
                   std::move(se_info), is_lock);
}

int AppMessageBox::ShowConfirmExe(std::string_view title, std::string_view mes, OnSelect prg,
                                  const std::vector<int>& style_list, eSEID open_end_se_id, bool is_lock) {
    // The first style goes to `No` and the second to `Yes`: {3, 1} gives `No` style 3 and `Yes`
    // style 1. Further entries are ignored, and a shorter list shows nothing.
    if (style_list.size() < 2) return -1;
    return ShowExe(eMessageType::Non, title, mes,
                   WithCallback({{eButtonID::No, style_list[0]}, {eButtonID::Yes, style_list[1]}}, prg),
                   {.in_end_id = open_end_se_id}, is_lock);
}

int AppMessageBox::ShowConfirmCancelExe(std::string_view title, std::string_view mes, OnSelect prg,
                                        eSEID open_end_se_id, bool is_lock) {
    return ShowExe(eMessageType::Non, title, mes,
                   WithCallback({{eButtonID::Cancel}, {eButtonID::No}, {eButtonID::Yes}}, prg),
                   {.in_end_id = open_end_se_id}, is_lock);
}

int AppMessageBox::ShowExe(eMessageType mes_type, std::string_view title, std::string_view mes, ButtonList button_list,
                           MessageBoxSounds se_info, bool is_lock) {
    // While a box of the highest message priority is up, new ones are refused, not queued. The
    // caller gets -1 and its callback is not kept.
    if (IsActiveMostPriorityMessage()) return -1;

    Window window = GetCacheWindow();
    if (!window) {
        // GetCacheWindow has just found the cache empty, which is also what
        // CreateMessageBoxOnCache requires. The new window goes through the cache, so it is
        // fetched from there afterwards.
        if (GetNowInstanceWindowNum() >= MAX_WINDOW || !CreateMessageBoxOnCache()) return -1;
        window = GetCacheWindow();
    }

    // Wraps to 0 and not to a negative number, so a handle cannot be mistaken for -1.
    m_handle_counter = m_handle_counter == std::numeric_limits<int>::max() ? 0 : m_handle_counter + 1;
    AppHierarchy::RegistTopMostPopup(window->GetSceneObject(), AppUIHelper::eRectTransformType::StretchFill);
    window->Show(m_handle_counter, title, mes, std::move(button_list), mes_type, std::move(se_info),
                 &OnEndOpenAnimation, is_lock);
    AppHierarchy::UpdateTopMostPopupVisible();
    RegistActiveWindow(window);
    SetActiveWindowFilter();
    // No box takes input while the new one opens. OnEndOpenAnimation gives it back, to the top box
    // only.
    SetInActiveAllInput();
    SetHightPriorityShowAndLowPriorityHide();
    return m_handle_counter;
}

void AppMessageBox::OnEndOpenAnimation() {
    Instance().SetActiveInput();
    AppButtonEventManager::Instance().SetActiveButtonWork(true);
}

// Hiding

bool AppMessageBox::HideExe(int handle) {
    // An unknown or already hidden handle ends here with false, so hiding twice does no harm to
    // the other boxes.
    const Window window = GetActiveWindow(handle);
    if (!window) return false;

    window->Hide();
    AppHierarchy::UnRegistTopMostPopup(window->GetSceneObject());
    // The refresh below treats the last active window as the top, so this one has to leave the
    // list first. If the cache is full the window is destroyed in this call, so it must not be
    // used afterwards.
    if (!RemoveActiveWindowToCache(window)) return false;

    SetActiveWindowFilter();
    SetActiveInput();
    SetActiveBackKeyEvent();
    SetHightPriorityShowAndLowPriorityHide();
    AppHierarchy::UpdateTopMostPopupVisible();
    // A box that was covered is woken up again. With none left, the back key is let go.
    if (const Window top = GetActiveHightPriorityWindow()) {
        top->InitReActiveWindow();
    } else {
        AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::MessageBox);
    }
    return true;
}

// Closes from the top down. Each pass looks the top up anew, because HideExe takes it off the list
// and brings forward the one below.
void AppMessageBox::HideAllExe() {
    while (const Window top = GetActiveHightPriorityWindow()) HideExe(top->GetHandle());
}

int AppMessageBox::GetHandleExe(const OnSelect& prg) {
    // An empty callback would match buttons that have none, so it is turned away.
    if (!prg) return -1;
    for (const Window window : m_active_window_list) {
        // One matching button is enough. If several boxes share the callback, the first in the
        // active list is the answer.
        if (window && std::ranges::count(window->GetButtonInfo(), prg, &stInfo::prg) > 0) return window->GetHandle();
    }
    return -1;
}

// The windows

bool AppMessageBox::CreateMessageBoxOnCache() {
    // Builds only when no window is idle, and counts idle and active windows together against
    // MAX_WINDOW.
    if (!m_cache_window_list.empty() || GetNowInstanceWindowNum() >= MAX_WINDOW) return false;

    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>("Blueprints/Dialog/MessageBox");
    const Window window = blueprint ? Clone(blueprint->GetComponent<AppMessageBoxWindow>()) : nullptr;
    const int priority = GetButtonEventGroupPriority();
    if (priority < 0 || !window) {
        // Either half may have failed, so whichever was obtained is undone: the number returns to
        // the pool and the clone is destroyed.
        RegistButtonEventGroupPriority(priority);
        if (window) Destroy(window->GetSceneObject());
        return false;
    }
    window->Initialize(priority);
    RegistCacheWindow(window);
    return true;
}

int AppMessageBox::GetNowInstanceWindowNum() const {
    return static_cast<int>(m_cache_window_list.size() + m_active_window_list.size());
}

int AppMessageBox::GetButtonEventGroupPriority() {
    if (m_button_gp_pri_list.empty()) return -1;
    // Taken from the front and returned to the back, so a freed number is reused last: from 1, 2,
    // 3 the first window takes 1, and its return gives 2, 3, 1.
    const int priority = m_button_gp_pri_list.front();
    m_button_gp_pri_list.erase(m_button_gp_pri_list.begin());
    return priority;
}

void AppMessageBox::RegistButtonEventGroupPriority(int pri) {
    // Only numbers of the fixed list are taken in. Duplicates are not looked for, so each must be
    // returned just once, or two windows would share a button group.
    if (std::ranges::count(WINDOW_BUTTON_GP_LIST, pri) > 0) m_button_gp_pri_list.push_back(pri);
}

void AppMessageBox::RegistCacheWindow(Window window) {
    // A window beyond MAX_CACHE_WINDOW is not kept but released, which frees its group number too.
    if (std::ssize(m_cache_window_list) < MAX_CACHE_WINDOW) return m_cache_window_list.push_back(window);
    ReleaseWindow(window);
}

AppMessageBox::Window AppMessageBox::GetCacheWindow() {
    // An idle window may have been destroyed meanwhile and must not be lent out.
    std::erase(m_cache_window_list, nullptr);
    if (m_cache_window_list.empty()) return nullptr;
    const Window window = m_cache_window_list.front();
    m_cache_window_list.erase(m_cache_window_list.begin());
    return window;
}

bool AppMessageBox::RemoveActiveWindowToCache(Window window) {
    // Only a window that was active goes to the cache, which keeps it from being listed there
    // twice.
    if (std::erase(m_active_window_list, window) == 0) return false;
    RegistCacheWindow(window);
    return true;
}

AppMessageBox::Window AppMessageBox::GetActiveWindow(int handle) {
    for (const Window window : m_active_window_list) {
        if (window && window->GetHandle() == handle) return window;
    }
    return nullptr;
}

AppMessageBox::Window AppMessageBox::GetActiveHightPriorityWindow() {
    // A window that went with its scene is forgotten.
    std::erase(m_active_window_list, nullptr);
    // The last entry counts as the top.
    return m_active_window_list.empty() ? nullptr : m_active_window_list.back();
}

bool AppMessageBox::IsActiveMostPriorityMessage() {
    // Searches all active windows, not just the top one. The table is read with a bounds check, so
    // it needs an entry for each message type.
    return std::ranges::any_of(m_active_window_list, [](const Window& window) {
        return window && MESS_TYPE_PRI_LIST.at(static_cast<size_t>(window->GetMessageType())) ==
                             eMessageTypePriority::MostPriority;
    });
}

int AppMessageBox::GetActiveWindowNum() {
    std::erase(m_active_window_list, nullptr);
    return static_cast<int>(m_active_window_list.size());
}

void AppMessageBox::SetActiveWindowFilter() {
    const Window top = GetActiveHightPriorityWindow();
    // The windows can be used without a null check because finding the top has just removed the
    // null entries. The same holds in SetActiveInput and SetHightPriorityShowAndLowPriorityHide.
    for (const Window window : m_active_window_list) window->SetActiveFilter(window == top);
}

void AppMessageBox::SetActiveInput() {
    const Window top = GetActiveHightPriorityWindow();
    for (const Window window : m_active_window_list) window->SetActiveInput(window == top);
}

void AppMessageBox::SetInActiveAllInput() {
    // Does not remove null entries itself. ShowExe calls it after SetActiveWindowFilter, which
    // does.
    for (const Window window : m_active_window_list) window->SetActiveInput(false);
}

void AppMessageBox::SetHightPriorityShowAndLowPriorityHide() {
    const Window top = GetActiveHightPriorityWindow();
    for (const Window window : m_active_window_list) window->SetActive(window == top);
}

void AppMessageBox::SetActiveBackKeyEvent() {
    if (const Window top = GetActiveHightPriorityWindow()) top->RegistBackKeyEvent();
}

bool AppMessageBox::IsActiveWindow(int handle) {
    const Window window = Instance().GetActiveWindow(handle);
    // Being on the list is not enough: a box that is still opening has its input off and gives
    // false.
    return window && window->IsActiveInput();
}

AppMessageBox::eMessageType AppMessageBox::GetActiveMessageType() {
    const Window top = Instance().GetActiveHightPriorityWindow();
    // `Non` is also the type of ordinary boxes, so this result does not tell whether a box is
    // open.
    return top ? top->GetMessageType() : eMessageType::Non;
}
