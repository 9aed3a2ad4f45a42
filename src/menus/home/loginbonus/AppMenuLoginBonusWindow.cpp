/*
 * Plays a list of login bonus campaigns one after another. Show sorts the list, prepares the
 * shared blueprints and opens the first window; each window reports its end to OnCloseWindow,
 * which moves m_disp_index on and opens the next, until ShowWindow returns false and the caller's
 * callback runs. Windows are kept per kind and reused, and day icons circulate through a pool that
 * the windows reach by the delegates in stLoginBonusInfo. Release tears all of it down, and a
 * later Show builds it again on demand.
 */
#include "menus/home/loginbonus/AppMenuLoginBonusWindow.h"

#include "app/AppMenuHelper.h"
#include "app/widgets/AppSideMenu.h"
#include "base/Enum.h"
#include "engine/assets/Resources.h"
#include "engine/scene/SceneObject.h"
#include "menus/home/loginbonus/AppLoginBonusConfirmWindow.h"
#include "menus/home/loginbonus/AppLoginBonusDayIconComponent.h"
#include "menus/home/loginbonus/AppLoginBonusWindowBase.h"
#include "net/http/requests/LoginBonusRequests.h"
#include "storage/bundles/AppAssetBundleHelper.h"
#include "ui/screen/AppFilterControl.h"

using AppDataConst::eLogboType;

namespace {

// Room reserved in advance, not a limit: the pool starts empty and the vector grows if more than
// 32 icons come back.
constexpr int ICON_POOL_CAPACITY = 32;
// A kind that is absent here is dropped from the list, so a new kind needs an entry here as well
// as a case in GetKind.
constexpr std::array DISPLAY_ORDER = {eLogboType::Cat201, eLogboType::Cat202, eLogboType::Cat101, eLogboType::Cat301};

// Gives 0 for a null campaign or one without master data, so callers can compare kinds without
// checking first.
int GetLogboType(const std::shared_ptr<AppUserLogboSummaryData>& campaign) {
    return campaign && campaign->GetMasterData() ? campaign->GetMasterData()->logbo_type : 0;
}

/// A new copy of a built-in blueprint, or null.
Ref<SceneObject> CopyBlueprint(const std::string& path) {
    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(path);
    return blueprint ? Clone(blueprint) : nullptr;
}

} // namespace

// Makes one pass over the list for each kind, so campaigns of the same kind keep their given
// order. For example, Cat301, Cat101 (a), Cat201, Cat101 (b) becomes Cat201, Cat101 (a), Cat101
// (b), Cat301.
AppMenuLoginBonusWindow::Campaigns AppMenuLoginBonusWindow::SetLoginBonusList(const Campaigns& list) {
    std::vector<std::shared_ptr<Campaign>> ordered;
    for (const eLogboType kind : DISPLAY_ORDER) {
        for (const auto& campaign : list) {
            if (GetLogboType(campaign) == ToInt(kind)) ordered.push_back(campaign);
        }
    }
    return Campaigns(ordered);
}

// An empty list also gives false, since index 0 is then already past its end.
bool AppMenuLoginBonusWindow::Show(const Campaigns& list, Delegate<void()> on_close) {
    if (!list || !on_close) return false;
    m_login_bonus_list = SetLoginBonusList(list);
    m_on_close = std::move(on_close);
    if (!m_day_icon_list) {
        m_day_icon_list = std::make_unique<std::vector<Ref<AppLoginBonusDayIconComponent>>>();
        m_day_icon_list->reserve(ICON_POOL_CAPACITY);
    }
    if (!m_day_icon_base_obj) {
        m_day_icon_base_obj = CopyBlueprint("Blueprints/LoginBonus/LoginBonusIcon");
        if (!m_day_icon_base_obj || !m_day_icon_base_obj->GetComponent<AppLoginBonusDayIconComponent>()) return false;
        m_day_icon_base_obj->SetActive(false);
    }
    // Unlike the icon blueprint, the confirm window is optional: if it cannot be loaded, the
    // windows are given a null confirm_com and Show goes on.
    if (!m_confirm_window_com) {
        if (const auto window = CopyBlueprint("Blueprints/LoginBonus/LoginBonusWindow")) {
            m_confirm_window_com = window->GetComponent<AppLoginBonusConfirmWindow>();
            window->SetActive(false);
        }
    }

    // The side menu is hidden only once a window is up, so a failed Show leaves it as it was.
    m_disp_index = 0;
    if (!ShowWindow(m_disp_index)) return false;
    AppSideMenu::HideMenu();
    return true;
}

// False means there is nothing to show at this index; OnCloseWindow takes that as the end of the
// sequence.
bool AppMenuLoginBonusWindow::ShowWindow(int index) {
    if (index >= m_login_bonus_list.Length()) return false;
    const auto& campaign = m_login_bonus_list[index];
    if (!campaign->GetMasterData()) return false;

    const stLoginBonusInfo info{.data = campaign,
                                .get_day_icon_prg = Bind(this, &AppMenuLoginBonusWindow::GetDayIconObject),
                                .delete_day_icon_prg = Bind(this, &AppMenuLoginBonusWindow::DeleteDayIconObject),
                                .on_close_prg = Bind(this, &AppMenuLoginBonusWindow::OnCloseWindow),
                                .is_click_prg = Bind(this, &AppMenuLoginBonusWindow::IsInputClick),
                                .confirm_com = m_confirm_window_com};
    Kind* kind = GetKind(GetLogboType(campaign));
    return kind && CreateWindow(*kind, info);
}

// The pointer leads into this object's own members, so it is not to be deleted. Null stands for a
// kind that has no window.
AppMenuLoginBonusWindow::Kind* AppMenuLoginBonusWindow::GetKind(int logbo_type) {
    switch (static_cast<eLogboType>(logbo_type)) {
        case eLogboType::Cat101: return &m_normal_login_bonus;
        case eLogboType::Cat201: return &m_beginner_login_bonus;
        case eLogboType::Cat202: return &m_comeback_login_bonus;
        case eLogboType::Cat301: return &m_limited_login_bonus;
    }
    return nullptr;
}

bool AppMenuLoginBonusWindow::CreateWindow(Kind& kind, const stLoginBonusInfo& info) {
    const auto& campaign = info.data;
    if (!campaign || campaign->m_user_logbo_frame_summary_data_list.Length() == 0 || !campaign->GetMasterData())
        return false;

    // A kind's window serves every later campaign of that kind, whatever it was loaded for.
    if (!kind.obj) {
        // Kept because the release must name the resource that was requested. If the window was
        // loaded for campaign A and now shows campaign B of the same kind, it is still A's
        // resource that goes back.
        kind.loaded_from = campaign->GetMasterData()->resource_idstr;
        kind.obj = AppAssetBundleHelper::RequestLoginBonusData(kind.loaded_from);
        if (!kind.obj) return false;
        kind.com = kind.obj->GetComponent<AppLoginBonusWindowBase>();
    }
    if (!kind.com) return false;
    if (!kind.com->Show(info)) {
        // Dropping the window lets the next campaign of this kind load a fresh one.
        ReleaseKind(kind, true);
        return false;
    }

    kind.obj->SetActive(true);
    AppFilterControl::AttachMenu(kind.obj, AppUIHelper::eRectTransformType::StretchFill);
    // The click state is shared by all the windows through IsInputClick, so each one starts from
    // None.
    m_click_state = AppMenuConst::eClickState::None;
    return true;
}

// Does nothing for a kind that was never loaded, so Release can run it over all four. With
// destroys false the object is only let go.
void AppMenuLoginBonusWindow::ReleaseKind(Kind& kind, bool destroys) {
    if (kind.com) {
        AppAssetBundleHelper::ReleaseLoginBonusData(kind.loaded_from);
        kind.com->Release();
        kind.com = nullptr;
    }
    if (kind.obj && destroys) Destroy(kind.obj);
    kind.obj = nullptr;
}

void AppMenuLoginBonusWindow::Release() {
    m_click_state = AppMenuConst::eClickState::None;
    m_login_bonus_list = nullptr;
    m_on_close = nullptr;
    // The windows go before the pool: an icon that a window hands back while it is released still
    // lands in the pool and is destroyed below, whereas DeleteDayIconObject ignores it once the
    // pool is gone.
    for (Kind* kind : {&m_normal_login_bonus, &m_beginner_login_bonus, &m_limited_login_bonus, &m_comeback_login_bonus})
        ReleaseKind(*kind, true);

    if (m_day_icon_list) {
        for (const auto& icon : *m_day_icon_list) {
            icon->Release();
            Destroy(icon->GetSceneObject());
        }
        m_day_icon_list.reset();
    }
    if (m_day_icon_base_obj) Destroy(std::exchange(m_day_icon_base_obj, nullptr));
    if (const auto window = std::exchange(m_confirm_window_com, nullptr)) {
        window->Release();
        Destroy(window->GetSceneObject());
    }
}

// Lends the icon that has waited longest in the pool, or a new clone when the pool is empty. The
// borrower returns it through DeleteDayIconObject. Null before the first Show and after Release.
Ref<AppLoginBonusDayIconComponent> AppMenuLoginBonusWindow::GetDayIconObject() {
    if (m_day_icon_list && !m_day_icon_list->empty()) {
        const Ref<AppLoginBonusDayIconComponent> icon = m_day_icon_list->front();
        m_day_icon_list->erase(m_day_icon_list->begin());
        return icon;
    }
    if (!m_day_icon_list || !m_day_icon_base_obj) return nullptr;
    return Clone(m_day_icon_base_obj)->GetComponent<AppLoginBonusDayIconComponent>();
}

void AppMenuLoginBonusWindow::DeleteDayIconObject(Ref<AppLoginBonusDayIconComponent> icon) {
    if (!icon || !m_day_icon_list) return;
    // Released before it is pooled, so the next borrower gets an icon without the last campaign's
    // state.
    icon->Release();
    m_day_icon_list->push_back(icon);
}

bool AppMenuLoginBonusWindow::IsInputClick() {
    return AppMenuHelper::UpdateClickCheck(m_click_state);
}

// The finished campaign is released before the next is shown, because both may be of one kind and
// then share the same window component.
void AppMenuLoginBonusWindow::OnCloseWindow(Ref<SceneObject> obj) {
    if (obj) obj->SetActive(false);
    if (m_disp_index < m_login_bonus_list.Length()) {
        if (Kind* kind = GetKind(GetLogboType(m_login_bonus_list[m_disp_index]))) {
            // Only the campaign ends; the kind's window stays for the next one.
            if (kind->com) kind->com->Release();
        }
    }
    if (ShowWindow(++m_disp_index) || !m_on_close) return;

    AppSideMenu::ShowMenu(AppSideMenu::eDispMode::OpenLock, false, true);
    // The member is emptied before the call, so the callback runs once and may itself start a new
    // Show without its own callback being wiped afterwards.
    std::exchange(m_on_close, nullptr)();
}
