/*
 * Builds one row of a reward list from its panel info: title, icon grid, background, earned mark
 * and dividing line. Initialize stores the info first, because the steps after it take no
 * arguments and read m_panel_info. The icons are clones of the template in that info; m_icon_list
 * keeps them so that they can be released and destroyed before the next set is made.
 */
#include "menus/rankstadium/AppRankStadiumRewardTableViewLayoutItem.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "ui/text/AppGraphicStyleComponent.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppRankStadiumRewardTableViewLayoutItem);

void AppRankStadiumRewardTableViewLayoutItem::Describe(Fields<AppRankStadiumRewardTableViewLayoutItem>& fields) {
    using I = AppRankStadiumRewardTableViewLayoutItem;
    fields.Inherit<AppTableViewLayoutItem>();
    fields.Add("TITLE_TEXT", &I::TITLE_TEXT);
    fields.Add("TITLE_BIND_TEXT", &I::TITLE_BIND_TEXT);
    fields.Add("GRID_LAYOUT", &I::GRID_LAYOUT);
    fields.Add("GRID_LAYOUT_RECT", &I::GRID_LAYOUT_RECT);
    fields.Add("BG_STYLE", &I::BG_STYLE);
    fields.Add("LINE_OBJ", &I::LINE_OBJ);
    fields.Add("GET_ICON_OBJ", &I::GET_ICON_OBJ);
}

bool AppRankStadiumRewardTableViewLayoutItem::Initialize(const stPanelInfo& info) {
    m_panel_info = info;
    InitTitle();
    InitRewardIcon();
    InitPanelBG();
    InitGetIconObj();
    InitLine();
    return true;
}

void AppRankStadiumRewardTableViewLayoutItem::ClearIconObject() {
    for (const Ref<AppRankStadiumRewardPanelIcon>& icon : m_icon_list) {
        if (!icon) continue;
        // Release goes before the destruction, so that the sprite and the button registration are
        // given back while the icon still holds their keys.
        icon->Release();
        // Out of the grid's layout now, although it goes only at the frame's end.
        icon->GetSceneObject()->SetActive(false);
        Destroy(icon->GetSceneObject());
    }
    m_icon_list.clear();
}

void AppRankStadiumRewardTableViewLayoutItem::InitTitle() {
    // The two title parts stand in for each other, so with either one missing neither is touched.
    if (!TITLE_TEXT || !TITLE_BIND_TEXT) return;
    const bool has_title = m_panel_info.title.has_value();
    TITLE_TEXT->GetSceneObject()->SetActive(has_title);
    TITLE_BIND_TEXT->GetSceneObject()->SetActive(!has_title);
    if (has_title) {
        TITLE_TEXT->SetText(*m_panel_info.title, true);
        return;
    }

    // A rank on its own reads as its number and the fixed text; a range as both numbers, each with its text.
    const bool is_range = m_panel_info.to_num != 0;
    // From 4 to 10 shows all four parts. From 4 with to_num 0 shows only the first two; the ToNum
    // text is then not rewritten, just hidden.
    TITLE_BIND_TEXT->SetText(FromNum, std::to_string(m_panel_info.from_num));
    TITLE_BIND_TEXT->SetTextComponentActive(FromNum, true);
    TITLE_BIND_TEXT->SetTextComponentActive(FromUnit, true);
    if (is_range) TITLE_BIND_TEXT->SetText(ToNum, std::to_string(m_panel_info.to_num));
    TITLE_BIND_TEXT->SetTextComponentActive(ToNum, is_range);
    TITLE_BIND_TEXT->SetTextComponentActive(ToUnit, is_range);
    TITLE_BIND_TEXT->ReflectSetting();
}

void AppRankStadiumRewardTableViewLayoutItem::InitRewardIcon() {
    const Ref<RectTransform> own_rect = GetRectTransform();
    // Tested before the old icons are cleared, so a row that lacks a part or the template keeps
    // the icons and the size it had.
    if (!own_rect || !GRID_LAYOUT || !GRID_LAYOUT_RECT || !m_panel_info.icon_base_obj) return;

    ClearIconObject();
    for (const AppRankStadiumRewardPanelIcon::stIconInfo& info : m_panel_info.icon_list) {
        const Ref<SceneObject> object = Clone(m_panel_info.icon_base_obj);
        object->SetActive(true);
        const auto icon = object->GetComponent<AppRankStadiumRewardPanelIcon>();
        if (!icon) {
            // A clone without the icon component never enters m_icon_list, so ClearIconObject
            // could not destroy it later.
            Destroy(object);
            continue;
        }
        icon->Initialize(info);
        m_icon_list.push_back(icon);
        object->GetTransform()->SetParent(GRID_LAYOUT_RECT, false);
    }

    // The row takes the height that its grid needs now, before the table view places the rows.
    LayoutDriver::ApplyTo(*GetSceneObject());
    // The row keeps its own width and takes only the height from the grid. Read before the layout
    // is applied, that height could still belong to the previous icons.
    SetSize({own_rect->GetRect().width, GRID_LAYOUT_RECT->GetRect().height});
}

void AppRankStadiumRewardTableViewLayoutItem::InitPanelBG() {
    if (!BG_STYLE) return;
    const bool is_point = m_panel_info.mode == eMode::Point;
    // Point rows ignore is_self, and League and Rank rows ignore is_get. An earned point row with
    // marks_earned_by_background off gets style 0 here and its mark from InitGetIconObj instead,
    // so the two signs never appear together.
    const bool lit = is_point ? m_panel_info.marks_earned_by_background && m_panel_info.is_get : m_panel_info.is_self;
    const int style = lit ? 1 : 0;
    BG_STYLE->SetSpriteStyle(style);
    BG_STYLE->SetColorStyle(style);
}

void AppRankStadiumRewardTableViewLayoutItem::InitGetIconObj() {
    if (GET_ICON_OBJ)
        GET_ICON_OBJ->SetActive(m_panel_info.mode == eMode::Point && m_panel_info.is_get &&
                                !m_panel_info.marks_earned_by_background);
}

void AppRankStadiumRewardTableViewLayoutItem::InitLine() {
    // With m_max_index 4, rows 0 to 3 show the line and row 4, the last, does not.
    if (LINE_OBJ) LINE_OBJ->SetActive(m_index < m_max_index);
}
