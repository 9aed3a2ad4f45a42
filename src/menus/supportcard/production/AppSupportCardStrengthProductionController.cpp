#include "menus/supportcard/production/AppSupportCardStrengthProductionController.h"

#include "engine/scene/SceneObject.h"
#include "ui/text/AppTextComponent.h"
#include "ui/widgets/AppUIObjectNameList.h"

void AppSupportCardStrengthProductionController::Initialize() {
    if (m_section.empty()) {
        m_section = {Make<AppProductionSectionWaitBase>(),
                     Make<AppSupportCardStrengthProductionSectionLoading>(
                         Bind(this, &AppProductionSectionControllerBase::OnLoaded)),
                     Make<AppSupportCardStrengthProductionSectionMain>(),
                     Make<AppProductionSectionEndBase>(Bind(this, &AppProductionSectionControllerBase::OnEnded))};
    }
    AppProductionSectionControllerBase::Initialize();
}

void AppSupportCardStrengthProductionSectionLoading::InitializeExecution() {
    AppProductionSectionLoadingBase::InitializeExecution();
    m_data = GetLoadData<AppSupportCardStrengthProductionController::ProductionData>();
    if (!m_data) return;
    m_data->Sequence = Make<App2DAnimSeqObjectBase>();
    m_data->Sequence->Create(SEQ_PATH);
}

void AppSupportCardStrengthProductionSectionLoading::Execution() {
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
