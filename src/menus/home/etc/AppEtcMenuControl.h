/*
 * Declares the controller that owns the room's flow between the list menu and its pages. Menus are
 * addressed by eMenuID, passed to the base class as int, and a request to change page ends in
 * SwitchTo. The list menu is a described field, while the other pages come from the base class's
 * stock.
 */
#pragma once

#include "app/menu/AppScriptBaseMenuControlBase.h"
#include "framework/container/vqList.h"
#include "menus/home/etc/AppEtcMenuButtonItem.h"

class AppEtcMenu;

/// The More room: its button list and the menus that the list leads to, of which it keeps one current.
class AppEtcMenuControl : public AppScriptBaseMenuControlExtend {
public:
    // MaxMenu is an end mark without a menu behind it; a new page goes before it and needs an
    // entry in the blueprint table.
    enum class eMenuID { EtcMenu, HelpMenu, SettingMenu, UserNameChangeMenu, UserTitleChangeMenu, ItemMenu, MaxMenu };
    // ChangeMenu expects an eMenuID as the event's data and TransMenu a room id.
    enum class eEventID { ChangeMenu, TransMenu, MaxEvent };
    enum class eStatusID { Invalid, Standby, Action, EndMenu };

    static void Describe(Fields<AppEtcMenuControl>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void SetDefault() override;
    Ref<AppScriptBaseMenuBaseExtend> GetMenuComponent(int id) override;
    bool InitFirstStockMenu(int menu_id, Ref<AppScriptBaseMenuBaseExtend> menu) override;
    bool OnExternalTransitionEvent(AppRoomBaseExtend::OnExternalTransition prg, const std::type_info& type,
                                   const std::any& data) override;
    void OnReceiveMessage(Ref<Component> sender, int id, const std::any& data) override;

    /// The 13 rows of the list, in their order.
    static void InitButtonInfoList();

private:
    // The flag adds onStandby, which the list menu needs and the stock pages must not have.
    CallbackInfo MakeCallbacks(bool with_standby);
    bool InitFirstEtc();
    void OnStandbyMenu(Ref<Component> menu);
    void OnInitializedMenu(Ref<Component> menu) { CallOnInitialized(menu); }
    bool OnSelectReturnButton();
    bool OnSelectReturnEnd(Ref<Component> sender, const std::any& data);
    void OnSelectEndMenu(const std::any& data);
    void OnEventMenu(const std::any& data);
    void OnRevMenuExternalTransition(bool is_trans, const std::any& data);
    // Passes empty data, so a menu reached this way has to manage without a ButtonTable.
    void SwitchTo(eMenuID id) { ChangeMenu(ToInt(id), {}, nullptr); }

    Ref<AppEtcMenu> ETC_MENU;
    // Bits of the menus that have reported standby since InitFirst.
    int m_is_first_init = 0;
    // Shared by all instances and kept after MenuEndRelease; InitButtonInfoList creates it once
    // and refills it afterwards.
    static inline std::unique_ptr<vqList<AppEtcMenuButtonItem::stSettingInfo>> m_button_info_table;
};
