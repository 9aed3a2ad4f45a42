#pragma once

#include "menus/character/AppMenuCharacterControlBase.h"

/// The control of the fighter list's room: the one list, in its plain mode, and back to the fighters menu.
class AppMenuCharacterListControl : public AppMenuCharacterControlBase {
public:
    static constexpr char LIST_PATH[] = "Blueprints/CharacterList/CharacterList";

    enum class eMenuID { CharacterList, MaxMenu };
    enum class eStatusID { Invalid, Standby, Action, EndMenu };
    enum class eEventID { TransMenu };

    static void Describe(Fields<AppMenuCharacterListControl>&) {}

    void SetDefault() override {}
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void MenuEndRelease() override;
    Ref<AppScriptBaseMenuBaseExtend> GetMenuComponent(int id) override;
    bool InitFirstStockMenu(int menu_id, Ref<AppScriptBaseMenuBaseExtend> menu_com) override;
    void OnReceiveMessage(Ref<Component>, int, const std::any&) override {}

private:
    bool OnSelectReturnButton();
    bool OnSelectReturnEnd(Ref<Component> sender, const std::any& data);
};
