/*
 * Shows the large picture of a support card: a scene module owns a panel, an effect and at most
 * one asset bundle, and free functions fill it and take it down. `InitializeSceneImage` creates
 * the panel on first use, fetches the card's object, fits its picture into the frame and builds
 * the effect around its outline. From then on the task's `Execution` drives the effect, while
 * `Disp` and `Hide` switch everything on and off. `ReleaseSupportCardModule` ends the module's
 * life.
 */
#include "menus/supportcard/AppSupportCardHelper.h"

#include "app/helper/MenuLists.h"
#include "app/helper/MenuServices.h"
#include "app/hierarchy/AppHierarchy.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "base/Format.h"
#include "effects/card/AppUISupportCardEffect.h"
#include "engine/assets/Bundle.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/object/vqResource.h"
#include "framework/task/vqObjectTaskManager.h"
#include "menus/supportcard/AppSupportCardDetailData.h"
#include "menus/supportcard/AppSupportCardPanel.h"
#include "storage/bundles/AppAssetBundleHelper.h"
#include "storage/bundles/AppAssetBundleLoad.h"
#include "storage/bundles/TutorialDataManager.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/UserRows.h"

REGISTER_TYPE(AppSuportCardDL);

void AppSuportCardDL::Describe(Fields<AppSuportCardDL>& fields) {
    fields.Add("IMAGE", &AppSuportCardDL::IMAGE);
    fields.Add("p0", &AppSuportCardDL::p0);
    fields.Add("p1", &AppSuportCardDL::p1);
    fields.Add("p2", &AppSuportCardDL::p2);
    fields.Add("p3", &AppSuportCardDL::p3);
}

namespace AppSupportCardHelper {
namespace {

using AppAssetBundleHelper::eCategory;

constexpr eCategory CATEGORY = eCategory::SupportCardSL;

/// The outline's points are in 256ths of the effect's units.
constexpr float OUTLINE_UNIT = 256;

AppAssetBundleLoad::Manager& Bundles() {
    return AppAssetBundleLoad::Manager::GetInstance();
}

// Keeps the corners in the order p0 to p3 and puts them on the plane z = 0. A corner at (512, 128)
// becomes (2, 0.5, 0).
std::vector<Vector3> GetOutline(const AppSuportCardDL& data) {
    std::vector<Vector3> outline;
    for (const Vector2 corner : {data.p0, data.p1, data.p2, data.p3}) {
        outline.push_back({corner.x / OUTLINE_UNIT, corner.y / OUTLINE_UNIT, 0});
    }
    return outline;
}

} // namespace

// The module enters itself in the task manager here, which is why its release has to take it out
// again.
void SupportCardSceneModule::OnConstructed() {
    vqObjectTaskManager::GetInstance().RegistTask(this, TASK_PRIORITY, false, "support card scene");
}

void SupportCardSceneModule::Execution() {
    vqObjectTask::Execution();
    // There is no effect until `InitializeSceneImage` has got as far as building one.
    if (SupportCardEffect) SupportCardEffect->Execution();
}

void SupportCardSceneModule::Disp(AppBackKey::eProcessPriId process_pri_id) {
    if (SupportCardEffect) SupportCardEffect->Disp();
    if (UseBackButton) AppMenuReturnButton::Show({}, process_pri_id);
    if (SupportCardPanel) SupportCardPanel->SetActive(true);
    if (ChangeBG) {
        // The active background has to be read before `Show` replaces it, since `Hide` goes back
        // to this id.
        BeforeBGID = AppBGComponent::GetActiveBgId();
        AppBGComponent::Show(BGID, BGBlueprintPath, AppBGComponent::eImageType::BlueSky);
    }
}

void SupportCardSceneModule::Hide() {
    // The animation must stop calling an effect that is hidden. `Disp` doesn't register the
    // callbacks again; `InitializeSceneImage` does.
    if (SupportCardEffect) {
        SupportCardEffect->Hide();
        if (SupportCardPanel && SupportCardPanel->Animation) {
            SupportCardPanel->Animation->UnRegistAnimationStartCallBack(
                Bind(SupportCardEffect, &AppUISupportCardEffect::OnKomaImageAnimationStart));
            SupportCardPanel->Animation->UnRegistAnimationEndCallBack(
                Bind(SupportCardEffect, &AppUISupportCardEffect::OnKomaImageAnimationEnd));
        }
    }
    if (UseBackButton) AppMenuReturnButton::Hide({});
    if (SupportCardPanel) SupportCardPanel->SetActive(false);
    if (ChangeBG) AppBGComponent::Show(BeforeBGID, "", AppBGComponent::eImageType::BlueSky);
}

Vector3 SupportCardSceneModule::GetMovedOffset() const {
    return SupportCardEffect->GetMovedOffset();
}

bool SupportCardSceneModule::GetIsUpdateOffset() const {
    return SupportCardEffect && SupportCardEffect->GetIsUpdateOffset();
}

void SupportCardSceneModule::SetIsUpdateOffset(bool flag) {
    if (SupportCardEffect) SupportCardEffect->SetIsUpdateOffset(flag);
}

void SupportCardSceneModule::ForceUpdate() {
    if (SupportCardEffect) SupportCardEffect->ForceApplyEffectPositions();
}

// Holds one bundle at a time. Asking for A, A and then B requests A once, releases it and requests
// B. Null means that the bundle or the object in it wasn't found.
Ref<SceneObject> SupportCardSceneModule::RequestSupportCardSL(const std::string& support_card_name) {
    // The tutorial shows its cards before any bundle has been downloaded.
    if (!AppAssetBundleHelper::IsReferPresistent()) {
        // This object isn't recorded in `m_asset_bundle`, so `ReleaseAssetBundle` doesn't deal
        // with it.
        return AppAssetBundleLoad::TutorialDataManager::GetInstance().GetObject(support_card_name, CATEGORY);
    }
    if (m_asset_bundle && !m_current_card_name.empty() && m_current_card_name != support_card_name) {
        ReleaseAssetBundle();
    }
    const std::string image_name = AppAssetBundleHelper::GetImageName(support_card_name, CATEGORY);
    if (!m_asset_bundle) {
        // The name is kept even if the request fails, but the next call looks at the missing
        // bundle and requests again.
        m_current_card_name = support_card_name;
        m_asset_bundle = Bundles().Request(image_name, CATEGORY);
    }
    if (!m_asset_bundle) return nullptr;
    return m_asset_bundle->Find<SceneObject>(image_name);
}

// The member is emptied as the bundle is handed over, so a second call returns at once. The
// category has to be the one used for the request.
void SupportCardSceneModule::ReleaseAssetBundle() {
    if (!m_asset_bundle) return;
    Bundles().Release(std::exchange(m_asset_bundle, nullptr), CATEGORY);
    m_current_card_name.clear();
}

// The effect goes first because it was built on the panel, then the panel's object, and last the
// bundle, from which the panel's picture was made.
void SupportCardSceneModule::Dispose() {
    vqObjectTask::Dispose();
    if (const auto effect = std::exchange(SupportCardEffect, nullptr)) effect->Dispose();
    if (SupportCardPanel && SupportCardPanel->GetSceneObject())
        vqSceneObject::Delete(SupportCardPanel->GetSceneObject());
    SupportCardPanel = nullptr;
    ReleaseAssetBundle();
}

// An object without the panel component is deleted again, so a failure leaves nothing behind in
// the scene. The panel is initialized before it is put on the back canvas.
Ref<AppSupportCardPanel> CreatePanel(std::string_view path) {
    const Ref<SceneObject> object = vqResource::Load<SceneObject>(std::string(path), true, vqResource::eTag::None);
    const Ref<AppSupportCardPanel> panel = object ? object->GetComponent<AppSupportCardPanel>() : nullptr;
    if (!panel) {
        if (object) vqSceneObject::Delete(object);
        return nullptr;
    }
    panel->Initialize();
    AppHierarchy::RegistBackCanvasMenu(object, AppUIHelper::eRectTransformType::StretchFill);
    return panel;
}

void InitializeSceneImage(const Module& module, const AppSupportCardDetailData* data) {
    if (data) InitializeSceneImage(module, data->GetSupportCardMaster().get());
}

void InitializeSceneImage(const Module& module, AppDbTable::AppUserSupportCardData* data) {
    if (data) InitializeSceneImage(module, data->GetSupportCardMaster().get());
}

void InitializeSceneImage(const Module& module, const AppDbTable::AppMasterSupportCardData* card_master) {
    if (!module || !card_master) return;
    if (!module->SupportCardPanel) module->SupportCardPanel = CreatePanel(module->SupportCardPanelPath);
    const Ref<AppSupportCardPanel> panel = module->SupportCardPanel;
    if (!panel || !panel->KomaImage) return;
    // Hidden until the new picture is there: if the card's object can't be had, the panel stays
    // without a picture and doesn't show the former card. The request below may also release the
    // bundle of that former picture.
    panel->KomaImage->SetEnabled(false);

    const Ref<SceneObject> asset = module->RequestSupportCardSL(card_master->resource_idstr);
    const Ref<AppSuportCardDL> data = asset ? asset->GetComponent<AppSuportCardDL>() : nullptr;
    if (!data) return;
    panel->KomaImage->SetEnabled(true);
    panel->CreateSprite(data->IMAGE);

    const Ref<Sprite> sprite = panel->KomaImage->GetSprite();
    // Without a sprite or a frame there is nothing to fit, and the effect is neither created nor
    // updated.
    if (!sprite || !panel->FlameImage) return;
    const Ref<RectTransform> frame = panel->FlameImage->GetRectTransform();
    const Ref<RectTransform> picture = panel->KomaImage->GetRectTransform();
    const Vector2 size = AppMenuHelper::GetFitSize(sprite->rect.Size(), frame->GetRect().Size());
    picture->SetSize(0, size.x);
    picture->SetSize(1, size.y);

    // One effect serves all cards of the module; `Create` runs again for each card with its
    // outline and its rarity as text, such as "3".
    if (!module->SupportCardEffect) module->SupportCardEffect = Make<AppUISupportCardEffect>();
    module->SupportCardEffect->Create(panel, GetOutline(*data), Format("{0}", card_master->rarity));
    if (const Ref<AppMenuSupportCardDetailAnimation> animation = panel->Animation) {
        // The same card built again keeps one pair of callbacks.
        const auto on_start = Bind(module->SupportCardEffect, &AppUISupportCardEffect::OnKomaImageAnimationStart);
        const auto on_end = Bind(module->SupportCardEffect, &AppUISupportCardEffect::OnKomaImageAnimationEnd);
        animation->UnRegistAnimationStartCallBack(on_start);
        animation->UnRegistAnimationEndCallBack(on_end);
        animation->RegistAnimationStartCallBack(on_start);
        animation->RegistAnimationEndCallBack(on_end);
    }
}

// The converted number is the last index to light, not a count: with five icons, 2 turns on the
// first three and turns off the other two. A number past the last icon, such as 5 here, changes
// nothing.
void ShowRarityIcons(const std::vector<Ref<Image>>& icons, int rarity) {
    const int shown = AppMenuHelper::ConvRarityTypeToNum(static_cast<AppDataConst::eRarity>(rarity));
    if (shown >= std::ssize(icons)) return;
    for (int i = 0; i < std::ssize(icons); ++i) {
        if (icons[i]) icons[i]->GetSceneObject()->SetActive(i <= shown);
    }
}

// Taken out of the task manager first, so that the manager no longer runs a module that has been
// disposed of.
void ReleaseSupportCardModule(const Module& module) {
    if (!module) return;
    module->UnRegistFromManager();
    module->Dispose();
}

// Waits for the end of the frame, so the module stays usable until then. It is taken by value
// because the coroutine goes on after the caller's own variable may be gone.
Routine ReleaseSupportCardModuleRoutine(Module module) {
    co_yield EndOfFrame;
    ReleaseSupportCardModule(module);
}

} // namespace AppSupportCardHelper
