#pragma once

#include <any>
#include <memory>

#include "app/menu/AppScriptBaseMenuControlBase.h"

class AppChampionshipBaseMenu;
class AppMenuRewardItemDetailWindow;

/// The control of the championship room. Its own blueprint carries the lists of categories, chapters and sections;
/// from a section it opens the lobby, from the lobby the team editor, and the lobby's start hands the section to the
/// battle room. It also opens the detail of any reward that a list shows.
class AppChampionshipMenuControl : public AppScriptBaseMenuControlExtend {
public:
    enum class eMenuID { BaseMenu, LobbyMenu, TagEdit, MaxMenu };
    enum class eEventID { ChangeMenu, TransMenu, BattleStart, LongPressRewardItem, MaxEvent };

    static void Describe(Fields<AppChampionshipMenuControl>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    Ref<AppScriptBaseMenuBaseExtend> GetMenuComponent(int id) override;
    bool InitFirstStockMenu(int menu_id, Ref<AppScriptBaseMenuBaseExtend> menu) override;
    bool OnExternalTransitionEvent(AppRoomBaseExtend::OnExternalTransition prg, const std::type_info& type,
                                   const std::any& data) override;
    void OnReceiveMessage(Ref<Component> sender, int id, const std::any& data) override;

    Ref<AppChampionshipBaseMenu> GetSectionMenu() const { return CHAMPIONSHIP_SECTION_MENU; }

private:
    using AppScriptBaseMenuControlExtend::ChangeMenu;
    void ChangeMenu(eMenuID id, const std::any& data = {}) { ChangeMenu(ToInt(id), data, nullptr); }
    bool InitFirstSectionMenu();
    CallbackInfo MakeMenuCallbacks(bool with_standby);

    void OnStandbyMenu(Ref<Component> menu);
    void OnInitializedMenu(Ref<Component> menu);
    bool OnSelectReturnEnd(Ref<Component> sender, const std::any& data);
    bool OnSelectReturnButton();
    void OnEventMenu(const std::any& data);
    void OnRevMenuExternalTransition(bool allowed, const std::any& data);
    void ShowRewardDetail(const std::any& data);
    int GetSenderMenuId(Ref<Component> sender) const;

    Ref<AppChampionshipBaseMenu> CHAMPIONSHIP_SECTION_MENU;

    int m_is_first_init = 0;
    std::shared_ptr<AppMenuRewardItemDetailWindow> m_reward_detail_window;
};
