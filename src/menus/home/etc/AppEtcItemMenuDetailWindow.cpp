/*
 * Fills and runs the popup that shows a single item. Initialize must come first, since it creates
 * the button group through which the close button reports; then SetData fills the window and Show
 * opens it. Both SetData overloads end in the same private setters for icon and count, one reading
 * an item master and the other plain values. Closing runs through OnSelectButton into Hide, which
 * gives up the back key if this window still holds it and passes the owner's callback on to the
 * popup base.
 */
#include "menus/home/etc/AppEtcItemMenuDetailWindow.h"

#include "app/AppApplicationManager.h"
#include "app/AppMenuHelper.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "storage/AppLocalize.h"
#include "storage/rows/ShopRows.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/icon/AppMenuIcon.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppEtcItemMenuDetailWindow);

using AppBackKey::eProcessPriId;
using AppDataConst::eItemKind;
using eIconSize = AppMenuIcon::eIconSize;

namespace {

// Message ids for AppLocalize::GetMsg, used in place of the caller's name and detail for gems and
// gold.
constexpr int TEXT_GEM_NAME = 3800;
constexpr int TEXT_GOLD_NAME = 3802;
constexpr int TEXT_GEM_DETAIL = 3804;
constexpr int TEXT_GOLD_DETAIL = 3806;

// Has the same order as AppEtcItemMenu::TimeLimit and is compared with the same master column, so
// the two must change together.
enum class eTimeLimit { None, Start, End, StartEnd };

// Paid and free gems are told apart by kind only; here they share one icon, name and description.
bool IsGem(eItemKind kind) {
    return kind == eItemKind::PaidGem || kind == eItemKind::FreeGem;
}

bool ShowsEndDate(int date_type) {
    return date_type == ToInt(eTimeLimit::End) || date_type == ToInt(eTimeLimit::StartEnd);
}

} // namespace

void AppEtcItemMenuDetailWindow::Describe(Fields<AppEtcItemMenuDetailWindow>& fields) {
    using W = AppEtcItemMenuDetailWindow;
    fields.Inherit<AppPopupBase>();
    fields.Add("ITEM_ICON", &W::ITEM_ICON);
    fields.Add("EXPIRATION_DATE_OBJ", &W::EXPIRATION_DATE_OBJ);
    fields.Add("EXPIRATION_DATE_TEXT", &W::EXPIRATION_DATE_TEXT);
    fields.Add("CLOSE_BUTTON", &W::CLOSE_BUTTON);
    fields.Add("ITEM_TEXT", &W::ITEM_TEXT);
    fields.Add("ITEM_DETAIL_TEXT", &W::ITEM_DETAIL_TEXT);
    fields.Add("ITEM_COUNT_TEXT", &W::ITEM_COUNT_TEXT);
    fields.Add("ITEM_COUNT_OBJ", &W::ITEM_COUNT_OBJ);
}

void AppEtcItemMenuDetailWindow::Initialize(Callback press_close_button) {
    // Replaces the former owner's callback, so a window that is shared has to be initialized again
    // by whoever shows it next.
    m_press_close_button = std::move(press_close_button);
    auto& hub = AppButtonEventManager::Instance();
    hub.DeleteGroup(ETC_ITEM_DETAIL_BUTTON_PRI);
    hub.CreateGroup(ETC_ITEM_DETAIL_BUTTON_PRI, Bind(this, &AppEtcItemMenuDetailWindow::OnSelectButton));
    if (CLOSE_BUTTON) hub.RegistButton(ETC_ITEM_DETAIL_BUTTON_PRI, 0, CLOSE_BUTTON->GetSceneObject());
}

void AppEtcItemMenuDetailWindow::SetData(const std::shared_ptr<AppDbTable::AppMasterItemData>& item_master, int count) {
    // Without a master the window is blanked piece by piece, or it would still show the item
    // before. The count is kept, so 5 still shows a count line and -1 hides it.
    if (!item_master) {
        SetIcon(eItemKind::None, "");
        if (ITEM_TEXT) ITEM_TEXT->SetText("");
        if (ITEM_DETAIL_TEXT) ITEM_DETAIL_TEXT->SetText("");
        SetCount(eItemKind::None, count);
        SetExpirationActive(false);
        return;
    }
    const auto kind = static_cast<eItemKind>(item_master->item_kind);
    SetIcon(kind, item_master->resource_idstr);
    if (ITEM_TEXT) ITEM_TEXT->SetText(item_master->name);
    if (ITEM_DETAIL_TEXT) ITEM_DETAIL_TEXT->SetText(item_master->description, true);
    SetCount(kind, count);
    SetExpirationActive(ShowsEndDate(item_master->item_start_end_date_type));
    // Set even when the line is hidden, which does no harm as SetExpirationActive alone decides
    // what is seen.
    SetExpirationDate(item_master->item_end_date);
}

// The item id is not used. Kinds other than gems and gold may come this way too, and they show the
// name and detail they are given.
void AppEtcItemMenuDetailWindow::SetData(eItemKind item_kind, int, int count, const std::string& name,
                                         const std::string& detail, const std::string& resource_idstr) {
    SetIcon(item_kind, resource_idstr);
    const bool is_gem = IsGem(item_kind);
    const bool is_gold = item_kind == eItemKind::Gold;
    if (ITEM_TEXT) {
        ITEM_TEXT->SetText(is_gem    ? AppLocalize::GetMsg(TEXT_GEM_NAME)
                           : is_gold ? AppLocalize::GetMsg(TEXT_GOLD_NAME)
                                     : name);
    }
    if (ITEM_DETAIL_TEXT) {
        ITEM_DETAIL_TEXT->SetText(is_gem    ? AppLocalize::GetMsg(TEXT_GEM_DETAIL)
                                  : is_gold ? AppLocalize::GetMsg(TEXT_GOLD_DETAIL)
                                            : detail,
                                  true);
    }
    SetCount(item_kind, count);
    // There is no master here to take an end date from, so a line left on by an earlier item is
    // turned off.
    SetExpirationActive(false);
}

// The resource id matters only for tickets, upgrade materials and medals; gems and gold have fixed
// icons.
void AppEtcItemMenuDetailWindow::SetIcon(eItemKind item_kind, const std::string& resource_idstr) {
    if (!ITEM_ICON) return;
    Ref<Sprite> sprite;
    switch (item_kind) {
        case eItemKind::PaidGem:
        case eItemKind::FreeGem: sprite = AppMenuIcon::GetGemIcon(eIconSize::M); break;
        case eItemKind::Gold: sprite = AppMenuIcon::GetGoldIcon(eIconSize::M); break;
        case eItemKind::GachaTicket: sprite = AppMenuIcon::GetItemIcon(resource_idstr, eIconSize::M); break;
        case eItemKind::ForUpgrade: sprite = AppMenuIcon::GetMaterialIcon(resource_idstr, eIconSize::M); break;
        case eItemKind::RareMedal: sprite = AppMenuIcon::GetRareMedalIcon(resource_idstr, eIconSize::M); break;
        default: break;
    }
    ITEM_ICON->SetSprite(sprite);
    // A kind without an icon, or one whose sprite is null, disables the image instead of leaving
    // an empty one on screen.
    ITEM_ICON->SetEnabled(sprite != nullptr);
}

// 0 is a real count and is shown; only a negative one hides the line, and its old text then stays
// unseen.
void AppEtcItemMenuDetailWindow::SetCount(eItemKind item_kind, int count) {
    SetCountActive(count >= 0);
    if (count >= 0 && ITEM_COUNT_TEXT) ITEM_COUNT_TEXT->SetText(AppMenuHelper::NumFormatItem(item_kind, count));
}

void AppEtcItemMenuDetailWindow::SetExpirationActive(bool active) {
    if (EXPIRATION_DATE_OBJ) EXPIRATION_DATE_OBJ->SetActive(active);
}

void AppEtcItemMenuDetailWindow::SetCountActive(bool active) {
    if (ITEM_COUNT_OBJ) ITEM_COUNT_OBJ->SetActive(active);
}

void AppEtcItemMenuDetailWindow::SetExpirationDate(const std::string& end_date) {
    if (EXPIRATION_DATE_TEXT) EXPIRATION_DATE_TEXT->SetText(AppMenuHelper::GetDateText(end_date));
}

// Both arguments are ignored, so a caller can't choose another filter or size through this
// overload.
void AppEtcItemMenuDetailWindow::Show(eFilterType, eRectTransformType) {
    AppPopupBase::Show(std::any(), {}, {}, eFilterType::Alpha, eRectTransformType::StretchFill);
    if (CLOSE_BUTTON) {
        // Puts the close button behind the back key at popup priority, under this window's group
        // number, which Hide looks for later.
        AppApplicationManager::RegistBackKeyCallbackButton(eProcessPriId::Popup, ETC_ITEM_DETAIL_BUTTON_PRI,
                                                           CLOSE_BUTTON->GetSceneObject(), false);
    }
}

void AppEtcItemMenuDetailWindow::Hide(Callback callback) {
    const auto held = AppApplicationManager::GetRegistBackKeyCallbackInfo(eProcessPriId::Popup);
    // Another popup may have taken the back key since Show. Its group number is then not 295 and
    // its registration is left alone.
    if (held.btnInfo.gpPri == ETC_ITEM_DETAIL_BUTTON_PRI)
        AppApplicationManager::ReleaseBackKeyCallback(eProcessPriId::Popup);
    AppPopupBase::Hide(std::move(callback));
}

void AppEtcItemMenuDetailWindow::Release() {
    AppPopupBase::Release();
    // After this the close button has no group to report to, so Initialize must run again before
    // the window is next shown.
    AppButtonEventManager::Instance().DeleteGroup(ETC_ITEM_DETAIL_BUTTON_PRI);
}

void AppEtcItemMenuDetailWindow::OnSelectButton(const AppButtonEvent::stEventInfo& info) {
    // The callback is copied, not moved, into Hide, so the window can be opened and closed
    // repeatedly after one Initialize.
    if (CLOSE_BUTTON && info.button == CLOSE_BUTTON->GetSceneObject()) Hide(m_press_close_button);
}
