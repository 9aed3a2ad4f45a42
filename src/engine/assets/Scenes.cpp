/*
 * Finds scenes as blueprints in the resource library and opens them in the World, at once or a
 * frame later. For the later case a routine runs on an object of its own, where it calls Load,
 * marks the operation done and destroys the object.
 */
#include "engine/assets/Scenes.h"

#include "engine/assets/Resources.h"

namespace {

constexpr std::string_view FOLDER = "Scenes/";

class SceneLoad final : public Operation {
public:
    bool IsDone() override { return m_done; }

    Routine Run(std::string name, SceneLoadMode mode, Ref<SceneObject> host) {
        co_yield NextFrame;
        Scenes::Load(name, mode);
        m_done = true;
        Destroy(host);
    }

private:
    bool m_done = false;
};

} // namespace

std::vector<std::string> Scenes::GetNames() {
    std::vector<std::string> names;
    for (const std::string& path : Resources::GetLibrary().GetPaths()) {
        // "Scenes/Intro" is listed as "Intro", the form that Load takes.
        if (path.starts_with(FOLDER)) names.push_back(path.substr(FOLDER.size()));
    }
    return names;
}

void Scenes::Load(const std::string& name, SceneLoadMode mode) {
    if (const auto blueprint = Resources::Load<SceneObject>(std::string(FOLDER) + name))
        World::Get().OpenScene(name, blueprint, mode);
}

std::shared_ptr<Operation> Scenes::LoadAsync(const std::string& name, SceneLoadMode mode) {
    const Ref<SceneObject> host = SceneObject::Create("SceneLoad");
    // The routine runs on this object, so it must outlast a change of scenes for the steps after
    // Load to run.
    host->KeepAcrossScenes();
    const auto load = Make<SceneLoad>();
    host->GetTransform()->StartRoutine(load->Run(name, mode, host));
    return load;
}
