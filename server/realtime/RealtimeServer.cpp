#include "server/realtime/RealtimeServer.h"

#include <algorithm>
#include <array>
#include <deque>
#include <limits>
#include <list>
#include <optional>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "base/Asio.h"
#include "base/DateTime.h"
#include "base/Digest.h"
#include "base/Format.h"
#include "base/Log.h"
#include "schema/AppDataUtil.h"
#include "schema/WireCipher.h"
#include "schema/realtime/AccountProof.h"
#include "schema/realtime/AppDataProcessor.h"
#include "schema/realtime/AppNetFrameData.h"
#include "schema/realtime/AppNetUtil.h"
#include "schema/realtime/LittleEndian.h"
#include "server/realtime/DatagramBatch.h"
#include "server/realtime/RelayAllowance.h"
#include "server/realtime/RoomNumberGuard.h"

using asio::ip::tcp;
using asio::ip::udp;
using SteadyClock = std::chrono::steady_clock;

namespace {
constexpr char LOOPBACK[] = "127.0.0.1";
constexpr int PROBE_PORT_NUM = 5;
constexpr int ROOM_MEMBER_MAX = 40;
constexpr int ROOM_BATTLE_MEMBER_MAX = 4;
constexpr int RECORD_LEN = 512;
/// Where the room's record says that its host sends everyone into the battle: the battle setting.
constexpr size_t ROOM_DATA_TRANS_BATTLE_OFFSET = 36;
constexpr int FRAME_LEN = AppNetUtil::FRAME_DATA_LEN;
constexpr int FRAME_TYPE_HEART_BEAT = 1;
constexpr int FIRST_ROOM_NUMBER = 10'000;
constexpr int LAST_ROOM_NUMBER = 99'999;
constexpr int ROLE_CLIENT = 0;
constexpr int ROLE_HOST = 1;
constexpr int ROLE_AUDIENCE = 2;
constexpr int CONNECT_RELAY = 2;
constexpr int INGAME_COMPE = 31;
constexpr int SYNC_TRANS_BATTLE_SCENE = 1001;
constexpr size_t RECEIVE_LEN = 4096;
/// The words that only pass something on to the sender's room or answer the sender: who sits in which room, who
/// hosts it and what battle is fought there stay as they were, and so does the rooms' report, which the rooms need not
/// look at again for them. Members send them many times a second.
constexpr std::string_view WORDS_THAT_CHANGE_NO_ROOM[] = {
    "KEYVALUE", "MEMBERDATA", "MEMBEROBJDATA", "ULPARAMROOMSETTING", "SETROOMJOINOK", "DOWNLOADSETTING", "SEARCHROOM",
    "PERFTEST", "REQFRIEND",  "ANALOGYINIT",   "P2PENDANALOGY",      "P2PENDSENDING", "REQUSEUDP"};
/// What the system is asked to keep of the datagrams that wait for the rooms: the most that it gives a program
/// without a privilege here, about 5,000 frames.
constexpr int DATAGRAM_BUFFER_BYTES = 4 << 20;
/// The most datagrams that one turn of the rooms' thread reads, before the others waiting have theirs.
constexpr size_t DATAGRAMS_A_TURN = 4 * DatagramBatch::MOST_AT_ONCE;
/// The most of a datagram that greets the rooms, whose word is a client's id and its port: a game's is 40 B at most.
constexpr size_t MOST_DATAGRAM_GREETING_LEN = 256;
/// The most greetings that one turn deciphers. A connection greets once, and its frames greet for it on the same
/// terms where its greeting is lost: the rest of a flood of them goes unread.
constexpr int GREETINGS_A_TURN = 4;
/// The most output that waits for a client. One that reads nothing while this much waits for it has stopped reading,
/// and takes no more words. The most that a game is sent at once, a full room's records as it enters it, 2.9 KB for
/// each of 39 others, is a ninth of it, and a game reads it as it comes.
constexpr size_t MAX_PENDING_OUTPUT = 1 << 20;
/// The most output that waits for all clients together: 16 that have stopped reading. Past it, the client that has
/// read nothing for longest goes as a client whose line went quiet, however many have stalled beside it.
constexpr size_t MAX_PENDING_OUTPUT_IN_ALL = 16 << 20;
/// What the system is asked to hold of a client's output, past what waits here: twice the most that a game is sent at
/// once. Left to itself it takes up to 4 MB for one that reads nothing.
constexpr int SEND_BUFFER_BYTES = 256 << 10;
/// Bounds of how often the clients are looked over for one that has gone quiet.
constexpr std::chrono::milliseconds QUIET_CHECK_MIN{50};
constexpr std::chrono::milliseconds QUIET_CHECK_MAX{1'000};
/// How long, and for how many pairs of players, the rooms remember that a host let a matched room lapse on a member:
/// long enough for every search of a sitting, few enough to cost little memory whoever floods them.
constexpr std::chrono::minutes LAPSE_REMEMBERED_FOR{30};
constexpr size_t LAPSES_REMEMBERED_MAX = 8'192;
/// A game's largest relayed word: the record of its decks, which it sends as it enters a room.
constexpr size_t GAME_DECKS_RECORD_BYTES = 2'340;
/// A game's records, its member record and its decks, as it enters a room: what each member there asks for when it
/// hears of a join, so that a join counts as a relayed word of them, a game's at least, whatever the joiner's are.
constexpr size_t GAME_RECORDS_BYTES = RECORD_LEN + GAME_DECKS_RECORD_BYTES;
/// The most that one member's place takes in the word that announces a room's members.
constexpr size_t ANNOUNCED_MEMBER_BYTES = 32;
/// A game greets the rooms from its datagram socket as soon as it hears their greeting, within a few of its steps.
constexpr std::chrono::milliseconds DATAGRAM_GREETING_TIME{250};
/// A game sends a frame of its battle every step while the battle runs, and at least every fifth while its fighter
/// waits out of the fight: a pause this long between two is one in which it sent none. The rooms tell of so many of
/// each member's latest such pauses, which is more than a battle of a sane game has.
constexpr std::chrono::seconds FRAMES_PAUSE{1};
constexpr size_t FRAMES_PAUSES_KEPT = 32;

enum ChangeRoomResult { SUCCESS, NOT_FOUND, IS_MY_ROOM, JOIN_FAILED, MEMBER_FULL, IS_OTHER_SERVER_ROOM, NEW_ROOM };
constexpr int FAILED = 1;

/// The server's kinds of game, each with the key of its list of servers.
constexpr std::string_view SERVER_LIST_KEYS[] = {"mltcom_coninfo_training", "mltcom_coninfo_srans",
                                                 "mltcom_coninfo_lrans", "mltcom_coninfo_compe"};

std::string Bin(std::string_view bytes) {
    return "#" + std::to_string(bytes.size()) + "__" + std::string(bytes) + "__";
}

std::string Number(int64_t value) {
    return std::to_string(value);
}

/// A word with its parameters and the one NUL that ends it. Empty fields are never sent.
std::string Word(std::string_view word, std::initializer_list<std::string> params) {
    std::string text(word);
    for (const std::string& param : params) text += "," + (param.empty() ? std::string("0") : param);
    return text + '\0';
}

/// Hands every command of a stream to a function, with its parameters decoded.
class WordReader : public AppDataProcessor {
public:
    using Handler = std::function<void(std::string_view word, const std::vector<Bytes>& params)>;

    WordReader(WireCipher cipher, Handler handler)
        : AppDataProcessor(std::move(cipher)), m_handler(std::move(handler)) {}

    bool IsBroken() const { return m_broken; }

private:
    int CommandCallback() override {
        std::vector<Bytes> params;
        for (const auto& param : GetParams()) {
            Bytes raw;
            if (ExtractRawDataFromParam(raw, param->GetContent()) != 0) {
                m_broken = true;
                return CMDCALLBACK_RES_BREAK;
            }
            params.push_back(std::move(raw));
        }
        m_handler(GetCommandWord().GetContent(), params);
        return CMDCALLBACK_RES_NORMAL;
    }

    Handler m_handler;
    bool m_broken = false;
};

struct Room;

/// One connected client. Its id is the server's; nothing it claims replaces it.
struct Client : std::enable_shared_from_this<Client> {
    int id = 0;
    tcp::socket socket;
    /// Where it connected from, as the bounds of an address count it: every address of 127.0.0.0/8 is this machine,
    /// which any program here may connect from.
    std::string address;
    std::array<char, RECEIVE_LEN> buffer{};
    /// Its words as they leave, each packed once for everyone that it goes to.
    std::deque<std::shared_ptr<const Bytes>> output;
    size_t pending = 0;
    /// Since when its output has waited with none of it taken: when the first word came to a queue with nothing
    /// waiting, or the last one before it left.
    SteadyClock::time_point output_since;
    /// What is left of what it may have the rooms pass on to others: its words, and its frames.
    RelayAllowance relayed;
    RelayAllowance framed{RelayAllowance::FRAMES};
    std::unique_ptr<WordReader> reader;
    std::optional<udp::endpoint> udp_end_point;
    int64_t user_id = 0;
    Room* room = nullptr;
    int slot = -1;
    int role = ROLE_CLIENT;
    Bytes member_data;
    std::string member_obj_json;
    bool has_setting = false;
    /// The kind of game of its own settings, which a join by number must share with the room.
    int ingame_type = 0;
    /// The players that its last automatic matching asked to leave out, the opponents of its last battles. They are
    /// kept from its room too while it waits there, so that two who avoid each other never meet, whoever asks first.
    std::vector<int64_t> avoid_user_ids;
    bool dropped = false;
    /// Whether the rooms dropped it for its silence, as a frozen process or a pulled cable leaves its socket open, or
    /// for the words that it left unread.
    bool went_quiet = false;
    /// Whether its output reached `MAX_PENDING_OUTPUT`: it takes no more words, and goes as soon as it speaks again
    /// or its line goes quiet.
    bool stopped_reading = false;
    /// When it connected, and when the last bytes came from it, over its stream or as a datagram of its own.
    const SteadyClock::time_point accepted = SteadyClock::now();
    SteadyClock::time_point last_heard = accepted;
    /// In a battle slot of a room that the matching made, with another player seated there and no battle that it
    /// fights: since when it has waited so, and the accounts that hosted the room meanwhile.
    std::optional<SteadyClock::time_point> waiting_since;
    std::vector<int64_t> waited_on;
    /// What is left of its tries of room numbers that name no room.
    RoomNumberGuard::Allowance number_tries;

    explicit Client(tcp::socket peer) : socket(std::move(peer)) {
        asio::error_code error;
        const tcp::endpoint remote = socket.remote_endpoint(error);
        if (!error) address = remote.address().is_loopback() ? "127.0.0.0/8" : remote.address().to_string();
    }

    void Heard() { last_heard = SteadyClock::now(); }
    void StopWaiting() {
        waiting_since.reset();
        waited_on.clear();
    }
};

/// A room's battle as its host started it: who sat in its battle slots, when it began, when its host sent them the
/// battle setting, which takes them into it, and when it was over for the realtime rooms, which is when no more than
/// one of those players was left in the room.
struct RoomBattle {
    std::vector<std::pair<int, int64_t>> members; ///< Client id and user id.
    SteadyClock::time_point start;
    /// Since when its host owes the setting: its start, or an earlier start of the room that has had no setting
    /// since, as setting the room back and beginning again is no way to more time.
    SteadyClock::time_point awaited_since;
    /// When the setting came; until then its players only wait for it.
    std::optional<SteadyClock::time_point> set_out;
    std::optional<SteadyClock::time_point> end;
    /// The members that have sent a frame of the battle, which a game does once it has loaded it, by client id.
    std::set<int> loaded;
    bool is_final = false;
    /// Members whom the final's administrator took out of the room while they fought: client id and user id.
    std::vector<std::pair<int, int64_t>> removed;
    /// When each member that has left the room left it, by client id.
    std::map<int, SteadyClock::time_point> left;
    /// Those of them that the rooms dropped for their silence, where the others closed their connections.
    std::set<int> went_quiet;
    /// The battle clock's limit in seconds, 0 for a battle without one: the longest that the room's settings gave
    /// from the room's last start until this battle is over, since a game takes the limit of the settings as it
    /// enters the battle, and a host that changes them meanwhile makes no game's clock run out sooner.
    double clock_limit = 0;

    bool Has(const Client& client) const {
        return std::ranges::any_of(members, [&](const auto& member) { return member.first == client.id; });
    }
};

/// How long a battle is kept for the players' ends after its room has gone and it is over.
constexpr std::chrono::hours BATTLE_KEPT_FOR{1};

/// When the rooms passed on a member's frames of its battle: its first, its last, and the pauses between them in
/// which it sent none, as a game that has stopped, stalled or left the battle sends none. Heart beats are no frames
/// of the battle. A game sends them from its loading to its result, while it fights, while it shows the fight over
/// and while its end awaits the others.
struct BattleFrames {
    SteadyClock::time_point first;
    SteadyClock::time_point last;
    std::deque<std::pair<SteadyClock::time_point, SteadyClock::time_point>> pauses;
    /// The stock that its team had left, as its frames said: the least that any of them said, since a team's stock
    /// only ever falls, so that a frame saying more than one before it is no word of the fight; -1 where none could
    /// be read.
    int stock = -1;
    /// When its frames first said that its team had no stock left, whatever they said after.
    std::optional<SteadyClock::time_point> out;
    /// When its first frame came whose battle clock stood at the battle's limit: its fight's time was up.
    std::optional<SteadyClock::time_point> clock_out;
    /// The stock of every member still in the room then, as each one's frames had said by then, by client id: what
    /// its game compared when its time ran out.
    std::vector<std::pair<int, int>> stocks_at_clock_out;

    void Add(SteadyClock::time_point now, int now_stock) {
        if (now - last >= FRAMES_PAUSE) pauses.emplace_back(last, now);
        if (pauses.size() > FRAMES_PAUSES_KEPT) pauses.pop_front();
        last = now;
        // Only a fall is a word of the fight: a frame that tells no stock, or no less than before, changes nothing.
        if (now_stock < 0 || (stock >= 0 && now_stock >= stock)) return;
        stock = now_stock;
        if (stock == 0) out = now;
    }
};
/// The frames of each member of a room's last battle, by client id, beside when that battle began.
struct RoomBattleFrames {
    SteadyClock::time_point start;
    std::map<int, BattleFrames> members;
};

struct Room {
    int id = 0;
    int input_room_id = 0;
    /// The kind of game of its maker's settings, for the room's whole life: no later setting changes it.
    int ingame_type = 0;
    /// The ranked kind of game for which automatic matching made it, 0 for none: its players are those whom the
    /// matching seated, and nobody removes one of them.
    int matched_kind = 0;
    /// The last sync state that its host set.
    int sync_state = 0;
    int join_ok = 1;
    std::vector<Client*> members;
    /// Since when its host has hosted it.
    SteadyClock::time_point host_since = SteadyClock::now();
    Bytes room_data;
    std::string setting_json;
    /// The longest battle clock that its settings have given since its last battle began, in seconds.
    double clock_limit_since_start = 0;
    /// A convention final's room, made by its administrator, who watches from the audience and hosts it. Players
    /// come by its number, spectators by the final's own search; automatic matching never seats anyone here.
    bool is_final = false;

    Client* GetHost() const {
        const auto host = std::ranges::find(members, ROLE_HOST, &Client::role);
        return host == members.end() ? nullptr : *host;
    }
    int CountBattleMembers() const {
        return static_cast<int>(
            std::ranges::count_if(members, [](const Client* c) { return c->slot < ROOM_BATTLE_MEMBER_MAX; }));
    }
    /// The players that its host's settings make room for; a room without them takes as many as there are slots.
    int GetBattleMemberMax() const {
        const Json setting = Json::Parse(setting_json).value_or(Json::MakeObject());
        const int wanted = AppDataUtil::GetIntValue(setting, "btl_member_max");
        return wanted > 0 ? std::min(wanted, ROOM_BATTLE_MEMBER_MAX) : ROOM_BATTLE_MEMBER_MAX;
    }
    bool HasFreeBattleSlot() const { return CountBattleMembers() < GetBattleMemberMax(); }
    bool IsMatched() const { return matched_kind != 0; }
    /// Whether its host's last record sends everyone into the battle.
    bool CarriesBattleSetting() const {
        return room_data.size() == RECORD_LEN && LittleEndian::ReadBool(room_data, ROOM_DATA_TRANS_BATTLE_OFFSET);
    }
};

/// A setting of the room's host, 0 when it has none.
int RoomSettingOf(const Room& room, std::string_view key) {
    const Json setting = Json::Parse(room.setting_json).value_or(Json::MakeObject());
    return AppDataUtil::GetIntValue(setting, key, AppDataUtil::eMustExists::False);
}

/// What a room search asks for: the battle rules to take, how full a room may be, whose rooms to leave out, and the
/// kind of game. A search without options takes every room that may be joined.
struct RoomSearch {
    enum CondMemberFull { ANY = 0, EXCLUDE_BATTLE_MEMBER_FULL = 1, EXCLUDE_MEMBER_FULL = 2 };
    static constexpr int RULE_STOCK_SCORE = 1;
    static constexpr int RULE_STOCK = 2;
    static constexpr int RULE_SCORE = 3;
    static constexpr int INGAME_STATIC_RANK_STADIUM = 11;
    static constexpr int INGAME_LIMITED_RANK_STADIUM = 21;
    static constexpr int INGAME_COMPE = 31;

    bool filtered = false;
    bool stock_score_on = true;
    bool stock_on = true;
    bool score_on = true;
    int cond_member_full = ANY;
    std::vector<int64_t> avoid_user_ids;
    int ingame_type = 0;
    int compe_race_id = 0;
    int compe_ranking_method = 0;

    /// Reads the options as the client writes them; a key that is missing reads as 0. Nothing when they are no
    /// JSON object.
    static std::optional<RoomSearch> Parse(std::string_view json) {
        const std::optional<Json> options = Json::Parse(json);
        if (!options || !options->IsObject()) return std::nullopt;
        const auto read = [&](std::string_view key) { return AppDataUtil::GetIntValue(*options, key); };
        RoomSearch search{.filtered = true,
                          .stock_score_on = read("btl_rule_stock_score_on") != 0,
                          .stock_on = read("btl_rule_stock_on") != 0,
                          .score_on = read("btl_rule_score_on") != 0,
                          .cond_member_full = read("cond_member_full"),
                          .ingame_type = read("ingame_type"),
                          .compe_race_id = read("compe_race_id"),
                          .compe_ranking_method = read("compe_ranking_method")};
        if (const Json* avoid = options->Find("avoid_user_id_list"); avoid && avoid->IsArray()) {
            for (const Json& each : avoid->Items()) {
                if (each.IsInteger()) search.avoid_user_ids.push_back(each.AsInt64());
            }
        }
        return search;
    }

    /// Whether the room is one to list: open to be joined, public, and, when options were given, of a rule that is
    /// taken, not too full, of the kind of game asked for and not hosted by a player to avoid.
    bool Matches(const Room& room) const {
        if (!room.join_ok || room.is_final) return false;
        const Client* host = room.GetHost();
        const Json setting = Json::Parse(room.setting_json).value_or(Json::MakeObject());
        const auto read = [&](std::string_view key) {
            return AppDataUtil::GetIntValue(setting, key, AppDataUtil::eMustExists::False);
        };
        // A room whose host never said it is open is reached only by its number.
        if (!host || read("public_rule") == 0) return false;
        if (!filtered) return true;
        const int rule = read("btl_rule");
        const bool rule_taken = (rule == RULE_STOCK_SCORE && stock_score_on) || (rule == RULE_STOCK && stock_on) ||
                                (rule == RULE_SCORE && score_on);
        if (!rule_taken || room.ingame_type != ingame_type) return false;
        if (ingame_type == INGAME_COMPE &&
            (read("compe_race_id") != compe_race_id || read("compe_ranking_method") != compe_ranking_method))
            return false;
        if (cond_member_full == EXCLUDE_BATTLE_MEMBER_FULL && !room.HasFreeBattleSlot()) return false;
        if (cond_member_full == EXCLUDE_MEMBER_FULL && std::ssize(room.members) >= ROOM_MEMBER_MAX) return false;
        return !IsAvoided(*host);
    }

    /// Whether automatic matching may seat the searcher in the room: one that the search lists, with a battle slot
    /// free, and with none of the players to avoid in it, guest or host, since they are the opponents of the last
    /// battles; nor anyone there who avoids the searcher for the same reason.
    bool Seats(const Room& room, const Client& searcher) const {
        if (!Matches(room) || !room.HasFreeBattleSlot()) return false;
        // A ranked battle is fought only among players whom the matching seated: in a room that it made for the kind.
        if (IsRanked() && room.matched_kind != ingame_type) return false;
        return std::ranges::none_of(room.members, [&](const Client* member) {
            return IsAvoided(*member) ||
                   std::ranges::find(member->avoid_user_ids, searcher.user_id) != member->avoid_user_ids.end();
        });
    }

    /// Whether it looks for a battle that counts: a rank stadium's or a qualifier's.
    bool IsRanked() const {
        return filtered && (ingame_type == INGAME_STATIC_RANK_STADIUM || ingame_type == INGAME_LIMITED_RANK_STADIUM ||
                            ingame_type == INGAME_COMPE);
    }

    bool IsAvoided(const Client& player) const {
        return std::ranges::find(avoid_user_ids, player.user_id) != avoid_user_ids.end();
    }
};

/// The kinds of game whose battles count in standings.
bool IsRankedKind(int ingame_type) {
    return ingame_type == RoomSearch::INGAME_STATIC_RANK_STADIUM ||
           ingame_type == RoomSearch::INGAME_LIMITED_RANK_STADIUM || ingame_type == RoomSearch::INGAME_COMPE;
}

} // namespace

class RealtimeServer::Host {
public:
    explicit Host(Options options);
    ~Host();

    int GetPort() const { return m_port; }

    Json ReportRoom(int64_t room_id) const {
        const std::scoped_lock lock(m_reports_mutex);
        const auto found = m_reports.find(room_id);
        if (found == m_reports.end()) return Json();
        Json report = found->second;
        // The times are told as they are when the game server asks, not as they were at the last change.
        if (const auto times = m_battle_times.find(room_id); times != m_battle_times.end()) {
            const SteadyClock::time_point now = SteadyClock::now();
            const auto seconds = [now](SteadyClock::time_point since) {
                return std::chrono::duration<double>(now - since).count();
            };
            Json battle = report["battle"];
            battle.Set("seconds", seconds(times->second.first));
            if (times->second.second) battle.Set("over_seconds", seconds(*times->second.second));
            if (const auto frames = m_battle_frames.find(room_id); frames != m_battle_frames.end())
                battle.Set("members", WithFrames(battle["members"], frames->second, now));
            report.Set("battle", std::move(battle));
        }
        return report;
    }

    void SetProfileSource(ProfileSource source) {
        asio::post(m_io, [this, source = std::move(source)] { m_options.get_profile = source; });
    }
    void SetFollowSink(FollowSink sink) {
        asio::post(m_io, [this, sink = std::move(sink)] { m_options.follow = sink; });
    }
    void SetAccountCheck(AccountCheck check) {
        asio::post(m_io, [this, check = std::move(check)] { m_options.check_account = check; });
    }
    void SetFinalHostCheck(FinalHostCheck check) {
        asio::post(m_io, [this, check = std::move(check)] { m_options.may_host_final = check; });
    }
    void SetFinalPlayerCheck(FinalPlayerCheck check) {
        asio::post(m_io, [this, check = std::move(check)] { m_options.may_play_final = check; });
    }
    void SetLonelyRoomSink(LonelyRoomSink sink) {
        asio::post(m_io, [this, sink = std::move(sink)] { m_options.on_lonely_room = sink; });
    }
    void HoldSeat(int64_t user_id, int64_t room_id) {
        asio::post(m_io, [this, user_id, room_id, until = SteadyClock::now() + HELD_SEAT_TIME] {
            m_held_seats[user_id] = {room_id, until};
        });
    }

private:
    using Params = std::vector<Bytes>;

    /// The battle's members, each with the "frames" that it sent of it: the "first_seconds" and "last_seconds" after
    /// the battle began, and the "pauses" between, each its from and to in seconds, a pause that goes on to `now`
    /// among them, the "stock" that its frames said, the least of them, and, where that is none, the "out_seconds" at
    /// which they first said so, and once its clock ran out the "clock_out": its "seconds" and the "stocks" of the
    /// members then, each by "user_id". A member that sent none has none.
    static Json WithFrames(const Json& members, const RoomBattleFrames& frames, SteadyClock::time_point now);
    /// Notes the frame of the client's battle that the rooms pass on now.
    void NoteBattleFrame(const Client& client, ByteView frame);
    /// What a frame of the battle says of its sender's fight.
    struct FrameState {
        int stock = -1;  ///< What its team has left; -1 for a frame that can't be read.
        float clock = 0; ///< How long its battle clock has run, in seconds.
    };
    FrameState ReadState(ByteView frame) const;
    /// Keeps the longest battle clock that the room's settings now give, for its battle under way and its next.
    void NoteClockLimit(Room& room);

    void Accept();
    /// Cuts the connection that matters least, for a new one past the bound: whether there was one to cut.
    bool CutForNewcomer();
    /// Cuts the oldest connections of the client's account past the most that one account holds.
    void CutOlderOfAccount(const Client& client);
    /// Whether the room's last battle has begun and is not over.
    bool HasBattleUnderWay(const Room& room) const;
    /// The room's last battle if it has begun and is not over, else null.
    RoomBattle* FindBattleUnderWay(const Room& room);
    /// Whether the client sits in the battle slots of a battle that has begun, whose setting its host sent, and that is
    /// not over.
    bool IsFighting(const Client& client) const;
    void Receive(Client& client);
    /// Reads the datagrams that wait, many at once, and then waits for more.
    void ReceiveDatagrams();
    void ReceiveProbe(int index);
    void DropQuietClients();
    /// Queues the word for the client; it leaves after the handler that sends it.
    void Send(Client& client, std::string_view word);
    /// The word as it goes over the wire, the same bytes for everyone that it goes to.
    std::shared_ptr<const Bytes> Pack(std::string_view word) const {
        return std::make_shared<const Bytes>(AppNetUtil::MakePackedData(word, m_cipher));
    }
    /// Queues the packed word for the client, unless it is to be dropped or has stopped reading.
    void Queue(Client& client, std::shared_ptr<const Bytes> block);
    /// Writes the client's queued words in turn.
    void WriteNext(Client& client);
    void SendToRoom(const Room& room, std::string_view word);
    /// Whether the rooms may pass on the word, or so many bytes, for the client now, by its relay allowance. One that
    /// has kept on past it is marked to be dropped.
    bool MayRelay(Client& client, size_t bytes) { return MayPass(client, client.relayed, static_cast<double>(bytes)); }
    bool MayRelay(Client& client, std::string_view relayed) { return MayRelay(client, relayed.size()); }
    /// What the client's join of the target room makes the rooms pass on, in bytes, as its relay allowance counts it.
    static size_t CountJoinRelayed(const Client& client, const Room& target);
    /// Whether the allowance of the client lets so much by now; one that has kept on past it is marked to be dropped.
    bool MayPass(Client& client, RelayAllowance& allowance, double amount);
    /// Lets go of so much of the client's output, which the system has taken or nobody will.
    void Unqueue(Client& client, size_t bytes);
    /// Drops the clients that have read nothing for longest, as clients whose lines went quiet, until what waits for
    /// all of them is within its bound.
    void DropStalledReaders();
    void Drop(Client& client);
    /// Notes that bytes came from the client, which goes on unless it had stopped reading: such a one has missed
    /// words, and is dropped as a client that went quiet. Whether it goes on.
    bool Hear(Client& client);

    void OnWord(Client& client, std::string_view word, const Params& p);
    void OnDatagram(const udp::endpoint& sender, ByteView bytes);
    void OnFrame(const udp::endpoint& sender, Bytes frame);
    /// Whether a connection has yet to greet from its datagram socket.
    bool AwaitsDatagramGreeting() const;

    Room& MakeRoom(int ingame_type);
    void Leave(Client& client);
    void Enter(Client& client, Room& room, bool as_audience);
    void Announce(const Room& room);
    int FreeSlot(const Room& room, bool as_audience) const;
    Room* FindRoom(int input_room_id);
    Room* FindRoomById(int id);
    Room* FindAutoRoom(const Client& client, const RoomSearch& options);
    /// Whether automatic matching may seat the client in the room.
    bool MaySeat(const Room& room, const Client& client, const RoomSearch& options) const;
    /// Whether the client speaks for an account with a place in the final that runs.
    bool MayPlayFinal(const Client& client) const {
        return client.user_id != 0 && m_options.may_play_final && m_options.may_play_final(client.user_id);
    }
    /// The room held for the client, once: if the hold is fresh and the room may seat it.
    Room* TakeHeldRoom(const Client& client, const RoomSearch& options);
    Client* FindClient(int id);
    /// A connection's id is all that a datagram has to say whose it is, and the same machine's programs greet from
    /// the games' own address: an id that they could name before its game hears it would give them its datagrams.
    /// So it is drawn at random, and is none that a connection or a battle that the server keeps still has.
    int MakeClientId() const;
    Json GetProfile(const Client& client);
    Json DescribeRoom(const Room& room);

    /// What the copy for the game server tells of each room and of each battle kept, as the rooms stand now.
    struct RoomsSeen {
        struct RoomSeen {
            int64_t id = 0;
            int ingame_type = 0;
            bool made_by_matching = false;
            std::vector<std::pair<int, int64_t>> members; ///< In its battle slots: client id and user id.
            bool operator==(const RoomSeen&) const = default;
        };
        struct BattleSeen {
            int64_t room_id = 0;
            SteadyClock::time_point start;
            std::optional<SteadyClock::time_point> end;
            bool is_final = false;
            std::vector<std::pair<int, int64_t>> members;
            std::map<int, SteadyClock::time_point> left;
            std::set<int> went_quiet;
            std::vector<std::pair<int, int64_t>> removed;
            bool operator==(const BattleSeen&) const = default;
        };
        std::vector<RoomSeen> rooms;
        std::vector<BattleSeen> battles;
        bool operator==(const RoomsSeen&) const = default;
    };
    void SeeRooms(RoomsSeen& seen) const;
    /// Gives the game server a copy of what each room is and who plays in it, after every change.
    void PublishRooms();
    /// What follows every change of the rooms: the matched rooms' waits, then the copy for the game server.
    void OnRoomsChanged();

    /// Whether the client sits in a room that the matching made, for a battle that it does not fight yet.
    bool IsWaitingInMatchedRoom(const Client& client) const;
    /// Starts or ends the wait of each member of a matched room by who is seated there, who hosts it now and who
    /// fights there.
    void TrackWaits();
    /// Looks, every little while, for rooms whose battle does not come: closes the matched rooms where a member has
    /// waited past the bound, and remembers whose they were; takes out the host of another room that began a battle
    /// and never sent its setting; drops the players of a battle that never loaded it.
    void WatchStarts();
    void CloseLapsedRooms();
    void TakeOutHostsThatNeverSetOut();
    void DropPlayersThatNeverLoad();
    /// Ends the room: each member is told that it was taken out, and goes to a room of its own, from which it may
    /// search again.
    void Dissolve(Room& room);
    void MoveToOwnRoom(Client& client);
    /// Tells the client that it was taken out of its room, as a kicked player is, and moves it to a room of its own.
    void TakeOut(Client& client);
    /// An account waits in one matched room at a time: its other connections leave theirs for its new search.
    void TakeOutOfWaitingRooms(const Client& searcher);
    void RememberLapse(int64_t host_user_id, int64_t member_user_id);
    /// Whether the searcher and a player of the room met before in a room that one of them let lapse as its host.
    bool HasLapsedWith(const Room& room, const Client& searcher) const;

    void OnUploadSetting(Client& client, const Params& p);
    void OnDownloadSetting(Client& client, const Params& p);
    void OnChangeRoom(Client& client, const Params& p);
    void OnKick(Client& client, const Params& p);
    void OnSearch(Client& client, const Params& p);
    void OnSyncState(Client& client, int state);

    /// Tells of the room if its player still waits alone in it after a while.
    void WatchLonelyRoom(const Client& client, const RoomSearch& search);

    Options m_options;
    const WireCipher m_cipher = WireCipher::FromSettings();
    asio::io_context m_io;
    tcp::acceptor m_acceptor{m_io};
    udp::socket m_udp{m_io};
    asio::steady_timer m_quiet_check{m_io};
    asio::steady_timer m_start_check{m_io};
    std::array<udp::socket, PROBE_PORT_NUM> m_probes{udp::socket(m_io), udp::socket(m_io), udp::socket(m_io),
                                                     udp::socket(m_io), udp::socket(m_io)};
    DatagramBatch m_datagrams;
    /// The datagrams' greetings deciphered in this turn.
    int m_greetings_read = 0;
    std::array<std::array<char, RECEIVE_LEN>, PROBE_PORT_NUM> m_probe_buffers{};
    std::array<udp::endpoint, PROBE_PORT_NUM> m_probe_senders;
    int m_port = 0;
    std::vector<std::shared_ptr<Client>> m_clients;
    /// The output that waits for all clients, and whether a look for stalled readers is on its way.
    size_t m_pending_in_all = 0;
    bool m_dropping_stalled = false;
    std::mt19937 m_random{std::random_device{}()};
    /// Rooms of an earlier start must not be mistaken for new ones by clients that saw them.
    int m_next_room_id = std::uniform_int_distribution<int>(1, 1 << 30)(m_random);
    std::list<Room> m_rooms;
    RoomNumberGuard m_number_guard;
    struct HeldSeat {
        int64_t room_id = 0;
        SteadyClock::time_point until;
    };
    /// By the account whose next automatic matching they are for.
    std::map<int64_t, HeldSeat> m_held_seats;
    /// The pairs of accounts, the lesser user id first, that met in a room that one of them let lapse, until when
    /// each is kept, and the same in the order they came, for forgetting the oldest first.
    using Pair = std::pair<int64_t, int64_t>;
    std::map<Pair, SteadyClock::time_point> m_lapsed_pairs;
    std::deque<std::pair<Pair, SteadyClock::time_point>> m_lapses;
    /// Read by the game server's threads, which must never wait for this one's.
    mutable std::mutex m_reports_mutex;
    std::map<int64_t, Json> m_reports;
    /// What the reports were last made of, and what the rooms were seen as since, on the rooms' thread.
    RoomsSeen m_rooms_published;
    RoomsSeen m_rooms_seen;
    /// Each battle's start and end, by room id, as `m_battles` has them.
    std::map<int64_t, std::pair<SteadyClock::time_point, std::optional<SteadyClock::time_point>>> m_battle_times;
    /// The frames that the members of each room's last battle sent, by room id; they come many times a second, so
    /// they are kept here as they come rather than in the copy that each change makes.
    std::map<int64_t, RoomBattleFrames> m_battle_frames;
    /// The last battle of each room, by its id; kept a while after the room has gone, for the players' ends of it.
    std::map<int64_t, RoomBattle> m_battles;
    std::thread m_thread;
    /// Follows, which post their answers to the rooms' thread.
    asio::thread_pool m_follows{1};
};

RealtimeServer::Host::Host(Options options) : m_options(std::move(options)) {
    const auto address = asio::ip::make_address(LOOPBACK);
    m_acceptor.open(tcp::v4());
    m_acceptor.set_option(tcp::acceptor::reuse_address(true));
    asio::error_code error;
    m_acceptor.bind(tcp::endpoint(address, static_cast<uint16_t>(m_options.port)), error);
    const std::string port = "realtime port " + std::to_string(m_options.port);
    if (error == asio::error::address_in_use) throw PortTaken(port + " is not free");
    if (error) throw std::runtime_error(port + ": " + error.message());
    m_acceptor.listen();
    m_port = m_acceptor.local_endpoint().port();
    m_udp.open(udp::v4());
    m_udp.bind(udp::endpoint(address, static_cast<uint16_t>(m_port)), error);
    if (error) m_udp.bind(udp::endpoint(address, 0));
    // While a busy machine keeps the rooms' thread from its processor, datagrams wait for it here: a flood that fills
    // the system's standard 208 KB in a millisecond would take the honest frames that come meanwhile with it.
    m_udp.set_option(udp::socket::receive_buffer_size(DATAGRAM_BUFFER_BYTES), error);
    for (udp::socket& probe : m_probes) {
        probe.open(udp::v4());
        probe.bind(udp::endpoint(address, 0));
    }

    Accept();
    ReceiveDatagrams();
    for (int i = 0; i < PROBE_PORT_NUM; ++i) ReceiveProbe(i);
    DropQuietClients();
    WatchStarts();
    m_thread = std::thread([this] { m_io.run(); });
}

RealtimeServer::Host::~Host() {
    // A follow under way ends first; its answer is not sent.
    m_follows.join();
    m_io.stop();
    m_thread.join();
}

void RealtimeServer::Host::Accept() {
    m_acceptor.async_accept([this](const asio::error_code& error, tcp::socket peer) {
        if (!error && m_clients.size() >= m_options.most_clients && !CutForNewcomer()) {
            asio::error_code ignored;
            peer.close(ignored);
        } else if (!error) {
            Client& client = *m_clients.emplace_back(std::make_shared<Client>(std::move(peer)));
            client.id = MakeClientId();
            asio::error_code ignored;
            client.socket.set_option(tcp::no_delay(true), ignored);
            client.socket.set_option(tcp::socket::send_buffer_size(SEND_BUFFER_BYTES), ignored);
            client.reader =
                std::make_unique<WordReader>(m_cipher, [this, &client](std::string_view word, const Params& p) {
                    // A client to be dropped says nothing more; it goes once what came with this word is read.
                    if (client.dropped) return;
                    OnWord(client, word, p);
                    if (std::ranges::find(WORDS_THAT_CHANGE_NO_ROOM, word) == std::end(WORDS_THAT_CHANGE_NO_ROOM))
                        OnRoomsChanged();
                    // A word may have been passed on to many, each of whom it may have taken past the bound.
                    if (m_pending_in_all > MAX_PENDING_OUTPUT_IN_ALL) DropStalledReaders();
                });
            const int datagram_port =
                m_options.public_datagram_port != 0 ? m_options.public_datagram_port : m_udp.local_endpoint().port();
            std::string greeting = "APPLYID," + Number(client.id) + "," + Number(datagram_port);
            for (const udp::socket& probe : m_probes) greeting += "," + Number(probe.local_endpoint().port());
            Send(client, greeting + '\0');
            Receive(client);
        }
        Accept();
    });
}

bool RealtimeServer::Host::CutForNewcomer() {
    // Clients are kept in the order they came, so the first found is the oldest. Whoever has had its first seconds and
    // not sent its settings yet goes first, then the older connection of an account that holds two: a game plays on
    // one, and the other is that of a game that started again, or the spare of a program that would fill the rooms
    // with few accounts. Then whoever plays without an account and could come back at once, one in a fight last,
    // since a program can begin battles among its own connections as freely as it makes them. A game in its first
    // seconds is measuring its line and proves its account next: it goes only before an account's one connection,
    // which is kept, as only those play battles that count, and one that has not even greeted from its datagram
    // socket in the time that a game takes for it goes before it.
    const SteadyClock::time_point now = SteadyClock::now();
    const auto cut_first = [this](const auto& may_cut) {
        const auto found = std::ranges::find_if(m_clients, [&](const auto& client) { return may_cut(*client); });
        if (found == m_clients.end()) return false;
        Drop(**found);
        return true;
    };
    std::map<int64_t, int> connections_of_account;
    for (const std::shared_ptr<Client>& client : m_clients) {
        if (!client->dropped && client->user_id != 0) ++connections_of_account[client->user_id];
    }
    return cut_first([&](const Client& client) {
               return client.dropped || (!client.has_setting && now - client.accepted >= m_options.first_seconds);
           }) ||
           // The first found of an account is its oldest.
           cut_first([&](const Client& client) {
               return client.user_id != 0 && connections_of_account[client.user_id] > 1;
           }) ||
           cut_first([this](const Client& client) {
               return client.has_setting && client.user_id == 0 && !IsFighting(client);
           }) ||
           cut_first([](const Client& client) { return client.has_setting && client.user_id == 0; }) ||
           cut_first([&](const Client& client) {
               return !client.has_setting && !client.udp_end_point && now - client.accepted >= DATAGRAM_GREETING_TIME;
           }) ||
           cut_first([](const Client& client) { return !client.has_setting; });
}

void RealtimeServer::Host::CutOlderOfAccount(const Client& client) {
    // The newest is the game that plays: an older one is that of a game that started again, or of a program that
    // would hold the rooms' connections with one account.
    std::vector<Client*> same;
    for (const std::shared_ptr<Client>& other : m_clients) {
        if (!other->dropped && other->user_id == client.user_id && other.get() != &client) same.push_back(other.get());
    }
    const size_t kept = std::max<size_t>(m_options.clients_of_an_account, 1) - 1;
    for (size_t i = 0; i + kept < same.size(); ++i) Drop(*same[i]);
}

bool RealtimeServer::Host::HasBattleUnderWay(const Room& room) const {
    const auto battle = m_battles.find(room.id);
    return battle != m_battles.end() && !battle->second.end;
}

RoomBattle* RealtimeServer::Host::FindBattleUnderWay(const Room& room) {
    const auto battle = m_battles.find(room.id);
    return battle == m_battles.end() || battle->second.end ? nullptr : &battle->second;
}

bool RealtimeServer::Host::IsFighting(const Client& client) const {
    if (!client.room || client.slot >= ROOM_BATTLE_MEMBER_MAX) return false;
    const auto battle = m_battles.find(client.room->id);
    return battle != m_battles.end() && !battle->second.end && battle->second.set_out && battle->second.Has(client);
}

void RealtimeServer::Host::Receive(Client& client) {
    client.socket.async_read_some(asio::buffer(client.buffer), [this, &client, held = client.shared_from_this()](
                                                                   const asio::error_code& error, size_t n) {
        if (client.dropped) return Drop(client);
        if (error || n == 0 || !Hear(client)) return Drop(client);
        const int result = client.reader->Parse(ByteView(client.buffer.data(), n));
        if (result == AppDataProcessor::DataProcessor_INNERERR_FRAME_BADFRMLEN || client.reader->IsBroken() ||
            client.dropped)
            return Drop(client);
        Receive(client);
    });
}

void RealtimeServer::Host::Send(Client& client, std::string_view word) {
    // Packing is a pass of the cipher over the word: none for a client that takes no more words.
    if (!client.dropped && !client.stopped_reading) Queue(client, Pack(word));
}

void RealtimeServer::Host::Queue(Client& client, std::shared_ptr<const Bytes> block) {
    if (client.dropped || client.stopped_reading) return;
    if (client.output.empty()) client.output_since = SteadyClock::now();
    client.pending += block->size();
    m_pending_in_all += block->size();
    client.output.push_back(std::move(block));
    if (m_pending_in_all > MAX_PENDING_OUTPUT_IN_ALL && !m_dropping_stalled) {
        // Not here, as the word may be one of many that a room is being sent, but as soon as that is done.
        m_dropping_stalled = true;
        asio::post(m_io, [this] { DropStalledReaders(); });
    }
    // A game that has stalled reads nothing while whatever its room says piles up for it, as much as another member
    // likes, and it is as honest as one whose silence the rooms see first: it goes as a game whose line went quiet,
    // when it did or as soon as it speaks again, and its frames tell the judge whether it had stalled. One that speaks
    // on and never reads is one that goes at its next word.
    if (client.pending > MAX_PENDING_OUTPUT) client.stopped_reading = true;
    if (client.output.size() > 1) return;
    // The words leave once the handler that gave them has run to its end, when the rooms' report already tells what
    // they answer: whoever heard them and asks the report then finds it so. A write begun here would often hand them
    // to the socket at once, before the report was made.
    asio::post(m_io, [this, held = client.shared_from_this()] { WriteNext(*held); });
}

void RealtimeServer::Host::WriteNext(Client& client) {
    if (client.output.empty()) return;
    asio::async_write(client.socket, asio::buffer(*client.output.front()),
                      [this, &client, held = client.shared_from_this()](const asio::error_code& error, size_t) {
                          // A dropped client's output was let go of as it was dropped.
                          if (!client.socket.is_open()) return client.output.clear();
                          if (client.output.empty()) return;
                          if (error) {
                              Unqueue(client, client.pending);
                              client.output.clear();
                              return;
                          }
                          Unqueue(client, client.output.front()->size());
                          client.output.pop_front();
                          client.output_since = SteadyClock::now();
                          WriteNext(client);
                      });
}

void RealtimeServer::Host::Unqueue(Client& client, size_t bytes) {
    client.pending -= bytes;
    m_pending_in_all -= bytes;
}

void RealtimeServer::Host::DropStalledReaders() {
    // Each stalled reader holds its bound at most until its line goes quiet, and a crowd of them would hold all of
    // theirs at once: the one that has read nothing for longest goes first, as it would at its quiet timeout.
    const SteadyClock::time_point now = SteadyClock::now();
    int dropped = 0;
    std::chrono::duration<double> longest{0};
    while (m_pending_in_all > MAX_PENDING_OUTPUT_IN_ALL) {
        const auto stalled = std::ranges::min_element(m_clients, {}, [](const std::shared_ptr<Client>& client) {
            return client->output.empty() ? SteadyClock::time_point::max() : client->output_since;
        });
        if (stalled == m_clients.end() || (*stalled)->output.empty()) break;
        const std::shared_ptr<Client> held = *stalled;
        longest = std::max<std::chrono::duration<double>>(longest, now - held->output_since);
        ++dropped;
        held->went_quiet = true;
        Drop(*held);
    }
    m_dropping_stalled = false;
    if (dropped > 0) {
        Log::Info(
            Format("{0} connections that read nothing were dropped, the first after {1:F1} s, as more than {2} "
                   "MB waited for the rooms' clients",
                   dropped, longest.count(), static_cast<int>(MAX_PENDING_OUTPUT_IN_ALL >> 20)));
    }
}

void RealtimeServer::Host::SendToRoom(const Room& room, std::string_view word) {
    // The same word is the same bytes for each, as the cipher starts afresh with every block.
    const std::shared_ptr<const Bytes> block = Pack(word);
    for (Client* member : room.members) Queue(*member, block);
}

bool RealtimeServer::Host::MayPass(Client& client, RelayAllowance& allowance, double amount) {
    switch (allowance.Take(amount, SteadyClock::now())) {
        case RelayAllowance::Verdict::PASS: return true;
        case RelayAllowance::Verdict::REFUSE: return false;
        case RelayAllowance::Verdict::DROP: break;
    }
    if (!client.dropped) {
        Log::Warning(
            Format("the connection {0} kept on past the bounds of what the rooms pass on for one member, and "
                   "was dropped",
                   client.id));
    }
    client.dropped = true;
    return false;
}

void RealtimeServer::Host::Drop(Client& client) {
    if (!client.socket.is_open()) return;
    Leave(client);
    OnRoomsChanged();
    asio::error_code ignored;
    client.socket.shutdown(tcp::socket::shutdown_both, ignored);
    client.socket.close(ignored);
    client.dropped = true;
    // The word being written goes once its write has been called off; the rest at once.
    Unqueue(client, client.pending);
    if (client.output.size() > 1) client.output.erase(client.output.begin() + 1, client.output.end());
    // Its pending handlers hold it until they have run.
    std::erase_if(m_clients, [&](const std::shared_ptr<Client>& each) { return each.get() == &client; });
}

bool RealtimeServer::Host::Hear(Client& client) {
    if (client.stopped_reading) {
        client.went_quiet = true;
        Drop(client);
        return false;
    }
    client.Heard();
    return true;
}

void RealtimeServer::Host::DropQuietClients() {
    const std::chrono::milliseconds timeout = m_options.quiet_timeout;
    const std::chrono::milliseconds settings_deadline = m_options.settings_deadline;
    m_quiet_check.expires_after(std::clamp(std::min(timeout, settings_deadline) / 4, QUIET_CHECK_MIN, QUIET_CHECK_MAX));
    m_quiet_check.async_wait([this, timeout, settings_deadline](const asio::error_code& error) {
        if (error) return;
        // A frozen process or a pulled cable leaves its socket open, and its room would wait on it for ever. It
        // leaves as it would have had the socket closed: the room hears the same words and gets the same new host.
        const SteadyClock::time_point now = SteadyClock::now();
        std::vector<std::shared_ptr<Client>> quiet;
        for (const std::shared_ptr<Client>& client : m_clients) {
            // A byte now and then keeps a connection from being quiet; only its settings make it a client.
            if (now - client->last_heard > timeout ||
                (!client->has_setting && now - client->accepted > settings_deadline))
                quiet.push_back(client);
        }
        for (const std::shared_ptr<Client>& client : quiet) {
            client->went_quiet = true;
            Drop(*client);
        }
        DropQuietClients();
    });
}

Client* RealtimeServer::Host::FindClient(int id) {
    const auto found = std::ranges::find(m_clients, id, [](const auto& client) { return client->id; });
    return found == m_clients.end() || (*found)->dropped ? nullptr : found->get();
}

int RealtimeServer::Host::MakeClientId() const {
    const auto is_taken = [this](int id) {
        return std::ranges::any_of(m_clients, [id](const auto& client) { return client->id == id; }) ||
               std::ranges::any_of(m_battles, [id](const auto& battle) {
                   return std::ranges::any_of(battle.second.members,
                                              [id](const auto& member) { return member.first == id; });
               });
    };
    for (;;) {
        const Bytes drawn = MakeSecureRandomBytes(sizeof(int32_t));
        const int id = LittleEndian::Read<int32_t>(drawn, 0) & std::numeric_limits<int32_t>::max();
        if (id != 0 && !is_taken(id)) return id;
    }
}

Json RealtimeServer::Host::GetProfile(const Client& client) {
    Json profile = m_options.get_profile ? m_options.get_profile(client.user_id) : Json::MakeObject();
    if (!profile.IsObject()) profile = Json::MakeObject();
    return profile;
}

Room& RealtimeServer::Host::MakeRoom(int ingame_type) {
    std::uniform_int_distribution<int> number(FIRST_ROOM_NUMBER, LAST_ROOM_NUMBER);
    int input_room_id = number(m_random);
    while (FindRoom(input_room_id)) input_room_id = number(m_random);
    return m_rooms.emplace_back(
        Room{.id = m_next_room_id++, .input_room_id = input_room_id, .ingame_type = ingame_type});
}

Room* RealtimeServer::Host::FindRoom(int input_room_id) {
    const auto found = std::ranges::find(m_rooms, input_room_id, &Room::input_room_id);
    return found == m_rooms.end() ? nullptr : &*found;
}

Room* RealtimeServer::Host::FindRoomById(int id) {
    const auto found = std::ranges::find(m_rooms, id, &Room::id);
    return found == m_rooms.end() ? nullptr : &*found;
}

int RealtimeServer::Host::FreeSlot(const Room& room, bool as_audience) const {
    const int first = as_audience ? ROOM_BATTLE_MEMBER_MAX : 0;
    const int last = as_audience ? ROOM_MEMBER_MAX : ROOM_BATTLE_MEMBER_MAX;
    for (int slot = first; slot < last; ++slot) {
        if (std::ranges::find(room.members, slot, &Client::slot) == room.members.end()) return slot;
    }
    return -1;
}

void RealtimeServer::Host::SeeRooms(RoomsSeen& seen) const {
    // Each part is written over what was there, whose memory it takes again: a word that changes nothing costs a look
    // at every room, and nothing more.
    seen.rooms.resize(m_rooms.size());
    auto room_seen = seen.rooms.begin();
    for (const Room& room : m_rooms) {
        RoomsSeen::RoomSeen& each = *room_seen++;
        each.id = room.id;
        each.ingame_type = room.ingame_type;
        each.made_by_matching = room.IsMatched();
        each.members.clear();
        for (const Client* member : room.members) {
            if (member->slot < ROOM_BATTLE_MEMBER_MAX) each.members.emplace_back(member->id, member->user_id);
        }
    }
    seen.battles.resize(m_battles.size());
    auto battle_seen = seen.battles.begin();
    for (const auto& [room_id, battle] : m_battles) {
        RoomsSeen::BattleSeen& each = *battle_seen++;
        each.room_id = room_id;
        each.start = battle.start;
        each.end = battle.end;
        each.is_final = battle.is_final;
        each.members = battle.members;
        each.left = battle.left;
        each.went_quiet = battle.went_quiet;
        each.removed = battle.removed;
    }
}

void RealtimeServer::Host::PublishRooms() {
    const SteadyClock::time_point now = SteadyClock::now();
    std::erase_if(m_battles, [&](const auto& each) {
        const auto& [room_id, battle] = each;
        return battle.end && now - *battle.end > BATTLE_KEPT_FOR && !FindRoomById(static_cast<int>(room_id));
    });
    // Most words change nothing that the report tells, and a crowd within its allowances sends many a second.
    SeeRooms(m_rooms_seen);
    if (m_rooms_seen == m_rooms_published) return;
    const RoomsSeen& seen = m_rooms_seen;
    std::map<int64_t, Json> reports;
    for (const RoomsSeen::RoomSeen& room : seen.rooms) {
        Json members = Json::MakeArray();
        for (const auto& [client_id, user_id] : room.members)
            members.Append(Json::MakeObject({{"client_id", client_id}, {"user_id", user_id}}));
        reports.emplace(room.id, Json::MakeObject({{"ingame_type", room.ingame_type},
                                                   {"made_by_matching", room.made_by_matching},
                                                   {"members", std::move(members)}}));
    }
    std::map<int64_t, std::pair<SteadyClock::time_point, std::optional<SteadyClock::time_point>>> times;
    for (const RoomsSeen::BattleSeen& battle : seen.battles) {
        Json fighters = Json::MakeArray();
        for (const auto& [client_id, user_id] : battle.members) {
            Json fighter = Json::MakeObject({{"client_id", client_id}, {"user_id", user_id}});
            if (const auto left = battle.left.find(client_id); left != battle.left.end())
                fighter.Set("left_seconds", std::chrono::duration<double>(left->second - battle.start).count());
            if (battle.went_quiet.contains(client_id)) fighter.Set("went_quiet", true);
            fighters.Append(std::move(fighter));
        }
        // A room that has gone is the convention's final's, or is still reported for the end of its battle.
        auto [report, made] = reports.try_emplace(
            battle.room_id,
            Json::MakeObject({{"ingame_type", battle.is_final ? INGAME_COMPE : 0}, {"members", Json::MakeArray()}}));
        if (battle.is_final) report->second.Set("final_battle_members", fighters);
        Json removed = Json::MakeArray();
        for (const auto& [client_id, user_id] : battle.removed)
            removed.Append(Json::MakeObject({{"client_id", client_id}, {"user_id", user_id}}));
        report->second.Set("battle",
                           Json::MakeObject({{"members", std::move(fighters)}, {"removed", std::move(removed)}}));
        times.emplace(battle.room_id, std::pair(battle.start, battle.end));
    }
    std::swap(m_rooms_seen, m_rooms_published);
    const std::scoped_lock lock(m_reports_mutex);
    m_reports = std::move(reports);
    // The frames of a battle go with it.
    std::erase_if(m_battle_frames, [&](const auto& each) {
        const auto battle = times.find(each.first);
        return battle == times.end() || battle->second.first != each.second.start;
    });
    m_battle_times = std::move(times);
}

void RealtimeServer::Host::Leave(Client& client) {
    Room* room = std::exchange(client.room, nullptr);
    if (!room) return;
    std::erase(room->members, &client);
    const auto battle = m_battles.find(room->id);
    // A game that stalled on the fight's end may be dropped for its silence after the battle was over for the rooms.
    if (battle != m_battles.end() && battle->second.Has(client) && client.went_quiet)
        battle->second.went_quiet.insert(client.id);
    if (battle != m_battles.end() && !battle->second.end && battle->second.Has(client)) {
        battle->second.left.try_emplace(client.id, SteadyClock::now());
        const auto still_in =
            std::ranges::count_if(room->members, [&](const Client* c) { return battle->second.Has(*c); });
        if (still_in <= 1) battle->second.end = SteadyClock::now();
    }
    const bool was_host = client.role == ROLE_HOST;
    client.slot = -1;
    client.role = ROLE_CLIENT;
    if (room->members.empty()) {
        std::erase_if(m_rooms, [&](const Room& each) { return &each == room; });
        return;
    }
    Client* host = room->GetHost();
    if (was_host || !host) {
        host = room->members.front();
        host->role = ROLE_HOST;
        room->host_since = SteadyClock::now();
    }
    SendToRoom(*room, Word("RMMBLEAVE", {Number(client.id), Number(host->id)}));
}

void RealtimeServer::Host::Enter(Client& client, Room& room, bool as_audience) {
    Leave(client);
    client.StopWaiting();
    client.room = &room;
    client.slot = FreeSlot(room, as_audience);
    client.role = room.members.empty() ? ROLE_HOST : as_audience ? ROLE_AUDIENCE : ROLE_CLIENT;
    if (client.role == ROLE_HOST) room.host_since = SteadyClock::now();
    room.members.push_back(&client);
}

void RealtimeServer::Host::Announce(const Room& room) {
    std::string word = "BROADMEMBER";
    for (const Client* member : room.members)
        word += "," + Number(member->id) + ",0," + Number(room.id) + "," + Number(room.input_room_id);
    SendToRoom(room, word + '\0');
}

void RealtimeServer::Host::OnWord(Client& client, std::string_view word, const Params& p) {
    const auto param = [&](size_t i) -> std::string_view { return i < p.size() ? std::string_view(p[i]) : ""; };
    const auto number = [&](size_t i) { return AppNetUtil::Atoi(param(i)); };
    Room* room = client.room;
    const bool is_host = room && client.role == ROLE_HOST;
    const std::string own = Number(client.id);

    if (word == "UPLOADSETTING") return OnUploadSetting(client, p);
    if (word == "DOWNLOADSETTING") return OnDownloadSetting(client, p);
    if (word == "CHGROOM") return OnChangeRoom(client, p);
    if (word == "SEARCHROOM") return OnSearch(client, p);
    if (word == "KICKROOMMEMBER") return OnKick(client, p);
    if (word == "SETROOMJOINOK") {
        if (!is_host)
            return Send(client, Word("SETROOMJOINOKRES", {Number(FAILED), Number(client.room ? room->join_ok : 0)}));
        room->join_ok = number(0) != 0 ? 1 : 0;
        return Send(client, Word("SETROOMJOINOKRES", {"0", Number(room->join_ok)}));
    }
    // The words that the rooms pass on to the member's room answer it as they answer every other failure, when its
    // relay allowance refuses them: a game takes such an answer of a word that it sent for a word that did not reach
    // the others, and goes on.
    if (word == "SYNCSTATE") {
        const std::string relayed = Word("SYNCSTATERES", {"0", Number(number(0)), own});
        if (!is_host || !MayRelay(client, relayed))
            return Send(client, Word("SYNCSTATERES", {Number(FAILED), Number(number(0)), own}));
        OnSyncState(client, number(0));
        return SendToRoom(*room, relayed);
    }
    if (word == "MEMBERDATA") {
        const std::string relayed = Word("MEMBERDATARES", {"0", own, Bin(param(1))});
        if (!room || param(1).size() != RECORD_LEN || !MayRelay(client, relayed))
            return Send(client, Word("MEMBERDATARES", {Number(FAILED), own, Bin(" ")}));
        client.member_data = p[1];
        return SendToRoom(*room, relayed);
    }
    if (word == "MEMBEROBJDATA") {
        const std::string relayed = Word("MEMBEROBJDATARES", {"0", own, Bin(param(1))});
        if (!room || !Json::Parse(param(1)) || !MayRelay(client, relayed))
            return Send(client, Word("MEMBEROBJDATARES", {Number(FAILED), own, Bin("{}")}));
        client.member_obj_json = p[1];
        return SendToRoom(*room, relayed);
    }
    if (word == "ROOMDATA") {
        const std::string relayed = Word("ROOMDATARES", {"0", own, Number(room ? room->id : 0), Bin(param(1))});
        if (!is_host || param(1).size() != RECORD_LEN || !MayRelay(client, relayed))
            return Send(client, Word("ROOMDATARES",
                                     {Number(FAILED), own, Number(room ? room->id : 0), Bin(Bytes(RECORD_LEN, '\0'))}));
        room->room_data = p[1];
        if (RoomBattle* battle = FindBattleUnderWay(*room); battle && !battle->set_out && room->CarriesBattleSetting())
            battle->set_out = SteadyClock::now();
        return SendToRoom(*room, relayed);
    }
    if (word == "ULPARAMROOMSETTING") {
        // The kind of game is the room's from its making: a training room never turns into a ranked one.
        const std::optional<Json> setting = Json::Parse(param(1));
        const std::string relayed = Word("ULPARAMROOMSETTINGRES", {"0", own, Bin(param(1))});
        if (!is_host || !setting || !setting->IsObject() ||
            AppDataUtil::GetIntValue(*setting, "ingame_type", AppDataUtil::eMustExists::False) != room->ingame_type ||
            !MayRelay(client, relayed))
            return Send(client, Word("ULPARAMROOMSETTINGRES", {Number(FAILED), own, Bin("{}")}));
        room->setting_json = p[1];
        NoteClockLimit(*room);
        return SendToRoom(*room, relayed);
    }
    if (word == "KEYVALUE") {
        const std::string relayed = Word("KEYVALUERES", {"0", own, Number(number(1)), Bin(param(2)), Bin(param(3))});
        if (!room || p.size() < 4 || !MayRelay(client, relayed))
            return Send(client, Word("KEYVALUERES", {Number(FAILED), own, "-1", Bin(" "), Bin(" ")}));
        return SendToRoom(*room, relayed);
    }
    if (word == "PERFTEST") {
        const int wanted = std::clamp(number(1), 1, 1 << 16);
        return Send(client, Word("PERFTESTRES", {"0", Number(wanted), std::string(param(2)), std::string(param(3)),
                                                 Bin(std::string(wanted, 'a'))}));
    }
    if (word == "REQFRIEND") {
        // The follow is the game server's to make; only a player who proved who it is may follow.
        if (!m_options.follow || client.user_id == 0 || p.size() < 2)
            return Send(client, Word("REQFRIENDRES", {Number(FAILED), own, Bin("{}")}));
        const int64_t follow_user_id = std::strtoll(std::string(param(1)).c_str(), nullptr, 10);
        // The follow waits for the game server, which the rooms' datagrams must not: it is made on a thread of its
        // own, and its answer comes back here, to the client if it is still there.
        asio::post(m_follows, [this, follow = m_options.follow, user_id = client.user_id, follow_user_id, own,
                               weak = std::weak_ptr(client.shared_from_this())] {
            std::string answer = follow(user_id, follow_user_id).Dump();
            asio::post(m_io, [this, own, weak, answer = std::move(answer)] {
                const std::shared_ptr<Client> held = weak.lock();
                if (held && !held->dropped) Send(*held, Word("REQFRIENDRES", {"0", own, Bin(answer)}));
            });
        });
        return;
    }
    if (word == "ANALOGYINIT") return Send(client, Word("ANALOGYINITRES", {"0"}));
    if (word == "P2PENDANALOGY") return Send(client, Word("CHOICECONNECTION", {"0", Number(CONNECT_RELAY)}));
    if (word == "P2PENDSENDING" || word == "REQUSEUDP") return;
    // Anything else is not a client of ours.
    client.dropped = true;
}

void RealtimeServer::Host::OnUploadSetting(Client& client, const Params& p) {
    if (p.size() < 6 || client.has_setting) return;
    client.has_setting = true;
    std::optional<Json> setting = Json::Parse(p[5]);
    std::string proof;
    if (setting && setting->IsObject()) {
        const Json* given = setting->Find(AccountProof::FIELD);
        if (given && given->IsString()) proof = given->AsString();
        // The proof is this connection's alone, and the room's members are shown the settings.
        setting->Remove(AccountProof::FIELD);
    }
    // Whoever doesn't say who it is plays without a name; whoever claims an account must prove it, or it is refused.
    const int64_t claimed = AppNetUtil::Atol(p[1]);
    if (claimed != 0 && !(m_options.check_account && m_options.check_account(claimed, client.id, proof))) {
        client.dropped = true;
        return;
    }
    client.user_id = claimed;
    if (client.user_id != 0) CutOlderOfAccount(client);
    if (setting && setting->IsObject())
        client.ingame_type = AppDataUtil::GetIntValue(*setting, "ingame_type", AppDataUtil::eMustExists::False);
    Room& room = MakeRoom(client.ingame_type);
    if (setting) room.setting_json = setting->Dump();
    NoteClockLimit(room);
    room.join_ok = AppNetUtil::Atoi(p[3]) != 0 ? 1 : 0;
    // A final's administrator that connects as a host for a convention's game makes a final's room: a qualifier's
    // players connect as clients and are matched, and anyone else's room is an ordinary one. Its maker watches from
    // the first audience slot, which leaves the battle slots to the players.
    const bool for_host = AppNetUtil::Atoi(p[2]) == 0 && room.join_ok;
    room.is_final = for_host && client.ingame_type == INGAME_COMPE && client.user_id != 0 && m_options.may_host_final &&
                    m_options.may_host_final(client.user_id);
    Enter(client, room, room.is_final);
    Announce(room);
}

void RealtimeServer::Host::OnSyncState(Client& client, int state) {
    Room& room = *client.room;
    const int before = std::exchange(room.sync_state, state);
    if (state != SYNC_TRANS_BATTLE_SCENE) return;
    // A battle starts once: the same start sent again, later in the fight, neither restarts it nor takes back that it
    // is over. A room that the matching made begins a battle only among two of its members at least, its first as
    // well, and another only once its last is over; another room's host begins the next one from the lobby, having set
    // the room back.
    if (room.IsMatched() && room.CountBattleMembers() < 2) return;
    const SteadyClock::time_point now = SteadyClock::now();
    RoomBattle battle{.start = now, .awaited_since = now, .is_final = room.is_final};
    if (const auto last = m_battles.find(room.id); last != m_battles.end()) {
        const bool under_way = !last->second.end;
        if (room.IsMatched() ? under_way : under_way && before == SYNC_TRANS_BATTLE_SCENE) return;
        // Setting the room back and beginning again gives a host no more time for a setting that it still owes.
        if (under_way && !last->second.set_out) battle.awaited_since = last->second.awaited_since;
    }
    // A host may send the setting just before the start: the players take it in whichever comes first.
    if (room.CarriesBattleSetting()) battle.set_out = now;
    for (const Client* member : room.members) {
        if (member->slot < ROOM_BATTLE_MEMBER_MAX) battle.members.emplace_back(member->id, member->user_id);
    }
    // Its games may have taken the settings as they were any time since the room's last start.
    battle.clock_limit = room.clock_limit_since_start;
    room.clock_limit_since_start = RoomSettingOf(room, "btl_duration_sec");
    m_battles[room.id] = std::move(battle);
}

void RealtimeServer::Host::OnDownloadSetting(Client& client, const Params& p) {
    if (!client.room) return;
    std::string word = "DOWNLOADSETTINGRES";
    // Everyone asked for, the asker too, as long as they are in its room.
    std::vector<int> ids;
    for (size_t i = 1; i < p.size(); ++i) ids.push_back(AppNetUtil::Atoi(p[i]));
    if (std::ranges::find(ids, client.id) == ids.end()) ids.push_back(client.id);
    for (const int id : ids) {
        const Client* member = FindClient(id);
        if (!member || member->room != client.room) continue;
        word += "," + Number(member->id) + "," + Bin(GetProfile(*member).Dump()) + "," + Number(member->role) + "," +
                Number(member->slot);
    }
    Send(client, word + '\0');
    if (client.room->members.size() < 2) return;
    for (const Client* other : client.room->members) {
        if (other == &client) continue;
        if (!other->member_data.empty())
            Send(client, Word("MEMBERDATARES", {"0", Number(other->id), Bin(other->member_data)}));
        if (!other->member_obj_json.empty())
            Send(client, Word("MEMBEROBJDATARES", {"0", Number(other->id), Bin(other->member_obj_json)}));
    }
}

Room* RealtimeServer::Host::FindAutoRoom(const Client& client, const RoomSearch& options) {
    // The room that waits longest comes first.
    const auto found = std::ranges::find_if(m_rooms, [&](const Room& room) { return MaySeat(room, client, options); });
    return found == m_rooms.end() ? nullptr : &*found;
}

bool RealtimeServer::Host::MaySeat(const Room& room, const Client& client, const RoomSearch& options) const {
    // A ranked battle under way is fought by those who began it: whoever was seated beside it would wait on it.
    return &room != client.room && options.Seats(room, client) && !HasLapsedWith(room, client) &&
           !(room.IsMatched() && HasBattleUnderWay(room));
}

Room* RealtimeServer::Host::TakeHeldRoom(const Client& client, const RoomSearch& options) {
    std::erase_if(m_held_seats, [now = SteadyClock::now()](const auto& held) { return held.second.until < now; });
    const auto held = m_held_seats.find(client.user_id);
    if (held == m_held_seats.end()) return nullptr;
    Room* room = FindRoomById(static_cast<int>(held->second.room_id));
    m_held_seats.erase(held);
    return room && MaySeat(*room, client, options) ? room : nullptr;
}

size_t RealtimeServer::Host::CountJoinRelayed(const Client& client, const Room& target) {
    // Each member of the room asks for the joiner's records when it hears of the join, and the announcement names
    // them all and the joiner; the room that it leaves hears of its going.
    const size_t records = std::max(GAME_RECORDS_BYTES, client.member_data.size() + client.member_obj_json.size());
    const size_t announced = target.members.size() + 1;
    const size_t left_behind = 1;
    return records + (announced + left_behind) * ANNOUNCED_MEMBER_BYTES;
}

void RealtimeServer::Host::OnChangeRoom(Client& client, const Params& p) {
    if (p.size() < 2 || !client.room) return;
    const int input_room_id = AppNetUtil::Atoi(p[0]);
    const bool as_audience = AppNetUtil::Atoi(p[1]) != 0;
    // Automatic matching asks for room 0 with the options of a room search. Without them, 0 is the number that a
    // player typed as 00000, which no room has, and it is missed like any other.
    const bool by_number = input_room_id != 0 || p.size() < 3;
    Room* target = nullptr;
    if (!by_number) {
        const std::optional<RoomSearch> options = RoomSearch::Parse(p[2]);
        if (!options) return Send(client, Word("CHGROOMRES", {Number(NOT_FOUND)}));
        if (options->IsRanked()) {
            // A battle that counts is fought among accounts, which the matching tells apart: a player without one
            // could make rooms that nobody remembers it let lapse, as often as it likes.
            if (client.user_id == 0) return Send(client, Word("CHGROOMRES", {Number(NOT_FOUND)}));
            TakeOutOfWaitingRooms(client);
        }
        client.avoid_user_ids = options->avoid_user_ids;
        target = TakeHeldRoom(client, *options);
        if (!target) target = FindAutoRoom(client, *options);
        if (!target) {
            // Nobody to match with: the client keeps a room of its own, open now for the next to match with it. A
            // ranked search makes it a room of that kind's matching, if it is a room of that kind.
            client.room->join_ok = 1;
            if (options->IsRanked() && client.room->ingame_type == options->ingame_type && client.role == ROLE_HOST &&
                client.room->members.size() == 1)
                client.room->matched_kind = options->ingame_type;
            Send(client, Word("CHGROOMRES", {Number(NEW_ROOM)}));
            return WatchLonelyRoom(client, *options);
        }
    } else {
        // Whoever has tried too many numbers that name no room learns nothing more of any number for a while.
        const SteadyClock::time_point now = SteadyClock::now();
        const RoomNumberGuard::Caller caller{.connection = client.number_tries,
                                             .client_id = client.id,
                                             .user_id = client.user_id,
                                             .address = client.address};
        if (!m_number_guard.MayTry(caller, now)) return Send(client, Word("CHGROOMRES", {Number(JOIN_FAILED)}));
        target = FindRoom(input_room_id);
        if (!target) {
            if (const std::optional<std::string> notice = m_number_guard.CountMiss(caller, now)) Log::Warning(*notice);
        }
    }
    int result = SUCCESS;
    if (!target) {
        result = NOT_FOUND;
    } else if (target == client.room) {
        result = IS_MY_ROOM;
    } else if (!target->join_ok && !as_audience) {
        result = JOIN_FAILED;
    } else if (by_number && client.ingame_type != target->ingame_type) {
        // A room is joined by its number only for the kind of game that it holds.
        result = JOIN_FAILED;
    } else if (by_number && !target->is_final && IsRankedKind(target->ingame_type)) {
        // A ranked battle's players are those whom the matching seats: nobody picks an opponent by number.
        result = JOIN_FAILED;
    } else if (target->is_final && !as_audience && !MayPlayFinal(client)) {
        // A final's battle counts only for those who went through to it: anyone else's would be fought for nothing.
        result = JOIN_FAILED;
    } else if ((!as_audience && !target->HasFreeBattleSlot()) || FreeSlot(*target, as_audience) < 0) {
        result = MEMBER_FULL;
    }
    if (result != SUCCESS) return Send(client, Word("CHGROOMRES", {Number(result)}));
    // A loop of joins and leaves is bounded as a flood of words is.
    if (!MayRelay(client, CountJoinRelayed(client, *target)))
        return Send(client, Word("CHGROOMRES", {Number(JOIN_FAILED)}));

    Enter(client, *target, as_audience);
    Announce(*target);
    if (!target->setting_json.empty()) {
        const Client* host = target->GetHost();
        Send(client, Word("ULPARAMROOMSETTINGRES", {"0", Number(host ? host->id : 0), Bin(target->setting_json)}));
    }
    if (!target->room_data.empty()) {
        const Client* host = target->GetHost();
        Send(client,
             Word("ROOMDATARES", {"0", Number(host ? host->id : 0), Number(target->id), Bin(target->room_data)}));
    }
    for (const Client* other : target->members) {
        if (other == &client) continue;
        if (!other->member_data.empty())
            Send(client, Word("MEMBERDATARES", {"0", Number(other->id), Bin(other->member_data)}));
        if (!other->member_obj_json.empty())
            Send(client, Word("MEMBEROBJDATARES", {"0", Number(other->id), Bin(other->member_obj_json)}));
    }
    Send(client, Word("CHGROOMRES", {"0"}));
}

void RealtimeServer::Host::WatchLonelyRoom(const Client& client, const RoomSearch& search) {
    if (!search.IsRanked()) return;
    LonelyRoom lonely{.room_id = client.room->id,
                      .user_id = client.user_id,
                      .ingame_type = search.ingame_type,
                      .compe_race_id = search.compe_race_id,
                      .compe_ranking_method = search.compe_ranking_method,
                      .avoid_user_ids = search.avoid_user_ids};
    auto timer = std::make_shared<asio::steady_timer>(m_io, m_options.lonely_wait);
    timer->async_wait([this, timer, client_id = client.id, lonely = std::move(lonely)](const asio::error_code& error) {
        if (error || !m_options.on_lonely_room) return;
        // Rooms and clients may have gone meanwhile; only their ids are trusted.
        const Room* room = FindRoomById(static_cast<int>(lonely.room_id));
        const bool is_alone = room && room->join_ok && room->members.size() == 1 && room->members[0]->id == client_id;
        if (is_alone) m_options.on_lonely_room(lonely);
    });
}

void RealtimeServer::Host::OnRoomsChanged() {
    TrackWaits();
    PublishRooms();
}

bool RealtimeServer::Host::IsWaitingInMatchedRoom(const Client& client) const {
    return client.room && client.room->IsMatched() && !IsFighting(client);
}

void RealtimeServer::Host::TrackWaits() {
    // Only the host begins a battle, and an honest one does as soon as it may: a room whose host never does, or that
    // seats a player beside a battle that others fight, would keep every player that the matching seats there from
    // meeting anyone else. A host's leaving gives nobody more time: the player that takes over begins at once when its
    // own wait is as old as the game's deadline.
    const SteadyClock::time_point now = SteadyClock::now();
    for (Room& room : m_rooms) {
        const bool beside_another = room.IsMatched() && room.CountBattleMembers() >= 2;
        const Client* host = room.GetHost();
        for (Client* member : room.members) {
            if (!beside_another || member->slot >= ROOM_BATTLE_MEMBER_MAX || IsFighting(*member)) {
                member->StopWaiting();
                continue;
            }
            if (!member->waiting_since) member->waiting_since = now;
            if (host && host != member &&
                std::ranges::find(member->waited_on, host->user_id) == member->waited_on.end())
                member->waited_on.push_back(host->user_id);
        }
    }
}

void RealtimeServer::Host::WatchStarts() {
    const std::chrono::milliseconds shortest =
        std::min({m_options.matched_start_bound, m_options.battle_setting_bound, m_options.load_bound});
    m_start_check.expires_after(std::clamp(shortest / 4, QUIET_CHECK_MIN, QUIET_CHECK_MAX));
    m_start_check.async_wait([this](const asio::error_code& error) {
        if (error) return;
        CloseLapsedRooms();
        TakeOutHostsThatNeverSetOut();
        DropPlayersThatNeverLoad();
        WatchStarts();
    });
}

void RealtimeServer::Host::CloseLapsedRooms() {
    const SteadyClock::time_point due = SteadyClock::now() - m_options.matched_start_bound;
    const auto has_lapsed = [&](const Client* member) {
        return member->waiting_since && *member->waiting_since <= due;
    };
    std::vector<Room*> lapsed;
    for (Room& room : m_rooms) {
        if (std::ranges::any_of(room.members, has_lapsed)) lapsed.push_back(&room);
    }
    for (Room* room : lapsed) {
        for (const Client* member : room->members) {
            for (const int64_t host : member->waited_on) RememberLapse(host, member->user_id);
        }
        // A battle that its host began and never sent out is one that nobody fights: the room goes as one that never
        // began. Where others fight, only those who waited beside them go.
        if (std::ranges::none_of(room->members, [this](const Client* member) { return IsFighting(*member); })) {
            Dissolve(*room);
            continue;
        }
        std::vector<Client*> waited;
        std::ranges::copy_if(room->members, std::back_inserter(waited), has_lapsed);
        for (Client* member : waited) TakeOut(*member);
    }
    if (!lapsed.empty()) OnRoomsChanged();
}

void RealtimeServer::Host::TakeOutHostsThatNeverSetOut() {
    // A matched room's players have their own bound, and a final's host is its administrator. Anywhere else, only the
    // host can send the setting that takes its players into the battle that it began, and an honest one does in the
    // step after the start: one that does not is taken out, and the room passes to the next player, whose game, as
    // the host of a battle begun, sends the setting itself, or tells its player that the room was closed where
    // nobody is left to fight. A player that takes the room over has a while of its own, and no more.
    const SteadyClock::time_point now = SteadyClock::now();
    std::vector<Client*> silent;
    for (Room& room : m_rooms) {
        const RoomBattle* battle = room.IsMatched() || room.is_final ? nullptr : FindBattleUnderWay(room);
        Client* host = room.GetHost();
        if (!battle || battle->set_out || !host || room.members.size() < 2) continue;
        const SteadyClock::time_point due = std::max(battle->awaited_since + m_options.battle_setting_bound,
                                                     room.host_since + m_options.battle_setting_bound / 4);
        if (now >= due) silent.push_back(host);
    }
    for (Client* host : silent) TakeOut(*host);
    if (!silent.empty()) OnRoomsChanged();
}

void RealtimeServer::Host::DropPlayersThatNeverLoad() {
    // Each player's game waits for every other that is still connected to say that it is ready before the fight
    // begins, and one that never loads the battle would hold them there: it goes as a game whose line went quiet
    // does, and the others begin without it.
    const SteadyClock::time_point due = SteadyClock::now() - m_options.load_bound;
    std::vector<std::shared_ptr<Client>> stalled;
    for (const std::shared_ptr<Client>& client : m_clients) {
        if (!IsFighting(*client)) continue;
        const RoomBattle& battle = m_battles.at(client->room->id);
        if (*battle.set_out <= due && !battle.loaded.contains(client->id)) stalled.push_back(client);
    }
    for (const std::shared_ptr<Client>& client : stalled) Drop(*client);
}

void RealtimeServer::Host::Dissolve(Room& room) {
    // Each is told as a player that its host removed: the matching, the rank stadium's and the qualifiers' alike,
    // answers that by saying that no opponent came and leading back to its mode's home, whose Battle searches again.
    // Nobody is left behind to hear of the others' leaving, so they go without another word.
    if (RoomBattle* battle = FindBattleUnderWay(room)) {
        const SteadyClock::time_point now = SteadyClock::now();
        for (const Client* member : room.members) {
            if (battle->Has(*member)) battle->left.try_emplace(member->id, now);
        }
        battle->end = now;
    }
    const std::vector<Client*> members = std::exchange(room.members, {});
    for (Client* member : members) {
        Send(*member, Word("KICKROOMMEMBERRES", {"0", Number(member->id)}));
        member->room = nullptr;
        member->slot = -1;
        member->role = ROLE_CLIENT;
    }
    std::erase_if(m_rooms, [&](const Room& each) { return &each == &room; });
    for (Client* member : members) MoveToOwnRoom(*member);
}

void RealtimeServer::Host::MoveToOwnRoom(Client& client) {
    Room& own = MakeRoom(client.ingame_type);
    Enter(client, own, false);
    Announce(own);
}

void RealtimeServer::Host::TakeOut(Client& client) {
    Send(client, Word("KICKROOMMEMBERRES", {"0", Number(client.id)}));
    MoveToOwnRoom(client);
}

void RealtimeServer::Host::TakeOutOfWaitingRooms(const Client& searcher) {
    // The newest search is the player's: an older connection may be that of a game that closed and has not been
    // dropped yet. It is told that it was taken out, and the others see it leave.
    for (const std::shared_ptr<Client>& other : m_clients) {
        if (other.get() != &searcher && !other->dropped && other->user_id == searcher.user_id &&
            IsWaitingInMatchedRoom(*other))
            TakeOut(*other);
    }
}

void RealtimeServer::Host::RememberLapse(int64_t host_user_id, int64_t member_user_id) {
    if (host_user_id == 0 || member_user_id == 0 || host_user_id == member_user_id) return;
    const SteadyClock::time_point now = SteadyClock::now();
    const auto forget_oldest = [this] {
        const auto& [pair, until] = m_lapses.front();
        // A pair that lapsed again since is kept until its later time.
        if (const auto kept = m_lapsed_pairs.find(pair); kept != m_lapsed_pairs.end() && kept->second == until)
            m_lapsed_pairs.erase(kept);
        m_lapses.pop_front();
    };
    while (!m_lapses.empty() && (m_lapses.front().second <= now || m_lapses.size() >= LAPSES_REMEMBERED_MAX))
        forget_oldest();
    const Pair pair = std::minmax(host_user_id, member_user_id);
    const SteadyClock::time_point until = now + LAPSE_REMEMBERED_FOR;
    m_lapsed_pairs[pair] = until;
    m_lapses.emplace_back(pair, until);
}

bool RealtimeServer::Host::HasLapsedWith(const Room& room, const Client& searcher) const {
    if (m_lapsed_pairs.empty()) return false;
    const SteadyClock::time_point now = SteadyClock::now();
    return std::ranges::any_of(room.members, [&](const Client* member) {
        const auto found = m_lapsed_pairs.find(std::minmax(member->user_id, searcher.user_id));
        return found != m_lapsed_pairs.end() && found->second > now;
    });
}

void RealtimeServer::Host::OnKick(Client& client, const Params& p) {
    const int target_id = p.size() >= 2 ? AppNetUtil::Atoi(p[1]) : 0;
    Client* target = FindClient(target_id);
    Room* room = client.room;
    // Nobody removes a player whom the matching seated for a ranked battle: a host would pick who fights it.
    if (!room || client.role != ROLE_HOST || !target || target->room != room || target == &client || room->IsMatched())
        return Send(client, Word("KICKROOMMEMBERRES", {Number(FAILED), Number(target_id)}));
    // One whom the final's administrator takes out of a battle under way did not leave it: it is no member of it.
    if (const auto battle = m_battles.find(room->id);
        battle != m_battles.end() && !battle->second.end && battle->second.Has(*target))
        battle->second.removed.emplace_back(target->id, target->user_id);
    SendToRoom(*room, Word("KICKROOMMEMBERRES", {"0", Number(target_id)}));
    MoveToOwnRoom(*target);
}

Json RealtimeServer::Host::DescribeRoom(const Room& room) {
    const Client* host = room.GetHost();
    const Json setting = Json::Parse(room.setting_json).value_or(Json::MakeObject());
    const Json profile = host ? GetProfile(*host) : Json::MakeObject();
    Json json = Json::MakeObject({{"client_id", host ? host->id : 0},
                                  {"user_id", host ? host->user_id : 0},
                                  {"srv_id", 1},
                                  {"input_room_id", room.input_room_id},
                                  {"room_join_ok", room.join_ok},
                                  {"battle_member_num", room.CountBattleMembers()},
                                  {"battle_member_max", room.GetBattleMemberMax()}});
    for (const char* key :
         {"btl_rule", "btl_duration_sec", "item_rule", "gimmick_rule", "public_rule", "room_comment_id", "antenna"}) {
        if (const Json* value = setting.Find(key)) json.Set(key, *value);
    }
    json.Set("host_name", AppDataUtil::GetStringValue(profile, "player_name"));
    for (const char* key : {"player_id", "profile", "player_level", "rankname_id1", "rankname_id2", "rankname_id3",
                            "rank_grade", "rank_no", "chara_id", "login_date"}) {
        if (const Json* value = profile.Find(key)) json.Set(key, *value);
    }
    return json;
}

void RealtimeServer::Host::OnSearch(Client& client, const Params& p) {
    const std::optional<RoomSearch> search = p.size() < 2 ? RoomSearch{} : RoomSearch::Parse(p[1]);
    if (!search) return Send(client, Word("SEARCHROOMRES", {Number(FAILED), Bin("{}")}));
    Json rooms = Json::MakeArray();
    // The final's spectators search with the convention's kind of game in their own settings, and find its public
    // rooms alone, whatever the options say; nobody else finds them.
    const bool for_final = client.ingame_type == INGAME_COMPE;
    for (const Room& room : m_rooms) {
        if (&room == client.room) continue;
        const bool listed = for_final ? room.is_final && room.GetHost() && RoomSettingOf(room, "public_rule") != 0
                                      : search->Matches(room);
        if (listed) rooms.Append(DescribeRoom(room));
    }
    Send(client, Word("SEARCHROOMRES", {"0", Bin(Json::MakeObject({{"room_list", rooms}}).Dump())}));
}

void RealtimeServer::Host::ReceiveDatagrams() {
    m_udp.async_wait(udp::socket::wait_read, [this](const asio::error_code& error) {
        if (error) return;
        // However fast datagrams come, a turn reads so many at most, and then the words of the stream sockets and the
        // timers that came meanwhile have theirs.
        const auto each = [this](const udp::endpoint& sender, ByteView bytes) { OnDatagram(sender, bytes); };
        m_greetings_read = 0;
        for (size_t read = 0; read < DATAGRAMS_A_TURN;) {
            const size_t n = m_datagrams.Read(m_udp, each);
            if (n < DatagramBatch::MOST_AT_ONCE) break;
            read += n;
        }
        ReceiveDatagrams();
    });
}

void RealtimeServer::Host::OnDatagram(const udp::endpoint& sender, ByteView bytes) {
    // Any program here may send to this port as fast as it can, and most of such a flood is no connection's: what
    // isn't is let go of before anything is made of it.
    if (bytes.size() >= FRAME_LEN && bytes.starts_with("F:")) {
        if (FindClient(AppNetUtil::GetFrameDataHeaderClientId(bytes)))
            OnFrame(sender, Bytes(bytes.substr(0, FRAME_LEN)));
        return;
    }
    // A command block: only the greeting of a client's datagram socket is spoken here, while one has yet to greet.
    if (bytes.size() > MOST_DATAGRAM_GREETING_LEN || !bytes.starts_with("P:") || m_greetings_read >= GREETINGS_A_TURN ||
        !AwaitsDatagramGreeting())
        return;
    ++m_greetings_read;
    WordReader reader(m_cipher, [&](std::string_view word, const Params& p) {
        if (word != "INITUDP" || p.empty()) return;
        Client* client = FindClient(AppNetUtil::Atoi(p[0]));
        asio::error_code error;
        // The id is the client's claim; the address it comes from must be that of its connection.
        if (!client || client->udp_end_point || client->socket.remote_endpoint(error).address() != sender.address())
            return;
        client->udp_end_point = sender;
        if (Hear(*client)) Send(*client, Word("INITUDPRES", {"0"}));
    });
    reader.Parse(bytes);
}

bool RealtimeServer::Host::AwaitsDatagramGreeting() const {
    return std::ranges::any_of(m_clients,
                               [](const auto& client) { return !client->dropped && !client->udp_end_point; });
}

void RealtimeServer::Host::OnFrame(const udp::endpoint& sender, Bytes frame) {
    Client* client = FindClient(AppNetUtil::GetFrameDataHeaderClientId(frame));
    if (!client) return;
    // The greeting of a client's datagram socket may be lost on the way. Its frames, heart beats among them, come from
    // the same port, and are believed on the same terms.
    asio::error_code error;
    if (!client->udp_end_point && client->socket.remote_endpoint(error).address() == sender.address())
        client->udp_end_point = sender;
    if (client->udp_end_point != sender || !Hear(*client)) return;
    // A frame past the member's allowance is lost, as a datagram may be: neither echoed, passed on nor noted.
    if (!MayPass(*client, client->framed, 1)) {
        if (client->dropped) Drop(*client);
        return;
    }
    const TimeSpan since_epoch = DateTime::SystemUtcNow() - DateTime::UNIX_EPOCH;
    LittleEndian::Write<int64_t>(frame, 32, since_epoch.Ticks() / TimeSpan::TICKS_PER_SECOND);
    LittleEndian::Write<int32_t>(frame, 40,
                                 static_cast<int32_t>(since_epoch.Ticks() % TimeSpan::TICKS_PER_SECOND * 100));
    const auto send = [this](const udp::endpoint& to, const Bytes& bytes) {
        auto held = std::make_shared<Bytes>(bytes);
        m_udp.async_send_to(asio::buffer(*held), to, [held](const asio::error_code&, size_t) {});
    };
    send(sender, frame);
    if (!client->room || AppNetUtil::GetFrameDataHeaderFrameDataType(frame) == FRAME_TYPE_HEART_BEAT) return;
    if (RoomBattle* battle = FindBattleUnderWay(*client->room); battle && battle->set_out && battle->Has(*client))
        battle->loaded.insert(client->id);
    NoteBattleFrame(*client, frame);
    for (const Client* member : client->room->members) {
        if (member != client && member->udp_end_point) send(*member->udp_end_point, frame);
    }
}

Json RealtimeServer::Host::WithFrames(const Json& members, const RoomBattleFrames& frames,
                                      SteadyClock::time_point now) {
    const auto seconds = [&](SteadyClock::time_point moment) {
        return std::chrono::duration<double>(moment - frames.start).count();
    };
    std::map<int, int64_t> user_ids;
    for (const Json& member : members.Items())
        user_ids.emplace(member["client_id"].AsInt32(), member["user_id"].AsInt64());
    Json told = Json::MakeArray();
    for (Json member : members.Items()) {
        if (const auto sent = frames.members.find(member["client_id"].AsInt32()); sent != frames.members.end()) {
            const BattleFrames& each = sent->second;
            Json pauses = Json::MakeArray();
            for (const auto& [from, to] : each.pauses) pauses.Append(Json::MakeArray({seconds(from), seconds(to)}));
            if (now - each.last >= FRAMES_PAUSE) pauses.Append(Json::MakeArray({seconds(each.last), seconds(now)}));
            Json told_frames = Json::MakeObject({{"first_seconds", seconds(each.first)},
                                                 {"last_seconds", seconds(each.last)},
                                                 {"pauses", std::move(pauses)},
                                                 {"stock", each.stock}});
            if (each.out) told_frames.Set("out_seconds", seconds(*each.out));
            if (each.clock_out) {
                Json stocks = Json::MakeArray();
                for (const auto& [client_id, stock] : each.stocks_at_clock_out) {
                    const auto user = user_ids.find(client_id);
                    stocks.Append(
                        Json::MakeObject({{"user_id", user == user_ids.end() ? 0 : user->second}, {"stock", stock}}));
                }
                told_frames.Set("clock_out", Json::MakeObject({{"seconds", seconds(*each.clock_out)},
                                                               {"stocks", std::move(stocks)}}));
            }
            member.Set("frames", std::move(told_frames));
        }
        told.Append(std::move(member));
    }
    return told;
}

RealtimeServer::Host::FrameState RealtimeServer::Host::ReadState(ByteView frame) const {
    // The fighter's state, past the plain head, is enciphered as a word is; it carries the team's score in the low 24
    // bits of one field and its stock above them. The head carries the battle clock.
    const std::optional<Bytes> state = m_cipher.Decrypt(frame.substr(AppNetUtil::FRAME_DATA_MINLEN));
    if (!state) return {};
    Bytes plain(frame.substr(0, AppNetUtil::FRAME_DATA_MINLEN));
    plain += *state;
    AppNetFrameData record;
    record.CopyDataFrom(plain);
    return {.stock = static_cast<int>(static_cast<uint32_t>(record.data.team_score) >> 24),
            .clock = record.data.from_start_time};
}

void RealtimeServer::Host::NoteClockLimit(Room& room) {
    const double limit = RoomSettingOf(room, "btl_duration_sec");
    room.clock_limit_since_start = std::max(room.clock_limit_since_start, limit);
    if (RoomBattle* battle = FindBattleUnderWay(room)) battle->clock_limit = std::max(battle->clock_limit, limit);
}

void RealtimeServer::Host::NoteBattleFrame(const Client& client, ByteView frame) {
    const auto battle = m_battles.find(client.room->id);
    // Its frames count from the setting that takes its players into the battle, and go on after the rooms saw it
    // over, while each game shows its end.
    if (battle == m_battles.end() || !battle->second.set_out || !battle->second.Has(client)) return;
    const SteadyClock::time_point now = SteadyClock::now();
    const FrameState state = ReadState(frame);
    const std::scoped_lock lock(m_reports_mutex);
    RoomBattleFrames& frames = m_battle_frames[client.room->id];
    if (frames.start != battle->second.start) frames = {.start = battle->second.start};
    const auto member = frames.members.try_emplace(client.id, BattleFrames{.first = now, .last = now}).first;
    member->second.Add(now, state.stock);
    // The first frame whose clock has run out is the time-up of its sender's fight, whatever its clock says after
    // (a sudden death starts it again): what every member had left then is what its game weighed.
    const double limit = battle->second.clock_limit;
    if (member->second.clock_out || limit <= 0 || !(state.clock >= limit)) return;
    member->second.clock_out = now;
    for (const auto& [id, user_id] : battle->second.members) {
        const auto sent = frames.members.find(id);
        if (sent != frames.members.end() && !battle->second.left.contains(id))
            member->second.stocks_at_clock_out.emplace_back(id, sent->second.stock);
    }
}

void RealtimeServer::Host::ReceiveProbe(int index) {
    m_probes[index].async_receive_from(
        asio::buffer(m_probe_buffers[index]), m_probe_senders[index],
        [this, index](const asio::error_code& error, size_t n) {
            if (!error) {
                const udp::endpoint sender = m_probe_senders[index];
                WordReader reader(m_cipher, [&](std::string_view word, const Params& p) {
                    Client* client = p.size() >= 4 ? FindClient(AppNetUtil::Atoi(p[0])) : nullptr;
                    if (word != "ANALOGYUDP" || !client || !client->room || client->udp_end_point != sender ||
                        !Hear(*client))
                        return;
                    const std::string seen = sender.address().to_string();
                    const std::string relayed = Word(
                        "ANALOGYUDPRES", {"0", Number(client->id), Number(AppNetUtil::Atoi(p[1])),
                                          Number(sender.port()), Number(sender.port()), "0", Bin(p[3]), Bin(seen)});
                    // A probe past the allowance is lost, as a datagram may be, with no answer: a game takes every
                    // answer of one for what a probe found.
                    if (MayRelay(*client, relayed)) return SendToRoom(*client->room, relayed);
                    if (client->dropped) Drop(*client);
                });
                reader.Parse(ByteView(m_probe_buffers[index].data(), n));
            }
            ReceiveProbe(index);
        });
}

RealtimeServer::RealtimeServer(Options options) : m_host(std::make_unique<Host>(std::move(options))) {}

RealtimeServer::~RealtimeServer() = default;

int RealtimeServer::GetPort() const {
    return m_host->GetPort();
}

std::map<std::string, std::string> RealtimeServer::GetServerListConstants() const {
    const Json list =
        Json::MakeArray({Json::MakeObject({{"srv_id", 1}, {"addr", LOOPBACK}, {"port", GetPort()}, {"con_cnt", 0}})});
    std::map<std::string, std::string> constants;
    for (const std::string_view key : SERVER_LIST_KEYS) constants.emplace(key, list.Dump());
    return constants;
}

Json RealtimeServer::ReportRoom(int64_t room_id) const {
    return m_host->ReportRoom(room_id);
}

void RealtimeServer::SetProfileSource(ProfileSource source) {
    m_host->SetProfileSource(std::move(source));
}

void RealtimeServer::SetFollowSink(FollowSink sink) {
    m_host->SetFollowSink(std::move(sink));
}

void RealtimeServer::SetAccountCheck(AccountCheck check) {
    m_host->SetAccountCheck(std::move(check));
}

void RealtimeServer::SetFinalHostCheck(FinalHostCheck check) {
    m_host->SetFinalHostCheck(std::move(check));
}

void RealtimeServer::SetFinalPlayerCheck(FinalPlayerCheck check) {
    m_host->SetFinalPlayerCheck(std::move(check));
}

void RealtimeServer::SetLonelyRoomSink(LonelyRoomSink sink) {
    m_host->SetLonelyRoomSink(std::move(sink));
}

void RealtimeServer::HoldSeat(int64_t user_id, int64_t room_id) {
    m_host->HoldSeat(user_id, room_id);
}
