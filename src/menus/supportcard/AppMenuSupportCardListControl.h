#pragma once

#include "app/menu/AppScriptBaseMenuControlBase.h"

class AppMenuSupportCardList;

/// The control of the room that only shows the player's support cards. Its one menu is the card list; back leads to
/// the fighters menu's hub.
class AppMenuSupportCardListControl : public AppScriptBaseMenuControlExtend {
public:
    enum class eMenuID { SupportCardList, MaxMenu };
    enum class eStatusID { Invalid, Standby, Action, EndMenu };
    enum class eEventID { TransMenu };

    static constexpr char LIST_PATH[] = "Blueprints/SupportCardList/SupportCardList";

    static void Describe(Fields<AppMenuSupportCardListControl>& fields);

    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void SetDefault() override {}
    void MenuEndRelease() override;
    Ref<AppScriptBaseMenuBaseExtend> GetMenuComponent(int id) override;
    bool InitFirstStockMenu(int menu_id, Ref<AppScriptBaseMenuBaseExtend> menu_com) override;
    void OnReceiveMessage(Ref<Component> sender, int id, const std::any& data) override;

private:
    CallbackInfo MakeMenuCallbacks();
    bool OnSelectReturnButton();
    bool OnSelectReturnEnd(Ref<Component> sender, const std::any& data);
    void OnEventMenu(const std::any& data);
    void ChangeToHub();
    Ref<AppMenuSupportCardList> GetList();
};
