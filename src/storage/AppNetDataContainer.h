#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/vqBase.h"

/// Who the player is towards the game server, and how fresh the local copies of its tables are. All but the token and
/// the review flag is kept in "local_data.db".
class AppNetDataContainer : public vqBase {
public:
    /// Table names with their update dates, in the order in which they were first set.
    using DateList = std::vector<std::pair<std::string, std::string>>;

    static AppNetDataContainer& GetInstance();
    void Dispose() override;
    void InnerClear();

    int64_t GetUserId() const { return m_user_id; }
    void SetUserId(int64_t user_id);
    const std::string& GetPlayerId() const { return m_player_id; }
    void SetPlayerId(std::string player_id);
    /// Once the account has moved to the device that took it over, whose its player id is now: this device keeps, and
    /// shows, none. The user id stays, so that the next start is told where the account went, and may start afresh.
    void ForgetMovedAccountsPlayerId();

    /// The device's address for push messages. Setting none leaves the old one.
    const std::string& GetDeviceToken() const { return m_device_token; }
    void SetDeviceToken(std::optional<std::string> device_token);

    const std::string& GetToken() const { return m_token; }
    void SetToken(std::string token) { m_token = std::move(token); }

    /// Whether the client talks to the review environment.
    bool GetRevSpecialFlg() const { return m_rev_special_flg; }
    void SetRevSpecialFlg(bool flag) { m_rev_special_flg = flag; }

    // Master tables. The last date of no tables is the epoch.
    std::optional<std::string> GetTableDate(std::string_view table_name) const {
        return m_table_dates.Find(table_name);
    }
    void SetTableDate(std::string_view table_name, std::string_view update_date) {
        m_table_dates.Set(table_name, update_date);
    }
    void ClearTableDate() { m_table_dates = {}; }
    const DateList& GetTableDateDict() const { return m_table_dates.dates; }
    std::string GetLastTableDate() const { return m_table_dates.GetLast(); }

    // User tables
    std::optional<std::string> GetUserTableDate(std::string_view table_name) const {
        return m_user_table_dates.Find(table_name);
    }
    void SetUserTableDate(std::string_view table_name, std::string_view update_date) {
        m_user_table_dates.Set(table_name, update_date);
    }
    void ClearUserTableDate() { m_user_table_dates = {}; }
    const DateList& GetUserTableDateDict() const { return m_user_table_dates.dates; }
    std::string GetLastUserTableDate() const { return m_user_table_dates.GetLast(); }
    std::string GetLatestUserTableDate() const { return GetLastUserTableDate(); }

    /// Writes what has changed. What can't be written is tried again by the next call.
    void SaveDbNetData();
    void SaveTableDateMaster();
    void SaveUserTableDateMaster();

    /// The file that held all this was lost: the next save writes all of it again. An account that wasn't loaded yet
    /// is found again in the player's own rows, which carry its user id; the server gives the rest at the next login.
    void RecoverAfterLoss();

    /// Whether all three tables had rows. Once they had, it reads no more.
    bool LoadDbNetData();
    bool LoadTableDateMaster();
    bool LoadUserTableDateMaster();

private:
    struct TableDates {
        std::optional<std::string> Find(std::string_view table_name) const;
        void Set(std::string_view table_name, std::string_view update_date);
        std::string GetLast() const;
        void Save(std::string_view local_table);
        bool Load(std::string_view local_table);

        DateList dates;
        bool is_modified = true;
    };

    int64_t m_user_id = 0;
    std::string m_player_id;
    std::string m_device_token;
    bool m_net_data_modified = true;
    TableDates m_table_dates;
    TableDates m_user_table_dates;

    std::string m_token;
    bool m_rev_special_flg = false;
    bool m_already_loaded = false;
};
