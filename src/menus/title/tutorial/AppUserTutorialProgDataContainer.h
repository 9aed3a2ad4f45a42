#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "framework/vqBase.h"
#include "net/http/AppHttpRequestBase.h"
#include "storage/rows/RowsFwd.h"

/// The steps of the tutorial, the help pop-ups and the one-time notices, as dotted paths.
namespace AppTutorialKey {

constexpr char SEP = '.';

constexpr std::string_view KEY_C_GAME = "game";
constexpr std::string_view KEY_C_TUTORIAL = "tutorial";
constexpr std::string_view KEY_C_TAG_SELECT = "tutorial.tag_select";
constexpr std::string_view KEY_C_BATTLE1 = "tutorial.Battle1";
constexpr std::string_view KEY_C_TAG_EDIT = "tutorial.tag_edit";
constexpr std::string_view KEY_C_BATTLE2 = "tutorial.Battle2";
constexpr std::string_view KEY_C_GACHA = "tutorial.gacha";
constexpr std::string_view KEY_C_DOWNLOAD = "tutorial.download";
constexpr std::string_view KEY_C_PLAYER_NAME = "tutorial.player_name";
constexpr std::string_view KEY_C_HELP = "help";
constexpr std::string_view KEY_C_HOME_HELP = "help.home";
constexpr std::string_view KEY_C_CHAMPIONSHIP_HELP = "help.championship";
constexpr std::string_view KEY_C_RANKSTADIUM_HELP = "help.rankstadium";
constexpr std::string_view KEY_C_TOURNAMENT_HELP = "help.tournament";
constexpr std::string_view KEY_C_FREE_MATCH_HELP = "help.free_match";
constexpr std::string_view KEY_C_STRENGTH_LAUNCHER_HELP = "help.strength_launcher";
constexpr std::string_view KEY_C_GACHA_HELP = "help.gacha";
constexpr std::string_view KEY_C_MISSION_HELP = "help.mission";
constexpr std::string_view KEY_C_TAG_EDIT_HELP = "help.tag_edit";
constexpr std::string_view KEY_C_MEMORY_STR_HELP = "help.memory_str";
constexpr std::string_view KEY_C_CHARA_STR_HELP = "help.chara_str";
constexpr std::string_view KEY_C_MEMORY_LB_HELP = "help.memory_lb";
constexpr std::string_view KEY_C_CHARA_ENTRY_HELP = "help.chara_entry";
constexpr std::string_view KEY_C_SHOP_HELP = "help.shop";
constexpr std::string_view KEY_C_LWORD_HELP = "help.lword";
constexpr std::string_view KEY_C_SLANS_RANKCHG = "game.slans_rankchg";
constexpr std::string_view KEY_C_COMPE_RANKCHG = "game.compe_rankchg";

} // namespace AppTutorialKey

/// The working copy of how far the player has come. A post changes it at once, without waiting for the server.
class AppUserTutorialProgDataContainer : public vqBase {
public:
    using Record = AppDbTable::AppUserTutorialProgData;

    static AppUserTutorialProgDataContainer& GetInstance();

    void OnConstructed() override;
    void Dispose() override;

    void SetDeepCopyUserTutorialList(const Rows<Record>& src_data_list);
    void ClearUserTutorialList() { m_tutorial_list.clear(); }

    /// Of exactly that key; 0 without a record.
    int GetProgress(std::string_view identifier) const;

    /// Of the most general key above it that has a record: once "tutorial" has ended, all its steps have.
    int GetEndStatus(std::string_view identifier) const;

    std::shared_ptr<Record> SearchRecord(std::string_view identifier) const;
    std::shared_ptr<Record> SearchMostSimilarRecord(std::string_view identifier) const;

    // Without a callback, a value that was sent already is not sent again, and nobody hears of a failure.
    void PostProgress(std::string_view identifier, int progress, AppHttpCallback callback = {});
    void PostEndStatus(std::string_view identifier, int end_status, AppHttpCallback callback = {});

private:
    Record& GetOrAddRecord(std::string_view identifier);
    void Send(std::shared_ptr<AppHttpRequestBase> request, AppHttpCallback callback);
    Routine SendWhenTaken(std::shared_ptr<AppHttpRequestBase> request, AppHttpCallback callback);

    std::vector<std::shared_ptr<Record>> m_tutorial_list;
};
