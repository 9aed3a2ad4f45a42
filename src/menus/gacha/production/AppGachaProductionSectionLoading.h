#pragma once

#include <memory>

#include "anim/production/AppProductionSectionBase.h"
#include "menus/gacha/production/AppGachaProductionSectionController.h"

/// Loads a draw's production: the result's and the background's sequences, the setting, each card's works and skill,
/// the cards one after another with their thumbnails, and the sounds of the result. When all is there, and any fade
/// it started has ended, it hands over to the main section.
class AppGachaProductionSectionLoading : public AppProductionSectionLoadingBase {
public:
    static constexpr char ANIM_SEQ_PATH[] = "Gacha/Menu/GMD_ResultMenu";
    static constexpr char ANIM_SEQ_PATH_BG[] = "Gacha/Model/BG/GMD_BG";
    static constexpr char SETTING_PATH[] = "Gacha/Setting/GachaSetting";
    static constexpr char THUMBNAIL_NAME_PATH[] = "Gacha/Menu/GachaThumbnailName";
    static constexpr char RESULT_HINT_PATH[] = "Gacha/Menu/GachaResultHint";
    static constexpr char SE_S_G_RARE_1[] = "se_s_g_rare_1";
    static constexpr char SE_S_G_RARE_2[] = "se_s_g_rare_2";
    static constexpr char SE_S_G_RARE_3[] = "se_s_g_rare_3";
    static constexpr char SE_S_G_CARD_NEW[] = "se_s_g_card_new";
    /// A card whose skill is not in the tables.
    static constexpr int TEXT_NO_SKILL = 2430;

    using AppProductionSectionLoadingBase::AppProductionSectionLoadingBase;

    void SetUseFadeOut(bool flag) { m_use_fade_out = flag; }
    void InitializeExecution() override;
    void Execution() override;

    int GetLoadIndex() const { return m_load_index; }

private:
    using Data = AppGachaProductionSectionController::ProductionData;

    void ReadCardTexts(Data& data) const;
    void CreateThumbnail(Data& data, int index) const;
    void CreateResultHint(Data& data) const;
    bool IsMultiCard() const { return m_data && m_data->CardList.size() > 1; }

    std::shared_ptr<Data> m_data;
    int m_load_index = 0;
    bool m_use_fade_out = false;
};
