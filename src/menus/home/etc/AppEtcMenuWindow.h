#pragma once

#include <memory>
#include <vector>

#include "framework/container/vqList.h"
#include "ui/dialog/AppPopupBase.h"
#include "ui/table/AppTableViewLayout.h"
#include "ui/table/AppTableViewLayoutItem.h"

class ScrollView;
namespace vqGui {
class AppTextComponent;
}

/// A window of text over the More menu's chooser: the credits, the licences of the libraries the game is made with,
/// the contract or a notice.
class AppEtcMenuWindow : public AppPopupBase {
public:
    static constexpr int MENU_BUTTON_PRI = 284;
    static constexpr char BLUEPRINT_PATH[] = "Blueprints/Etc/EtcMenuWindow";

    enum class eType { Credit, License, Contract, Attension, Max };
    enum class eButtonID { Close };

    using OnClick = Delegate<void(eButtonID id)>;

    static void Describe(Fields<AppEtcMenuWindow>& fields);

    /// Builds the licence rows, once.
    void Create();
    using AppPopupBase::Show;
    void Show(eType type, OnClick callback);
    eType GetDispType() const { return m_type; }
    void DestroyList();
    void Destroy() { DestroyList(); }

    // For tests.
    int GetLicenseRowCount() const { return m_license_text_obj_list ? m_license_text_obj_list->GetCount() : 0; }

protected:
    void HideEndCallback() override;

private:
    void CreateList(const std::string& text);
    void OnSelectButton(const AppButtonEvent::stEventInfo& info);

    Ref<vqGui::AppTextComponent> TITLE_TEXT_COM;
    Ref<vqGui::AppTextComponent> DETAIL_TEXT_COM;
    Ref<SceneObject> CLOSE_BUTTON_OBJ;
    Ref<ScrollView> SCROLL_RECT;
    Ref<ScrollView> LICENSE_TEXT_SCROLL_RECT;
    Ref<SceneObject> TABLE_VIEW;

    OnClick m_button_click_callback;
    eType m_type = eType::Max;
    std::unique_ptr<vqList<Ref<SceneObject>>> m_license_text_obj_list;
};

/// One licence: the library's name, and its notice.
class AppEtcMenuWindowItem : public AppTableViewLayoutItem {
public:
    static constexpr char BLUEPRINT_PATH[] = "Blueprints/Etc/EtcMenuWindowItem";

    struct stSettingInfo {
        std::string title;
        std::string detail;
    };

    static void Describe(Fields<AppEtcMenuWindowItem>& fields);

    void InitItem(const std::any& data);
    void ReleaseItem() {}
    Vector2 GetSize() override { return m_size; }
    const stSettingInfo& GetSettingInfo() const { return m_info; }

    /// The sections of a text of "[head]" and "[detail]" marks: a title each, and its body or none.
    static std::vector<stSettingInfo> ParseSections(std::string_view text);

private:
    Ref<RectTransform> ITEM_RECT;
    Ref<RectTransform> DETAIL_TEXT_RECT;
    Ref<vqGui::AppTextComponent> TITLE_TEXT;
    Ref<vqGui::AppTextComponent> DETAIL_TEXT;
    Ref<SceneObject> LINE_OBJ;

    stSettingInfo m_info;
    Vector2 m_size;
};

/// The licence rows as a table view would take them. The window lays its rows out itself.
class AppEtcMenuWindowItemInterface : public Shared, public AppTableViewLayoutDataInterface {
public:
    void SetList(const vqList<AppEtcMenuWindowItem::stSettingInfo>* list) { m_list = list; }

    std::string GetTableItemResourceName(int, View) override { return AppEtcMenuWindowItem::BLUEPRINT_PATH; }
    Ref<SceneObject> GetTableItemObject(int index, View table_view) override;
    int GetTableItemCount(View) override { return m_list ? m_list->GetCount() : 0; }
    void InitTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;

private:
    const vqList<AppEtcMenuWindowItem::stSettingInfo>* m_list = nullptr;
};
