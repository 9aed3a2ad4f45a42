/*
 * Asks the player to confirm a sale of support cards, and which rarity to pick automatically.
 * AppMenuSupportCardSellCheck owns one confirmation window and reuses it for up to three
 * questions: the sale with its proceeds, the special cards among the picks, and gold or medals
 * above their caps. A Yes leads to the next step once the window has closed, and a warning with
 * nothing to say is passed over. After the last step the start callback runs, while a refusal runs
 * the end callback. Initialize has to come before Start, since it makes the window and the list of
 * steps. The automatic pick's window stands apart from this chain and hands the id of the pressed
 * button to its caller.
 */
#include "menus/supportcard/AppMenuSupportCardSellWindows.h"

#include <algorithm>

#include "app/helper/MenuLists.h"
#include "app/helper/MenuTexts.h"
#include "base/Format.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "menus/supportcard/AppMenuSupportCardSimpleIcon.h"
#include "menus/supportcard/AppSupportCardDetailData.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/icon/AppMenuItemManager.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuSupportCardSellWindow);
REGISTER_TYPE(AppMenuSupportCardSellAutoSelectWindow);

namespace {

using Window = AppMenuSupportCardSellWindow;
using eDispType = Window::eDispType;
using AppDataConst::eItemKind;

// The id under which CheckOverFlow asks for the number of medals the player already holds.
constexpr int RARE_MEDAL_ID = 6001;

// The wording of the warnings is the game's own, in its first language.
constexpr char CONTAINS_TOP[] = "選択中のメモリーに";
constexpr char CONTAINS_MIDDLE[] = "{0}が含まれています!";
constexpr char OVER_TOP[] = "売却をすると{0}が\n所持上限を超過します。";
constexpr char OVER_MIDDLE[] = "超過した{0}は消失します。";
constexpr char SURE[] = "本当に売却してもよろしいですか？";
// The three card names end in a line break, so that several of them stack one per line and the
// rest of CONTAINS_MIDDLE starts on a fresh line. The currency names have none, because they stand
// inside a sentence.
constexpr char NAME_STRENGTH[] = "強化中のサポートメモリー\n";
constexpr char NAME_LIMIT_BREAK[] = "限界突破しているサポートメモリー\n";
constexpr char NAME_RARE[] = "★３のサポートメモリー\n";
constexpr char NAME_GOLD[] = "ゴールド";
constexpr char NAME_MEDAL[] = "ルミナメダル";
constexpr char NAME_AND[] = "と";

void SetActiveIfAny(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

int GetTotalRareMedal(const AppUserDataUtil::AppSellData& sale) {
    return AppMenuHelper::GetTotalRareMedal(sale.m_item_list);
}

} // namespace

// The confirmation window

void Window::Describe(Fields<Window>& fields) {
    // The members registered here may stay unset, so the methods below test the ones they use
    // first.
    fields.Inherit<AppPopupBase>();
    fields.Add("TITLE_TEXT", &Window::TITLE_TEXT);
    fields.Add("ROOT_SIZE_FITTER", &Window::ROOT_SIZE_FITTER);
    fields.Add("MESSAGE_SIZE_FITTER", &Window::MESSAGE_SIZE_FITTER);
    fields.Add("TOP_MESSAGE_TEXT", &Window::TOP_MESSAGE_TEXT);
    fields.Add("MIDDLE_MESSAGE_TEXT", &Window::MIDDLE_MESSAGE_TEXT);
    fields.Add("BOTTOM_MESSAGE_TEXT", &Window::BOTTOM_MESSAGE_TEXT);
    fields.Add("ICON_GRID_LAYOUT", &Window::ICON_GRID_LAYOUT);
    fields.Add("GOLD_NUM_TEXT", &Window::GOLD_NUM_TEXT);
    fields.Add("MEDAL_NUM_TEXT", &Window::MEDAL_NUM_TEXT);
    fields.Add("NO_BUTTON", &Window::NO_BUTTON);
    fields.Add("YES_BUTTON", &Window::YES_BUTTON);
    fields.Add("TITLE_OBJ_PARENT", &Window::TITLE_OBJ_PARENT);
    fields.Add("ICON_OBJ_PARENT", &Window::ICON_OBJ_PARENT);
    fields.Add("MESSAGE_OBJ_PARENT", &Window::MESSAGE_OBJ_PARENT);
    fields.Add("ITEM_OBJ_PARENT", &Window::ITEM_OBJ_PARENT);
    fields.Add("LEFT_BUTTON_POS", &Window::LEFT_BUTTON_POS);
    fields.Add("RIGHT_BUTTON_POS", &Window::RIGHT_BUTTON_POS);
}

void Window::Initialize() {
    // Both places are read once, before anything has moved. InitButtons moves these same objects,
    // so reading them again at a later Show could take exchanged places for the original ones.
    if (LEFT_BUTTON_POS) m_left_button_pos = vqSceneObject::GetLocalPosition(LEFT_BUTTON_POS);
    if (RIGHT_BUTTON_POS) m_right_button_pos = vqSceneObject::GetLocalPosition(RIGHT_BUTTON_POS);
    SetAreasActive(false);
    if (!m_flag) m_flag = std::make_unique<vqFlag>();
}

void Window::SetAreasActive(bool active) {
    SetActiveIfAny(TITLE_OBJ_PARENT, active);
    SetActiveIfAny(ICON_OBJ_PARENT, active);
    SetActiveIfAny(MESSAGE_OBJ_PARENT, active);
    SetActiveIfAny(ITEM_OBJ_PARENT, active);
}

// Sets the window up anew from info, since the same window serves every question of the chain. The
// areas, texts and buttons are settled before the window is made active and its opening starts.
void Window::Show(stSettingInfo info, OnAnswer callback) {
    m_info = std::move(info);
    m_callback = std::move(callback);
    // Release drops the flags, so they are made again here if needed.
    if (!m_flag) m_flag = std::make_unique<vqFlag>();
    // Without this the kinds of the previous question would remain: after the sale's own window, a
    // warning would still count as Icon and show the gold and medal area.
    m_flag->Clear();
    for (const eDispType type : m_info.disp_type) m_flag->On(type);

    SetActiveIfAny(TITLE_OBJ_PARENT, m_flag->Check(eDispType::Title));
    SetMessageText();
    const bool has_icons = m_flag->Check(eDispType::Icon);
    // The area with the proceeds has no kind of its own and follows Icon, so gold_num and
    // medal_num are only used together with it.
    SetActiveIfAny(ITEM_OBJ_PARENT, has_icons);
    if (has_icons) {
        if (GOLD_NUM_TEXT) GOLD_NUM_TEXT->SetText(m_info.gold_num);
        if (MEDAL_NUM_TEXT) MEDAL_NUM_TEXT->SetText(m_info.medal_num);
    }
    InitButtons();
    InitIcons();
    SetActive(true);
    AppPopupBase::Show(eFilterType::Alpha, eRectTransformType::Center);
}

// Gives the top, middle and bottom lines. The order of the tests below sets the order of the
// names, whatever the order in types: with MsgRare before MsgStrength, the strengthened cards are
// still named first. Without a message kind all three lines stay empty.
std::array<std::string, 3> Window::GetMessageTexts(const std::vector<eDispType>& types) {
    std::array<std::string, 3> texts;
    std::string names;
    const auto has = [&](eDispType type) { return std::ranges::find(types, type) != types.end(); };
    // Each later kind writes all three lines anew, with every name gathered so far.
    if (has(eDispType::MsgStrength)) {
        names += NAME_STRENGTH;
        texts = {CONTAINS_TOP, Format(CONTAINS_MIDDLE, names), SURE};
    }
    if (has(eDispType::MsgLB)) {
        names += NAME_LIMIT_BREAK;
        texts = {CONTAINS_TOP, Format(CONTAINS_MIDDLE, names), SURE};
    }
    // With MsgStrength and MsgRare, names holds both card names by now, each on its own line, and
    // the middle line lists the two before が含まれています!.
    if (has(eDispType::MsgRare)) {
        names += NAME_RARE;
        texts = {CONTAINS_TOP, Format(CONTAINS_MIDDLE, names), SURE};
    }
    // The wording on overflow replaces the one on contained cards but keeps the names gathered so
    // far. The chain asks about the two matters in separate windows, so its currency names stand
    // alone.
    if (has(eDispType::MsgOverGold)) {
        if (!names.empty()) names += NAME_AND;
        names += NAME_GOLD;
        texts = {Format(OVER_TOP, names), Format(OVER_MIDDLE, names), SURE};
    }
    if (has(eDispType::MsgOverMedal)) {
        // With both currencies over their caps, names becomes ゴールドとルミナメダル; with medals alone it is
        // ルミナメダル, without the joining と.
        if (!names.empty()) names += NAME_AND;
        names += NAME_MEDAL;
        texts = {Format(OVER_TOP, names), Format(OVER_MIDDLE, names), SURE};
    }
    return texts;
}

void Window::SetMessageText() {
    // If one of the four parts is unset, nothing is changed, not even whether the message area
    // shows.
    if (!MESSAGE_OBJ_PARENT || !TOP_MESSAGE_TEXT || !MIDDLE_MESSAGE_TEXT || !BOTTOM_MESSAGE_TEXT) return;
    // Relies on the order of eDispType: the message kinds have to lie together from MsgStrength up
    // to just below Max, with Title and Icon outside. A new message kind belongs inside that
    // range, or its area stays hidden.
    const bool has_message = std::ranges::any_of(
        m_info.disp_type, [](eDispType type) { return type >= eDispType::MsgStrength && type < eDispType::Max; });
    MESSAGE_OBJ_PARENT->SetActive(has_message);
    if (!has_message) return;
    const auto texts = GetMessageTexts(m_info.disp_type);
    TOP_MESSAGE_TEXT->SetText(texts[0]);
    MIDDLE_MESSAGE_TEXT->SetText(texts[1]);
    BOTTOM_MESSAGE_TEXT->SetText(texts[2]);
}

void Window::InitButtons() {
    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    // The group is dropped and made again at each Show, so that the buttons of an earlier question
    // aren't left registered beside the new ones.
    hub.DeleteGroup(BUTTON_GROUP);
    hub.CreateGroup(BUTTON_GROUP, Bind(this, &Window::OnSelectButton));
    if (NO_BUTTON) hub.RegistButton(BUTTON_GROUP, ToInt(eButtonID::No), NO_BUTTON->GetSceneObject());
    if (YES_BUTTON) hub.RegistButton(BUTTON_GROUP, ToInt(eButtonID::Yes), YES_BUTTON->GetSceneObject());
    if (!LEFT_BUTTON_POS || !RIGHT_BUTTON_POS) return;
    // The sale itself has its Yes where the warnings have their No.
    const bool exchanged = m_info.button_location == eButtonLocation::Right;
    // Both places are set each time from the stored originals, not swapped with each other. The
    // sale's window exchanges them, and the next warning, with Left, puts them back.
    vqSceneObject::SetLocalPosition(LEFT_BUTTON_POS, exchanged ? m_right_button_pos : m_left_button_pos);
    vqSceneObject::SetLocalPosition(RIGHT_BUTTON_POS, exchanged ? m_left_button_pos : m_right_button_pos);
}

void Window::InitIcons() {
    // The warnings come without a list and leave here, so the icon area keeps the state it had,
    // which is hidden after Initialize or HideEndCallback.
    if (m_info.list.empty() || !ICON_OBJ_PARENT || !ICON_GRID_LAYOUT) return;
    ICON_OBJ_PARENT->SetActive(m_flag->Check(eDispType::Icon));
    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(AppMenuSupportCardSimpleIcon::PATH);
    if (!blueprint) return;
    // Icons are only added here. ReleaseIcons has to run between two shows with cards, or the
    // former icons would remain in the grid.
    for (const auto& card : m_info.list) {
        const Ref<SceneObject> copy = Clone(blueprint);
        const auto icon = copy->GetComponent<AppMenuSupportCardSimpleIcon>();
        if (!icon) continue;
        icon->InitItem(card);
        m_icon_list.push_back(icon);
        vqSceneObject::AddChild(ICON_GRID_LAYOUT->GetSceneObject(), copy);
    }
}

void Window::ReleaseIcons() {
    // The list is emptied before the loop starts, so a second call, as when Release follows
    // HideEndCallback, finds nothing to delete twice.
    for (const auto& icon : std::exchange(m_icon_list, {})) {
        if (!icon) continue;
        icon->ReleaseIcon();
        vqSceneObject::Delete(icon->GetSceneObject());
    }
}

void Window::OnSelectButton(AppButtonEvent::stEventInfo info) {
    // The receiver may be gone by the time a button is pressed, in which case the press is
    // dropped.
    if (!m_callback.IsAlive()) return;
    // The answer is found by comparing scene objects, not by the registered id. A press that
    // matches neither button gives no answer.
    if (NO_BUTTON && info.button == NO_BUTTON->GetSceneObject()) return m_callback(AppMessageBoxButton::eButtonID::No);
    if (YES_BUTTON && info.button == YES_BUTTON->GetSceneObject()) m_callback(AppMessageBoxButton::eButtonID::Yes);
}

// Undoes what Show built up: the icons, the button group and the visible areas. The stored button
// places and the callback are kept, so the window can be shown again.
void Window::HideEndCallback() {
    ReleaseIcons();
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    SetAreasActive(false);
    SetActive(false);
}

void Window::Release() {
    AppPopupBase::Release();
    ReleaseIcons();
    // Show makes new flags when it finds none, while the callback is gone until the next Show
    // brings one.
    m_flag = nullptr;
    m_callback = {};
}

// The automatic pick's window

void AppMenuSupportCardSellAutoSelectWindow::Describe(Fields<AppMenuSupportCardSellAutoSelectWindow>& fields) {
    using W = AppMenuSupportCardSellAutoSelectWindow;
    fields.Inherit<AppPopupBase>();
    fields.Add("MESSAGE_TEXT", &W::MESSAGE_TEXT);
    fields.Add("RARE1_SELECT_BUTTON", &W::RARE1_SELECT_BUTTON);
    fields.Add("RARE2_SELECT_BUTTON", &W::RARE2_SELECT_BUTTON);
    fields.Add("CANCEL_BUTTON", &W::CANCEL_BUTTON);
}

// The callback gets the pressed button as an int, and Cancel is reported like the two rarities, so
// the caller has to tell them apart. The window doesn't hide itself on an answer.
void AppMenuSupportCardSellAutoSelectWindow::Show(OnAnswer callback) {
    m_callback = std::move(callback);
    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    hub.DeleteGroup(BUTTON_GROUP);
    hub.CreateGroup(BUTTON_GROUP, Bind(this, &AppMenuSupportCardSellAutoSelectWindow::OnSelectButton));
    // A button that is unset is left out, and the others still work.
    const auto regist = [&](eButtonID id, const Ref<AppButton>& button) {
        if (button) hub.RegistButton(BUTTON_GROUP, ToInt(id), button->GetSceneObject());
    };
    regist(eButtonID::Rare1Select, RARE1_SELECT_BUTTON);
    regist(eButtonID::Rare2Select, RARE2_SELECT_BUTTON);
    regist(eButtonID::Cancel, CANCEL_BUTTON);
    SetActive(true);
    AppPopupBase::Show(eFilterType::Alpha, eRectTransformType::Center);
}

void AppMenuSupportCardSellAutoSelectWindow::OnSelectButton(AppButtonEvent::stEventInfo info) {
    if (!m_callback) return;
    // The pairs refer to the members instead of copying them, which holds because the table
    // doesn't outlive this call.
    const std::pair<const Ref<AppButton>&, eButtonID> buttons[] = {{RARE1_SELECT_BUTTON, eButtonID::Rare1Select},
                                                                   {RARE2_SELECT_BUTTON, eButtonID::Rare2Select},
                                                                   {CANCEL_BUTTON, eButtonID::Cancel}};
    for (const auto& [button, id] : buttons) {
        if (button && info.button == button->GetSceneObject()) return m_callback(ToInt(id));
    }
}

void AppMenuSupportCardSellAutoSelectWindow::HideEndCallback() {
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    SetActive(false);
}

void AppMenuSupportCardSellAutoSelectWindow::Release() {
    AppPopupBase::Release();
    m_callback = {};
}

// The chain of confirmations

void AppMenuSupportCardSellCheck::Initialize() {
    // The window is made once and kept until Release, so a repeated call doesn't load a second
    // one.
    if (!m_support_card_window_obj) {
        const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(WINDOW_PATH);
        m_support_card_window_obj = blueprint ? Clone(blueprint) : nullptr;
        m_support_card_window_com =
            m_support_card_window_obj ? m_support_card_window_obj->GetComponent<Window>() : nullptr;
        if (!m_support_card_window_com) return;
        // Has to run before the first Show, because it stores the button places that InitButtons
        // relies on.
        m_support_card_window_com->Initialize();
        AppFilterControl::AttachMenu(m_support_card_window_obj, AppUIHelper::eRectTransformType::Center);
        m_support_card_window_obj->SetActive(false);
    }
    if (m_sell_check_func_list.empty()) {
        // The position in the list is the step number. Place 0 is a filler, since Check counts up
        // before it looks; 1 is the sale, 2 the contained cards and 3 the overflow. A further
        // question can be added at the end without changing Check.
        m_sell_check_func_list = {nullptr, &AppMenuSupportCardSellCheck::CheckSell,
                                  &AppMenuSupportCardSellCheck::CheckContain,
                                  &AppMenuSupportCardSellCheck::CheckOverFlow};
    }
}

// Keeps the cards and both callbacks for the whole chain, because the answers arrive long after
// this call has returned. Setting the step to 0 makes a new sale begin with the first question,
// wherever the last one stopped.
void AppMenuSupportCardSellCheck::Start(std::vector<std::shared_ptr<AppSupportCardDetailData>> cards,
                                        Callback start_sell, Callback end_sell) {
    m_start_sell_callback = std::move(start_sell);
    m_end_sell_callback = std::move(end_sell);
    m_support_card_list = std::move(cards);
    m_current_step = 0;
    Check();
}

// Moves on by one step and runs it. The steps call this themselves when they have nothing to ask,
// and OnEndWindowAnimation calls it after a Yes. After Release the list is empty and nothing
// happens.
void AppMenuSupportCardSellCheck::Check() {
    if (m_sell_check_func_list.empty()) return;
    ++m_current_step;
    // With four places in the list, steps 1 to 3 ask and step 4 ends the chain with the start
    // callback.
    if (m_current_step >= static_cast<int>(m_sell_check_func_list.size())) return m_start_sell_callback();
    if (const auto check = m_sell_check_func_list[m_current_step]) (this->*check)();
}

Rows<AppSupportCardDetailData> AppMenuSupportCardSellCheck::GetCardRows() const {
    return Rows<AppSupportCardDetailData>(m_support_card_list);
}

void AppMenuSupportCardSellCheck::CheckSell() {
    // With no cards the chain stops here: no window opens and neither callback runs. Start
    // therefore needs at least one card.
    if (m_support_card_list.empty()) return;
    const auto sale = AppUserDataHelper::GetSellInfo(GetCardRows());
    OpenWarningWindow(
        {.list = m_support_card_list,
         .button_location = Window::eButtonLocation::Right,
         .disp_type = {eDispType::Title, eDispType::Icon},
         .gold_num = AppMenuHelper::NumFormat(AppMenuConst::eNumType::Gold, sale.m_total_gold),
         .medal_num = AppMenuHelper::NumFormat(AppMenuConst::eNumType::RareMedal, GetTotalRareMedal(sale))});
}

void AppMenuSupportCardSellCheck::CheckContain() {
    if (m_support_card_list.empty()) return;
    const auto rows = GetCardRows();
    std::vector<eDispType> types;
    // A card may count for several of these kinds, and all that apply go into one window. A pick
    // with strengthened and limit-broken cards gives two names and a single question.
    if (AppUserDataHelper::GetStrengthSupportCardList(rows)) types.push_back(eDispType::MsgStrength);
    if (AppUserDataHelper::GetLimitBreakSupportCardList(rows)) types.push_back(eDispType::MsgLB);
    if (AppUserDataHelper::GetRareSupportCardList(rows, AppMenuConst::eRarity::SR)) types.push_back(eDispType::MsgRare);
    // Nothing to warn of, so the next step follows at once, without a window or an answer.
    if (types.empty()) return Check();
    OpenWarningWindow({.button_location = Window::eButtonLocation::Left, .disp_type = std::move(types)});
}

void AppMenuSupportCardSellCheck::CheckOverFlow() {
    if (m_support_card_list.empty()) return;
    const auto user = AppUserDataHelper::GetUserData();
    if (!user) return;
    const auto sale = AppUserDataHelper::GetSellInfo(GetCardRows());
    // The sum is made in 64 bits, so that a large holding plus the proceeds can't wrap around and
    // slip below the cap.
    const int64_t gold = int64_t{user->gold_num} + sale.m_total_gold;
    const int64_t medals =
        int64_t{AppMenuItemHelper::GetPossessionItemNum(eItemKind::RareMedal, RARE_MEDAL_ID)} + GetTotalRareMedal(sale);
    std::vector<eDispType> types;
    // Only what lies strictly above the caps is lost.
    if (gold > AppDataConst::RETAIN_LIMIT_GOLD) types.push_back(eDispType::MsgOverGold);
    if (medals > AppDataConst::RETAIN_LIMIT_RARE_MEDAL) types.push_back(eDispType::MsgOverMedal);
    if (types.empty()) return Check();
    OpenWarningWindow({.button_location = Window::eButtonLocation::Left, .disp_type = std::move(types)});
}

void AppMenuSupportCardSellCheck::OpenWarningWindow(Window::stSettingInfo info) {
    if (!m_support_card_window_com) return;
    // The back filter is shown anew for each question, and CloseWarningWindow hides it again, so
    // the two calls have to stay paired.
    AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Alpha, AppFilterControl::eBackFilterFlgID::Normal);
    m_support_card_window_com->Show(std::move(info), Bind(this, &AppMenuSupportCardSellCheck::CloseWarningWindow));
}

// Takes the answer but doesn't act on it yet: the next question uses the same window, which first
// has to finish hiding. The answer waits in m_click_state for OnEndWindowAnimation.
void AppMenuSupportCardSellCheck::CloseWarningWindow(AppMessageBoxButton::eButtonID id) {
    if (!m_support_card_window_com) return;
    m_support_card_window_com->Hide(Bind(this, &AppMenuSupportCardSellCheck::OnEndWindowAnimation));
    AppFilterControl::HideBackFilter(AppFilterControl::eBackFilterFlgID::Normal);
    // Anything but Yes counts as a refusal, so No and Cancel end the chain alike.
    m_click_state = id == AppMessageBoxButton::eButtonID::Yes;
}

void AppMenuSupportCardSellCheck::OnEndWindowAnimation() {
    if (m_click_state) return Check();
    m_end_sell_callback();
}

// Closes the window from outside as if the player had refused, so the end callback still runs once
// the window has hidden.
void AppMenuSupportCardSellCheck::End() {
    CloseWarningWindow(AppMessageBoxButton::eButtonID::Cancel);
}

void AppMenuSupportCardSellCheck::Release() {
    // An empty list makes Check return at once, and it lets Initialize fill the steps again
    // together with a new window.
    m_sell_check_func_list.clear();
    // The window gives up its icons and callback before its object is deleted, as it still needs
    // its parts for that.
    if (m_support_card_window_com) m_support_card_window_com->Release();
    if (m_support_card_window_obj) vqSceneObject::Delete(m_support_card_window_obj);
    m_support_card_window_obj = nullptr;
    m_support_card_window_com = nullptr;
}
