/*
 * Turns five column records into row classes of their own, which add nothing to Row but a distinct
 * name that RowsFwd.h can forward-declare.
 */
#pragma once

#include "schema/records/LocalRecords.h"
#include "storage/rows/Row.h"

namespace AppDbTable {

class AppLocalNetData : public Row<LocalNetRecord> {};
class AppLocalTableDateData : public Row<LocalTableDateRecord> {};
class AppLocalUserTableDateData : public Row<LocalUserTableDateRecord> {};
class AppLocalConfigData : public Row<LocalConfigRecord> {};
class AppLocalAssetBundleVersionData : public Row<LocalAssetBundleVersionRecord> {};

} // namespace AppDbTable
