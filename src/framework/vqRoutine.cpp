#include "framework/vqRoutine.h"

#include "engine/scene/Guard.h"

Ref<vqRoutine> vqRoutine::Execution(Routine routine, bool auto_del) {
    const Ref<vqRoutine> runner = Create();
    runner->SetRoutine(std::move(routine), auto_del);
    return runner;
}

Ref<vqRoutine> vqRoutine::Create() {
    const Ref<SceneObject> object = vqSceneObject::Create("__vqRoutine");
    const Ref<vqRoutine> runner = object->AddComponent<vqRoutine>();
    runner->SetSceneObject(object);
    return runner;
}

void vqRoutine::SetRoutine(Routine routine, bool auto_del) {
    if (!m_object) return;
    StopAllRoutines();
    std::exchange(m_routine, std::move(routine)).Stop();
    m_flag.Clear();
    m_flag.On(eFlag::Run);
    SetAutoDelete(auto_del);
    StartRoutine(Drive());
}

bool vqRoutine::Abort() {
    if (!IsRunning()) return false;
    m_flag.On(eFlag::Abort);
    m_flag.Off(eFlag::Run);
    return true;
}

void vqRoutine::Delete() {
    const Ref<SceneObject> object = std::exchange(m_object, nullptr);
    vqSceneObject::SetActive(object, false);
    vqSceneObject::Delete(object);
    std::exchange(m_routine, {}).Stop();
    m_flag.Clear();
}

void vqRoutine::OnDeleted() {
    // The routine keeps the object whose method it is, which may well keep the routine.
    std::exchange(m_routine, {}).Stop();
    vqScriptBase::OnDeleted();
}

Routine vqRoutine::Drive() {
    co_yield NextFrame;

    const Routine driven = m_routine;
    while (IsRunning()) {
        if (IsPause()) {
            co_yield NextFrame;
        } else if (StepRoutine()) {
            co_yield m_routine.GetWait();
        } else if (m_routine == driven) {
            m_flag.Off(eFlag::Run);
        } else {
            co_return; // The step deleted this runner, or gave it another routine.
        }
    }

    m_routine.Stop();
    if (m_flag.Check(eFlag::AutoDelete)) Delete();
}

bool vqRoutine::StepRoutine() {
    // A routine that throws has ended like any other, or those who wait for it would wait for ever.
    bool yielded = false;
    RunGuarded(*this, [&] { yielded = m_routine.Step(); });
    return yielded;
}
