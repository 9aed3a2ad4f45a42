/*
 * Shows a popup of received items in which equal items are added up into one row. Initialize
 * stores the settings, fills the texts, registers the close button, merges the items by kind and
 * id into m_item_list, flattens those into m_list and then shows the popup. The table reads its
 * rows through an interface that only borrows m_list, so the table has to be cleared before the
 * list goes. Once hiding has ended, HideEndCallback lets go of the table and the buttons.
 */
#include "menus/home/present/AppPresentReceiveWindow.h"

#include "app/AppApplicationManager.h"
#include "app/AppMenuHelper.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "sound/AudioManager.h"
#include "storage/AppLocalize.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/icon/AppMenuIcon.h"
#include "ui/icon/AppMenuItemManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppPresentReceiveWindowItem);
REGISTER_TYPE(AppPresentReceiveWindow);

using AppBackKey::eProcessPriId;
using AppDataConst::eItemKind;

namespace {

constexpr int TEXT_CLOSE = 2;
constexpr int TEXT_COUNT_MARK = 3700;
constexpr int ITEM_LIST_CAPACITY = 32;

/// The note that each message type adds, or 0.
int GetNoteText(AppPresentReceiveWindow::eMessageType type) {
    using enum AppPresentReceiveWindow::eMessageType;
    // With no default label, a compiler can warn when a new message type has no case here. None
    // ends at the 0 below, which adds no note.
    switch (type) {
        case AllRecieveError: return 2054;
        case RecieveLimitOver: return 2055;
        case PossessionOver: return 2056;
        case PresentOver: return 2057;
        case None: break;
    }
    return 0;
}

} // namespace

void AppPresentReceiveWindowItem::Describe(Fields<AppPresentReceiveWindowItem>& fields) {
    using W = AppPresentReceiveWindowItem;
    fields.Inherit<AppTableViewLayoutItem>();
    fields.Add("ICON_IMAGE", &W::ICON_IMAGE);
    fields.Add("ITEM_TEXT", &W::ITEM_TEXT);
    fields.Add("ITEM_NUM_TEXT", &W::ITEM_NUM_TEXT);
    fields.Add("LINE_OBJ", &W::LINE_OBJ);
}

void AppPresentReceiveWindowItem::InitItem(const stSettingInfo& info) {
    // The row keeps its own copy, so it does not depend on the list entry after this.
    m_info = info;
    InitComponent();
}

void AppPresentReceiveWindowItem::InitComponent() {
    const auto kind = static_cast<eItemKind>(m_info.item_kind);
    if (ICON_IMAGE) ICON_IMAGE->SetSprite(AppMenuIcon::GetItemIcon(kind, m_info.item_id, AppMenuIcon::eIconSize::M));
    if (ITEM_TEXT) ITEM_TEXT->SetText(m_info.item_name);
    if (ITEM_NUM_TEXT) {
        ITEM_NUM_TEXT->SetText(AppLocalize::GetMsg(TEXT_COUNT_MARK) +
                               AppMenuHelper::NumFormatItem(kind, m_info.item_num));
    }
    InitLine();
}

void AppPresentReceiveWindowItem::InitLine() {
    // The line parts a row from the next one. With a m_max_index of 2, rows 0 and 1 show it and
    // row 2 does not.
    if (LINE_OBJ) LINE_OBJ->SetActive(m_index < m_max_index);
}

void AppPresentReceiveWindowItem::ReleaseComponent() {
    // Icons are shared by the icon cache; the row only lets go of its own.
    if (ICON_IMAGE) ICON_IMAGE->SetSprite(nullptr);
}

std::string AppPresentReceiveWindowItemInterface::GetTableItemResourceName(int, View) {
    return ROW_PATH;
}

Ref<SceneObject> AppPresentReceiveWindowItemInterface::GetTableItemObject(int, View) {
    // The loaded blueprint is shared, so each row gets a clone. If loading fails, null goes back,
    // and InitTableItemObject ignores a null object.
    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(ROW_PATH);
    return blueprint ? Clone(blueprint) : nullptr;
}

int AppPresentReceiveWindowItemInterface::GetTableItemCount(View) {
    return m_list ? m_list->GetCount() : 0;
}

void AppPresentReceiveWindowItemInterface::InitTableItemObject(int index, Ref<SceneObject> obj, View) {
    // Valid indexes run from 0 to the count minus one: with three entries, 3 is already refused.
    if (!m_list || index < 0 || index >= m_list->GetCount() || !obj) return;
    if (const auto item = obj->GetComponent<AppPresentReceiveWindowItem>()) item->InitItem(m_list->Item(index));
}

void AppPresentReceiveWindow::Describe(Fields<AppPresentReceiveWindow>& fields) {
    using W = AppPresentReceiveWindow;
    fields.Inherit<AppPopupBase>();
    fields.Add("RECEIVE_TITLE_TEXT", &W::RECEIVE_TITLE_TEXT);
    fields.Add("RECEIVE_MESSAGE_TEXT", &W::RECEIVE_MESSAGE_TEXT);
    fields.Add("MIDDLE_MESSAGE", &W::MIDDLE_MESSAGE);
    fields.Add("TABLE_VIEW_LAYOUT", &W::TABLE_VIEW_LAYOUT);
    fields.Add("CLOSE_BUTTON", &W::CLOSE_BUTTON);
    fields.Add("CLOSE_TEXT", &W::CLOSE_TEXT);
}

void AppPresentReceiveWindow::Initialize(stSettingInfo info) {
    // Stored first, because the texts, the items and the close callback are read from
    // m_setting_info. The parameter is left moved-from and must not be read below.
    m_setting_info = std::move(info);
    if (CLOSE_TEXT) {
        CLOSE_TEXT->SetText(m_setting_info.close_msg.empty() ? AppLocalize::GetMsg(TEXT_CLOSE)
                                                             : m_setting_info.close_msg);
    }
    InitComponent();
    InitButtonEvent();
    // The merge has to come before InitTableView, which copies its rows out of m_item_list.
    CreateItemList();
    InitTableView();
    Disp();
}

void AppPresentReceiveWindow::InitComponent() {
    SetMiddleMessage(m_setting_info.message_type_list);
    if (RECEIVE_TITLE_TEXT) RECEIVE_TITLE_TEXT->SetText(m_setting_info.title);
    if (RECEIVE_MESSAGE_TEXT) RECEIVE_MESSAGE_TEXT->SetText(m_setting_info.message);
}

void AppPresentReceiveWindow::SetMiddleMessage(const Array<eMessageType>& message_type_list) {
    if (!MIDDLE_MESSAGE) return;
    // The label is reset and hidden first, so that the early return for no notes leaves nothing on
    // show from an earlier filling.
    MIDDLE_MESSAGE->SetText("");
    MIDDLE_MESSAGE->GetSceneObject()->SetActive(false);

    std::string notes;
    for (const eMessageType type : message_type_list) {
        // Each note takes its own line. A list of None and PossessionOver gives one line, from
        // text 2056, while a type listed twice would give its note twice.
        if (const int text = GetNoteText(type)) notes += AppLocalize::GetMsg(text) + "\n";
    }
    if (notes.empty()) return;
    MIDDLE_MESSAGE->GetSceneObject()->SetActive(true);
    MIDDLE_MESSAGE->SetText(notes);
}

void AppPresentReceiveWindow::InitButtonEvent() {
    auto& hub = AppButtonEventManager::Instance();
    // A group left from an earlier filling is dropped, so that the buttons are bound once and to
    // this window.
    hub.DeleteGroup(MENU_BUTTON_PRI);
    hub.CreateGroup(MENU_BUTTON_PRI, Bind(this, &AppPresentReceiveWindow::OnSelectButton));
    if (!CLOSE_BUTTON) return;
    hub.RegistButton(MENU_BUTTON_PRI, ToInt(eButtonID::Close), CLOSE_BUTTON->GetSceneObject());
    // The back key is tied to the close button, so both ways of closing use the same group and the
    // same handler.
    AppApplicationManager::RegistBackKeyCallbackButton(eProcessPriId::PopupMenu, MENU_BUTTON_PRI,
                                                       CLOSE_BUTTON->GetSceneObject(), false);
}

void AppPresentReceiveWindow::ReleaseButtonEvent() {
    const auto held = AppApplicationManager::GetRegistBackKeyCallbackInfo(eProcessPriId::PopupMenu);
    // The back key is released only while it still belongs to this window's group. Another popup
    // may have registered its own button at the same priority, and that one has to stay.
    if (held.btnInfo.gpPri == MENU_BUTTON_PRI) AppApplicationManager::ReleaseBackKeyCallback(eProcessPriId::PopupMenu);
    AppButtonEventManager::Instance().DeleteGroup(MENU_BUTTON_PRI);
}

void AppPresentReceiveWindow::CreateItemList() {
    if (!m_setting_info.item_data_list) return;
    if (!m_item_list)
        m_item_list = std::make_unique<vqDictionary<int, vqDictionary<int, stItemInfo>>>(ITEM_LIST_CAPACITY);
    m_item_list->Clear();

    for (const auto& item : m_setting_info.item_data_list) {
        if (!item) continue;
        const int kind = ToInt(item->GetItemKind());
        const int id = item->GetItemId();
        const int amount = AppMenuItemHelper::GetItemNum(item);
        if (!m_item_list->ContainsKey(kind)) m_item_list->Add(kind, vqDictionary<int, stItemInfo>(ITEM_LIST_CAPACITY));
        // Looked up only after the kind has been added, so the result cannot be null here.
        auto& of_kind = *m_item_list->Find(kind);
        // Kind and id together name an item. Kind 1 id 5 with 3 pieces, kind 2 id 5 with 1 and
        // kind 1 id 5 with 2 give two entries, of 5 and 1 pieces. The name comes from the first
        // one met.
        if (stItemInfo* known = of_kind.Find(id)) {
            known->item_num += amount;
        } else {
            of_kind.Add(id, {kind, id, AppMenuItemHelper::GetItemName(item), amount});
        }
    }
}

void AppPresentReceiveWindow::InitTableView() {
    if (!m_list) m_list = std::make_unique<vqList<AppPresentReceiveWindowItem::stSettingInfo>>(ITEM_LIST_CAPACITY);
    if (!m_interface) m_interface = Make<AppPresentReceiveWindowItemInterface>();
    m_interface->SetList(m_list.get());
    // The rows are cleared from the table before the entries they were made from.
    if (TABLE_VIEW_LAYOUT) TABLE_VIEW_LAYOUT->Clear(true);
    m_list->Clear();

    // Grouped by kind, each kind and each id in the order it first came.
    if (m_item_list) {
        for (const auto& [kind, of_kind] : *m_item_list) {
            for (const auto& [id, info] : of_kind) {
                m_list->Add({info.item_kind, info.item_id, info.item_name, info.item_num});
            }
        }
    }
    // Comes last, as the row count the interface reports is the count of m_list at the moment it
    // is asked.
    if (TABLE_VIEW_LAYOUT) TABLE_VIEW_LAYOUT->Initialize(m_interface.get());
}

void AppPresentReceiveWindow::ReleaseTableView() {
    // The table was given bare pointers, so it is emptied while the list and the interface still
    // exist. A second call finds both already null and does no harm, which matters because
    // HideEndCallback and Release both come here.
    if (TABLE_VIEW_LAYOUT) TABLE_VIEW_LAYOUT->Clear(true);
    m_list.reset();
    m_interface.reset();
}

void AppPresentReceiveWindow::Disp() {
    AppPopupBase::Show({}, Bind(this, [] { Vexa::AudioManager::ItemGetPopup(); }), {}, eFilterType::Alpha,
                       eRectTransformType::Center);
}

void AppPresentReceiveWindow::OnSelectButton(const AppButtonEvent::stEventInfo& info) {
    // The owner's callback is passed to Hide rather than called here, so the press itself does not
    // run it.
    if (CLOSE_BUTTON && info.button == CLOSE_BUTTON->GetSceneObject()) Hide(m_setting_info.on_closed);
}

void AppPresentReceiveWindow::HideEndCallback() {
    // The rows and buttons are let go here and not at the press, so the list stays filled while
    // the popup is closing.
    ReleaseTableView();
    ReleaseButtonEvent();
}

void AppPresentReceiveWindow::Release() {
    AppPopupBase::Release();
    Hide();
    ReleaseTableView();
    ReleaseButtonEvent();
}
