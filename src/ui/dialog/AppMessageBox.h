#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppMenuConst.h"
#include "base/Delegate.h"
#include "engine/scene/Ref.h"
#include "ui/button/AppButtonStyleComponent.h"

class AppMessageBoxWindow;

/// The buttons that a message box can have.
namespace AppMessageBoxButton {

enum class eButtonID {
    No,
    Yes,
    Close,
    TransTitle,
    Reconnect,
    Return,
    GiveUp,
    Cancel,
    TransEdit,
    TransBattle,
    GachaRetry,
    OK,
    CloseOneButton, ///< Reads as Close, and reports `Yes`.
};

using OnSelect = Delegate<void(eButtonID)>;

struct stButtonInfo {
    eButtonID id = eButtonID::No;
    int style_index = 0;
};

struct stInfo {
    stButtonInfo button_info;
    OnSelect prg;
};

/// Its localized label; empty for an unknown id.
std::string GetMessage(eButtonID id);

/// By button: the text id of its label, the attribute whose sound it plays, and whether the back key may press it in
/// a box of two or more buttons.
extern const std::array<int, 13> Message;
extern const std::array<AppButtonStyleComponent::eAttributeID, 13> ATTRIBUTE_LIST;
extern const std::array<bool, 13> BackKey;

} // namespace AppMessageBoxButton

/// The sounds of one showing, by their labels. Without a label the start of a slide has the popups' usual sound.
struct MessageBoxSounds {
    std::string in_start;
    std::string in_end;
    std::string out_start;
    AppMenuConst::eSEID in_end_id = AppMenuConst::eSEID::Non; ///< In place of `in_end`.
};

/// Asks the player a question, or reports something, in a window over everything else.
///
/// Showing gives a handle, or -1 if two boxes are open or one of a type other than `Non` is. The callback runs when the
/// box has slid out or, with `is_lock`, at the tap while it stays. A box never hides itself: its owner does, mostly by
/// `Hide(GetHandle(callback))` in the callback. Only the newest box is seen.
class AppMessageBox {
public:
    enum class eMessageType { Non, Maintenance, DateLine };

    /// A box of the most priority admits no other.
    enum class eMessageTypePriority { Normal, MostPriority };

    using OnSelect = AppMessageBoxButton::OnSelect;
    using eSEID = AppMenuConst::eSEID;

    static constexpr int MAX_WINDOW = 3; ///< Idle and shown together.
    static constexpr int MAX_CACHE_WINDOW = 1;
    static constexpr std::array WINDOW_BUTTON_GP_LIST = {11, 12}; ///< One each, so no more than two are shown.
    static constexpr char OPEN_ANIMATION_NAME[] = "OpenWindow";
    static constexpr std::array MESS_TYPE_PRI_LIST = {eMessageTypePriority::Normal, eMessageTypePriority::MostPriority,
                                                      eMessageTypePriority::MostPriority};

    /// Also makes the first window, so that the first box opens without delay.
    static AppMessageBox& Instance();
    static void Release() { Instance().ReleaseExe(); }

    // One button, which reports `Yes`.
    static int ShowYes(std::string_view title, std::string_view mes, OnSelect prg, bool is_lock = false);
    static int ShowYes(std::string_view title, std::string_view mes, OnSelect prg, eSEID open_end_se_id,
                       bool is_lock = false);
    static int ShowYes(std::string_view title, std::string_view mes, OnSelect prg, MessageBoxSounds se_info,
                       bool is_lock = false);
    static int ShowYes(std::string_view title, std::string_view mes, OnSelect prg, int style_index,
                       eSEID open_end_se_id, bool is_lock = false);
    static int ShowYes(eMessageType mes_type, std::string_view title, std::string_view mes, OnSelect prg,
                       eSEID open_end_se_id = eSEID::Non, bool is_lock = false);

    // `No` and `Yes`, each with its style if given; and with `Cancel` before them.
    static int ShowConfirm(std::string_view title, std::string_view mes, OnSelect prg,
                           eSEID open_end_se_id = eSEID::Non, bool is_lock = false);
    static int ShowConfirm(std::string_view title, std::string_view mes, OnSelect prg,
                           const std::vector<int>& style_list, eSEID open_end_se_id = eSEID::Non, bool is_lock = false);
    static int ShowConfirmCancel(std::string_view title, std::string_view mes, OnSelect prg,
                                 eSEID open_end_se_id = eSEID::Non, bool is_lock = false);

    // At least one button.
    static int Show(std::string_view title, std::string_view mes,
                    const std::vector<AppMessageBoxButton::eButtonID>& id_list, OnSelect prg, bool is_lock = false);
    static int Show(std::string_view title, std::string_view mes,
                    const std::vector<AppMessageBoxButton::stButtonInfo>& btn_list, OnSelect prg, bool is_lock = false);

    /// Each button with its own callback. A box without buttons slides out at any tap.
    static int Show(std::string_view title, std::string_view mes, std::vector<AppMessageBoxButton::stInfo> button_list,
                    eSEID open_end_se_id = eSEID::Non, bool is_lock = false);

    static bool Hide(int handle) { return Instance().HideExe(handle); }
    static void HideAll() { Instance().HideAllExe(); }

    /// Of the oldest box with a button that has this callback; -1 if there is none.
    static int GetHandle(const OnSelect& prg) { return Instance().GetHandleExe(prg); }
    static bool IsActiveWindowHandle(const OnSelect& prg) { return GetHandle(prg) != -1; }

    static bool IsValidWindow(int handle) { return Instance().GetActiveWindow(handle) != nullptr; }

    /// Whether that box takes input.
    static bool IsActiveWindow(int handle);

    static int GetNowActiveWindowNum() { return Instance().GetActiveWindowNum(); }
    static bool IsNowActiveWindow() { return Instance().IsExistActiveWindow(); }

    /// Of the newest box.
    static eMessageType GetActiveMessageType();

private:
    using Window = Ref<AppMessageBoxWindow>;
    using ButtonList = std::vector<AppMessageBoxButton::stInfo>;

    void InitializeExe();
    void ReleaseExe();
    void InitButtonGpPriList();

    int ShowExe(eMessageType mes_type, std::string_view title, std::string_view mes, ButtonList button_list,
                MessageBoxSounds se_info, bool is_lock);
    int ShowYesExe(eMessageType mes_type, std::string_view title, std::string_view mes, OnSelect prg, int style_index,
                   MessageBoxSounds se_info, bool is_lock);
    int ShowConfirmExe(std::string_view title, std::string_view mes, OnSelect prg, const std::vector<int>& style_list,
                       eSEID open_end_se_id, bool is_lock);
    int ShowConfirmCancelExe(std::string_view title, std::string_view mes, OnSelect prg, eSEID open_end_se_id,
                             bool is_lock);
    bool HideExe(int handle);
    void HideAllExe();
    int GetHandleExe(const OnSelect& prg);
    static void OnEndOpenAnimation();

    // The windows
    bool CreateMessageBoxOnCache();
    int GetNowInstanceWindowNum() const;
    int GetButtonEventGroupPriority();
    void RegistButtonEventGroupPriority(int pri);
    void RegistCacheWindow(Window window);
    Window GetCacheWindow();
    void RegistActiveWindow(Window window) { m_active_window_list.push_back(window); }
    bool RemoveActiveWindowToCache(Window window);
    void ReleaseWindow(Window window);

    // The shown windows: only the newest is seen and takes input.
    Window GetActiveWindow(int handle);
    Window GetActiveHightPriorityWindow();
    bool IsExistActiveWindow() { return GetActiveWindowNum() > 0; }
    bool IsActiveMostPriorityMessage();
    int GetActiveWindowNum();
    void SetActiveWindowFilter();
    void SetActiveInput();
    void SetInActiveAllInput();
    void SetHightPriorityShowAndLowPriorityHide();
    void SetActiveBackKeyEvent();

    int m_handle_counter = -1;
    std::vector<Window> m_cache_window_list;
    std::vector<Window> m_active_window_list; ///< The oldest first.
    std::vector<int> m_button_gp_pri_list;    ///< Free, taken from the front.
};
