#pragma once

#include <memory>

#include "app/menu/AppScriptBaseMenuControlBase.h"

class AppMenuHttpReqGachaListFlow;

/// The gacha room: it asks the server for the gachas that the player may draw before it opens a menu, then shows the
/// list of categories or, when another screen asks for one, a category's draw menu.
class AppMenuGachaControl : public AppScriptBaseMenuControlExtend {
public:
    enum class eMenuID { GachaBase, GachaMain, MaxMenu };
    enum class eEventID { TransMenu };

    /// How another screen asks for a menu of this room: a category's draw menu, or the list.
    struct stInitializeInfo {
        int menu_id = 0;  ///< An `eMenuID`.
        int group_id = 0; ///< The category, a `gacha_cat_1`.
    };

    static void Describe(Fields<AppMenuGachaControl>& fields);

    void Release() override;
    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void SetDefault() override {}
    Ref<AppScriptBaseMenuBaseExtend> GetMenuComponent(int id) override;
    bool InitFirstStockMenu(int menu_id, Ref<AppScriptBaseMenuBaseExtend> menu_com) override;
    void OnReceiveMessage(Ref<Component> sender, int id, const std::any& data) override;

    void RequestGachaList();
    void TransGachaBase(int sel_index);

    /// The index of the category whose first gacha is of that group, or -1.
    static int CheckGroupID(int group_id);

private:
    void OnSuccessRequestGachaList(const std::string& error, const std::any& data);
    void OnErrorRequestGahcaList(const std::string& error, const std::any& data);
    void OnInitializedMenu(Ref<Component> menu);
    bool OnSelectReturnButton();
    bool OnSelectReturnEnd(Ref<Component> sender, const std::any& data);
    void OnSelectEndMenu(const std::any& data);
    void OnErrorMenu(const std::any&) {}
    void OnEventMenu(const std::any& data);
    void OnReceiveMesGachaBase(int id, const std::any& data);
    void OnReceiveMesGachaMain(int, const std::any&) {}
    void ChangeToMain(int group_id);

    int m_select_index = 0;
    std::shared_ptr<AppMenuHttpReqGachaListFlow> m_http_request_gacha_list_flow;
};
