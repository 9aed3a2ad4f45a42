#pragma once

#include "menus/supportcard/AppMenuSupportCardList.h"
#include "menus/supportcard/AppMenuSupportCardRoomControl.h"

/// The control of the room that only shows the player's support cards: the card list, a card's detail on a long press,
/// and from the list back to the fighters menu's hub.
class AppMenuSupportCardListControl : public AppMenuSupportCardRoomControl {
public:
    enum class eMenuID { SupportCardList, SupportCardDetail, MaxMenu };

    static void Describe(Fields<AppMenuSupportCardListControl>& fields);

    void Initialize(const std::any& data, CallbackInfo callback) override;
    void OnReceiveMessage(Ref<Component> sender, int id, const std::any& data) override;

protected:
    std::span<const std::string_view> GetMenuPaths() const override;
};
