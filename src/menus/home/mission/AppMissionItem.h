#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "framework/container/vqList.h"
#include "schema/AppDataConst.h"
#include "ui/table/AppTableViewLayout.h"
#include "ui/table/AppTableViewLayoutItem.h"

class AppButton;
namespace vqGui {
class AppTextBindComponent;
class AppTextComponent;
class vqImageComponent;
} // namespace vqGui

/// One mission of a mission list: its name, progress, reward and, for weekly and limited ones, the time left. The row
/// only draws its setting and tells which of its buttons was hit; the menu decides what a tap does.
class AppMissionItem : public AppTableViewLayoutItem {
public:
    enum class eMissionCategory { Normal, Character };
    enum class eButtonID { MenuItem, GetReward, Icon, Max };

    struct stSettingInfo {
        int gp_pri = 0;
        int btn_pri = 0;
        eMissionCategory category = eMissionCategory::Normal;
        int index = 0;
        std::string chara_name;
        std::string title;  ///< A format, of the count needed (and the character's name).
        std::string detail; ///< As the title.
        int64_t user_mission_id = 0;
        int mission_type = 0; ///< An `AppDataConst::eMissionType`.
        AppDataConst::eMissionState mission_state = AppDataConst::eMissionState::NotCleared;
        std::string resource_str;
        int clear_count = 0;
        int max_count = 0;
        std::string mission_end_date;
        std::string reward_get_end_date; ///< Empty when the reward can be collected at any time.
        AppDataConst::eItemKind item_kind = AppDataConst::eItemKind::None;
        int item_id = 0;
        int item_count = 0;
        int handle_image = 0; ///< The sprite set of the rewards' icons.
    };

    static void Describe(Fields<AppMissionItem>& fields);

    /// Anything but an `stSettingInfo` leaves the row as it was.
    void InitItem(const std::any& data);
    stSettingInfo GetSettingInfo() const { return m_setting_info; }
    eButtonID GetButtonID(Ref<SceneObject> object) const;
    /// The row that holds a pressed button, or null.
    static Ref<AppMissionItem> FindOwner(Ref<SceneObject> pressed);
    /// What the reward item window needs to show the reward whose icon was pressed; none for another button.
    static std::any GetPressedRewardDetail(Ref<SceneObject> pressed);

    void ReleaseItem();
    void ReleaseComponent() {}

    /// The formatted title and detail, as the row shows them.
    static std::string FormatTitle(const stSettingInfo& info);
    static std::string FormatDetail(const stSettingInfo& info);

    void SetRestTimeText(const std::string& end_date) { SetLimitLine(end_date, 0); }
    void SetAchievementText(const std::string& end_date) { SetLimitLine(end_date, TEXT_TIME_TO_CLEAR); }
    void SetRecieveLimitText(const std::string& end_date) { SetLimitLine(end_date, TEXT_TIME_TO_COLLECT); }
    void SetDispLimitText(const std::string& end_date) { SetLimitLine(end_date, TEXT_LISTED_UNTIL); }

private:
    static constexpr int TEXT_TIME_TO_CLEAR = 2061;
    static constexpr int TEXT_TIME_TO_COLLECT = 2062;
    static constexpr int TEXT_LISTED_UNTIL = 2065;
    static constexpr int TEXT_PROGRESS = 3901;

    int GetBodyPriority() const { return m_setting_info.btn_pri + 3 * m_setting_info.index; }
    void RegistButtons();
    void SetTexts();
    void SetReward();
    void SetCollectButton();
    void SetLimitLine();
    void SetLimitLine(const std::string& end_date, int label);
    void ClearLimitLine();
    void SetBar();

    Ref<SceneObject> ICON_BTN_OBJ;
    Ref<SceneObject> ITEM_BTN_OBJ;
    Ref<vqGui::vqImageComponent> ITEM_ICON_COM;
    Ref<vqGui::AppTextComponent> ITEM_NUM_TEXT_COM;
    Ref<SceneObject> GET_REWARD_BTN_OBJ;
    Ref<SceneObject> COMPLETED_ICON_OBJ;
    Ref<SceneObject> BAR_ROOT_OBJ;
    Ref<vqGui::vqImageComponent> BAR_IMAGE_COM;
    Ref<vqGui::AppTextComponent> DETAIL_TEXT_COM;
    Ref<vqGui::AppTextComponent> CLEAR_COUNT_TEXT_COM;
    Ref<SceneObject> REST_TIME_OBJ;
    Ref<vqGui::AppTextBindComponent> REST_TIME_TEXT_COM;
    Ref<SceneObject> LINE_OBJ;

    stSettingInfo m_setting_info;
    bool m_has_buttons = false;
};

/// Feeds the mission rows of a table view from the menu's list of settings, which it shares and does not own.
class AppMissionItemInterface : public Shared, public AppTableViewLayoutDataInterface {
public:
    static constexpr char BLUEPRINTS_NAME[] = "MissionItem";
    static constexpr char ROW_PATH[] = "Blueprints/Mission/MissionItem";

    void SetList(const vqList<AppMissionItem::stSettingInfo>* list) { m_list = list; }
    void SetMaxNum(int count) { m_max_num = count; }

    std::string GetTableItemResourceName(int index, View table_view) override;
    Ref<SceneObject> GetTableItemObject(int index, View table_view) override;
    int GetTableItemCount(View table_view) override;
    void InitTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;
    void InitTableItemCacheObject(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObjectToCache(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;

private:
    int m_max_num = 10;
    const vqList<AppMissionItem::stSettingInfo>* m_list = nullptr;
};
