/*
 * Prepares a strengthening's production in two stages: the first fetches the data and starts
 * creating its sequence, the second waits for that to load, fills in the texts and hands the data
 * on. The values are already formatted as texts when they reach the labels.
 */
#include "menus/AppStrengthProduction.h"

#include "app/AppMenuHelper.h"
#include "engine/scene/SceneObject.h"
#include "ui/text/AppTextComponent.h"
#include "ui/widgets/AppUIObjectNameList.h"

namespace {

std::string Number(int value) {
    return AppMenuHelper::NumFormat(AppMenuConst::eNumType::Normal, value);
}

} // namespace

void AppStrengthProductionData::SetBefore(int level, int attack, int defence) {
    BeforeLevel = Number(level);
    BeforeAttack = Number(attack);
    BeforeDefence = Number(defence);
}

void AppStrengthProductionData::SetAfter(int level, int attack, int defence) {
    AfterLevel = Number(level);
    AfterAttack = Number(attack);
    AfterDefence = Number(defence);
}

void AppStrengthProductionSectionLoadingBase::InitializeExecution() {
    AppProductionSectionLoadingBase::InitializeExecution();
    m_data = GetLoadData<AppStrengthProductionData>();
    // Without data no sequence is made, and `Execution` does nothing beyond its base's part.
    if (!m_data) return;
    m_data->Sequence = Make<App2DAnimSeqObjectBase>();
    // The path is held as a view, so the characters behind it must live at least until here.
    m_data->Sequence->Create(std::string(m_seq_path));
}

void AppStrengthProductionSectionLoadingBase::Execution() {
    AppProductionSectionLoadingBase::Execution();
    if (!m_data || !m_data->Sequence->IsLoaded()) return;

    m_data->Sequence->Initialize(false);
    const Ref<SceneObject> effect = m_data->Sequence->GetNameTo2DObject(m_effect_object);
    if (const auto names = effect ? effect->GetComponent<AppUIObjectNameList>() : nullptr) {
        const auto set = [&](std::string_view name, const std::string& text) {
            // A label that isn't found is skipped, and the others are still filled.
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
    // The exchange leaves `m_data` null, so a further `Execution` stops at its first check instead
    // of completing the load twice.
    LoadComplete(std::exchange(m_data, nullptr));
}
