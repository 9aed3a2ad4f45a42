#pragma once

#include "app/menu/AppScriptBaseMenuControlBase.h"

class AppMenuHome;
class AppMenuHomeNotice;

/// The control of the home room: it stocks the home panel and the notice panel, and turns their events into changes of
/// panel or of room.
class AppMenuHomeControl : public AppScriptBaseMenuControlExtend {
public:
    enum class eMenuID { HomeMenu, NoticeMenu, MaxMenu };
    enum class eEventID { ChangeMenu, TransMenu, MaxEvent };
    enum class eStatusID { Invalid, Standby, Action, EndMenu };

    static void Describe(Fields<AppMenuHomeControl>& fields);

    void SetDefault() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void MenuEndRelease() override;
    Ref<AppScriptBaseMenuBaseExtend> GetMenuComponent(int id) override;
    bool InitFirstStockMenu(int menu_id, Ref<AppScriptBaseMenuBaseExtend> menu) override;
    void OnReceiveMessage(Ref<Component>, int, const std::any&) override {}

private:
    static constexpr int HOME_BIT = 1;
    static constexpr int NOTICE_BIT = 2;

    bool InitFirstMenu(Ref<AppScriptBaseMenuBaseExtend> menu, bool reports_standby);
    void OnStandbyMenu(Ref<Component> sender);
    void OnSelectEndMenu(const std::any& data);
    void OnEventMenu(const std::any& data);
    bool OnBackKey();

    Ref<AppMenuHome> HOME_MENU;
    Ref<AppMenuHomeNotice> NOTICE_MENU;

    int m_is_first_init = 0;
};
