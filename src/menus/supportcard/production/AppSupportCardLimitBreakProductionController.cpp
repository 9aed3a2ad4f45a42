/*
 * Plays the limit-break production in two sections that share one ProductionData. The loading
 * section creates the animation sequence, waits for it, fills in the level labels and stars, then
 * passes the data on and requests the main section. The main section listens for a trigger in the
 * animation and lights the star that loading left in ChangeSprite.
 */
#include "menus/supportcard/production/AppSupportCardLimitBreakProductionController.h"

#include "base/Format.h"
#include "engine/scene/SceneObject.h"
#include "ui/text/AppGraphicStyleComponent.h"
#include "ui/text/AppTextComponent.h"
#include "ui/widgets/AppUIObjectNameList.h"

using Controller = AppSupportCardLimitBreakProductionController;
using Loading = AppSupportCardLimitBreakProductionSectionLoading;
using Main = AppSupportCardLimitBreakProductionSectionMain;

void Controller::Initialize() {
    MakeSections<Loading, Main>();
    AppProductionSectionControllerBase::Initialize();
}

void Loading::InitializeExecution() {
    AppProductionSectionLoadingBase::InitializeExecution();
    m_data = GetLoadData<Controller::ProductionData>();
    if (!m_data) return;
    m_data->Sequence = Make<App2DAnimSeqObjectBase>();
    m_data->Sequence->Create(SEQ_PATH);
}

void Loading::Execution() {
    AppProductionSectionLoadingBase::Execution();
    // Runs again until the sequence has loaded; the objects looked up below are needed from it.
    if (!m_data || !m_data->Sequence->IsLoaded()) return;

    m_data->Sequence->Initialize(false);
    const Ref<SceneObject> effect = m_data->Sequence->GetNameTo2DObject(EFFECT_OBJECT);
    const Ref<SceneObject> flash = m_data->Sequence->GetNameTo2DObject(FLASH_OBJECT);
    if (effect && flash) FillStars(effect, flash);
    RequestChangeSection(static_cast<int>(AppProductionSectionControllerBase::eSectionID::Main));
    // Emptying m_data while handing it over makes any later call return at the check above, so the
    // stars are filled once.
    LoadComplete(std::exchange(m_data, nullptr));
}

void Loading::FillStars(const Ref<SceneObject>& effect, const Ref<SceneObject>& flash) {
    const auto names = effect->GetComponent<AppUIObjectNameList>();
    if (!names) return;
    if (const auto label = names->GetObjectComponent<vqGui::AppTextComponent>("LevelBefore")) {
        label->SetText(m_data->BeforeLevel);
    }
    if (const auto label = names->GetObjectComponent<vqGui::AppTextComponent>("LevelAfter")) {
        label->SetText(m_data->AfterLevel);
    }
    // The stars before the new one shine already; it lights at its moment, and those after it stay dark.
    for (int i = 0; i < Controller::STAR_COUNT; ++i) {
        const auto star = names->GetObjectComponent<AppImageStyleComponent>(Format("LBIcon{0}", i + 1));
        if (!star) continue;
        // With LimitBreakIndex 2, LBIcon1 and LBIcon2 are lit, LBIcon3 to LBIcon5 are dark, and
        // LBIcon3 is kept as ChangeSprite.
        star->SetSpriteStyle(i >= m_data->LimitBreakIndex ? STAR_DARK : STAR_LIT);
        if (i == m_data->LimitBreakIndex) m_data->ChangeSprite = star;
    }
    // An index outside 0 to 4, or a missing icon, sets no ChangeSprite here, and the flash keeps
    // its place.
    if (m_data->ChangeSprite) {
        flash->GetTransform()->SetPosition(m_data->ChangeSprite->GetTransform()->GetPosition());
    }
}

void Main::InitializeExecution() {
    AppSimpleProductionSectionMainBase::InitializeExecution();
    if (App2DAnimSeqObjectBase* sequence = GetSequence()) {
        sequence->SetCommandTriggerFunc(MAIN_ANIMATION, static_cast<int>(App2DAnimSeq::eCmdFuncIdx::Idx2),
                                        Bind(this, &Main::OnCommandTrigger));
    }
}

void Main::OnCommandTrigger(App2DAnimSeq::AppRootObject& root, float time, const App2DAnimSeq::CommandRef& cmd_prm) {
    AppSimpleProductionSectionMainBase::OnCommandTrigger(root, time, cmd_prm);
    // Other triggers can arrive through the same function, so the number is checked before the
    // star is touched.
    if (!cmd_prm || cmd_prm->Int(App2DAnimSeq::eCmdPrmIdx::Idx1) != LIGHT_TRIGGER || !m_production_data) return;
    if (m_production_data->ChangeSprite) m_production_data->ChangeSprite->SetSpriteStyle(Loading::STAR_LIT);
}
