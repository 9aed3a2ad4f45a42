#include "server/StandIns.h"

#include <algorithm>
#include <ranges>

#include "base/Files.h"
#include "base/Format.h"
#include "base/Log.h"
#include "server/ChildProcess.h"
#include "server/GameServer.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

/// How long one line of the drive may take: its own waits give up well before.
constexpr std::chrono::milliseconds LINE_PATIENCE = 5min;
/// A whole battle with its matching and its result, on a busy machine.
constexpr std::chrono::milliseconds BATTLE_PATIENCE = 20min;
constexpr std::chrono::milliseconds QUIT_PATIENCE = 20s;
/// How often a warm stand-in's game is looked at while it waits.
constexpr std::chrono::milliseconds IDLE_LOOK = 1s;

/// A call that waited longer than this comes too late for the room's own deadline.
constexpr std::chrono::steady_clock::duration CALL_FRESHNESS = 15s;

/// After a failure, the next try waits this long, twice as long after each further failure, up to the longest.
constexpr std::chrono::seconds FIRST_RETRY = 10s;
constexpr std::chrono::seconds LONGEST_RETRY = 5min;

/// What a game shows on its way from the title to the mode select, and what a player does about each. The first that
/// shows is handled, so a box comes before the screen behind it.
struct Sight {
    const char* text;
    std::initializer_list<const char*> actions; ///< None where the way ends.
};

constexpr char HOME_SIGHT[] = "Climb the ranks against rivals";
constexpr char TERMS_SIGHT[] = "Terms of service";
constexpr char REFUSED_SIGHT[] = "ゲームの起動に失敗しました。";

const Sight WAY_HOME[] = {
    {REFUSED_SIGHT, {}},
    {TERMS_SIGHT, {}},
    {"データの更新", {"tap Slot0"}},
    {"You received", {"tap Window/Close"}},
    {"LOGIN BONUS", {"frames 90", "tap Next"}},
    {"News", {"tap Close"}},
    {HOME_SIGHT, {}},
};

/// What the last page of a ranked result shows on its way back to the rank stadium's home.
constexpr char RESULT_HOME_SIGHT[] = "Battle!";
const Sight WAY_FROM_RESULT[] = {
    {"Rank up!", {"tap Slot0"}},
    {"Daily reward", {"tap Slot0"}},
    {"REWARDS", {"frames 300", "tap Rewards/Next"}},
    {RESULT_HOME_SIGHT, {}},
};

/// What a ranked mode's home may show over its battle button as a stand-in comes in: the league that a closed week
/// moved it to, which waits for a tap.
const Sight WAY_TO_BATTLE[] = {
    {"Tap to continue", {"tap-text Tap to continue"}},
    {RESULT_HOME_SIGHT, {}},
};

/// From the start of a ranked battle to the result's last page.
constexpr char BATTLE_SCRIPT[] = "ranked-battle.txt";

/// The matching, from a ranked mode's home with nothing over it, and how it ends: in the battle's room, or with the box
/// that no opponent came, when the player whose room called stopped waiting before the stand-in was there.
const char* const TO_MATCHING[] = {"tap Buttons/Battle", "wait-text Looking for opponents"};
constexpr char MATCHING_LOOK[] = "frames 15";
constexpr char BATTLE_ROOM[] = "Battle";
constexpr char NO_OPPONENT_STATUS[] = "TimeOut";
constexpr char CLOSE_NO_OPPONENT[] = "tap Slot0";
/// Longer than the matching's own deadline, on a busy machine.
constexpr int MAX_MATCHING_LOOKS = 400;
constexpr std::string_view STATE = "state ";

/// Enough for a day's boxes, each met once, and a few taps that missed.
constexpr int MAX_SIGHTS = 16;

/// A box that closes shows its text until it has gone.
constexpr char AFTER_BOX[] = "frames 30";

/// The boxes of a start come one after the other, not at once: home is home when none came for this long.
constexpr char SETTLE[] = "frames 120";

class StandInError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Stopping {};

constexpr std::string_view SEEN = "seen ";

/// How the stand-ins look, beside their scripts.
constexpr char LOOKS_FILE[] = "stand-ins.json";

/// The sight whose text the game said it saw: one of those that it was asked for, or a fault of the game's.
template <size_t N>
const Sight& FindSight(const Sight (&sights)[N], std::string_view shown) {
    const auto found =
        std::ranges::find(sights, shown, [](const Sight& sight) { return std::string_view(sight.text); });
    if (found == std::end(sights))
        throw StandInError(Format("the game said it saw \"{0}\", which it was not asked for", shown));
    return *found;
}

/// What went wrong, for the log, whatever was thrown.
std::string DescribeCurrentException() {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an error of no known kind";
    }
}

} // namespace

/// One stand-in's game under the drive, and the conversation with it.
class StandIns::Game {
public:
    Game(const Options& options, const fs::path& profile, std::stop_token stop)
        : m_profile(profile),
          m_stop(std::move(stop)),
          m_process({.arguments = {options.drive.string(), "--no-draw", "--commands", "--server",
                                   options.server_data.string(), "--profile", profile.string()},
                     .folder = profile.parent_path(),
                     .error_file = fs::path(profile).concat(".log")}) {}

    /// Plays the line and gives what it told besides its answer. A line that holds a secret is not repeated in an
    /// error. Throws StandInError when it failed or no answer came.
    std::vector<std::string> Do(std::string_view line, std::chrono::milliseconds patience = LINE_PATIENCE,
                                bool is_secret = false) {
        const std::string shown = is_secret ? std::string(line.substr(0, line.find(' '))) : std::string(line);
        if (!m_process.Send(line)) throw StandInError(Format("the game had ended before \"{0}\"", shown));
        std::vector<std::string> told;
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (std::chrono::steady_clock::now() < deadline) {
            if (m_stop.stop_requested()) throw Stopping{};
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            const std::optional<std::string> answer = m_process.ReadLine(std::min(left, IDLE_LOOK));
            if (!answer) {
                if (m_process.HasEnded()) break;
                continue;
            }
            if (*answer == "ok") return told;
            if (answer->starts_with("failed: ")) throw StandInError(Format("\"{0}\" {1}", shown, *answer));
            if (!Notice(*answer)) told.push_back(*answer);
        }
        throw StandInError(Format("no answer to \"{0}\"", shown));
    }

    /// Where the game is, as the drive's "state" tells it.
    Json State() {
        for (const std::string& told : Do("state")) {
            if (!told.starts_with(STATE)) continue;
            if (std::optional<Json> state = Json::Parse(std::string_view(told).substr(STATE.size()))) return *state;
        }
        throw StandInError("the game did not say where it was");
    }

    /// The first of the texts that the game shows, once it shows one.
    template <class Texts>
    std::string See(Texts&& texts) {
        std::string question = "wait-any";
        for (const std::string_view text : texts) question += Format(" {0} |", text);
        question.pop_back();
        for (const std::string& told : Do(question)) {
            if (told.starts_with(SEEN)) return told.substr(SEEN.size());
        }
        throw StandInError("the game did not say what it showed");
    }

    /// Hears what the game says of itself while it waits; false once it has ended.
    bool Listen() {
        while (const std::optional<std::string> line = m_process.ReadLine(0ms)) Notice(*line);
        return !m_process.HasEnded();
    }

    /// What the game shows, beside its profile, for whoever looks into what went wrong.
    void LeaveEvidence() {
        try {
            Do("dump " + fs::path(m_profile).concat(".failure.json").string());
        } catch (const StandInError&) {
            // It has no more to say.
        }
    }

    /// Ends the game as a player closes it.
    void Quit() { m_process.Finish(QUIT_PATIENCE); }

private:
    /// A fault of the game is logged; true for such a line.
    static bool Notice(const std::string& line) {
        if (!line.starts_with("fault: ")) return false;
        Log::Error("a stand-in's game: " + line);
        return true;
    }

    const fs::path m_profile;
    const std::stop_token m_stop;
    ChildProcess m_process;
};

StandIns::StandIns(Options options, const GameServer& server) : m_options(std::move(options)), m_server(server) {
    m_thread = std::jthread([this](const std::stop_token& stop) {
        if (KeepAccounts(stop)) Run(stop);
    });
}

StandIns::~StandIns() {
    m_thread.request_stop();
}

void StandIns::Call(const RealtimeServer::LonelyRoom& room) {
    {
        const std::scoped_lock lock(m_mutex);
        m_requests.push_back({room, std::chrono::steady_clock::now()});
    }
    m_called.notify_all();
}

void StandIns::SetSeatHolder(SeatHolder holder) {
    const std::scoped_lock lock(m_mutex);
    m_hold_seat = std::move(holder);
}

fs::path StandIns::GetProfile(int slot) const {
    return m_options.folder / Format("profile-{0}", slot);
}

fs::path StandIns::GetScript(int ingame_type) const {
    return m_options.scripts / Format("ranked-{0}.txt", ingame_type);
}

bool StandIns::IsStandIn(int64_t user_id) const {
    return std::ranges::any_of(m_accounts, [&](const Api::StandIn& each) { return each.user_id == user_id; });
}

void StandIns::Run(const std::stop_token& stop) {
    std::chrono::seconds retry = FIRST_RETRY;
    std::mutex sleep_mutex;
    const auto rest = [&](std::chrono::seconds length) {
        std::unique_lock lock(sleep_mutex);
        std::condition_variable_any().wait_for(lock, stop, length, [] { return false; });
    };

    for (int slot = 0; !stop.stop_requested();) {
        try {
            slot = AwaitFreeSlot(slot, stop);
            Serve(slot, stop);
        } catch (const Stopping&) {
            return;
        } catch (...) {
            // Nothing that goes wrong with a stand-in ends the server.
            Log::Error(
                Format("stand-in {0}: {1}; it tries again in {2} s", slot, DescribeCurrentException(), retry.count()));
            Release(slot);
            rest(retry);
            retry = std::min(retry * 2, LONGEST_RETRY);
            slot = (slot + 1) % PROFILE_COUNT;
            continue;
        }
        retry = FIRST_RETRY;
        try {
            slot = GetNextSlot(slot);
        } catch (...) {
            Log::Warning(Format("stand-in {0}: {1}", slot, DescribeCurrentException()));
            slot = (slot + 1) % PROFILE_COUNT;
        }
    }
}

int StandIns::AwaitFreeSlot(int slot, const std::stop_token& stop) {
    std::unique_lock lock(m_mutex);
    for (;;) {
        for (int step = 0; step < PROFILE_COUNT; ++step) {
            const int free = (slot + step) % PROFILE_COUNT;
            if (m_taken[free]) continue;
            m_taken[free] = true;
            return free;
        }
        // Every stand-in is warm or plays: the next to end is warmed.
        m_called.wait(lock, stop, [&] { return std::ranges::find(m_taken, false) != m_taken.end(); });
        if (stop.stop_requested()) throw Stopping{};
    }
}

int StandIns::GetNextSlot(int slot) const {
    std::optional<RealtimeServer::LonelyRoom> waiting;
    std::vector<bool> playing;
    {
        const std::scoped_lock lock(m_mutex);
        const auto now = std::chrono::steady_clock::now();
        if (!m_requests.empty() && now - m_requests.back().made <= CALL_FRESHNESS) waiting = m_requests.back().room;
        playing = m_taken;
    }
    // A call that this one could not take goes to the next that may, rather than to one that may not either.
    for (int step = 1; waiting && step < PROFILE_COUNT; ++step) {
        const int next = (slot + step) % PROFILE_COUNT;
        if (!playing[next] && MayAnswer(next, *waiting)) return next;
    }
    return (slot + 1) % PROFILE_COUNT;
}

void StandIns::Serve(int slot, const std::stop_token& stop) {
    // Their profiles hold their accounts' sessions.
    MakePrivateFolder(m_options.folder);
    // Asked before the game starts, which makes its profile's folder at once: a profile made only now holds no account
    // yet, and signs in to the stand-in's.
    const bool is_new = !fs::exists(GetProfile(slot));
    auto game = std::make_unique<Game>(m_options, GetProfile(slot), stop);
    try {
        WarmUp(*game, slot, is_new);
    } catch (const StandInError&) {
        game->LeaveEvidence();
        throw;
    }
    Log::Info(Format("stand-in {0} waits in the rank stadium", slot));

    std::optional<Request> request = AwaitCall(*game, slot, stop);
    if (!request) {
        game->Quit();
        return Release(slot);
    }
    const std::scoped_lock lock(m_mutex);
    // The slot's last game has ended, and its thread with it.
    m_players[slot] = std::jthread(
        [this, slot, game = std::move(game), request = std::move(*request)] { Play(slot, *game, request); });
}

void StandIns::Play(int slot, Game& game, const Request& request) {
    const fs::path script = GetScript(request.room.ingame_type);
    Log::Info(Format("stand-in {0} joins the room of {1}", slot, request.room.user_id));
    try {
        game.Do("include " + script.string(), BATTLE_PATIENCE);
        PassHomeBoxes(game, slot);
        if (AwaitBattle(game)) {
            game.Do("include " + (m_options.scripts / BATTLE_SCRIPT).string(), BATTLE_PATIENCE);
            LeaveResult(game, slot);
        } else {
            // Ordinary: the player gave up waiting, or met another, before the stand-in came.
            Log::Info(Format("stand-in {0} found nobody waiting in the room of {1}", slot, request.room.user_id));
            game.Do(CLOSE_NO_OPPONENT);
        }
        game.Quit();
    } catch (const Stopping&) {
        game.Quit();
    } catch (...) {
        // The battle's thread is the stand-in's own: whatever went wrong ends its game, never the server.
        Log::Error(Format("stand-in {0}: {1}", slot, DescribeCurrentException()));
        try {
            game.LeaveEvidence();
            game.Quit();
        } catch (...) {
            Log::Error(Format("stand-in {0}: its game did not quit: {1}", slot, DescribeCurrentException()));
        }
    }
    Release(slot);
}

bool StandIns::AwaitBattle(Game& game) {
    for (const char* line : TO_MATCHING) game.Do(line);
    for (int look = 0; look < MAX_MATCHING_LOOKS; ++look) {
        game.Do(MATCHING_LOOK);
        const Json state = game.State();
        if (state["room"] == Json(BATTLE_ROOM)) return true;
        if (state["menus"]["matching"]["status"] == Json(NO_OPPONENT_STATUS)) return false;
    }
    throw StandInError("the matching came to no end");
}

bool StandIns::KeepAccounts(const std::stop_token& stop) {
    std::chrono::seconds retry = FIRST_RETRY;
    std::mutex sleep_mutex;
    while (!stop.stop_requested()) {
        try {
            m_looks = Api::ReadStandInLooks(m_options.scripts / LOOKS_FILE);
            m_accounts = m_server.KeepStandIns(PROFILE_COUNT, m_looks);
            // Another keeps warm beside the first, on the same stop: two rooms that call at once are both answered
            // by a stand-in that is ready, not the second by one that starts only then and may come too late.
            m_second_warm = std::jthread([this, stop] { Run(stop); });
            return true;
        } catch (...) {
            Log::Error(Format("the stand-ins' accounts: {0}; tried again in {1} s", DescribeCurrentException(),
                              retry.count()));
            std::unique_lock lock(sleep_mutex);
            std::condition_variable_any().wait_for(lock, stop, retry, [] { return false; });
            retry = std::min(retry * 2, LONGEST_RETRY);
        }
    }
    return false;
}

void StandIns::Release(int slot) {
    {
        const std::scoped_lock lock(m_mutex);
        m_taken[slot] = false;
    }
    m_called.notify_all();
}

void StandIns::WarmUp(Game& game, int slot, bool is_new) {
    game.Do("wait-room Title");
    game.Do("wait-object TouchStart");
    if (is_new) SignIn(game, slot);
    game.Do("tap Start");

    bool has_settled = false;
    for (int seen_count = 0; seen_count < MAX_SIGHTS; ++seen_count) {
        const std::string shown = game.See(WAY_HOME | std::views::transform(&Sight::text));
        const Sight& seen = FindSight(WAY_HOME, shown);
        if (seen.text == std::string_view(REFUSED_SIGHT) || seen.text == std::string_view(TERMS_SIGHT)) {
            // The profile no longer holds the stand-in's account: the next try signs in afresh.
            game.Quit();
            fs::remove_all(GetProfile(slot));
            throw StandInError("its profile had lost the account");
        }
        if (seen.text != std::string_view(HOME_SIGHT)) {
            has_settled = false;
            // A tap that missed its box is tried again, as long as the box is there.
            try {
                for (const char* action : seen.actions) game.Do(action);
                game.Do(AFTER_BOX);
            } catch (const StandInError& error) {
                Log::Warning(Format("stand-in {0}: {1}", slot, error.what()));
                game.LeaveEvidence();
            }
        } else if (!std::exchange(has_settled, true)) {
            game.Do(SETTLE);
        } else {
            game.Do("tap Stadium");
            game.Do("wait-text Ends in");
            return;
        }
    }
    throw StandInError("the way home showed too many boxes");
}

void StandIns::PassHomeBoxes(Game& game, int slot) {
    bool has_settled = false;
    for (int seen_count = 0; seen_count < MAX_SIGHTS; ++seen_count) {
        const std::string shown = game.See(WAY_TO_BATTLE | std::views::transform(&Sight::text));
        const Sight& seen = FindSight(WAY_TO_BATTLE, shown);
        if (seen.text != std::string_view(RESULT_HOME_SIGHT)) {
            has_settled = false;
            try {
                for (const char* action : seen.actions) game.Do(action);
                game.Do(AFTER_BOX);
            } catch (const StandInError& error) {
                Log::Warning(Format("stand-in {0}: {1}", slot, error.what()));
            }
        } else if (!std::exchange(has_settled, true)) {
            // A box comes a moment after the home that it covers.
            game.Do(SETTLE);
        } else {
            return;
        }
    }
    throw StandInError("the home showed too many boxes");
}

void StandIns::LeaveResult(Game& game, int slot) {
    for (int seen_count = 0; seen_count < MAX_SIGHTS; ++seen_count) {
        const std::string shown = game.See(WAY_FROM_RESULT | std::views::transform(&Sight::text));
        if (shown == RESULT_HOME_SIGHT) return;
        const Sight& seen = FindSight(WAY_FROM_RESULT, shown);
        try {
            for (const char* action : seen.actions) game.Do(action);
            game.Do(AFTER_BOX);
        } catch (const StandInError& error) {
            Log::Warning(Format("stand-in {0}: {1}", slot, error.what()));
        }
    }
    throw StandInError("the result showed too many boxes");
}

void StandIns::SignIn(Game& game, int slot) {
    // The account is taken over at the title, as a player moves an account to a new device.
    try {
        for (const char* line : {"tap Menu", "wait-text Transfer account", "tap Transfer", "tap Consent", "tap Agree",
                                 "wait-text Take over an account", "tap Qid", "wait-text keeps your account"}) {
            game.Do(line);
        }
        const Api::StandIn& account = m_accounts.at(slot);
        const std::string password = m_server.RenewStandInPassword(account);
        game.Do(Format("sign-in {0} {1}", account.id_name, password), LINE_PATIENCE, true);
        for (const char* line :
             {"wait-text left this month", "tap Slot0", "frames 30", "tap Close", "wait-object TouchStart"}) {
            game.Do(line);
        }
    } catch (...) {
        // A profile that wasn't signed in is not kept, so the next try signs in again.
        game.Quit();
        fs::remove_all(GetProfile(slot));
        throw;
    }
}

bool StandIns::MayAnswer(int slot, const RealtimeServer::LonelyRoom& room) const {
    const Api::StandIn& own = m_accounts.at(slot);
    // The player just met this one: the next stand-in takes the call, if it is warm in time.
    if (std::ranges::find(room.avoid_user_ids, own.user_id) != room.avoid_user_ids.end()) return false;
    // As a player, a stand-in plays a convention's later qualifier only if it went through the one before.
    return m_server.MayStandInPlay(own, room.ingame_type, room.compe_race_id, room.compe_ranking_method);
}

std::optional<StandIns::Request> StandIns::AwaitCall(Game& game, int slot, const std::stop_token& stop) {
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (stop.stop_requested()) throw Stopping{};
        // A stand-in's own room, left alone when its player went, calls nobody; a call too old is too late.
        const auto now = std::chrono::steady_clock::now();
        std::erase_if(m_requests, [&](const Request& request) {
            return IsStandIn(request.room.user_id) || now - request.made > CALL_FRESHNESS;
        });
        if (!m_requests.empty()) {
            // The freshest call that it may take; the game server is asked without the calls' lock, which the rooms'
            // thread takes.
            const std::deque<Request> calls = m_requests;
            lock.unlock();
            const auto answered = std::find_if(calls.rbegin(), calls.rend(),
                                               [&](const Request& call) { return MayAnswer(slot, call.room); });
            lock.lock();
            if (answered == calls.rend()) {
                Log::Info(
                    Format("stand-in {0} leaves the call of {1}'s room to another", slot, calls.back().room.user_id));
                return std::nullopt;
            }
            const Request request = *answered;
            // Each call is answered once: the other stand-in kept warm may have taken it while the lock was let go.
            // The other rooms that called are left to the stand-ins that come after this one.
            if (std::erase_if(m_requests,
                              [&](const Request& each) { return each.room.room_id == request.room.room_id; }) == 0)
                continue;
            if (!fs::exists(GetScript(request.room.ingame_type))) {
                Log::Error(Format("no stand-in plays rooms of the kind {0}", request.room.ingame_type));
                continue;
            }
            // Its matching seats it in the room that called, not in another lonely room that waits longer and
            // whose own stand-in comes too.
            if (m_hold_seat) m_hold_seat(m_accounts.at(slot).user_id, request.room.room_id);
            return request;
        }
        lock.unlock();
        const bool is_alive = game.Listen();
        lock.lock();
        if (!is_alive) throw StandInError("its game ended while it waited");
        m_called.wait_for(lock, stop, IDLE_LOOK, [&] { return !m_requests.empty(); });
    }
}
