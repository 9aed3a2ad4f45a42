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

    /// What the room's list shows.
    virtual AppMenuSupportCardList::stWorkInfo GetWorkInfo() const;

    /// A tap on a card; this room leaves the list as it was.
    virtual void OnSelectCard(const Ref<AppMenuSupportCardList>& list);

private:
    /// The long-pressed cell's card, in full.
    void OpenDetail(const Ref<AppMenuSupportCardList>& list, const std::any& data);
};

/// The control of the room that strengthens a support card. It begins with the list of cards to choose from.
class AppMenuSupportCardStrengthControl : public AppMenuSupportCardListControl {
public:
    static void Describe(Fields<AppMenuSupportCardStrengthControl>& fields);

protected:
    AppMenuSupportCardList::stWorkInfo GetWorkInfo() const override;
    void OnSelectCard(const Ref<AppMenuSupportCardList>& list) override;
};

/// The control of the room that breaks a support card's limit. It begins with the kinds that have a spare copy.
class AppMenuSupportCardLimitBreakControl : public AppMenuSupportCardListControl {
public:
    static void Describe(Fields<AppMenuSupportCardLimitBreakControl>& fields);

protected:
    AppMenuSupportCardList::stWorkInfo GetWorkInfo() const override;
    void OnSelectCard(const Ref<AppMenuSupportCardList>& list) override;
};
