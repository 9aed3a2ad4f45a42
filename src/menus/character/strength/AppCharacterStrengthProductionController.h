#pragma once

#include <memory>

#include "anim/production/AppProductionSectionMainBase.h"
#include "menus/AppStrengthProduction.h"

class AppMenuPairCharacterInfo;

/// What training shows once the server has raised a fighter: the level, attack and defence before and after, while
/// the fighter's model appeals.
class AppCharacterStrengthProductionController : public AppProductionSectionControllerBase {
public:
    class ProductionData : public AppStrengthProductionData {
    public:
        /// The model stays the screen's.
        void Dispose() override {
            AppStrengthProductionData::Dispose();
            CharaObjInfo = nullptr;
        }

        std::shared_ptr<AppMenuPairCharacterInfo> CharaObjInfo;
    };

    void Initialize() override;
    void Start(CallBack on_loaded, CallBack on_ended, std::shared_ptr<ProductionData> data) {
        SetupForStart(std::move(on_loaded), std::move(on_ended), std::move(data));
    }
};

class AppCharacterStrengthProductionSectionLoading : public AppStrengthProductionSectionLoadingBase {
public:
    static constexpr char SEQ_PATH[] = "UI/CharacterStrength/CharacterStrength";
    static constexpr char EFFECT_OBJECT[] = "CharacterStrengthEffect";

    explicit AppCharacterStrengthProductionSectionLoading(CallBack on_loaded)
        : AppStrengthProductionSectionLoadingBase(std::move(on_loaded), SEQ_PATH, EFFECT_OBJECT) {}
};

class AppCharacterStrengthProductionSectionMain
    : public AppSimpleProductionSectionMainBase<AppCharacterStrengthProductionController::ProductionData> {
public:
    /// The trigger's first number that makes the model appeal.
    static constexpr int APPEAL_TRIGGER = 2;

    void InitializeExecution() override;
    void OnCommandTrigger(App2DAnimSeq::AppRootObject& root, float time,
                          const App2DAnimSeq::CommandRef& cmd_prm) override;
};
