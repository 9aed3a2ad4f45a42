#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/SceneObject.h"
#include "framework/task/vqObjectTaskManager.h"
#include "framework/vqRoutine.h"

/// Brings effect blueprints out of their bundles for the effect controller: one load at a time, in the order asked,
/// each kept under its file name until it is unloaded. A loaded blueprint waits inactive until it is registered.
class AppEffectLoader : public vqObjectTask {
public:
    static constexpr int PRIORITY = 3;

    void OnConstructed() override;

    /// Nothing is queued twice.
    void RequestLoad_Effect(const std::string& file_name);

    /// Whether a finished load of that name (its folder part aside) holds a live object.
    bool IsLoaded(std::string_view file_path) const;

    bool IsLoadedAll() const { return m_requests.empty() && !m_loading; }
    Ref<SceneObject> GetLoadedObject_Effect(std::string_view file_path) const;

    /// Stops the running load and forgets the requests that wait.
    void AbortLoad();

    /// Gives back every loaded blueprint with its bundles.
    void UnloadAll();

    void Execution() override { StartPending(); }
    void PauseExecution() override { StartPending(); }

private:
    static std::string_view NameOf(std::string_view file_path);

    void StartPending();
    Routine LoadRoutine();
    void OnLoaded(const std::string& name, Ref<SceneObject> object, int);

    std::deque<std::string> m_requests;
    std::map<std::string, Ref<SceneObject>, std::less<>> m_finished;
    Ref<vqRoutine> m_routine;
    bool m_loading = false;
};
