#pragma once

#include <any>
#include <typeinfo>

#include "app/menu/AppScriptBaseMenuControlBase.h"

/// What the controls of the rank stadium's room and the convention's room share: the callbacks that their stocked
/// menus report through, the return button, the menus' events that change the room (a battle's start among them), and
/// the question whether the room may be left, which goes to the menu shown.
class AppMenuRankedControlBase : public AppScriptBaseMenuControlExtend {
public:
    /// The room's first menu, its mode select, whose end the control hands on to its room.
    static constexpr int MODE_SELECT_MENU = 0;

    enum class eEventID { TransMenu, BattleStart };

    void SetDefault() override {}
    bool InitFirstStockMenu(int menu_id, Ref<AppScriptBaseMenuBaseExtend> menu) override;
    bool OnExternalTransitionEvent(AppRoomBaseExtend::OnExternalTransition prg, const std::type_info& type,
                                   const std::any& data) override;

protected:
    /// The start of `Initialize`: the control is active with its return button and the common icons, and a realtime
    /// session that a room before left open is closed.
    void StartControl();
    /// The end of `MenuEndRelease`, after the control's own work: the listener of that name goes with the return
    /// button.
    void EndControl(const char* listener_name);
    /// The menu component of a stocked menu's object; the team editor's blueprint carries several, of which the first
    /// serves here.
    static Ref<AppScriptBaseMenuBaseExtend> FirstMenuOf(Ref<SceneObject> object);

    /// A menu's back end: the control changes the menu and reports to its room.
    virtual bool OnSelectReturnEnd(Ref<Component> sender, const std::any& data) = 0;
    /// The menu's answer whether the room may be left, passed on to the room.
    virtual void OnRevMenuExternalTransition(bool is_trans, const std::any& data) = 0;

private:
    CallbackInfo MakeMenuCallbacks();
    void OnSelectEndMenu(Ref<Component> sender, const std::any& data);
    bool OnSelectReturnButton();
    void OnEventMenu(const std::any& data);
};
