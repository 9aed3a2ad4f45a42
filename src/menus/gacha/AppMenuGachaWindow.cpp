/*
 * Shows a popup with a message, item titles, costs and either a row of choice buttons or a single
 * close button, and reports the player's choice to the caller. Show stores the settings first,
 * since the button and content set-up read them, then raises the filter and the base popup. A
 * press or the back key only calls the callback; HideEndCallback undoes what Show registered.
 * Tutorial mode leaves out the back key, disables the first button and permits the finger pointer,
 * so the set-up and the teardown must see the same m_info.
 */
#include "menus/gacha/AppMenuGachaWindow.h"

#include "app/AppApplicationManager.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/gui/vqComponents.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/notice/AppCirclePointer.h"
#include "ui/notice/AppFingerPointer.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuGachaWindow);

using eButtonMode = AppButtonStyleEvent::eButtonMode;
using Back = AppFilterControl::eBackFilterFlgID;

namespace {

/// Fills the parts by position: those without an entry are hidden. An empty list leaves every part as it was.
template <class Part, class Value, class Set>
void FillByPosition(const std::vector<Ref<Part>>& parts, const std::vector<Value>& values, Set set) {
    if (parts.empty() || values.empty()) return;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i]) continue;
        // With three parts and two values, the third part is hidden. A null part is skipped but
        // still uses up its position, so later values don't shift.
        const bool has_value = i < values.size();
        parts[i]->GetSceneObject()->SetActive(has_value);
        if (has_value) set(parts[i], values[i]);
    }
}

} // namespace

void AppMenuGachaWindow::Describe(Fields<AppMenuGachaWindow>& fields) {
    using W = AppMenuGachaWindow;
    fields.Inherit<AppPopupBase>();
    fields.Add("CLOSE_BUTTON", &W::CLOSE_BUTTON);
    fields.Add("MESSAGE_TEXT", &W::MESSAGE_TEXT);
    fields.Add("BUTTON_LIST", &W::BUTTON_LIST);
    fields.Add("ITEM_TITLE_TEXT", &W::ITEM_TITLE_TEXT);
    fields.Add("ITEM_COST_ICON", &W::ITEM_COST_ICON);
    fields.Add("ITEM_COST_TEXT", &W::ITEM_COST_TEXT);
    fields.Add("ITEM_COST_ROOT_OBJ", &W::ITEM_COST_ROOT_OBJ);
    fields.Add("SUB_ITEM_OBJ_PARENT", &W::SUB_ITEM_OBJ_PARENT);
    fields.Add("SUB_ITEM_NUM_TEXT", &W::SUB_ITEM_NUM_TEXT);
    fields.Add("POINTER_POS", &W::POINTER_POS);
}

void AppMenuGachaWindow::Show(stSettingInfo info, OnSelect prg) {
    m_callback = std::move(prg);
    m_info = std::move(info);
    InitButtons();
    InitContents();
    SetActive(true);
    // The window raises this filter itself and passes None to the base popup, so HideEndCallback
    // has to take it down with the same flag.
    AppFilterControl::ShowBackFilter(eFilterType::Clear, Back::NormalMost);
    AppPopupBase::Show({}, {}, eFilterType::None, eRectTransformType::Center);
}

void AppMenuGachaWindow::InitButtons() {
    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    // Show may run again while the group still exists; deleting it first leaves one registration
    // with the current handler.
    hub.DeleteGroup(BUTTON_PRI);
    hub.CreateGroup(BUTTON_PRI, Bind(this, &AppMenuGachaWindow::OnSelectButton));
    if (BUTTON_LIST.empty()) return;

    if (CLOSE_BUTTON) {
        hub.RegistButton(BUTTON_PRI, 0, CLOSE_BUTTON->GetSceneObject());
        // The close button and the listed buttons exclude each other: button_enable shows the list
        // and hides this one, and the reverse.
        CLOSE_BUTTON->GetSceneObject()->SetActive(!m_info.button_enable);
    }
    for (size_t i = 0; i < BUTTON_LIST.size(); ++i) {
        const Ref<AppButton>& button = BUTTON_LIST[i];
        if (!button) continue;
        // The close button holds number 0 in the group, so the listed ones are shifted by one: the
        // button at index 0 is registered as 1, and index 1 as 2.
        const int priority = static_cast<int>(i) + 1;
        button->GetSceneObject()->SetActive(m_info.button_enable);
        hub.RegistButton(BUTTON_PRI, priority, button->GetSceneObject());
        // The style is set for the first button alone; the others keep the one they have.
        if (i != 0) continue;
        // In the tutorial the player may only go on.
        const bool enable = !m_info.tutorial_mode;
        hub.ButtonStyleEvent().SetStyleButtonModeEnable(
            false, BUTTON_PRI, priority, enable ? eButtonMode::Positive : eButtonMode::Negative, enable, true, true);
    }
    // In the tutorial the back key would offer a way out that the buttons withhold, so it isn't
    // registered.
    if (!m_info.tutorial_mode) {
        AppApplicationManager::RegistBackKeyCallback(AppBackKey::eProcessPriId::MostPopup,
                                                     Bind(this, &AppMenuGachaWindow::OnBackKey));
    }
}

void AppMenuGachaWindow::InitContents() {
    if (MESSAGE_TEXT) MESSAGE_TEXT->SetText(m_info.message, true);
    FillByPosition(
        ITEM_TITLE_TEXT, m_info.title_list,
        [](const Ref<vqGui::AppTextComponent>& label, const std::string& text) { label->SetText(text, true); });
    FillByPosition(
        ITEM_COST_ICON, m_info.cost_icon_list,
        [](const Ref<vqGui::vqImageComponent>& image, const Ref<Sprite>& sprite) { image->SetSprite(sprite); });
    FillByPosition(
        ITEM_COST_TEXT, m_info.cost_text_list,
        [](const Ref<vqGui::AppTextComponent>& label, const std::string& text) { label->SetText(text, true); });
    // The cost roots follow the hide flag alone, whether or not the cost lists had entries.
    for (const Ref<SceneObject>& root : ITEM_COST_ROOT_OBJ) {
        if (root) root->SetActive(!m_info.hide);
    }
    if (SUB_ITEM_OBJ_PARENT) SUB_ITEM_OBJ_PARENT->SetActive(m_info.disp_sub_item);
    if (SUB_ITEM_NUM_TEXT) SUB_ITEM_NUM_TEXT->SetText(std::to_string(m_info.sub_item_num), true);
}

void AppMenuGachaWindow::OnSelectButton(AppButtonEvent::stEventInfo info) {
    if (!m_callback.IsAlive()) return;
    for (size_t i = 0; i < BUTTON_LIST.size(); ++i) {
        // The caller gets the position in BUTTON_LIST, not the number used for registration: the
        // second button is registered as 2 and reported as 1. The list is searched first, and the
        // close button reports its own id.
        if (BUTTON_LIST[i] && info.button == BUTTON_LIST[i]->GetSceneObject()) return m_callback(static_cast<int>(i));
    }
    if (CLOSE_BUTTON && info.button == CLOSE_BUTTON->GetSceneObject()) m_callback(ToInt(eButtonID::Close));
}

// The back key counts as the close button. The result is false when the caller's target is gone
// and nothing was done.
bool AppMenuGachaWindow::OnBackKey() {
    if (!m_callback.IsAlive()) return false;
    m_callback(ToInt(eButtonID::Close));
    return true;
}

void AppMenuGachaWindow::SetFingerPointerActive(bool active) {
    // Outside the tutorial this does nothing, even for hiding: the two pointers are shared
    // instances, and another screen may be using them.
    if (!m_info.tutorial_mode || !POINTER_POS) return;
    if (!active) {
        AppCirclePointer::GetInstance().Hide();
        AppFingerPointer::GetInstance().Hide();
        return;
    }
    AppCirclePointer::GetInstance().Show(POINTER_POS->GetSceneObject(), AppCirclePointer::eAnimationType::Default);
    AppFingerPointer::GetInstance().Show(POINTER_POS->GetSceneObject(), AppFingerPointer::eAnimationType::Tap);
}

void AppMenuGachaWindow::HideEndCallback() {
    // The pointers are taken down while the settings still say tutorial, since
    // SetFingerPointerActive tests that itself.
    if (m_info.tutorial_mode && POINTER_POS) SetFingerPointerActive(false);
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_PRI);
    // This mirrors the condition in InitButtons, so a tutorial window doesn't release a back key
    // callback that it never registered.
    if (!m_info.tutorial_mode) AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::MostPopup);
    SetActive(false);
    AppFilterControl::HideBackFilter(Back::NormalMost);
}

void AppMenuGachaWindow::Release() {
    AppPopupBase::Release();
    // Resetting the delegate lets go of whatever the caller bound to it.
    m_callback = {};
}
