#pragma once

#include <stdexcept>

#include "anim/production/AppProductionSectionControllerBase.h"
#include "base/Routine.h"
#include "framework/vqFlag.h"

/// A section of a production. The controller passes it the taps and the back key while it is current.
class AppProductionSectionBase : public vqSectionBase {
public:
    using CallBack = AppProductionSectionControllerBase::CallBack;
    using ProductionDataBase = AppProductionSectionControllerBase::ProductionDataBase;

    virtual void OnTapStart() {}
    virtual void OnTapEnd() {}
    /// True when it has used the back key.
    virtual bool OnBackeyTaped() { return false; }
    virtual void Hide() {}
    virtual void Disp() {}
    virtual void LateExecution() {}
};

/// Where a production rests until it is started.
class AppProductionSectionWaitBase : public AppProductionSectionBase {};

/// Loads what the production shows. A concrete one, once its assets are ready, asks for the `Main` section and calls
/// `LoadComplete` with its data.
class AppProductionSectionLoadingBase : public AppProductionSectionBase {
public:
    explicit AppProductionSectionLoadingBase(CallBack on_loaded) : m_on_loaded(std::move(on_loaded)) {}

    void Dispose() override;
    /// Leaves the clear filter up as a touch shield, without the loading look.
    void Terminate() override;

    void SetProductionDataDelegate(AppProductionSectionControllerBase::SetProductionDataDelegate set_data) {
        m_set_data = std::move(set_data);
    }
    void SetLoadData(std::shared_ptr<ProductionDataBase> data) { m_load_data = std::move(data); }

    /// Null when there is none. Data of another kind is a fault of the production.
    template <class T>
    std::shared_ptr<T> GetLoadData() const {
        if (!m_load_data) return nullptr;
        auto data = std::dynamic_pointer_cast<T>(m_load_data);
        if (!data) throw std::logic_error("the production was given data of another kind");
        return data;
    }

    void LoadComplete(std::shared_ptr<ProductionDataBase> data);
    bool IsLoadCompleted() const { return m_flag && m_flag->Check(eFlag::LoadCompleted); }

protected:
    enum class eFlag { LoadCompleted };

    CallBack m_on_loaded;
    std::shared_ptr<ProductionDataBase> m_load_data;
    AppProductionSectionControllerBase::SetProductionDataDelegate m_set_data;
    std::shared_ptr<vqFlag> m_flag = std::make_shared<vqFlag>();
};

/// The last section: a frame after it is entered it gives the back key back and tells the controller.
class AppProductionSectionEndBase : public AppProductionSectionBase {
public:
    explicit AppProductionSectionEndBase(CallBack on_ended) : m_on_ended(std::move(on_ended)) {}

    void InitializeExecution() override;

private:
    static Routine EndRoutine(CallBack on_ended);

    CallBack m_on_ended;
};

template <std::derived_from<AppProductionSectionLoadingBase> Loading, std::derived_from<AppProductionSectionBase> Main>
void AppProductionSectionControllerBase::MakeSections() {
    if (!m_section.empty()) return;
    m_section = {Make<AppProductionSectionWaitBase>(),
                 Make<Loading>(Bind(this, &AppProductionSectionControllerBase::OnLoaded)), Make<Main>(),
                 Make<AppProductionSectionEndBase>(Bind(this, &AppProductionSectionControllerBase::OnEnded))};
}
