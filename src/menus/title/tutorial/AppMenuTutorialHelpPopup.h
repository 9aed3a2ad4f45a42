#pragma once

#include <string>
#include <string_view>

#include "base/Delegate.h"
#include "framework/vqBase.h"

/// Shows each menu's help pop-up once, the first time the player opens that menu after the tutorial, and remembers it
/// in the tutorial's progress. Once all have been seen, "help" ends, and none opens again.
class AppMenuTutorialHelpPopup : public vqBase {
public:
    enum class eTutorialHelpPopupID {
        Home,
        Championship,
        RankStadium,
        Tournament,
        FreeMatch,
        StrengthLauncher,
        Gacha,
        TagEdit,
        MemoryStrength,
        CharaStrength,
        MemoryLimitBreak,
        CharaEntry,
        Shop,
        LWord,
        Max,
        Invalid = 255,
    };
    enum class eStatusID { Active, WaitPopup };

    /// The picture sets of the tutorial pop-up window.
    enum class eImageType {
        Championship = 10,
        CharacterEntry,
        CharacterStrength,
        EditAndStrength,
        FreeMatch,
        Gacha,
        MemoryLimitBreak,
        MemoryStrength,
        RankStadium,
        Shop,
        TagEdit,
        Tournament,
    };

    using Id = eTutorialHelpPopupID;

    static AppMenuTutorialHelpPopup& GetInstance();

    /// Empty for an id without a key.
    static std::string_view GetTutorialKey(Id id);
    static std::string GetTitleText(Id id);
    static eImageType GetTutorialType(Id id);

    /// During maintenance, or once the game day has changed under a menu that watches it, no help shows.
    static bool CheckLimitDisp();
    static bool IsDispYet(Id id);
    static bool IsFindAllHelpPopup();
    bool IsEnableDisp(Id id, bool ignore_filter) const;
    static bool CheckFindAllHelpPopup();

    /// True if it opened.
    bool OpenTutorialHelpPopupIfEnabled(Id id, Delegate<void()> on_end_callback, bool ignore_filter);
    bool IsDispPopup() const { return m_status_id == eStatusID::WaitPopup; }

    /// The window's button. Only its Exit button closes it.
    void CloseTutorialHelpPopup(int button_type);

private:
    static constexpr int EXIT_BUTTON = 2;

    bool OpenTutorialHelpPopup(Id id, Delegate<void()> on_end_callback);

    Delegate<void()> m_on_end_callback;
    eStatusID m_status_id = eStatusID::Active;
    Id m_help_popup_id = Id::Invalid;
};
