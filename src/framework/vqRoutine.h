#pragma once

#include "base/Routine.h"
#include "framework/object/vqScriptBase.h"
#include "framework/vqFlag.h"

/// Runs a routine on a scene object of its own, from the next frame on, so that it outlasts whoever started it.
class vqRoutine : public vqScriptBase {
public:
    /// With `auto_del`, the object goes when the routine ends.
    static Ref<vqRoutine> Execution(Routine routine, bool auto_del = true);
    static Ref<vqRoutine> Create();

    void SetRoutine(Routine routine, bool auto_del);
    void SetAutoDelete(bool flag) { m_flag.Set(eFlag::AutoDelete, flag); }
    void SetSceneObject(Ref<SceneObject> object) { m_object = object; }

    bool IsRunning() const { return m_flag.Check(eFlag::Run); }
    bool IsEnd() const { return !IsRunning(); }
    bool IsAbort() const { return m_flag.Check(eFlag::Abort); }
    bool IsPause() const { return m_flag.Check(eFlag::Pause); }

    /// The routine takes no further step, and ends when its present wait is over. False if it wasn't running.
    bool Abort();

    /// Stops the routine at once and destroys the object.
    void Delete();

protected:
    void OnDeleted() override;

private:
    enum class eFlag { Run, Pause, Abort, AutoDelete };

    Routine Drive();
    bool StepRoutine();

    Ref<SceneObject> m_object;
    Routine m_routine;
    vqFlag m_flag;
};
