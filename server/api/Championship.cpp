// The championship: the sections that a player may enter, and its battles from their start to their end.

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>

#include "base/Enum.h"
#include "base/Random.h"
#include "schema/AppTableNameDef.h"
#include "server/api/Api.h"
#include "server/api/Call.h"
#include "server/api/Handlers.h"
#include "server/api/Winnings.h"

using namespace AppDataConst;
using namespace AppTableNameDef;

namespace {

/// The player's battles that have been started and not ended. The server's own table: IngameCheck gives them back.
const std::string OPEN_BATTLES = "open_battle";

/// A start the player may not make, or an end without a battle to end. The client's caller handles it.
constexpr Refusal REFUSED{AppHttpResult::eCode::E1401};

constexpr int CONDITION_COUNT = 3;
constexpr int OPEN_CONDITION_COUNT = 3;

/// A section's battle clock by its "limit_time_type", in seconds, as the game's rules list them; 0 for none.
constexpr int LIMIT_SECONDS[] = {60, 120, 180, 0};
/// What a sudden death may add to the clock.
constexpr int SUDDEN_DEATH_SECONDS = 60;
/// A battle that ends on time keeps its clock running through the finish until the game sends its end: about 2.5 s
/// past the limit.
constexpr int FINISH_SECONDS = 5;
/// The battle's clock runs within the time that the server saw pass since its start, give or take the calls' way.
constexpr double CLOCK_SLACK_SECONDS = 5;
/// The least time that the server sees pass between a battle's start and a win: the opening before the clock starts
/// and the finish after a ring-out, which the game plays at its own pace, and the ring-out itself. The report's own
/// clock has no floor: it counts the fight alone, and one ring-out can end a one-stock duel within seconds, or a
/// sudden death, whose clock starts again, within one.
constexpr double LEAST_WIN_SECONDS = 5;

/// The game day that the daily runs count in, as the user row keeps it: the date on which it began.
std::string GetToday(const Call& call) {
    return call.GetGameDayStart().Date().ToString();
}

Json FindById(Catalog& catalog, const std::string& table, const Json& id) {
    const Json::List& rows = catalog.GetRows(table);
    const auto found = std::ranges::find_if(rows, [&](const Json& row) { return row["id"] == id; });
    return found == rows.end() ? Json() : *found;
}

/// The player's row of a section, its daily runs counted from today. Null for a section never started.
std::optional<Json> GetSectionProgress(Call& call, const Json& section_id) {
    Player& player = call.GetPlayer();
    std::optional<Json> row = player.FindRow(USER_CHAMPIONSHIP, {{"championship_id", section_id}});
    if (!row || (*row)["daily_entry_date"].AsString() == GetToday(call)) return row;
    player.Update(USER_CHAMPIONSHIP, *row, {{"daily_executed_times", 0}});
    return player.FindRow(USER_CHAMPIONSHIP, {{"championship_id", section_id}});
}

bool IsCleared(Call& call, const Json& section_id) {
    const std::optional<Json> row = call.GetPlayer().FindRow(USER_CHAMPIONSHIP, {{"championship_id", section_id}});
    return row && (*row)["clear_times"].AsInt32() > 0;
}

bool IsOpenChapter(Call& call, const Json& section) {
    const Json chapter = FindById(call.catalog, MASTER_CHAMPIONSHIP_CH, section["championship_ch_id"]);
    const Json type = FindById(call.catalog, MASTER_CHAMPIONSHIP_TYPE, section["championship_type_id"]);
    return !chapter.IsNull() && !type.IsNull() && call.IsOpen(chapter) && call.IsOpen(type) &&
           chapter["championship_type_id"] == type["id"];
}

/// Open in its dates, and every section that it waits for cleared.
bool IsListed(Call& call, const Json& section) {
    if (!call.IsOpen(section)) return false;
    for (int i = 1; i <= OPEN_CONDITION_COUNT; ++i) {
        const Json& condition = section["open_cond_championship_id" + std::to_string(i)];
        if (condition.AsInt32() > 0 && !IsCleared(call, condition)) return false;
    }
    return IsOpenChapter(call, section);
}

Json MakeItem(const Json& row, const std::string& kind, const std::string& id, const std::string& amount) {
    return Json::MakeObject({{"item_kind", row[kind]}, {"item_id", row[id]}, {"item_amount", row[amount]}});
}

// The end of a battle

/// What the client says of the battle that it won. Every field must be there, as a number.
struct BattleReport {
    explicit BattleReport(const Json& report) {
        is_no_damage = GetInteger(report, "is_no_damage") != 0;
        res_stock_num = GetCount(report, "res_stock_num");
        chara_change_count = GetCount(report, "chara_change_count");
        damage_floor_hit_count = GetCount(report, "damage_floor_hit_count");
        elapsed_time = GetCount(report, "elapsed_time");
        use_item_count = GetCount(report, "use_item_count");
        for (const Json& chara : GetList(report, "chara_list")) {
            if (!chara.IsObject()) throw Refusal{Api::BAD_REQUEST};
            for (const char* key : COUNTS) GetCount(chara, key);
            GetInteger(chara, "chara_id");
            charas.push_back(chara);
        }
    }

    /// Over the fighters that `chara_id` names, or over all for none.
    int64_t Sum(std::string_view key, int chara_id = 0) const {
        int64_t sum = 0;
        for (const Json& chara : charas) {
            if (chara_id == 0 || chara["chara_id"].AsInt32() == chara_id) sum += chara[key].AsInt64();
        }
        return sum;
    }

    /// A count as the client keeps it, in 32 bits and never below 0, so that no sum of them can pass a number's range.
    static int64_t GetCount(const Json& object, std::string_view key) {
        return GetIntegerBetween(object, key, 0, std::numeric_limits<int32_t>::max());
    }

    bool Fought(int chara_id) const {
        return std::ranges::any_of(charas, [&](const Json& chara) { return chara["chara_id"].AsInt32() == chara_id; });
    }

    static constexpr const char* COUNTS[] = {
        "ring_out_own_count",      "ring_out_atk_count",    "atkh_hit_count",    "atkh_count",
        "atksp_hit_count",         "atksp_count",           "atk_air_hit_count", "atkh_air_hit_count",
        "atksp_air_hit_count",     "atk_hit_count",         "atk_count",         "double_jump_count",
        "atkh_ring_out_atk_count", "sp_ring_out_atk_count",
    };

    bool is_no_damage = false;
    int64_t res_stock_num = 0;
    int64_t chara_change_count = 0;
    int64_t damage_floor_hit_count = 0;
    int64_t elapsed_time = 0;
    int64_t use_item_count = 0;
    std::vector<Json> charas;
};

int64_t AirHits(const BattleReport& report, int chara_id = 0) {
    return report.Sum("atk_air_hit_count", chara_id) + report.Sum("atkh_air_hit_count", chara_id) +
           report.Sum("atksp_air_hit_count", chara_id);
}

/// Whether a won battle meets a condition, as its text in the tables says it: `a` and `b` are the condition's values.
bool IsMet(int type, int a, int b, const BattleReport& report) {
    switch (type) {
        case 1: return true;
        case 2: return report.elapsed_time <= a;
        case 3: return report.res_stock_num >= b;
        case 4: return report.is_no_damage;
        case 5: return report.chara_change_count >= b;
        case 6: return report.use_item_count == 0;
        case 7: return report.damage_floor_hit_count == 0;
        case 8: return report.Sum("ring_out_atk_count") >= b;
        case 9: return report.Sum("atkh_ring_out_atk_count") >= b;
        case 10: return report.Sum("sp_ring_out_atk_count") >= b;
        case 11: return report.Sum("ring_out_own_count") == 0;
        case 12: return report.Sum("atksp_hit_count") >= b;
        case 13: return report.Sum("atkh_hit_count") >= b;
        case 14: return AirHits(report) >= b;
        case 15: return report.Sum("double_jump_count") >= b;
        case 16: return report.Sum("atk_hit_count") >= b;
        case 17: return report.elapsed_time <= a && report.res_stock_num >= b;
        case 18: return report.is_no_damage && report.elapsed_time <= a;
        case 19: return report.chara_change_count == 0;
        // A won championship battle is always first place, the best of the three that the condition may ask for.
        case 20: return true;
        case 21: return report.Sum("atkh_count") <= b;
        case 22: return report.Sum("atksp_count") <= b;
        case 23: return report.Sum("ring_out_atk_count") >= b && report.Sum("ring_out_own_count") == 0;
        case 24: return report.Sum("double_jump_count") == 0;
        case 25: return report.Sum("ring_out_atk_count", a) >= b;
        case 26: return report.Sum("atkh_hit_count", a) >= b;
        case 27: return report.Sum("atksp_hit_count", a) >= b;
        case 28: return report.Sum("atk_hit_count", a) >= b;
        case 29: return report.Fought(a) && report.Sum("ring_out_own_count", a) == 0 && b >= 0;
        case 30: return AirHits(report, a) >= b;
        default: return false;
    }
}

/// The same state of the player draws the same numbers, so that a run can be played again.
Random MakeDraw(Call& call, const Json& section, const Json& progress) {
    return Random(static_cast<uint64_t>(call.GetPlayer().GetUserId()) * 1'000'003 +
                  static_cast<uint64_t>(section["id"].AsInt64()) * 7'919 +
                  static_cast<uint64_t>(progress["executed_times"].AsInt64()));
}

int DrawBetween(Random& random, int min, int max) {
    return max <= min ? min : random.Range(min, max + 1);
}

/// A won battle's gold, experience, rewards and newly met conditions.
void GiveWinnings(Call& call, const Json& section, const BattleReport& report, Json& answer) {
    Player& player = call.GetPlayer();
    Json progress = player.FindRow(USER_CHAMPIONSHIP, {{"championship_id", section["id"]}}).value();
    Random random = MakeDraw(call, section, progress);

    const int gold = DrawBetween(random, section["gain_gold_min"].AsInt32(), section["gain_gold_max"].AsInt32());
    const int exp =
        DrawBetween(random, section["gain_player_exp_min"].AsInt32(), section["gain_player_exp_max"].AsInt32());
    player.Grant(Json::MakeObject({{"item_kind", ToInt(eItemKind::Gold)}, {"item_id", 0}, {"item_amount", gold}}));
    Api::AddExperience(call, exp);
    answer.Set("acquired_gold_num", gold);
    answer.Set("acquired_player_exp", exp);

    Json rewards = Json::MakeArray();
    for (const Json& row : Api::DrawGameRewards(call.catalog, section["game_reward_target_id"].AsInt64(), random)) {
        player.Grant(row);
        rewards.Append(Api::MakeGameReward(eIngameRewardType::Battle, row));
    }

    Json::Map statuses = {{"clear_times", progress["clear_times"].AsInt32() + 1}};
    for (int i = 1; i <= CONDITION_COUNT; ++i) {
        const std::string n = std::to_string(i);
        const std::string status = "achcond_status" + n;
        if (progress[status].AsInt32() != 0 ||
            !IsMet(section["achcond_type" + n].AsInt32(), section["achcond_val" + n + "a"].AsInt32(),
                   section["achcond_val" + n + "b"].AsInt32(), report)) {
            continue;
        }
        statuses.emplace_back(status, 1);
        const Json item = MakeItem(section, "achcond_item_kind" + n, "achcond_item_id" + n, "achcond_item_amount" + n);
        player.Grant(item);
        rewards.Append(Api::MakeGameReward(eIngameRewardType::Achieve, item));
    }
    player.Update(USER_CHAMPIONSHIP, progress, statuses);
    answer.Set("game_reward", std::move(rewards));
}

/// The teams of the computer that a section's battle sets against the player.
int CountRivals(const Json& section) {
    const Json& column = section["btl_setting"];
    const std::optional<Json> setting = column.IsString() ? Json::Parse(column.AsString()) : std::optional(column);
    if (!setting || !setting->IsObject()) return 0;
    const Json* teams = setting->Find("tag_list");
    if (!teams || !teams->IsArray()) return 0;
    return static_cast<int>(std::ranges::count_if(teams->Items(), [](const Json& team) {
        const Json* cpus = team.IsObject() ? team.Find("cpu_list") : nullptr;
        return cpus && cpus->IsArray() && !cpus->Items().empty();
    }));
}

/// Whether a reported win is one that the section's battle allows: its time within the clock and within the time that
/// the server saw pass since the start, which is not shorter than a win takes, and its stocks and ring-outs within
/// those that the teams had.
bool IsPossibleWin(Call& call, const Json& section, const Json& open, const BattleReport& report) {
    const int time_type = section["limit_time_type"].AsInt32();
    const int limit = time_type >= 1 && time_type <= static_cast<int>(std::size(LIMIT_SECONDS))
                          ? LIMIT_SECONDS[time_type - 1]
                          : LIMIT_SECONDS[1];
    const int longest =
        limit + (section["sudden_death_flg"].AsInt32() != 0 ? SUDDEN_DEATH_SECONDS : 0) + FINISH_SECONDS;
    if (limit > 0 && report.elapsed_time > longest) return false;
    if (const std::optional<DateTime> started = DateTime::Parse(open["started"].AsString())) {
        const double seen = (call.now - *started).TotalSeconds();
        if (seen < LEAST_WIN_SECONDS || report.elapsed_time > seen + CLOCK_SLACK_SECONDS) return false;
    }

    using enum eBtlRule;
    const auto rule = static_cast<eBtlRule>(section["btl_rule"].AsInt32());
    if (rule != Stock && rule != StockScore) return true;
    const int64_t stocks = section["stock_num"].AsInt32();
    return report.res_stock_num <= stocks && report.Sum("ring_out_own_count") <= stocks &&
           report.Sum("ring_out_atk_count") <= stocks * CountRivals(section) &&
           report.Sum("atkh_ring_out_atk_count") + report.Sum("sp_ring_out_atk_count") <=
               report.Sum("ring_out_atk_count");
}

std::optional<Json> FindOpenBattle(const Player& player) {
    return player.FindRow(OPEN_BATTLES, {{"ingame_type", ToInt(eIngameType::ChampionShip)}});
}

/// A stage of the catalog, or 0, which the game's start sends: the section's own row names its stage.
int64_t ReadStageId(Call& call) {
    const int64_t stage_id = GetInteger(call.params, "stage_id");
    if (stage_id != 0 && FindById(call.catalog, MASTER_STAGE, stage_id).IsNull()) throw Refusal{Api::BAD_REQUEST};
    return stage_id;
}

} // namespace

void Api::ChampionshipList(Call& call) {
    const Json::List& sections = call.catalog.GetRows(MASTER_CHAMPIONSHIP);
    for (const Json& section : sections) GetSectionProgress(call, section["id"]);

    const auto listed_in = [&](const Json& chapter) {
        Json listed = Json::MakeArray();
        for (const Json& section : sections) {
            if (section["championship_ch_id"] != chapter["id"] || !IsListed(call, section)) continue;
            const std::optional<Json> progress =
                call.GetPlayer().FindRow(USER_CHAMPIONSHIP, {{"championship_id", section["id"]}});
            listed.Append(Json::MakeObject({{"championship_id", section["id"]},
                                            {"user_clear_times", progress ? (*progress)["clear_times"] : Json(0)}}));
        }
        return listed;
    };

    Json types = Json::MakeArray();
    for (const Json& type : call.catalog.GetRows(MASTER_CHAMPIONSHIP_TYPE)) {
        Json chapters = Json::MakeArray();
        for (const Json& chapter : call.catalog.GetRows(MASTER_CHAMPIONSHIP_CH)) {
            if (chapter["championship_type_id"] != type["id"]) continue;
            Json listed = listed_in(chapter);
            if (listed.Items().empty()) continue;
            chapters.Append(Json::MakeObject({{"championship_ch_id", chapter["id"]}, {"championship_list", listed}}));
        }
        if (chapters.Items().empty()) continue;
        types.Append(Json::MakeObject({{"championship_type_id", type["id"]}, {"championship_ch_list", chapters}}));
    }
    call.SetResult("championship_type_list", std::move(types));
}

void Api::ChampionshipStart(Call& call) {
    const int64_t section_id = GetInteger(call.params, "championship_id");
    const int64_t stage_id = ReadStageId(call);
    const Json& setting = call.params["setting_param"];
    if (!setting.IsObject()) throw Refusal{BAD_REQUEST};

    const Json section = FindById(call.catalog, MASTER_CHAMPIONSHIP, section_id);
    if (section.IsNull() || !IsListed(call, section)) throw REFUSED;

    Player& player = call.GetPlayer();
    if (const std::optional<Json> open = FindOpenBattle(player)) player.Delete(OPEN_BATTLES, *open);

    const std::optional<Json> progress = GetSectionProgress(call, section["id"]);
    const int daily = progress ? (*progress)["daily_executed_times"].AsInt32() : 0;
    const int daily_limit = section["avail_cnt_per_day"].AsInt32();
    if (daily_limit >= 1 && daily >= daily_limit) throw REFUSED;
    if (!player.Take(MakeItem(section, "fee_item_kind", "fee_item_id", "fee_item_amount"))) throw REFUSED;

    player.Put(USER_CHAMPIONSHIP, {{"championship_id", section["id"]}},
               {{"executed_times", progress ? (*progress)["executed_times"].AsInt32() + 1 : 1},
                {"daily_executed_times", daily + 1},
                {"daily_entry_date", GetToday(call)}});
    player.Insert(OPEN_BATTLES, {{"ingame_type", ToInt(eIngameType::ChampionShip)},
                                 {"championship_id", section["id"]},
                                 {"stage_id", stage_id},
                                 {"setting_param", setting},
                                 {"started", call.now.ToString()}});
}

void Api::ChampionshipEnd(Call& call) {
    const int64_t code = GetInteger(call.params, "ingame_end_code");
    ReadStageId(call);
    const Json& result = call.params["result_param"];
    if (!result.IsObject()) throw Refusal{BAD_REQUEST};
    const BattleReport report(result);
    using enum eIngameEndCode;
    if (code != ToInt(ChampionshipWin) && code != ToInt(ChampionshipLose) && code != ToInt(GiveUp) &&
        code != ToInt(Destruction)) {
        throw Refusal{BAD_REQUEST};
    }

    Player& player = call.GetPlayer();
    const std::optional<Json> open = FindOpenBattle(player);
    if (!open) throw REFUSED;
    const Json section = FindById(call.catalog, MASTER_CHAMPIONSHIP, (*open)["championship_id"]);
    // A win that the battle could not have had is refused, and the battle stays open.
    if (code == ToInt(ChampionshipWin) && !section.IsNull() && !IsPossibleWin(call, section, *open, report))
        throw Refusal{BAD_REQUEST};
    player.Delete(OPEN_BATTLES, *open);
    if (code == ToInt(Destruction)) return;

    const Json user = player.GetUserData();
    const Json progress =
        player.FindRow(USER_CHAMPIONSHIP, {{"championship_id", (*open)["championship_id"]}}).value_or(Json());
    Json answer = Json::MakeObject({{"pre_gold_num", user["gold_num"]},
                                    {"acquired_gold_num", 0},
                                    {"pre_player_rank", user["player_level"]},
                                    {"pre_player_exp", user["player_exp"]},
                                    {"acquired_player_exp", 0}});
    if (code == ToInt(ChampionshipWin) && !section.IsNull() && !progress.IsNull())
        GiveWinnings(call, section, report, answer);

    const Json after =
        player.FindRow(USER_CHAMPIONSHIP, {{"championship_id", (*open)["championship_id"]}}).value_or(Json());
    for (int i = 1; i <= CONDITION_COUNT; ++i) {
        const std::string status = "achcond_status" + std::to_string(i);
        answer.Set("pre_" + status, progress[status].AsInt32());
        answer.Set("now_" + status, after[status].AsInt32());
    }
    for (const auto& [key, value] : answer.Members()) call.SetResult(key, value);
}
