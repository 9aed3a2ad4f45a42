/*
 * Adds the fighter's model to the production shown after training: the controller makes a loading
 * and a main section, and the main section hooks a command of the 2D sequence. When that command
 * carries the appeal number, the model from the production data plays its animation.
 */
#include "menus/character/strength/AppCharacterStrengthProductionController.h"

#include "app/AppMenuHelper.h"
#include "menus/character/model/AppMenuPairCharacterInfo.h"

namespace {

constexpr float APPEAL_FADE_TIME = 0.1f;
constexpr char APPEAL[] = "Appeal";

} // namespace

void AppCharacterStrengthProductionController::Initialize() {
    MakeSections<AppCharacterStrengthProductionSectionLoading, AppCharacterStrengthProductionSectionMain>();
    AppProductionSectionControllerBase::Initialize();
}

void AppCharacterStrengthProductionSectionMain::InitializeExecution() {
    AppSimpleProductionSectionMainBase::InitializeExecution();
    // Without a sequence nothing is hooked, and the model gets no appeal.
    if (App2DAnimSeqObjectBase* sequence = GetSequence()) {
        sequence->SetCommandTriggerFunc(MAIN_ANIMATION, static_cast<int>(App2DAnimSeq::eCmdFuncIdx::Idx3),
                                        Bind(this, &AppCharacterStrengthProductionSectionMain::OnCommandTrigger));
    }
}

void AppCharacterStrengthProductionSectionMain::OnCommandTrigger(App2DAnimSeq::AppRootObject& root, float time,
                                                                 const App2DAnimSeq::CommandRef& cmd_prm) {
    AppSimpleProductionSectionMainBase::OnCommandTrigger(root, time, cmd_prm);
    // The base class has handled the trigger by now; numbers other than 2 end here.
    if (!cmd_prm || cmd_prm->Int(App2DAnimSeq::eCmdPrmIdx::Idx1) != APPEAL_TRIGGER || !m_production_data) return;
    AppMenuHelper::PlayModelAnimation(m_production_data->CharaObjInfo, APPEAL, APPEAL_FADE_TIME, false);
}
