/*
 * Fills the window of a limited campaign: it looks for the day being received now, puts that day
 * and the ones after it into the slots, picks out two featured days and writes the period. The
 * base class's Show calls Initialize once the art, title animation and button are set up.
 * PlaceDaysFromToday records the today and next icons, which the base's OnFrame then watches to
 * run the animations in turn. When the title animation ends, the featured icons are stamped along
 * with the one in the row.
 */
#include "app/AppMenuHelper.h"
#include "base/Enum.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/home/loginbonus/AppLoginBonusDayIconComponent.h"
#include "menus/home/loginbonus/AppLoginBonusWindowBase.h"
#include "net/http/requests/LoginBonusRequests.h"
#include "storage/AppLocalize.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppLimitedLoginBonusWindow);

using AppDataConst::eLogboDisplayType;
using AppDataConst::eLogboReceiveStatus;

namespace {

constexpr int TEXT_DATE_SEPARATOR = 3703;
constexpr int TEXT_PERIOD_SEPARATOR = 3701;

} // namespace

void AppLimitedLoginBonusWindow::Describe(Fields<AppLimitedLoginBonusWindow>& fields) {
    fields.Inherit<AppLoginBonusWindowBase>();
    fields.Add("TITLE_TEXT", &AppLimitedLoginBonusWindow::TITLE_TEXT);
    fields.Add("TITLE_IMAGE", &AppLimitedLoginBonusWindow::TITLE_IMAGE);
    fields.Add("IMAGE", &AppLimitedLoginBonusWindow::IMAGE);
    fields.Add("S_BONUS_PANEL", &AppLimitedLoginBonusWindow::S_BONUS_PANEL);
    fields.Add("S_BONUS_ICON_COM", &AppLimitedLoginBonusWindow::S_BONUS_ICON_COM);
    fields.Add("SS_BONUS_PANEL", &AppLimitedLoginBonusWindow::SS_BONUS_PANEL);
    fields.Add("SS_BONUS_ICON_COM", &AppLimitedLoginBonusWindow::SS_BONUS_ICON_COM);
    fields.Add("RELEASE_PERIOD_TEXT", &AppLimitedLoginBonusWindow::RELEASE_PERIOD_TEXT);
}

bool AppLimitedLoginBonusWindow::Initialize(const Info& info) {
    if (!BeginInitialize(info)) return false;

    const auto& days = m_login_info.data->m_user_logbo_frame_summary_data_list;
    // Reset first, since a search without a match must not leave the index of an earlier campaign
    // behind.
    m_now_day_index = -1;
    for (int index = 0; index < days.Length(); ++index) {
        if (days[index] && days[index]->m_logbo_receive_status == eLogboReceiveStatus::NowReceive) {
            m_now_day_index = index;
            m_today_data = days[index];
            break;
        }
    }
    PlaceDaysFromToday();
    // The search begins after today, so the pick-up panel always points to a day still to come:
    // with today at index 2 it starts at index 3. The super panel below searches from index 0 and
    // may show a past day or today.
    if (m_now_day_index >= 0)
        ShowBestDay(S_BONUS_PANEL, S_BONUS_ICON_COM, m_now_day_index + 1, eLogboDisplayType::PickUp);
    ShowBestDay(SS_BONUS_PANEL, SS_BONUS_ICON_COM, 0, eLogboDisplayType::Super);
    ShowPeriod();

    m_is_initialized = true;
    m_status = eStatusID::LoginBonus;
    return true;
}

// Slot 0 is today, not the first day. With 7 days, 5 slots and today at index 4, slots 0 to 2 take
// days 4 to 6, and slot 3 would need index 7, which ends the loop.
void AppLimitedLoginBonusWindow::PlaceDaysFromToday() {
    const auto& days = m_login_info.data->m_user_logbo_frame_summary_data_list;
    if (DAY_ICON_PARENT_LIST.empty() || m_now_day_index < 0) return;

    for (int slot = 0; slot < std::ssize(DAY_ICON_PARENT_LIST); ++slot) {
        const int index = m_now_day_index + slot;
        if (index >= days.Length() || !DAY_ICON_PARENT_LIST[slot]) return;
        // A missing day leaves its slot empty, so the later days keep their distance from today.
        if (!days[index]) continue;
        const auto icon = PlaceDayIcon(days[index], DAY_ICON_PARENT_LIST[slot]);
        if (slot == 0) m_today_icon_com = icon;
        if (slot == 1) {
            m_next_data = days[index];
            m_next_icon_com = icon;
        }
    }
}

// Shows the first day of the given type at or after from_index, and hides the panel if there is
// none. The icon belongs to the window and not to the manager, so it does not enter
// m_day_icon_list and Release does not hand it back.
void AppLimitedLoginBonusWindow::ShowBestDay(Ref<SceneObject> panel, Ref<AppLoginBonusDayIconComponent> icon,
                                             int from_index, eLogboDisplayType type) {
    if (!panel || !icon) return;
    const auto& days = m_login_info.data->m_user_logbo_frame_summary_data_list;
    for (int index = std::max(from_index, 0); index < days.Length(); ++index) {
        const auto& day = days[index];
        if (day && day->GetMasterData() && day->GetMasterData()->logbo_display_type == ToInt(type)) {
            icon->Initialize(day);
            panel->SetActive(true);
            return;
        }
    }
    panel->SetActive(false);
}

void AppLimitedLoginBonusWindow::ShowPeriod() {
    const auto& campaign = m_login_info.data->GetMasterData();
    if (!RELEASE_PERIOD_TEXT || !campaign) return;

    const DateTime start = AppMenuHelper::GetDateTime(campaign->start_date);
    const DateTime end = AppMenuHelper::GetDateTime(campaign->end_date);
    const std::string date_separator = AppLocalize::GetMsg(TEXT_DATE_SEPARATOR);
    // Month and day are not padded with zeros: 5 March gives "3" and "5".
    const auto date = [&](DateTime day) {
        return std::to_string(day.Year()) + date_separator + std::to_string(day.Month()) + date_separator +
               std::to_string(day.Day());
    };
    RELEASE_PERIOD_TEXT->SetText(date(start) + AppLocalize::GetMsg(TEXT_PERIOD_SEPARATOR) + date(end));
}

void AppLimitedLoginBonusWindow::OnEndAnimationTitle(Ref<ClipPlayer> anim) {
    for (const auto& icon : {S_BONUS_ICON_COM, SS_BONUS_ICON_COM}) {
        // An icon in a hidden panel is passed over. SetActiveGetIcon itself refuses a day that is
        // not being received now.
        if (icon && icon->GetSceneObject()->IsActiveInHierarchy()) icon->SetActiveGetIcon();
    }
    AppLoginBonusWindowBase::OnEndAnimationTitle(anim);
}
