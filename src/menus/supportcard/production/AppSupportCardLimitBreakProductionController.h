#pragma once

#include <string>

#include "anim/production/AppProductionSectionMainBase.h"

class AppImageStyleComponent;

/// What the limit break shows once the server has broken a card's limit: the level cap before and after, and the
/// card's limit-break stars, of which the new one lights up while it plays.
class AppSupportCardLimitBreakProductionController : public AppProductionSectionControllerBase {
public:
    static constexpr int STAR_COUNT = 5;

    class ProductionData : public SimpleProductionDataBase {
    public:
        std::string BeforeLevel;
        std::string AfterLevel;
        int LimitBreakIndex = 0; ///< The star that the break adds, from 0.
        Ref<AppImageStyleComponent> ChangeSprite;
    };

    void Initialize() override;
    void Start(CallBack on_loaded, CallBack on_ended, std::shared_ptr<ProductionData> data) {
        SetupForStart(std::move(on_loaded), std::move(on_ended), std::move(data));
    }
};

class AppSupportCardLimitBreakProductionSectionLoading : public AppProductionSectionLoadingBase {
public:
    static constexpr char SEQ_PATH[] = "UI/SupportCardLimitBreak/SupportCardLimitBreak";
    static constexpr char EFFECT_OBJECT[] = "SupportCardLimitBreakEffect";
    static constexpr char FLASH_OBJECT[] = "FlashEffect";

    /// The sprite style of a star still dark, and of one that shines.
    static constexpr int STAR_DARK = 1;
    static constexpr int STAR_LIT = 0;

    using AppProductionSectionLoadingBase::AppProductionSectionLoadingBase;

    void InitializeExecution() override;
    void Execution() override;

private:
    void FillStars(const Ref<SceneObject>& effect, const Ref<SceneObject>& flash);

    std::shared_ptr<AppSupportCardLimitBreakProductionController::ProductionData> m_data;
};

class AppSupportCardLimitBreakProductionSectionMain
    : public AppSimpleProductionSectionMainBase<AppSupportCardLimitBreakProductionController::ProductionData> {
public:
    static constexpr char TAP_TEXT[] = "TapText";
    /// The trigger's number at which the new star lights.
    static constexpr int LIGHT_TRIGGER = 1;

    AppSupportCardLimitBreakProductionSectionMain() { SetTapTextName(TAP_TEXT); }

    void InitializeExecution() override;
    void OnCommandTrigger(App2DAnimSeq::AppRootObject& root, float time,
                          const App2DAnimSeq::CommandRef& cmd_prm) override;
};
