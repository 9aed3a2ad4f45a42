/*
 * Keeps one shared pop-up that turns through the pages of a picture set owned by the image
 * manager. GetInstance makes and initializes it hidden; Show loads a set and starts at the first
 * page, and Hide drops the set again. Button presses arrive through one button group, which lives
 * from Initialize to Release and so survives hiding. Settings last for a single showing, so a
 * caller applies them before each Show. The page index, the loaded set and the button styles have
 * to agree, which is why each page change redraws all three.
 */
#include "battle/tutorial/AppBattleTutorialUIPopup.h"

#include "app/AppApplicationManager.h"
#include "app/hierarchy/AppHierarchy.h"
#include "app/widgets/AppMenuPager.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "framework/object/vqSceneObject.h"
#include "menus/title/tutorial/AppTutorialImageManager.h"
#include "menus/title/tutorial/AppTutorialImageNameList.h"
#include "sound/AudioManager.h"
#include "ui/ToolkitBlueprint.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppBattleTutorialUIPopup);

namespace {

using ImageManager = AppTutorialPopupImageManager;

constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;

} // namespace

void AppBattleTutorialUIPopup::Describe(Fields<AppBattleTutorialUIPopup>& fields) {
    fields.Add("EXIT_BUTTON", &AppBattleTutorialUIPopup::EXIT_BUTTON);
    fields.Add("IMAGE_RIGHT", &AppBattleTutorialUIPopup::IMAGE_RIGHT);
    fields.Add("IMAGE_LEFT", &AppBattleTutorialUIPopup::IMAGE_LEFT);
    fields.Add("FILTER_COM", &AppBattleTutorialUIPopup::FILTER_COM);
    fields.Add("PAGER_COM", &AppBattleTutorialUIPopup::PAGER_COM);
    fields.Add("TITLE_TEXT_COM", &AppBattleTutorialUIPopup::TITLE_TEXT_COM);
}

Ref<AppBattleTutorialUIPopup> AppBattleTutorialUIPopup::GetInstance() {
    if (!m_instance) {
        // The copy registers itself as it is made.
        if (!CreateFromBlueprint<AppBattleTutorialUIPopup>("Tutorial/TutorialPopup")) return nullptr;
        // Initialize runs once per made copy, not on later calls, so a caller that fetches a
        // visible pop-up does not hide it.
        if (m_instance) m_instance->Initialize();
    }
    return m_instance;
}

void AppBattleTutorialUIPopup::OnCloned(const Component& original) {
    AppPopupBase::OnCloned(original);
    m_instance = Ref<AppBattleTutorialUIPopup>(this);
}

// Compares with this object first, so that an older copy going away does not clear the reference
// to a newer one.
void AppBattleTutorialUIPopup::OnDismantled() {
    if (m_instance.Get() == this) m_instance = nullptr;
    AppPopupBase::OnDismantled();
}

// Can run again on the same object: the flags are emptied instead of remade, and the old button
// group is deleted before a new one is created. The flags must exist before Hide runs at the end.
void AppBattleTutorialUIPopup::Initialize() {
    m_current_page = 0;
    if (m_setting) {
        m_setting->Clear();
    } else {
        m_setting = Make<vqFlag>();
    }

    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    hub.DeleteGroup(BUTTON_PRIORITY);
    hub.CreateGroup(BUTTON_PRIORITY, Bind(this, &AppBattleTutorialUIPopup::OnSelectedButton));
    // Ties a button to its enum value, which OnSelectedButton later casts back to tell the buttons
    // apart. A button the blueprint lacks is skipped.
    const auto regist = [&](const Ref<AppButton>& button, eButtonType id) {
        if (!button) return;
        hub.RegistButton(BUTTON_PRIORITY, int(id), button->GetSceneObject(), AppButtonEvent::eButtonActionType::Button,
                         LONG_PRESS_TIME, LONG_PRESS_BLUR);
        button->SetID(int(id));
    };
    if (PAGER_COM) {
        // The pager gets the same group and the same two ids as the registrations below, so its
        // buttons and this class speak of the same events.
        PAGER_COM->Initialize(BUTTON_PRIORITY, int(eButtonType::Back), int(eButtonType::Next));
        regist(PAGER_COM->GetPrevButton(), eButtonType::Back);
        regist(PAGER_COM->GetNextButton(), eButtonType::Next);
    }
    regist(EXIT_BUTTON, eButtonType::Exit);
    Hide();
    AppHierarchy::RegistTopMostPopup(GetSceneObject(), eRectTransformType::StretchFill);
}

void AppBattleTutorialUIPopup::SetSetting(eSetting setting, bool enable) {
    if (m_setting) m_setting->Set(setting, enable);
}

// Hide does not clear the title, so it stays for the next showing unless it is replaced.
void AppBattleTutorialUIPopup::ChangeTitleText(const std::string& text) {
    if (TITLE_TEXT_COM) TITLE_TEXT_COM->SetText(text);
}

void AppBattleTutorialUIPopup::Show(std::any data, Callback /*on_close*/, eFilterType filter_type,
                                    eRectTransformType trans_type) {
    // Hide leaves the index where it was, so the reset belongs here: a set closed on page 3
    // reopens on page 1.
    m_current_page = 0;
    // Data of another type, or none, loads no set and redraws nothing; the pop-up still appears.
    if (const auto* type = std::any_cast<ImageManager::eType>(&data)) {
        ImageManager::GetInstance().Create(*type);
        InitializeImage();
        SetPageText();
        SetButtonActive();
    }
    // Comes after the set is loaded, because InitComponent picks the back key's button from the
    // number of pages.
    Show(filter_type, trans_type);
}

void AppBattleTutorialUIPopup::Show(eFilterType /*filter_type*/, eRectTransformType /*trans_type*/) {
    GetSceneObject()->SetActive(true);
    AppHierarchy::UpdateTopMostPopupVisible();
    InitComponent();
    Vexa::AudioManager::PlaySE("se_s_window_open1");
}

void AppBattleTutorialUIPopup::InitComponent() {
    if (FILTER_COM) {
        const bool use_filter = m_setting && m_setting->Check(eSetting::UseFilter);
        FILTER_COM->GetSceneObject()->SetActive(use_filter);
        if (use_filter) AppApplicationManager::SetLimitBackKeyMenu(true);
    }
    const Ref<AppTutorialImageNameList> list = ImageManager::GetInstance().GetImageNameList();
    // Without a set there is no page count to choose by, so no back key is registered.
    if (!list) return;
    // The system back key presses Exit on a single page, and the pager's Back otherwise.
    const Ref<AppButton> back_key_button =
        list->GetCount() == 1 ? EXIT_BUTTON : (PAGER_COM ? PAGER_COM->GetPrevButton() : nullptr);
    if (back_key_button) {
        AppApplicationManager::RegistBackKeyCallbackButton(AppBackKey::eProcessPriId::TutorialPopup, BUTTON_PRIORITY,
                                                           back_key_button->GetSceneObject(), false);
    }
}

// Expects m_current_page to be set already. Both image slots are needed: if either is missing,
// neither picture changes.
void AppBattleTutorialUIPopup::InitializeImage() {
    const ImageManager& images = ImageManager::GetInstance();
    if (!IMAGE_LEFT || !IMAGE_RIGHT) return;
    // A set that did not load shows nothing, rather than the pictures of the one before.
    IMAGE_LEFT->SetSprite(images.GetLeftSprite(m_current_page));
    IMAGE_RIGHT->SetSprite(images.GetRightSprite(m_current_page));
}

int AppBattleTutorialUIPopup::GetPageCount() const {
    const Ref<AppTutorialImageNameList> list = ImageManager::GetInstance().GetImageNameList();
    return list ? list->GetCount() : 0;
}

void AppBattleTutorialUIPopup::SetPageText() {
    if (PAGER_COM && ImageManager::GetInstance().GetImageNameList()) {
        // The index counts from 0 and the pager from 1: index 0 of a three-page set is passed as
        // page 1 of 3.
        PAGER_COM->SetPage(m_current_page + 1, GetPageCount());
    }
}

// Exit turns positive and enabled only at the end: with three pages, indexes 0 and 1 give the
// negative style and index 2 the positive one. A one-page set qualifies at once.
void AppBattleTutorialUIPopup::SetButtonActive() {
    if (!ImageManager::GetInstance().GetImageNameList()) return;
    const bool last_page = m_current_page >= GetPageCount() - 1;
    AppButtonEventManager::Instance().ButtonStyleEvent().SetStyleButtonModeEnableRate(
        false, BUTTON_PRIORITY, int(eButtonType::Exit),
        last_page ? AppButtonStyleComponent::eButtonMode::Positive : AppButtonStyleComponent::eButtonMode::Negative,
        last_page, true, true, true);
}

void AppBattleTutorialUIPopup::OnSelectedButton(AppButtonEvent::stEventInfo info) {
    const auto id = eButtonType(info.priority);
    switch (id) {
        case eButtonType::Exit: Hide(); break;
        case eButtonType::Next: ChangeNextPage(); break;
        case eButtonType::Back: ChangeBackBage(); break;
        default: return;
    }
    // Called after the action, so the listener reads the new page from GetCurrentPage, and a
    // listener that shows the pop-up again on Exit is not undone by the Hide. It also hears Next
    // on the last page, where the index does not move.
    if (SelectedButtonFunc) SelectedButtonFunc(id);
}

void AppBattleTutorialUIPopup::ChangeBackBage() {
    // Stops at the first page: from index 0 the result is still 0, and the same page is drawn
    // again.
    m_current_page = std::max(m_current_page - 1, 0);
    InitializeImage();
    SetPageText();
    SetButtonActive();
}

void AppBattleTutorialUIPopup::ChangeNextPage() {
    if (!ImageManager::GetInstance().GetImageNameList()) return;
    // Stops at the last page: with three pages, index 2 gives min(3, 2) = 2. The inner max keeps
    // the index at 0 for an empty set, where the count less one would be -1.
    m_current_page = std::min(m_current_page + 1, std::max(GetPageCount() - 1, 0));
    InitializeImage();
    SetPageText();
    SetButtonActive();
}

void AppBattleTutorialUIPopup::Hide(Callback /*callback*/) {
    GetSceneObject()->SetActive(false);
    // Must precede the clearing of the flags, since it reads UseFilter to know whether the back
    // key limit set by InitComponent has to be lifted.
    ReleaseComponent();
    if (m_setting) m_setting->Clear();
    ImageManager::GetInstance().Destroy();
}

void AppBattleTutorialUIPopup::ReleaseComponent() {
    if (FILTER_COM && m_setting && m_setting->Check(eSetting::UseFilter)) {
        AppApplicationManager::SetLimitBackKeyMenu(false);
    }
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::TutorialPopup);
}

void AppBattleTutorialUIPopup::Release() {
    AppPopupBase::Release();
    ImageManager::GetInstance().Destroy();
    AppHierarchy::UnRegistTopMostPopup(GetSceneObject());
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_PRIORITY);
    if (m_setting) m_setting->Dispose();
    m_setting = nullptr;
    m_current_page = 0;
    // Deleted last, because the hierarchy call above still needs the scene object.
    vqSceneObject::Delete(GetSceneObject());
}

// Returns true only when the key was used. On the first page of a longer set it returns false and
// changes nothing, leaving the key to the caller; on index 2 it goes to index 1 and reports Back.
bool AppBattleTutorialUIPopup::OnSelectedBackKey() {
    const int count = GetPageCount();
    if (!ImageManager::GetInstance().GetImageNameList()) return false;
    if (count == 1) {
        Hide();
        if (SelectedButtonFunc) SelectedButtonFunc(eButtonType::Exit);
        return true;
    }
    if (m_current_page < 1) return false;
    ChangeBackBage();
    if (SelectedButtonFunc) SelectedButtonFunc(eButtonType::Back);
    return true;
}
