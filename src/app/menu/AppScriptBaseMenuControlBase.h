#pragma once

#include <limits>
#include <string_view>
#include <vector>

#include "app/hierarchy/AppHierarchy.h"
#include "app/menu/AppScriptBaseMenuBase.h"
#include "app/room/AppRoomBaseExtend.h"

/// Owns the menu panels of one room and keeps one of them current. A control is itself a panel, of its room.
class AppScriptBaseMenuControlBase : public AppScriptBaseMenuBaseExtend {
public:
    static constexpr int NO_MENU = std::numeric_limits<int>::max();

    struct stChangeMenuAfterData {
        int id = 0;
        std::any data;
    };
    using ChangeMenuAfterWork = Delegate<void(const stChangeMenuAfterData&)>;

    void Execution() override;
    void MenuEndRelease() override;
    void Release() override;

    /// The panel of that id, usually by way of `GetStockMenuObject`.
    virtual Ref<AppScriptBaseMenuBaseExtend> GetMenuComponent(int /*id*/) { return nullptr; }

    /// Gives a newly stocked panel its `InitFirst`. False sends it back to the cache.
    virtual bool InitFirstStockMenu(int /*menu_id*/, Ref<AppScriptBaseMenuBaseExtend> /*menu_com*/) { return false; }

    /// Takes effect in the next frame. Until then no panel is current, and the screen takes no touches.
    virtual void ChangeMenu(int id, const std::any& data, CallbackInfo callback);

    /// See `AppRoomBaseExtend::OnExternalTransitionEvent`.
    virtual bool OnExternalTransitionEvent(AppRoomBaseExtend::OnExternalTransition prg, const std::type_info& type,
                                           const std::any& data);

    virtual void OnReceiveMessage(Ref<Component> /*sender*/, int /*id*/, const std::any& /*data*/) {}

    // The stock of panels

    /// The object of that panel. The first time, it is taken from the shared cache, put on its canvas and set up.
    Ref<SceneObject> GetStockMenuObject(int menu_id, std::string_view path, AppHierarchy::eCanvasType canvas_type,
                                        AppHierarchy::eScreenAreaType area_type);
    Ref<SceneObject> GetStockMenuObject(int menu_id, std::string_view path, bool is_reg_back);

    /// -1 for an object that is not in stock.
    int GetStockMenuId(Ref<SceneObject> obj) const;

    /// The panel of a stocked object whose blueprint carries several, as the team editor's does: the first serves and
    /// is on, the others stay off, whatever another room that shares the object left on. Null without a panel.
    static Ref<AppScriptBaseMenuBaseExtend> FirstMenuOf(Ref<SceneObject> object);

    /// Only forgets the object; giving it back is left to the caller.
    void ReleaseStockMenuObject(int menu_id);
    void ReleaseAllStockMenuObject();

    // Changes

    /// Has `prg` run once the new panel is up. Outside a change it is dropped.
    void AddChangeMenuAfterWork(int id, std::any data, ChangeMenuAfterWork prg);
    void ReleaseChangeMenuAfterList() { m_change_menu_after_info_list.clear(); }

    bool IsNowChangeMenu() const { return m_is_change_menu; }
    int GetCurrentMenuId() const { return m_current_menu_id; }

    /// Whether the panel that any control made current last watches for a change of day.
    static bool IsDateLineCurrentMenu() { return m_is_current_date_line; }

protected:
    Ref<AppScriptBaseMenuBaseExtend> m_current_menu_com;
    Ref<AppScriptBaseMenuBaseExtend> m_before_menu_com;
    int m_current_menu_id = 0;
    AppRoomBaseExtend::OnExternalTransition m_on_ex_transition;

private:
    struct StockedMenu {
        int id;
        Ref<SceneObject> object;
    };
    struct stChangeMenuAfterInfo {
        stChangeMenuAfterData data;
        ChangeMenuAfterWork callback;
    };

    Routine ChangeMenuRoutine(int id, std::any data, CallbackInfo callback);
    void SwitchPanels(int id, const std::any& data, CallbackInfo callback);
    void RunChangeMenuAfterWork();
    void ReleaseMenus();

    static inline bool m_is_current_date_line = false;

    std::vector<StockedMenu> m_stock_menu_object_list;
    std::vector<stChangeMenuAfterInfo> m_change_menu_after_info_list;
    bool m_is_change_menu = false;
};

class AppScriptBaseMenuControlExtend : public AppScriptBaseMenuControlBase {
public:
    void InitFirst(const std::any& data) override = 0;
    void Initialize(const std::any& data, CallbackInfo callback) override = 0;
    Ref<AppScriptBaseMenuBaseExtend> GetMenuComponent(int id) override = 0;
    bool InitFirstStockMenu(int menu_id, Ref<AppScriptBaseMenuBaseExtend> menu_com) override = 0;
};
