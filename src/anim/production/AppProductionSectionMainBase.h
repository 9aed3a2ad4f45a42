#pragma once

#include <string>

#include "anim/production/AppProductionSectionBase.h"
#include "app/AppApplicationManager.h"
#include "framework/object/vqSceneObject.h"
#include "sound/AudioManager.h"
#include "ui/screen/AppFilterControl.h"

/// The playing section of a production, with the data that loading produced as a T. It ends through `Exit`.
template <std::derived_from<AppProductionSectionControllerBase::ProductionDataBase> T>
class AppProductionSectionMainBase : public AppProductionSectionBase,
                                     public AppProductionSectionControllerBase::IProductionMainSection {
public:
    void Initialize() override {
        AppProductionSectionBase::Initialize();
        m_flag = std::make_shared<vqFlag>();
    }

    void Dispose() override {
        AppProductionSectionBase::Dispose();
        m_flag = nullptr;
    }

    /// Takes the data; data of another kind leaves it null.
    void InitializeExecution() override {
        AppProductionSectionBase::InitializeExecution();
        m_production_data = std::dynamic_pointer_cast<T>(m_get_data());
    }

    void SetProductionDataDelegate(AppProductionSectionControllerBase::GetProductionDataDelegate get_data) override {
        m_get_data = std::move(get_data);
    }

    /// On to the end: the filter goes and the back key is free again.
    virtual void Exit() {
        RequestChangeSection(static_cast<int>(AppProductionSectionControllerBase::eSectionID::End));
        AppFilterControl::HideBackFilter(AppFilterControl::eBackFilterFlgID::Normal);
        AppApplicationManager::SetLimitBackKeyMenu(false);
        SetSkipState(false);
    }

    /// Skips the sequence to its end when a skip was asked for, and then answers false; else whether it plays.
    virtual bool CheckSequencePlayingorSkip(App2DAnimSeqObjectBase& sequence) {
        if (IsSkip()) {
            sequence.Skip();
            return false;
        }
        return sequence.IsPlaying();
    }

    bool IsSkip() const { return m_flag && m_flag->Check(eFlag::Skip); }
    void SetSkipState(bool is_skip) {
        if (m_flag) m_flag->Set(eFlag::Skip, is_skip);
    }

protected:
    enum class eFlag { Skip };

    AppProductionSectionControllerBase::GetProductionDataDelegate m_get_data;
    std::shared_ptr<T> m_production_data;
    std::shared_ptr<vqFlag> m_flag;
};

/// A playing section that plays the sequence's "Main", waits for a tap and plays "Close". Trigger 0 of "Main" shows
/// the text that invites the tap. With skipping on, a tap during "Main" jumps to its end; otherwise "Main" plays out,
/// and only a tap while the text shows closes it.
template <std::derived_from<AppProductionSectionControllerBase::SimpleProductionDataBase> T>
class AppSimpleProductionSectionMainBase : public AppProductionSectionMainBase<T> {
public:
    enum class eState { Open, Wait, Close };

    static constexpr const char* MAIN_ANIMATION = "Main";
    static constexpr const char* CLOSE_ANIMATION = "Close";

    void InitializeExecution() override {
        AppProductionSectionMainBase<T>::InitializeExecution();
        App2DAnimSeqObjectBase* sequence = GetSequence();
        if (!sequence) return;
        m_state = eState::Open;
        sequence->PlayAnimation(MAIN_ANIMATION);
        sequence->SetCommandTriggerFunc(MAIN_ANIMATION, static_cast<int>(App2DAnimSeq::eCmdFuncIdx::Idx1),
                                        Bind(this, &AppSimpleProductionSectionMainBase::OnCommandTrigger));
        for (const Ref<SceneObject> parent : {sequence->GetParentObject2DBack(), sequence->GetParentObject2DFront()}) {
            if (const Ref<SceneObject> found = vqSceneObject::GetRecursiveObjectChild(parent, m_tap_text_name)) {
                m_tap_to_next = found;
                break;
            }
        }
    }

    void Execution() override {
        App2DAnimSeqObjectBase* sequence = GetSequence();
        // Without its data there is nothing to play.
        if (!sequence) return this->Exit();
        do {
            sequence->Execution();
            switch (m_state) {
                case eState::Open:
                    if (!this->CheckSequencePlayingorSkip(*sequence)) {
                        m_state = eState::Wait;
                        this->SetSkipState(false);
                    }
                    break;
                case eState::Wait:
                    if (this->IsSkip()) Close();
                    break;
                case eState::Close:
                    if (!this->CheckSequencePlayingorSkip(*sequence)) {
                        OnProductionEnded();
                        this->Exit();
                    }
                    break;
            }
        } while (this->IsSkip());
    }

    void OnTapEnd() override { SkipForTap(); }
    bool OnBackeyTaped() override { return SkipForTap(); }

    /// Once, when the production has played out.
    virtual void OnProductionEnded() {}

    /// Trigger 0 shows the tap text. Productions bind more indices and call this.
    virtual void OnCommandTrigger(App2DAnimSeq::AppRootObject& /*root*/, float /*time*/,
                                  const App2DAnimSeq::CommandRef& cmd_prm) {
        if (cmd_prm && cmd_prm->Int(App2DAnimSeq::eCmdPrmIdx::Idx1) == 0 && m_tap_to_next) {
            m_tap_to_next->SetActive(true);
        }
    }

    eState GetState() const { return m_state; }
    void SetTapTextName(std::string name) { m_tap_text_name = std::move(name); }
    void SetEnableSkipOnMainSectionEnd(bool enable) { m_enable_skip_on_main_section_end = enable; }

protected:
    App2DAnimSeqObjectBase* GetSequence() const {
        return this->m_production_data ? this->m_production_data->Sequence.get() : nullptr;
    }

    void Close() {
        m_state = eState::Close;
        if (App2DAnimSeqObjectBase* sequence = GetSequence()) sequence->PlayAnimation(CLOSE_ANIMATION);
        this->SetSkipState(false);
    }

    /// Whether the tap or the back key was used.
    bool SkipForTap() {
        bool result = false;
        if (m_enable_skip_on_main_section_end) {
            this->SetSkipState(true);
            result = true;
        }
        if (m_state != eState::Open) {
            this->SetSkipState(true);
            Vexa::AudioManager::PlaySE(Vexa::AudioManager::eSE::DecideLv1, -1);
            return true;
        }
        if (!m_tap_to_next) return false;
        if (m_tap_to_next->IsActiveInHierarchy()) {
            Close();
            Vexa::AudioManager::PlaySE(Vexa::AudioManager::eSE::DecideLv1, -1);
            return true;
        }
        Vexa::AudioManager::PlaySE(Vexa::AudioManager::eSE::Tap, -1);
        return result;
    }

    eState m_state = eState::Open;
    Ref<SceneObject> m_tap_to_next;
    std::string m_tap_text_name = "TapTxt";
    bool m_enable_skip_on_main_section_end = true;
};
