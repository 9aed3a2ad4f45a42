#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Array.h"
#include "base/Shared.h"
#include "framework/vqFlag.h"
#include "storage/rows/RowsFwd.h"
#include "ui/button/AppButtonEvent.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/dialog/AppPopupBase.h"

class AppButton;
class AppMenuSupportCardSimpleIcon;
class AppSupportCardDetailData;
class LineLayout;
class GridLayout;
namespace vqGui {
class AppTextComponent;
}

/// The one window of the sale's confirmations: the picked cards with what they bring, or a warning, and No and Yes.
class AppMenuSupportCardSellWindow : public AppPopupBase {
public:
    static constexpr int BUTTON_GROUP = 275;

    enum class eButtonID { No, Yes };
    enum class eButtonLocation { Left, Right };
    enum class eDispType { Title, Icon, MsgStrength, MsgLB, MsgRare, MsgOverGold, MsgOverMedal, Max };

    struct stSettingInfo {
        std::vector<std::shared_ptr<AppSupportCardDetailData>> list;
        eButtonLocation button_location = eButtonLocation::Left;
        std::vector<eDispType> disp_type;
        std::string gold_num;
        std::string medal_num;
    };

    using OnAnswer = Delegate<void(AppMessageBoxButton::eButtonID)>;

    static void Describe(Fields<AppMenuSupportCardSellWindow>& fields);

    void Initialize();
    using AppPopupBase::Show;
    void Show(stSettingInfo info, OnAnswer callback);
    void Release() override;

    /// The three lines of the warnings that the types gather.
    static std::array<std::string, 3> GetMessageTexts(const std::vector<eDispType>& types);

protected:
    void HideEndCallback() override;

private:
    void SetMessageText();
    void InitButtons();
    void InitIcons();
    void ReleaseIcons();
    void OnSelectButton(AppButtonEvent::stEventInfo info);
    void SetAreasActive(bool active);

    Ref<vqGui::AppTextComponent> TITLE_TEXT;
    Ref<LineLayout> ROOT_SIZE_FITTER; ///< The engine lays both out after every frame.
    Ref<LineLayout> MESSAGE_SIZE_FITTER;
    Ref<vqGui::AppTextComponent> TOP_MESSAGE_TEXT;
    Ref<vqGui::AppTextComponent> MIDDLE_MESSAGE_TEXT;
    Ref<vqGui::AppTextComponent> BOTTOM_MESSAGE_TEXT;
    Ref<GridLayout> ICON_GRID_LAYOUT;
    Ref<vqGui::AppTextComponent> GOLD_NUM_TEXT;
    Ref<vqGui::AppTextComponent> MEDAL_NUM_TEXT;
    Ref<AppButton> NO_BUTTON;
    Ref<AppButton> YES_BUTTON;
    Ref<SceneObject> TITLE_OBJ_PARENT;
    Ref<SceneObject> ICON_OBJ_PARENT;
    Ref<SceneObject> MESSAGE_OBJ_PARENT;
    Ref<SceneObject> ITEM_OBJ_PARENT;
    Ref<RectTransform> LEFT_BUTTON_POS;
    Ref<RectTransform> RIGHT_BUTTON_POS;

    OnAnswer m_callback;
    stSettingInfo m_info;
    std::vector<Ref<AppMenuSupportCardSimpleIcon>> m_icon_list;
    Vector3 m_left_button_pos;
    Vector3 m_right_button_pos;
    std::unique_ptr<vqFlag> m_flag;
};

/// The window that asks which rarity the automatic pick takes.
class AppMenuSupportCardSellAutoSelectWindow : public AppPopupBase {
public:
    static constexpr int BUTTON_GROUP = 276;

    enum class eButtonID { Rare1Select, Rare2Select, Cancel };
    using OnAnswer = Delegate<void(int button_id)>;

    static void Describe(Fields<AppMenuSupportCardSellAutoSelectWindow>& fields);

    using AppPopupBase::Show;
    void Show(OnAnswer callback);
    void Release() override;

protected:
    void HideEndCallback() override;

private:
    void OnSelectButton(AppButtonEvent::stEventInfo info);

    Ref<vqGui::AppTextComponent> MESSAGE_TEXT;
    Ref<AppButton> RARE1_SELECT_BUTTON;
    Ref<AppButton> RARE2_SELECT_BUTTON;
    Ref<AppButton> CANCEL_BUTTON;

    OnAnswer m_callback;
};

/// The confirmations before a sale: what is sold, then a warning for strengthened, broken or rare cards, then one for
/// gold or medals past what the player may hold. Each window waits for Yes; No at any of them stops the sale.
class AppMenuSupportCardSellCheck : public Shared {
public:
    static constexpr char WINDOW_PATH[] = "Blueprints/SupportCardSell/SupportCardSellWindow";

    enum class eConfirmStep { None, Sell, Contain, OverFlow };
    using Callback = Delegate<void()>;

    void Initialize();
    void Start(std::vector<std::shared_ptr<AppSupportCardDetailData>> cards, Callback start_sell, Callback end_sell);

    /// As a No.
    void End();
    void Release();

    eConfirmStep GetCurrentStep() const { return static_cast<eConfirmStep>(m_current_step); }

private:
    void Check();
    void CheckSell();
    void CheckContain();
    void CheckOverFlow();
    void OpenWarningWindow(AppMenuSupportCardSellWindow::stSettingInfo info);
    void CloseWarningWindow(AppMessageBoxButton::eButtonID id);
    void OnEndWindowAnimation();
    Rows<AppSupportCardDetailData> GetCardRows() const;

    Callback m_start_sell_callback;
    Callback m_end_sell_callback;
    Ref<SceneObject> m_support_card_window_obj;
    Ref<AppMenuSupportCardSellWindow> m_support_card_window_com;
    int m_current_step = 0;
    std::vector<std::shared_ptr<AppSupportCardDetailData>> m_support_card_list;
    std::vector<void (AppMenuSupportCardSellCheck::*)()> m_sell_check_func_list;
    bool m_click_state = false;
};
