/*
 * Defines the row types for the three levels of the championship lists and the adapters that feed
 * them to a table. An adapter is given the address of a vector of stSettingInfo; the table asks it
 * for a count and a blueprint, and it passes a copy of one setting to InitItem of the row at that
 * index. Rows give their setting back by value through GetSettingInfo. The adapters store a plain
 * pointer and do not own the vector, so it has to outlive the table's use of it.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "menus/championship/AppChampionshipMenuLayout.h"

class AppButton;
namespace vqGui {
class AppTextComponent;
class vqImageComponent;
} // namespace vqGui

// The rows of the three levels of the championship lists: categories, chapters and sections. A row shows its name,
// its picture, the time it has left and, for chapters and sections, how far the player has come.

/// How a row shows the time that it has left: a label, a number and its unit, or nothing.
struct ChampionshipRestTime {
    // In ShowRow such a pair works as two separate switches: time_limit shows the time area as a
    // whole, a non-empty rest_time shows the labels.
    bool time_limit = false;
    std::vector<std::string> rest_time; ///< Empty for none.
};

class AppChampionshipCategoryMenuItem : public AppChampionshipMenuItemBase {
public:
    static constexpr int MENU_BUTTON_PRIO = 301;
    // Ids counted up from the bases 128, 1024 and 2048 stay apart as long as a level does not
    // outgrow its gap: 896 ids fit between this base and the chapters'.
    static constexpr int BUTTON_ID_BASE = 128;
    // Max is no button but the count of the values before it: 1 here, 2 in the section row.
    enum class eButtonID { Item, Max };

    // The adapter template finds this type by the name stSettingInfo and wraps a copy in a
    // std::any. InitItem must therefore cast to exactly this type, because std::any_cast does not
    // convert.
    struct stSettingInfo {
        int button_id = 0;
        std::string text;
        int category_id = 0;
        std::string resource_str;
        bool time_limit = false;
        std::vector<std::string> rest_time;
    };

    static void Describe(Fields<AppChampionshipCategoryMenuItem>& fields);

    void InitItem(const std::any& info, bool end_in_animation) override;
    void ReleaseItem() override;
    // With a single button in the row the object makes no difference to the answer.
    eButtonID GetButtonId(Ref<SceneObject>) const { return eButtonID::Item; }
    stSettingInfo GetSettingInfo() const { return m_info; }

private:
    Ref<vqGui::vqImageComponent> IMAGE_COM;

    stSettingInfo m_info;
    Ref<Sprite> m_sprite;
};

class AppChampionshipChapterMenuItem : public AppChampionshipMenuItemBase {
public:
    static constexpr int MENU_BUTTON_PRIO = 302;
    static constexpr int BUTTON_ID_BASE = 1024;
    enum class eButtonID { Item, Max };

    struct stSettingInfo {
        int button_id = 0;
        std::string text;
        int chapter_type = 0;
        int chapter_id = 0;
        bool time_limit = false;
        std::string end_date;
        std::vector<std::string> rest_time;
        int state = 0;
        std::string resource_str;
        bool enable = false;
    };

    static void Describe(Fields<AppChampionshipChapterMenuItem>& fields);

    // The flag comes from the adapter's SetEndInAnimation, so a row set up after the list has
    // entered can appear without moving in.
    void InitItem(const std::any& info, bool end_in_animation) override;
    void ReleaseItem() override;
    eButtonID GetButtonId(Ref<SceneObject>) const { return eButtonID::Item; }
    stSettingInfo GetSettingInfo() const { return m_info; }

private:
    Ref<SceneObject> MASK_OBJ;
    Ref<vqGui::vqImageComponent> MASK_IMAGE;
    Ref<SceneObject> NEW_ICON;
    Ref<SceneObject> CLEAR_ICON;
    Ref<SceneObject> COMPLETE_ICON;
    Ref<vqGui::AppTextComponent> END_DATE_TEXT_COM;

    stSettingInfo m_info;
    Ref<Sprite> m_sprite;
};

class AppChampionshipSectionMenuItem : public AppChampionshipMenuItemBase {
public:
    static constexpr int MENU_BUTTON_PRIO = 303;
    static constexpr int BUTTON_ID_BASE = 2048;
    enum class eButtonID { Item, RewardDetail, Max };

    struct stSettingInfo {
        static stSettingInfo Create(int button_id, std::string text);
        static stSettingInfo Create() { return Create(0, {}); }

        int button_id = 0;
        std::string text;
        int section_id = 0;
        int state = 0;
        int section_type = 0;
        bool time_limit = false;
        std::string end_date;
        std::vector<std::string> rest_time;
        // The braces zero the three values; a default-initialized std::array of int would hold
        // indeterminate ones.
        std::array<int, 3> achievement{};
        int entry_cost_item_id = 0;
        int entry_cost_item_kind = 0;
        int entry_cost_item_num = 0;
    };

    static void Describe(Fields<AppChampionshipSectionMenuItem>& fields);

    void InitItem(const std::any& info, bool end_in_animation) override;
    void ReleaseItem() override;
    void ResetItem() override { StopStateAnimation(); }
    // This row has two buttons to tell apart, so here the answer depends on the object.
    eButtonID GetButtonId(Ref<SceneObject> button) const;
    stSettingInfo GetSettingInfo() const { return m_info; }

private:
    Ref<SceneObject> NEW_ICON;
    Ref<SceneObject> CLEAR_ICON;
    Ref<SceneObject> COMPLETE_ICON;
    std::vector<Ref<vqGui::vqImageComponent>> REWARD_ICON_COM_LIST;
    Ref<SceneObject> REWARD_DETAIL_BUTTON_OBJ;
    Ref<SceneObject> ENTRY_COST_OBJ;
    Ref<vqGui::AppTextComponent> ENTRY_COST_TEXT_COM;
    Ref<vqGui::AppTextComponent> END_DATE_TEXT_COM;

    stSettingInfo m_info;
};

class AppChampionshipCategoryMenuItemInterface
    : public AppChampionshipMenuItemInterface<AppChampionshipCategoryMenuItem> {
public:
    static constexpr char BLUEPRINTS_NAME[] = "ChampionshipCategoryMenuItem";
    // The base puts "Blueprints/Championship/" in front, which gives
    // "Blueprints/Championship/ChampionshipCategoryMenuItem". The name is static and so can be
    // read before this object's own part is constructed.
    AppChampionshipCategoryMenuItemInterface() : AppChampionshipMenuItemInterface(BLUEPRINTS_NAME) {}
};

class AppChampionshipChapterMenuItemInterface
    : public AppChampionshipMenuItemInterface<AppChampionshipChapterMenuItem> {
public:
    static constexpr char BLUEPRINTS_NAME[] = "ChampionshipChapterMenuItem";
    AppChampionshipChapterMenuItemInterface() : AppChampionshipMenuItemInterface(BLUEPRINTS_NAME) {}
};

class AppChampionshipSectionMenuItemInterface
    : public AppChampionshipMenuItemInterface<AppChampionshipSectionMenuItem> {
public:
    static constexpr char BLUEPRINTS_NAME[] = "ChampionshipSectionMenuItem";
    AppChampionshipSectionMenuItemInterface() : AppChampionshipMenuItemInterface(BLUEPRINTS_NAME) {}
};
