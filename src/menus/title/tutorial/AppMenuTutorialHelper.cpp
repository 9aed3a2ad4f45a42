/*
 * Sets up the tutorial's practice battle and holds the window, pointer and menu steps that
 * tutorial screens share. SetBattleSetting clears the battle manager's setting, then fills in the
 * teams: the player's from the rows of AppTutorialUserDataManager, the opponent's from a fixed
 * character id. The deck functions write into entries that must already exist, so a list is made
 * before they are called. The remaining functions keep no state of their own.
 */
#include "menus/title/tutorial/AppMenuTutorialHelper.h"

#include "app/menu/AppScriptBaseMenuBase.h"
#include "battle/core/AppBattleDeckSetData.h"
#include "battle/core/AppBattleManager.h"
#include "battle/core/AppBattleSetting.h"
#include "battle/tutorial/AppBattleTutorialUIPopup.h"
#include "engine/scene/SceneObject.h"
#include "menus/title/tutorial/AppTutorialUserDataManager.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataUtil.h"
#include "ui/notice/AppCirclePointer.h"
#include "ui/notice/AppFingerPointer.h"

namespace AppMenuTutorialHelper {

namespace {

constexpr int TUTORIAL_STAGE_ID = 101;
constexpr int OPPONENT_CHARA_ID = 2;
constexpr int PLAYER_TEAM = 0;
constexpr int OPPONENT_TEAM = 1;
constexpr int STOCK = 2;
constexpr const char* PLAYER_NAME = "新人プレイヤー";

// Every slot gets its object up front, since both deck functions skip a null entry rather than
// create one.
DeckList NewDeckList() {
    DeckList list(AppBattleSetting::MEMBER_MAX);
    for (int slot = 0; slot < AppBattleSetting::MEMBER_MAX; ++slot) list[slot] = Make<AppBattleDeckSetData>();
    return list;
}

void SetPlayerTeam(AppBattleSetting::stTeamSetting& team) {
    // Without deck rows there are no two characters to name, and the team keeps
    // its cleared defaults.
    const AppTutorialUserDataManager& tutorial = AppTutorialUserDataManager::GetInstance();
    if (!tutorial.GetUserDeckSetDataList() || tutorial.GetUserDeckSetDataList().Length() == 0) return;
    const auto charas = tutorial.GetUserCurrentDeckSetCharaList(0);
    // Gives -1 for a missing list, a short list or an empty slot, the same value that marks "no
    // character" for the CPU teams.
    const auto chara_id = [&](int slot) {
        return charas && slot < charas.Length() && charas[slot] ? charas[slot]->chara_id : -1;
    };
    team.characterId_1 = chara_id(0);
    team.characterId_2 = chara_id(1);
    team.deck_set_list = NewDeckList();
    SetPlayerDeckSetData(team.deck_set_list, 0);
    team.player_name = PLAYER_NAME;
    team.group = 0;
    team.stock = STOCK;
    team.bcpu = false;
}

// With (2, -1) the team gets a deck list and takes its name from character 2. With (-1, -1) it
// gets neither, but is still marked as a CPU team in group 1 with its stock set.
void SetCpuTeam(AppBattleSetting::stTeamSetting& team, int character_id1, int character_id2) {
    team.characterId_1 = character_id1;
    team.characterId_2 = character_id2;
    if (character_id1 != -1) {
        team.deck_set_list = NewDeckList();
        SetCPUDeckSetData(team.deck_set_list, character_id1, character_id2, team.player_name);
    }
    team.group = 1;
    team.stock = STOCK;
    team.bcpu = true;
    team.cpu_level = AppCpu::eLevel::None;
}

} // namespace

void SetBattleSetting() {
    // The battle manager lives from the start of the game, with its setting.
    const auto setting = AppBattleManager::GetSetting();
    if (!setting) return;
    // Must come before everything below: it removes what an earlier battle left, and SetPlayerTeam
    // relies on the cleared values when it returns early.
    setting->Clear();
    setting->m_battle_mode = AppConst::eBattleMode::Training;
    setting->m_battle_type = AppConst::eBattleType::Single;
    setting->m_Rule = AppBattleSetting::eBattleRule::StockOnly;
    setting->m_Time = 0;
    setting->m_LifeRate = 1;
    setting->m_StageID = TUTORIAL_STAGE_ID;
    setting->m_ItemRateType = AppDataConst::eItemRule::None;
    setting->m_IsUseGimmick = false;
    setting->m_IsUseSuddenDeath = false;
    setting->m_bBroadCast = false;

    SetPlayerTeam(setting->m_TeamSetting[PLAYER_TEAM]);
    SetCpuTeam(setting->m_TeamSetting[OPPONENT_TEAM], OPPONENT_CHARA_ID, -1);
    // The teams after the opponent are filled in too, without characters.
    for (int team = OPPONENT_TEAM + 1; team < AppBattleSetting::TEAM_MAX; ++team) {
        SetCpuTeam(setting->m_TeamSetting[team], -1, -1);
    }
}

// Fills the entries of `ref_list` in place from the rows of one deck. The result is true even when
// there are no rows, so it does not tell whether an entry was filled.
bool SetPlayerDeckSetData(const DeckList& ref_list, int current_deck_idx) {
    const AppTutorialUserDataManager& tutorial = AppTutorialUserDataManager::GetInstance();
    const auto& slots = tutorial.GetUserDeckSetDataList();
    if (!slots) return true;
    for (const auto& row : slots) {
        if (!row || row->deck_idx != current_deck_idx) continue;
        // The calculation is given a copy, not the row that the tutorial's user data holds. The
        // copy is disposed of once the battle entry has been made from it.
        const auto copy = Make<AppDbTable::AppUserDeckSetData>();
        copy->CopyFrom(*row);
        const auto chara = tutorial.GetUserCharaData(copy->user_chara_id);
        const std::array<std::shared_ptr<AppDbTable::AppUserSupportCardData>, 3> cards = {
            tutorial.GetUserSupportCardData(copy->user_support_card_id1),
            tutorial.GetUserSupportCardData(copy->user_support_card_id2),
            tutorial.GetUserSupportCardData(copy->user_support_card_id3)};
        // The calculation takes only the cards that exist, while `cards` keeps its three positions
        // for the battle entry. With the second card missing, `found` holds two cards and `cards`
        // still has a null in the middle.
        std::vector<std::shared_ptr<AppDbTable::AppUserSupportCardData>> found;
        for (const auto& card : cards) {
            if (card) found.push_back(card);
        }
        const Rows<AppDbTable::AppUserSupportCardData> card_rows(found);
        AppUserDataUtil::CalculateUserDeckSetParam(copy, chara, card_rows);
        // The slot number comes from the row, so it is checked against the list before it is used
        // as an index.
        if (copy->deck_slot_idx >= 0 && copy->deck_slot_idx < ref_list.Length() && ref_list[copy->deck_slot_idx]) {
            AppUserDataUtil::MakeBattleDeckSetData(*ref_list[copy->deck_slot_idx], *copy, chara, cards);
        }
        copy->Dispose();
    }
    return true;
}

// `name` is emptied even when the list is refused. Only two ids are at hand for the loop, so it
// relies on MEMBER_MAX being no more than 2.
bool SetCPUDeckSetData(const DeckList& ref_list, int character_id1, int character_id2, std::string& name) {
    name.clear();
    if (!ref_list || ref_list.Length() != AppBattleSetting::MEMBER_MAX) return false;
    const int ids[] = {character_id1, character_id2};
    for (int slot = 0; slot < AppBattleSetting::MEMBER_MAX; ++slot) {
        if (!ref_list[slot]) continue;
        AppUserDataUtil::MakeCpuBattleDeckSetData(*ref_list[slot], ids[slot]);
        // The last character with a master row gives the name; an id without one leaves the
        // earlier name standing.
        if (const auto master = AppLocalDbUtil::QueryData<AppDbTable::AppMasterCharaData>(ids[slot])) {
            name = master->short_name;
        }
    }
    return true;
}

// Only the Exit button runs `on_exit`; other buttons are ignored. Without a window nothing is
// shown and `on_exit` does not run, so a caller must not count on it.
void ShowTutorialPopup(const std::string& title, AppTutorialPopupImageManager::eType pictures,
                       Delegate<void()> on_exit) {
    const Ref<AppBattleTutorialUIPopup> window = AppBattleTutorialUIPopup::GetInstance();
    if (!window) return;
    using Button = AppBattleTutorialUIPopup::eButtonType;
    // The window outlives each use of it; the screen's own callback knows whether its screen still exists.
    window->SetSelectedButtonFunc(Bind(window, [on_exit = std::move(on_exit)](Button button) {
        if (button == Button::Exit) on_exit();
    }));
    window->SetSetting(AppBattleTutorialUIPopup::eSetting::UseFilter, true);
    window->ChangeTitleText(title);
    window->Show(pictures, {}, AppPopupBase::eFilterType::Alpha, AppUIHelper::eRectTransformType::Center);
}

// Both pointers mark the same place. With a null place the call changes nothing, so pointers
// already on show stay where they are.
void ShowPointers(const Ref<SceneObject>& place) {
    if (!place) return;
    AppCirclePointer::GetInstance().Show(place, AppCirclePointer::eAnimationType::Default);
    AppFingerPointer::GetInstance().Show(place, AppFingerPointer::eAnimationType::Tap);
}

void HidePointers() {
    AppCirclePointer::GetInstance().Hide();
    AppFingerPointer::GetInstance().Hide();
}

// For a tutorial screen that sits on the same scene object as the ordinary menu: the tutorial's
// component is switched off and the other menus of this type there are switched on.
void GiveBackToOrdinaryMenu(AppScriptBaseMenuBaseExtend& tutorial) {
    for (const auto& menu : tutorial.GetSceneObject()->GetComponents<AppScriptBaseMenuBaseExtend>())
        menu->SetEnabled(menu.Get() != &tutorial);
}

} // namespace AppMenuTutorialHelper
