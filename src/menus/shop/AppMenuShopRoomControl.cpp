/*
 * Runs the shop's entrance screen. `Initialize` registers the buttons in one group and shows the
 * return button; `Release` undoes both. Taps arrive as callbacks and take effect only while the
 * status is `Active`. If the shop's help has yet to be shown, `Initialize` ends in `TutorialPopup`
 * instead, and `OnFrame` steps the popup until its end callback, or a failure to open, sets
 * `Active`.
 */
#include "menus/shop/AppMenuShopRoomControl.h"

#include "app/room/AppMenuRooms.h"
#include "app/room/AppRoomManager.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/vqSendMessage.h"
#include "menus/gacha/AppMenuShopEventManager.h"
#include "menus/shop/AppCardSlotShop.h"
#include "menus/shop/gem/AppGemShopPopup.h"
#include "menus/title/tutorial/AppMenuTutorialHelpPopup.h"
#include "schema/AppDataConst.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/screen/AppFadeControl.h"

REGISTER_TYPE(Shop::AppMenuShopRoomControl);

namespace Shop {

namespace {

using eRoomId = AppRoomManager::eRoomId;
using Help = AppMenuTutorialHelpPopup;

constexpr char SENDER[] = "AppRoomShop";

/// The exchange learns its trade type from the request id.
void GoToExchange(AppDataConst::eTradeType type) {
    // Posted before the room change, so the trade type is already on its way when the switch
    // begins.
    vqSendMessage::GetInstance().Add(SENDER, AppRoomMedalExchange::MAILBOX, ToInt(type), {});
    AppRoomManager::GetInstance().ChangeRoom(eRoomId::MedalExchange);
}

} // namespace

void AppMenuShopRoomControl::Describe(Fields<AppMenuShopRoomControl>& fields) {
    using C = AppMenuShopRoomControl;
    fields.Add("GEM_BUTTON", &C::GEM_BUTTON);
    fields.Add("CARD_LIMIT_BUTTON", &C::CARD_LIMIT_BUTTON);
    fields.Add("MEDAL_BUTTON", &C::MEDAL_BUTTON);
    fields.Add("MEDAL2_BUTTON", &C::MEDAL2_BUTTON);
    fields.Add("BATCH_IMAGE", &C::BATCH_IMAGE);
}

void AppMenuShopRoomControl::Initialize() {
    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    // Dropping the group first lets `Initialize` run again without a `Release` between, with no
    // old callback or button left in it.
    hub.DeleteGroup(BUTTON_PRIORITY);
    hub.CreateGroup(BUTTON_PRIORITY, Bind(this, &AppMenuShopRoomControl::OnSelectedButton));
    for (const auto& [button, id] :
         {std::pair{GEM_BUTTON, eButtonType::Gem}, std::pair{CARD_LIMIT_BUTTON, eButtonType::CardLimit},
          std::pair{MEDAL_BUTTON, eButtonType::Medal}, std::pair{MEDAL2_BUTTON, eButtonType::Medal2}}) {
        // An unbound button is skipped without shifting the others, since each carries its own id:
        // with no `CARD_LIMIT_BUTTON`, `Medal` is still registered as 2.
        if (!button) continue;
        hub.RegistButton(BUTTON_PRIORITY, ToInt(id), button);
    }
    // Decided as the room is entered: a sale that starts meanwhile shows at the next visit.
    if (BATCH_IMAGE) BATCH_IMAGE->SetActive(AppMenuShopEventManager::GetInstance().GetEventNum() > 0);
    AppMenuReturnButton::Show(Bind(this, &AppMenuShopRoomControl::OnBackButtonTaped), AppBackKey::eProcessPriId::Menu);
    SetStatus(eStatusID::Active);
    if (Help::IsDispYet(Help::Id::Shop)) SetStatus(eStatusID::TutorialPopup);
}

void AppMenuShopRoomControl::Release() {
    AppMenuReturnButton::Hide({});
    AppMenuReturnButton::RemoveCallback(Bind(this, &AppMenuShopRoomControl::OnBackButtonTaped));
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_PRIORITY);
    // Both tap handlers check for `Active`, so a tap that arrives after this does nothing.
    SetStatus(eStatusID::Invalid);
}

void AppMenuShopRoomControl::SetStatus(eStatusID id) {
    m_status = id;
    // Each status starts at step 0; the popup's steps rely on this to wait for the fade first.
    m_rno = 0;
}

void AppMenuShopRoomControl::OnFrame() {
    if (m_status == eStatusID::TutorialPopup) UpdateTutorialPopupDisp();
}

// Takes at most one step a frame: 0 waits for the fade to end, 1 tries to open the popup, 2 idles
// until `OnEndTutorialPopup`.
void AppMenuShopRoomControl::UpdateTutorialPopupDisp() {
    switch (m_rno) {
        case 0:
            if (!AppFadeControl::IsNowFade()) m_rno = 1;
            break;
        case 1:
            if (Help::GetInstance().OpenTutorialHelpPopupIfEnabled(
                    Help::Id::Shop, Bind(this, &AppMenuShopRoomControl::OnEndTutorialPopup), false)) {
                m_rno = 2;
            } else {
                // No popup opened, so the status must change here, or the buttons would stay dead.
                SetStatus(eStatusID::Active);
            }
            break;
        default: break;
    }
}

void AppMenuShopRoomControl::OnEndTutorialPopup() {
    SetStatus(eStatusID::Active);
}

void AppMenuShopRoomControl::OnSelectedButton(AppButtonEvent::stEventInfo info) {
    if (m_status != eStatusID::Active) return;
    // `priority` holds the id given to `RegistButton`, so it casts straight back to the button
    // type.
    switch (static_cast<eButtonType>(info.priority)) {
        case eButtonType::Gem: return AppGemShop::Show();
        case eButtonType::CardLimit: AppCardSlotShop::Show(); return;
        case eButtonType::Medal: GoToExchange(AppDataConst::eTradeType::Normal); return;
        case eButtonType::Medal2: GoToExchange(AppDataConst::eTradeType::Premium); return;
    }
}

bool AppMenuShopRoomControl::OnBackButtonTaped() {
    if (m_status != eStatusID::Active) return false;
    AppRoomManager::GetInstance().ChangeRoom(eRoomId::Etc);
    return true;
}

} // namespace Shop
