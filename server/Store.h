#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/Json.h"

class SqlDatabase;

/// All that the server remembers, in one database. Every failure throws.
///
/// The last good copy of the file is kept beside it as "<file>.backup". A damaged or missing file, or one that is not
/// the server's store, is never taken for an empty store: `Recover` sets a damaged or foreign one aside as
/// "<file>.damaged" ("<file>.damaged.2" and on beside one set aside before, which stays) and puts that copy in its
/// place before the store is opened. No start writes over a copy that its store can't be known to follow, one that
/// holds an account that the store lacks or other rows that the server's own changes since don't account for (the
/// store counts them): that copy is kept as "<file>.backup.previous", of which a few are kept; nor does a copy made
/// while the server runs. A store that starts empty never writes over a copy that was there before it. Beside them,
/// the first state of each game day that the server found sound is kept as "<file>.day-<yyyy-MM-dd>.<run>", never
/// written over, for the seven latest days: whatever changed the store, one of them is the store as it was at most a
/// day before. What the server learned of the backup and of each day's copy is kept beside it as "<copy>.read", so
/// that a start reads whole only the files that changed since the server last read or wrote them, and the store, whose
/// pages each start checks.
class Store {
public:
    /// The secrets are kept as digests.
    struct Account {
        int64_t user_id = 0;
        std::string device_digest;
        std::string token_digest;
    };

    /// What a table or bundle was when the server last started.
    struct Edition {
        std::string digest;
        int version = 0;
        std::string timestamp;
    };

    /// The owner of the server's own rows, which are no player's: no account has this id.
    static constexpr int64_t SERVER_ROWS = 0;

    /// How long the store waits for its file while another connection holds it, as the rooms' does while a call's
    /// write ends and the calls' does while the rooms read, before what it was doing fails. Either holds it for
    /// milliseconds, and a loaded machine for a fraction of a second, where a wait of a tenth of one refused a member
    /// its seat; this is well within the 30 s in which a game gives up on a word or a call, and the rooms' 15 s
    /// before a silent member is taken for gone. Its transactions take the file for writing as they begin, so that
    /// each waits so for another's write.
    static constexpr std::chrono::milliseconds BUSY_WAIT{5'000};

    /// What every change throws once the store was found damaged (`TakesOutOfService`): nothing more is written to a
    /// damaged file. Whoever answers the calls answers those that would change it as a server under maintenance; what
    /// only reads goes on.
    class UnderMaintenance : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    /// What a read throws where a row's stored text can't be read back as a row: damage, as a page that doesn't hold
    /// together is, though the database's check of the pages does not find it. It names the row.
    class DamagedRow : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    /// Whether what was thrown says that the store's file is damaged: a page that doesn't hold together, or a row
    /// whose stored text can't be read back (`DamagedRow`). The one test, wherever the store is used.
    static bool IsDamage(const std::exception& error);

    explicit Store(const std::filesystem::path& file);
    ~Store();

    static std::filesystem::path GetBackupFile(const std::filesystem::path& file);

    /// Whether the store's account was moved off that device to another, which plays it now.
    using MovedFrom = std::function<bool(Store& store, int64_t user_id, std::string_view device_digest)>;

    /// A day's copy that a start found to be a sound copy of the server's own store.
    struct OwnDayCopy {
        std::string day;
        std::filesystem::path file;
        /// The run of the server that made it, as the store names its runs.
        std::string run;
        /// Whether the store that starts continues the state that it holds, so that it is its day's copy; one of a
        /// state that the store went back from is not.
        bool is_continued = false;
    };

    /// What a start found before the store opened.
    struct Recovery {
        /// A line each, for whoever runs the server.
        std::vector<std::string> notices;
        /// Whether the store starts as it is though it can't be known to follow its last good copy, so that no day's
        /// copy is to be made of it.
        bool is_doubted = false;
        /// The days' copies that are the server's own, in the order of their days: the others were set aside.
        std::vector<OwnDayCopy> day_copies;
        /// The store's file as the start found its pages sound, by what tells it from any later state of it (its
        /// key, as JSON); null where there was no store to check.
        Json checked;
    };

    /// Makes the file one to trust before it is opened, from its copy where it is damaged, missing, or lacks the
    /// tables that every server's store has. A copy that is damaged too, or not the server's either, is set aside as
    /// "<file>.backup.damaged"; one that can't be read keeps the server from starting. Where neither can serve, the
    /// latest day's copy that passes its check is put in the store's place, said with what is lost since it; only
    /// where no day's copy passes does the store start empty. A
    /// sound store that lacks any account of its copy (by its id and device, `has_moved_from` telling an account that
    /// moved to another device), or can't be known by its count of changes to be a later state of the copy (another
    /// store, an older one, or one that differs from it in more rows than the server has changed since), starts as it
    /// is, doubted, and the copy is kept aside as "<file>.backup.previous" (".previous.2", ".previous.3", the oldest of
    /// which makes way for a fourth); the notice names too the day's copy that holds the latest sound state of the
    /// copy's line (the runs of the server whose changes it holds, not those of the states that it went back from,
    /// whatever their counts), and the copies of days after `today` (the server's game day, "yyyy-MM-dd"; none where
    /// empty), which were made while its clock was set later and are never taken for the latest. A copy beside a sound
    /// store that can't serve is set aside as a damaged one. A journal or log beside either file that, played back,
    /// would leave it unable to serve where it could alone is set aside as "<file>.left-journal" (and on). A store that
    /// is a link to its copy is made a file of its own, and what a server that was stopped left half written is
    /// removed; the caller holds the folder, so that no other server writes there meanwhile. What it found and did, a
    /// line each, for whoever runs the server, after what a start before it that was stopped found, each said before
    /// the file it names is moved; nothing when the file was sound, or is made for the first time, without a copy. Each
    /// day's copy is read as a store too, opened so that nothing is written to it or played back over it: one that is
    /// damaged or not the server's store is set aside as "<day's copy>.damaged", and where it is of `today`, the
    /// start's own copy makes it again; what is no file of its own (a link, never followed, or a pipe), or a copy of
    /// another store or of a run of this one that neither the store nor its copy knows (one of a copy of the folder
    /// that ran elsewhere), as "<day's copy>.other". One that can't be moved stays, said, and is taken for nothing.
    /// A day's copy that has not changed since a start read it or the server made it is not read again, nor is the
    /// backup judged while it and the store are as the last copy left them, which the backup holds then. The store's
    /// pages are checked at every start all the same, before anything writes to it: a fault of the disk under the
    /// file system changes nothing of what tells a file from what the server last wrote, and a damaged store is set
    /// aside, the start going on from its last good copy.
    /// A copy that a notice names as a way back, a day's or the backup, is checked as it is named: one that fails is
    /// said and set aside as damaged, and the next sound one is named. Each start says how many files set aside as
    /// others' lie in the folder, and the room they take.
    static Recovery Recover(const std::filesystem::path& file, const MovedFrom& has_moved_from,
                            std::string_view today = {});
    /// Once what `Recover` found has been said: the next start no longer says it. Until then, each start says first
    /// what the starts before it that were stopped found (kept as "<file>.unsaid").
    static void ForgetNotices(const std::filesystem::path& file);

    /// The copies of the first sound state of each game day that are kept, the latest day's last.
    static std::vector<std::filesystem::path> FindDayCopies(const std::filesystem::path& file);
    /// How many game days' copies are kept: the oldest day's makes way.
    static constexpr int DAYS_KEPT = 7;

    /// Takes up what its start found as a run of the server of its own, which the store and its copies keep from now
    /// on, so that a copy tells which states of the store it continues: where the start doubted the store, no day's
    /// copy is made of it while it is open; and of the days' copies, only the server's own hold their days' places,
    /// and make way for later ones. `Recover` having checked the store's pages, its first copy checks them no more
    /// where nothing has written to it since.
    void StartFrom(const Recovery& recovery);

    /// Copies the store to its backup file, through the database's own backup, and, where it is the first copy made
    /// on the game day `day` ("yyyy-MM-dd"; none where empty) and the store is not doubted, to that day's copy too,
    /// written aside and renamed, unless the day has a copy that the store continues, after which only the latest
    /// `DAYS_KEPT` days' copies of the server's own are kept, those of days after `day` making way first, as they were
    /// made while the clock was set later. The first copy after the store
    /// opened is of the store as `Recover` judged it; each later one only where the store is still a later state of
    /// the backup by the same rule. Otherwise something else changed the store while the server ran: that is
    /// logged once, with the way back, and from then on the store is doubted and no copy is made of it until it opens
    /// again, whose start finds the same and keeps the backup. The store's pages are checked before each copy (the
    /// first's only where anything wrote to it since `Recover` checked them): one that no longer holds together is
    /// logged once, the last good copy stays, and from then on no copy is made and every change throws
    /// `UnderMaintenance`. It throws where it started empty beside a copy that it never wrote (std::runtime_error):
    /// then the last good copy stays. A day's copy that can't be written is logged, and tried again at the next copy.
    /// `on_copied` is called
    /// once the copy has been taken from the store, after which the copy is judged and kept from the files alone, so
    /// that a caller that holds the store's users back while it copies lets them go there; one copy is made at a time.
    /// A store that has not changed since its last copy, which the backup still is as it was written, is not copied
    /// again (`on_copied` is called all the same), but for the first copy of a day that makes the day's copy: that one
    /// checks the store's pages and writes the backup again whatever the record beside it says, so that the day's copy
    /// is made of bytes that the check has just passed.
    void BackUp(std::string_view day = {}, const MovedFrom& has_moved_from = {},
                const std::function<void()>& on_copied = {});
    /// Whether the store is out of service after `error`, which whoever met it then answers as a server under
    /// maintenance: it was out of service already (`UnderMaintenance`), or `error` is damage (`IsDamage`), which takes
    /// it out of service from now on, as a copy that finds the store damaged does. Said once, by whatever found it
    /// first (`found_by`, "a call to Login"), with the way back: the backup, checked then, or where that can't serve,
    /// the latest day's copy that passes its check. Every later change throws `UnderMaintenance`. False, with nothing
    /// done, for any other failure.
    bool TakesOutOfService(const std::exception& error, std::string_view found_by);

    /// All that `work` changes is on the disk afterwards, or none of it if it throws.
    void Transact(const std::function<void()>& work);

    Account CreateAccount();
    std::optional<Account> FindAccount(int64_t user_id);
    /// The newest account that the device signed in to.
    std::optional<Account> FindAccountOfDevice(std::string_view device_digest);
    void SaveAccount(const Account& account);

    /// Moves the account to the device, whose other accounts lose it, and ends the account's session elsewhere.
    void GiveDevice(int64_t user_id, std::string_view device_digest);

    // A player's rows, in the order of their ids. Ids are unique across all tables and players.
    Json::List GetRows(int64_t user_id, const std::string& table);

    /// The owners of the rows of a table, once for each row: the followers of all, in "user_follow".
    std::vector<std::pair<int64_t, Json>> GetAllRows(const std::string& table);
    /// One row of a player's table by its id, found in one look.
    std::optional<Json> FindRow(int64_t user_id, const std::string& table, int64_t id);
    /// The first rows of a player's table, the oldest.
    Json::List GetFirstRows(int64_t user_id, const std::string& table, int count);
    int64_t AddRow(int64_t user_id, const std::string& table, const Json& row);
    void SaveRow(const Json& row);
    /// Removes the row and the keys that lead to it.
    void RemoveRow(int64_t id);

    /// Gives the row a key of that kind, unique within the kind, by which one look finds it however many rows there
    /// are: the key moves from any row that had it.
    void KeyRow(std::string_view kind, std::string_view key, int64_t id);
    std::optional<Json> FindKeyedRow(std::string_view kind, std::string_view key);
    /// The rows whose keys of that kind begin with `prefix`, in the order of their keys, each with its owner: found
    /// by their keys alone, however many rows the kind's other keys lead to.
    std::vector<std::pair<int64_t, Json>> GetKeyedRows(std::string_view kind, std::string_view prefix);
    /// The first key of that kind at or after `from` in the order of keys (that of their bytes); none past the last.
    std::optional<std::string> FindFirstKey(std::string_view kind, std::string_view from);

    /// When each of the player's tables last changed.
    std::map<std::string, std::string> GetTableDates(int64_t user_id);
    void SetTableDate(int64_t user_id, const std::string& table, const std::string& date);

    /// Takes a key of that kind, such as a store's order id, for good: false, with nothing changed, when it was taken
    /// before. One look finds it, however many there are.
    bool Claim(std::string_view kind, std::string_view key);
    bool IsClaimed(std::string_view kind, std::string_view key);
    bool HasClaims(std::string_view kind);
    /// Every key of that kind, to fold them into rows of their own, after which they are let go.
    std::vector<std::string> GetClaims(std::string_view kind);
    void RemoveClaims(std::string_view kind);

    std::map<std::string, Edition> GetEditions();
    void SaveEdition(const std::string& name, const Edition& edition);

private:
    /// Runs a statement that writes, and counts it among the server's changes to the store where it changed a row,
    /// all or nothing: the rows changed.
    int Change(std::string_view sql, const Json::Map& values = {});

    std::filesystem::path m_file;
    /// Whether the file was made when the store opened, with nothing in it.
    bool m_made_empty = false;
    bool m_backed_up = false;
    /// Whether the store can't be known to follow its last good copy: its start or a copy while it ran found so.
    bool m_is_doubted = false;
    /// Whether a copy made while it ran found that something else changed it, so that no copy is made of it again.
    bool m_is_changed_by_another = false;
    /// Says once that the store takes no more changes, with the way back, where `damage` took it out of service; the
    /// caller holds `m_copying`.
    void SayOutOfService(const std::exception& damage, std::string_view found_by);

    /// Whether damage was found in it, so that nothing is written to it nor copied of it again.
    std::atomic<bool> m_is_damaged = false;
    /// The game day of its last copy, by which the way back to a day's copy is named.
    std::string m_day;
    /// The file as the start found its pages sound (`Recovery::checked`).
    Json m_checked;
    /// What this opening of the store names its days' copies by, so that none takes the name of another server's,
    /// such as that of a copy of the folder that ran elsewhere.
    std::string m_run_tag;
    /// What the store names this opening of it by among its runs.
    std::string m_run;
    /// The days' copies of the server's own that are there, as far as this opening knows.
    std::vector<OwnDayCopy> m_day_copies;
    /// Held through each copy, while its judging goes on beside the store's users.
    std::mutex m_copying;
    std::unique_ptr<SqlDatabase> m_database;
    /// The row that the last statement of `Change` added, before the count of changes was written.
    int64_t m_last_insert_id = 0;
};

/// SHA-256, in hexadecimal.
std::string GetDigest(std::string_view bytes);
