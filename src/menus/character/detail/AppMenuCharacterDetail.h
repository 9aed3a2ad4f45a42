#pragma once

#include <memory>
#include <string>

#include "app/menu/AppScriptBaseMenuBase.h"
#include "menus/character/model/AppMenuCharacterCreater.h"

class AppButton;
class AppCharaDetailData;
class AppMenuCharacterDetailDescriptionWindow;
class AppMenuPairCharacterInfo;
class Image;
class Transform;
namespace vqGui {
class AppTextComponent;
}
namespace AppDbTable {
class AppMasterWorksData;
}

/// One fighter in full: its model with the partner beside it, its values, its special, and the title picture of its
/// works, with a window that tells of the works and of the fighter. Tapping the model plays its appeal. The fighter
/// list, the missions, training and team editing show it over their own screens.
class AppMenuCharacterDetail : public AppScriptBaseMenuExtend {
public:
    static constexpr int BUTTON_GROUP = 262;
    static constexpr char PLAY_ANIM_NAME[] = "Appeal";
    static constexpr char IDLE_ANIM_NAME[] = "Idle";
    static constexpr char MODEL_GROUP[] = "AppMenuCharacterDetail";
    static constexpr char DETAIL_PATH[] = "Blueprints/CharacterList/CharacterDetail";
    static constexpr char MODEL_SPACE_PATH[] = "Blueprints/CharacterList/CharacterSpace";
    static constexpr char DESCRIPTION_WINDOW_PATH[] = "Blueprints/CharacterList/CharacterDetailWindow";

    enum class eStatusID { Invalid, Standby, Active, DetailWindow, EndMenu };
    enum class eButtonID { ComickDetail, CharacterDetail, AnimationPanel, DetailWindow, DetailWindowClose };

    /// What the host shows. It keeps the record.
    struct stSetting {
        std::shared_ptr<AppCharaDetailData> chara_data;
        bool is_del_effect = true;
    };

    static void Describe(Fields<AppMenuCharacterDetail>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void SetDefault() override;
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;

    /// Takes the detail from the shared cache for a screen that shows it over itself, and starts it. False without it.
    static bool Stock(Ref<Component> parent, OnSelectBackEnd on_back, Ref<SceneObject>& obj,
                      Ref<AppMenuCharacterDetail>& com);
    /// Shows the fighter over the screen that stocked the panel, which hears back through `on_back`.
    void Open(stSetting setting, OnSelectBackEnd on_back);
    /// Takes the panel away when its screen comes back.
    void Close();
    /// Ends a panel that `Stock` took and gives it back to the cache.
    static void Unstock(Ref<SceneObject>& obj, Ref<AppMenuCharacterDetail>& com);

    /// Stands a fighter's models where a screen keeps them: the main model at its second place when the partner
    /// normally stands beside it, the partner offset by its own place.
    static void PlaceModels(const std::shared_ptr<AppMenuPairCharacterInfo>& pair, Ref<Transform> main_position,
                            Ref<Transform> main_2nd_position, Ref<Transform> partner_position);

    void UpdateModel();
    void DeleteModelObject();
    void InitButtonStyle();

    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }
    const std::shared_ptr<AppMenuPairCharacterInfo>& GetPairCharacterInfo() const { return m_chara_obj_info; }

protected:
    void OnFrame() override { UpdateModel(); }

private:
    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }
    bool SetCharacterData(const std::shared_ptr<AppCharaDetailData>& data);
    void InitDetail();
    void RequestModel();
    void InitCharacterIcon();
    void ReleaseCharacterIcon();
    void InitValues();
    void OnEndModelLoad(int handle, const std::shared_ptr<AppMenuPairCharacterInfo>& pair_chara,
                        const AppMenuCharacterCreater::stRequestInfo& req_info);
    void OnEndModelAnimation(const std::shared_ptr<AppMenuCharacterBase>& com);
    void ShowDescriptionWindow(const std::string& title, const std::string& mess);
    void OnHideDetailWnd();
    void DeleteCharacterDetailInfo();

    Ref<AppButton> COMIC_DETAIL_BUTTON;
    Ref<AppButton> CHARACTER_DETAIL_BUTTON;
    Ref<AppButton> MODEL_ANIMATION_PANEL;
    Ref<vqGui::AppTextComponent> DATE_TEXT;
    Ref<vqGui::AppTextComponent> CHARACTER_NAME_TEXT;
    Ref<vqGui::AppTextComponent> LEVEL_TEXT;
    Ref<vqGui::AppTextComponent> LEVEL_MAX_TEXT;
    Ref<vqGui::AppTextComponent> ATTACK_NUM_TEXT;
    Ref<vqGui::AppTextComponent> DEFENCE_NUM_TEXT;
    Ref<vqGui::AppTextComponent> SP_SKILL_TEXT;
    Ref<vqGui::AppTextComponent> SP_SKILL_DETAIL_TEXT;
    Ref<vqGui::AppTextComponent> ATTACK_COUNT_TEXT;
    Ref<vqGui::AppTextComponent> NOW_ATTACK_COUNT_TEXT;
    Ref<vqGui::AppTextComponent> JUMP_COUNT_TEXT;
    Ref<vqGui::AppTextComponent> MAX_JUMP_COUNT_TEXT;
    Ref<vqGui::AppTextComponent> COOL_TIME_TEXT;
    Ref<vqGui::AppTextComponent> COOL_TIME_UNIT;
    Ref<vqGui::AppTextComponent> VALID_STEP;
    Ref<vqGui::AppTextComponent> VALID_ATTACK_HARD;
    Ref<Image> TITLE_IMAGE;
    Ref<Image> CHARACTER_ICON;
    Ref<Transform> MASTER_MODEL_POSITION;
    Ref<Transform> MASTER_MODEL_2ND_POSITION;
    Ref<Transform> PARTNER_MODEL_POSITION;

    stSetting m_setting;
    std::shared_ptr<AppCharaDetailData> m_character_data;
    std::shared_ptr<AppCharaDetailData> m_partner_master_data;
    std::shared_ptr<AppDbTable::AppMasterWorksData> m_works_data;
    std::string m_works_id_str;
    std::string m_icon_id_str; ///< The icon whose reference is held.
    std::shared_ptr<AppMenuPairCharacterInfo> m_chara_obj_info;
    Ref<SceneObject> m_model_bg_obj;
    Ref<SceneObject> m_description_window_obj;
    Ref<AppMenuCharacterDetailDescriptionWindow> m_description_window_com;
};
