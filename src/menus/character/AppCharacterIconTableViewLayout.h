#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/icon/AppIconComponents.h"

class AppBatchComponent;
class AppCharaDetailData;
class AppImageStyleComponent;
class Image;
namespace vqGui {
class AppTextComponent;
}

/// A character in the grids of the character list, its missions and team editing: the icon, a label that the screen's
/// view mode picks, a badge, the MAX mark at the level cap, the selection frame, the tag slot it stands in, a dimming
/// when it can't be picked, and one button of the screen's group. Every part of its blueprint may be left out.
class AppCharacterIconTableViewLayout : public AppIconObjectBaseTableViewLayout {
public:
    enum class eViewMode { Normal, Obtain, Level, Attack, Defence, Use };
    enum class eFilterType { Non, Selectable, UnSelectable };
    enum class eIconType { Icon, Remove };

    static constexpr int LOCALIZE_LEVEL = 2601; ///< "Lv", before the level.

    /// What a screen shows in one cell. The screen that builds the records owns their detail records.
    struct stSettingInfo {
        /// Disposes the detail record only when asked: a cell only drops it.
        void Clear(bool is_rel_chara_data);

        eIconType icon_type = eIconType::Icon;
        std::shared_ptr<AppCharaDetailData> chara_data;
        int batch_number = 0;
        bool silent = false; ///< Its button makes no tap sound.
        bool hide_sort_text = false;
    };

    static void Describe(Fields<AppCharacterIconTableViewLayout>& fields);

    using AppIconObjectBaseTableViewLayout::Initialize;

    /// Shows the record and registers the button at (`btn_gp`, `btn_pri`), unless either is negative. False for a
    /// setting without a detail record, which gets its icon type, button, badge and sort text only.
    bool Initialize(eViewMode mode, const stSettingInfo& info, bool is_select, int tag_index, eFilterType filter_type,
                    int btn_gp, int btn_pri);

    /// Shows another record with all else kept. A filter that is on stays on.
    bool Reinitialize(const stSettingInfo& info, bool filter_on);

    /// Shows the label of that tag slot, or the select label for a negative one.
    void SetActiveMainCharaLabelImage(int tag_index);

    void SetBatchNumber(int number);
    const stSettingInfo& GetSettingInfo() const { return m_setting_info; }

    /// Gives back the sprite and the button, so that a parked cell holds neither.
    void Release();

    virtual void InitNormalMode();
    virtual void InitObtainMode();
    virtual void InitLevelMode();
    virtual void InitMaxLevel();
    virtual void InitAttackMode();
    virtual void InitDefenceMode();
    virtual void InitUseMode();
    virtual void InitButton();

    Ref<Image> IMAGE;
    Ref<AppImageStyleComponent> IMAGE_STYLE; ///< Style 1 dims the icon of a filtered cell.
    Ref<vqGui::AppTextComponent> TEXT;
    Ref<SceneObject> BUTTON;
    Ref<SceneObject> CHARA_ICON_PARENT;
    Ref<SceneObject> REMOVE_ICON_PARENT;
    Ref<AppBatchComponent> BATCH_COM;
    Ref<SceneObject> MAX;
    std::vector<Ref<SceneObject>> CHARA_LABEL_IMAGE; ///< One per tag slot.
    Ref<SceneObject> SELECT_LABEL_IMAGE;             ///< For a character in no tag slot.
    Ref<SceneObject> SORT_TEXT_OBJ_ROOT;

private:
    void InitIconComponent();
    void InitBatch();
    void InitSortText();
    void SetIconImage();
    void ReleaseIconImage();
    void InitViewModeLabel();
    void SetBaseLabel(std::string text);
    void SetLevelLabel();

    eViewMode m_view_mode = eViewMode::Normal;
    stSettingInfo m_setting_info;
    int m_btn_group = -1;
    int m_btn_priority = -1;
    Ref<Sprite> m_icon_image;
    std::string m_icon_name; ///< The resource that `m_icon_image` was taken for.
    bool m_is_select = false;
    int m_tag_index = -1;
    eFilterType m_filter_type = eFilterType::Non;
};
