#pragma once

#include "content/Source.h"

/// Turns the commands of a 2D sequence's command list, written by role (`{at: 0.5, do: StartAnim, object: 2D/Card,
/// animation: Open}`), into the records with fixed parameter arrays that the player reads.
void ExpandSequenceCommands(Source& command_list);
