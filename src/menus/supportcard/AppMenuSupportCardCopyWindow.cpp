/*
 * Puts one support card and a No/Yes choice into a popup and passes the tapped answer to a stored
 * callback. ShowCard sets up the button group, builds the icon and opens the popup, and
 * OnSelectButton then turns a tap into an answer. HideEndCallback takes the buttons and the icon
 * down again, while the callback lives on until the next ShowCard or Release. The icon is owned
 * here, and ReleaseIcon is the one place that destroys it.
 */
#include "menus/supportcard/AppMenuSupportCardCopyWindow.h"

#include "app/AppUIHelper.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/object/vqSceneObject.h"
#include "menus/supportcard/AppMenuSupportCardSimpleIcon.h"
#include "menus/supportcard/AppSupportCardDetailData.h"
#include "storage/rows/UserRows.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuSupportCardCopyWindow);

namespace {

using Window = AppMenuSupportCardCopyWindow;

constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;

} // namespace

void Window::Describe(Fields<Window>& fields) {
    fields.Inherit<AppPopupBase>();
    fields.Add("TITLE_TEXT", &Window::TITLE_TEXT);
    fields.Add("MESSAGE_TEXT", &Window::MESSAGE_TEXT);
    fields.Add("ICON_GRID", &Window::ICON_GRID);
    fields.Add("NO_BUTTON", &Window::NO_BUTTON);
    fields.Add("YES_BUTTON", &Window::YES_BUTTON);
}

void Window::ShowCard(int group, const std::shared_ptr<AppDbTable::AppUserSupportCardData>& card, OnAnswer callback) {
    m_group = group;
    m_callback = std::move(callback);
    auto& buttons = AppButtonEventManager::Instance();
    // Deleting the group first lets the window be shown again under the same number without
    // keeping the buttons of the last showing.
    buttons.DeleteGroup(group);
    buttons.CreateGroup(group, Bind(this, &Window::OnSelectButton));
    for (const auto& [button, id] : {std::pair{NO_BUTTON, eButtonID::No}, std::pair{YES_BUTTON, eButtonID::Yes}}) {
        if (!button) continue;
        buttons.RegistButton(group, ToInt(id), button->GetSceneObject(), AppButtonEvent::eButtonActionType::Button,
                             LONG_PRESS_TIME, LONG_PRESS_BLUR);
    }
    CreateIcon(card);
    SetActive(true);
    AppPopupBase::Show(eFilterType::Alpha, AppUIHelper::eRectTransformType::Center);
}

void Window::CreateIcon(const std::shared_ptr<AppDbTable::AppUserSupportCardData>& card) {
    // The old icon goes before any check, so a null card leaves the grid empty instead of showing
    // the previous card.
    ReleaseIcon();
    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(AppMenuSupportCardSimpleIcon::PATH);
    if (!blueprint || !card || !ICON_GRID) return;
    const Ref<SceneObject> copy = Clone(blueprint);
    m_icon_com = copy->GetComponent<AppMenuSupportCardSimpleIcon>();
    // A copy without the icon component is deleted at once, because ReleaseIcon finds the object
    // only through m_icon_com.
    if (!m_icon_com) return vqSceneObject::Delete(copy);
    m_icon_com->InitItem(Make<AppSupportCardDetailData>(*card));
    copy->SetActive(true);
    vqSceneObject::AddChild(ICON_GRID, copy);
}

void Window::ReleaseIcon() {
    if (!m_icon_com) return;
    // The icon lets go of its own content while its object still exists; the reference is cleared
    // last, which makes a second call do nothing.
    m_icon_com->ReleaseIcon();
    vqSceneObject::Delete(m_icon_com->GetSceneObject());
    m_icon_com = nullptr;
}

void Window::OnSelectButton(AppButtonEvent::stEventInfo info) {
    // The tap is matched by scene object, not by the registered id, and answered with the message
    // box's ids.
    if (!AppUIHelper::IsActiveDelegate(m_callback) || !info.button) return;
    if (NO_BUTTON && info.button == NO_BUTTON->GetSceneObject()) return m_callback(AppMessageBoxButton::eButtonID::No);
    if (YES_BUTTON && info.button == YES_BUTTON->GetSceneObject()) m_callback(AppMessageBoxButton::eButtonID::Yes);
}

void Window::HideEndCallback() {
    AppButtonEventManager::Instance().DeleteGroup(m_group);
    ReleaseIcon();
    SetActive(false);
}

void Window::Release() {
    AppPopupBase::Release();
    ReleaseIcon();
    m_callback = {};
}
