/*
 * Picks random tips so that recent ones do not come back at once. Each panel draws from a stock of
 * its own, while the memory of tips shown lately is shared by all panels. Show fills the stock and
 * displays a first tip, a tap leads to SetNextTips, and a tip moves from stock to memory when
 * shown and back once it is old enough. Hide or deletion gives up the panel's share in the memory.
 */
#include "ui/notice/AppTipsComponent.h"

#include "app/AppMenuHelper.h"
#include "app/AppUIHelper.h"
#include "app/cache/AppShareCacheObject.h"
#include "engine/Clock.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "framework/util/vqRandom.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/GeneralRows.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/text/AppGraphicStyleComponent.h"

REGISTER_TYPE(AppTipsComponent);

namespace {

/// A tip returns to the stock once it is the oldest of this many.
constexpr size_t MEMORY_LENGTH = 5;

} // namespace

void AppTipsComponent::Describe(Fields<AppTipsComponent>& fields) {
    fields.Add("TIPS_TITLE_STYLE", &AppTipsComponent::TIPS_TITLE_STYLE);
    fields.Add("TIPS_TEXT_STYLE", &AppTipsComponent::TIPS_TEXT_STYLE);
}

Ref<AppTipsComponent> AppTipsComponent::Take(Ref<SceneObject> parent) {
    const Ref<SceneObject> object = AppShareCacheObject::Instance().GetObject("Blueprints/Tips/TipsPanel");
    const Ref<AppTipsComponent> panel = vqSceneObject::GetComponent<AppTipsComponent>(object);
    if (!panel) {
        AppShareCacheObject::Instance().DeleteObject(object);
        return nullptr;
    }

    object->SetActive(true);
    vqSceneObject::AddChild(parent, object);
    AppUIHelper::SetRectTransformParam(RectTransform::Of(object), AppUIHelper::eRectTransformType::Center);
    return panel;
}

void AppTipsComponent::GiveBack() {
    Hide();
    vqSceneObject::RemoveParent(GetSceneObject());
    AppShareCacheObject::Instance().DeleteObject(GetSceneObject());
}

void AppTipsComponent::Show() {
    m_click_state = AppMenuConst::eClickState::None;
    InitTipsData();
    SetNextTips();
}

void AppTipsComponent::Hide() {
    ReleaseTipsData();
}

// The memory is shared: it goes only with the last panel that is shown, so that no other loses it.
void AppTipsComponent::ReleaseTipsData() {
    // Hide, GiveBack and OnDeleted may all lead here for one panel; the flag lets only the first
    // of them lower the count.
    if (std::exchange(m_is_shown, false)) --m_shown_count;
    m_stock_list.clear();
    if (m_shown_count == 0) m_memory_list.clear();
}

bool AppTipsComponent::IsActiveNext() const {
    return !AppMessageBox::IsNowActiveWindow();
}

void AppTipsComponent::OnFrame() {
    if (AppMenuHelper::UpdateClickCheck(m_click_state) && IsActiveNext()) SetNextTips();
}

void AppTipsComponent::SetTipsText(std::string title, std::string mes) {
    if (TIPS_TITLE_STYLE) TIPS_TITLE_STYLE->SetText(std::move(title));
    if (TIPS_TEXT_STYLE) TIPS_TEXT_STYLE->SetText(std::move(mes));
}

std::vector<AppTipsComponent::stTipsInfo> AppTipsComponent::LoadOpenTips() {
    const DateTime now = AppMenuHelper::GetServerNow();
    std::vector<stTipsInfo> tips;
    for (const auto& row : AppLocalDbUtil::QueryAll<AppDbTable::AppMasterTipsData>()) {
        const float rest_seconds = AppMenuHelper::GetRestSecondsTimeStartEndDateType(
            static_cast<AppDataConst::eStartEndDateType>(row->start_end_date_type), now, row->start_date,
            row->end_date);
        // The remaining time becomes a point on the real-time clock, so later checks need no
        // dates: 90 seconds left at clock time 1000 give an expiry of 1090.
        if (rest_seconds > 0)
            tips.push_back({row->id, row->title, row->tips_text, Clock::GetPreciseRealTime() + rest_seconds});
    }
    return tips;
}

void AppTipsComponent::InitTipsData() {
    // A second Show without a Hide neither counts the panel twice nor reloads its stock.
    if (!std::exchange(m_is_shown, true)) {
        ++m_shown_count;
        m_stock_list = LoadOpenTips();
    }
    for (const stTipsInfo& recent : m_memory_list) RemoveFromStock(recent.id);
}

void AppTipsComponent::SetNextTips() {
    if (!m_is_shown || (m_stock_list.empty() && m_memory_list.empty())) SetTipsText("", "");
    if (!m_is_shown) return;

    std::erase_if(m_stock_list, [](const stTipsInfo& tip) { return tip.expiry <= Clock::GetPreciseRealTime(); });
    if (!m_stock_list.empty()) {
        // A copy, because RemoveFromStock erases the element it was picked from.
        const stTipsInfo tip = m_stock_list[vqRandom::vqEngineGenerator::Next(static_cast<int>(m_stock_list.size()))];
        SetTipsText(tip.title, tip.text);
        RemoveFromStock(tip.id);
        m_memory_list.push_back(tip);
    }

    if (m_stock_list.empty()) {
        // With three tips A, B and C, the third pick empties the stock. It is then loaded anew and
        // only C stays in memory, so the next is A or B.
        ResetTipsData();
    } else if (m_memory_list.size() >= MEMORY_LENGTH) {
        // After the picks A to E the memory is full, so A returns to the stock while B to E stay
        // out of the next pick.
        m_stock_list.push_back(m_memory_list.front());
        m_memory_list.pop_front();
    }
}

void AppTipsComponent::ResetTipsData() {
    // Loading anew also renews the expiry times and leaves out tips whose dates have passed.
    m_stock_list = LoadOpenTips();

    // The tip on the screen must not come next, unless it is the only one.
    const size_t kept = m_stock_list.size() >= 2 ? 1 : 0;
    while (m_memory_list.size() > kept) m_memory_list.pop_front();
    for (const stTipsInfo& shown : m_memory_list) RemoveFromStock(shown.id);
}

void AppTipsComponent::RemoveFromStock(int id) {
    std::erase_if(m_stock_list, [id](const stTipsInfo& tip) { return tip.id == id; });
}
