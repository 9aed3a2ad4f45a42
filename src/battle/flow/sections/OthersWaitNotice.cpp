/*
 * Counts up the real time of a wait and puts a dimming filter with a message over the screen once
 * it has lasted long enough. Ending the wait resets both.
 */
#include "battle/flow/sections/OthersWaitNotice.h"

#include <utility>

#include "engine/Clock.h"
#include "storage/AppLocalize.h"
#include "ui/screen/AppFilterControl.h"

namespace {

using Back = AppFilterControl::eBackFilterFlgID;

// Its own layer id, so that it neither takes nor hides another's dimming.
constexpr Back NOTICE_FILTER = Back::NormalTopMost;

} // namespace

void OthersWaitNotice::Step() {
    if (m_is_shown) return;
    m_waited += Clock::GetUnscaledDeltaTime();
    // Time keeps adding up while the filter control is missing, so the notice shows on the first
    // step after it exists.
    if (m_waited < SHOW_AFTER_SECONDS || !AppFilterControl::IsInitialized()) return;
    AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Alpha, NOTICE_FILTER,
                                     AppLocalize::GetMsg(TEXT_WAITING_FOR_OTHERS), true);
    m_is_shown = true;
}

void OthersWaitNotice::End() {
    m_waited = 0;
    // Clearing the flag here makes a repeated call, such as the destructor's, harmless.
    if (!std::exchange(m_is_shown, false)) return;
    if (AppFilterControl::IsInitialized()) AppFilterControl::HideBackFilter(NOTICE_FILTER);
}
