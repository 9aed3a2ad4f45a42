/*
 * Shows one instruction beside the running battle: a picture from the window image manager, two
 * texts and a success mark. Initialize looks up the mark's parts and leaves the window hidden, and
 * RegistHierarchy places it under a parent. Show loads the picture when it is given a type and
 * then activates the object; Success adds the mark, and Hide takes both away. The texts are set
 * separately and are independent of showing and hiding.
 */
#include "battle/tutorial/AppBattleTutorialUIWindow.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/object/vqSceneObject.h"
#include "menus/title/tutorial/AppTutorialImageManager.h"
#include "menus/title/tutorial/AppTutorialImageNameList.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppBattleTutorialUIWindow);

namespace {

using ImageManager = AppTutorialWindowImageManager;

} // namespace

void AppBattleTutorialUIWindow::Describe(Fields<AppBattleTutorialUIWindow>& fields) {
    fields.Add("IMAGE_COM", &AppBattleTutorialUIWindow::IMAGE_COM);
    fields.Add("TITLE_TEXT_COM", &AppBattleTutorialUIWindow::TITLE_TEXT_COM);
    fields.Add("MESSAGE_TEXT_COM", &AppBattleTutorialUIWindow::MESSAGE_TEXT_COM);
    fields.Add("SuccessIcon_Obj", &AppBattleTutorialUIWindow::SuccessIcon_Obj);
    fields.Add("ASSET_BUNDLE", &AppBattleTutorialUIWindow::ASSET_BUNDLE);
}

void AppBattleTutorialUIWindow::Initialize() {
    SuccessAnim = SuccessIcon_Obj ? SuccessIcon_Obj->GetComponent<ClipPlayer>() : nullptr;
    if (SuccessAnim) SuccessIcon_Obj->SetActive(false);
    Hide();
}

// Offsets and scale are read before the parent changes and written back afterwards, so the layout
// survives whatever the move does to them. Without a RectTransform only the scale is restored.
void AppBattleTutorialUIWindow::RegistHierarchy(Ref<SceneObject> parent, int siblingindex) {
    if (!parent) return;
    const Ref<RectTransform> rect = RectTransform::Of(GetSceneObject());
    const Vector2 offset_min = rect ? rect->GetOffsetMin() : Vector2{};
    const Vector2 offset_max = rect ? rect->GetOffsetMax() : Vector2{};
    const Vector3 scale = GetSceneObject()->GetTransform()->GetLocalScale();
    GetSceneObject()->SetParent(parent, false);
    // Index 0 is a real position, the first child; a negative one leaves the place that SetParent
    // gave.
    if (siblingindex >= 0) GetSceneObject()->SetSiblingIndex(siblingindex);
    if (rect) rect->SetOffsets(offset_min, offset_max);
    GetSceneObject()->GetTransform()->SetLocalScale(scale);
}

void AppBattleTutorialUIWindow::Show(std::any data, Callback /*on_close*/, eFilterType filter_type,
                                     eRectTransformType trans_type) {
    // Data of another type leaves the picture as it is, and the window is shown all the same.
    if (const auto* type = std::any_cast<ImageManager::eType>(&data)) {
        ImageManager::GetInstance().Create(int(*type));
        // Has to follow Create, since it takes its sprite from the set just loaded.
        InitializeImage();
    }
    Show(filter_type, trans_type);
}

void AppBattleTutorialUIWindow::Show(eFilterType /*filter_type*/, eRectTransformType /*trans_type*/) {
    GetSceneObject()->SetActive(true);
}

void AppBattleTutorialUIWindow::InitializeImage() {
    // With no icon set loaded, the picture of the blueprint stays.
    const ImageManager& images = ImageManager::GetInstance();
    // A window has a single picture, so only entry 0 of the set is used.
    if (IMAGE_COM && images.GetImageNameList()) IMAGE_COM->SetSprite(images.GetSprite(0));
}

// The mark stays on until Hide, and calling this again while it shows changes nothing.
void AppBattleTutorialUIWindow::Success() {
    if (SuccessIcon_Obj) SuccessIcon_Obj->SetActive(true);
}

void AppBattleTutorialUIWindow::Hide(Callback /*callback*/) {
    GetSceneObject()->SetActive(false);
    // Clears the mark of the finished step, so the next showing starts without it.
    if (SuccessIcon_Obj) SuccessIcon_Obj->SetActive(false);
    ImageManager::GetInstance().Destroy();
    ReleaseImage();
}

void AppBattleTutorialUIWindow::ReleaseImage() {
    const ImageManager& images = ImageManager::GetInstance();
    if (!IMAGE_COM || !images.GetImageNameList() || !ASSET_BUNDLE) return;
    AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(AppAssetBundleSpriteCache::eCategory::TutorialImage,
                                                              images.GetImageNameList()->GetImageName(0),
                                                              AppAssetBundleSpriteCache::eIconSize::M);
}

void AppBattleTutorialUIWindow::Release() {
    AppPopupBase::Release();
    ReleaseImage();
    vqSceneObject::Delete(GetSceneObject());
}

// May be called before or after Show, which does not touch the texts. Hide keeps them too, so an
// old title remains until it is replaced.
void AppBattleTutorialUIWindow::ChangeTitleText(const std::string& text) {
    if (TITLE_TEXT_COM) TITLE_TEXT_COM->SetText(text);
}

void AppBattleTutorialUIWindow::ChangeMessageText(const std::string& text) {
    if (MESSAGE_TEXT_COM) MESSAGE_TEXT_COM->SetText(text);
}
