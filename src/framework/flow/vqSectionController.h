#pragma once

#include <memory>
#include <vector>

#include "framework/vqFlag.h"

/// One stage of a flow. It asks for the next itself, and the switch comes after its steps of that frame.
class vqSectionBase : public vqBase {
public:
    void Dispose() override { m_flag.Dispose(); }
    virtual void Initialize() { Reset(); }

    /// In the first frame of every visit. An override calls the base.
    virtual void InitializeExecution() { m_flag.On(eFlag::InitializeExecution); }
    virtual void PreExecution() {}
    virtual void Execution() {}
    virtual void PostExecution() {}

    /// It is being left.
    virtual void Terminate() {}

    void Reset();
    bool IsInitializeExecution() const { return m_flag.Check(eFlag::InitializeExecution); }

    /// By its index in the controller. The last request of a frame counts.
    void RequestChangeSection(int section);
    bool IsChangeSection() const { return m_flag.Check(eFlag::ChangeSection); }
    int GetNextSection() const { return m_next_section; }

private:
    enum class eFlag { InitializeExecution, ChangeSection };

    vqFlag m_flag;
    int m_next_section = -1;
};

/// Runs the current one of its sections once per frame. A subclass fills in and initializes the sections.
class vqSectionController : public vqBase {
public:
    void Dispose() override;
    virtual void Initialize() {}

    /// A request for a section that doesn't exist is a fault, and the current one goes on.
    virtual void Execution();
    virtual void Terminate() { Dispose(); }

protected:
    std::vector<std::shared_ptr<vqSectionBase>> m_section;
    int m_current_section = 0;

private:
    std::shared_ptr<vqSectionBase> FindSection(int index) const;
};
