#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Shared.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "framework/container/vqList.h"
#include "storage/rows/RowsFwd.h"
#include "ui/table/AppTableViewLayout.h"
#include "ui/table/AppTableViewLayoutItem.h"

class AppButton;
class AppCardSlotComponent;
class AppCharaDetailData;
class AppCharacterIconTableViewLayout;
class AppLabelStyleComponent;
class AppMenuPairCharacterInfo;
class AppSupportCardDetailData;
class RectTransform;
class Transform;
namespace vqGui {
class AppTextComponent;
}

/// One page of the team editor: a team's main fighter on one side and its partner on the other, each with its name,
/// icon, model, battle values, two abilities and three support-card slots, and the buttons that change or inspect
/// them. The values are worked out here from the fighter and its cards, with the skills that hold from a battle's
/// start.
class AppTagEditMenuItem : public AppTableViewLayoutItem {
public:
    static constexpr int BUTTON_GROUP = 252;
    static constexpr float MOVEMENT_SCARING = 0.0056f; ///< World units per UI unit.
    static constexpr int BUTTON_STRIDE = 32;           ///< A deck's buttons are numbered from its index times this.
    static constexpr char PATH[] = "Blueprints/TagEdit/TagMenuItem";

    enum class eButtonID {
        MainCharaChange = 0,
        MainCharaDetail = 1,
        MainModelCharaDetail = 2,
        MainMemoryChange = 3,
        MainCard_1 = 4,
        MainCard_2 = 5,
        MainCard_3 = 6,
        MainCardSkill_1 = 7,
        MainCardSkill_2 = 8,
        MainCardSkill_3 = 9,
        MainCardDispChange = 10,
        PartnerCharaChange = 16,
        PartnerCharaDetail = 17,
        PartnerModelCharaDetail = 18,
        PartnerMemoryChange = 19,
        PartnerCard_1 = 20,
        PartnerCard_2 = 21,
        PartnerCard_3 = 22,
        PartnerCardSkill_1 = 23,
        PartnerCardSkill_2 = 24,
        PartnerCardSkill_3 = 25,
        PartnerCardDispChange = 26,
        Error = 31,
        Max = 32,
    };
    enum class eCharacterType { Main, Support };

    /// One card slot.
    struct stCardInfo {
        void Clear() { *this = {}; }

        int id = 0; ///< The card's kind; 0 for an empty slot.
        std::string name;
        int work_id = 0;
        std::string skill_name;
        int attack = 0;
        int defence = 0;
        float add_atk = 0;
        float add_def = 0;
        int add_jump = 0;
        float add_cool_time = 0;
        std::shared_ptr<AppSupportCardDetailData> support_card_detail_data; ///< Null for an empty slot.
    };

    struct stParameterInfo {
        int attack = 0;
        int deffence = 0;
        int jump_num = 0;
        int cont_atk_num = 0;
        float cool_time = 0;
    };

    /// One fighter of a team.
    struct stCharacterInfo {
        static constexpr int CARD_MAX = 3;
        using Cards = std::shared_ptr<std::array<stCardInfo, CARD_MAX>>;

        void Set(std::shared_ptr<AppCharaDetailData> chara, std::shared_ptr<AppMenuPairCharacterInfo> pair,
                 stParameterInfo values, Cards cards, Ref<Transform> base) {
            chara_detail_data = std::move(chara);
            model = std::move(pair);
            parameter = values;
            card = std::move(cards);
            base_position = base;
        }

        std::shared_ptr<AppCharaDetailData> chara_detail_data;
        std::shared_ptr<AppMenuPairCharacterInfo> model; ///< Null until it has loaded.
        stParameterInfo parameter;
        Cards card;                   ///< Shared by the copies of a record, so that a card change reaches them all.
        Ref<Transform> base_position; ///< Where the model stands.
    };

    /// One team, as a page shows it.
    struct stSettingInfo {
        void Copy(const stSettingInfo& info) { *this = info; }

        int index = 0;
        bool edit = false;
        stCharacterInfo main_character_info;
        stCharacterInfo support_character_info;
        bool tutorial = false;
    };

    struct stCharacterModelInfo {
        Vector3 offset_pos;
        Quaternion rotation = Quaternion::IDENTITY;
        Vector3 scaling{1, 1, 1};
    };

    /// The texts of one fighter's values; null texts are shown empty.
    struct stTagParameter {
        std::optional<std::string> attack;
        std::optional<std::string> deffence;
        std::optional<std::string> attack_num;
        std::optional<std::string> jump_num;
        bool enable_sp = false;
        std::optional<std::string> cool_time;
        std::optional<std::string> dash_enable;
        std::optional<std::string> blow_enable;
    };

    /// The skill rows and condition effects that the cards name, by id; what is missing counts as not found.
    struct stSkillTables {
        std::map<int, std::shared_ptr<AppDbTable::AppMasterSkillData>> skills;
        std::map<int, std::shared_ptr<AppDbTable::AppMasterCondEffData>> effects;
    };

    static void Describe(Fields<AppTagEditMenuItem>& fields);

    void InitItem(const stSettingInfo& data, Ref<RectTransform> content, bool main_skill_name_disp,
                  bool partner_skill_name_disp);
    void ReleaseItem();
    /// A model that loaded after the page was laid out. It shows whether or not its page is in the middle, since the
    /// page may come there by sliding, which shows nothing anew.
    void InitModel(std::shared_ptr<AppMenuPairCharacterInfo> main_model,
                   std::shared_ptr<AppMenuPairCharacterInfo> partner_model);

    void SetFilterActive(bool active);
    void SetMainCharaActive(bool active);
    void SetSupportCharaActive(bool active);

    eButtonID GetButtonID(Ref<SceneObject> button) const;
    stSettingInfo GetSettingInfo() const { return m_info; }
    bool IsInitialized() const { return m_init; }

    void ChangeMainCharaDispMode(bool is_skill_name);
    void ChangePartnerCharaDispMode(bool is_skill_name);

    /// From the tables of the game.
    static stTagParameter CalcTagParameter(const std::shared_ptr<AppCharaDetailData>& chara_data,
                                           const std::vector<std::shared_ptr<AppSupportCardDetailData>>& cards);
    static stTagParameter CalcTagParameter(const std::shared_ptr<AppCharaDetailData>& chara_data,
                                           const std::vector<std::shared_ptr<AppSupportCardDetailData>>& cards,
                                           const stSkillTables& tables);
    static stSkillTables QuerySkillTables(const std::vector<std::shared_ptr<AppSupportCardDetailData>>& cards);

    /// The value, with the difference after it in the style's first colour when it is up and its second when down.
    static std::string GetParameterText(int main, int ofs, Ref<AppLabelStyleComponent> label_style);

    /// Where a model whose page rests in the centre stands at `offset`, for the page where it is now.
    Vector3 GetRelativePosition(Vector3 offset) const;

    // Set on the blueprint
    Ref<SceneObject> FILTER_COM;
    Ref<vqGui::AppTextComponent> MAIN_CHARA_NAME_COM;
    Ref<vqGui::AppTextComponent> SUPPORT_CHARA_NAME_COM;
    Ref<SceneObject> MAIN_CHARA_ICON_PARENT;
    Ref<SceneObject> SUPPORT_CHARA_ICON_PARENT;

    Ref<vqGui::AppTextComponent> MAIN_ATK_TEXT_COM;
    Ref<vqGui::AppTextComponent> MAIN_DEF_TEXT_COM;
    Ref<vqGui::AppTextComponent> MAIN_JUMP_TEXT_COM;
    Ref<vqGui::AppTextComponent> MAIN_CONTINUOUS_ATK_COM;
    Ref<vqGui::AppTextComponent> MAIN_COOL_TIME_TEXT_COM;
    Ref<SceneObject> MAIN_COOL_TIME_UNIT;
    Ref<vqGui::AppTextComponent> MAIN_DASH_ENABLE;
    Ref<vqGui::AppTextComponent> MAIN_BLOW_ENABLE;
    Ref<vqGui::AppTextComponent> SUPPORT_ATK_TEXT_COM;
    Ref<vqGui::AppTextComponent> SUPPORT_DEF_TEXT_COM;
    Ref<vqGui::AppTextComponent> SUPPORT_JUMP_TEXT_COM;
    Ref<vqGui::AppTextComponent> SUPPORT_CONTINUOUS_ATK_COM;
    Ref<vqGui::AppTextComponent> SUPPORT_COOL_TIME_TEXT_COM;
    Ref<SceneObject> SUPPORT_COOL_TIME_UNIT;
    Ref<vqGui::AppTextComponent> SUPPORT_DASH_ENABLE;
    Ref<vqGui::AppTextComponent> SUPPORT_BLOW_ENABLE;

    Ref<SceneObject> MAIN_CHARA_CHANGE_BTN;
    Ref<SceneObject> SUPPORT_CHARA_CHANGE_BTN;
    Ref<SceneObject> MAIN_CHARA_DETAIL_BTN;
    Ref<SceneObject> PARTNER_CHARA_DETAIL_BTN;
    Ref<SceneObject> MAIN_MODEL_CHARA_DETAIL_BTN;
    Ref<SceneObject> PARTNER_MODEL_CHARA_DETAIL_BTN;
    Ref<SceneObject> MAIN_MEMORY_CHANGE_BTN;
    Ref<SceneObject> PARTNER_MEMORY_CHANGE_BTN;
    Ref<AppButton> MAIN_CARD_DISP_CHANGE_BTN;
    Ref<AppButton> PARTNER_CARD_DISP_CHANGE_BTN;
    std::vector<Ref<AppCardSlotComponent>> MAIN_CARD_SLOT_COM_LIST;
    std::vector<Ref<AppCardSlotComponent>> PARTNER_CARD_SLOT_COM_LIST;
    std::vector<Ref<AppButton>> MAIN_CARD_BUTTON_LIST;
    std::vector<Ref<AppButton>> PARTNER_CARD_BUTTON_LIST;
    std::vector<Ref<AppButton>> MAIN_SKILL_BUTTON_LIST;
    std::vector<Ref<AppButton>> PARTNER_SKILL_BUTTON_LIST;

protected:
    void OnAfterFrame() override;

private:
    /// What one side of the page shows.
    struct stSide {
        stCharacterInfo& info;
        bool skill_name_disp;
        Ref<vqGui::AppTextComponent> name;
        Ref<vqGui::AppTextComponent> attack;
        Ref<vqGui::AppTextComponent> defence;
        Ref<vqGui::AppTextComponent> jump;
        Ref<vqGui::AppTextComponent> continuous_attack;
        Ref<vqGui::AppTextComponent> cool_time;
        Ref<SceneObject> cool_time_unit;
        Ref<vqGui::AppTextComponent> dash;
        Ref<vqGui::AppTextComponent> blow;
        const std::vector<Ref<AppCardSlotComponent>>& slots;
    };

    struct stRegisteredButton {
        int id;
        Ref<SceneObject> object;
    };

    int ButtonId(eButtonID id) const { return m_info.index * BUTTON_STRIDE + static_cast<int>(id); }
    std::vector<stRegisteredButton> ListButtons() const;
    void RegistButtons();
    /// The buttons that a page of the tutorial leaves greyed, as only the partner's cards change there.
    std::vector<Ref<SceneObject>> GetLockedInTutorial() const;
    void ReleaseButtons();
    void InitComponent();
    void InitCharacterIcons();
    void ReleaseCharacterIcons();
    stSide GetSide(eCharacterType side);
    void FillSide(const stSide& side);
    void AttachModel(stCharacterInfo& info, stCharacterModelInfo& placement);
    void PlaceModel(const stCharacterInfo& info, const stCharacterModelInfo& placement) const;

    bool m_init = false;
    bool m_main_skill_name_disp = true;
    bool m_partner_skill_name_disp = true;
    stSettingInfo m_info;
    Ref<RectTransform> m_content_transform;
    stCharacterModelInfo m_main_chara_info;
    stCharacterModelInfo m_support_chara_info;
    Ref<AppCharacterIconTableViewLayout> m_main_chara_icon_com;
    Ref<AppCharacterIconTableViewLayout> m_partner_chara_icon_com;
    std::vector<int> m_registered_buttons;
};

/// The deck list's pages: each row is a team page made from the owner's record of that deck.
class AppTagEditMenuItemInterface : public Shared, public AppTableViewLayoutDataInterface {
public:
    std::string GetTableItemResourceName(int index, View table_view) override;
    Ref<SceneObject> GetTableItemObject(int index, View table_view) override;
    int GetTableItemCount(View table_view) override;
    void InitTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;
    void InitTableItemCacheObject(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObjectToCache(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;

    int m_max_num = 10;
    std::shared_ptr<vqList<AppTagEditMenuItem::stSettingInfo>> m_list; ///< The owner's.
    Ref<RectTransform> m_content_com;
    bool m_main_skill_name_disp = true;
    bool m_partner_skill_name_disp = true;
};
