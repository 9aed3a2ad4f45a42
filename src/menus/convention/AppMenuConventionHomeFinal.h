#pragma once

#include "menus/convention/AppMenuConventionHomeBase.h"

/// The home of a convention's final, one class for the blueprints of a player, a spectator and an administrator. The
/// final is fought in rooms that its administrators make: Battle takes a player, with its team saved, to the number
/// of a room, and an administrator to making or watching one. A player who did not pass the second qualifier is told
/// that it has no place in the final, and has no Battle.
class AppMenuConventionHomeFinal : public AppMenuConventionHomeBase {
public:
    static void Describe(Fields<AppMenuConventionHomeFinal>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;
    bool OnExternalTransitionMenuEvent(OnRevMenuExternalTrans prg, const std::type_info& type,
                                       const std::any& data) override;

protected:
    void OnFrame() override;

private:
    void OnSelectBattle();

    Ref<SceneObject> INFO_AREA_PANEL;
    Ref<vqGui::AppTextComponent> EVENT_MESSAGE;

    /// The convention whose final a player without a place in it was told of last, in this run of the game.
    static inline int m_can_not_join_id = 0;
};
