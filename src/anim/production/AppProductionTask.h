#pragma once

#include <memory>

#include "framework/task/vqObjectTask.h"

class AppProductionSectionControllerBase;

/// Steps one production: its section each frame, and its late step after the frame's main pass.
class AppProductionTask : public vqObjectTask {
public:
    static constexpr int PRIORITY = 25;

    explicit AppProductionTask(std::weak_ptr<AppProductionSectionControllerBase> controller)
        : m_controller(std::move(controller)) {}

    /// Registers the task.
    void OnConstructed() override;
    void Dispose() override { m_controller.reset(); }
    void Execution() override;
    void PostExecution() override;

private:
    std::weak_ptr<AppProductionSectionControllerBase> m_controller;
};
