/*
 * Shows one selected card's picture and head for the screens built on it, and ties the picture's
 * panel to the button manager. A derived screen sets the selected card, calls ShowSelectCard,
 * which makes the picture's module, and only then RegistPanelButton, which needs that module's
 * panel. Hide keeps the module for the next Disp, while ReleaseSelectCard gives up everything held
 * for the card.
 */
#include "menus/supportcard/AppMenuSupportCardGrowthMenu.h"

#include "app/AppMenuHelper.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/supportcard/AppSupportCardPanel.h"
#include "storage/master/AppMasterWorksDataHelper.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/UserRows.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"

namespace {

using Menu = AppMenuSupportCardGrowthMenu;

constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;

} // namespace

void Menu::Describe(Fields<Menu>& fields) {
    fields.Add("RARE_ICON_LIST", &Menu::RARE_ICON_LIST);
    fields.Add("LOCK_ICON", &Menu::LOCK_ICON);
    fields.Add("TITLE_IMAGE", &Menu::TITLE_IMAGE);
}

void Menu::ShowSelectCard() {
    // Neither the card nor its master row is tested here, so both must exist before the call.
    AppDbTable::AppUserSupportCardData& card = *m_select_support_card_data;
    const auto& master = *card.GetSupportCardMaster();
    if (!m_support_card) m_support_card = Make<AppSupportCardHelper::SupportCardSceneModule>();
    AppSupportCardHelper::InitializeSceneImage(m_support_card, &card);
    // The works row is kept between calls until Hide or ReleaseSelectCard clears it, so one of
    // them has to come before a card of other works is shown.
    if (!m_works_data) m_works_data = AppMasterWorksDataHelper::Get(master.works_id);
    AppMenuHelper::ShowWorksTitle(TITLE_IMAGE, m_works_data.get(), m_works_id_str);
    if (LOCK_ICON) LOCK_ICON->SetActive(card.favorite_flg != 0);
    AppSupportCardHelper::ShowRarityIcons(RARE_ICON_LIST, master.rarity);
}

void Menu::RegistPanelButton(int id) {
    const Ref<AppSupportCardPanel> panel = m_support_card ? m_support_card->SupportCardPanel : nullptr;
    if (!panel || !panel->GetButton()) return;
    auto& buttons = AppButtonEventManager::Instance();
    buttons.RegistButton(MENU_BUTTON_PRI, id, panel->GetButton()->GetSceneObject(),
                         AppButtonEvent::eButtonActionType::Button, LONG_PRESS_TIME, LONG_PRESS_BLUR);
    buttons.SetNoClickInputButtonEnable(MENU_BUTTON_PRI, id, true);
}

bool Menu::IsPanelButton(const Ref<SceneObject>& button) const {
    const Ref<AppSupportCardPanel> panel = m_support_card ? m_support_card->SupportCardPanel : nullptr;
    // Compares the same scene object that RegistPanelButton registered; a null button matches
    // nothing.
    return button && panel && panel->GetButton() && button == panel->GetButton()->GetSceneObject();
}

void Menu::SetDefault() {
    AppScriptBaseDateLineMenuExtend::SetDefault();
    SetActive(false);
}

void Menu::Disp() {
    AppScriptBaseDateLineMenuExtend::Disp();
    SetActive(true);
    if (m_support_card) m_support_card->Disp(AppBackKey::eProcessPriId::Menu);
}

void Menu::Hide() {
    AppScriptBaseDateLineMenuExtend::Hide();
    SetActive(false);
    m_works_data = nullptr;
    if (!m_support_card) return;
    m_support_card->Hide();
    const Ref<AppSupportCardPanel> panel = m_support_card->SupportCardPanel;
    if (panel && panel->GetButton()) {
        // Disp doesn't register the panel again, so a screen shown once more has to call
        // RegistPanelButton itself.
        AppButtonEventManager::Instance().DeleteButton(MENU_BUTTON_PRI, panel->GetButton()->GetSceneObject());
    }
}

void Menu::ReleaseSelectCard() {
    m_works_data = nullptr;
    AppMenuHelper::ReleaseWorksTitle(m_works_id_str);
    // The member is emptied before the module is released, so nothing reached during the release
    // finds it here, and a second call skips this step.
    if (const auto module = std::exchange(m_support_card, nullptr)) {
        AppSupportCardHelper::ReleaseSupportCardModule(module);
    }
    m_select_support_card_data = nullptr;
}
