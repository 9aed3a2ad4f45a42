/*
 * Declares the menu rooms as thin classes over `AppMenuRoom`: they differ mainly in the `Setup`
 * that their constructors pass on, and some override a step of the shared course. `AppRoomManager`
 * makes them through its table of makers, so a new room needs an entry there too, at the place
 * that its `eRoomId` has.
 */
#pragma once

#include <array>

#include "app/room/AppMenuRoom.h"
#include "schema/AppDataConst.h"

// The menu rooms. Where one has a MAILBOX, that is the receiver to which its hand-over data is posted.

/// A room that never gives its object back to the cache, and finds it there as it left it.
class AppKeptMenuRoom : public AppMenuRoom {
public:
    // An override in a derived room has to call this one, or the object goes the usual way of the
    // base.
    void Release() override;

protected:
    using AppMenuRoom::AppMenuRoom;
};

class AppRoomHome : public AppMenuRoom {
public:
    AppRoomHome();
    bool IsFadeOutEnd() override;

protected:
    void ShowSideMenu() override;
};

class AppRoomChampionship : public AppMenuRoom {
public:
    // The text need not match the class name, as here, so a sender should use the constant.
    static constexpr char MAILBOX[] = "AppMenuChampionship";

    AppRoomChampionship();
    void Release() override;

protected:
    void ShowSideMenu() override;
};

class AppRoomPresent : public AppKeptMenuRoom {
public:
    AppRoomPresent();
};

class AppRoomMission : public AppKeptMenuRoom {
public:
    AppRoomMission();
};

class AppRoomCharacterMission : public AppMenuRoom {
public:
    AppRoomCharacterMission();
};

class AppRoomTrainingMenu : public AppMenuRoom {
public:
    static constexpr char MAILBOX[] = "AppRoomTrainingMenu";

    AppRoomTrainingMenu();
    void Release() override;

protected:
    // Also fills `m_control_com`, on which `GetCurrentMenuId` depends.
    void InitFirst() override;
};

class AppRoomFriend : public AppMenuRoom {
public:
    AppRoomFriend();
    void Release() override;

protected:
    void ShowSideMenu() override;
};

class AppRoomTagEditMenu : public AppMenuRoom {
public:
    AppRoomTagEditMenu();
};

class AppRoomCharacterList : public AppMenuRoom {
public:
    AppRoomCharacterList();
};

class AppRoomCharacterStrengthLauncher : public AppMenuRoom {
public:
    AppRoomCharacterStrengthLauncher();
};

class AppRoomCharacterStrength : public AppMenuRoom {
public:
    AppRoomCharacterStrength();
};

class AppRoomCharacterUnlock : public AppMenuRoom {
public:
    AppRoomCharacterUnlock();
};

class AppRoomSupportCardList : public AppMenuRoom {
public:
    AppRoomSupportCardList();
};

class AppRoomSupportCardStrength : public AppMenuRoom {
public:
    AppRoomSupportCardStrength();
};

class AppRoomSupportCardLimitBreak : public AppMenuRoom {
public:
    AppRoomSupportCardLimitBreak();
};

class AppRoomSupportCardSell : public AppMenuRoom {
public:
    AppRoomSupportCardSell();
};

class AppRoomGacha : public AppMenuRoom {
public:
    static constexpr char MAILBOX[] = "AppMenuGacha";

    /// The rarities whose cards glow in a draw.
    static constexpr std::array EmissionRarity{AppDataConst::eRarity::N, AppDataConst::eRarity::R,
                                               AppDataConst::eRarity::SR};

    AppRoomGacha();
    void Release() override;
};

class AppRoomEtcMenu : public AppMenuRoom {
public:
    AppRoomEtcMenu();
};

class AppRoomRankStadium : public AppMenuRoom {
public:
    static constexpr char MAILBOX[] = "AppRoomRankStadium";

    AppRoomRankStadium();
    void Release() override;
};

class AppRoomShop : public AppMenuRoom {
public:
    AppRoomShop();
    // Destroys the menu object, so nothing of a visit is left in it for the next.
    void Release() override;

protected:
    void InitFirst() override;
};

class AppRoomMedalExchange : public AppMenuRoom {
public:
    // Not passed on in the `Setup`: `InitFirst` reads the message itself, because it needs the
    // request id and not the data.
    static constexpr char MAILBOX[] = "AppMenuMedalExchange";

    AppRoomMedalExchange();
    void Release() override;

protected:
    // Neither this nor the shop's version runs the base's `InitFirst`, so a step added there does
    // not reach these two rooms.
    void InitFirst() override;
};

class AppRoomTutorial : public AppMenuRoom {
public:
    AppRoomTutorial();
};

class AppRoomConvention : public AppMenuRoom {
public:
    static constexpr char MAILBOX[] = "AppRoomConvention";

    AppRoomConvention();
    void Release() override;
};
