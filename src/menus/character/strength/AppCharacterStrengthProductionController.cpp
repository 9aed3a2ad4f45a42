#include "menus/character/strength/AppCharacterStrengthProductionController.h"

#include "app/AppMenuHelper.h"
#include "engine/scene/SceneObject.h"
#include "menus/character/model/AppMenuPairCharacterInfo.h"
#include "ui/text/AppTextComponent.h"
#include "ui/widgets/AppUIObjectNameList.h"

namespace {

constexpr float APPEAL_FADE_TIME = 0.1f;
constexpr char APPEAL[] = "Appeal";

} // namespace

void AppCharacterStrengthProductionController::Initialize() {
    m_section = {
        Make<AppProductionSectionWaitBase>(),
        Make<AppCharacterStrengthProductionSectionLoading>(Bind(this, &AppProductionSectionControllerBase::OnLoaded)),
        Make<AppCharacterStrengthProductionSectionMain>(),
        Make<AppProductionSectionEndBase>(Bind(this, &AppProductionSectionControllerBase::OnEnded))};
    AppProductionSectionControllerBase::Initialize();
}

void AppCharacterStrengthProductionSectionLoading::InitializeExecution() {
    AppProductionSectionLoadingBase::InitializeExecution();
    m_data = GetLoadData<AppCharacterStrengthProductionController::ProductionData>();
    if (!m_data) return;
    m_data->Sequence = Make<App2DAnimSeqObjectBase>();
    m_data->Sequence->Create(SEQ_PATH);
}

void AppCharacterStrengthProductionSectionLoading::Execution() {
    AppProductionSectionLoadingBase::Execution();
    if (!m_data || !m_data->Sequence->IsLoaded()) return;

    m_data->Sequence->Initialize(false);
    const Ref<SceneObject> effect = m_data->Sequence->GetNameTo2DObject(EFFECT_OBJECT);
    if (const auto names = effect ? effect->GetComponent<AppUIObjectNameList>() : nullptr) {
        const auto set = [&](std::string_view name, const std::string& text) {
            if (const auto label = names->GetObjectComponent<vqGui::AppTextComponent>(name)) label->SetText(text);
        };
        set("LevelBefore", m_data->BeforeLevel);
        set("LevelAfter", m_data->AfterLevel);
        set("AtkBefore", m_data->BeforeAttack);
        set("AtkAfter", m_data->AfterAttack);
        set("DefBefore", m_data->BeforeDefence);
        set("DefAfter", m_data->AfterDefence);
    }
    RequestChangeSection(static_cast<int>(AppProductionSectionControllerBase::eSectionID::Main));
    LoadComplete(std::exchange(m_data, nullptr));
}

void AppCharacterStrengthProductionSectionMain::InitializeExecution() {
    AppSimpleProductionSectionMainBase::InitializeExecution();
    if (App2DAnimSeqObjectBase* sequence = GetSequence()) {
        sequence->SetCommandTriggerFunc(MAIN_ANIMATION, static_cast<int>(App2DAnimSeq::eCmdFuncIdx::Idx3),
                                        Bind(this, &AppCharacterStrengthProductionSectionMain::OnCommandTrigger));
    }
}

void AppCharacterStrengthProductionSectionMain::OnCommandTrigger(App2DAnimSeq::AppRootObject& root, float time,
                                                                 const App2DAnimSeq::CommandRef& cmd_prm) {
    AppSimpleProductionSectionMainBase::OnCommandTrigger(root, time, cmd_prm);
    if (!cmd_prm || cmd_prm->Int(App2DAnimSeq::eCmdPrmIdx::Idx1) != APPEAL_TRIGGER || !m_production_data) return;
    AppMenuHelper::PlayModelAnimation(m_production_data->CharaObjInfo, APPEAL, APPEAL_FADE_TIME, false);
}
