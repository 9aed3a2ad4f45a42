#pragma once

#include <string>

#include "base/Delegate.h"
#include "framework/vqFlag.h"
#include "ui/button/AppButtonEvent.h"
#include "ui/dialog/AppPopupBase.h"

class AppButton;
class AppMenuPager;
class Image;
namespace vqGui {
class AppTextComponent;
}

/// The paged explanation of a tutorial step: two pictures a page, a title, Back and Next, and Exit on the last page.
/// The battle shows it for its explanation steps, and the tutorial menus borrow the same one for their help pages.
class AppBattleTutorialUIPopup : public AppPopupBase {
public:
    enum class eButtonType { Back, Next, Exit };
    enum class eSetting { UseFilter };

    using OnSelectedButtonFunc = Delegate<void(eButtonType)>;

    static constexpr int BUTTON_PRIORITY = 344;

    static void Describe(Fields<AppBattleTutorialUIPopup>& fields);

    /// Made from its blueprint when there is none; null when that is not a scene object.
    static Ref<AppBattleTutorialUIPopup> GetInstance();
    /// The one there is, without making one.
    static Ref<AppBattleTutorialUIPopup> Find() { return m_instance; }

    void Initialize();
    void SetSelectedButtonFunc(OnSelectedButtonFunc func) { SelectedButtonFunc = std::move(func); }
    void SetSetting(eSetting setting, bool enable);
    void ChangeTitleText(const std::string& text);

    using AppPopupBase::Show;
    /// `data` may hold the picture set to show, as an `AppTutorialPopupImageManager::eType`.
    void Show(std::any data, Callback on_close, eFilterType filter_type = eFilterType::Alpha,
              eRectTransformType trans_type = eRectTransformType::Center) override;
    /// Shows at once where it is; the filter and layout passed in are not used.
    void Show(eFilterType filter_type = eFilterType::Alpha,
              eRectTransformType trans_type = eRectTransformType::Center) override;
    /// Hides at once; `callback` is not called.
    void Hide(Callback callback = {}) override;
    void Release() override;

    void ReleaseImage() {}

    /// The system back key's answer, for a screen that registers it: Exit on a one-page set, Back from page 2 on.
    bool OnSelectedBackKey();

    int GetCurrentPage() const { return m_current_page; }

protected:
    void OnCloned(const Component& original) override;
    void OnDismantled() override;

private:
    void InitComponent();
    void ReleaseComponent();
    void InitializeImage();
    void SetPageText();
    void SetButtonActive();
    void OnSelectedButton(AppButtonEvent::stEventInfo info);
    void ChangeBackBage();
    void ChangeNextPage();
    int GetPageCount() const;

    Ref<AppButton> EXIT_BUTTON;
    Ref<Image> IMAGE_RIGHT;
    Ref<Image> IMAGE_LEFT;
    Ref<Image> FILTER_COM;
    Ref<AppMenuPager> PAGER_COM;
    Ref<vqGui::AppTextComponent> TITLE_TEXT_COM;

    OnSelectedButtonFunc SelectedButtonFunc;

    int m_current_page = 0;
    std::shared_ptr<vqFlag> m_setting;

    static inline Ref<AppBattleTutorialUIPopup> m_instance;
};
