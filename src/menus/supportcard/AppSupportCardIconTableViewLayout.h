#pragma once

#include <memory>
#include <string>

#include "app/AppMenuConst.h"
#include "base/Array.h"
#include "framework/vqFlag.h"
#include "storage/rows/RowsFwd.h"
#include "ui/icon/AppIconComponents.h"

class AppBatchComponent;
class AppButton;
class AppSupportCardDetailData;
class Image;
namespace vqGui {
class AppTextComponent;
}

/// A support card wherever cards stand in a grid: its picture in the frame of its rarity, a label that the view mode
/// picks, the filters and marks that say why it can't be picked in this menu, the selection frame, a badge, its limit
/// breaks and one button of the owner's group. Every part of its blueprint may be left out.
class AppSupportCardIconTableViewLayout : public AppIconObjectBaseTableViewLayout {
public:
    static constexpr int TAG_MAIN_CHARA_NO = 1;
    static constexpr int TAG_PARTNER_CHARA_NO = 2;

    enum class eViewMode { Normal, Obtain, Level, Attack, Defence, Use, Rare, LimitBreak, Shop };
    enum class eIconType { Icon, Remove, Image };
    enum class eFlag { eFavorite, eUseDeck };
    enum class eEditMode { None, Main, Partner };
    enum class eFilterImageType { None, Lock, LvMax, TagChara1, TagChara2, Equip, Max };

    /// One row as the owner keeps it.
    struct stSettingInfo {
        /// Leaves the kind, the mode, the player's card ids and the selection lists as they are.
        void Clear();

        int btn_group_pri = 0; ///< Negative: no button.
        int btn_pri = 0;
        eIconType icon_type = eIconType::Icon;
        std::shared_ptr<AppDbTable::AppUserSupportCardData> support_card_data;
        std::shared_ptr<AppDbTable::AppMasterSupportCardData> master_support_card_data;
        std::shared_ptr<AppSupportCardDetailData> support_card_detail_data; ///< Made by the cell when missing.
        int works_id = -1;
        int user_support_card_id = 0;
        AppMenuConst::eSupportCardMenuMode mode = AppMenuConst::eSupportCardMenuMode::List;
        Array<int> main_support_card_id_list;
        Array<int> main_user_support_card_id_list;
        Array<int> partner_support_card_id_list;
        Array<int> partner_user_support_card_id_list;
        int batch_number = 0;
        bool silent = false;
        bool use_deck = false;
        bool disable_sell_select = false; ///< The sale's selection is full.
        Array<int> select_support_card_id_list;
        Array<int64_t> select_user_support_card_id_list;
        eEditMode edit_mode = eEditMode::None;
    };

    static void Describe(Fields<AppSupportCardIconTableViewLayout>& fields);

    using AppIconObjectBaseTableViewLayout::Initialize;
    bool Initialize(eViewMode mode, const stSettingInfo& info, bool is_select);
    bool ReInitialize(const stSettingInfo& info, bool is_select);

    /// Gives back the picture and the button, so that a parked cell holds neither.
    void Release();

    stSettingInfo GetSettingInfo() const { return m_setting_info; }
    void SetBatchNumber(int number);

    /// The sale's dimming of a cell that can't be added; a locked card keeps its own.
    void SetActiveFilterImageForSellLimit(bool active);

    bool IsFavorite() const { return m_flag && m_flag->Check(ToInt(eFlag::eFavorite)); }
    bool IsUserDeck() const { return m_flag && m_flag->Check(ToInt(eFlag::eUseDeck)); }
    Ref<Sprite> GetSprite() const { return m_icon_image; }

    virtual void InitNormalMode();
    virtual void InitObtainMode();
    virtual void InitLevelMode();
    virtual void InitAttackMode();
    virtual void InitDefenceMode();
    virtual void InitUseMode();
    virtual void InitRareMode();
    virtual void InitLimitBreak();
    virtual void InitShopMode();
    virtual void InitInUseFilter();
    virtual void InitWorksIcon();
    virtual void InitButton();

    Ref<Image> IMAGE;
    Ref<Image> ICON_FRAME;
    Ref<SceneObject> TEXT_BG_OBJ;
    Ref<vqGui::AppTextComponent> TEXT;
    Ref<Image> WORKS_ICON_IMAGE;
    Ref<Image> EQUIPMENT_IMAGE;
    Ref<AppButton> BUTTON;
    Ref<SceneObject> CHARA_ICON_PARENT;
    Ref<SceneObject> REMOVE_ICON_PARENT;
    Ref<AppBatchComponent> BATCH_COM;
    Ref<AppBatchComponent> LIMIT_BREAK_NUM;
    Ref<Image> LOCK_FILTER_IMAGE;
    Ref<Image> LV_MAX_FILTER_IMAGE;
    Ref<Image> TAG_CHARA1_FILTER_IMAGE;
    Ref<Image> TAG_CHARA2_FILTER_IMAGE;
    Ref<Image> EQUIPPED_FILTER_IMAGE;

private:
    void SetIconImage();
    void ReleaseIconImage();
    void InitIconKind();
    void InitViewMode();
    void InitEquipment();
    void InitTagEditFilter();
    void InitSelectFrame(bool is_select);
    void ShowFilterImage(eFilterImageType type);
    void SetLabel(bool shown, std::string text);
    void SetLevelLabel();
    bool IsInDeck() const;

    eViewMode m_view_mode = eViewMode::Normal;
    stSettingInfo m_setting_info;
    int m_btn_group = -1;
    int m_btn_priority = -1;
    Ref<Sprite> m_icon_image;
    std::string m_icon_name; ///< The resource that `m_icon_image` was taken for.
    bool m_click_enable = true;
    std::unique_ptr<vqFlag> m_flag;
    eEditMode m_edit_mode = eEditMode::None;
};
