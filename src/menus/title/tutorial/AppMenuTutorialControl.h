#pragma once

#include "app/menu/AppScriptBaseMenuControlBase.h"

class AppMenuTutorialDownload;

/// The control of room Tutorial. Each entry into the room shows the first step of the tutorial that has not ended, so
/// a tutorial that was cut off goes on where it stopped; the battles between the steps run in room Battle, and the
/// player-name step ends the tutorial on the way home.
class AppMenuTutorialControl : public AppScriptBaseMenuControlExtend {
public:
    enum class eMenuID { TagSelect, Gacha, TagEdit, Download, PlayerNameSet, MaxMenu };
    enum class eEventID { TransNowRoom, ChangeMenu, BattleStart };

    static void Describe(Fields<AppMenuTutorialControl>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void Execution() override;
    Ref<AppScriptBaseMenuBaseExtend> GetMenuComponent(int menu_id) override;
    bool InitFirstStockMenu(int menu_id, Ref<AppScriptBaseMenuBaseExtend> menu_com) override;
    void OnReceiveMessage(Ref<Component> sender, int id, const std::any& data) override;

    bool OnSelectReturnButton();

    /// The menu that `Initialize` opens.
    eMenuID GetCreateMenuId() const { return m_create_menu_id; }

private:
    void InitFirstBaseMenu();
    void GiveCallbacks(Ref<AppScriptBaseMenuBaseExtend> menu);
    /// The tutorial's own component of that menu on its blueprint's object.
    static Ref<AppScriptBaseMenuBaseExtend> FindTutorialMenu(int menu_id, Ref<SceneObject> object);

    void OnStandbyMenu(Ref<Component> menu);
    void OnInitializedMenu(Ref<Component> menu) { CallOnInitialized(menu); }
    bool OnSelectReturnEnd(Ref<Component> sender, const std::any& data);
    void OnSelectEndMenu(const std::any&) {}
    void OnErrorMenu(const std::any&) {}
    void OnEventMenu(const std::any& data);

    void TransNowRoom();
    void StartBattle();
    void ShowDownloadError();

    Ref<AppMenuTutorialDownload> DOWNLOAD_MENU_COM;
    eMenuID m_create_menu_id = eMenuID::TagSelect;
};
