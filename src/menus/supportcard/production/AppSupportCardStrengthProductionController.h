#pragma once

#include <string>

#include "anim/production/AppProductionSectionMainBase.h"

/// What the card strengthening shows once the server has raised a card: its level, attack and defence before and
/// after, until the player taps it away.
class AppSupportCardStrengthProductionController : public AppProductionSectionControllerBase {
public:
    class ProductionData : public SimpleProductionDataBase {
    public:
        std::string BeforeLevel;
        std::string BeforeAttack;
        std::string BeforeDefence;
        std::string AfterLevel;
        std::string AfterAttack;
        std::string AfterDefence;
    };

    void Initialize() override;
    void Start(CallBack on_loaded, CallBack on_ended, std::shared_ptr<ProductionData> data) {
        SetupForStart(std::move(on_loaded), std::move(on_ended), std::move(data));
    }
};

class AppSupportCardStrengthProductionSectionLoading : public AppProductionSectionLoadingBase {
public:
    static constexpr char SEQ_PATH[] = "UI/SupportCardStrength/SupportCardStrength";
    static constexpr char EFFECT_OBJECT[] = "SupportCardStrengthEffect";

    using AppProductionSectionLoadingBase::AppProductionSectionLoadingBase;

    void InitializeExecution() override;
    void Execution() override;

private:
    std::shared_ptr<AppSupportCardStrengthProductionController::ProductionData> m_data;
};

class AppSupportCardStrengthProductionSectionMain
    : public AppSimpleProductionSectionMainBase<AppSupportCardStrengthProductionController::ProductionData> {};
