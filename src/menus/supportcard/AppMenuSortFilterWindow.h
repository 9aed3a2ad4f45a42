#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AppMenuConst.h"
#include "ui/button/AppButtonEvent.h"
#include "ui/dialog/AppPopupBase.h"

class AppButton;
class AppImageStyleComponent;
class AppMenuSupportCardComicTitleWindow;
namespace vqGui {
class vqImageComponent;
}

/// The pop-up in which the player chooses how a list of characters or cards is filtered and ordered: the rarities to
/// hide, one condition, the direction and one works. The buttons edit a working copy; only Decide commits it, and the
/// caller's close callback gets the committed setting once the window has closed. Each list type keeps its setting
/// between runs as one packed word of the local settings.
class AppMenuSortFilterWindow : public AppPopupBase {
public:
    static constexpr int BUTTON_GROUP = 261;

    enum class eMenuType {
        CharacterList,
        CharacterStrength,
        CharacterSelect,
        CharacterChange,
        SupportCardList,
        SupportCardStrength,
        SupportCardLimitBreak,
        SupportCardSell,
        SupportCardSelect,
    };

    enum class eButtonID {
        Rare1,
        Rare2,
        Rare3,
        TypeGet,
        TypeLevel,
        TypeAttack,
        TypeDefence,
        TypeRare,
        TypeLimitBreak,
        SortUp,
        SortDown,
        Cancel,
        Decide,
        ComickFilter,
        ComickFilterOn,
        ComickFilterOff,
    };

    struct stSettingInfo {
        /// Whether two settings order and filter a list alike; the list type and the offered buttons take no part.
        bool IsEquals(const stSettingInfo& other) const {
            return filter_flag == other.filter_flag && condition_type == other.condition_type &&
                   sort_type == other.sort_type && works_id == other.works_id &&
                   works_btn_enable == other.works_btn_enable;
        }

        int menu_type = 0;             ///< eMenuType
        int filter_button_flag = 0;    ///< Bit k: the rarity button of eFilterType k is offered.
        int condition_button_flag = 0; ///< Bit k: the button of eConditionType k is offered (0 to 5).
        int filter_flag = 0;           ///< Bit k: rarity eFilterType k is hidden.
        int condition_type = 0;        ///< eConditionType
        int sort_type = 0;             ///< eSortType
        int works_id = 0;              ///< 0 for every works.
        int works_btn_enable = 0;      ///< The works toggle of team editing.
    };

    struct stRarityInfo {
        static void Describe(Fields<stRarityInfo>& fields);

        Ref<AppButton> btn_com;
        Ref<AppImageStyleComponent> check_image;
    };

    using OnClose = Delegate<void(stSettingInfo)>;

    static void Describe(Fields<AppMenuSortFilterWindow>& fields);

    using AppPopupBase::Show;
    void Show(stSettingInfo info, OnClose on_close);
    void HideForce(Callback callback = {}) override;
    void Release() override;

    /// Reloads the settings file and, for a list type that is stored, takes its word into `info`.
    static void LoadSettingData(eMenuType menu_type, stSettingInfo& info);

    /// Stores the word of a stored list type, and saves the settings file if anything changed.
    static void SaveSettingData(eMenuType menu_type, const stSettingInfo& info);
    /// What the window closed with, saved for the list type it names when it differs from `before`; whether it did.
    static bool SaveChangedSetting(const stSettingInfo& setting, const stSettingInfo& before);

    static int PackSettingData(const stSettingInfo& info);
    static void UnpackSettingData(int word, stSettingInfo& info);

    static std::string GetConditionTypeString(AppMenuConst::eConditionType type);
    static std::string GetSortTypeString(AppMenuConst::eSortType type);

    /// What a list's filter button says.
    static std::string GetFilterString(AppMenuConst::eConditionType condition, AppMenuConst::eSortType sort);

    const stSettingInfo& GetSettingInfo() const { return m_setting_info; }
    const stSettingInfo& GetSettingInfoTemp() const { return m_setting_info_temp; }

protected:
    void HideEndCallback() override;

    virtual void InitButton();
    virtual void CreateConditionButtonArea();
    virtual void InitComickTitleFilterWindow();
    virtual void CheckClickComickFilterButton(const AppButtonEvent::stEventInfo& info);

    void RegistButton(eButtonID id, const Ref<AppButton>& button);
    void OnEndWorksFilterWindowCallback(int works_id);

    std::vector<stRarityInfo> RARITY_BTN_LIST;
    std::vector<Ref<AppButton>> CONDITION_BTN_LIST;
    Ref<AppButton> SORT_UP_BTN;
    Ref<AppButton> SORT_DOWN_BTN;
    Ref<AppButton> CANCEL_BTN;
    Ref<AppButton> DECIDE_BTN;
    Ref<AppButton> COMICK_FILTER_BTN;
    Ref<vqGui::vqImageComponent> COMICK_FILTER_IMAGE;
    Ref<SceneObject> NON_COMICK_FILTER_TEXT_ROOT;
    Ref<AppMenuSupportCardComicTitleWindow> COMICK_TITLE_WINDOW;
    Ref<AppButton> COMICK_FILTER_ON_BTN;
    Ref<AppButton> COMICK_FILTER_OFF_BTN;

    stSettingInfo m_setting_info;
    stSettingInfo m_setting_info_temp;
    OnClose m_on_close_callback;
    std::unique_ptr<std::map<AppMenuConst::eFilterType, stRarityInfo>> m_filter_button_list;
    std::unique_ptr<std::map<AppMenuConst::eConditionType, Ref<SceneObject>>> m_condition_button_list;
    std::string m_setting_works_resource_str;

private:
    void Clear();
    void CreateFilterButtonArea();
    void SetUpFilterWindow();
    void SetUpRarityButtons();
    void SetUpConditionButtons();
    void SetUpSortButtons();
    void SetFilterTypeTemp(AppMenuConst::eFilterType type);
    void OnSelectButtonEvent(AppButtonEvent::stEventInfo info);
    void DropButtons();
    void LoadWorksImage();
    void ReleaseWorksImage();
};

/// The sort and filter window that a grid borrows from the shared object cache, shown over the back filter.
class AppMenuSortFilterWindowHolder {
public:
    explicit AppMenuSortFilterWindowHolder(std::string_view path) : m_path(path) {}

    /// False when there is no window to show.
    bool Open(const AppMenuSortFilterWindow::stSettingInfo& setting, AppMenuSortFilterWindow::OnClose on_close);
    void Close();
    /// Closes it at once, without its animation, when it shows.
    void HideForce();

    /// Gives the window back to the cache.
    void Release();

private:
    std::string_view m_path;
    Ref<SceneObject> m_filter_window_obj;
    Ref<AppMenuSortFilterWindow> m_filter_window_com;
};
