#pragma once

#include "menus/supportcard/AppMenuSupportCardList.h"
#include "menus/supportcard/AppMenuSupportCardRoomControl.h"

/// The control of the room that strengthens a support card: the list of cards to choose from, the strengthening of
/// the card chosen, and a card's detail from either; back from the list leads to the fighters menu's hub.
class AppMenuSupportCardStrengthControl : public AppMenuSupportCardRoomControl {
public:
    enum class eMenuID { SupportCardList, SupportCardDetail, SupportCardStrength, MaxMenu };

    static void Describe(Fields<AppMenuSupportCardStrengthControl>& fields);

    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void OnReceiveMessage(Ref<Component> sender, int id, const std::any& data) override;

    /// What the room's list shows.
    static AppMenuSupportCardList::stWorkInfo GetListWorkInfo();

protected:
    std::span<const std::string_view> GetMenuPaths() const override;
    void OnBackFromMenu(int menu_id) override;
    bool TakesBackKey(int menu_id) const override;

private:
    void InitializeListMenu() { ChangeMenu(ToInt(eMenuID::SupportCardList), GetListWorkInfo(), nullptr); }
};
