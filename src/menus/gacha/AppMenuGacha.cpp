/*
 * Runs the menu of one gacha group, with a button for its first row and one for its second. A
 * press opens a confirm window, or one that tells what is short; a confirmed draw is requested,
 * played by the production controller and ended by a touch, which raises a flag that Execution
 * picks up to bring the menu back. The status decides which input counts, and
 * m_select_gacha_master carries the chosen row from the confirm window to the end of the result.
 * InitFirst must run before Initialize, as it makes the flags that Initialize fills.
 */
#include "menus/gacha/AppMenuGacha.h"

#include "anim/seq2d/AppRootObjectCache.h"
#include "app/AppApplicationManager.h"
#include "app/AppMenuHelper.h"
#include "app/cache/AppShareCacheObject.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "app/widgets/AppSideMenu.h"
#include "base/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/gui/vqComponents.h"
#include "framework/input/AppInput.h"
#include "menus/gacha/AppMenuGachaBase.h"
#include "menus/gacha/AppMenuGachaEventManager.h"
#include "menus/gacha/AppMenuGachaList.h"
#include "menus/gacha/ShopTexts.h"
#include "menus/gacha/production/AppGachaProductionSectionController.h"
#include "menus/home/present/AppPresentReceiveWindow.h"
#include "menus/shop/gem/AppGemShopPopup.h"
#include "menus/title/tutorial/AppMenuTutorialHelpPopup.h"
#include "net/http/requests/GachaRequests.h"
#include "net/http/requests/MasterDataRequests.h"
#include "platform/AppWebView.h"
#include "platform/AppWebViewPopup.h"
#include "schema/AppTableNameDef.h"
#include "sound/AudioManager.h"
#include "storage/AppConstantContainer.h"
#include "storage/AppLocalize.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppMemoryLimitOverWindow.h"
#include "ui/icon/AppIconComponents.h"
#include "ui/icon/AppMenuIcon.h"
#include "ui/icon/AppMenuItemManager.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuGacha);

using eStatusID = AppMenuGacha::eStatusID;
using eButtonID = AppMenuGacha::eButtonID;
using eFlag = AppMenuGacha::eFlag;
using Gacha = AppMenuGacha::Gacha;
using AppDataConst::eItemKind;
using eIconSize = AppMenuIcon::eIconSize;
using eErrTypeID = AppMenuReqHttpFlowBase::eErrTypeID;
using ShopTexts::Msg;
using ShopTexts::MsgWith;

namespace {

constexpr char CONFIRM_WINDOW[] = "Blueprints/Gacha/GachaMain/GachaConfirmWindow";
constexpr char NOTHING_WINDOW[] = "Blueprints/Gacha/GachaMain/GachaGemNothingWindow";
constexpr char PAGE_ICON[] = "Blueprints/Gacha/PageIcon";

/// The result's touches are heard before the menus', and go on while the game pauses menus.
constexpr int INPUT_PRIORITY = 100;
constexpr int INPUT_PAUSE_LEVEL = 100;

// Texts
constexpr int TEXT_SINGLE_NAME = 2904;
// Filled in with the number of cards drawn at once.
constexpr int TEXT_SERIAL_NAME = 3301;
// Filled in with the name of what the draw costs.
constexpr int TEXT_CONFIRM = 3305;
constexpr int TEXT_GEMS_SHORT = 3306;
constexpr int TEXT_ITEM_SHORT = 3307;
// Filled in with a cost's name, to head its column of numbers in a window.
constexpr int TEXT_COST_TITLE = 3309;
constexpr int TEXT_REST_UNIT = 3324;
constexpr int TEXT_REST_UNIT_ONE = 3325;
constexpr int TEXT_BONUS_TITLE = 3328;
constexpr int TEXT_BONUS_MESSAGE = 3329;
constexpr int TEXT_FREE_FIRST = 3330;
constexpr int TEXT_REST_LABEL = 3413;
constexpr int TEXT_GEMS = 3800;
constexpr int TEXT_PAID_GEMS = 3801;
constexpr int TEXT_FREE_GEMS = 3808;
constexpr int TEXT_OK = 5004;

// Parts are optional in a layout, so a null reference is passed over.
void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// A component is shown through its scene object. For a Ref<SceneObject> the overload above is
// chosen, since a plain function wins over a template that fits equally well.
template <class Part>
void SetShown(const Ref<Part>& part, bool shown) {
    if (part) part->GetSceneObject()->SetActive(shown);
}

int GetCurrentKind(const Gacha* row) {
    return AppMenuGacha::GetItemKind(row);
}

} // namespace

void AppMenuGacha::Describe(Fields<AppMenuGacha>& fields) {
    using M = AppMenuGacha;
    fields.Add("BASE_MENU_COM", &M::BASE_MENU_COM);
    fields.Add("BANNER_IMAGE", &M::BANNER_IMAGE);
    fields.Add("GACHA_DETAIL_BUTTON", &M::GACHA_DETAIL_BUTTON);
    fields.Add("GACHA_TITLE", &M::GACHA_TITLE);
    fields.Add("GEM_CONSUME_TEXT", &M::GEM_CONSUME_TEXT);
    fields.Add("RIGHT_ARROW_BUTTON", &M::RIGHT_ARROW_BUTTON);
    fields.Add("LEFT_ARROW_BUTTON", &M::LEFT_ARROW_BUTTON);
    fields.Add("ADD_JEM_BUTTON", &M::ADD_JEM_BUTTON);
    fields.Add("TABLE_VIEW_LAYOUT", &M::TABLE_VIEW_LAYOUT);
    fields.Add("PAGE_ICON_COM", &M::PAGE_ICON_COM);
    fields.Add("GACHA_EXECUTE_BUTTON_PARENT", &M::GACHA_EXECUTE_BUTTON_PARENT);
    fields.Add("GACHA_EXECUTE_BUTTON", &M::GACHA_EXECUTE_BUTTON);
    fields.Add("GACHA_NAME", &M::GACHA_NAME);
    fields.Add("GACHA_NAME_REST_NUM", &M::GACHA_NAME_REST_NUM);
    fields.Add("GACHA_REST_NUM_TEXT", &M::GACHA_REST_NUM_TEXT);
    fields.Add("GACHA_COST_ITEM_NUM_IMAGE", &M::GACHA_COST_ITEM_NUM_IMAGE);
    fields.Add("GACHA_COST_ITEM_NUM_TEXT", &M::GACHA_COST_ITEM_NUM_TEXT);
    fields.Add("GACHA_APPEAL_WORD_OBJ", &M::GACHA_APPEAL_WORD_OBJ);
    fields.Add("GACHA_APPEAL_WORD_TEXT", &M::GACHA_APPEAL_WORD_TEXT);
    fields.Add("SERIAL_GACHA_EXECUTE_BUTTON_PARENT", &M::SERIAL_GACHA_EXECUTE_BUTTON_PARENT);
    fields.Add("SERIAL_GACHA_EXECUTE_BUTTON", &M::SERIAL_GACHA_EXECUTE_BUTTON);
    fields.Add("SERIAL_GACHA_NAME", &M::SERIAL_GACHA_NAME);
    fields.Add("SERIAL_GACHA_NAME_REST_NUM", &M::SERIAL_GACHA_NAME_REST_NUM);
    fields.Add("SERIAL_GACHA_REST_NUM_TEXT", &M::SERIAL_GACHA_REST_NUM_TEXT);
    fields.Add("SERIAL_GACHA_COST_ITEM_NUM_IMAGE", &M::SERIAL_GACHA_COST_ITEM_NUM_IMAGE);
    fields.Add("SERIAL_GACHA_COST_ITEM_NUM_TEXT", &M::SERIAL_GACHA_COST_ITEM_NUM_TEXT);
    fields.Add("SERIAL_GACHA_APPEAL_WORD_OBJ", &M::SERIAL_GACHA_APPEAL_WORD_OBJ);
    fields.Add("SERIAL_GACHA_APPEAL_WORD_TEXT", &M::SERIAL_GACHA_APPEAL_WORD_TEXT);
    fields.Add("GACHA_GEM_POSSESSION_IMAGE", &M::GACHA_GEM_POSSESSION_IMAGE);
    fields.Add("GACHA_GEM_POSSESSION_TEXT", &M::GACHA_GEM_POSSESSION_TEXT);
    fields.Add("GACHA_PAID_TEXT", &M::GACHA_PAID_TEXT);
    fields.Add("GACHA_TICKET_POSSESSION_IMAGE", &M::GACHA_TICKET_POSSESSION_IMAGE);
    fields.Add("BANNER_SALE_LIMIT_OBJ", &M::BANNER_SALE_LIMIT_OBJ);
    fields.Add("BANNER_SALE_LIMIT_TEXT", &M::BANNER_SALE_LIMIT_TEXT);
    fields.Add("TIME_LIMIT_OBJ", &M::TIME_LIMIT_OBJ);
    fields.Add("SALE_LIMIT_OBJ", &M::SALE_LIMIT_OBJ);
    fields.Add("GACHA_LIMIT_TEXT", &M::GACHA_LIMIT_TEXT);
}

// Gathers one button's parts so that SetButtonComponent and SetCostItem can serve both buttons
// with the same code. The values are matched to DrawSet's members by position, so both lists must
// keep the order of the struct.
AppMenuGacha::DrawSet AppMenuGacha::GetDrawSet(bool serial) const {
    if (serial) {
        return {SERIAL_GACHA_EXECUTE_BUTTON_PARENT, SERIAL_GACHA_EXECUTE_BUTTON,  SERIAL_GACHA_NAME,
                SERIAL_GACHA_NAME_REST_NUM,         SERIAL_GACHA_REST_NUM_TEXT,   SERIAL_GACHA_COST_ITEM_NUM_IMAGE,
                SERIAL_GACHA_COST_ITEM_NUM_TEXT,    SERIAL_GACHA_APPEAL_WORD_OBJ, SERIAL_GACHA_APPEAL_WORD_TEXT};
    }
    return {GACHA_EXECUTE_BUTTON_PARENT, GACHA_EXECUTE_BUTTON,  GACHA_NAME,
            GACHA_NAME_REST_NUM,         GACHA_REST_NUM_TEXT,   GACHA_COST_ITEM_NUM_IMAGE,
            GACHA_COST_ITEM_NUM_TEXT,    GACHA_APPEAL_WORD_OBJ, GACHA_APPEAL_WORD_TEXT};
}

// What a draw costs

int AppMenuGacha::GetItemKind(const Gacha* row) {
    if (!row) return 0;
    return IsSale(row) ? row->limsale_consume_item_kind : row->consume_item_kind;
}

int AppMenuGacha::GetItemId(const Gacha* row) {
    if (!row) return 0;
    return IsSale(row) ? row->limsale_consume_item_id : row->consume_item_id;
}

int AppMenuGacha::GetItemAmount(const Gacha* row) {
    if (!row) return 0;
    return IsSale(row) ? row->limsale_consume_item_amount : row->consume_item_amount;
}

bool AppMenuGacha::IsSale(const Gacha* row) {
    return row && AppMenuGachaBase::IsSaleRunning(*row);
}

// A maximum below 1 means no limit. With a maximum of 3, two draws done leave 1 and the row stays
// enabled; after the third, 0 are left and it isn't.
bool AppMenuGacha::IsEnableGacha(const Gacha* row) {
    if (!row) return false;
    const AppMenuGachaList& list = AppMenuGachaList::GetInstance();
    const int max = list.GetGachaExecuteTimesMax(row->id);
    return max < 1 || max - list.GetGachaExecuteTimes(row->id) > 0;
}

// Counts the one kind that the row costs. For FreeGem that isn't all the player can spend, so
// callers add up both gem counts for that kind.
int AppMenuGacha::GetPossessionItemNum(const Gacha* row) {
    return AppMenuItemHelper::GetPossessionItemNum(static_cast<eItemKind>(GetItemKind(row)), GetItemId(row));
}

// 0 while there is no user data, so a price then counts as unpaid rather than failing.
int AppMenuGacha::GetFreeGemNum() {
    const auto user = AppUserDataHelper::GetUserData();
    return user ? user->free_gem_num : 0;
}

int AppMenuGacha::GetPaidGemNum() {
    const auto user = AppUserDataHelper::GetUserData();
    return user ? user->paid_gem_num : 0;
}

// InitImage keeps what this returns, and ReleaseImage hands it back under the same size.
Ref<Sprite> AppMenuGacha::GetItemIcon(const Gacha* row) {
    if (!row) return nullptr;
    return AppMenuIcon::GetItemIcon(static_cast<eItemKind>(GetItemKind(row)), GetItemId(row), eIconSize::S);
}

std::string AppMenuGacha::GetGachaName(const Gacha* row) {
    if (!row) return {};
    // One card has a text of its own; for 10 at once the serial text is filled in with "10".
    return row->num_at_once == 1 ? Msg(TEXT_SINGLE_NAME) : MsgWith(TEXT_SERIAL_NAME, std::to_string(row->num_at_once));
}

std::string AppMenuGacha::GetItemName(const Gacha* row) {
    if (!row) return {};
    // The regular cost names the item, also during a sale.
    return AppMenuItemHelper::GetItemName(const_cast<Gacha*>(row)->GetConsumeItemData());
}

// Setting up

void AppMenuGacha::InitFirst(const std::any& data) {
    // First half of the setup, before the menu has a gacha: settings, item data, flags, buttons
    // and the shared present window. MenuEndRelease undoes it.
    m_ignore_tap = false;
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    // Paired with UnloadUserItemDataList in MenuEndRelease.
    AppUserDataHelper::LoadUserItemDataList();
    // The flags exist from here to MenuEndRelease; code that may run outside that span checks
    // m_flag first.
    m_flag = std::make_unique<vqFlag>();
    m_select_gacha_master = nullptr;
    InitButtonEvent(MENU_BUTTON_PRI, false, Bind(this, &AppMenuGacha::OnSelectButtonLongPress));
    RegistButton(MENU_BUTTON_PRI);

    // The window is fetched once and reused until MenuEndRelease gives it back to the cache.
    if (!m_present_receive_window_obj) {
        m_present_receive_window_obj =
            AppShareCacheObject::Instance().GetObject(AppPresentReceiveWindow::BLUEPRINT_PATH);
        if (m_present_receive_window_obj) {
            m_present_receive_window_com = m_present_receive_window_obj->GetComponent<AppPresentReceiveWindow>();
            m_present_receive_window_obj->SetActive(false);
        }
    }
    // The content stays hidden until InitComponent has prices and buttons to show.
    SetShown(BASE_MENU_COM, false);
    InitFirstDerived();
    SetStatus(eStatusID::Standby);
    CallOnStandby(this);
}

void AppMenuGacha::RegistButton(int group) {
    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    // A button that the layout lacks is skipped; the others keep their ids, since these don't
    // depend on the order of registration.
    const auto regist = [&](const Ref<AppButton>& button, eButtonID id) {
        if (button) hub.RegistButton(group, ToInt(id), button->GetSceneObject());
    };
    if (GACHA_DETAIL_BUTTON) GACHA_DETAIL_BUTTON->GetSceneObject()->SetActive(true);
    regist(GACHA_DETAIL_BUTTON, eButtonID::GachaDetail);
    regist(GACHA_EXECUTE_BUTTON, eButtonID::GachaExecute);
    regist(SERIAL_GACHA_EXECUTE_BUTTON, eButtonID::SerialGachaExecute);
    regist(RIGHT_ARROW_BUTTON, eButtonID::RightArrow);
    regist(LEFT_ARROW_BUTTON, eButtonID::LeftArrow);
    regist(ADD_JEM_BUTTON, eButtonID::AddJem);
}

// Second half of the setup: finds the group's rows, takes the flags from them and opens the menu
// for input.
void AppMenuGacha::Initialize(const std::any& data, CallbackInfo callback) {
    m_ignore_tap = false;
    // An empty callback doesn't overwrite one that was set earlier.
    if (callback) SetSettingInfoCallback(callback);
    m_select_gacha_master = nullptr;
    if (m_flag) m_flag->Clear();
    // These three depend on each other in this order: the data brings the group id, the id finds
    // the rows, and the flags are read from the first row.
    SetInitInfo(data);
    InitGachaMaster();
    InitFlag();

    // The menu has one page, so its arrows lead nowhere, and the row of page marks has one mark, lit.
    if (m_page_image_list.empty() && PAGE_ICON_COM) {
        if (const Ref<SceneObject> icon = AppShareCacheObject::Instance().GetObject(PAGE_ICON)) {
            icon->SetActive(true);
            vqSceneObject::AddChild(PAGE_ICON_COM->GetSceneObject(), icon);
            // Kept so that MenuEndRelease can give the mark back, and so that a second Initialize
            // finds the list filled and adds no other.
            m_page_image_list.push_back(icon);
        }
        std::vector<Ref<Image>> marks;
        for (const Ref<SceneObject>& icon : m_page_image_list) marks.push_back(icon->GetComponent<Image>());
        PAGE_ICON_COM->SetList(std::move(marks));
        PAGE_ICON_COM->ChangePage(0);
    }
    // Held for the detail page, which RequestMasterDownload opens.
    m_banner_url = m_single_gacha_master ? m_single_gacha_master->url : std::string();
    InitializeDerived();
    // The numbers tell a derived menu where the flow stands: 0 here, 2 before the confirm window
    // shows, 1 when it is cancelled, 3 when it is accepted and 5 when the menu is back after a
    // draw.
    SendMessageForDerivedClass(0);
    // Presses count in Active alone, so the buttons stay dead while the tutorial is due. Execution
    // opens it, and closing it sets Active.
    SetStatus(AppMenuTutorialHelpPopup::IsDispYet(AppMenuTutorialHelpPopup::Id::Gacha) ? eStatusID::TutorialPopup
                                                                                       : eStatusID::Active);
    m_is_initialized = true;
    CallOnInitialized(this);
}

void AppMenuGacha::SetInitInfo(const std::any& data) {
    // Data of another type leaves the previous m_init_info, and so the previous group, in place.
    if (const auto* info = std::any_cast<stInitializeInfo>(&data)) m_init_info = *info;
}

void AppMenuGacha::InitGachaMaster() {
    // Both are cleared first, so an empty or missing list leaves no row of the group shown before.
    m_single_gacha_master = nullptr;
    m_serial_gacha_master = nullptr;
    const auto rows = AppMenuGachaList::GetInstance().GetGachaList(m_init_info.group_id);
    if (!rows || rows->GetCount() == 0) return;
    // The role comes from the position, not from num_at_once: the first row goes to the single
    // button, the second to the serial one, and further rows aren't used.
    m_single_gacha_master = rows->Item(0);
    if (rows->GetCount() > 1) m_serial_gacha_master = rows->Item(1);
}

void AppMenuGacha::InitFlag() {
    if (!m_flag || !m_single_gacha_master) return;
    // A snapshot of the sale as the menu was set up. The draw request sends it, and EndGachaResult
    // compares it with the state after the draw.
    m_flag->Set(0, eFlag::Sale, IsSale(m_single_gacha_master.get()));
    const int kind = GetCurrentKind(m_single_gacha_master.get());
    const bool gems = kind == ToInt(eItemKind::FreeGem);
    SetShown(GACHA_TICKET_POSSESSION_IMAGE, !gems);
    // Set for both kinds of gem; CheckSupportCardMaxOver allows more cards when it is.
    m_flag->Set(0, eFlag::Toll, gems || kind == ToInt(eItemKind::PaidGem));
}

// Shows the menu, at first and again after a draw. The icons must be loaded before InitComponent,
// which puts them on the price parts; after a draw they have to be loaded anew, because Hide
// released them.
void AppMenuGacha::Disp() {
    AppMenuHelper::ChangeMenuBG(AppBGComponent::eBgId::Pattern, AppBGComponent::eImageType::TronDiffer);
    InitImage();
    InitBannerImage(m_single_gacha_master.get());
    InitComponent();
    SetActive(true);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

// Also the callback that the production gets for taking the menu away, so the images aren't held
// while the result plays.
void AppMenuGacha::Hide() {
    SetActive(false);
    AppMenuReturnButton::Hide({});
    ReleaseImage();
}

// An icon that is already held is kept, so calling Disp twice doesn't take it twice. A missing row
// gives no icon.
void AppMenuGacha::InitImage() {
    if (!m_cost_item_image1) m_cost_item_image1 = GetItemIcon(m_single_gacha_master.get());
    if (!m_cost_item_image2) m_cost_item_image2 = GetItemIcon(m_serial_gacha_master.get());
}

void AppMenuGacha::InitBannerImage(const Gacha* row) {
    if (!m_banner_image && row && !row->resource_idstr.empty()) {
        // The name is remembered because the sprite must be released under the name it was taken
        // by.
        m_banner_name = row->resource_idstr;
        m_banner_image = AppAssetBundleSpriteCache::GetInstance().GetSprite(
            AppAssetBundleSpriteCache::eCategory::GachaBanner, m_banner_name, eIconSize::M);
    }
    // Set even when there is no sprite, so that an earlier banner doesn't remain.
    if (BANNER_IMAGE) BANNER_IMAGE->SetSprite(m_banner_image);
}

void AppMenuGacha::ReleaseBannerImage() {
    // Hide and MenuEndRelease both come here; the second finds nothing held and releases nothing.
    if (!m_banner_image) return;
    AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(AppAssetBundleSpriteCache::eCategory::GachaBanner,
                                                              m_banner_name, eIconSize::M);
    m_banner_image = nullptr;
}

void AppMenuGacha::ReleaseImage() {
    ReleaseBannerImage();
    // The icon is set to null in either case, so a repeated release does nothing and InitImage
    // loads it again.
    const auto release_icon = [](Ref<Sprite>& icon, const Gacha* row) {
        if (icon && row)
            AppMenuIcon::ReleaseItemIcon(static_cast<eItemKind>(GetItemKind(row)), GetItemId(row), eIconSize::S);
        icon = nullptr;
    };
    release_icon(m_cost_item_image1, m_single_gacha_master.get());
    release_icon(m_cost_item_image2, m_serial_gacha_master.get());
}

void AppMenuGacha::InitComponent() {
    SetCostItemComponent();
    SetShown(BASE_MENU_COM, true);
    InitLimitObject();
    InitSaleLimitObject(BANNER_SALE_LIMIT_OBJ, BANNER_SALE_LIMIT_TEXT);
    if (GACHA_TITLE && m_single_gacha_master) GACHA_TITLE->SetText(m_single_gacha_master->name, true);
    SetGemConsumeText();
}

void AppMenuGacha::SetGemConsumeText() {
    if (!GEM_CONSUME_TEXT) return;
    GEM_CONSUME_TEXT->SetText(Msg(TEXT_FREE_FIRST), true);
    // Only a cost of the FreeGem kind is paid from two stocks, so the note on which goes first is
    // hidden for the rest.
    SetShown(GEM_CONSUME_TEXT, GetCurrentKind(m_single_gacha_master.get()) == ToInt(eItemKind::FreeGem));
}

// The draw buttons

void AppMenuGacha::SetCostItemComponent() {
    const Gacha* single = IsEnableGacha(m_single_gacha_master.get()) ? m_single_gacha_master.get() : nullptr;
    SetButton1Component(single);
    SetPlayerItem1(single);
    SetCostItem1(single);
    const Gacha* serial = IsEnableGacha(m_serial_gacha_master.get()) ? m_serial_gacha_master.get() : nullptr;
    SetButton2Component(serial);
    SetCostItem2(serial);
}

void AppMenuGacha::SetButtonComponent(const Gacha* row, bool serial) {
    const DrawSet set = GetDrawSet(serial);
    // If a part it relies on is missing, the set is left as it is. The first button also needs
    // both parts for the draws left.
    if (!set.parent || !set.name || (!serial && (!set.name_rest_num || !set.rest_num_text))) return;
    set.parent->SetActive(row != nullptr);
    if (!row) return;

    const int id = ToInt(serial ? eButtonID::SerialGachaExecute : eButtonID::GachaExecute);
    AppButtonEventManager::Instance().ButtonStyleEvent().SetStyleButtonModeEnable(
        false, MENU_BUTTON_PRI, id, AppButtonStyleEvent::eButtonMode::Positive, true, true, true);

    const AppMenuGachaList& list = AppMenuGachaList::GetInstance();
    const int max = list.GetGachaExecuteTimesMax(row->id);
    const bool limited = max >= 1;
    // There are two name parts, with and without the draws left beside them, and just one is
    // shown. Both are switched each time, as a row can differ from the one shown before.
    SetShown(set.name, !limited);
    SetShown(set.name_rest_num, limited);
    SetShown(set.rest_num_text, limited);
    if (!limited) {
        set.name->SetText(GetGachaName(row), true);
    } else {
        // The serial set may do without the draws left: it needs only its parent and its name.
        const int rest = std::max(0, max - list.GetGachaExecuteTimes(row->id));
        if (set.name_rest_num) set.name_rest_num->SetText(GetGachaName(row), true);
        if (set.rest_num_text) {
            // "Ends in 1 draw", "Ends in 3 draws": our texts have no plural forms, so one draw has its own.
            const int unit = rest == 1 ? TEXT_REST_UNIT_ONE : TEXT_REST_UNIT;
            set.rest_num_text->SetText({Msg(TEXT_REST_LABEL), std::to_string(rest), Msg(unit)});
            set.rest_num_text->ReflectSetting();
        }
    }
    // An empty description hides the appeal bubble instead of showing it blank.
    const bool appeal = !row->description.empty();
    SetShown(set.appeal_word_obj, appeal);
    if (appeal && set.appeal_word_text) set.appeal_word_text->SetText(row->description, true);
}

void AppMenuGacha::SetPlayerItem1(const Gacha* row) {
    SetShown(GACHA_GEM_POSSESSION_IMAGE, row != nullptr);
    SetShown(GACHA_GEM_POSSESSION_TEXT, row != nullptr);
    if (!row) return;
    // Uses the first row's icon, which InitImage must have loaded by now.
    if (GACHA_GEM_POSSESSION_IMAGE) GACHA_GEM_POSSESSION_IMAGE->SetSprite(m_cost_item_image1);
    if (GACHA_GEM_POSSESSION_TEXT) GACHA_GEM_POSSESSION_TEXT->SetText(GetPossessionNumText(row), true);
    // Paid gems are named as such even while a sale asks for others.
    SetShown(GACHA_PAID_TEXT, row->consume_item_kind == ToInt(eItemKind::PaidGem));
}

// Price and icon of one button; a null row hides both parts, so a used-up draw shows no cost.
void AppMenuGacha::SetCostItem(const Gacha* row, bool serial) {
    const DrawSet set = GetDrawSet(serial);
    SetShown(set.cost_item_num_image, row != nullptr);
    SetShown(set.cost_item_num_text, row != nullptr);
    if (!row) return;
    if (set.cost_item_num_image) set.cost_item_num_image->SetSprite(serial ? m_cost_item_image2 : m_cost_item_image1);
    if (set.cost_item_num_text) set.cost_item_num_text->SetText(GetCostItemNumText(row), true);
}

// For FreeGem the sum of both stocks is shown, as both can pay: 200 paid and 50 free gems appear
// as 250. Other kinds, PaidGem among them, show their own count.
std::string AppMenuGacha::GetPossessionNumText(const Gacha* row) {
    if (!row) return {};
    const int kind = GetCurrentKind(row);
    if (kind == ToInt(eItemKind::FreeGem)) {
        return AppMenuHelper::NumFormatItem(eItemKind::FreeGem, GetPaidGemNum() + GetFreeGemNum());
    }
    return AppMenuHelper::NumFormatItem(static_cast<eItemKind>(kind), GetPossessionItemNum(row));
}

std::string AppMenuGacha::GetCostItemNumText(const Gacha* row) {
    if (!row) return {};
    return AppMenuHelper::NumFormatItem(static_cast<eItemKind>(GetCurrentKind(row)), GetItemAmount(row));
}

void AppMenuGacha::InitLimitObject() {
    if (!TIME_LIMIT_OBJ || !SALE_LIMIT_OBJ || GACHA_LIMIT_TEXT.empty() || !m_single_gacha_master) return;
    // Goes by the stored flag, so the limit shown belongs to the sale found when the menu was set
    // up.
    const bool sale = m_flag && m_flag->Check(eFlag::Sale);
    TIME_LIMIT_OBJ->SetActive(sale);
    SALE_LIMIT_OBJ->SetActive(sale);
    if (!sale) return;
    const std::vector<std::string> parts = AppMenuHelper::GetEndDateTextList(m_single_gacha_master->limsale_end_date);
    // Stops at the shorter of the two lists, so neither a spare text part nor a spare piece of the
    // date is read past its end.
    for (size_t i = 0; i < GACHA_LIMIT_TEXT.size() && i < parts.size(); ++i) {
        if (GACHA_LIMIT_TEXT[i]) GACHA_LIMIT_TEXT[i]->SetText(parts[i], true);
    }
}

void AppMenuGacha::InitSaleLimitObject(Ref<SceneObject> obj, Ref<vqGui::AppTextComponent> text) {
    if (!obj || !m_single_gacha_master) return;
    // Types ordered before EndDate have no end to show; the comparison relies on the order of that
    // enum.
    if (m_single_gacha_master->start_end_date_type < ToInt(AppDataConst::eStartEndDateType::EndDate)) {
        obj->SetActive(false);
        return;
    }
    obj->SetActive(true);
    std::string joined;
    for (const std::string& part : AppMenuHelper::GetEndDateTextList(m_single_gacha_master->end_date)) {
        joined += part + " ";
    }
    if (text) text->SetText(joined, true);
}

// Pressing a button

void AppMenuGacha::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    // Anything but Active means that a window, the tutorial or a result is in front, and the press
    // is dropped.
    if (GetStatus() != eStatusID::Active) return;
    const auto id = static_cast<eButtonID>(info.priority);
    if (id == eButtonID::GachaDetail) return RequestMasterDownload();

    std::shared_ptr<Gacha> row;
    Ref<Sprite> sprite;
    bool serial = false;
    if (id == eButtonID::GachaExecute) {
        row = m_single_gacha_master;
        sprite = m_cost_item_image1;
    } else if (id == eButtonID::SerialGachaExecute) {
        row = m_serial_gacha_master;
        sprite = m_cost_item_image2;
        serial = true;
    } else {
        return;
    }
    if (!row) return;

    // Storage comes before the price, so a player with too many cards is told so first, whether or
    // not the draw could be paid.
    if (CheckSupportCardMaxOver()) {
        AppMemoryLimitOverWindow::GetInstance().Show(AppMemoryLimitOverWindow::eType::Gacha);
        return;
    }
    if (!IsEnoughCostItem(row.get())) return OpenCostItemNothingWindow(row, sprite);
    OpenGachaConfirmWindow(row, sprite, serial);
}

// True when the player holds too many support cards to draw. Missing user data or an empty card
// list counts as room enough.
bool AppMenuGacha::CheckSupportCardMaxOver() {
    const auto user = AppUserDataHelper::GetUserData();
    const auto cards = AppUserDataHelper::GetUserSupportCardDataList();
    if (!user || cards.Length() == 0) return false;
    int limit = user->support_card_num_max;
    // A draw for gems may take the storage past its limit, by so much.
    if (m_flag && m_flag->Check(eFlag::Toll))
        limit += AppConstantContainer::GetInstance().GetConstIntValue("support_card_ext_num");
    // Being exactly at the limit still allows a draw. If support_card_num_max is 100 and the
    // constant is 20, a draw for gems goes ahead with 120 cards and stops at 121; a draw for a
    // ticket stops at 101.
    return cards.Length() > limit;
}

bool AppMenuGacha::IsEnoughCostItem(const Gacha* row) {
    // A FreeGem price may be met from both stocks: 100 free and 200 paid gems cover a cost of 300.
    // A PaidGem price counts only what GetPossessionItemNum gives for that kind.
    const int owned = GetCurrentKind(row) == ToInt(eItemKind::FreeGem) ? GetFreeGemNum() + GetPaidGemNum()
                                                                       : GetPossessionItemNum(row);
    return owned >= GetItemAmount(row);
}

// Fetches a window once and keeps it in the member passed by reference, inactive until it is
// shown. Null if the object or its component can't be had; the callers then return with the status
// still Active.
Ref<AppMenuGachaWindow> AppMenuGacha::TakeWindow(Ref<SceneObject>& object, std::string_view path) {
    if (!object) {
        object = AppShareCacheObject::Instance().GetObject(path);
        if (object) object->SetActive(false);
    }
    return object ? object->GetComponent<AppMenuGachaWindow>() : nullptr;
}

AppMenuGachaWindow::stSettingInfo AppMenuGacha::GetGachaWindowSettingInfo(const Gacha* row, Ref<Sprite> sprite,
                                                                          bool /*serial*/) {
    AppMenuGachaWindow::stSettingInfo info;
    const int cost = GetItemAmount(row);
    if (GetCurrentKind(row) == ToInt(eItemKind::FreeGem)) {
        const int free = GetFreeGemNum();
        const int paid = GetPaidGemNum();
        // The sign tells which stock pays. With a cost of 300, 100 free and 500 paid gems give
        // -200: free falls to 0 and paid to 300. With 400 free, 100 remain and paid stays at 500.
        // This counts on IsEnoughCostItem having passed; otherwise the paid number would fall
        // below 0.
        const int rest = free - cost; // free gems go first
        const auto gems = [](int num) { return AppMenuHelper::NumFormatItem(eItemKind::FreeGem, num); };
        info.message = MsgWith(TEXT_CONFIRM, Msg(TEXT_GEMS));
        info.title_list = {MsgWith(TEXT_COST_TITLE, Msg(TEXT_PAID_GEMS)),
                           MsgWith(TEXT_COST_TITLE, Msg(TEXT_FREE_GEMS))};
        info.cost_icon_list = {sprite, sprite, sprite, sprite};
        // Two numbers for each title, before and after the draw, in the order of title_list: paid
        // first, then free.
        info.cost_text_list = {gems(paid), gems(rest <= 0 ? paid + rest : paid), gems(free), gems(std::max(rest, 0))};
        info.hide = false;
    } else {
        const auto kind = static_cast<eItemKind>(GetCurrentKind(row));
        const int owned = GetPossessionItemNum(row);
        const std::string name = GetItemName(row);
        info.message = MsgWith(TEXT_CONFIRM, name);
        info.title_list = {name};
        info.cost_icon_list = {sprite, sprite};
        // A single stock, so one title with its count before and after: 5 tickets at a cost of 1
        // read 5 and 4.
        info.cost_text_list = {AppMenuHelper::NumFormatItem(kind, owned),
                               AppMenuHelper::NumFormatItem(kind, owned - cost)};
        info.hide = true;
    }
    info.button_enable = true;
    return info;
}

void AppMenuGacha::OpenGachaConfirmWindow(const std::shared_ptr<Gacha>& row, Ref<Sprite> sprite, bool serial) {
    m_gacha_confirm_wnd_com = TakeWindow(m_gacha_confirm_wnd_obj, CONFIRM_WINDOW);
    if (!m_gacha_confirm_wnd_com) return;
    // Sent only once the window is at hand, so a derived menu isn't told of one that doesn't open.
    SendMessageForDerivedClass(2);
    // The draw starts later, from a callback without arguments, so the chosen row has to wait in
    // the member.
    m_select_gacha_master = row;
    m_gacha_confirm_wnd_com->Show(GetGachaWindowSettingInfo(row.get(), sprite, serial),
                                  Bind(this, &AppMenuGacha::CloseGachaConfirmWindow));
    SetStatus(eStatusID::ConfirmWindow);
}

void AppMenuGacha::CloseGachaConfirmWindow(int id) {
    // Set before the window is looked at, so that the menu takes input again on every way out of
    // here.
    SetStatus(eStatusID::Active);
    if (!m_gacha_confirm_wnd_com) return;
    if (id == ToInt(AppMenuGachaWindow::eButtonID::BtnList)) {
        SendMessageForDerivedClass(3);
        // The request is the callback of Hide, so it belongs to the end of the window's closing
        // and not to the press.
        m_gacha_confirm_wnd_com->Hide(Bind(this, &AppMenuGacha::ExecuteGacha));
        return;
    }
    SendMessageForDerivedClass(1);
    m_gacha_confirm_wnd_com->Hide();
}

void AppMenuGacha::OpenCostItemNothingWindow(const std::shared_ptr<Gacha>& row, Ref<Sprite> sprite) {
    m_cost_item_nothing_wnd_com = TakeWindow(m_cost_item_nothing_wnd_obj, NOTHING_WINDOW);
    if (!m_cost_item_nothing_wnd_com) return;

    AppMenuGachaWindow::stSettingInfo info;
    const int kind = GetCurrentKind(row.get());
    const std::string name = GetItemName(row.get());
    const std::string item_title = MsgWith(TEXT_COST_TITLE, name);
    // The window's button leads to the gem shop, so it is enabled for the two gem kinds, which can
    // be bought there, and disabled for gold and tickets.
    switch (static_cast<eItemKind>(kind)) {
        case eItemKind::PaidGem:
            info = {.message = Msg(TEXT_GEMS_SHORT),
                    .title_list = {item_title},
                    .cost_icon_list = {sprite},
                    .cost_text_list = {std::to_string(GetPaidGemNum())},
                    .button_enable = true,
                    .hide = true};
            break;
        // Both stocks are listed, since together they were too few.
        case eItemKind::FreeGem:
            info = {.message = Msg(TEXT_GEMS_SHORT),
                    .title_list = {MsgWith(TEXT_COST_TITLE, Msg(TEXT_PAID_GEMS)),
                                   MsgWith(TEXT_COST_TITLE, Msg(TEXT_FREE_GEMS))},
                    .cost_icon_list = {sprite, sprite},
                    .cost_text_list = {std::to_string(GetPaidGemNum()), std::to_string(GetFreeGemNum())},
                    .button_enable = true,
                    .hide = false};
            break;
        case eItemKind::Gold:
        case eItemKind::GachaTicket:
        case eItemKind::BattleTicket:
            info = {.message = MsgWith(TEXT_ITEM_SHORT, name),
                    .title_list = {item_title},
                    .cost_icon_list = {sprite},
                    .cost_text_list = {GetPossessionNumText(row.get())},
                    .button_enable = false,
                    .hide = true};
            break;
        // For any other kind the window opens without text, and its button is disabled.
        default: info = {.button_enable = false, .hide = false}; break;
    }
    m_cost_item_nothing_wnd_com->Show(std::move(info), Bind(this, &AppMenuGacha::CloseCostItemNothingWindow));
    SetStatus(eStatusID::NotEnougthWindow);
}

void AppMenuGacha::CloseCostItemNothingWindow(int id) {
    SetStatus(eStatusID::Active);
    if (!m_cost_item_nothing_wnd_com) return;
    if (id == ToInt(AppMenuGachaWindow::eButtonID::BtnList)) {
        // The shop opens from the callback of Hide, not over a window that is still closing.
        m_cost_item_nothing_wnd_com->Hide(Bind(this, [] { Shop::AppGemShop::Show(); }));
        return;
    }
    m_cost_item_nothing_wnd_com->Hide();
}

// The draw

void AppMenuGacha::ExecuteGacha() {
    RequestExecuteGacha(m_select_gacha_master);
}

void AppMenuGacha::RequestExecuteGacha(const std::shared_ptr<Gacha>& row) {
    if (!row) return;
    // One request at a time: the earlier flow is released before a new one is made. The exchange
    // empties the member first, so nothing that runs during Release can find the old flow there.
    if (const auto previous = std::exchange(m_http_request_gacha_execute_flow, nullptr)) previous->Release();
    m_http_request_gacha_execute_flow = Make<AppMenuHttpReqGachaExecuteFlow>();
    // The count is the same for both buttons; the row's id says which draw it is. The sale state
    // sent is the one the menu was set up with.
    m_http_request_gacha_execute_flow->Request(Bind(this, &AppMenuGacha::RequestExecuteGachaSuccess),
                                               Bind(this, &AppMenuGacha::RequestExecuteGachaError), row->id,
                                               SINGLE_GAHCA_COUNT, m_flag && m_flag->Check(eFlag::Sale));
}

void AppMenuGacha::RequestExecuteGachaSuccess(const std::string&, const std::any&) {
    AppMenuGachaList& list = AppMenuGachaList::GetInstance();
    // Just rows with a limit are counted. The count goes up here, on the client, because
    // EndGachaResult and the draws left read it before the list is fetched again.
    if (m_select_gacha_master && list.GetGachaExecuteTimesMax(m_select_gacha_master->id) > 0) {
        list.AddGachaExecuteTimes(m_select_gacha_master->id, 1);
        AppMenuGachaEventManager::GetInstance().Initialize();
        AppSideMenu::UpdateGachaBatch();
    }
    // The flow isn't released yet: OnTouchEnd still needs its bonuses, and Execution lets it go
    // when the result is over.
    StartEffectAnimation(m_http_request_gacha_execute_flow ? m_http_request_gacha_execute_flow->GetGachaResult()
                                                           : Rows<AppGachaResultData>(),
                         true);
}

// Other error types change nothing here; the status has been Active since the confirm window
// closed, so the player can press again.
void AppMenuGacha::RequestExecuteGachaError(const std::string&, const std::any&) {
    if (!m_http_request_gacha_execute_flow) return;
    const eErrTypeID type = m_http_request_gacha_execute_flow->GetErrorType();
    if (type == eErrTypeID::ChangeTitleRoom) {
        AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::Title);
    } else if (type == eErrTypeID::Normal) {
        TransGachaListMenu();
    }
}

void AppMenuGacha::StartEffectAnimation(const Rows<AppGachaResultData>& results, bool use_fade) {
    // The background must be noted before the production starts, as ReleaseGachaEffect puts it
    // back afterwards.
    m_production_before_bg_id = AppBGComponent::GetActiveBgId();
    m_production_before_bg_image = AppBGComponent::GetActiveBgImageType();
    std::vector<std::shared_ptr<AppGachaResultData>> cards;
    for (const auto& result : results) cards.push_back(result);
    m_production_controller = App2DAnimSeq::AppRootObjectCache::GetController<AppGachaProductionSectionController>();
    m_production_controller->Initialize();
    // Hide is passed in for the production to call, so the menu isn't taken away here;
    // OnEffectEnded follows when the show is over.
    m_production_controller->Start(Bind(this, &AppMenuGacha::Hide), Bind(this, &AppMenuGacha::OnEffectEnded), cards,
                                   use_fade);
    SetStatus(eStatusID::ProductionActive);
}

// The result now waits for a touch. The input is made for this wait alone and disposed of in
// ReleaseInput.
void AppMenuGacha::OnEffectEnded() {
    if (!m_input) {
        m_input = Make<AppInput>(INPUT_PRIORITY, INPUT_PAUSE_LEVEL);
        m_input->OnTouchEnd = Bind(this, &AppMenuGacha::OnTouchEnd);
    }
    // Cleared before the wait begins; left on from before, it would make Execution end the result
    // at once.
    if (m_flag) m_flag->Off(eFlag::InputReception);
    SetStatus(eStatusID::ProductionResultWait);
    AppApplicationManager::RegistBackKeyCallback(AppBackKey::eProcessPriId::Menu,
                                                 Bind(this, &AppMenuGacha::OnBackkeyTaped));
}

bool AppMenuGacha::OnBackkeyTaped() {
    // The back key counts as a touch, and as OnTouchEnd ignores its arguments, any position will
    // do.
    OnTouchEnd(0, {0, 0});
    return true;
}

void AppMenuGacha::OnTouchEnd(int, Vector2) {
    // m_ignore_tap is on while the present window is open, so a touch there doesn't open it again
    // or end the result behind it.
    if (m_ignore_tap || GetStatus() != eStatusID::ProductionResultWait) return;
    Vexa::AudioManager::PlaySE(Vexa::AudioManager::eSE::DecideLv1);

    const auto& bonuses = m_http_request_gacha_execute_flow ? m_http_request_gacha_execute_flow->GetGachaBonus()
                                                            : Rows<AppGachaBonusData>();
    // With bonuses the present window comes first, and the flag that ends the result is raised by
    // OnPresentWindowClosed. Without them, or without the window, it is raised below straight
    // away.
    if (bonuses && bonuses.Length() > 0 && m_present_receive_window_com) {
        m_ignore_tap = true;
        std::vector<std::shared_ptr<AppItemData>> items;
        for (const auto& bonus : bonuses) {
            if (bonus) items.push_back(bonus->m_item_data);
        }
        m_present_receive_window_com->Initialize({.item_data_list = AppItemList(items),
                                                  .title = Msg(TEXT_BONUS_TITLE),
                                                  .message = Msg(TEXT_BONUS_MESSAGE),
                                                  .close_msg = Msg(TEXT_OK),
                                                  .on_closed = Bind(this, &AppMenuGacha::OnPresentWindowClosed)});
        return;
    }
    // The touch itself restores nothing; it just raises the flag, and Execution does the work on
    // its next run.
    if (m_flag) m_flag->On(eFlag::InputReception);
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::Menu);
}

void AppMenuGacha::OnPresentWindowClosed() {
    // Ends the wait as a touch without bonuses does, and lets touches count again for the next
    // draw.
    if (m_flag) m_flag->On(eFlag::InputReception);
    m_ignore_tap = false;
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::Menu);
}

void AppMenuGacha::Execution() {
    AppScriptBaseMenuExtend::Execution();
    switch (GetStatus()) {
        case eStatusID::TutorialPopup:
            // Asked for again on every run until the callback has moved the status on to Active.
            AppMenuTutorialHelpPopup::GetInstance().OpenTutorialHelpPopupIfEnabled(
                AppMenuTutorialHelpPopup::Id::Gacha, Bind(this, [this] { SetStatus(eStatusID::Active); }), true);
            break;
        case eStatusID::ProductionResultWait:
            if (!m_flag || !m_flag->Check(eFlag::InputReception)) break;
            AppFilterControl::HideFrontFilter(AppFilterControl::eFrontFilterFlgID::ChangeMenu);
            // Must come before the flow is released and the status changes, while the selected row
            // is still known.
            EndGachaResult();
            ReleaseInput();
            m_flag->Off(eFlag::InputReception);
            // EndGachaResult may have sent the player to the gacha list and the status may have
            // changed with it, so Active is set only if the menu is still waiting.
            if (GetStatus() == eStatusID::ProductionResultWait) SetStatus(eStatusID::Active);
            if (const auto flow = std::exchange(m_http_request_gacha_execute_flow, nullptr)) flow->Release();
            break;
        default: break;
    }
    // Refreshed on every run, so gems bought or received while the menu is open show without a
    // signal.
    if (GACHA_GEM_POSSESSION_TEXT && m_single_gacha_master)
        GACHA_GEM_POSSESSION_TEXT->SetText(GetPossessionNumText(m_single_gacha_master.get()), true);
}

// Decides what follows a result: back to the gacha list if the drawn row is used up or the gacha's
// state has changed, otherwise the same menu with fresh numbers.
void AppMenuGacha::EndGachaResult() {
    const AppMenuGachaList& list = AppMenuGachaList::GetInstance();
    if (m_select_gacha_master) {
        const int max = list.GetGachaExecuteTimesMax(m_select_gacha_master->id);
        // With a maximum of 1 and one draw done, 0 are left and the menu is left too. A row
        // without a limit has a maximum of 0 and doesn't get this far.
        if (max > 0 && max - list.GetGachaExecuteTimes(m_select_gacha_master->id) < 1) return TransGachaListMenu();
    }
    m_select_gacha_master = nullptr;
    if (!m_single_gacha_master) return;
    // The Sale flag holds the state before the draw. If that is out of date, so are the prices on
    // the buttons, and the list is loaded anew.
    if (AppMenuGachaBase::IsChangeGachaState(*m_single_gacha_master, m_flag && m_flag->Check(eFlag::Sale)))
        return TransGachaListMenu();

    Disp();
    // Has to follow Disp, which sets the menus' pattern background; this puts back the one noted
    // before the production.
    ReleaseGachaEffect();
    Vexa::AudioManager::PlayBGM(Vexa::AudioManager::eBGM::Home);
    SetCostItemComponent();
    SendMessageForDerivedClass(5);
}

void AppMenuGacha::ReleaseGachaEffect() {
    AppMenuHelper::ChangeMenuBG(m_production_before_bg_id, m_production_before_bg_image);
    AppSideMenu::ShowMenu(AppSideMenu::eDispMode::Normal, true, false);
    ReleaseController();
}

void AppMenuGacha::ReleaseController() {
    // The member is emptied before the release, so a second call, such as the one from
    // MenuEndRelease, finds nothing to do.
    if (const auto controller = std::exchange(m_production_controller, nullptr)) controller->Release();
}

void AppMenuGacha::TransGachaListMenu() {
    AppRoomManager::GetInstance().ChangeOrReenterRoom(AppRoomManager::eRoomId::Gacha, "AppSideMenu");
}

void AppMenuGacha::ReleaseInput() {
    // Null unless a result was waiting for a touch, so this can be called on any way out.
    if (const auto input = std::exchange(m_input, nullptr)) input->Dispose();
}

// The detail page

void AppMenuGacha::RequestMasterDownload() {
    if (!m_req_master_dl) m_req_master_dl = Make<AppMenuReqHttpMasterDL>();
    const auto on_end = [this](const std::string&, const std::any&) {
        const Ref<AppWebViewPopup> page = AppWebView::GetWebViewComponent();
        if (!page) return;
        page->Show(AppLocalDbUtil::GetCustomUrl(m_banner_url), {}, AppPopupBase::eFilterType::Alpha,
                   AppUIHelper::eRectTransformType::StretchFill, {});
    };
    const auto on_error = [](const std::string& code, const std::any&) {
        const auto type = AppHttpResult::GetLocalState(code);
        // Two kinds of error lead back to the title; after others the player stays in the menu
        // without the page.
        if (type == AppHttpResult::eCtrlType::ComReqErrToTitle || type == AppHttpResult::eCtrlType::InnerResToTitle)
            AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::Title);
    };
    m_req_master_dl->RequestMasterDownload(AppTableNameDef::MASTER_CONSTANT, Bind(this, on_end), Bind(this, on_error),
                                           true);
}

// Back and leaving

bool AppMenuGacha::OnBackMenu() {
    switch (GetStatus()) {
        case eStatusID::NotEnougthWindow:
            CloseCostItemNothingWindow(ToInt(AppMenuGachaWindow::eButtonID::Close));
            return true;
        case eStatusID::ConfirmWindow:
            CloseGachaConfirmWindow(ToInt(AppMenuGachaWindow::eButtonID::Close));
            return true;
        default: return IsActiveInput() && CallOnSelBackEnd(this, {});
    }
}

void AppMenuGacha::MenuEndRelease() {
    AppScriptBaseMenuExtend::MenuEndRelease();
    AppShareCacheObject& cache = AppShareCacheObject::Instance();
    // The list is emptied by the exchange before its marks are deleted, so no deleted mark stays
    // in it and the next Initialize makes a new one.
    for (const Ref<SceneObject>& icon : std::exchange(m_page_image_list, {})) cache.DeleteObject(icon);
    if (PAGE_ICON_COM) PAGE_ICON_COM->SetList({});
    const auto release_window = [&](Ref<SceneObject>& object, Ref<AppMenuGachaWindow>& window) {
        // The window is released before its object is deleted, because the component belongs to
        // that object.
        if (window) window->Release();
        if (object) cache.DeleteObject(object);
        object = nullptr;
        window = nullptr;
    };
    release_window(m_gacha_confirm_wnd_obj, m_gacha_confirm_wnd_com);
    release_window(m_cost_item_nothing_wnd_obj, m_cost_item_nothing_wnd_com);
    m_select_gacha_master = nullptr;
    if (const auto flow = std::exchange(m_http_request_gacha_execute_flow, nullptr)) flow->Release();
    if (m_flag) m_flag->Clear();
    m_flag = nullptr;
    AppButtonEventManager::Instance().DeleteGroup(MENU_BUTTON_PRI);
    // Needs the two rows, which name the icons to give back; they are still set at this point.
    ReleaseImage();
    AppUserDataHelper::UnloadUserItemDataList();
    MenuEndReleaseDerived();
    SetStatus(eStatusID::Invalid);
    SetMenuStatusID(eMenuStatusID::Invalid);
    // The menu can be left in the middle of a production, so its controller and input are let go
    // here as well.
    ReleaseGachaEffect();
    ReleaseInput();
    if (m_present_receive_window_com) m_present_receive_window_com->Release();
    if (m_present_receive_window_obj) cache.DeleteObject(m_present_receive_window_obj);
    m_present_receive_window_obj = nullptr;
    m_present_receive_window_com = nullptr;
    m_ignore_tap = false;
}
