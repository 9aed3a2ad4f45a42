#pragma once

#include <span>
#include <string_view>

#include "app/menu/AppScriptBaseMenuControlBase.h"
#include "storage/rows/RowsFwd.h"

/// What the controls of the support-card rooms share: menus stocked from their blueprints by id, the return button
/// that steps back through the current menu, and back from the first menu to the fighters menu's hub.
class AppMenuSupportCardRoomControl : public AppScriptBaseMenuControlExtend {
public:
    enum class eStatusID { Invalid, Standby, Action, EndMenu };
    enum class eEventID { TransMenu };

    void InitFirst(const std::any& data) override;
    void SetDefault() override {}
    void MenuEndRelease() override;
    Ref<AppScriptBaseMenuBaseExtend> GetMenuComponent(int id) override;
    bool InitFirstStockMenu(int menu_id, Ref<AppScriptBaseMenuBaseExtend> menu_com) override;

protected:
    /// The blueprint of each menu, by id; the first is the room's own.
    virtual std::span<const std::string_view> GetMenuPaths() const = 0;

    /// Back from a menu other than the first; by default, to the first.
    virtual void OnBackFromMenu(int menu_id);

    /// Whether the menu hears the back key also while its input is off; the first always does.
    virtual bool TakesBackKey(int menu_id) const { return menu_id == 0; }

    /// Back from a card's detail to the menu it was opened from; the list (`list_menu`) starts afresh with its work
    /// record, as when the room opened it.
    void ReturnFromDetail(int list_menu, const std::any& list_work);

    /// A card grid's message: its tap opens `decision_menu` with the player's card row, its long press
    /// `long_press_menu`; any other message, or a cell without a card, changes nothing.
    template <class eListMessage>
    void OpenCardOfCell(int id, const std::any& data, int decision_menu, int long_press_menu) {
        const auto card = CardOfCell(data);
        if (!card) return;
        if (id == ToInt(eListMessage::SelectDecision)) return ChangeMenu(decision_menu, card, nullptr);
        if (id == ToInt(eListMessage::SelectLongPress)) ChangeMenu(long_press_menu, card, nullptr);
    }

    /// The player's card row of the icon cell that a list's message carries; null for anything else.
    static std::shared_ptr<AppDbTable::AppUserSupportCardData> CardOfCell(const std::any& data);

    /// Takes the return button and shows the first menu with its work record.
    void Begin(CallbackInfo callback, const std::any& work);
    void ChangeToHub();
    int GetSenderMenuId(Ref<Component> sender) const;

private:
    CallbackInfo MakeMenuCallbacks();
    bool OnSelectReturnButton();
    bool OnSelectReturnEnd(Ref<Component> sender, const std::any& data);
    void OnEventMenu(const std::any& data);
};
