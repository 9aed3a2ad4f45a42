#pragma once

#include "menus/supportcard/AppMenuSupportCardRoomControl.h"

class AppMenuSupportCardList;

/// The control of the room that only shows the player's support cards. Its one menu is the card list; back leads to
/// the fighters menu's hub.
class AppMenuSupportCardListControl : public AppMenuSupportCardRoomControl {
public:
    enum class eMenuID { SupportCardList, MaxMenu };

    static void Describe(Fields<AppMenuSupportCardListControl>& fields);

    void Initialize(const std::any& data, CallbackInfo callback) override;
    void OnReceiveMessage(Ref<Component> sender, int id, const std::any& data) override;

protected:
    std::span<const std::string_view> GetMenuPaths() const override;
};
