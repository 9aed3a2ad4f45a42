#pragma once

#include <memory>

#include "app/menu/AppScriptBaseMenuControlBase.h"

class AppMenuRewardItemDetailWindow;

/// The mission room: the launcher, the list of main, weekly and limited missions, and the character missions. It
/// alone decides which follows which, and shows a reward at large when a list is held on one.
class AppMissionMenuControl : public AppScriptBaseMenuControlExtend {
public:
    enum class eMenuID { LauncherMenu, MissionBaseMenu, CharacterMissionBase, CharacterMissionList, MaxMenu };
    enum class eEventID { LongPressRewardItem };

    static void Describe(Fields<AppMissionMenuControl>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    Ref<AppScriptBaseMenuBaseExtend> GetMenuComponent(int id) override;
    bool InitFirstStockMenu(int menu_id, Ref<AppScriptBaseMenuBaseExtend> menu) override;
    void OnReceiveMessage(Ref<Component> sender, int id, const std::any& data) override;

    void ChangeMenu(eMenuID id, const std::any& data = {}) { ChangeMenu(ToInt(id), data, nullptr); }
    using AppScriptBaseMenuControlExtend::ChangeMenu;

    void ReleaseDetailWindow();

private:
    void OnStandbyMenu(Ref<Component> menu);
    void OnInitializedMenu(Ref<Component> menu);
    bool OnSelectReturnButton();
    bool OnSelectReturnEnd(Ref<Component> sender, const std::any& data);
    void OnEventMenu(const std::any& data);
    void ShowDetailWindow(const std::any& data);
    void OnReceiveMesLauncherMenu(int id, const std::any& data);
    void OnReceiveMesCharacterMissionBase(int id, const std::any& data);

    std::shared_ptr<AppMenuRewardItemDetailWindow> m_reward_detail_window;
};
