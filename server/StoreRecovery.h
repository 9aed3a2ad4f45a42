#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "server/Store.h"

namespace StoreFiles {

/// Where a copy made while the server runs is written, to be judged against the backup before it takes its place.
inline constexpr char NEXT_EXTENSION[] = ".next";

/// Why the copy just made of the store in `file`, `next`, can't be known to follow the store's last copy, by the rule
/// by which a start judges them: the notice, with the way back. None where it may, or where there is no last copy
/// that could serve, which is written over as it always was.
std::optional<std::string> FindChangeWhileOpen(const std::filesystem::path& file, const std::filesystem::path& next,
                                               const std::filesystem::path& backup,
                                               const Store::MovedFrom& has_moved_from, std::string_view today);

} // namespace StoreFiles
