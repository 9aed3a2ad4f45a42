/*
 * Runs the controller's two steps from the task's own, after the base class's part of each; once
 * the controller is gone or Dispose has dropped it, just the base part runs.
 */
#include "anim/production/AppProductionTask.h"

#include "anim/production/AppProductionSectionControllerBase.h"
#include "framework/task/vqObjectTaskManager.h"

void AppProductionTask::OnConstructed() {
    vqObjectTaskManager::GetInstance().RegistTask(this, PRIORITY);
}

void AppProductionTask::Execution() {
    vqObjectTask::Execution();
    if (const auto controller = m_controller.lock()) controller->Execution();
}

void AppProductionTask::PostExecution() {
    vqObjectTask::PostExecution();
    if (const auto controller = m_controller.lock()) controller->LateExecution();
}
