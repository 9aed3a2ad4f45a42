#pragma once

#include "menus/supportcard/AppMenuSupportCardRoomControl.h"

/// The control of the sale room: the sale first, a card's detail on a long press, and back to the hub.
class AppMenuSupportCardSellControl : public AppMenuSupportCardRoomControl {
public:
    enum class eMenuID { SupportCardSell, SupportCardDetail, MaxMenu };

    static void Describe(Fields<AppMenuSupportCardSellControl>& fields);

    void Initialize(const std::any& data, CallbackInfo callback) override;
    void OnReceiveMessage(Ref<Component> sender, int id, const std::any& data) override;

protected:
    std::span<const std::string_view> GetMenuPaths() const override;
};
