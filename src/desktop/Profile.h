#pragma once

#include <filesystem>
#include <string_view>

/// The folder of the player's profile of that name, below $XDG_DATA_HOME. Throws std::runtime_error, with a line for
/// the player, if the name is not a plain one or there is no home to put it in.
std::filesystem::path FindProfileFolder(std::string_view name);
