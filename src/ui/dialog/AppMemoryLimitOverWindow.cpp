/*
 * Runs the popup for a full storage: Show fits the text and the expand button to the user's state,
 * and a press either goes to the caller's callback or closes the window and leads on to a shop or
 * room. Buttons are registered anew on each GetInstance. What Show registers for the popup layer
 * and the back key stays in place until HideEndCallback takes it back.
 */
#include "ui/dialog/AppMemoryLimitOverWindow.h"

#include "app/AppApplicationManager.h"
#include "app/hierarchy/AppHierarchy.h"
#include "app/room/AppRoomManager.h"
#include "engine/scene/Fields.h"
#include "menus/shop/AppCardSlotShop.h"
#include "storage/AppLocalize.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/ToolkitBlueprint.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMemoryLimitOverWindow);

namespace {

constexpr int BUTTON_GROUP = 15;

constexpr int TEXT_BATTLE_CAN_EXPAND = 3318;
constexpr int TEXT_BATTLE_AT_MOST = 3319;
constexpr int TEXT_GACHA_CAN_EXPAND = 3308;
constexpr int TEXT_GACHA_AT_MOST = 3317;

} // namespace

void AppMemoryLimitOverWindow::Describe(Fields<AppMemoryLimitOverWindow>& fields) {
    fields.Inherit<AppPopupBase>();
    fields.Add("CLOSE_BUTTON", &AppMemoryLimitOverWindow::CLOSE_BUTTON);
    fields.Add("MAX_EXPAND_BUTTON", &AppMemoryLimitOverWindow::MAX_EXPAND_BUTTON);
    fields.Add("MEMORY_SELL_BUTTON", &AppMemoryLimitOverWindow::MEMORY_SELL_BUTTON);
    fields.Add("MEMORY_LIMIT_BREAK_BUTTON", &AppMemoryLimitOverWindow::MEMORY_LIMIT_BREAK_BUTTON);
    fields.Add("MESSAGE", &AppMemoryLimitOverWindow::MESSAGE);
}

AppMemoryLimitOverWindow& AppMemoryLimitOverWindow::GetInstance() {
    if (!m_instance) m_instance = CreateFromBlueprint<AppMemoryLimitOverWindow>("Common/MemoryLimitOverWindow");

    // Every time, since the title drops all button groups and the window outlives that.
    m_instance->Initialize();
    return *m_instance;
}

void AppMemoryLimitOverWindow::InitButton() {
    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    // GetInstance comes here each time, so the group may already exist and is removed first.
    hub.DeleteMostGroup(BUTTON_GROUP);
    hub.CreateMostGroup(BUTTON_GROUP, Bind(this, &AppMemoryLimitOverWindow::OnSelectButton));
    const auto regist = [&](eButton id, Ref<AppButton> button) {
        // The button's enum value is what OnSelectButton later gets back as `priority`. A button
        // that the blueprint lacks is left out.
        if (button) hub.RegistMostButton(BUTTON_GROUP, ToInt(id), button->GetSceneObject());
    };
    regist(eButton::Close, CLOSE_BUTTON);
    regist(eButton::MaxExpand, MAX_EXPAND_BUTTON);
    regist(eButton::MemorySell, MEMORY_SELL_BUTTON);
    regist(eButton::MemoryLimitBreak, MEMORY_LIMIT_BREAK_BUTTON);
}

void AppMemoryLimitOverWindow::ReleaseButton() {
    AppButtonEventManager::Instance().DeleteMostGroup(BUTTON_GROUP);
}

void AppMemoryLimitOverWindow::Release() {
    AppPopupBase::Release();
    ReleaseButton();
}

void AppMemoryLimitOverWindow::Show(OnClick callback, eType type) {
    m_on_click_callback = std::move(callback);
    // Set before InitComponent, which picks the text by it.
    m_type = type;
    m_status = eStatus::Active;
    SetActive(true);
    InitComponent();

    AppHierarchy::RegistTopMostPopup(GetSceneObject(), eRectTransformType::TypeMax);
    AppApplicationManager::SetLimitBackKey(AppBackKey::eProcessPriId::Menu);
    // The back key is tied to the close button, which must exist here, though InitButton can do
    // without it.
    AppApplicationManager::RegistBackKeyCallbackButton(AppBackKey::eProcessPriId::MostPopup, BUTTON_GROUP,
                                                       CLOSE_BUTTON->GetSceneObject(), true);
    // This is the base class overload, which does the actual showing.
    Show(eFilterType::Alpha, eRectTransformType::Center);
}

void AppMemoryLimitOverWindow::InitComponent() {
    // One answer governs both the button and the text. A gacha with no room left to expand hides
    // MAX_EXPAND_BUTTON and shows 3317; with room it would be 3308.
    const bool can_expand = AppUserDataHelper::CanExpandMaxMemory();
    if (MAX_EXPAND_BUTTON) MAX_EXPAND_BUTTON->GetSceneObject()->SetActive(can_expand);

    const int battle_text = can_expand ? TEXT_BATTLE_CAN_EXPAND : TEXT_BATTLE_AT_MOST;
    const int gacha_text = can_expand ? TEXT_GACHA_CAN_EXPAND : TEXT_GACHA_AT_MOST;
    if (MESSAGE) MESSAGE->SetText(AppLocalize::GetMsg(m_type == eType::Battle ? battle_text : gacha_text));
}

void AppMemoryLimitOverWindow::OnSelectButton(AppButtonEvent::stEventInfo info) {
    // The cast is only valid inside the enum, here 0 to 3, so -1 or 4 is ignored. The test relies
    // on `Close` staying first and `MemoryLimitBreak` last.
    if (info.priority < ToInt(eButton::Close) || info.priority > ToInt(eButton::MemoryLimitBreak)) return;
    const auto button = static_cast<eButton>(info.priority);
    if (m_on_click_callback) return m_on_click_callback(button);

    Hide();
    // The shop is not opened here. The status is left for HideEndCallback, and has to be set
    // before that runs.
    if (button == eButton::MaxExpand) m_status = eStatus::MaxExpandWindow;
    if (button == eButton::MemorySell)
        AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::SupportCardSell);
    if (button == eButton::MemoryLimitBreak)
        AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::SupportCardLimitBreak);
}

void AppMemoryLimitOverWindow::HideEndCallback() {
    // Read before the status is reset below, or the shop would not open.
    if (m_status == eStatus::MaxExpandWindow) Shop::AppCardSlotShop::Show();
    m_on_click_callback = nullptr;
    m_status = eStatus::Active;
    AppHierarchy::UnRegistTopMostPopup(GetSceneObject());
    AppApplicationManager::SetLimitFreeBackKey();
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::MostPopup);
}
