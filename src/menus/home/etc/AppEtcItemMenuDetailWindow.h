#pragma once

#include <memory>
#include <string>

#include "schema/AppDataConst.h"
#include "ui/dialog/AppPopupBase.h"

class AppButton;
namespace AppDbTable {
class AppMasterItemData;
}
namespace vqGui {
class AppTextComponent;
class vqImageComponent;
} // namespace vqGui

/// One item, large: its icon, name, description, how many the player has and until when it lasts. The item menu, the
/// reward details of the results and missions, and the medal exchange all show their items in it.
class AppEtcItemMenuDetailWindow : public AppPopupBase {
public:
    static constexpr int ETC_ITEM_DETAIL_BUTTON_PRI = 295;
    static constexpr char BLUEPRINT_PATH[] = "Blueprints/Etc/Item/ItemMenuWindow";

    static void Describe(Fields<AppEtcItemMenuDetailWindow>& fields);

    /// `press_close_button` may be null.
    void Initialize(Callback press_close_button);

    /// A count below 0 hides the count line.
    void SetData(const std::shared_ptr<AppDbTable::AppMasterItemData>& item_master, int count);

    /// For gems and gold, which have no item row: they show the window's own name and description.
    void SetData(AppDataConst::eItemKind item_kind, int item_id, int count, const std::string& name,
                 const std::string& detail, const std::string& resource_idstr);

    /// Always stretched over the screen, over the dimming.
    using AppPopupBase::Show;
    void Show(eFilterType filter_type, eRectTransformType trans_type) override;
    void Hide(Callback callback = {}) override;
    void Release() override;

    void SetExpirationActive(bool active);
    void SetCountActive(bool active);
    void SetExpirationDate(const std::string& end_date);

private:
    void SetIcon(AppDataConst::eItemKind item_kind, const std::string& resource_idstr);
    void SetCount(AppDataConst::eItemKind item_kind, int count);
    void OnSelectButton(const AppButtonEvent::stEventInfo& info);

    Ref<vqGui::vqImageComponent> ITEM_ICON;
    Ref<SceneObject> EXPIRATION_DATE_OBJ;
    Ref<vqGui::AppTextComponent> EXPIRATION_DATE_TEXT;
    Ref<AppButton> CLOSE_BUTTON;
    Ref<vqGui::AppTextComponent> ITEM_TEXT;
    Ref<vqGui::AppTextComponent> ITEM_DETAIL_TEXT;
    Ref<vqGui::AppTextComponent> ITEM_COUNT_TEXT;
    Ref<SceneObject> ITEM_COUNT_OBJ;

    Callback m_press_close_button;
};
