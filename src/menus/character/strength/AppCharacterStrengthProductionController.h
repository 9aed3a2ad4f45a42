#pragma once

#include <memory>
#include <string>

#include "anim/production/AppProductionSectionMainBase.h"

class AppMenuPairCharacterInfo;

/// What training shows once the server has raised a fighter: the level, attack and defence before and after, while
/// the fighter's model appeals.
class AppCharacterStrengthProductionController : public AppProductionSectionControllerBase {
public:
    class ProductionData : public SimpleProductionDataBase {
    public:
        /// The model stays the screen's.
        void Dispose() override {
            SimpleProductionDataBase::Dispose();
            CharaObjInfo = nullptr;
        }

        std::string BeforeLevel;
        std::string BeforeAttack;
        std::string BeforeDefence;
        std::string AfterLevel;
        std::string AfterAttack;
        std::string AfterDefence;
        std::shared_ptr<AppMenuPairCharacterInfo> CharaObjInfo;
    };

    void Initialize() override;
    void Start(CallBack on_loaded, CallBack on_ended, std::shared_ptr<ProductionData> data) {
        SetupForStart(std::move(on_loaded), std::move(on_ended), std::move(data));
    }
};

class AppCharacterStrengthProductionSectionLoading : public AppProductionSectionLoadingBase {
public:
    static constexpr char SEQ_PATH[] = "UI/CharacterStrength/CharacterStrength";
    static constexpr char EFFECT_OBJECT[] = "CharacterStrengthEffect";

    using AppProductionSectionLoadingBase::AppProductionSectionLoadingBase;

    void InitializeExecution() override;
    void Execution() override;

private:
    std::shared_ptr<AppCharacterStrengthProductionController::ProductionData> m_data;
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
