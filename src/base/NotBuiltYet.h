#pragma once

#include <string_view>

#include "base/Delegate.h"

/// Who wanted the thing that is not there.
enum class AskedBy { Game, Player };

/// Stands where a call into something unbuilt belongs. It logs, and tells a player who asked for `what`.
void NotBuiltYet(std::string_view what, AskedBy asked_by = AskedBy::Game);

/// Raised for what a player asked for; the UI answers with a message box.
Event<void(std::string_view)>& OnPlayerAskedForUnbuilt();
