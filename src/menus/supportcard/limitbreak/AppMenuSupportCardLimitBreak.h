#pragma once

#include <memory>
#include <string>
#include <vector>

#include "menus/supportcard/AppMenuStrengthConfirmWindow.h"
#include "menus/supportcard/AppMenuSupportCardGrowthMenu.h"
#include "menus/supportcard/limitbreak/AppMenuSupportCardLimitBreakMaterialList.h"
#include "storage/rows/RowsFwd.h"

class AppButton;
class AppImageStyleComponent;
class AppLabelStyleComponent;
class AppMenuHttpReqUserSupportCardLimitBreakFlow;
class AppMenuSupportCardLimitBreakWindow;
class AppMenuSupportCardSimpleIcon;
namespace vqGui {
class AppTextComponent;
}

/// Breaking a support card's limit: another copy of the card and some gold raise its level cap. The screen shows the
/// cap and limit-break marks now and after, the copy chosen in its slot, which opens the list of copies, and the gold;
/// it warns when the copy has been strengthened, confirms, and plays the limit break's production.
class AppMenuSupportCardLimitBreak : public AppMenuSupportCardGrowthMenu {
public:
    static constexpr int MAX_LIMIT_BREAK_NUM = 4;

    enum class eStatusID {
        Invalid,
        Standby,
        Active,
        EndMenu,
        NowStrength,
        Warning,
        Detail,
        MaterialSelect,
        LimitBreakUpgrade
    };
    enum class eButtonID { Strength, SceneImage, MaterialImage, WindowTopPri = 100 };
    enum class eSendMessageID { SupportCardDetail, MaterialSelect };

    static void Describe(Fields<AppMenuSupportCardLimitBreak>& fields);

    void InitFirst(const std::any& data) override;

    /// Takes the player's card row to break; back from the list of copies, the copy chosen or none.
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void MenuEndRelease() override;
    bool OnBackMenu() override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;

    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }
    const std::shared_ptr<AppDbTable::AppUserSupportCardData>& GetMaterial() const { return m_material_support_card; }

    /// The gold of the next break: 0 without a card, -1 without its master row.
    int GetTotalCost() const;

    /// What the list of copies is opened with.
    AppMenuSupportCardLimitBreakMaterialList::stWorkInfo GetMaterialWorkInfo() const;

private:
    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }
    void InitButton();
    void InitMaterialIcon();
    void InitWarningWindow();
    bool IsFullyBroken() const;
    void InitButtonEnable();
    void UpdateUserSupportCardData();
    void InitLimitBreakInfo(const std::shared_ptr<AppDbTable::AppUserSupportCardData>& row);
    void InitParameter();
    void UpdateGoldInfo();
    void UpdateStrengthPossibleMessage();
    void SetMaterialInfo(const std::shared_ptr<AppDbTable::AppUserSupportCardData>& row);
    void SetButtonEnable(eButtonID id, bool enable);

    void OnSelectButtonLongPress(const AppButtonEvent::stEventInfo& info);

    // The chain of windows and the request
    void ShowStrengthWarningWindow();
    void OnAnswerWarningWindow(AppMessageBoxButton::eButtonID button);
    void ShowLimitBreakConfrimWindow();
    void OnAnswerConfirmWindow(AppMessageBoxButton::eButtonID button);
    void BackToActive() { SetStatus(eStatusID::Active); }
    void RequestLimitBreak();
    void OnSuccessRequestLimitBreak(const std::string& code, const std::any& data);
    void OnErrorRequestLimitBreak(const std::string& code, const std::any& data);
    void OnProductionLoaded() {}
    void OnProductionEnded();

    Ref<vqGui::AppTextComponent> BASE_MAX_LEVEL_TEXT;
    std::vector<Ref<AppImageStyleComponent>> BASE_LIMIT_BREAK_ICON_LIST;
    Ref<AppLabelStyleComponent> STRENGTH_MAX_LEVEL_TEXT;
    std::vector<Ref<AppImageStyleComponent>> STRENGTH_LIMIT_BREAK_ICON_LIST;
    Ref<AppLabelStyleComponent> STRENGTH_POSSIBLE_TEXT;
    Ref<SceneObject> MATERIAL_IMAGE_ROOT_OBJ;
    Ref<AppButton> MATERIAL_IMAGE_BUTTON;
    Ref<SceneObject> MATERIAL_INFO_ROOT_OBJ;
    Ref<SceneObject> MATERIAL_HINT_OBJ; ///< How to choose a copy, while none is chosen.
    Ref<vqGui::AppTextComponent> MATERIAL_STATUS_TEXT;
    Ref<AppLabelStyleComponent> COST_MONEY_NUMBER_TEXT;
    Ref<vqGui::AppTextComponent> HAVE_MONEY_NUMBER_TEXT;
    Ref<vqGui::AppTextComponent> SUPPORT_CARD_NAME_TEXT;
    Ref<AppButton> STRENGTH_BUTTON;

    int64_t m_select_user_support_card_id = -1;
    std::shared_ptr<AppDbTable::AppUserSupportCardData> m_material_support_card;
    bool m_is_missing_gold = false;
    Ref<SceneObject> m_material_icon_obj;
    Ref<AppMenuSupportCardSimpleIcon> m_material_icon_com;
    Ref<AppMenuStrengthConfirmWindow> m_strength_confirm_window_com;
    Ref<SceneObject> m_limit_break_warning_window_obj;
    Ref<AppMenuSupportCardLimitBreakWindow> m_limit_break_warning_window_com;
    std::shared_ptr<AppMenuHttpReqUserSupportCardLimitBreakFlow> m_req_user_support_card_limit_break_flow;
};
