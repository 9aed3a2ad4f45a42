/*
 * Declares the control that hosts the team editor and routes its events. The public overrides are
 * the entry points for the menu framework, while the private handlers are reached through
 * callbacks bound to this object, so it has to outlive the menu that holds them.
 */
#pragma once

#include "app/menu/AppScriptBaseMenuControlBase.h"

/// The control of room TagEdit, whose one menu is the team editor. Leaving the editor leads to the fighters menu.
class AppTagEditMenuControl : public AppScriptBaseMenuControlExtend {
public:
    // The value of TagEdit doubles as the stock menu id that `GetMenuComponent` and the handlers
    // compare against.
    enum class eMenuID { TagEdit, MaxMenu };
    enum class eEventID { ChangeMenu, TransMenu, MaxEvent };
    enum class eStatusID { Invalid, Standby, Action, EndMenu };

    static void Describe(Fields<AppTagEditMenuControl>& fields);

    void Release() override;
    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    Ref<AppScriptBaseMenuBaseExtend> GetMenuComponent(int menu_id) override;
    bool InitFirstStockMenu(int menu_id, Ref<AppScriptBaseMenuBaseExtend> menu_com) override;
    bool OnExternalTransitionEvent(AppRoomBaseExtend::OnExternalTransition prg, const std::type_info& type,
                                   const std::any& data) override;
    void OnReceiveMessage(Ref<Component> sender, int id, const std::any& data) override;

    bool OnSelectReturnButton();

private:
    using AppScriptBaseMenuControlExtend::ChangeMenu;
    // Declaring this overload would hide the base's `ChangeMenu`; the using-declaration keeps it
    // visible, so the call with an int id reaches the base.
    void ChangeMenu(eMenuID id, const std::any& data) { ChangeMenu(ToInt(id), data, nullptr); }
    void OpenEditor();
    void TransRoom(AppRoomManager::eRoomId room);

    bool OnSelectReturnEnd(Ref<Component> sender, const std::any& data);
    void OnSelectEndMenu(const std::any& data);
    void OnErrorMenu(const std::any&) {}
    void OnInitializedMenu(Ref<Component> menu) { CallOnInitialized(menu); }
    void OnEventMenu(const std::any& data);
    void OnRevMenuExternalTransition(bool is_trans, const std::any& data);
};
