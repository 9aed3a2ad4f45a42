#pragma once

#include "menus/character/AppMenuCharacterControlBase.h"

/// The control of the unlock room: its one screen, and back to the fighters menu when the player came from there, or
/// else home.
class AppMenuCharacterUnlockControl : public AppMenuCharacterControlBase {
public:
    static constexpr char UNLOCK_PATH[] = "Blueprints/CharacterUnlock/CharacterUnlock";

    enum class eMenuID { CharacterUnlock, MaxMenu };
    enum class eStatusID { Invalid, Standby, Action, EndMenu };
    enum class eEventID { TransMenu };

    static void Describe(Fields<AppMenuCharacterUnlockControl>&) {}

    void SetDefault() override {}
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void MenuEndRelease() override;
    Ref<AppScriptBaseMenuBaseExtend> GetMenuComponent(int id) override;
    bool InitFirstStockMenu(int menu_id, Ref<AppScriptBaseMenuBaseExtend> menu_com) override;

private:
    bool OnSelectReturnButton();
    bool OnSelectReturnEnd(Ref<Component> menu, const std::any& data);
};
