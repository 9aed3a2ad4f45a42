#pragma once

#include "menus/supportcard/AppMenuSupportCardList.h"
#include "menus/supportcard/AppMenuSupportCardRoomControl.h"

/// The control of the room that breaks a support card's limit: the kinds that have a spare copy, the limit break of
/// the one chosen, the list of its copies to use up, and a card's detail from any of them; back from the kinds leads
/// to the fighters menu's hub.
class AppMenuSupportCardLimitBreakControl : public AppMenuSupportCardRoomControl {
public:
    enum class eMenuID {
        SupportCardList,
        SupportCardDetail,
        SupportCardLimitBreak,
        SupportCardMaterialSelect,
        MaxMenu
    };

    static void Describe(Fields<AppMenuSupportCardLimitBreakControl>& fields);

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
    void InitializeSupportCardListMenu() { ChangeMenu(ToInt(eMenuID::SupportCardList), GetListWorkInfo(), nullptr); }
};
