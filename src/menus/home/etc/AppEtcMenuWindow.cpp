/*
 * Shows a titled text window for the credits, the licences, the contract or the attention notice.
 * Three of these fill one scrolling text, while the licences use a second scroll view with a row
 * for each section parsed from a marked-up message. Create builds those rows and DestroyList
 * removes them, independently of Show, which just selects the view, sets the texts and takes over
 * the close button and back key. A press is reported to the caller's callback, and HideEndCallback
 * gives back the input and the filter once the window is hidden.
 */
#include "menus/home/etc/AppEtcMenuWindow.h"

#include "app/AppApplicationManager.h"
#include "base/Text.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollView.h"
#include "storage/AppLocalize.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppEtcMenuWindow);
REGISTER_TYPE(AppEtcMenuWindowItem);

using AppBackKey::eProcessPriId;
using eType = AppEtcMenuWindow::eType;

namespace {

constexpr int TEXT_CREDIT_TITLE = 1012;
constexpr int TEXT_CREDIT = 1013;
constexpr int TEXT_LICENSE_TITLE = 1014;
constexpr int TEXT_LICENSES = 1015;
constexpr int TEXT_CONTRACT_TITLE = 1016;
constexpr int TEXT_CONTRACT = 1017;
constexpr int TEXT_ATTENTION_TITLE = 1018;
constexpr int TEXT_ATTENTION = 1019;

constexpr int ROW_CAPACITY = 32;

// Text that starts with a mark yields an empty first part, which would otherwise become a blank
// row.
std::vector<std::string> SplitDroppingEmpty(std::string_view text, std::string_view mark) {
    std::vector<std::string> parts;
    for (std::string& part : Split(text, mark)) {
        if (!part.empty()) parts.push_back(std::move(part));
    }
    return parts;
}

void DropOneNewline(std::string& text) {
    // Removes the line break that stands before the next mark. Just one goes, so a deliberate
    // blank line at the end keeps its other break.
    if (text.ends_with('\n')) text.pop_back();
}

} // namespace

void AppEtcMenuWindow::Describe(Fields<AppEtcMenuWindow>& fields) {
    using W = AppEtcMenuWindow;
    fields.Inherit<AppPopupBase>();
    fields.Add("TITLE_TEXT_COM", &W::TITLE_TEXT_COM);
    fields.Add("DETAIL_TEXT_COM", &W::DETAIL_TEXT_COM);
    fields.Add("CLOSE_BUTTON_OBJ", &W::CLOSE_BUTTON_OBJ);
    fields.Add("SCROLL_RECT", &W::SCROLL_RECT);
    fields.Add("LICENSE_TEXT_SCROLL_RECT", &W::LICENSE_TEXT_SCROLL_RECT);
    fields.Add("TABLE_VIEW", &W::TABLE_VIEW);
}

void AppEtcMenuWindow::Create() {
    // The list doubles as the sign that the rows were built, so repeated calls don't duplicate
    // them. It is set even if CreateList finds nothing to show; DestroyList makes a new build
    // possible.
    if (m_license_text_obj_list) return;
    m_license_text_obj_list = std::make_unique<vqList<Ref<SceneObject>>>(ROW_CAPACITY);
    CreateList(AppLocalize::GetMsg(TEXT_LICENSES));
}

void AppEtcMenuWindow::CreateList(const std::string& text) {
    const std::vector<AppEtcMenuWindowItem::stSettingInfo> rows = AppEtcMenuWindowItem::ParseSections(text);
    // Without sections or a content object to hang the rows on, the licence view stays empty.
    if (rows.empty() || !LICENSE_TEXT_SCROLL_RECT || !LICENSE_TEXT_SCROLL_RECT->content) return;
    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(AppEtcMenuWindowItem::BLUEPRINT_PATH);
    if (!blueprint) return;
    const Ref<SceneObject> content = LICENSE_TEXT_SCROLL_RECT->content->GetSceneObject();
    for (int i = 0; i < std::ssize(rows); ++i) {
        const Ref<SceneObject> object = Clone(blueprint, content);
        const auto row = object ? object->GetComponent<AppEtcMenuWindowItem>() : nullptr;
        if (!row) continue;
        m_license_text_obj_list->Add(object);
        // Must precede InitItem, which compares the two numbers to decide on the dividing line.
        // The second is the last index, so three rows get 0 to 2 with a maximum of 2.
        row->SetIndex(i, std::ssize(rows) - 1);
        row->InitItem(std::any(rows[i]));
    }
}

void AppEtcMenuWindow::DestroyList() {
    if (!m_license_text_obj_list) return;
    for (int i = 0; i < m_license_text_obj_list->GetCount(); ++i) {
        const Ref<SceneObject> object = m_license_text_obj_list->Item(i);
        if (object && object->GetComponent<AppEtcMenuWindowItem>()) ::Destroy(object);
    }
    // Dropping the list lets the next Create build the rows again, for instance with other text.
    m_license_text_obj_list.reset();
}

// Can be called again while the window is open: the callback, texts and button group are replaced.
// The licence rows must come from Create, as they are not built here.
void AppEtcMenuWindow::Show(eType type, OnClick callback) {
    m_button_click_callback = std::move(callback);
    m_type = type;
    if (SCROLL_RECT && LICENSE_TEXT_SCROLL_RECT) {
        const bool licenses = type == eType::License;
        // Exactly one of the two views is active, so text from the other type can't show through.
        SCROLL_RECT->GetSceneObject()->SetActive(!licenses);
        LICENSE_TEXT_SCROLL_RECT->GetSceneObject()->SetActive(licenses);
        const auto fill = [&](int title, int detail) {
            if (TITLE_TEXT_COM) TITLE_TEXT_COM->SetText(AppLocalize::GetMsg(title));
            // A detail id of 0 stands for no text and clears what an earlier type left behind; the
            // licences use it because their text is in the rows.
            if (DETAIL_TEXT_COM) DETAIL_TEXT_COM->SetText(detail ? AppLocalize::GetMsg(detail) : "", true);
        };
        switch (type) {
            case eType::Credit: fill(TEXT_CREDIT_TITLE, TEXT_CREDIT); break;
            case eType::License:
                fill(TEXT_LICENSE_TITLE, 0);
                // Resets the scroll position, which would otherwise remain where the last reader
                // left it. The plain text view gets the same after the switch.
                LICENSE_TEXT_SCROLL_RECT->SetNormalizedPosition(1, 1);
                break;
            case eType::Contract: fill(TEXT_CONTRACT_TITLE, TEXT_CONTRACT); break;
            case eType::Attension: fill(TEXT_ATTENTION_TITLE, TEXT_ATTENTION); break;
            case eType::Max: break;
        }
        if (!licenses) SCROLL_RECT->SetNormalizedPosition(1, 1);
    }

    auto& hub = AppButtonEventManager::Instance();
    // Clears a group left from an earlier Show, so that the close button isn't registered twice.
    hub.DeleteGroup(MENU_BUTTON_PRI);
    hub.CreateGroup(MENU_BUTTON_PRI, Bind(this, &AppEtcMenuWindow::OnSelectButton));
    if (CLOSE_BUTTON_OBJ) {
        hub.RegistButton(MENU_BUTTON_PRI, ToInt(eButtonID::Close), CLOSE_BUTTON_OBJ);
        // Ties the back key to the close button, so both lead to OnSelectButton and the caller's
        // callback.
        AppApplicationManager::RegistBackKeyCallbackButton(eProcessPriId::PopupMenu, MENU_BUTTON_PRI, CLOSE_BUTTON_OBJ,
                                                           false);
    }
    AppFilterControl::ShowBackFilter(eFilterType::Alpha, AppFilterControl::eBackFilterFlgID::NormalMost);
    GetSceneObject()->SetActive(true);
    AppPopupBase::Show(eFilterType::Alpha, eRectTransformType::Center);
}

void AppEtcMenuWindow::OnSelectButton(const AppButtonEvent::stEventInfo& info) {
    // The window stays open after this call; closing it is up to the callback's owner.
    if (CLOSE_BUTTON_OBJ && info.button == CLOSE_BUTTON_OBJ && m_button_click_callback)
        m_button_click_callback(eButtonID::Close);
}

void AppEtcMenuWindow::HideEndCallback() {
    GetSceneObject()->SetActive(false);
    AppFilterControl::HideBackFilter(AppFilterControl::eBackFilterFlgID::NormalMost);
    const auto held = AppApplicationManager::GetRegistBackKeyCallbackInfo(eProcessPriId::PopupMenu);
    // Another popup may have taken the slot while this one was closing. The key is released if the
    // slot still names this window's button group, which leaves a newer owner's registration
    // alone.
    if (held.btnInfo.gpPri == MENU_BUTTON_PRI) AppApplicationManager::ReleaseBackKeyCallback(eProcessPriId::PopupMenu);
    AppButtonEventManager::Instance().DeleteGroup(MENU_BUTTON_PRI);
    // Max stands for no type shown.
    m_type = eType::Max;
}

// A licence

void AppEtcMenuWindowItem::Describe(Fields<AppEtcMenuWindowItem>& fields) {
    using W = AppEtcMenuWindowItem;
    fields.Inherit<AppTableViewLayoutItem>();
    fields.Add("ITEM_RECT", &W::ITEM_RECT);
    fields.Add("DETAIL_TEXT_RECT", &W::DETAIL_TEXT_RECT);
    fields.Add("TITLE_TEXT", &W::TITLE_TEXT);
    fields.Add("DETAIL_TEXT", &W::DETAIL_TEXT);
    fields.Add("LINE_OBJ", &W::LINE_OBJ);
}

// Turns marked text into rows: "[head]A\n[detail]B\n[head]C" gives title A with detail B, then
// title C with an empty detail. Text before the first head mark counts as a section too.
std::vector<AppEtcMenuWindowItem::stSettingInfo> AppEtcMenuWindowItem::ParseSections(std::string_view text) {
    std::vector<stSettingInfo> rows;
    for (const std::string& section : SplitDroppingEmpty(text, "[head]")) {
        const std::vector<std::string> parts = SplitDroppingEmpty(section, "[detail]");
        if (parts.empty()) continue;
        // The first part that isn't empty becomes the title, so a section needs one before its
        // detail mark. Parts after the second are ignored.
        stSettingInfo row{.title = parts[0], .detail = parts.size() > 1 ? parts[1] : ""};
        DropOneNewline(row.title);
        DropOneNewline(row.detail);
        rows.push_back(std::move(row));
    }
    return rows;
}

void AppEtcMenuWindowItem::InitItem(const std::any& data) {
    // Data of another type leaves the former contents in place, and the row is laid out again from
    // them.
    if (const auto* info = std::any_cast<stSettingInfo>(&data)) m_info = *info;
    if (TITLE_TEXT) TITLE_TEXT->SetText(m_info.title, true);
    // Set before the height is worked out, since the preferred height depends on the text.
    if (DETAIL_TEXT) DETAIL_TEXT->SetText(m_info.detail, true);
    if (ITEM_RECT && DETAIL_TEXT_RECT && DETAIL_TEXT) {
        // As tall as the notice, with the margins that its rectangle keeps above and below it.
        const float height =
            DETAIL_TEXT->GetPreferredHeight() + DETAIL_TEXT_RECT->GetOffsetMin().y - DETAIL_TEXT_RECT->GetOffsetMax().y;
        // A preferred height of 200 with a lower offset of 10 and an upper offset of -40 gives 200
        // + 10 + 40 = 250.
        ITEM_RECT->SetSize(1, height);
        // Keeps the size for the table layout, with the width left as the rectangle has it.
        m_size = {ITEM_RECT->GetSizeDelta().x, height};
    }
    // A divider follows each row but the last, whose index equals the maximum.
    if (LINE_OBJ) LINE_OBJ->SetActive(m_index < m_max_index);
}

Ref<SceneObject> AppEtcMenuWindowItemInterface::GetTableItemObject(int index, View table_view) {
    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(AppEtcMenuWindowItem::BLUEPRINT_PATH);
    const Ref<SceneObject> object = blueprint ? Clone(blueprint) : nullptr;
    // Filled at once, so the row already has its final height when it is returned. A blueprint
    // that can't be loaded gives null.
    if (object) InitTableItemObject(index, object, table_view);
    return object;
}

void AppEtcMenuWindowItemInterface::InitTableItemObject(int index, Ref<SceneObject> obj, View) {
    // An index outside the list leaves the row as it was cloned.
    if (!m_list || index < 0 || index >= m_list->GetCount() || !obj) return;
    if (const auto row = obj->GetComponent<AppEtcMenuWindowItem>()) row->InitItem(std::any(m_list->Item(index)));
}
