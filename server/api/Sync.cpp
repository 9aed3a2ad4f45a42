// The calls by which a client brings its tables and bundles up to date.

#include "schema/AppTableNameDef.h"
#include "server/api/Api.h"
#include "server/api/Call.h"
#include "server/api/Handlers.h"

void Api::MasterCheck(Call& call) {
    Json tables = Json::MakeArray();
    for (const auto& [name, table] : call.catalog.GetTables()) {
        tables.Append(Json::MakeObject({{"table_name", name},
                                        {"timestamp", table.timestamp},
                                        {"version", table.version},
                                        {"amount", table.size}}));
    }
    call.SetResult("master_list", std::move(tables));
}

void Api::MasterDownload(Call& call) {
    // The terms of service are shown before there is an account, and the constants say where they are.
    const std::string& table = GetText(call.params, "table_name");
    if (table != AppTableNameDef::MASTER_CONSTANT) call.Authenticate();
    // An unknown name is refused here, before any rows are asked for.
    if (!call.catalog.GetTables().contains(table)) throw Refusal{BAD_REQUEST};

    call.SetResult("table_name", table);
    call.SetPage(call.catalog.GetRows(table));
}

void Api::UserdataCheck(Call& call) {
    const Player& player = call.GetPlayer();
    Json tables = Json::MakeArray();
    for (const auto& [name, date] : call.store.GetTableDates(player.GetUserId())) {
        // The amount is the length of the table's rows written out as a JSON array, not a count of
        // rows, so every table listed is read and serialised on each check.
        const size_t amount = Json::MakeArray(player.GetRows(name)).Dump().size();
        tables.Append(Json::MakeObject({{"table_name", name}, {"timestamp", date}, {"amount", amount}}));
    }
    call.SetResult("userdata_list", std::move(tables));
}

void Api::UserdataDownload(Call& call) {
    const std::string& table = GetText(call.params, "table_name");
    // The prefix keeps the server's own records out of a client's reach: a request for
    // trade_counts, for example, is refused.
    if (!table.starts_with("user_")) throw Refusal{BAD_REQUEST};
    call.SetPage(call.GetPlayer().GetRows(table));
}

// Any difference counts, not only an older client: with content version 12, both 11 and 13 get the
// code, while 12 leaves the reply as it is. The code is set on the call rather than thrown as a
// refusal.
void Api::AssetBundleVersionCheck(Call& call) {
    if (GetInteger(call.params, "version") != call.catalog.GetContentVersion())
        call.SetCode(AppHttpResult::eCode::E1061);
}

void Api::AssetBundleUpdateList(Call& call) {
    const int64_t version = GetInteger(call.params, "version");
    Json::List changed;
    for (const Catalog::Bundle& bundle : call.catalog.GetBundles()) {
        // The client's version is taken as already held: from version 5, a bundle at 5 is skipped
        // and one at 6 is listed. A client that is up to date gets an empty page.
        if (bundle.version <= version) continue;
        changed.push_back(Json::MakeObject({{"resource_idstr", bundle.name},
                                            {"version", bundle.version},
                                            {"category", bundle.category},
                                            {"amount", bundle.size}}));
    }
    call.SetPage(changed);
}
