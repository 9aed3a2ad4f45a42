#include "server/GameServer.h"

#include <fcntl.h>
#include <httplib.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include "base/Asio.h"
#include "base/Digest.h"
#include "base/Enum.h"
#include "base/Files.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/Text.h"
#include "base/Url.h"
#include "schema/AppDataUtil.h"
#include "schema/ServerPaths.h"
#include "schema/WireCipher.h"
#include "schema/realtime/AccountProof.h"
#include "server/AccountIds.h"
#include "server/CallServer.h"
#include "server/Catalog.h"
#include "server/Certificate.h"
#include "server/ConnectionPool.h"
#include "server/HeldEnds.h"
#include "server/Inquiries.h"
#include "server/Ports.h"
#include "server/Store.h"
#include "server/api/Api.h"
#include "server/api/RankedJudge.h"
#include "server/realtime/RealtimeServer.h"

namespace fs = std::filesystem;

namespace {

constexpr char LOOPBACK[] = "127.0.0.1";
constexpr char BUNDLE_PATH[] = "/bundles/";
constexpr char ACCOUNT_ID_PATH[] = "/qid";
constexpr char INQUIRY_PATH[] = "/inquiry/(game|account)";
constexpr char INQUIRY_COOKIE_PATH[] = "/inquiry";
/// One device id a line, of a profile that plays a final's administrator.
constexpr char CONVENTION_ADMIN_DEVICES[] = "convention-admin-devices";

constexpr char SESSION_COOKIE[] = "vorpa_session=local; path=/; Secure; HttpOnly";
constexpr char BINARY[] = "application/octet-stream";

/// Many times the largest call.
constexpr size_t MAX_BODY_SIZE = 256 << 10;
constexpr int FOUND = 302;
constexpr int SEE_OTHER = 303;
/// What a page that needs the store answers while the store is out of service.
constexpr int SERVICE_UNAVAILABLE = 503;
constexpr int NOT_FOUND = 404;

/// The server's time as each reply tells it, to the tick: the games run their battle clocks from it, and a clock read
/// to the second stood up to a second from another's.
std::string FormatServerDate(DateTime now) {
    return Format("{0}.{1:D7}", now.ToString(), now.Ticks() % TimeSpan::TICKS_PER_SECOND);
}

/// Connections are kept this long between requests, and for this many.
constexpr time_t KEEP_ALIVE_SECONDS = 1;
constexpr size_t KEEP_ALIVE_CALLS = 10'000;

/// The first threads are enough for every connection of a room's players, each with its download's files in flight,
/// and more; the pool grows past them under load, and cuts the slowest clients when that is not enough. Every request
/// of the game is sent at once, so that its handshake and request take milliseconds on the slowest line.
constexpr ConnectionPool::Limits CONNECTION_LIMITS{
    .first_threads = 48,
    .most_threads = 256,
    .most_waiting = 256,
    .idle_time = std::chrono::seconds(5),
    .request_time = std::chrono::seconds(10),
    .pressed_request_time = std::chrono::milliseconds(500),
};
/// Connections that the system accepts before the server takes them.
constexpr int LISTEN_BACKLOG = 1024;

/// The game's calls, each on a connection of its own, which waits without a thread: enough for every held end and a
/// crowd of callers besides, where the process may hold as many files. A call has as long for its request as a
/// connection of the pool has, a few seconds of it for its handshake, and its body is bounded as the pool's are.
constexpr size_t MOST_CALL_CONNECTIONS = 2 * HeldEnds::MOST;
constexpr size_t FEWEST_CALL_CONNECTIONS = 32;
/// Every player of this machine comes from one address, and a game answers the server's greeting within milliseconds,
/// so that far more than its players ever have at once still turn over in a moment under a crowd of handshakes left
/// half done, and a game's is never the one cut for a newcomer.
constexpr size_t MOST_HANDSHAKES_PER_ADDRESS = 512;
constexpr size_t MOST_HANDSHAKES = 1024;
constexpr auto HANDSHAKE_TIME = std::chrono::seconds(3);
/// A game answers the server's greeting, and sends its request once its handshake is done, within milliseconds of the
/// server's turn; a crowd that outnumbers the handshakes, none of which is cut before this, turns over once in it.
constexpr auto ANSWER_TIME = std::chrono::milliseconds(50);
/// The files that the server keeps beside the calls' and the pool's connections: the realtime rooms' players, as many
/// as the rooms take, and a few more for the store and its copies, the rooms' own sockets, the stand-ins' games, the
/// certificate and the content as they are read.
constexpr size_t FILES_KEPT_BESIDE_ROOMS = 64;
constexpr size_t FILES_KEPT = RealtimeServer::DEFAULT_MOST_CLIENTS + FILES_KEPT_BESIDE_ROOMS;

/// The calls' bounds within the files that the process may hold, beside the pool's connections and those it keeps.
CallServer::Limits GetCallLimits() {
    rlimit files{};
    const size_t allowed = getrlimit(RLIMIT_NOFILE, &files) == 0 ? files.rlim_cur : 1024;
    const size_t taken = CONNECTION_LIMITS.most_threads + CONNECTION_LIMITS.most_waiting + FILES_KEPT;
    const size_t most =
        std::clamp(allowed > taken ? allowed - taken : 0, FEWEST_CALL_CONNECTIONS, MOST_CALL_CONNECTIONS);
    return {.most_connections = most,
            .most_handshakes_per_address = std::min(MOST_HANDSHAKES_PER_ADDRESS, most / 2),
            .most_handshakes = std::min(MOST_HANDSHAKES, most / 2),
            .handshake_time = HANDSHAKE_TIME,
            .answer_time = ANSWER_TIME,
            .request_time = CONNECTION_LIMITS.request_time,
            .most_body = MAX_BODY_SIZE};
}

/// The threads that answer calls, which take turns under the call lock.
constexpr int CALL_WORKERS = 8;

/// How long a ranked battle's end is held back while its other players may still end it, well within the 40 s in
/// which the game gives up on a call; and how often its room is looked at meanwhile, for a player that left it.
constexpr auto ENDS_HELD_FOR =
    std::chrono::duration_cast<std::chrono::seconds>(std::chrono::duration<double>(Api::Judge::ENDS_HELD_SECONDS));
constexpr auto ROOM_LOOKED_AT_EVERY = std::chrono::milliseconds(200);

/// The pages that the game opens in the browser through the calls' address, which are the same for every player. The
/// inquiry pages are asked for with the device's identity in the query, which goes no further than here: the page
/// that answers has no query, and nothing writes one down.
constexpr std::pair<const char*, const char*> CALL_PAGES[] = {
    {"/web_News", "/web/1/news/index.html"},
    {"/web_Inquiry_Game", "/web/1/inquiry/game.html"},
    {"/web_Inquiry_Account", "/web/1/inquiry/account.html"},
};

/// How often the server decides the ranked battles whose deadlines have come, whether or not anyone calls: about as
/// often as the rooms would notice a player gone.
constexpr auto BATTLES_JUDGED_EVERY = std::chrono::milliseconds(500);

/// Random bytes of a stand-in's one-time password, within the sign-in page's 64 characters in hexadecimal.
constexpr int STAND_IN_PASSWORD_BYTES = 24;

/// What of a room may let a battle's held end be decided: who is in it, who left its battle or was taken out of it,
/// and whether it is over and has been long enough.
Json GetRoomState(const Api::RoomSource& rooms, int64_t room_id) {
    const Json room = rooms ? rooms(room_id) : Json();
    if (!room.IsObject()) return room;
    const Json& battle = room["battle"];
    return Json::MakeObject({{"members", room["members"]},
                             {"battle_members", battle["members"]},
                             {"removed", battle["removed"]},
                             {"over", battle.Find("over_seconds") != nullptr},
                             {"long_over", battle["over_seconds"].AsReal() >= Api::Judge::ENDS_AWAITED_SECONDS}});
}

/// Why a server can't use what another user of the machine owns, as one that runs as the machine's administrator, who
/// may open anything, otherwise would.
std::runtime_error AnotherUsers(const fs::path& path, const struct stat& status, const std::string& could) {
    return std::runtime_error(path.string() + ": belongs to another user of the machine (user id " +
                              std::to_string(status.st_uid) + "), who " + could +
                              "; the server starts once it is moved away");
}

/// Keeps a second server out of a data folder, by a lock on a file in its private folder, which only the server's user
/// can open, so that no other user of the machine can take it first. The holder writes its process id into the file,
/// for the servers that it keeps out. The system lets go of the lock when the process ends, however that happens.
class FolderLock {
public:
    explicit FolderLock(const fs::path& folder) {
        const fs::path secrets = folder / "private";
        MakePrivateFolder(secrets);
        struct stat status{};
        if (stat(secrets.c_str(), &status) == 0 && status.st_uid != geteuid())
            throw AnotherUsers(secrets, status, "could read and change what the server keeps there");
        const fs::path file = secrets / "server.lock";
        m_descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (m_descriptor < 0) throw std::runtime_error(file.string() + ": cannot be opened: " + std::strerror(errno));
        if (fstat(m_descriptor, &status) == 0 && status.st_uid != geteuid()) {
            close(m_descriptor);
            throw AnotherUsers(file, status, "could hold it and keep the server out");
        }
        if (flock(m_descriptor, LOCK_EX | LOCK_NB) == 0) {
            // A disk with no room for it only leaves the holder unnamed.
            const std::string holder = std::to_string(getpid()) + "\n";
            [[maybe_unused]] const bool named =
                ftruncate(m_descriptor, 0) == 0 &&
                pwrite(m_descriptor, holder.data(), holder.size(), 0) == static_cast<ssize_t>(holder.size());
            return;
        }
        const int failure = errno;
        const std::optional<int> holder = ReadHolder();
        close(m_descriptor);
        if (failure != EWOULDBLOCK)
            throw std::runtime_error(file.string() + ": cannot be locked: " + std::strerror(failure));
        throw std::runtime_error(folder.string() + ": another server" +
                                 (holder ? ", process " + std::to_string(*holder) + "," : "") +
                                 " is using this folder");
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() {
        // So that no server that it kept out is named after it has gone.
        [[maybe_unused]] const int emptied = ftruncate(m_descriptor, 0);
        close(m_descriptor);
    }

private:
    /// The process that holds the lock, as it wrote itself into the file; none while it has yet to.
    std::optional<int> ReadHolder() const {
        char text[32];
        const ssize_t read = pread(m_descriptor, text, sizeof text, 0);
        if (read <= 0) return std::nullopt;
        const std::optional<int> pid = ParseInt(Trim(std::string_view(text, static_cast<size_t>(read))));
        return pid && *pid > 0 ? pid : std::nullopt;
    }

    int m_descriptor;
};

/// The devices of the profiles that `./play --convention-admin` made administrators of the conventions' finals, one id
/// a line. A device's id signs in as its account, and the list makes accounts administrators, so it is its user's
/// alone: one that another user of the machine made or may change is refused, as the private folder is, and one that
/// they may only read, as an earlier `./play` left it, is narrowed as it is read.
class AdministratorList {
public:
    /// Throws std::runtime_error for a list that would be refused, so that it stops the server's start.
    explicit AdministratorList(fs::path file) : m_file(std::move(file)) { Read(); }

    /// None without a list; throws std::runtime_error for one that is refused or can't be read.
    std::vector<std::string> Read() const {
        // Not held up by a pipe in its place.
        const int descriptor = open(m_file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (descriptor < 0 && errno == ENOENT) return {};
        if (descriptor < 0) throw Unreadable(errno);
        const struct Closed {
            int descriptor;
            ~Closed() { close(descriptor); }
        } closed{descriptor};

        struct stat status{};
        if (fstat(descriptor, &status) != 0) throw Unreadable(errno);
        if (!S_ISREG(status.st_mode)) throw std::runtime_error(m_file.string() + ": is not a file");
        if (status.st_uid != geteuid()) throw AnotherUsers(m_file, status, COULD);
        constexpr mode_t OTHERS = S_IRWXG | S_IRWXO;
        if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
            char mode[8];
            std::snprintf(mode, sizeof mode, "%03o", static_cast<unsigned>(status.st_mode & ALLPERMS));
            throw std::runtime_error(m_file.string() + ": other users of the machine may change it (mode " + mode +
                                     "), who " + COULD +
                                     "; the server starts once it is its owner's alone (chmod 600) or moved away");
        }
        if ((status.st_mode & OTHERS) != 0 && fchmod(descriptor, status.st_mode & ALLPERMS & ~OTHERS) != 0)
            throw std::runtime_error(m_file.string() + ": cannot be kept to its owner: " + std::strerror(errno));

        Bytes text;
        char buffer[4096];
        for (ssize_t got; (got = read(descriptor, buffer, sizeof buffer)) != 0;) {
            if (got < 0 && errno != EINTR) throw Unreadable(errno);
            if (got > 0) text.append(buffer, static_cast<size_t>(got));
        }
        std::vector<std::string> devices;
        for (const std::string& line : Split(text, "\n")) {
            if (!line.empty()) devices.push_back(line);
        }
        return devices;
    }

private:
    static constexpr char COULD[] = "could make any device's account an administrator of the conventions' finals";

    std::runtime_error Unreadable(int failure) const {
        return std::runtime_error(m_file.string() + ": cannot be read: " + std::strerror(failure));
    }

    fs::path m_file;
};

/// The sign-in page's name for the browser that shows it, as its cookie keeps it: the device that a guess comes from,
/// which the page knows again once it has signed in to a name.
constexpr char DEVICE_COOKIE[] = "vorpa_id_device";
constexpr int DEVICE_BYTES = 16;

/// The browser that the page's cookie names, as `AccountIds::Caller` keeps it: a browser that brought none, or one not
/// of ours, is given a new one, for the pages under `path`.
AccountIds::Caller KnowBrowser(const httplib::Request& request, httplib::Response& response,
                               std::string_view path = ACCOUNT_ID_PATH) {
    AccountIds::Caller caller{.address = request.remote_addr};
    for (const std::string& cookie : Split(request.get_header_value("Cookie"), ";")) {
        const std::string pair(Trim(cookie));
        const std::string prefix = std::string(DEVICE_COOKIE) + "=";
        if (!pair.starts_with(prefix)) continue;
        const std::string device = pair.substr(prefix.size());
        if (device.size() == 2 * DEVICE_BYTES &&
            std::ranges::all_of(device, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
            caller.device = caller.browser = device;
            return caller;
        }
    }
    caller.browser = ToHex(MakeSecureRandomBytes(DEVICE_BYTES));
    response.set_header("Set-Cookie", std::string(DEVICE_COOKIE) + "=" + caller.browser + "; path=" +
                                          std::string(path) + "; Max-Age=31536000; Secure; HttpOnly; SameSite=Lax");
    return caller;
}

const char* GetMediaType(const fs::path& file) {
    if (file.extension() == ".html") return "text/html; charset=utf-8";
    return file.extension() == ".png" ? "image/png" : BINARY;
}

/// The fields of a query or of a form's post, each once: a second of the same name is not the game's.
AccountIds::Fields ReadFields(std::string_view text) {
    AccountIds::Fields fields;
    for (const std::string& pair : Split(text, "&")) {
        const size_t equals = pair.find('=');
        if (equals == std::string::npos) continue;
        const auto decode = [](std::string_view part) { return UnescapeUrl(ReplaceAll(part, "+", " ")); };
        fields.emplace(decode(std::string_view(pair).substr(0, equals)),
                       decode(std::string_view(pair).substr(equals + 1)));
    }
    return fields;
}

/// The query of the request as it came, undecoded.
std::string ReadQuery(const httplib::Request& request) {
    const size_t query = request.target.find('?');
    return query == std::string::npos ? std::string() : request.target.substr(query + 1);
}

void SendPage(const AccountIds::Page& page, httplib::Response& response) {
    response.status = page.status;
    response.set_header("Cache-Control", "no-store");
    response.set_content(page.html, "text/html; charset=utf-8");
}

void SendFile(const std::optional<fs::path>& file, httplib::Response& response) {
    if (const std::optional<Bytes> bytes = file ? ReadFile(*file) : std::nullopt) {
        response.set_content(*bytes, GetMediaType(*file));
    } else {
        response.status = NOT_FOUND;
    }
}

} // namespace

class GameServer::Host {
public:
    explicit Host(Options options);
    ~Host();

    void SetInterceptor(Interceptor interceptor) {
        const std::scoped_lock lock(m_mutex);
        m_interceptor = std::move(interceptor);
    }

    void SetRoomSource(Api::RoomSource rooms) {
        const std::scoped_lock lock(m_mutex, m_rooms_mutex);
        m_rooms = std::move(rooms);
    }

    std::string GetOrigin() const { return "https://" + std::string(LOOPBACK) + ":" + std::to_string(m_port); }
    std::string GetApiUrl() const {
        return "https://" + std::string(LOOPBACK) + ":" + std::to_string(m_calls->GetPort()) + ServerPaths::API;
    }
    const fs::path& GetCaFile() const { return m_certificate.certificate_file; }
    fs::path GetClientSettingsFile() const { return m_options.data_folder / "client-settings.json"; }
    const std::vector<std::string>& GetStartNotices() const { return m_recovery.notices; }
    void ForgetStartNotices() const { Store::ForgetNotices(GetStoreFile()); }
    Json GetUserSummary(int64_t user_id);
    Json Follow(int64_t user_id, int64_t follow_user_id);
    bool ProvesAccount(int64_t user_id, int client_id, std::string_view proof);
    bool MayHostFinal(int64_t user_id);
    bool MayPlayFinal(int64_t user_id);
    std::vector<Api::StandIn> KeepStandIns(int count, std::span<const Api::StandInLook> looks);
    std::string RenewStandInPassword(const Api::StandIn& stand_in);
    bool MayStandInPlay(const Api::StandIn& stand_in, int ingame_type, int compe_race_id, int ranking_method);

private:
    int Bind();
    std::map<std::string, std::string> GetConstants() const;
    void AddRoutes();
    /// The handler, whose damage met in the store takes it out of service, answered as a server under maintenance.
    httplib::Server::Handler OutOfServiceOnDamage(httplib::Server::Handler handler);
    /// Handlers that start once their request has been read whole, whose time is their own, not their client's.
    void Get(const std::string& pattern, httplib::Server::Handler handler);
    void Post(const std::string& pattern, httplib::Server::Handler handler);
    void WriteClientSettings();
    std::string GetAccountIdClient();
    fs::path GetStoreFile() const { return m_options.data_folder / "private" / "server.db"; }
    void BackUp();
    void KeepBackingUp(const std::stop_token& stop);
    /// Decides the ranked battles whose time has come, and wakes the ends held for them.
    void DecideDueBattles();
    void KeepJudging(const std::stop_token& stop);

    DateTime GetNow() const { return m_options.get_utc_now() + AppDataConst::SERVER_TIME_ZONE; }
    /// The game day of the server's clock, as the daily resets count it, as "yyyy-MM-dd".
    std::string GetGameDay() const {
        return AppDataUtil::GetDayOriginDateTime(m_day_origin_hour, GetNow()).ToString("yyyy-MM-dd");
    }
    std::optional<Json> DecodeParams(std::string_view body) const;

    /// A call on its way to its answer, through the workers and any hold.
    struct PendingCall {
        std::string api;
        std::optional<Json> params;
        std::string address;
        CallServer::Reply reply;
        /// When it came, by the server's clock: a busy store may keep it waiting for its turn a while.
        DateTime came;
        std::chrono::steady_clock::time_point held_until;
        std::unique_ptr<HeldEnds::Hold> hold;
    };
    /// The calls' own server, on the port of its last start if that is free.
    std::unique_ptr<CallServer> ListenForCalls();
    /// On the calls' server's thread: hands the call to the workers.
    void OnCall(CallServer::Request request, CallServer::Reply reply);
    /// Answers the call, under the call lock, and holds it if its answer awaits others' calls and there is a place
    /// for it; the hold counts its battle's changes from this answer on.
    Interception Answer(PendingCall& call);
    /// Answers the call, on a worker, and has it asked again while its answer awaits others' calls, until they came or
    /// it waited enough; the connection waits meanwhile, and no thread does.
    void AnswerOnceSettled(const std::shared_ptr<PendingCall>& call);
    void Send(PendingCall& call, const Interception& answer);
    /// Marks the accounts of the devices that `./play --convention-admin` listed, as they come to ask.
    void MarkListedAdministrators();

    const Options m_options;
    const FolderLock m_lock{m_options.data_folder};
    const AdministratorList m_administrators{m_options.data_folder / CONVENTION_ADMIN_DEVICES};
    const WireCipher m_cipher = WireCipher::FromSettings();
    const Certificate m_certificate = Certificate::InFolder(m_options.data_folder);
    /// Outlives the listener, which hands it its connections.
    ConnectionPool m_pool{CONNECTION_LIMITS};
    int m_listen_socket = -1;
    httplib::SSLServer m_http{m_certificate.certificate_file.c_str(), m_certificate.key_file.c_str()};
    const int m_port = Bind();

    std::mutex m_mutex; ///< Calls are answered one at a time.
    /// The hour at which the game day begins, by which the store keeps its days' copies from its start on.
    const int m_day_origin_hour =
        ParseInt(Catalog::ReadConstant(m_options.content_folder, m_options.constants, "day_origin_hour")).value_or(0);
    const Store::Recovery m_recovery = Store::Recover(GetStoreFile(), Api::HasMovedFrom, GetGameDay());
    Store m_store{GetStoreFile()};
    Catalog m_catalog;
    const Api::House m_house{
        .has_store = m_options.has_store, .draw_seed = m_options.draw_seed, .skip_tutorial = m_options.skip_tutorial};
    Interceptor m_interceptor;
    Api::RoomSource m_rooms;
    /// Held ends look at their rooms without the call lock, under this one, which a new source takes too: none asks
    /// the rooms once they have gone.
    std::mutex m_rooms_mutex;
    /// What of the room may let a held end's battle be decided (GetRoomState).
    Json GetHeldRoomState(int64_t room_id) {
        const std::scoped_lock lock(m_rooms_mutex);
        return GetRoomState(m_rooms, room_id);
    }
    AccountIds::Desk m_account_ids;
    AccountIds::Guesses m_inquiries; ///< Those kept lately.
    Api::NewAccounts m_new_accounts;
    /// The ranked battles that the judging step has found it cannot decide, told once each; under `m_mutex`.
    std::set<int64_t> m_undecidable;

    /// What the rooms read on their own thread: a connection to the store and a copy of the content of their own,
    /// under a lock of their own, so that no room waits while a call holds the server's.
    struct RoomsView {
        std::mutex mutex;
        Store store;
        Catalog catalog;
    };
    RoomsView m_rooms_view{.store = Store(GetStoreFile()), .catalog = m_catalog};
    /// What `read` gives of the rooms' view, or `otherwise` when the store can't answer now, which is logged.
    template <typename T>
    T ReadForRooms(T otherwise, const std::function<T(Store&, Catalog&)>& read);
    /// What `use` gives of the store for the stand-ins, under the server's lock; damage met in it takes the store out
    /// of service before it reaches the stand-ins, which try again later.
    template <typename T>
    T UseForStandIns(std::string_view what, const std::function<T()>& use);
    HeldEnds m_held_ends{[this](int64_t room_id) { return GetHeldRoomState(room_id); }, ROOM_LOOKED_AT_EVERY};
    asio::thread_pool m_workers{CALL_WORKERS};
    std::unique_ptr<CallServer> m_calls;
    /// Calls that an interceptor stalls, cut as the server stops.
    std::mutex m_stalled_mutex;
    std::vector<CallServer::Reply> m_stalled;
    std::atomic<bool> m_stopping = false;

    std::jthread m_listener;
    std::jthread m_keeper;
    std::jthread m_judge;
};

GameServer::Host::Host(Options options)
    : m_options(std::move(options)),
      m_catalog(m_options.content_folder, m_options.data_folder, m_store, GetNow(), GetConstants()) {
    m_store.StartFrom(m_recovery);
    m_store.Transact([this] {
        for (const int64_t user_id : m_options.convention_administrators)
            Api::MarkConventionAdministrator(m_store, user_id);
    });
    m_calls = ListenForCalls();
    AddRoutes();
    WriteClientSettings();
    BackUp();
    m_keeper = std::jthread([this](const std::stop_token& stop) { KeepBackingUp(stop); });
    m_judge = std::jthread([this](const std::stop_token& stop) { KeepJudging(stop); });
    m_listener = std::jthread([this] { m_http.listen_after_bind(); });

    // Until it runs, it would not hear that it is to stop.
    while (!m_http.is_running()) std::this_thread::yield();
}

GameServer::Host::~Host() {
    // Held ends are answered as they stand, the calls that run end their work, calls that stall end, and connections
    // are cut however far their clients got, all before the store closes.
    m_stopping = true;
    m_held_ends.Stop();
    m_workers.join();
    {
        const std::scoped_lock lock(m_stalled_mutex);
        m_stalled.clear();
    }
    m_calls.reset();
    m_pool.Stop();
    m_http.stop();
    // The last copy is the store as the server leaves it, so that the next start knows any change made to it
    // meanwhile for another's.
    for (std::jthread* thread : {&m_judge, &m_keeper}) {
        thread->request_stop();
        if (thread->joinable()) thread->join();
    }
    BackUp();
    try {
        ForgetStartNotices();
    } catch (const std::exception& error) {
        Log::Error(error.what());
    }
}

std::unique_ptr<CallServer> GameServer::Host::ListenForCalls() {
    const fs::path port_file = m_options.data_folder / "api-port";
    CallServer::Options options{.certificate_file = m_certificate.certificate_file,
                                .key_file = m_certificate.key_file,
                                .address = LOOPBACK,
                                .limits = GetCallLimits()};
    const auto on_call = [this](CallServer::Request request, CallServer::Reply reply) {
        OnCall(std::move(request), std::move(reply));
    };
    std::unique_ptr<CallServer> calls;
    // A port of our own kind that another program has taken since is given up for any.
    if (const int remembered = ParseInt(ReadFile(port_file).value_or("")).value_or(0); Ports::IsUserPort(remembered)) {
        options.port = remembered;
        try {
            calls = std::make_unique<CallServer>(options, on_call);
        } catch (const std::runtime_error&) {
        }
    }
    if (!calls) {
        options.port = 0;
        calls = std::make_unique<CallServer>(options, on_call);
    }
    if (!WriteFile(port_file, std::to_string(calls->GetPort())))
        throw std::runtime_error(port_file.string() + ": cannot be written");
    return calls;
}

void GameServer::Host::BackUp() {
    // The calls wait while the store is copied, which is one state of it, and go on while the copy is judged and kept.
    std::unique_lock lock(m_mutex);
    try {
        m_store.BackUp(GetGameDay(), Api::HasMovedFrom, [&] {
            lock.unlock();
            if (m_options.on_store_copied) m_options.on_store_copied();
        });
    } catch (const std::exception& error) {
        Log::Error(GetStoreFile().string() + ": no copy was made, and the last good one stays: " + error.what());
    }
}

void GameServer::Host::KeepBackingUp(const std::stop_token& stop) {
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait_for(lock, stop, m_options.backup_interval, [&] { return stop.stop_requested(); });
        if (stop.stop_requested()) return;
        BackUp();
    }
}

void GameServer::Host::DecideDueBattles() {
    Api::DueBattles due;
    {
        const std::scoped_lock lock(m_mutex);
        try {
            due = Api::DecideDueBattles(m_store, m_catalog, GetNow(), m_rooms);
        } catch (const std::exception& error) {
            Log::Error(std::string("deciding the ranked battles that are due: ") + error.what());
        }
        for (const auto& [battle_id, why] : due.failed) {
            if (m_undecidable.insert(battle_id).second)
                Log::Error("ranked battle " + std::to_string(battle_id) +
                           " can't be decided, and is tried again: " + why);
        }
        for (const int64_t battle_id : due.decided) m_undecidable.erase(battle_id);
    }
    m_held_ends.Touch(due.decided);
}

void GameServer::Host::KeepJudging(const std::stop_token& stop) {
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait_for(lock, stop, BATTLES_JUDGED_EVERY, [&] { return stop.stop_requested(); });
        if (stop.stop_requested()) return;
        DecideDueBattles();
    }
}

int GameServer::Host::Bind() {
    if (!m_http.is_valid()) throw std::runtime_error(GetCaFile().string() + ": is damaged; delete it to get a new one");

    ConnectionPool::Watch(*m_http.ssl_context());
    // The library's own options would let two servers share a port.
    m_http.set_socket_options([this](socket_t socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        m_listen_socket = socket;
    });
    m_http.set_tcp_nodelay(true);

    // The addresses are in the table "constant", so clients fetch nothing as long as the port stays.
    const fs::path port_file = m_options.data_folder / "port";
    int port = m_options.port;
    if (port == 0) {
        // Only a port of our own kind is remembered: one that can't be read, or that is the system's, is forgotten.
        port = ParseInt(ReadFile(port_file).value_or("")).value_or(0);
        if (!Ports::IsUserPort(port)) port = 0;
    }
    if (port == 0 || !m_http.bind_to_port(LOOPBACK, port)) {
        if (m_options.port != 0) throw std::runtime_error("port " + std::to_string(port) + " is not free");
        port = m_http.bind_to_any_port(LOOPBACK);
    }
    if (port <= 0) throw std::runtime_error("there is no free port");
    // The library's own backlog is a handful, which a crowd of clients that connect at once overflows.
    listen(m_listen_socket, LISTEN_BACKLOG);
    if (!WriteFile(port_file, std::to_string(port)))
        throw std::runtime_error(port_file.string() + ": cannot be written");
    return port;
}

std::map<std::string, std::string> GameServer::Host::GetConstants() const {
    std::map<std::string, std::string> constants = m_options.constants;
    constants["asset_bundle_url"] = GetOrigin() + BUNDLE_PATH;
    constants["web_base_url"] = GetOrigin() + "/";
    return constants;
}

template <typename T>
T GameServer::Host::ReadForRooms(T otherwise, const std::function<T(Store&, Catalog&)>& read) {
    const std::scoped_lock lock(m_rooms_view.mutex);
    try {
        return read(m_rooms_view.store, m_rooms_view.catalog);
    } catch (const std::exception& error) {
        // Another connection may hold the file for longer than even a read waits (`Store::BUSY_WAIT`), which is no
        // damage; damage that this connection runs into is the store's, whichever connection met it.
        if (!m_store.TakesOutOfService(error, "the rooms' reading of it"))
            Log::Error(GetStoreFile().string() + ": the rooms could not read it: " + error.what());
        return otherwise;
    }
}

Json GameServer::Host::GetUserSummary(int64_t user_id) {
    return ReadForRooms<Json>(Json::MakeObject(),
                              [&](Store& store, Catalog&) { return Api::GetSummary(store, user_id); });
}

Json GameServer::Host::Follow(int64_t user_id, int64_t follow_user_id) {
    const std::scoped_lock lock(m_mutex);
    return Api::Follow(m_store, m_catalog, user_id, follow_user_id, GetNow());
}

bool GameServer::Host::ProvesAccount(int64_t user_id, int client_id, std::string_view proof) {
    return ReadForRooms<bool>(false, [&](Store& store, Catalog&) {
        const std::optional<Store::Account> account = store.FindAccount(user_id);
        // An account that never signed in has no session to prove.
        if (!account || account->token_digest.empty()) return false;
        return IsSameSecret(AccountProof::Make(account->token_digest, client_id, user_id), proof);
    });
}

bool GameServer::Host::MayHostFinal(int64_t user_id) {
    return ReadForRooms<bool>(
        false, [&](Store& store, Catalog& catalog) { return Api::MayHostFinal(store, catalog, GetNow(), user_id); });
}

bool GameServer::Host::MayPlayFinal(int64_t user_id) {
    return ReadForRooms<bool>(
        false, [&](Store& store, Catalog& catalog) { return Api::MayPlayFinal(store, catalog, GetNow(), user_id); });
}

template <typename T>
T GameServer::Host::UseForStandIns(std::string_view what, const std::function<T()>& use) {
    const std::scoped_lock lock(m_mutex);
    try {
        return use();
    } catch (const std::exception& error) {
        m_store.TakesOutOfService(error, what);
        throw;
    }
}

std::vector<Api::StandIn> GameServer::Host::KeepStandIns(int count, std::span<const Api::StandInLook> looks) {
    return UseForStandIns<std::vector<Api::StandIn>>("the keeping of the stand-ins' accounts", [&] {
        return Api::KeepStandIns(m_store, m_catalog, GetNow(), count, looks);
    });
}

bool GameServer::Host::MayStandInPlay(const Api::StandIn& stand_in, int ingame_type, int compe_race_id,
                                      int ranking_method) {
    // The rank stadium lets every stand-in in, as it does every player of its rank.
    if (ingame_type != ToInt(AppDataConst::eIngameType::Compe)) return true;
    return UseForStandIns<bool>("a stand-in's entry to a qualifier", [&] {
        bool may = false;
        m_store.Transact([&] {
            may = Api::MayEnterQualifier(m_store, m_catalog, GetNow(), stand_in.user_id, compe_race_id,
                                         static_cast<AppDataConst::eRankingMethod>(ranking_method));
        });
        return may;
    });
}

std::string GameServer::Host::RenewStandInPassword(const Api::StandIn& stand_in) {
    std::string password = ToHex(MakeSecureRandomBytes(STAND_IN_PASSWORD_BYTES));
    const AccountIds::Secret secret = AccountIds::MakeSecret(password);
    UseForStandIns<void>("the renewal of a stand-in's password", [&] {
        m_store.Transact([&] { AccountIds::Keep(m_store, stand_in.id_name, secret, stand_in.user_id); });
    });
    return password;
}

namespace {

httplib::Server::Handler MeetingDeadline(httplib::Server::Handler handler) {
    return [handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
        ConnectionPool::OnRequest();
        handler(request, response);
    };
}

} // namespace

httplib::Server::Handler GameServer::Host::OutOfServiceOnDamage(httplib::Server::Handler handler) {
    return [this, handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
        try {
            handler(request, response);
        } catch (const std::exception& error) {
            if (!m_store.TakesOutOfService(error, "the page " + request.path)) throw;
            response = httplib::Response();
            response.status = SERVICE_UNAVAILABLE;
        }
    };
}

void GameServer::Host::Get(const std::string& pattern, httplib::Server::Handler handler) {
    m_http.Get(pattern, MeetingDeadline(OutOfServiceOnDamage(std::move(handler))));
}

void GameServer::Host::Post(const std::string& pattern, httplib::Server::Handler handler) {
    m_http.Post(pattern, MeetingDeadline(OutOfServiceOnDamage(std::move(handler))));
}

void GameServer::Host::AddRoutes() {
    using httplib::Request;
    using httplib::Response;

    // A download keeps its connections for its next files, which it asks for a few frames apart, where a new one
    // costs a handshake. An idle connection holds a thread until it times out, so the wait is short, and the pool
    // cuts it sooner when others wait.
    m_http.set_keep_alive_max_count(KEEP_ALIVE_CALLS);
    m_http.set_keep_alive_timeout(KEEP_ALIVE_SECONDS);
    m_http.new_task_queue = m_pool.Lend();
    m_http.set_logger([](const Request&, const Response&) { ConnectionPool::OnReplied(); });
    m_http.set_payload_max_length(MAX_BODY_SIZE);

    Get(ServerPaths::TABLE_FILES + std::string(R"(/\d{1,10}/(\w{1,64})\.db)"),
        [this](const Request& request, Response& response) {
            SendFile(m_catalog.FindTableFile(request.matches[1]), response);
        });
    Get(BUNDLE_PATH + std::string("(.{1,255})"), [this](const Request& request, Response& response) {
        SendFile(m_catalog.FindBundleFile(request.matches[1]), response);
    });

    // The pages that the game opens through the calls' address, which may also be asked for here.
    for (const auto& [path, page] : CALL_PAGES) {
        Get(ServerPaths::API + std::string(path),
            [page](const Request&, Response& response) { response.set_redirect(page); });
    }

    // The account-id service's sign-in page, which the game opens in the browser, and the pages that its posts made,
    // at the same address, to which a form that one shows posts again.
    Get(ACCOUNT_ID_PATH, [this](const Request& request, Response& response) {
        const AccountIds::Fields query = ReadFields(ReadQuery(request));
        const AccountIds::Caller caller = KnowBrowser(request, response);
        const std::scoped_lock lock(m_mutex);
        AccountIds::Page page;
        if (query.contains("answer")) {
            page = AccountIds::ShowAnswer(m_account_ids, GetNow(), query, caller);
        } else {
            m_store.Transact([&] { page = AccountIds::Show(m_store, m_account_ids, GetNow(), query, caller); });
        }
        SendPage(page, response);
    });
    // A post is answered with a redirect to the page that it made, under the lock, so that the browser's Back and
    // Reload send nothing again; a browser that keeps no cookie, which could not fetch it, is answered at once.
    const auto answer_post = [this](AccountIds::Page page, const AccountIds::Caller& caller, Response& response) {
        if (caller.device.empty()) return SendPage(page, response);
        const std::string id = m_account_ids.answers.Keep(caller, std::move(page), GetNow());
        response.set_header("Cache-Control", "no-store");
        response.set_redirect(std::string(ACCOUNT_ID_PATH) + "?answer=" + id, SEE_OTHER);
    };
    // The password is stretched between the two steps, outside the lock, which every other call would wait on.
    Post(ACCOUNT_ID_PATH, [this, answer_post](const Request& request, Response& response) {
        const AccountIds::Fields form = ReadFields(request.body);
        const AccountIds::Caller caller = KnowBrowser(request, response);
        AccountIds::Attempt attempt;
        {
            const std::scoped_lock lock(m_mutex);
            m_store.Transact(
                [&] { attempt = AccountIds::BeginSignIn(m_store, m_account_ids, GetNow(), form, caller); });
            if (attempt.answer) return answer_post(*attempt.answer, caller, response);
        }
        const auto password = form.find("password");
        const AccountIds::Secret given = AccountIds::MakeSecret(password->second, attempt.stored.salt);
        const std::scoped_lock lock(m_mutex);
        AccountIds::Page page;
        m_store.Transact([&] { page = AccountIds::EndSignIn(m_store, m_account_ids, GetNow(), attempt, given); });
        answer_post(std::move(page), caller, response);
    });

    // The first folder is the pages' version, of which there is only one.
    Get("/web/[^/]{1,64}/(.{1,255})", [this](const Request& request, Response& response) {
        const std::string page = request.matches[1];
        if (!IsContainedPath(page)) return SendFile(std::nullopt, response);
        const fs::path file = m_options.content_folder / "web" / page;
        const bool is_gacha = page.starts_with("gacha/");
        const bool is_inquiry = page.starts_with("inquiry/");
        if (!is_gacha && !is_inquiry) return SendFile(file, response);

        const std::optional<Bytes> html = ReadFile(file);
        if (!html) return SendFile(std::nullopt, response);
        response.set_header("Cache-Control", "no-store");
        if (is_inquiry) {
            // Their way to the form, which the browser opens, is an address of this server.
            return response.set_content(ReplaceAll(*html, "[web_base_url]", GetOrigin() + "/"), GetMediaType(file));
        }
        const std::scoped_lock lock(m_mutex);
        response.set_content(Api::ShowGachaPage(m_catalog, GetNow(), page, *html), GetMediaType(file));
    });

    // The support desk's form, which the inquiry pages open in the browser.
    // Its cookie names the browser, whose inquiries are counted as well as its address's.
    Get(INQUIRY_PATH, [](const Request& request, Response& response) {
        KnowBrowser(request, response, INQUIRY_COOKIE_PATH);
        SendPage(Inquiries::ShowForm(*Inquiries::FindTopic(request.matches[1].str())), response);
    });
    Post(INQUIRY_PATH, [this](const Request& request, Response& response) {
        const Inquiries::eTopic topic = *Inquiries::FindTopic(request.matches[1].str());
        const AccountIds::Fields form = ReadFields(request.body);
        const AccountIds::Caller caller = KnowBrowser(request, response, INQUIRY_COOKIE_PATH);
        const std::scoped_lock lock(m_mutex);
        AccountIds::Page page;
        m_store.Transact([&] { page = Inquiries::Take(m_store, m_inquiries, GetNow(), topic, form, caller); });
        SendPage(page, response);
    });
}

std::string GameServer::Host::GetAccountIdClient() {
    const std::scoped_lock lock(m_mutex);
    std::string client_id;
    m_store.Transact([&] {
        AccountIds::Prepare(m_store, GetNow());
        client_id = AccountIds::GetClientId(m_store);
    });
    return client_id;
}

void GameServer::Host::WriteClientSettings() {
    const Json network = Json::MakeObject({
        {"ca_file", GetCaFile().string()},
        {"api_url", GetApiUrl()},
        {"review_api_url", GetApiUrl()},
        {"db_host", GetOrigin()},
        {"review_db_host", GetOrigin()},
        {"account_id_url", GetOrigin() + ACCOUNT_ID_PATH},
        {"account_id_client", GetAccountIdClient()},
    });
    if (!WriteFile(GetClientSettingsFile(), Json::MakeObject({{"network", network}}).Dump(2) + "\n")) {
        throw std::runtime_error(GetClientSettingsFile().string() + ": cannot be written");
    }
}

std::optional<Json> GameServer::Host::DecodeParams(std::string_view body) const {
    constexpr std::string_view FIELD = "param=";
    if (!body.starts_with(FIELD)) return std::nullopt;

    const std::optional<std::string> text = m_cipher.DecodeBody(UnescapeUrl(body.substr(FIELD.size())));
    const std::optional<Json> params = text ? Json::Parse(*text) : std::nullopt;
    return params && params->IsObject() ? params : std::nullopt;
}

void GameServer::Host::OnCall(CallServer::Request request, CallServer::Reply reply) {
    if (m_stopping) return reply.Cut();
    if (!request.path.starts_with(ServerPaths::API)) return reply.Send({.status = NOT_FOUND});
    const std::string api = request.path.substr(std::string_view(ServerPaths::API).size());
    if (request.method == "GET") {
        const auto page = std::ranges::find(CALL_PAGES, api, [](const auto& pair) { return std::string(pair.first); });
        if (page == std::end(CALL_PAGES)) return reply.Send({.status = NOT_FOUND});
        return reply.Send({.status = FOUND, .headers = {{"Location", GetOrigin() + page->second}}});
    }
    const bool is_call =
        request.method == "POST" && api.size() >= 2 && api.size() <= 65 && api[0] == '/' &&
        std::ranges::all_of(api.substr(1), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
    if (!is_call) return reply.Send({.status = NOT_FOUND});

    auto call =
        std::make_shared<PendingCall>(PendingCall{.api = api.substr(1),
                                                  .address = std::move(request.remote_address),
                                                  .reply = std::move(reply),
                                                  .came = GetNow(),
                                                  .held_until = std::chrono::steady_clock::now() + ENDS_HELD_FOR});
    asio::post(m_workers, [this, call, body = std::move(request.body)] {
        call->params = DecodeParams(body);
        AnswerOnceSettled(call);
    });
}

void GameServer::Host::AnswerOnceSettled(const std::shared_ptr<PendingCall>& call) {
    const Interception answer = Answer(*call);
    const Json* reply = std::get_if<Json>(&answer);
    // An end that isn't held hears at once that its battle is not decided yet: a copy of one that is, one past the
    // bounds, and every end once the server is told to stop, which decides nothing.
    if (!reply || !call->hold || std::chrono::steady_clock::now() >= call->held_until || m_stopping)
        return Send(*call, answer);
    // Asked again once its battle has changed, or its room, which is looked at without the call lock.
    Json room = GetHeldRoomState(call->hold->GetAwaited().room_id);
    m_held_ends.Wait(*call->hold, std::move(room), call->held_until, [this, call, held = *reply](bool ask_again) {
        asio::post(m_workers, [this, call, held, ask_again] {
            if (ask_again) return AnswerOnceSettled(call);
            Send(*call, held);
        });
    });
}

GameServer::Interception GameServer::Host::Answer(PendingCall& call) {
    const std::scoped_lock lock(m_mutex);
    const DateTime now = GetNow();

    if (call.api == "CompeList") MarkListedAdministrators();
    Interception answer = call.params && m_interceptor ? m_interceptor(call.api, *call.params) : Proceed();
    if (std::holds_alternative<Proceed>(answer)) {
        if (!call.params) {
            answer = Api::MakeReply(Api::BAD_REQUEST);
        } else {
            Api::Answered answered =
                Api::AnswerCall(call.api, *call.params, m_store, m_catalog, now, m_rooms, m_house,
                                {.address = call.address, .new_accounts = &m_new_accounts, .sent_at = call.came});
            // Under the lock, so that no other call changes the battle between this answer and its hold.
            m_held_ends.Touch(answered.touched_battles);
            if (const auto& awaited = answered.awaiting_others; !awaited) {
                call.hold.reset();
            } else if (call.hold && call.hold->GetAwaited() == *awaited) {
                m_held_ends.See(*call.hold);
            } else {
                call.hold = m_held_ends.Take(*awaited);
            }
            answer = std::move(answered.reply);
        }
    } else {
        call.hold.reset();
    }
    if (Json* reply = std::get_if<Json>(&answer); reply && !reply->Find("server_date"))
        reply->Set("server_date", FormatServerDate(now));
    return answer;
}

void GameServer::Host::Send(PendingCall& call, const Interception& answer) {
    call.hold.reset();
    const std::pair<std::string, std::string> cookie{"Set-Cookie", SESSION_COOKIE};
    if (const Json* reply = std::get_if<Json>(&answer)) {
        return call.reply.Send(
            {.headers = {cookie}, .content_type = "text/plain", .body = m_cipher.EncodeBody(reply->Dump())});
    }
    if (const RawBody* raw = std::get_if<RawBody>(&answer))
        return call.reply.Send({.headers = {cookie}, .content_type = "text/plain", .body = raw->text});
    if (std::holds_alternative<Stall>(answer)) {
        const std::scoped_lock lock(m_stalled_mutex);
        if (!m_stopping) return m_stalled.push_back(call.reply);
    }
    call.reply.Cut();
}

void GameServer::Host::MarkListedAdministrators() {
    std::vector<std::string> listed;
    try {
        listed = m_administrators.Read();
    } catch (const std::runtime_error& error) {
        // Changed since the start: nobody is made an administrator by it.
        Log::Error(error.what());
        return;
    }
    try {
        m_store.Transact([&] {
            for (const std::string& uuid : listed) {
                if (const auto account = m_store.FindAccountOfDevice(GetDigest(uuid)))
                    Api::MarkConventionAdministrator(m_store, account->user_id);
            }
        });
    } catch (const std::exception& error) {
        // Marked once the store takes changes again; the call itself is answered as it can be.
        if (!m_store.TakesOutOfService(error, "the marking of the convention's administrators")) throw;
    }
}

std::function<DateTime()> GameServer::MakeClockFrom(const std::string& start) {
    const std::optional<DateTime> origin = DateTime::Parse(start);
    if (!origin) throw std::runtime_error("the clock takes a time as \"yyyy-MM-dd HH:mm:ss\"");
    return [origin = *origin, since = std::chrono::steady_clock::now()] {
        const std::chrono::duration<double> passed = std::chrono::steady_clock::now() - since;
        return origin + TimeSpan::FromSeconds(passed.count());
    };
}

std::function<DateTime()> GameServer::MakeDrivenClock(std::function<DateTime()> clock, std::function<double()> ahead) {
    struct Latest {
        std::mutex mutex;
        std::optional<DateTime> told;
    };
    return [clock = std::move(clock), ahead = std::move(ahead), latest = std::make_shared<Latest>()] {
        const double told = ahead();
        const double seconds = std::isnan(told) ? 0.0 : std::clamp(told, 0.0, MOST_SECONDS_AHEAD);
        const DateTime now = clock() + TimeSpan::FromSeconds(seconds);
        const std::scoped_lock lock(latest->mutex);
        if (!latest->told || *latest->told < now) latest->told = now;
        return *latest->told;
    };
}

std::function<double()> GameServer::ReadSecondsAhead(fs::path file) {
    struct Cache {
        std::mutex mutex;
        std::chrono::steady_clock::time_point read;
        double seconds = 0;
    };
    constexpr auto READ_AGAIN = std::chrono::milliseconds(20);
    return [file = std::move(file), cache = std::make_shared<Cache>(), READ_AGAIN] {
        const std::scoped_lock lock(cache->mutex);
        const auto now = std::chrono::steady_clock::now();
        if (now - cache->read < READ_AGAIN) return cache->seconds;
        cache->read = now;
        std::ifstream in(file);
        double seconds = 0;
        if (in >> seconds) cache->seconds = seconds;
        return cache->seconds;
    };
}

GameServer::GameServer(Options options) {
    options.data_folder = fs::absolute(options.data_folder);
    m_host = std::make_unique<Host>(std::move(options));
}

GameServer::~GameServer() = default;

void GameServer::SetInterceptor(Interceptor interceptor) {
    m_host->SetInterceptor(std::move(interceptor));
}

const std::vector<std::string>& GameServer::GetStartNotices() const {
    return m_host->GetStartNotices();
}

void GameServer::ForgetStartNotices() const {
    m_host->ForgetStartNotices();
}

std::string GameServer::GetApiUrl() const {
    return m_host->GetApiUrl();
}

std::string GameServer::GetOrigin() const {
    return m_host->GetOrigin();
}

fs::path GameServer::GetCaFile() const {
    return m_host->GetCaFile();
}

Json GameServer::GetUserSummary(int64_t user_id) const {
    return m_host->GetUserSummary(user_id);
}

Json GameServer::Follow(int64_t user_id, int64_t follow_user_id) const {
    return m_host->Follow(user_id, follow_user_id);
}

bool GameServer::ProvesAccount(int64_t user_id, int client_id, std::string_view proof) const {
    return m_host->ProvesAccount(user_id, client_id, proof);
}

bool GameServer::MayHostFinal(int64_t user_id) const {
    return m_host->MayHostFinal(user_id);
}

bool GameServer::MayPlayFinal(int64_t user_id) const {
    return m_host->MayPlayFinal(user_id);
}

std::vector<Api::StandIn> GameServer::KeepStandIns(int count, std::span<const Api::StandInLook> looks) const {
    return m_host->KeepStandIns(count, looks);
}

bool GameServer::MayStandInPlay(const Api::StandIn& stand_in, int ingame_type, int compe_race_id,
                                int ranking_method) const {
    return m_host->MayStandInPlay(stand_in, ingame_type, compe_race_id, ranking_method);
}

std::string GameServer::RenewStandInPassword(const Api::StandIn& stand_in) const {
    return m_host->RenewStandInPassword(stand_in);
}

void GameServer::SetRoomSource(Api::RoomSource rooms) const {
    m_host->SetRoomSource(std::move(rooms));
}

void GameServer::ServeRooms(RealtimeServer& rooms) const {
    SetRoomSource([&rooms](int64_t room_id) { return rooms.ReportRoom(room_id); });
    rooms.SetProfileSource([this](int64_t user_id) { return GetUserSummary(user_id); });
    rooms.SetFollowSink([this](int64_t user_id, int64_t follow_user_id) { return Follow(user_id, follow_user_id); });
    rooms.SetAccountCheck([this](int64_t user_id, int client_id, std::string_view proof) {
        return ProvesAccount(user_id, client_id, proof);
    });
    rooms.SetFinalHostCheck([this](int64_t user_id) { return MayHostFinal(user_id); });
    rooms.SetFinalPlayerCheck([this](int64_t user_id) { return MayPlayFinal(user_id); });
}

fs::path GameServer::GetClientSettingsFile() const {
    return m_host->GetClientSettingsFile();
}
