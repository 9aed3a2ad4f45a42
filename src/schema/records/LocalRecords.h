#pragma once

#include "schema/AppTableNameDef.h"
#include "schema/records/Record.h"

namespace AppDbTable {

/// Who the player is towards the server: one row.
struct LocalNetRecord {
    int id = 0;
    std::string player_id;
    std::string device_token;
    int64_t user_id = 0;

    TABLE_COLUMNS(AppTableNameDef::LOCAL_NET, id, player_id, device_token, user_id)
};

/// When a master table last changed.
struct LocalTableDateRecord {
    int id = 0;
    std::string table_name;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::LOCAL_TABLE_DATE, id, table_name, update_date)
};

/// When a user table last changed.
struct LocalUserTableDateRecord {
    int id = 0;
    std::string table_name;
    std::string update_date;

    TABLE_COLUMNS(AppTableNameDef::LOCAL_USER_TABLE_DATE, id, table_name, update_date)
};

/// One value of the configuration.
struct LocalConfigRecord {
    int id = 0;
    std::string config_key;
    std::string config_value;

    TABLE_COLUMNS(AppTableNameDef::LOCAL_CONFIG, id, config_key, config_value)
};

/// The version of a downloaded bundle; the row "All" has that of the whole content.
struct LocalAssetBundleVersionRecord {
    int id = 0;
    std::string resource_idstr;
    int version = 0;
    int resource_var = 0;
    int category = 0;

    TABLE_COLUMNS(AppTableNameDef::LOCAL_ASSET_BUNDLE_VERSION, id, resource_idstr, version, resource_var, category)
};

} // namespace AppDbTable
