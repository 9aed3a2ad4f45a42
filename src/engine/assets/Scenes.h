#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Routine.h"
#include "engine/scene/World.h"

/// The scenes of the game: the built-in blueprints "Scenes/<name>".
namespace Scenes {

std::vector<std::string> GetNames();

/// A scene that doesn't exist is a fault, and changes nothing.
void Load(const std::string& name, SceneLoadMode mode);

/// Loads it in the next frame, whether or not anyone waits.
std::shared_ptr<Operation> LoadAsync(const std::string& name, SceneLoadMode mode);

} // namespace Scenes
