/*
 * Runs the settings as a stack of pages of which only the top one is shown. InitFirst hides the
 * pages and empties the stack, Initialize pushes the general page, and a page asks for another
 * through the callback that TransNextMenu gave it. Cancel, Decide and the back key all pop through
 * TransBackMenu, and when the last page goes the settings are saved and the menu reports its end.
 * InitFirst has to come before Initialize, since without the stack nothing can be pushed.
 */
#include "menus/home/etc/setting/AppEtcSettingMenu.h"

#include "app/widgets/AppMenuReturnButton.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/home/etc/setting/AppEtcSettingPages.h"
#include "storage/AppLocalDataContainer.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppEtcSettingMenu);

using eButtonID = AppEtcSettingMenu::eButtonID;
using eMenuID = AppEtcSettingMenu::eMenuID;

namespace {

constexpr int STACK_CAPACITY = 32;

} // namespace

void AppEtcSettingMenu::Describe(Fields<AppEtcSettingMenu>& fields) {
    using W = AppEtcSettingMenu;
    fields.Add("TITLE_TEXT_COM", &W::TITLE_TEXT_COM);
    fields.Add("CANCEL_BTN_OBJ", &W::CANCEL_BTN_OBJ);
    fields.Add("DECIDE_BTN_OBJ", &W::DECIDE_BTN_OBJ);
    fields.Add("GENERAL_SETTING_MENU_COM", &W::GENERAL_SETTING_MENU_COM);
    fields.Add("BATTLE_SETTING_MENU_COM", &W::BATTLE_SETTING_MENU_COM);
    fields.Add("BUTTON_SETTING_MENU_COM", &W::BUTTON_SETTING_MENU_COM);
}

void AppEtcSettingMenu::InitFirst(const std::any& data) {
    // The pointer form of any_cast gives null for data of another type, so an unexpected argument
    // is passed over instead of throwing.
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    auto& hub = AppButtonEventManager::Instance();
    hub.DeleteGroup(MENU_BUTTON_PRI);
    InitButtonEvent(MENU_BUTTON_PRI, false);
    if (CANCEL_BTN_OBJ) hub.RegistButton(MENU_BUTTON_PRI, ToInt(eButtonID::Cancel), CANCEL_BTN_OBJ);
    if (DECIDE_BTN_OBJ) hub.RegistButton(MENU_BUTTON_PRI, ToInt(eButtonID::Decide), DECIDE_BTN_OBJ);
    if (m_stock_menu) {
        m_stock_menu->Clear();
    } else {
        m_stock_menu = std::make_unique<vqList<Ref<AppEtcSettingMenuBase>>>(STACK_CAPACITY);
    }
    for (const auto& page : {GetPage(0), GetPage(1), GetPage(2)}) {
        if (page) page->GetSceneObject()->SetActive(false);
    }
    CallOnStandby(this);
}

void AppEtcSettingMenu::Initialize(const std::any&, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    TransNextMenu(ToInt(eMenuID::GeneralSetting));
    CallOnInitialized(this);
}

Ref<AppEtcSettingMenuBase> AppEtcSettingMenu::GetPage(int menu_id) const {
    switch (eMenuID(menu_id)) {
        case eMenuID::GeneralSetting: return GENERAL_SETTING_MENU_COM;
        case eMenuID::BattleSetting: return BATTLE_SETTING_MENU_COM;
        case eMenuID::ButtonSetting: return BUTTON_SETTING_MENU_COM;
    }
    // An id outside the enum ends here, and TransNextMenu then leaves the current page as it is.
    return nullptr;
}

void AppEtcSettingMenu::TransNextMenu(int menu_id) {
    const Ref<AppEtcSettingMenuBase> page = GetPage(menu_id);
    if (!page || !m_stock_menu) return;
    if (m_stock_menu->GetCount() > 0)
        m_stock_menu->Item(m_stock_menu->GetCount() - 1)->GetSceneObject()->SetActive(false);
    if (TITLE_TEXT_COM) TITLE_TEXT_COM->SetText(page->GetTitleName());
    // The page is set up while still hidden, so it first appears with its buttons registered and
    // its values in place.
    page->InitMenu(Bind(this, &AppEtcSettingMenu::OnTransMenu));
    page->GetSceneObject()->SetActive(true);
    m_stock_menu->Add(page);
}

void AppEtcSettingMenu::OnTransMenu(int menu_id) {
    // The general page is not accepted, so the bottom page can't be stacked on itself.
    if (menu_id == ToInt(eMenuID::BattleSetting) || menu_id == ToInt(eMenuID::ButtonSetting)) TransNextMenu(menu_id);
}

void AppEtcSettingMenu::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    if (info.priority == ToInt(eButtonID::Cancel)) TransBackMenu(false);
    if (info.priority == ToInt(eButtonID::Decide)) TransBackMenu(true);
}

bool AppEtcSettingMenu::OnBackMenu() {
    TransBackMenu(false);
    return true;
}

void AppEtcSettingMenu::TransBackMenu(bool save) {
    if (!m_stock_menu) return;
    if (m_stock_menu->GetCount() > 0) {
        // Taken out before RemoveAt, because afterwards the same index expression would name the
        // page below.
        const Ref<AppEtcSettingMenuBase> page = m_stock_menu->Item(m_stock_menu->GetCount() - 1);
        m_stock_menu->RemoveAt(m_stock_menu->GetCount() - 1);
        // The pages don't override CancelSetting, and the base leaves it empty, so Cancel keeps
        // the changes just as Decide does.
        save ? page->SaveSetting() : page->CancelSetting();
        page->ReleaseMenu();
        page->GetSceneObject()->SetActive(false);
    }
    if (m_stock_menu->GetCount() == 0) {
        AppLocalDataContainer::GetInstance().SaveData();
        CallOnSelBackEnd(this, {});
        return;
    }
    // The page below was only hidden, not released, so its button group and listeners are still
    // registered and InitMenu isn't run again.
    const Ref<AppEtcSettingMenuBase> top = m_stock_menu->Item(m_stock_menu->GetCount() - 1);
    if (TITLE_TEXT_COM) TITLE_TEXT_COM->SetText(top->GetTitleName());
    top->GetSceneObject()->SetActive(true);
}

void AppEtcSettingMenu::Disp() {
    SetActive(true);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void AppEtcSettingMenu::Hide() {
    AppMenuReturnButton::Hide({});
    SetActive(false);
}

void AppEtcSettingMenu::MenuEndRelease() {
    AppScriptBaseMenuExtend::MenuEndRelease();
    AppLocalDataContainer::GetInstance().SaveData();
    if (m_stock_menu) m_stock_menu->Clear();
    m_stock_menu.reset();
    AppButtonEventManager::Instance().DeleteGroup(MENU_BUTTON_PRI);
}
