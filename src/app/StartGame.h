#pragma once

/// Loads the scene that the game starts in. From then on it only needs its frames. A process starts the game once.
void StartGame();
