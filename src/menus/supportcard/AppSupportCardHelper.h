#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppBackKey.h"
#include "base/Routine.h"
#include "framework/object/vqScriptBase.h"
#include "framework/task/vqObjectTask.h"
#include "ui/screen/AppBGComponent.h"

class AppSupportCardDetailData;
class AppSupportCardPanel;
class AppUISupportCardEffect;
class Bundle;
class Image;
class Texture;
namespace AppDbTable {
class AppMasterSupportCardData;
class AppUserSupportCardData;
} // namespace AppDbTable

/// What a card's large picture asset holds: the whole picture, and the four corners of the card's outline in it, in
/// 256ths of the edge effect's units, clockwise from the upper left.
class AppSuportCardDL : public vqScriptBase {
public:
    static void Describe(Fields<AppSuportCardDL>& fields);

    Ref<Texture> IMAGE;
    Vector2 p0;
    Vector2 p1;
    Vector2 p2;
    Vector2 p3;
};

/// Shows a support card large: its picture in the panel's frame, with the edge effect of its rarity, over the card
/// background and with the return button. The detail, strengthening and limit-break screens and the gacha build it
/// the same way.
namespace AppSupportCardHelper {

/// One card's picture scene. It runs once a frame as a task from when it is made until it is released, holds the
/// picture bundle of the card shown, and owns the panel and the effect.
class SupportCardSceneModule : public vqObjectTask {
public:
    static constexpr int TASK_PRIORITY = 26;
    static constexpr char BG_BLUEPRINT_PATH[] = "Blueprints/MenuBG/ClippingBG";
    static constexpr char PANEL_PATH[] = "Blueprints/SupportCardList/SupportCardPanel";

    /// Registers the task.
    void OnConstructed() override;
    void Execution() override;
    void Dispose() override;

    /// The effect, the return button under `process_pri_id`, the panel and the background, each as the module uses.
    void Disp(AppBackKey::eProcessPriId process_pri_id);
    void Hide();

    /// How far the frame has moved since the picture was built; only once it has been.
    Vector3 GetMovedOffset() const;
    bool GetIsUpdateOffset() const;
    void SetIsUpdateOffset(bool flag);
    void ForceUpdate();

    /// The picture asset of that card, read and not copied; null without one. The module keeps its bundle.
    Ref<SceneObject> RequestSupportCardSL(const std::string& support_card_name);
    void ReleaseAssetBundle();

    const std::string& GetCurrentCardName() const { return m_current_card_name; }
    bool HoldsBundle() const { return m_asset_bundle != nullptr; }

    std::shared_ptr<AppUISupportCardEffect> SupportCardEffect;
    Ref<AppSupportCardPanel> SupportCardPanel;
    AppBGComponent::eBgId BGID = AppBGComponent::eBgId::SupportCard;
    AppBGComponent::eBgId BeforeBGID = AppBGComponent::eBgId::Home;
    std::string BGBlueprintPath = BG_BLUEPRINT_PATH;
    std::string SupportCardPanelPath = PANEL_PATH;
    bool UseBackButton = true;
    bool ChangeBG = true;

private:
    std::shared_ptr<Bundle> m_asset_bundle;
    std::string m_current_card_name;
};

using Module = std::shared_ptr<SupportCardSceneModule>;

/// A new copy of the panel's blueprint, on the back canvas across the screen.
Ref<AppSupportCardPanel> CreatePanel(std::string_view path);

/// Builds the module's picture of the card; nothing without a card.
void InitializeSceneImage(const Module& module, const AppSupportCardDetailData* data);
void InitializeSceneImage(const Module& module, AppDbTable::AppUserSupportCardData* data);
void InitializeSceneImage(const Module& module, const AppDbTable::AppMasterSupportCardData* card_master);

/// Shows as many of the rarity's stars as its rank counts, the rest hidden; a rank beyond the stars leaves them.
void ShowRarityIcons(const std::vector<Ref<Image>>& icons, int rarity);

/// Takes the module's task away, then disposes it.
void ReleaseSupportCardModule(const Module& module);

/// The same at the end of the frame, for a screen that still draws it until then.
Routine ReleaseSupportCardModuleRoutine(Module module);

} // namespace AppSupportCardHelper
