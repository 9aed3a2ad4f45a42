#pragma once

#include <memory>

#include "storage/rows/RowsFwd.h"
#include "ui/button/AppButtonEvent.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/dialog/AppPopupBase.h"

class AppButton;
class AppMenuSupportCardSimpleIcon;
namespace vqGui {
class AppTextComponent;
}

/// A question about one copy of a support card, with its small picture, No and Yes: what the strengthening and the
/// limit break ask before they go on. It answers through the callback and leaves closing to the caller.
class AppMenuSupportCardCopyWindow : public AppPopupBase {
public:
    enum class eButtonID { No, Yes };

    using OnAnswer = Delegate<void(AppMessageBoxButton::eButtonID)>;

    static void Describe(Fields<AppMenuSupportCardCopyWindow>& fields);

    void Release() override;

protected:
    /// Sets the texts first; the window makes its buttons in `group`, shows the card and opens.
    void ShowCard(int group, const std::shared_ptr<AppDbTable::AppUserSupportCardData>& card, OnAnswer callback);
    void HideEndCallback() override;

    Ref<vqGui::AppTextComponent> TITLE_TEXT;
    Ref<vqGui::AppTextComponent> MESSAGE_TEXT;
    Ref<SceneObject> ICON_GRID;
    Ref<AppButton> NO_BUTTON;
    Ref<AppButton> YES_BUTTON;

private:
    void OnSelectButton(AppButtonEvent::stEventInfo info);
    void CreateIcon(const std::shared_ptr<AppDbTable::AppUserSupportCardData>& card);
    void ReleaseIcon();

    int m_group = 0;
    OnAnswer m_callback;
    Ref<AppMenuSupportCardSimpleIcon> m_icon_com;
};
