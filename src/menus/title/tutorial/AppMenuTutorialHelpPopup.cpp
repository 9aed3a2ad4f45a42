/*
 * Decides whether a menu's help may open, shows it in the shared tutorial window, and records it
 * as seen when the player leaves it. An id leads through one fixed table to a progress key, a
 * title and a picture set. Opening stores the id and the callback and sets the status to
 * WaitPopup, which blocks a second help until the Exit button sets it back, runs the callback and
 * posts the progress.
 */
#include "menus/title/tutorial/AppMenuTutorialHelpPopup.h"

#include <array>

#include "app/AppApplicationManager.h"
#include "app/menu/AppMenuCheckDateLine.h"
#include "app/room/AppRoomManager.h"
#include "base/Enum.h"
#include "base/Singleton.h"
#include "battle/tutorial/AppBattleTutorialUIPopup.h"
#include "menus/title/tutorial/AppTutorialImageManager.h"
#include "menus/title/tutorial/AppUserTutorialProgDataContainer.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "schema/AppDataConst.h"
#include "storage/AppLocalize.h"
#include "ui/screen/AppFadeControl.h"
#include "ui/screen/AppFilterControl.h"

using Popup = AppMenuTutorialHelpPopup;

namespace {

struct HelpPopup {
    std::string_view key;
    int title_text;
    Popup::eImageType images;
};

// Marks a row whose window opens with an empty title. GetTitleText tests for it, so 0 is not
// looked up as a message.
constexpr int NO_TITLE = 0;

/// By id, from `Home` to `Shop`; the user-title help has no key and never shows.
constexpr std::array<HelpPopup, 13> HELP_POPUPS = {{
    {AppTutorialKey::KEY_C_HOME_HELP, NO_TITLE, Popup::eImageType::Championship},
    {AppTutorialKey::KEY_C_CHAMPIONSHIP_HELP, 2910, Popup::eImageType::Championship},
    {AppTutorialKey::KEY_C_RANKSTADIUM_HELP, 3405, Popup::eImageType::RankStadium},
    {AppTutorialKey::KEY_C_TOURNAMENT_HELP, 2902, Popup::eImageType::Tournament},
    {AppTutorialKey::KEY_C_FREE_MATCH_HELP, 2309, Popup::eImageType::FreeMatch},
    {AppTutorialKey::KEY_C_STRENGTH_LAUNCHER_HELP, 2410, Popup::eImageType::EditAndStrength},
    {AppTutorialKey::KEY_C_GACHA_HELP, 2904, Popup::eImageType::Gacha},
    {AppTutorialKey::KEY_C_TAG_EDIT_HELP, 2415, Popup::eImageType::TagEdit},
    {AppTutorialKey::KEY_C_MEMORY_STR_HELP, 2600, Popup::eImageType::MemoryStrength},
    {AppTutorialKey::KEY_C_CHARA_STR_HELP, 2401, Popup::eImageType::CharacterStrength},
    {AppTutorialKey::KEY_C_MEMORY_LB_HELP, 3104, Popup::eImageType::MemoryLimitBreak},
    {AppTutorialKey::KEY_C_CHARA_ENTRY_HELP, 2413, Popup::eImageType::CharacterEntry},
    {AppTutorialKey::KEY_C_SHOP_HELP, 2903, Popup::eImageType::Shop},
}};

// `LWord` lies past the end of the table, so its title is kept here instead of as a message
// number.
constexpr std::string_view LWORD_TITLE = "ルミナワード";

// The id itself is the index, so the rows must stay in the order of the enum. `Shop` is 12 and
// finds the last row; `LWord` (13) and `Invalid` (255) fall outside and give null.
const HelpPopup* Find(Popup::Id id) {
    const auto index = static_cast<size_t>(id);
    return index < HELP_POPUPS.size() ? &HELP_POPUPS[index] : nullptr;
}

int GetEndStatus(std::string_view key) {
    return AppUserTutorialProgDataContainer::GetInstance().GetEndStatus(key);
}

} // namespace

Popup& Popup::GetInstance() {
    return Singleton<Popup>::Get();
}

std::string_view Popup::GetTutorialKey(Id id) {
    const HelpPopup* popup = Find(id);
    return popup ? popup->key : std::string_view();
}

std::string Popup::GetTitleText(Id id) {
    if (id == Id::LWord) return std::string(LWORD_TITLE);
    const HelpPopup* popup = Find(id);
    return popup && popup->title_text != NO_TITLE ? AppLocalize::GetMsg(popup->title_text) : std::string();
}

Popup::eImageType Popup::GetTutorialType(Id id) {
    const HelpPopup* popup = Find(id);
    return popup ? popup->images : eImageType::Championship;
}

bool Popup::CheckLimitDisp() {
    return AppNetContainerStatusManager::IsMaintenance() ||
           (AppMenuCheckDateLine::IsInitialized() && AppMenuCheckDateLine::IsChanged());
}

// A stored status of 0 means not yet seen. An id without a key is turned away before the progress
// is asked.
bool Popup::IsDispYet(Id id) {
    if (CheckLimitDisp()) return false;
    const std::string_view key = GetTutorialKey(id);
    return !key.empty() && GetEndStatus(key) == 0;
}

// Reads the single "help" entry that CloseTutorialHelpPopup posts, while CheckFindAllHelpPopup
// works the answer out from every row.
bool Popup::IsFindAllHelpPopup() {
    return GetEndStatus(AppTutorialKey::KEY_C_HELP) > 0;
}

// `ignore_filter` lifts only the test for a screen filter; a room change, a fade or a help already
// open still refuses.
bool Popup::IsEnableDisp(Id id, bool ignore_filter) const {
    if (!AppApplicationManager::IsEndTutorial() || IsFindAllHelpPopup()) return false;
    if (AppRoomManager::GetInstance().IsNowChangeRoom() || AppFadeControl::IsNowFade()) return false;
    if ((!ignore_filter && AppFilterControl::IsEitherFilterOn()) || IsDispPopup()) return false;
    return IsDispYet(id);
}

bool Popup::CheckFindAllHelpPopup() {
    return std::ranges::all_of(HELP_POPUPS, [](const HelpPopup& popup) { return GetEndStatus(popup.key) != 0; });
}

bool Popup::OpenTutorialHelpPopupIfEnabled(Id id, Delegate<void()> on_end_callback, bool ignore_filter) {
    if (!IsEnableDisp(id, ignore_filter) || CheckLimitDisp()) return false;
    return OpenTutorialHelpPopup(id, std::move(on_end_callback));
}

// Nothing is stored until the window is known to exist, so a false result leaves the status, id
// and callback of this object as they were.
bool Popup::OpenTutorialHelpPopup(Id id, Delegate<void()> on_end_callback) {
    if (id == Id::Invalid || IsDispPopup()) return false;
    const Ref<AppBattleTutorialUIPopup> window = AppBattleTutorialUIPopup::GetInstance();
    if (!window) return false;

    m_on_end_callback = std::move(on_end_callback);
    m_status_id = eStatusID::WaitPopup;
    m_help_popup_id = id;

    using Button = AppBattleTutorialUIPopup::eButtonType;
    // Other tutorial screens use the same window with their own button function, so it is set
    // again at each opening.
    window->SetSelectedButtonFunc(Bind(this, [this](Button button) { CloseTutorialHelpPopup(ToInt(button)); }));
    window->SetSetting(AppBattleTutorialUIPopup::eSetting::UseFilter, true);
    window->ChangeTitleText(GetTitleText(id));
    // The picture set is passed on by number, so eImageType must keep the values of the window's
    // own type: `Shop`, for example, goes over as 19.
    window->Show(AppTutorialPopupImageManager::eType(ToInt(GetTutorialType(id))), {}, AppPopupBase::eFilterType::Alpha,
                 AppUIHelper::eRectTransformType::Center);
    return true;
}

void Popup::CloseTutorialHelpPopup(int button_type) {
    if (button_type != EXIT_BUTTON) return;

    m_status_id = eStatusID::Active;
    // The member is emptied before the call, so one callback cannot run for two closings.
    if (const auto on_end = std::exchange(m_on_end_callback, nullptr)) on_end();

    AppUserTutorialProgDataContainer& progress = AppUserTutorialProgDataContainer::GetInstance();
    const std::string_view key = GetTutorialKey(m_help_popup_id);
    // This help's own key is posted ahead of the check on all rows. The other way round, the last
    // unseen help would still read as 0 and "help" would not end with it.
    if (!key.empty()) progress.PostEndStatus(key, ToInt(AppDataConst::eTutorialDone::Cleared));
    if (CheckFindAllHelpPopup())
        progress.PostEndStatus(AppTutorialKey::KEY_C_HELP, ToInt(AppDataConst::eTutorialDone::Cleared));
    // Cleared last, because the key above is looked up from this id.
    m_help_popup_id = Id::Invalid;
}
