#pragma once

#include <string>

#include "net/http/AppDownloadInfo.h"

/// Keeps the local copy of the player's tables in step with what the server sends. A function that fails, or is given
/// a name that is no user table's, changes nothing and answers false.
namespace UserTables {

/// Whether the tutorial takes its progress from changed rows.
enum class TutorialProgress { Replace, Keep };

/// Applies a reply's "op_logs" as one transaction, notes the tables' dates and reloads their caches.
[[nodiscard]] bool ApplyRowChanges(const Json& op_logs, TutorialProgress tutorial);

/// Whether `Replace` would take them; it may still fail on the database.
bool CanReplace(const std::string& table_name, const Json& records);

/// Replaces a table's rows by the array `records`.
[[nodiscard]] bool Replace(const std::string& table_name, Json records);

/// Like `Replace`, and missions that turn out to be cleared are announced.
[[nodiscard]] bool StoreDownload(const std::string& table_name, Json records);

/// Clears the local data for another account, whose first row is in a reply's `result`.
[[nodiscard]] bool StartAccount(const Json& result, bool with_downloads);

AppDownloadInfo::DateList ReadStoredDates();
void RenewDates(const AppDownloadInfo::DateList& dates);

/// Reloads those of the tables that are cached, and the battle parameters that follow from them.
void ReloadCaches(const AppDownloadInfo::DateList& changed);

void ReloadTutorialProgress(TutorialProgress tutorial);

} // namespace UserTables
