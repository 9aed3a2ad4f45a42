#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/menu/AppScriptBaseMenuBase.h"
#include "menus/character/AppCharacterIconComponent.h"

class AppTableViewComponent;
class Sprite;

/// A grid of the player's characters, of which up to three are picked in order into the battle-select slots, and a
/// decision that leads on to the stage.
class AppBattleSelectMenu : public AppScriptBaseMenuExtend {
public:
    static constexpr int MENU_BUTTON_PRI = 249;
    static constexpr int ICON_BUTTON_PRI = AppCharacterIconComponent::BUTTON_PRI;
    static constexpr int MAX_SELECT = 3;
    static constexpr char CHARA_ICON_ASSET_PATH[] = "";

    enum class eButtonID { Back, MemoryBoard, TagTeam, WorkBoard, Released, Decide };
    enum class eSendMessageID { SelectReturn, SelectStage };

    static void Describe(Fields<AppBattleSelectMenu>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void Disp() override;
    void Hide() override;

    bool IsSelectCharacterIcon() const;

    /// The first free slot, or -1.
    int GetPlayerNo() const;

    /// Frees the first slot with that name.
    bool ReleaseSelect(const std::string& name);

    static void LoadAsset(const std::string& asset_name, Ref<Sprite>& sprite);
    static void ReleaseAsset(const std::string& asset_name);

protected:
    void OnFrame() override;

private:
    void InitSettingList();
    void InitButtonEvent();
    void InitTableView(const std::vector<AppCharacterIconComponent::stSettingInfo>& settings);
    void ReleaseTableView();
    void OnSelectButton(const AppButtonEvent::stEventInfo& info);
    void OnSelectIcon(const Ref<AppCharacterIconComponent>& icon);

    Ref<SceneObject> BACK_BTN_OBJ;
    Ref<SceneObject> MEMORY_BOARD_BTN_OBJ;
    Ref<SceneObject> TAG_TEAM_BTN_OBJ;
    Ref<SceneObject> WORK_BOARD_BTN_OBJ;
    Ref<SceneObject> RELEASED_BTN_OBJ;
    Ref<SceneObject> MAP_OBJ;
    Ref<SceneObject> DECIDE_BTN_OBJ;
    Ref<AppTableViewComponent> TABLE_VIEW_COM;

    std::vector<AppCharacterIconComponent::stSettingInfo> m_setting_list;
    std::vector<std::string> m_setting_asset_list; ///< Beside `m_setting_list`: the names its sprites were taken by.
    std::shared_ptr<AppCharacterIconInterface> m_interface;
};
