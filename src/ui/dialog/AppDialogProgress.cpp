/*
 * Drives a single progress dialog through static calls, each of which reaches it through Instance
 * and so builds it if need be. Initialize sets up the text, the button and the count, Show and
 * Hide switch the dialog together with its tips and back filter, and SetProgressNum moves the
 * count in between. The count itself is left to the AppNumberAnimation that Attach looks up.
 */
#include "ui/dialog/AppDialogProgress.h"

#include "engine/scene/Fields.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "ui/ToolkitBlueprint.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/notice/AppTipsComponent.h"
#include "ui/screen/AppBGComponent.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppDialogProgress);

namespace {

constexpr int BUTTON_GROUP = 13;
constexpr int CANCEL_BUTTON_ID = 0;
constexpr float COUNT_TIME = 1.0f;
constexpr auto FILTER_ID = AppFilterControl::eBackFilterFlgID::MessageBox;

} // namespace

void AppDialogProgress::Describe(Fields<AppDialogProgress>& fields) {
    fields.Add("BG_IMAGE", &AppDialogProgress::BG_IMAGE);
    fields.Add("MESSAGE", &AppDialogProgress::MESSAGE);
    fields.Add("TIPS_POSITION", &AppDialogProgress::TIPS_POSITION);
    fields.Add("CANCEL_BUTTON", &AppDialogProgress::CANCEL_BUTTON);
    fields.Add("WINDOW_RECT_TRANSFORM", &AppDialogProgress::WINDOW_RECT_TRANSFORM);
}

AppDialogProgress& AppDialogProgress::Instance() {
    if (!m_instance) {
        m_instance = CreateFromBlueprint<AppDialogProgress>("Dialog/DialogProgressBox");
        m_instance->Attach();
    }
    return *m_instance;
}

void AppDialogProgress::Attach() {
    // Without a window transform the search starts at the dialog's own object. An
    // AppNumberAnimation has to be found below it, as the other methods use it without a check.
    const Ref<SceneObject> window = WINDOW_RECT_TRANSFORM ? WINDOW_RECT_TRANSFORM->GetSceneObject() : GetSceneObject();
    m_number_animation = window->GetComponentInChildren<AppNumberAnimation>(true);
    m_number_animation->SetSliderInteractable(false);

    // The dialog is built hidden; Show makes it visible.
    SetActive(false);
    AppFilterControl::AttachMenu(GetSceneObject(), AppUIHelper::eRectTransformType::StretchFill);
}

bool AppDialogProgress::Initialize(std::string message, int denominator, int numerator,
                                   Delegate<void()> on_select_button, Delegate<void()> on_end_animation,
                                   AppNumberAnimation::eDispPattern pattern, bool hide_cancel_button) {
    AppDialogProgress& dialog = Instance();
    // Tested before anything is set, so a false result leaves the text, button and count as they
    // were.
    if (!dialog.MESSAGE) return false;

    dialog.MESSAGE->SetText(std::move(message));
    dialog.SetBackground();

    // Every time, since the title drops all button groups and the dialog outlives that.
    dialog.RegistButton();
    dialog.m_on_select_button_callback = std::move(on_select_button);
    // Has to follow RegistButton, which switches the cancel button on and would undo the hiding.
    vqSceneObject::SetActive(dialog.CANCEL_BUTTON, !hide_cancel_button);

    dialog.m_number_animation->SetDispPattern(pattern);
    dialog.m_number_animation->SetMaxNumber(denominator);
    dialog.m_number_animation->SetNumber(numerator, numerator, 0, std::move(on_end_animation), false);
    return true;
}

void AppDialogProgress::SetBackground() {
    if (!BG_IMAGE) return;
    const std::string picture = AppBGComponent::GetAssetBundleResourceStr(AppBGComponent::eImageType::BlueSky);
    BG_IMAGE->SetSprite(AppAssetBundleSpriteCache::GetInstance().GetSprite(BundleLayout::eCategory::BGSprite, picture,
                                                                           BundleLayout::eIconSize::M));
}

void AppDialogProgress::RegistButton() {
    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    // Initialize can run many times on the same dialog, so the group of the last run goes before a
    // new one is made.
    hub.DeleteMostGroup(BUTTON_GROUP);
    hub.CreateMostGroup(BUTTON_GROUP, Bind(this, &AppDialogProgress::OnSelectButton));
    if (!CANCEL_BUTTON) return;
    CANCEL_BUTTON->SetActive(true);
    hub.RegistMostButton(BUTTON_GROUP, CANCEL_BUTTON_ID, CANCEL_BUTTON);
}

void AppDialogProgress::OnSelectButton(AppButtonEvent::stEventInfo) {
    m_on_select_button_callback();
}

void AppDialogProgress::SetProgressNum(int denominator, int numerator) {
    Instance().m_number_animation->SetMaxNumber(denominator);
    Instance().m_number_animation->SetNumber(numerator, 0);
}

void AppDialogProgress::SetProgressNum(int numerator) {
    // The maximum stays as it is, so it must have been set before by Initialize or the other
    // overload.
    Instance().m_number_animation->SetNumber(numerator, COUNT_TIME);
}

bool AppDialogProgress::IsEndAnimation() {
    return !Instance().m_number_animation->IsPlaying();
}

void AppDialogProgress::Show() {
    AppDialogProgress& dialog = Instance();
    // Tips are taken only when none are held, so a second Show without a Hide does not take
    // another set.
    if (dialog.TIPS_POSITION && !dialog.m_tips_com) {
        dialog.m_tips_com = AppTipsComponent::Take(dialog.TIPS_POSITION->GetSceneObject());
    }
    if (dialog.m_tips_com) dialog.m_tips_com->Show();

    dialog.SetActive(true);
    // AppMessageBox::ReleaseExe hides the back filter under this same flag.
    AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Alpha, FILTER_ID);
}

void AppDialogProgress::Hide() {
    Instance().HideTips();
    Instance().SetActive(false);
    AppFilterControl::HideBackFilter(FILTER_ID);
}

void AppDialogProgress::HideTips() {
    // The member is emptied before the tips go back, so a repeated Hide cannot return them twice.
    if (const Ref<AppTipsComponent> tips = std::exchange(m_tips_com, nullptr)) tips->GiveBack();
}

void AppDialogProgress::OnDeleted() {
    vqScriptBase::OnDeleted();
    // Hide empties m_tips_com, so tips are still held here only if the dialog goes without a Hide
    // after its last Show.
    if (m_tips_com) m_tips_com->Hide();
}
