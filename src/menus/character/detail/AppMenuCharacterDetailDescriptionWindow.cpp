/*
 * Shows a pop-up with a title, a message and a close button, all taken from one settings struct
 * that Open stores. Open registers the button, fills the texts and calls Show with OnHideEnd as a
 * callback. Close hides the window with the caller's on_close, and OnHideEnd runs Release, which
 * takes the button and the back key handler away again. Button setup, closing and release all read
 * the stored struct, so it has to stay filled until Release is done.
 */
#include "menus/character/detail/AppMenuCharacterDetailDescriptionWindow.h"

#include "app/AppApplicationManager.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuCharacterDetailDescriptionWindow);

namespace {

constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;

} // namespace

void AppMenuCharacterDetailDescriptionWindow::Describe(Fields<AppMenuCharacterDetailDescriptionWindow>& fields) {
    fields.Inherit<AppPopupBase>();
    fields.Add("SCROLL_RECT", &AppMenuCharacterDetailDescriptionWindow::SCROLL_RECT);
    fields.Add("TEXT_BASE_AREA", &AppMenuCharacterDetailDescriptionWindow::TEXT_BASE_AREA);
    fields.Add("TITLE_TEXT", &AppMenuCharacterDetailDescriptionWindow::TITLE_TEXT);
    fields.Add("MESSAGE_TEXT", &AppMenuCharacterDetailDescriptionWindow::MESSAGE_TEXT);
    fields.Add("CLOSE_BUTTON", &AppMenuCharacterDetailDescriptionWindow::CLOSE_BUTTON);
}

void AppMenuCharacterDetailDescriptionWindow::OnCreate() {
    AppPopupBase::OnCreate();
    // Read once at creation, before Open has set any text; Open returns the area to this size on
    // each showing.
    if (TEXT_BASE_AREA) m_def_text_area = TEXT_BASE_AREA->GetSizeDelta();
}

void AppMenuCharacterDetailDescriptionWindow::Open(stSettingInfo info) {
    // Stored first because InitButton, called next, reads the group and priority from the member
    // and not from the argument.
    m_setting_info = std::move(info);
    InitButton();
    if (TITLE_TEXT) TITLE_TEXT->SetText(m_setting_info.title);
    if (MESSAGE_TEXT) {
        if (!m_text_rect_trans) m_text_rect_trans = RectTransform::Of(MESSAGE_TEXT->GetSceneObject());
        // A long text of the last showing must not leave the area stretched.
        if (TEXT_BASE_AREA) TEXT_BASE_AREA->SetSizeDelta(m_def_text_area);
        MESSAGE_TEXT->SetText(m_setting_info.message);
    }
    m_needless_attach = true;
    Show(std::any(), Bind(this, &AppMenuCharacterDetailDescriptionWindow::OnHideEnd), eFilterType::None,
         eRectTransformType::Center);
}

void AppMenuCharacterDetailDescriptionWindow::InitButton() {
    auto& buttons = AppButtonEventManager::Instance();
    // Drops whatever an earlier Open registered under this group and priority, so the window can
    // be opened again without a Release in between.
    buttons.DeleteButtonPri(m_setting_info.btn_gp, m_setting_info.close_btn_pri);
    if (!CLOSE_BUTTON) return;
    buttons.RegistButton(m_setting_info.btn_gp, m_setting_info.close_btn_pri, CLOSE_BUTTON->GetSceneObject(),
                         AppButtonEventManager::eButtonActionType::Button, LONG_PRESS_TIME, LONG_PRESS_BLUR);
    AppApplicationManager::RegistBackKeyCallbackButton(AppBackKey::eProcessPriId::PopupMenu, m_setting_info.btn_gp,
                                                       CLOSE_BUTTON->GetSceneObject(), false);
}

void AppMenuCharacterDetailDescriptionWindow::Close() {
    // Only on_close is handed over; the rest of the struct stays, as Release still needs the group
    // and priority.
    Hide(m_setting_info.on_close);
}

void AppMenuCharacterDetailDescriptionWindow::HideForce(Callback callback) {
    AppPopupBase::HideForce(std::move(callback));
}

void AppMenuCharacterDetailDescriptionWindow::Release() {
    AppPopupBase::Release();
    AppButtonEventManager::Instance().DeleteButtonPri(m_setting_info.btn_gp, m_setting_info.close_btn_pri);
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::PopupMenu);
}
