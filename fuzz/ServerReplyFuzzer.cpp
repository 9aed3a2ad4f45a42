// Reads whatever libFuzzer makes up as a reply of the game server, as a call that succeeded reads it: the body is
// deciphered, or taken as it is if it is JSON already, and its row changes go into the player's tables in one
// transaction. A reply that can't be stored is refused and changes nothing; nothing may crash.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Application.h"
#include "net/http/UserTables.h"
#include "schema/AppHttpResult.h"
#include "schema/AppTableNameDef.h"
#include "schema/WireCipher.h"
#include "storage/db/AppLocalDbManager.h"

namespace {

/// The tables of a new account, which the row changes of most calls touch.
constexpr const char* TABLES[] = {AppTableNameDef::USER_DATA, AppTableNameDef::USER_DECK, AppTableNameDef::USER_CHARA,
                                  AppTableNameDef::USER_MISSION, AppTableNameDef::USER_DECK_SET};

int CountRows() {
    int count = 0;
    for (const char* table : TABLES) count += AppLocalDbManager::GetInstance().CountData(table, {}, {}, {}, true);
    return count;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string folder = (std::filesystem::temp_directory_path() / "vorpa-reply-fuzz-XXXXXX").string();
    if (!mkdtemp(folder.data())) std::abort();
    Application::SetProfileFolder(folder);
    AppLocalDbManager::GetInstance().DownloadMinDbIfNeed();
    const Json account = Json::Parse(R"({"table_name": "user_data", "record": {"id": 1, "name": "Fuzz"}})").value();
    if (!UserTables::StartAccount(account, false)) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ByteView body(reinterpret_cast<const char*>(data), size);
    std::optional<Json> reply = Json::Parse(body);
    if (!reply) {
        const std::optional<std::string> text = WireCipher::FromSettings().DecodeBody(body);
        reply = text ? Json::Parse(*text) : std::nullopt;
    }
    if (!reply || !reply->IsObject() || (*reply)["result_code"].AsString() != AppHttpResult::SUCCESS) return 0;

    const Json* op_logs = (*reply)["result"].Find("op_logs");
    if (!op_logs) return 0;
    const int before = CountRows();
    if (!UserTables::ApplyRowChanges(*op_logs, UserTables::TutorialProgress::Replace) && CountRows() != before) {
        std::abort();
    }
    return 0;
}
