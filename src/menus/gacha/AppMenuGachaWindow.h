#pragma once

#include <string>
#include <vector>

#include "ui/button/AppButtonEvent.h"
#include "ui/dialog/AppPopupBase.h"

class AppButton;
class RectTransform;
class Sprite;
namespace vqGui {
class AppTextComponent;
class vqImageComponent;
} // namespace vqGui

/// Asks the player to confirm a draw, or a purchase of card slots, with what it costs before and after; the same
/// window tells the player when the cost isn't there. It only places what it is given, by position, and hands back
/// the number of the button pressed.
class AppMenuGachaWindow : public AppPopupBase {
public:
    static constexpr int BUTTON_PRI = 275;

    enum class eButtonID { Close, BtnList };

    struct stSettingInfo {
        std::string message;
        std::vector<std::string> title_list;
        std::vector<Ref<Sprite>> cost_icon_list;
        std::vector<std::string> cost_text_list;
        bool button_enable = true; ///< The row of buttons, or the single close button.
        bool hide = false;         ///< Hides the parts of the cost rows that go together.
        bool disp_sub_item = false;
        int sub_item_num = 0;
        bool tutorial_mode = false; ///< Cancel dimmed and off, the back key left alone, and the pointers.
    };

    /// Gets the position of the row button pressed, or 0 for the close button and the back key.
    using OnSelect = Delegate<void(int)>;

    static void Describe(Fields<AppMenuGachaWindow>& fields);

    using AppPopupBase::Show;
    void Show(stSettingInfo info, OnSelect prg);
    void Release() override;

    void SetFingerPointerActive(bool active);
    const stSettingInfo& GetSettingInfo() const { return m_info; }

protected:
    void HideEndCallback() override;

private:
    void InitButtons();
    void InitContents();
    void OnSelectButton(AppButtonEvent::stEventInfo info);
    bool OnBackKey();

    Ref<AppButton> CLOSE_BUTTON;
    Ref<vqGui::AppTextComponent> MESSAGE_TEXT;
    std::vector<Ref<AppButton>> BUTTON_LIST;
    std::vector<Ref<vqGui::AppTextComponent>> ITEM_TITLE_TEXT;
    std::vector<Ref<vqGui::vqImageComponent>> ITEM_COST_ICON;
    std::vector<Ref<vqGui::AppTextComponent>> ITEM_COST_TEXT;
    std::vector<Ref<SceneObject>> ITEM_COST_ROOT_OBJ;
    Ref<SceneObject> SUB_ITEM_OBJ_PARENT;
    Ref<vqGui::AppTextComponent> SUB_ITEM_NUM_TEXT;
    Ref<RectTransform> POINTER_POS;

    OnSelect m_callback;
    stSettingInfo m_info;
};
