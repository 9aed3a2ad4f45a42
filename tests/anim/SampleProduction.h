/*
 * Loads a sequence, writes a name on its card and runs it through the wait, loading, main and end
 * sections. Start puts the name into a Data, which Loading fetches, completes with the loaded
 * sequence and passes on to Main. Initialize must run before Start, since it builds the section
 * list.
 */
#pragma once

#include <string>

#include "anim/production/AppProductionSectionMainBase.h"
#include "engine/ui/text/Text.h"

/// A production of the shape that the menus' own have: it loads one sequence, names the newcomer on its card, and
/// plays "Main", waits for a tap and plays "Close".
class SampleProduction : public AppProductionSectionControllerBase {
public:
    static constexpr const char* SEQUENCE = "Productions/Sample/SampleReveal";
    static constexpr const char* PANEL = "SampleRevealPanel";

    class Data : public SimpleProductionDataBase {
    public:
        std::string name;
    };

    class Loading : public AppProductionSectionLoadingBase {
    public:
        using AppProductionSectionLoadingBase::AppProductionSectionLoadingBase;

        // Runs again until the sequence has loaded. `m_data` doubles as the mark that loading has
        // begun: null means create the sequence, set means only ask whether it is ready.
        void Execution() override {
            if (!m_data) {
                m_data = GetLoadData<Data>();
                m_data->Sequence = Make<App2DAnimSeqObjectBase>();
                m_data->Sequence->Create(SEQUENCE);
            }
            if (!m_data->Sequence->IsLoaded()) return;
            m_data->Sequence->Initialize(false);
            // The name is written before Main is requested, so the card does not play with the
            // prefab's own text.
            const Ref<SceneObject> name = m_data->Sequence->GetNameTo2DObject(PANEL)->FindDescendant("Name");
            name->GetComponent<Text>()->SetText(m_data->name);
            RequestChangeSection(static_cast<int>(eSectionID::Main));
            // The exchange hands over the data and leaves `m_data` null, so a later run of this
            // section would create its sequence afresh.
            LoadComplete(std::exchange(m_data, nullptr));
        }

    private:
        std::shared_ptr<Data> m_data;
    };

    class Main : public AppSimpleProductionSectionMainBase<Data> {
    public:
        void OnProductionEnded() override { ++played_out; }

        int played_out = 0;
    };

    void Initialize() override {
        // `main` and the list share one object, so what a test sets on `main` reaches the running
        // section. Another Initialize replaces it, and pointers kept from before then refer to the
        // old one.
        main = Make<Main>();
        m_section = {Make<AppProductionSectionWaitBase>(),
                     Make<Loading>(Bind(this, &AppProductionSectionControllerBase::OnLoaded)), main,
                     Make<AppProductionSectionEndBase>(Bind(this, &AppProductionSectionControllerBase::OnEnded))};
        AppProductionSectionControllerBase::Initialize();
    }

    void Start(std::string name, CallBack on_loaded, CallBack on_ended) {
        auto data = Make<Data>();
        data->name = std::move(name);
        SetupForStart(std::move(on_loaded), std::move(on_ended), std::move(data));
    }

    std::shared_ptr<Main> main;
};
