/*
 * Keeps the state of the fighter training screen, whose current step lives in the base class's
 * counters: SetStatus writes it and GetStatus reads it back. One fighter row for the present level
 * and one for the chosen level sit beside the cost and the material entries that the choice calls
 * for. Declining the confirmation and the end of the production both lead back to Active, so the
 * player can train again without leaving. The parent menu learns the outcome through IsStrength
 * and the TransTitle message.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/menu/AppScriptBaseMenuBase.h"
#include "menus/character/model/AppMenuCharacterCreater.h"
#include "menus/supportcard/AppMenuStrengthConfirmWindow.h"
#include "storage/rows/RowsFwd.h"
#include "storage/user/AppUserDataUtil.h"

// Names alone are enough for these types because the class holds them only through Ref or
// shared_ptr. AppCostData sits by value in an optional and the confirm window's nested struct is
// named in a signature, so those two need their full headers.
class AppButton;
class AppLabelStyleComponent;
class AppMenuCharacterDetail;
class AppMenuCharacterStrengthMaterialInfo;
class AppMenuHttpReqUserCharaUpgradeFlow;
class AppMenuPairCharacterInfo;
class Image;
class RectTransform;
class Slider;
class Transform;
namespace vqGui {
class AppTextComponent;
}

/// Fighter training: the player picks a level between the fighter's own and its cap with a slider, steps or the
/// max button, sees what it gives and costs in gold and sparks, and strengthens once both suffice. The server does
/// the training; a production shows the values before and after.
class AppMenuCharacterStrength : public AppScriptBaseMenuExtend {
public:
    static constexpr int BUTTON_GROUP = 264;
    static constexpr char PLAY_ANIM_NAME[] = "Appeal";
    static constexpr char IDLE_ANIM_NAME[] = "Idle";
    static constexpr char MODEL_GROUP[] = "AppMenuCharacterStrength";
    static constexpr char MATERIAL_ENTRY_PATH[] = "Blueprints/CharacterStrength/CharacterStrengthMaterialFracIcon";

    // The step is stored as a plain int and cast back, so the position of an enumerator is its
    // stored value: Invalid is 0, Active is 2 and TransCharacterDetail is 6.
    enum class eStatusID { Invalid, Standby, Active, EndMenu, NowStrength, NowStrengthEvent, TransCharacterDetail };
    // TransTitle is 0, a value that another menu's message may share, so the receiver checks which
    // menu sent it before it reads the id.
    enum class eSendMessage { TransTitle };
    // The six real buttons count from 0 to 5. WindowTopPri is fixed at 100, so adding a button
    // before it does not shift it.
    enum class eButtonID { LevelDown, LevelUp, Strength, MaxLevel, ModelTap, IconTap, WindowTopPri = 100 };

    /// One material: what the player owns of it and what the chosen level takes.
    struct stCostMaterialParamInfo {
        // An id alone does not identify a material: CreateMaterialDicKey takes kind and id
        // together.
        int kind = 0;
        int id = 0;
        int assets = 0;
        // Compared with assets this gives the shortage: 30 owned against a cost of 45 leaves 15
        // missing. Both start at 0, so an entry that is not filled in yet looks covered.
        int total_cost = 0;
        std::string icon_resource_str;
        std::string name;
    };

    // Joins a material's numbers to the component that belongs to it, so one lookup by key gives
    // both.
    struct stCostMaterialInfo {
        stCostMaterialParamInfo param_info;
        Ref<AppMenuCharacterStrengthMaterialInfo> com;
    };

    static void Describe(Fields<AppMenuCharacterStrength>& fields);

    // The control sets itself as the parent before it calls this, and data holds a stSettingInfo
    // with the control's callbacks.
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void SetDefault() override { AppScriptBaseMenuExtend::SetDefault(); }
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override;
    void MenuEndRelease() override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;

    // The control asks this when the screen reports back, to decide whether the fighter list needs
    // new icons. The flag must therefore keep its value until that callback has run.
    bool IsStrength() const { return m_is_strength; }
    // The cast does no range check, so it relies on m_rno0 holding nothing but eStatusID values.
    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }
    int GetStrengthLevel() const;
    /// The highest level that the gold and the materials pay for.
    int GetPossibleMaxLevel() const;
    static std::string CreateMaterialDicKey(int kind, int id);

protected:
    void OnFrame() override;

private:
    using MaterialMap = std::vector<std::pair<std::string, stCostMaterialInfo>>;

    // The other two counters go back to 0 with each change, so progress kept in them is lost even
    // when the same status is set again.
    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }
    void InitButton();
    bool InitFirstCharacterDetail();
    void InitStrengthInfo(const std::shared_ptr<AppDbTable::AppUserCharaData>& row);
    void InitSideParamInfoSelectAfter(const std::shared_ptr<AppDbTable::AppUserCharaData>& row);
    void InitSideWindowParamInfoContinue(int level);
    void CreateBaseLevelCharacterData(const AppDbTable::AppUserCharaData& row);
    void CreateStrengthLevelCharacterData(const AppDbTable::AppUserCharaData& row, int level);
    // Writes to the row it is given and, being const, leaves the screen's own members as they are.
    void SetCopyParams(AppDbTable::AppUserCharaData& copy) const;
    AppUserDataUtil::AppCostData CalculateCost(int level_up) const;

    // The material map and row
    std::vector<stCostMaterialParamInfo> GetRequiredMaterialList(const AppDbTable::AppUserCharaData& row) const;
    void InitCostMaterialInfo(const AppDbTable::AppUserCharaData& row);
    void UpdateCostMaterialDictionary();
    void HideAndClearTotalCostAllCostMaterialInfo();
    void UpdateCostMaterialInfo();
    void ReleaseCostMaterialInfo();
    // A pointer leaves room for a key without an entry, so check it for null. One that points into
    // m_cost_material_dic dies when the vector grows or is cleared, so do not keep it across a
    // rebuild of the materials.
    stCostMaterialInfo* FindMaterial(const std::string& key);

    // The texts and buttons
    void InitBaseLevelInfo();
    void InitStrengthLevelInfo(bool has_target);
    void InitLevelInfoColor(bool has_target);
    void InitSliderTexts(int target);
    void SetSlider(int min, int max, int value);
    void UpdateGoldInfo();
    void UpdateButtons();
    void UpdateStrengthPossibleMessage();
    void SetButtonEnable(eButtonID id, bool enable);
    void InitCharacterIcon();
    void ReleaseCharacterIcon();

    // Input
    void OnLevelSliderValueChanged(float value);
    void OnLongPressEvent(const AppButtonEvent::stEventInfo& info);
    void OnKeyRepeatEvent(const AppButtonEvent::stEventInfo& info);
    void SetPossibleMaxLevel();

    // The model and the detail
    void InitCharacterModel();
    void OnEndModelLoad(int handle, const std::shared_ptr<AppMenuPairCharacterInfo>& pair,
                        const AppMenuCharacterCreater::stRequestInfo& request);
    void OnEndModelAnimation(const std::shared_ptr<AppMenuCharacterBase>& com);
    void DeleteModelRelated();
    void ShowCharacterDetail();
    bool OnSelectReturnEnd(Ref<Component> sender, const std::any& data);

    // Strengthening
    void ShowStrengthConfrimWindow();
    AppMenuStrengthConfirmWindow::stStrengthMaterialInfo GetLastStrengthMaterialInfo() const;
    void OnEndMessageBoxStrengthConfirm(AppMessageBoxButton::eButtonID button);
    void OnEndHideMessageBoxStrengthConfirmYes();
    // Only the status changes here, so the chosen level and its cost stand as they were when the
    // player declined.
    void OnEndHideMessageBoxStrengthConfirmNo() { SetStatus(eStatusID::Active); }
    void OnSuccessReqUpgrade(const std::string& code, const std::any& data);
    void OnErrorReqUpgrade(const std::string& code, const std::any& data);
    void UpdateStrengthUserCharaData();
    void StartStrengthProduction();
    /// The screen waits for the production's end, not its start.
    void OnStartStrengthProduction() {}
    // The start callback does nothing, so the return to Active hangs on this one.
    void OnEndStrengthProduction() { SetStatus(eStatusID::Active); }

    Ref<vqGui::AppTextComponent> CHARACTER_NAME_TEXT;
    Ref<Image> CHARACTER_ICON;
    Ref<Image> TITLE_IMAGE;
    Ref<vqGui::AppTextComponent> BASE_LEVEL_TEXT;
    Ref<vqGui::AppTextComponent> BASE_MAX_LEVEL_TEXT;
    Ref<vqGui::AppTextComponent> BASE_ATTACK_NUMBER_TEXT;
    Ref<vqGui::AppTextComponent> BASE_DEFENCE_NUMBER_TEXT;
    Ref<vqGui::AppTextComponent> STRENGTH_LEVEL_TEXT;
    Ref<vqGui::AppTextComponent> STRENGTH_MAX_LEVEL_TEXT;
    Ref<vqGui::AppTextComponent> STRENGTH_ATTACK_NUMBER_TEXT;
    Ref<vqGui::AppTextComponent> STRENGTH_DEFENCE_NUMBER_TEXT;
    Ref<AppLabelStyleComponent> STRENGTH_LEVEL_LABEL_STYLE;
    Ref<AppLabelStyleComponent> STRENGTH_ATTACK_LABEL_STYLE;
    Ref<AppLabelStyleComponent> STRENGTH_DEFENCE_LABEL_STYLE;
    Ref<Slider> LEVEL_SLIDER;
    Ref<vqGui::AppTextComponent> SLIDER_BASE_LEVEL_TEXT;
    Ref<vqGui::AppTextComponent> SLIDER_STRENGTH_LEVEL_TEXT;
    Ref<vqGui::AppTextComponent> SLIDER_MAX_LEVEL_TEXT;
    Ref<SceneObject> SLIDER_STRENGTH_LEVEL_TITLE;
    Ref<AppButton> LEVEL_DOWN_BUTTON;
    Ref<AppButton> LEVEL_UP_BUTTON;
    Ref<AppButton> MAX_BUTTON;
    Ref<AppButton> STRENGTH_BUTTON;
    Ref<AppButton> MODEL_TAP_BUTTON;
    Ref<AppButton> ICON_TAP_BUTTON;
    Ref<AppLabelStyleComponent> STRENGTH_POSSIBLE_TEXT;
    Ref<AppLabelStyleComponent> COST_MONEY_NUMBER_TEXT;
    Ref<vqGui::AppTextComponent> POSSESSION_MONEY_NUMBER_TEXT;
    Ref<RectTransform> MATERIAL_AREA_RECT;
    Ref<SceneObject> MATERIAL_LAYOUT;
    Ref<Transform> MASTER_MODEL_POSITION;
    Ref<Transform> MASTER_MODEL_2ND_POSITION;
    Ref<Transform> PARTNER_MODEL_POSITION;

    std::shared_ptr<AppDbTable::AppUserCharaData> m_select_chara_data;
    int m_strength_chara_id = 0;
    std::shared_ptr<AppDbTable::AppUserCharaData> m_base_level_chara_data;
    std::shared_ptr<AppDbTable::AppUserCharaData> m_strength_level_chara_data;
    // Empty means that no cost is held, which is not the same as a cost of zero, so test it before
    // reading the value.
    std::optional<AppUserDataUtil::AppCostData> m_strength_cost;
    // Being a vector of pairs, it keeps the materials in the order they were added. Finding a key
    // means walking the entries, and the container itself does not stop a key from being added
    // twice.
    MaterialMap m_cost_material_dic;
    // Kept apart from m_is_missing_material, so a lack of gold can be told from a lack of
    // materials.
    bool m_is_missing_gold = false;
    bool m_is_missing_material = false;
    bool m_is_now_initialize = false;
    bool m_is_strength = false;
    std::shared_ptr<AppMenuPairCharacterInfo> m_chara_obj_info;
    Ref<SceneObject> m_character_detail_obj;
    Ref<AppMenuCharacterDetail> m_character_detail_com;
    Rows<AppDbTable::AppMasterGrowthCostData> m_growth_cost_master;
    Rows<AppDbTable::AppMasterCharaParamData> m_chara_param_master;
    std::shared_ptr<AppDbTable::AppMasterWorksData> m_works_data;
    std::string m_works_id_str;
    std::string m_icon_id_str;
    // Held as a member so that the request outlives the call that starts it and can still report
    // its result.
    std::shared_ptr<AppMenuHttpReqUserCharaUpgradeFlow> m_upgrade_flow;
    Ref<AppMenuStrengthConfirmWindow> m_strength_confirm_window_com;
};
