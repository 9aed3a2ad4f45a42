#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "schema/sql/SqlDatabase.h"

namespace StoreFiles {

/// What keeps a file from serving as the store: it does not hold together, or it is not the server's at all.
struct Fault {
    bool is_foreign = false;
    std::string why;
};

/// How many changes the server has made to a store, which it counts from the store's making, and which store that is.
struct ChangeCount {
    std::string store_id;
    int64_t count = 0;
};

/// A run of the server that changed a store: from its start, at that count of the store's changes, to the next's.
struct Run {
    std::string id;
    int64_t from = 0;
};

/// What a file that is there holds, as far as the store is concerned: its accounts are their ids and the digests of
/// the devices that they were last given, "" for none. A store that a server before the count of changes made last
/// has none.
struct Reading {
    std::optional<Fault> fault;
    std::map<int64_t, std::string> accounts;
    std::optional<ChangeCount> changes;
    /// Where it has a count: the runs whose changes it holds, the first first, beginning with the store's making (its
    /// id, from 0), so that the last is the run that made this state; and the runs of the states that it went back
    /// from (another store's making among them, where it took another's place).
    std::vector<Run> line;
    std::set<std::string> left;
};

/// Whether a reading looks at every page of the file, as the database's own check does, or only at the server's
/// tables, for a file whose pages were found to hold together and which has not changed since.
enum class Pages { Checked, Trusted };

/// Reads the file, which is there, as a store, opened as `access` asks. The server never leaves its file empty, so an
/// empty one was emptied. Throws what keeps it from being read at all.
Reading ReadAsStore(const std::filesystem::path& file, SqlDatabase::eAccess access = SqlDatabase::eAccess::Write,
                    Pages pages = Pages::Checked);

std::string Describe(const Fault& fault);

} // namespace StoreFiles
