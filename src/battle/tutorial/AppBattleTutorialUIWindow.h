#pragma once

#include <string>

#include "ui/dialog/AppPopupBase.h"

class ClipPlayer;
class Image;
namespace vqGui {
class AppTextComponent;
}

/// The instruction of a tutorial step that the player solves while the battle runs: an operation picture, a title, a
/// message, and a mark that pops up on success.
class AppBattleTutorialUIWindow : public AppPopupBase {
public:
    static void Describe(Fields<AppBattleTutorialUIWindow>& fields);

    void Initialize();
    /// Under `parent` at `siblingindex` (none when negative), keeping its offsets and scale.
    void RegistHierarchy(Ref<SceneObject> parent, int siblingindex);

    using AppPopupBase::Show;
    /// `data` may hold the operation picture, as an `AppTutorialWindowImageManager::eType`.
    void Show(std::any data, Callback on_close, eFilterType filter_type = eFilterType::Alpha,
              eRectTransformType trans_type = eRectTransformType::Center) override;
    /// Shows at once, with no clip and no dimming.
    void Show(eFilterType filter_type = eFilterType::Alpha,
              eRectTransformType trans_type = eRectTransformType::Center) override;
    /// Hides at once; `callback` is not called.
    void Hide(Callback callback = {}) override;
    void Release() override;

    void Success();
    void ChangeTitleText(const std::string& text);
    void ChangeMessageText(const std::string& text);
    void Pause() {}
    void Resume() {}

private:
    void InitializeImage();
    void ReleaseImage();

    Ref<Image> IMAGE_COM;
    Ref<vqGui::AppTextComponent> TITLE_TEXT_COM;
    Ref<vqGui::AppTextComponent> MESSAGE_TEXT_COM;
    Ref<SceneObject> SuccessIcon_Obj;
    Ref<ClipPlayer> SuccessAnim;
    bool ASSET_BUNDLE = false;
};
