/*
 * Runs a help row from set-up through opening and closing to reuse. InitItem copies the settings,
 * registers the button and builds the nested list; ChangeChildListDisp or ChangeDetailDisp flips
 * the row and starts a stretch. A list change is passed up through the resize callback, so that
 * the rows around it grow by the same amount, and the completed callback follows once the motion
 * has ended. The data source at the end creates rows, fills them from a borrowed list and calls
 * DeleteItem when the layout gives one up.
 */
#include "menus/home/etc/help/AppHelpMenuItem.h"

#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/gui/vqComponents.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/text/AppGraphicStyleComponent.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppHelpMenuItem);

namespace {

constexpr int LIST_CAPACITY = 32;
constexpr float CLOSED_ARROW = 90;
constexpr int CLOSED_SPRITE = 0;
constexpr int OPEN_SPRITE = 1;
/// How far a topic's button stands in for each level above it.
constexpr float INDENT = 60;

} // namespace

void AppHelpMenuItem::Describe(Fields<AppHelpMenuItem>& fields) {
    using W = AppHelpMenuItem;
    fields.Inherit<AppTableViewLayoutItem>();
    fields.Add("PARENT_OBJ", &W::PARENT_OBJ);
    fields.Add("BUTTON_OBJ", &W::BUTTON_OBJ);
    fields.Add("ARROW_IMAGE_RECT", &W::ARROW_IMAGE_RECT);
    fields.Add("TABLE_VIEW_LAYOUT_COM", &W::TABLE_VIEW_LAYOUT_COM);
    fields.Add("TEXT_COM", &W::TEXT_COM);
    fields.Add("DETAIL_MENU_OBJ", &W::DETAIL_MENU_OBJ);
    fields.Add("DETAIL_TEXT_COM", &W::DETAIL_TEXT_COM);
    fields.Add("DETAIL_IMAGE_COM", &W::DETAIL_IMAGE_COM);
    fields.Add("MENU_SPRITE", &W::MENU_SPRITE);
}

void AppHelpMenuItem::InitItem(const stSettingInfo& info) {
    if (BUTTON_OBJ) {
        if (const auto button = BUTTON_OBJ->GetComponent<AppButton>()) button->StartResetAnimation();
    }
    // A row already showing a topic keeps its state when the layout fills it again; DeleteItem
    // clears the flag so that another topic can move in.
    if (m_init_first) return;
    m_init_first = true;
    m_has_detail = false;
    m_info = info;
    SetOpenLook(false);

    // The lists span their rows; each level's buttons stand a step further in.
    if (const Ref<RectTransform> rect = BUTTON_OBJ ? RectTransform::Of(BUTTON_OBJ) : nullptr) {
        // Moves just the left edge: at depth 2 it is 60 * 2 = 120, while the right edge and both
        // vertical offsets stay.
        rect->SetOffsets({INDENT * info.hierarchy, rect->GetOffsetMin().y}, rect->GetOffsetMax());
    }
    if (BUTTON_OBJ) {
        auto& hub = AppButtonEventManager::Instance();
        // Takes out an earlier registration of the same object first, so that it isn't listed
        // under two ids.
        hub.DeleteButton(BUTTON_PRI, BUTTON_OBJ);
        m_registered_priority = GetButtonPriority(info.help_data.id);
        hub.RegistButton(BUTTON_PRI, m_registered_priority, BUTTON_OBJ);
    }
    InitTableView();

    // Read while the row is closed; later stretches are measured from this height.
    if (const Ref<RectTransform> rect = GetRectTransform()) m_base_height = rect->GetSizeDelta().y;
    if (TEXT_COM) TEXT_COM->SetText(info.help_data.button_text);
    const auto& pictures = info.help_data.resource_name_list;
    // Just the first name decides: {"", "a"} counts as no pictures.
    m_has_detail = !pictures.empty() && !pictures.front().empty();
    m_detail_info = {info.help_data.detail_text, pictures};
}

void AppHelpMenuItem::InitTableView() {
    // An open row keeps the list it is showing.
    if (m_detail_disp || !TABLE_VIEW_LAYOUT_COM) return;
    const Array<AppHelpMenuDataTable::stHelpData> topics =
        AppHelpMenuDataTable::GetInstance().GetMenuList(m_info.help_data.id);
    m_has_list = topics && topics.Length() > 0;
    if (!m_has_list) return;

    if (!m_interface) m_interface = Make<AppHelpMenuItemInterface>();
    if (!m_list) m_list = std::make_unique<vqList<stSettingInfo>>(LIST_CAPACITY);
    m_interface->SetItemType(AppHelpMenuItemInterface::eItemType::HelpItemChild);
    m_interface->SetMaxNum(topics.Length());
    TABLE_VIEW_LAYOUT_COM->Clear(true);
    m_list->Clear();
    for (const auto& topic : topics) {
        // Binding each child to this row is what links the levels: a child reports its growth and
        // its end here, and this row passes them on.
        m_list->Add({topic, m_info.hierarchy + 1, Bind(this, &AppHelpMenuItem::OnResizeTableView),
                     Bind(this, &AppHelpMenuItem::OnEndResizeTableView)});
    }
    // The source borrows the list, so ReleaseTableView takes the pointer back before it empties
    // it.
    m_interface->SetList(m_list.get());
    TABLE_VIEW_LAYOUT_COM->inertia = true;
    TABLE_VIEW_LAYOUT_COM->SetAdjustContentSizeY(true);
    TABLE_VIEW_LAYOUT_COM->Initialize(m_interface.get());
}

void AppHelpMenuItem::ReleaseTableView() {
    if (TABLE_VIEW_LAYOUT_COM) TABLE_VIEW_LAYOUT_COM->Clear(true);
    if (m_interface) m_interface->SetList(nullptr);
    if (m_list) m_list->Clear();
    m_has_list = false;
}

float AppHelpMenuItem::GetListHeight() const {
    if (!TABLE_VIEW_LAYOUT_COM || !TABLE_VIEW_LAYOUT_COM->content) return 0;
    return TABLE_VIEW_LAYOUT_COM->content->GetSizeDelta().y;
}

void AppHelpMenuItem::SetOpenLook(bool open) {
    if (ARROW_IMAGE_RECT) ARROW_IMAGE_RECT->SetLocalEulerAngles({0, 0, open ? 0 : CLOSED_ARROW});
    if (MENU_SPRITE) MENU_SPRITE->SetSpriteStyle(open ? OPEN_SPRITE : CLOSED_SPRITE);
}

void AppHelpMenuItem::Stretch() {
    m_move_ended = false;
    if (TABLE_VIEW_LAYOUT_COM) TABLE_VIEW_LAYOUT_COM->SetEnabled(true);
    if (m_table_view_layout) m_table_view_layout->StartStretch(this);
    // Aims at the total, not at the last step: a closed height of 100 with 300 gained gives 400,
    // even if an earlier stretch was still under way.
    StartStretchHeight(STRETCH_TIME, m_base_height + m_move_length, Bind(this, &AppHelpMenuItem::OnCompletedStretch));
}

void AppHelpMenuItem::ChangeChildListDisp() {
    m_detail_disp = !m_detail_disp;
    const float height = GetListHeight();
    m_move_offset = m_detail_disp ? height : -height;
    // Three sub-topics of 100 add 300. Closing takes off the list's height at that time, which
    // must include what opened children added for the length to return to 0.
    m_move_length += m_move_offset;
    SetOpenLook(m_detail_disp);
    Stretch();
    if (m_info.tableview_resize_callback) m_info.tableview_resize_callback(this, m_move_offset);
}

void AppHelpMenuItem::ChangeDetailDisp() {
    m_detail_disp = !m_detail_disp;
    m_move_offset = m_detail_disp ? DETAIL_SIZE : -DETAIL_SIZE;
    // Set outright, not added up: 400 when open, 0 when closed.
    m_move_length = m_detail_disp ? DETAIL_SIZE : 0;
    SetOpenLook(m_detail_disp);
    Stretch();
}

void AppHelpMenuItem::OnResizeTableView(Ref<AppHelpMenuItem> row, float size) {
    m_child_item = row;
    // A child growing by 200 inside a list of 300 makes this 500; a closing child sends a negative
    // size.
    m_move_length += size;
    Stretch();
    // A change deep down grows every row that holds it, up to the top.
    if (m_info.tableview_resize_callback) m_info.tableview_resize_callback(this, size);
}

void AppHelpMenuItem::OnCompletedStretch(Ref<AppTableViewLayoutItem>) {
    m_move_ended = true;
    OnEndResizeTableView(this);
}

void AppHelpMenuItem::OnEndResizeTableView(Ref<AppHelpMenuItem>) {
    // Two motions may overlap, this row's and that of the child that caused it. Both ends lead
    // here, and the first to arrive returns, so the finish below runs after the later one.
    if (!m_move_ended || (m_child_item && !m_child_item->m_move_ended)) return;
    // Forgotten so that the next stretch doesn't wait on this child.
    m_child_item = nullptr;
    if (m_table_view_layout) m_table_view_layout->EndStretch(this);
    if (TABLE_VIEW_LAYOUT_COM) TABLE_VIEW_LAYOUT_COM->SetEnabled(false);
    if (m_info.tableview_resize_completed) m_info.tableview_resize_completed(this);
}

void AppHelpMenuItem::DeleteItem() {
    ReleaseTableView();
    if (BUTTON_OBJ && m_registered_priority >= 0)
        AppButtonEventManager::Instance().DeleteButton(BUTTON_PRI, BUTTON_OBJ);
    m_registered_priority = -1;
    // Closed and at its closed height, so that the next topic it shows starts as a new row.
    if (m_detail_disp || m_move_length != 0) {
        if (const Ref<RectTransform> rect = GetRectTransform()) rect->SetSize(1, m_base_height);
    }
    m_detail_disp = false;
    m_move_length = m_move_offset = 0;
    m_move_ended = true;
    m_child_item = nullptr;
    SetOpenLook(false);
    m_init_first = false;
    m_has_detail = false;
}

void AppHelpMenuItem::OnDeactivate() {
    AppTableViewLayoutItem::OnDeactivate();
    // Just nested rows that show a topic reset their button here; top rows and empty ones are left
    // alone.
    if (!m_init_first || m_info.hierarchy == 0 || !BUTTON_OBJ) return;
    if (const auto button = BUTTON_OBJ->GetComponent<AppButton>()) button->StartResetAnimation();
}

// The rows

std::string AppHelpMenuItemInterface::GetTableItemResourceName(int, View) {
    return m_item_type == eItemType::HelpItemChild ? CHILD_ROW_PATH : BASE_ROW_PATH;
}

Ref<SceneObject> AppHelpMenuItemInterface::GetTableItemObject(int index, View table_view) {
    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(GetTableItemResourceName(index, table_view));
    return blueprint ? Clone(blueprint) : nullptr;
}

void AppHelpMenuItemInterface::InitTableItemObject(int index, Ref<SceneObject> obj, View) {
    // An index past the list leaves the new object unfilled, which happens if the count was set
    // higher than the list.
    if (!m_list || index < 0 || index >= m_list->GetCount() || !obj) return;
    if (const auto row = obj->GetComponent<AppHelpMenuItem>()) row->InitItem(m_list->Item(index));
}

void AppHelpMenuItemInterface::OnDeleteTableItemObjectToCache(int, Ref<SceneObject> obj, View) {
    // A parked row may have been open; it is reset as a deleted one is, for whichever topic it shows next.
    if (const auto row = obj ? obj->GetComponent<AppHelpMenuItem>() : nullptr) row->DeleteItem();
}

void AppHelpMenuItemInterface::OnDeleteTableItemObject(int, Ref<SceneObject> obj, View) {
    if (const auto row = obj ? obj->GetComponent<AppHelpMenuItem>() : nullptr) row->DeleteItem();
}
