#pragma once

#include "menus/character/AppMenuCharacterControlBase.h"

/// The control of the fighters' missions: the fighters with their badges, and the missions of the one chosen. Back
/// from the fighters leads home.
class AppMenuCharacterMissionControl : public AppMenuCharacterControlBase {
public:
    static constexpr char BASE_PATH[] = "Blueprints/CharacterMission/CharacterMissionBaseMenu";
    static constexpr char LIST_PATH[] = "Blueprints/CharacterMission/CharacterMissionListMenu";

    enum class eMenuID { CharacterMissionBase, CharacterMissionList, MaxMenu };
    enum class eStatusID { Invalid, Standby, Action, EndMenu };
    enum class eEventID { TransMenu };

    static void Describe(Fields<AppMenuCharacterMissionControl>&) {}

    /// What the fighters' screen hands on when a fighter is chosen, as its missions' screen takes it; none for another
    /// message.
    static std::any MakeMissionListData(int id, const std::any& data);

    void SetDefault() override {}
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void MenuEndRelease() override;
    Ref<AppScriptBaseMenuBaseExtend> GetMenuComponent(int id) override;
    bool InitFirstStockMenu(int menu_id, Ref<AppScriptBaseMenuBaseExtend> menu_com) override;
    void OnReceiveMessage(Ref<Component> sender, int id, const std::any& data) override;

    void InitializeCharacterMissionBase() { ChangeMenu(ToInt(eMenuID::CharacterMissionBase), {}, nullptr); }

private:
    bool OnSelectReturnButton();
    bool OnSelectReturnEnd(Ref<Component> menu, const std::any& data);
};
