#pragma once

#include <any>
#include <string_view>
#include <typeinfo>

#include "app/RoutineNumbers.h"
#include "base/Delegate.h"
#include "engine/scene/Ref.h"
#include "framework/flow/vqRoomManager.h"

class AppScriptBaseMenuControlBase;

/// The base of every room of the game.
class AppRoomBaseExtend : public vqRoomBase, public RoutineNumbers {
public:
    using OnExternalTransition = Delegate<void(bool is_transition, const std::any& data)>;

    /// Someone outside the room, of that `type`, wants to leave it. True lets them; after false the room answers later,
    /// through `prg`.
    virtual bool OnExternalTransitionEvent(OnExternalTransition prg, const std::type_info& type);

    /// Of `m_control_com`; without one, the id that stands for no menu.
    int GetCurrentMenuId() const;

protected:
    /// Both with the default time, and blocking touches.
    static void StartFadeIn();
    static void StartFadeOut();

    /// Whether the room change that is running leads to the battle.
    static bool IsLeavingForBattle();

    /// The data of the first message with request id 0 for `receiver`. All its messages are deleted.
    static std::any TakeMessage(std::string_view receiver);

    /// Tells the player that the room is not there yet, and leads home.
    void TurnBackUnbuilt(std::string_view what);

    bool m_is_initialized = false;
    Ref<AppScriptBaseMenuControlBase> m_control_com;
    OnExternalTransition m_on_ex_transition;
    const std::type_info* m_ex_type = nullptr;
};

/// The relay through which a room is left and entered again. It shows nothing, and goes on to the room that was posted
/// to it, or else to the title.
class AppRoomTransAnyRoom : public AppRoomBaseExtend {
public:
    enum class eRequestID { TransRoom };

    /// The message's data is an `eRoomId` or an int.
    static constexpr char MAILBOX[] = "AppRoomTransAnyRoom";

    void FadeInStart() override;
    void Execution() override;

private:
    bool m_is_trans = false;
    int m_trans_room_id = -1;
};
