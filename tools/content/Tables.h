#pragma once

#include <filesystem>

#include "base/Json.h"

class Build;
class TableLayout;

/// The rows of a table, by id and with all its columns, from "<name>.csv" and "<name>/*.csv" in `folder`. Throws
/// SourceError.
Json::List ReadTableSources(const std::filesystem::path& folder, const TableLayout& layout);

/// Makes one encrypted file of every master table, and puts the seed tables into the package too.
void CompileTables(Build& build);
