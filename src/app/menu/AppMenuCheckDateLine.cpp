#include "app/menu/AppMenuCheckDateLine.h"

#include <utility>

#include "app/AppMenuHelper.h"
#include "app/room/AppRoomManager.h"
#include "engine/Clock.h"
#include "schema/AppDataUtil.h"
#include "storage/AppConstantContainer.h"
#include "ui/dialog/AppMessageBox.h"

namespace {

void OnEndPopup(AppMessageBoxButton::eButtonID) {
    AppMessageBox::Hide(AppMessageBox::GetHandle(&OnEndPopup));
    AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::Title);
}

} // namespace

void AppMenuCheckDateLine::Initialize() {
    ResetTimeForDayChange();
    m_check_time = Clock::GetTime();
    m_is_changed = false;
    m_is_show_mes = false;
    m_is_init = true;
    m_day_origin_hour = AppConstantContainer::GetInstance().GetConstIntValue("day_origin_hour");
}

void AppMenuCheckDateLine::ResetTimeForDayChange() {
    m_time_for_day_change = AppMenuHelper::GetServerNow();
}

bool AppMenuCheckDateLine::CheckDayChanged(bool is_force, bool is_popup) {
    if (!m_is_changed) {
        const float since_last_check = Clock::GetTime() - m_check_time;
        if (!is_force && since_last_check >= 0 && since_last_check < UPDATE_TIME) return false;

        m_check_time = Clock::GetTime();
        m_is_changed = IsDayChanged();
    }
    if (m_is_changed && is_popup) ShowMessage();
    return m_is_changed;
}

bool AppMenuCheckDateLine::IsDayChanged() {
    // A player who came in after midnight but before the origin hour is still in the game day before, which ends at
    // that hour of the same calendar day, as the server's game day does.
    const DateTime boundary = AppDataUtil::GetDayNextOriginDateTime(m_day_origin_hour, m_time_for_day_change);
    return AppMenuHelper::GetServerNow() >= boundary;
}

void AppMenuCheckDateLine::ShowMessage() {
    if (std::exchange(m_is_show_mes, true)) return;
    AppMessageBox::ShowYes(AppMessageBox::eMessageType::DateLine, "", "日付が変わりました", &OnEndPopup,
                           AppMenuConst::eSEID::Non, false);
}
