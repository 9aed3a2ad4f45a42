#pragma once

#include "content/Source.h"

/// Fills in the numbers of a stage layout's camera record that follow from its frame: the depth at which the part of
/// the screen that the battle HUD leaves to the fight (`battle.fight_area` of the theme) is as wide as `FRAME_RECT`
/// (`POS_LIMIT_B`), and the spread at which the camera is pulled back that far (`DIV_DIST`), so that a rival as far
/// from the watched fighter as the spread stays inside that part of the screen. A layout that writes them by hand is
/// refused, since they would go wrong as soon as its frame or the HUD changes.
void DeriveStageCamera(Source& layout, const Source& theme);
