#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/AppMenuConst.h"
#include "base/Array.h"
#include "base/Delegate.h"
#include "base/Shared.h"
#include "engine/scene/Ref.h"

class AppLoginBonusConfirmWindow;
class AppLoginBonusDayIconComponent;
class AppLoginBonusWindowBase;
class SceneObject;
struct AppUserLogboSummaryData;

/// Shows the login bonuses that today's login brought, one full-screen window per campaign in a fixed order of kinds,
/// and calls back when the last has closed. It keeps one window per kind and lends the windows its day icons.
class AppMenuLoginBonusWindow : public Shared {
public:
    using Campaign = AppUserLogboSummaryData;
    using Campaigns = Array<std::shared_ptr<Campaign>>;

    using GetDayIcon = Delegate<Ref<AppLoginBonusDayIconComponent>()>;
    using DeleteDayIcon = Delegate<void(Ref<AppLoginBonusDayIconComponent>)>;
    using OnClose = Delegate<void(Ref<SceneObject>)>;
    using IsClick = Delegate<bool()>;

    /// What a window is given.
    struct stLoginBonusInfo {
        void Clear() { *this = {}; }

        std::shared_ptr<Campaign> data;
        GetDayIcon get_day_icon_prg;
        DeleteDayIcon delete_day_icon_prg;
        OnClose on_close_prg;
        IsClick is_click_prg;
        Ref<AppLoginBonusConfirmWindow> confirm_com;
    };

    /// False if not even the first window could be shown.
    bool Show(const Campaigns& list, Delegate<void()> on_close);
    void Release();

    Ref<AppLoginBonusDayIconComponent> GetDayIconObject();
    void DeleteDayIconObject(Ref<AppLoginBonusDayIconComponent> icon);
    bool IsInputClick();
    void OnCloseWindow(Ref<SceneObject> obj);

    /// In the order of display: beginner, comeback, normal, limited.
    static Campaigns SetLoginBonusList(const Campaigns& list);

private:
    /// The window of one kind, made on first need and used again for every campaign of that kind.
    struct Kind {
        Ref<SceneObject> obj;
        Ref<AppLoginBonusWindowBase> com;
        std::string loaded_from; ///< The bundle's data, which is given back with the window.
    };

    bool ShowWindow(int index);
    bool CreateWindow(Kind& kind, const stLoginBonusInfo& info);
    Kind* GetKind(int logbo_type);
    void ReleaseKind(Kind& kind, bool destroys);

    Campaigns m_login_bonus_list;
    Delegate<void()> m_on_close;
    int m_disp_index = 0;
    Kind m_normal_login_bonus;
    Kind m_beginner_login_bonus;
    Kind m_limited_login_bonus;
    Kind m_comeback_login_bonus;
    std::unique_ptr<std::vector<Ref<AppLoginBonusDayIconComponent>>> m_day_icon_list;
    Ref<SceneObject> m_day_icon_base_obj;
    Ref<AppLoginBonusConfirmWindow> m_confirm_window_com;
    AppMenuConst::eClickState m_click_state = AppMenuConst::eClickState::None;
};
