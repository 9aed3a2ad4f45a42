/*
 * Fills a scrolling list with gacha categories and reports the one the player picks. Initialize
 * builds m_list from AppMenuGachaList, and the table then asks the interface for row objects,
 * which are cloned from a blueprint and filled from that list. Rows claim a sprite and a button
 * when filled and give them back when the table drops them. A tap is checked against the server's
 * clock, then the rows slide out and the chosen one is sent to the menu's listener. Interface and
 * table hold plain pointers into what the menu owns, so the table must be cleared first.
 */
#include "menus/gacha/AppMenuGachaBase.h"

#include "app/AppMenuHelper.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "app/widgets/AppSideMenu.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiComponent.h"
#include "framework/gui/vqComponents.h"
#include "menus/gacha/AppMenuGachaList.h"
#include "menus/title/tutorial/AppMenuTutorialHelpPopup.h"
#include "net/http/requests/GachaRequests.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/table/AppSlideAnimationComponent.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuGachaBaseItem);
REGISTER_TYPE(AppMenuGachaBannerItem);
REGISTER_TYPE(AppMenuGachaBase);

using eStatusID = AppMenuGachaBase::eStatusID;
using Gacha = AppDbTable::AppMasterGachaData;
using eCategory = AppAssetBundleSpriteCache::eCategory;
using eIconSize = AppAssetBundleSpriteCache::eIconSize;
using Help = AppMenuTutorialHelpPopup;

namespace {

// The game's own words, as it has always shown them.
constexpr char OUT_OF_PERIOD[] = "期間外です";

/// Whether the server's clock has come to the date; a date that does not parse has not come.
bool HasCome(const std::string& date, DateTime now) {
    const std::optional<DateTime> moment = DateTime::Parse(date);
    // The exact moment counts as come. A start date is therefore inclusive and an end date
    // exclusive: a sale from 10:00 to 12:00 runs at 10:00:00 and no longer at 12:00:00.
    return moment && *moment <= now;
}

} // namespace

// A row

void AppMenuGachaBaseItem::Describe(Fields<AppMenuGachaBaseItem>& fields) {
    using W = AppMenuGachaBaseItem;
    fields.Inherit<AppSlideAnimationItemComponent>();
    fields.Add("BUTTON_OBJ", &W::BUTTON_OBJ);
    fields.Add("TEXT_COM", &W::TEXT_COM);
    fields.Add("IMAGE_COM", &W::IMAGE_COM);
    fields.Add("SALE_LIMIT_OBJ", &W::SALE_LIMIT_OBJ);
    fields.Add("SALE_LIMIT_TEXT", &W::SALE_LIMIT_TEXT);
    fields.Add("SALE_ICON", &W::SALE_ICON);
    fields.Add("GACHA_BATCH", &W::GACHA_BATCH);
}

void AppMenuGachaBaseItem::InitItem(const stSettingInfo& info) {
    // An object can be filled again for another category. Its old sprite and button must go first,
    // because releasing later would take away the new ones.
    ReleaseItem();
    // IsNewGacha and InitSalePlate read m_info, so it has to be set before either is called.
    m_info = info;
    if (TEXT_COM) TEXT_COM->SetText(info.text);
    if (BUTTON_OBJ) {
        AppButtonEventManager::Instance().RegistButton(ITEM_BUTTON_PRI, info.button_id, BUTTON_OBJ);
        // Remembered so that ReleaseItem deletes a button only if this row registered one.
        m_has_button = true;
    }
    if (GACHA_BATCH) GACHA_BATCH->SetActive(IsNewGacha());
    if (IMAGE_COM) {
        // The cache is given the same name on release as on request, so the row keeps it apart
        // from m_info.
        m_resource_str = info.resource_str;
        IMAGE_COM->SetSprite(
            AppAssetBundleSpriteCache::GetInstance().GetSprite(eCategory::Gacha, m_resource_str, eIconSize::M));
    }
    InitSalePlate();
    if (const auto button = BUTTON_OBJ ? BUTTON_OBJ->GetComponent<AppButton>() : nullptr) button->StartResetAnimation();
}

// One new gacha is enough to mark the whole category.
bool AppMenuGachaBaseItem::IsNewGacha() const {
    if (!m_info.gacha_master_list) return false;
    const DateTime now = AppMenuHelper::GetServerNow();
    for (const std::shared_ptr<Gacha>& gacha : *m_info.gacha_master_list) {
        using enum AppDataConst::eStartEndDateType;
        // Gachas without a start date, or with only an end date, can't be dated as new. The others
        // are judged by their start.
        if (!gacha || gacha->start_end_date_type == ToInt(None) || gacha->start_end_date_type == ToInt(EndDate))
            continue;
        const std::optional<DateTime> start = DateTime::Parse(gacha->start_date);
        // Both ends are exclusive. With a limit of 3 days, a gacha started on the 1st at 10:00 is
        // new until just before 10:00 on the 4th. A start that does not parse is passed over.
        if (start && *start < now && now < *start + TimeSpan::FromDays(NEW_GACHA_LIMIT_DAY)) return true;
    }
    return false;
}

void AppMenuGachaBaseItem::InitSalePlate() {
    // The first gacha speaks for the whole category, here and in IsLimitOver.
    const std::shared_ptr<Gacha> first = m_info.gacha_master_list && m_info.gacha_master_list->GetCount() > 0
                                             ? m_info.gacha_master_list->Item(0)
                                             : nullptr;
    if (!SALE_LIMIT_OBJ || !SALE_LIMIT_TEXT || !first) return;

    // Kept as the state the player sees; IsLimitOver later compares it with the state at the tap.
    m_sale = AppMenuGachaBase::IsSaleRunning(*first);
    if (SALE_ICON) SALE_ICON->SetActive(m_sale);
    // Relies on the order of the enum: EndDate and the values after it are taken to carry an end
    // date.
    const bool has_end = first->start_end_date_type >= ToInt(AppDataConst::eStartEndDateType::EndDate);
    SALE_LIMIT_OBJ->SetActive(m_sale || has_end);
    if (!m_sale && !has_end) return;

    // A running sale goes before the gacha's own end: if the sale ends on the 10th and the gacha
    // on the 30th, the plate counts down to the 10th.
    const std::vector<std::string> texts =
        AppMenuHelper::GetRestTimeTextList(m_sale ? first->limsale_end_date : first->end_date);
    if (texts.empty()) return;
    SALE_LIMIT_TEXT->SetText(texts);
    SALE_LIMIT_TEXT->ReflectSetting();
}

bool AppMenuGachaBaseItem::IsLimitOver() const {
    if (!m_info.gacha_master_list || m_info.gacha_master_list->GetCount() == 0) return false;
    const std::shared_ptr<Gacha>& first = m_info.gacha_master_list->Item(0);
    // A row set up during a sale has m_sale true. Once that sale is over the states differ and
    // this returns true, so the player can't go on from an outdated plate.
    return first && AppMenuGachaBase::IsChangeGachaState(*first, m_sale);
}

// Can be called repeatedly: the name and the button flag are cleared as they are read, so a second
// call returns nothing twice. InitItem and the table's delete hooks rely on that.
void AppMenuGachaBaseItem::ReleaseItem() {
    if (!m_resource_str.empty()) {
        AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(eCategory::Gacha, std::exchange(m_resource_str, {}),
                                                                  eIconSize::M);
    }
    if (std::exchange(m_has_button, false) && BUTTON_OBJ)
        AppButtonEventManager::Instance().DeleteButton(ITEM_BUTTON_PRI, BUTTON_OBJ);
    m_sale = false;
}

void AppMenuGachaBaseItem::StartInAnimation(int index) {
    // The start is delayed for later rows, so without this they would stand visible until their
    // turn.
    if (CANVAS_GROUP) CANVAS_GROUP->alpha = 0;
    // Rows follow one another: row 0 starts at once, row 3 after three offsets.
    PlayAnimation("ListItemIn", index * GetOffsetTime());
}

void AppMenuGachaBaseItem::StartOutAnimation(int index) {
    PlayAnimation("ListItemOut", index * GetOffsetTime());
}

std::string AppMenuGachaBaseItemInterface::GetTableItemResourceName(int, View) {
    return ROW_PATH;
}

// The rows share one blueprint, so the index does not matter yet; InitTableItemObject fills in the
// content. A blueprint that fails to load gives null.
Ref<SceneObject> AppMenuGachaBaseItemInterface::GetTableItemObject(int, View) {
    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(ROW_PATH);
    return blueprint ? Clone(blueprint) : nullptr;
}

void AppMenuGachaBaseItemInterface::InitTableItemObject(int index, Ref<SceneObject> obj, View) {
    if (!m_list || index < 0 || index >= m_list->GetCount() || !obj) return;
    if (const auto item = obj->GetComponent<AppMenuGachaBaseItem>()) item->InitItem(m_list->Item(index));
}

// A cached object stays alive, so it must give up its sprite and button here and not wait for its
// destruction.
void AppMenuGachaBaseItemInterface::OnDeleteTableItemObjectToCache(int, Ref<SceneObject> obj, View) {
    if (const auto item = obj ? obj->GetComponent<AppMenuGachaBaseItem>() : nullptr) item->ReleaseItem();
}

void AppMenuGachaBaseItemInterface::OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View view) {
    OnDeleteTableItemObjectToCache(index, obj, view);
}

// A banner

void AppMenuGachaBannerItem::Describe(Fields<AppMenuGachaBannerItem>& fields) {
    fields.Inherit<AppTableViewLayoutItem>();
    fields.Add("IMAGE", &AppMenuGachaBannerItem::IMAGE);
}

void AppMenuGachaBannerItem::InitItem(const stSettingInfo& info) {
    ReleaseItem();
    m_info = info;
    if (!IMAGE || info.resource_str.empty()) return;
    // Set only when a sprite is about to be requested, so a banner without a resource has nothing
    // to return.
    m_resource_str = info.resource_str;
    IMAGE->SetSprite(
        AppAssetBundleSpriteCache::GetInstance().GetSprite(eCategory::GachaBanner, m_resource_str, eIconSize::M));
}

void AppMenuGachaBannerItem::ReleaseItem() {
    if (m_resource_str.empty()) return;
    // Category and size must match those in InitItem, or the reference held there would not be the
    // one given back.
    AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(eCategory::GachaBanner, std::exchange(m_resource_str, {}),
                                                              eIconSize::M);
}

Ref<SceneObject> AppMenuGachaBannerItemInterface::GetTableItemObject(int, View) {
    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(ROW_PATH);
    return blueprint ? Clone(blueprint) : nullptr;
}

void AppMenuGachaBannerItemInterface::InitTableItemObject(int index, Ref<SceneObject> obj, View) {
    // The row count comes from SetMaxNum, 10 by default, and not from the list. With 3 banners in
    // the list, rows 3 to 9 stop here and stay unfilled.
    if (!m_list || index < 0 || index >= m_list->GetCount() || !obj) return;
    if (const auto item = obj->GetComponent<AppMenuGachaBannerItem>()) item->InitItem(m_list->Item(index));
}

void AppMenuGachaBannerItemInterface::OnDeleteTableItemObjectToCache(int, Ref<SceneObject> obj, View) {
    if (const auto item = obj ? obj->GetComponent<AppMenuGachaBannerItem>() : nullptr) item->ReleaseItem();
}

void AppMenuGachaBannerItemInterface::OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View view) {
    OnDeleteTableItemObjectToCache(index, obj, view);
}

// The menu

void AppMenuGachaBase::Describe(Fields<AppMenuGachaBase>& fields) {
    fields.Add("TABLE_VIEW_LAYOUT", &AppMenuGachaBase::TABLE_VIEW_LAYOUT);
    fields.Add("SLIDE_ANIMATION_COM", &AppMenuGachaBase::SLIDE_ANIMATION_COM);
}

bool AppMenuGachaBase::IsSaleRunning(const Gacha& gacha_master) {
    const DateTime now = AppMenuHelper::GetServerNow();
    // A start that does not parse keeps the sale from running, while an end that does not parse
    // leaves a started sale open.
    return gacha_master.limsale_type >= 1 && HasCome(gacha_master.limsale_start_date, now) &&
           !HasCome(gacha_master.limsale_end_date, now);
}

// The sale argument is what the caller has on display, not the present state.
bool AppMenuGachaBase::IsChangeGachaState(const Gacha& gacha_master, bool sale) {
    const DateTime now = AppMenuHelper::GetServerNow();
    // The end of the gacha counts as a change whatever its sale does, so it is tested first.
    if (gacha_master.start_end_date_type >= ToInt(AppDataConst::eStartEndDateType::EndDate) &&
        HasCome(gacha_master.end_date, now))
        return true;
    if (gacha_master.limsale_type < 1) return false;
    // Either direction counts: a sale shown that has ended, or one not shown that has begun.
    return IsSaleRunning(gacha_master) != sale;
}

void AppMenuGachaBase::InitFirst(const std::any& data) {
    // The pointer form of any_cast gives null for empty data or another type, so the settings are
    // optional and nothing is thrown.
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    m_req_in_animation = false;
    InitializeDateLine();
    InitButtonEvent(MENU_BUTTON_PRI, false);
    InitButtonEvent(ITEM_BUTTON_PRI, false);
    SetStatus(eStatusID::Standby);
    // Comes last so that the listener finds the button groups and the status in place.
    CallOnStandby(this);
}

void AppMenuGachaBase::InitializeDateLine() {
    InitCheckDateLine();
    SetActiveDateLineCheck(true);
}

void AppMenuGachaBase::Initialize(const std::any& data, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    const auto* info = std::any_cast<stInitializeInfo>(&data);
    // OnSlideOutEnd leaves the status at GachaExec, so finding it here means a return from a
    // category. The test has to come before the status is set below.
    if (GetStatus() != eStatusID::GachaExec) {
        m_select_index = 0;
        if (info) {
            m_select_index = info->select_index;
            m_http_request_gacha_list_flow = info->gacha_list_flow;
            // The flow only tells that a list has arrived; the rows themselves are read from
            // AppMenuGachaList.
            if (m_http_request_gacha_list_flow) InitTableView();
        }
    } else if (info) {
        // Back from a category: the list stays as it was.
        m_select_index = info->select_index;
    }
    if (TABLE_VIEW_LAYOUT) {
        // The index may come from outside or from an older list. With 5 rows, an index of 7 falls
        // back to 0.
        if (!m_list || m_select_index < 0 || m_select_index >= m_list->GetCount()) m_select_index = 0;
        TABLE_VIEW_LAYOUT->SetTopPositionItemIndex(m_select_index, true);
    }
    if (SLIDE_ANIMATION_COM) SLIDE_ANIMATION_COM->Initialize();

    if (Help::IsDispYet(Help::Id::Gacha)) {
        SetStatus(eStatusID::TutorialPopup);
    } else {
        SetStatus(eStatusID::Active);
        // OnFrame starts the animation. While the help popup is due, the request waits for
        // OnEndTutorialPopup, so the rows don't slide in behind it.
        m_req_in_animation = true;
    }
    CallOnInitialized(this);
}

void AppMenuGachaBase::InitTableView() {
    if (!TABLE_VIEW_LAYOUT) return;
    if (!m_interface) m_interface = Make<AppMenuGachaBaseItemInterface>();
    if (!m_list) m_list = std::make_unique<vqList<AppMenuGachaBaseItem::stSettingInfo>>(32);
    m_interface->SetList(m_list.get());
    // The table drops its rows before the list they were read from is emptied.
    TABLE_VIEW_LAYOUT->Clear(true);
    m_list->Clear();

    const AppMenuGachaList& gachas = AppMenuGachaList::GetInstance();
    for (int i = 0; i < gachas.GetGachaCount(); ++i) {
        const auto rows = gachas.GetGachaListIndex(i);
        if (!rows || rows->GetCount() == 0) break;

        bool has_draws = false;
        for (const std::shared_ptr<Gacha>& row : *rows) {
            // A limit below 1 means no limit. With a limit of 3, a player who has drawn 3 times
            // has none left, but the category stays as long as another of its gachas can be drawn.
            has_draws |=
                row->exectimes_each_user < 1 || gachas.GetGachaExecuteTimes(row->id) < row->exectimes_each_user;
        }
        if (!has_draws) continue;

        const Gacha& first = *rows->Item(0);
        // button_id is the index in AppMenuGachaList, not the position on screen. If category 1 is
        // used up, category 2 sits in row 1 with button_id 2. m_select_index counts rows, so the
        // two must not be mixed.
        m_list->Add({.button_id = i,
                     .url = first.url,
                     .resource_str = first.resource_idstr,
                     .group_id = first.gacha_cat_1,
                     .execute_max_num = first.exectimes_each_user,
                     .gacha_master_list = rows});
    }
    // Done after the loop, because the table takes its row count from the finished list through
    // the interface.
    TABLE_VIEW_LAYOUT->Initialize(m_interface.get());
}

void AppMenuGachaBase::SetDefault() {
    Disp();
}

void AppMenuGachaBase::Disp() {
    AppMenuHelper::ChangeMenuBG(AppBGComponent::eBgId::Home, AppBGComponent::eImageType::TronDiffer);
    SetActive(true);
    // Hide turns the button on again, and MenuEndRelease calls Hide, so the side menu has it back
    // when this menu ends.
    AppSideMenu::SetEnableGachaButton(false);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void AppMenuGachaBase::Hide() {
    AppSideMenu::SetEnableGachaButton(true);
    AppMenuReturnButton::Hide({});
    SetActive(false);
}

bool AppMenuGachaBase::OnBackMenu() {
    // In any other state the callback is not reached and the answer is false.
    return GetStatus() == eStatusID::Active && CallOnSelBackEnd(this, {});
}

void AppMenuGachaBase::OnFrame() {
    AppScriptBaseDateLineMenuExtend::OnFrame();
    // Asked again each frame until the popup's end callback moves the status to Active.
    if (GetStatus() == eStatusID::TutorialPopup) {
        Help::GetInstance().OpenTutorialHelpPopupIfEnabled(Help::Id::Gacha,
                                                           Bind(this, &AppMenuGachaBase::OnEndTutorialPopup), true);
    }
    // The flag is cleared as it is read, so one request starts one animation.
    if (std::exchange(m_req_in_animation, false) && SLIDE_ANIMATION_COM) SLIDE_ANIMATION_COM->StartInAnimation({}, {});
}

void AppMenuGachaBase::OnEndTutorialPopup() {
    SetStatus(eStatusID::Active);
    m_req_in_animation = true;
}

void AppMenuGachaBase::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    if (GetStatus() != eStatusID::Active || !info.button) return;

    Ref<AppMenuGachaBaseItem> row;
    // The button may lie anywhere below its row, so the search climbs the parents until it finds
    // the row component or runs out of them.
    for (Ref<SceneObject> object = info.button; object && !row; object = object->GetParent()) {
        row = object->GetComponent<AppMenuGachaBaseItem>();
    }
    if (!row) return;
    m_select_index = row->GetIndex();

    // Checked before the slide-out, so the list is still standing behind the message when the row
    // is refused.
    if (row->IsLimitOver()) {
        const auto leave = [](AppMessageBoxButton::eButtonID) {
            AppMessageBox::HideAll();
            ReenterRoom();
        };
        AppMessageBox::ShowYes("", OUT_OF_PERIOD, Bind(this, leave));
        return;
    }
    // Without an animation component the end handler is called directly. The row is wrapped as
    // Ref<AppMenuGachaBaseItem>, the exact type its cast asks for.
    if (!SLIDE_ANIMATION_COM) return OnSlideOutEnd(row);
    SLIDE_ANIMATION_COM->StartOutAnimation(Bind(this, &AppMenuGachaBase::OnSlideOutEnd), row, m_select_index);
}

void AppMenuGachaBase::OnSlideOutEnd(std::any data) {
    const auto* row = std::any_cast<Ref<AppMenuGachaBaseItem>>(&data);
    if (!row || !*row) return;
    // Set before the message goes out, so that an Initialize coming in response already counts as
    // a return.
    SetStatus(eStatusID::GachaExec);
    CallOnSendMessage(this, ToInt(eSendMessageID::SelectItem), *row);
}

void AppMenuGachaBase::ReenterRoom() {
    AppRoomManager::GetInstance().ChangeOrReenterRoom(AppRoomManager::eRoomId::Gacha, "AppSideMenu");
}

// The order matters: the table points to the interface and the interface to the list, so the table
// lets go first and the two owners are reset last.
void AppMenuGachaBase::ReleaseTableView() {
    if (TABLE_VIEW_LAYOUT) TABLE_VIEW_LAYOUT->Clear(true);
    if (m_list) m_list->Clear();
    m_list.reset();
    m_interface.reset();
}

void AppMenuGachaBase::MenuEndRelease() {
    AppButtonEventManager::Instance().DeleteGroup(ITEM_BUTTON_PRI);
    AppButtonEventManager::Instance().DeleteGroup(MENU_BUTTON_PRI);
    ReleaseTableView();
    Hide();
    m_req_in_animation = false;
    m_http_request_gacha_list_flow.reset();
    // Clears a GachaExec left from an earlier pick, which would make the next Initialize skip
    // building the list.
    SetStatus(eStatusID::Invalid);
    AppScriptBaseDateLineMenuExtend::MenuEndRelease();
}
