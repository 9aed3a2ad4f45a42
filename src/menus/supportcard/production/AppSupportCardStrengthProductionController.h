#pragma once

#include "anim/production/AppProductionSectionMainBase.h"
#include "menus/AppStrengthProduction.h"

/// What the card strengthening shows once the server has raised a card: its level, attack and defence before and
/// after, until the player taps it away.
class AppSupportCardStrengthProductionController : public AppProductionSectionControllerBase {
public:
    class ProductionData : public AppStrengthProductionData {};

    void Initialize() override;
    void Start(CallBack on_loaded, CallBack on_ended, std::shared_ptr<ProductionData> data) {
        SetupForStart(std::move(on_loaded), std::move(on_ended), std::move(data));
    }
};

class AppSupportCardStrengthProductionSectionLoading : public AppStrengthProductionSectionLoadingBase {
public:
    static constexpr char SEQ_PATH[] = "UI/SupportCardStrength/SupportCardStrength";
    static constexpr char EFFECT_OBJECT[] = "SupportCardStrengthEffect";

    explicit AppSupportCardStrengthProductionSectionLoading(CallBack on_loaded)
        : AppStrengthProductionSectionLoadingBase(std::move(on_loaded), SEQ_PATH, EFFECT_OBJECT) {}
};

class AppSupportCardStrengthProductionSectionMain
    : public AppSimpleProductionSectionMainBase<AppSupportCardStrengthProductionController::ProductionData> {};
