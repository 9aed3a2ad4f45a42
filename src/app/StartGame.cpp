/*
 * Loads the scene by its enumerator's name, so the two must match.
 */
#include "app/StartGame.h"

#include "app/AppApplicationManager.h"
#include "base/Enum.h"
#include "engine/assets/Scenes.h"

void StartGame() {
    Scenes::Load(std::string(EnumName(AppApplicationManager::eScene::Menu)), SceneLoadMode::Replace);
}
