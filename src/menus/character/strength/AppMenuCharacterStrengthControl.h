#pragma once

#include "menus/character/AppMenuCharacterControlBase.h"
#include "menus/character/AppMenuCharacterList.h"

/// The control of fighter training: the list picks a fighter, the training screen raises it, and back from the list
/// leads to the fighters menu.
class AppMenuCharacterStrengthControl : public AppMenuCharacterControlBase {
public:
    static constexpr char LIST_PATH[] = "Blueprints/CharacterList/CharacterList";
    static constexpr char STRENGTH_PATH[] = "Blueprints/CharacterStrength/CharacterStrength";

    enum class eMenuID { CharacterList, CharacterStrength, MaxMenu };
    enum class eStatusID { Invalid, Standby, Action, EndMenu };
    enum class eEventID { TransMenu };

    static void Describe(Fields<AppMenuCharacterStrengthControl>&) {}

    /// The list in training's mode, marking the fighters at their cap.
    static AppMenuCharacterList::stWorkInfo GetCharacterListWorkInfo();

    void SetDefault() override {}
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void MenuEndRelease() override;
    Ref<AppScriptBaseMenuBaseExtend> GetMenuComponent(int id) override;
    bool InitFirstStockMenu(int menu_id, Ref<AppScriptBaseMenuBaseExtend> menu_com) override;
    void ChangeMenu(int id, const std::any& data, CallbackInfo callback) override;
    void OnReceiveMessage(Ref<Component> sender, int id, const std::any& data) override;

private:
    CallbackInfo MakeMenuCallbacks();
    bool OnSelectReturnButton();
    bool OnReturnMenu(Ref<Component> menu, const std::any& data);
};
