/*
 * Lays out and runs a single message box: it sizes the box to its text and buttons, slides it in
 * on a spring, takes the player's tap and hands the chosen button to that button's callback.
 * Initialize prepares a window once, after which it can be shown and hidden repeatedly, each
 * layout starting from the sizes measured then. m_status follows the slides, whose ends arrive as
 * bound callbacks. One number ties a button together: its slot in BUTTON_LIST is also its place in
 * m_button_info_list and its priority in the button group.
 */
#include "ui/dialog/AppMessageBoxWindow.h"

#include <algorithm>

#include "app/AppApplicationManager.h"
#include "app/AppMenuHelper.h"
#include "app/AppUIHelper.h"
#include "engine/Clock.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "storage/AppLocalize.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/screen/AppAnimationPlayer.h"
#include "ui/screen/AppSpringRectTransform.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMessageBoxWindow);

namespace {

using AppMessageBoxButton::eButtonID;
using Vexa::AudioManager;

// Where the slide-in starts and the slide-out heads, as an offset from the resting place at zero.
constexpr Vector2 BELOW_SCREEN{0, -1080};
constexpr float OPEN_THRESHOLD = 0.1f;
constexpr float EMPTY_AREA_HEIGHT = 1;
constexpr float NO_BUTTONS_HEIGHT = 110;
constexpr int VERTICAL = 1;

constexpr size_t ToIndex(eButtonID id) {
    return static_cast<size_t>(id);
}

// Guards each lookup by id. A negative value becomes a huge index in the cast, so it fails the
// test as well.
bool IsKnown(eButtonID id) {
    return ToIndex(id) < AppMessageBoxButton::Message.size();
}

void PlayLabelOr(const std::string& label, AudioManager::eSE usual) {
    label.empty() ? AudioManager::PlaySE(usual, -1) : AudioManager::PlaySE(label, -1);
}

// An area that isn't set counts as zero, so it adds nothing to the size of the window.
float GetHeight(Ref<RectTransform> area) {
    return area ? area->GetRect().height : 0;
}

Vector2 GetSize(Ref<RectTransform> area) {
    return area ? area->GetRect().Size() : Vector2::ZERO;
}

void SetHeight(Ref<RectTransform> area, float height) {
    if (area) area->SetSize(VERTICAL, height);
}

} // namespace

namespace AppMessageBoxButton {

using eAttributeID = AppButtonStyleComponent::eAttributeID;
using enum eAttributeID;

// The three tables are indexed by the enum's value, so their entries must stay in the order of
// eButtonID. CloseOneButton, at 12, shares text 2 with Close, yet plays the sound of Yes where
// Close plays that of No.
const std::array<int, 13> Message = {2420, 2419, 2, 2438, 2439, 1, 2836, 2211, 4000, 4001, 5109, 5004, 2};
const std::array<eAttributeID, 13> ATTRIBUTE_LIST = {No, Yes, No, Yes, Yes, No, Yes, Cancel, Yes, Yes, No, Yes, Yes};
// Cancel is false, so in a box of Cancel, No and Yes the back key presses No.
const std::array<bool, 13> BackKey = {true,  false, true,  true,  false, true, false,
                                      false, false, false, false, false, false};

std::string GetMessage(eButtonID id) {
    return IsKnown(id) ? AppLocalize::GetMsg(Message[ToIndex(id)]) : "";
}

} // namespace AppMessageBoxButton

void AppMessageBoxWindow::Describe(Fields<AppMessageBoxWindow>& fields) {
    fields.Add("WINDOW_RECT", &AppMessageBoxWindow::WINDOW_RECT);
    fields.Add("BASE_AREA_RECT", &AppMessageBoxWindow::BASE_AREA_RECT);
    fields.Add("TOP_AREA_RECT", &AppMessageBoxWindow::TOP_AREA_RECT);
    fields.Add("TITLE_AREA_RECT", &AppMessageBoxWindow::TITLE_AREA_RECT);
    fields.Add("MAIN_AREA_RECT", &AppMessageBoxWindow::MAIN_AREA_RECT);
    fields.Add("BUTTON_AREA_RECT", &AppMessageBoxWindow::BUTTON_AREA_RECT);
    fields.Add("TITLE_MESSAGE", &AppMessageBoxWindow::TITLE_MESSAGE);
    fields.Add("MAIN_MESSAGE", &AppMessageBoxWindow::MAIN_MESSAGE);
    fields.Add("MAIN_MES_SCROLL", &AppMessageBoxWindow::MAIN_MES_SCROLL);
    fields.Add("MAIN_MES_SCROLLBAR", &AppMessageBoxWindow::MAIN_MES_SCROLLBAR);
    fields.Add("MAIN_MES_CONTENT", &AppMessageBoxWindow::MAIN_MES_CONTENT);
    fields.Add("BUTTON_LIST", &AppMessageBoxWindow::BUTTON_LIST);
    fields.Add("BUTTON_FITTER", &AppMessageBoxWindow::BUTTON_FITTER);
    fields.Add("BUTTON_LAYOUT", &AppMessageBoxWindow::BUTTON_LAYOUT);
    fields.Add("FILTER_IMAGE", &AppMessageBoxWindow::FILTER_IMAGE);
    fields.Add("SPRING_RECT", &AppMessageBoxWindow::SPRING_RECT);
    fields.Add("OPEN_SPRING_POWER", &AppMessageBoxWindow::OPEN_SPRING_POWER);
    fields.Add("CLOSE_SPRING_POWER", &AppMessageBoxWindow::CLOSE_SPRING_POWER);
}

// Must run before the first Show: the sizes recorded here are the full ones, and Show changes the
// heights of the areas. Reading them later would take a shrunk box for the base. The group number
// comes first because CreateButtonGroup uses it.
void AppMessageBoxWindow::Initialize(int button_gp) {
    m_button_gp_pri = button_gp;
    m_main_area_info = {{GetSize(MAIN_AREA_RECT)}, {MAIN_MES_SCROLL ? GetSize(MAIN_MES_SCROLL->GetView()) : Vector2{}}};
    m_title_area_info = {{GetSize(TITLE_AREA_RECT)}};
    m_button_area_info = {{GetSize(BUTTON_AREA_RECT)}};
    CreateButtonGroup();
    SetActive(false);
    m_status = eStatusID::Standby;
}

// Registers the window's buttons once, under the group number that sets this window apart from
// others. Any group already under that number is deleted first. The buttons stay registered
// between showings; InitButton only changes their labels, styles and visibility.
void AppMessageBoxWindow::CreateButtonGroup() {
    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    hub.DeleteMostGroup(m_button_gp_pri);
    hub.CreateMostGroup(m_button_gp_pri, Bind(this, &AppMessageBoxWindow::OnSelectButton));

    // Silent, since the sound depends on what a slot says in each showing.
    const auto regist = [&](int priority, Ref<Component> button) {
        hub.RegistMostButton(
            {m_button_gp_pri, {.btn_pri = priority, .button = button->GetSceneObject(), .is_silent = true}});
    };
    for (int slot = 0; slot < std::ssize(BUTTON_LIST); ++slot) {
        if (BUTTON_LIST[slot]) regist(slot, BUTTON_LIST[slot]);
    }
    // The filter and the text share the group with the slots. OnSelectButton takes a priority
    // below Filter for a slot, so a window must have fewer slots than would reach that value.
    regist(Filter, FILTER_IMAGE);
    regist(MainMes, MAIN_MES_CONTENT);
}

void AppMessageBoxWindow::Release() {
    // Has to come before the group number is reset to -1 below, or the wrong group would be
    // deleted.
    AppButtonEventManager::Instance().DeleteMostGroup(m_button_gp_pri);
    m_status = eStatusID::Invalid;
    m_handle = m_button_gp_pri = m_select_button_index = -1;
    m_button_info_list.clear();
    m_is_active_input = false;
}

void AppMessageBoxWindow::SetActive(bool state) {
    GetSceneObject()->SetActive(state);
}

void AppMessageBoxWindow::SetActiveFilter(bool state) {
    FILTER_IMAGE->GetSceneObject()->SetActive(state);
}

// Showing

void AppMessageBoxWindow::Show(int handle, std::string_view title, std::string_view message, ButtonList button_list,
                               AppMessageBox::eMessageType mes_type, stSEInfo se_info, Delegate<void()> on_end_open,
                               bool is_lock) {
    m_handle = handle;
    m_button_info_list = std::move(button_list);
    m_message_type = mes_type;
    m_se_info = std::move(se_info);
    m_on_end_open = std::move(on_end_open);
    m_is_lock = is_lock;
    m_select_button_index = -1;

    // A reused window still stands where its last showing left it, with its spring part possibly
    // below the screen.
    WINDOW_RECT->SetAnchoredPosition({});
    SPRING_RECT->GetTransform()->SetLocalPosition({});
    SetActive(true);
    InitTitle(title);
    InitMessage(message);
    InitButton();
    SetActiveInput(true);
    RegistBackKeyEvent();

    // What follows reads the text's height.
    UpdateMainMessageScrollActive();
    UpdateMainMessageAreaHeight();
    // Adds up the heights of the areas, so title, message and buttons must have their final sizes
    // by now.
    InitBaseArea();
    m_status = eStatusID::ShowStandby;
    InitCenterPosition();
    PlayOpenSpringAnimation();
}

void AppMessageBoxWindow::InitTitle(std::string_view title) {
    TITLE_MESSAGE->SetText(std::string(title));
    TITLE_AREA_RECT->SetSize(VERTICAL, title.empty() ? EMPTY_AREA_HEIGHT : m_title_area_info.base_info.base_size.y);
}

// The content grows to the full height of the text, so that scrolling can reach its end, and
// returns to its starting position in case an earlier text was scrolled.
void AppMessageBoxWindow::InitMessage(std::string_view message) {
    MAIN_MESSAGE->SetText(std::string(message), true);
    MAIN_MES_CONTENT->SetSize(VERTICAL, MAIN_MESSAGE->GetPreferredHeight());
    MAIN_MES_CONTENT->SetAnchoredPosition({});
    if (message.empty()) MAIN_AREA_RECT->SetSize(VERTICAL, EMPTY_AREA_HEIGHT);
}

/// A text taller than the view scrolls, up and down only.
void AppMessageBoxWindow::UpdateMainMessageScrollActive() {
    if (!MAIN_MES_SCROLL) return;
    // A text exactly as tall as the view fits, so it doesn't scroll.
    MAIN_MES_SCROLL->vertical = MAIN_MESSAGE->GetPreferredHeight() > m_main_area_info.viewport_info.base_size.y;
    MAIN_MES_SCROLL->horizontal = false;
    MAIN_MES_SCROLL->StopMovement();
}

/// A short text shrinks the area by what its view doesn't need.
void AppMessageBoxWindow::UpdateMainMessageAreaHeight() {
    const float base = m_main_area_info.base_info.base_size.y;
    const float text = MAIN_MESSAGE->GetPreferredHeight();
    // With an area of 400 and a view of 360, a text of 100 gives 140: the text plus the 40 around
    // the view. A text of 500 would give 540 and is held at 400, where it scrolls. Without a
    // scroll view the view's size is zero, so the area keeps its full height.
    MAIN_AREA_RECT->SetSize(VERTICAL, std::min(base, base + text - m_main_area_info.viewport_info.base_size.y));
}

// Fills the slots from the front and hides the rest. Buttons beyond the last slot are not
// displayed.
void AppMessageBoxWindow::InitButton() {
    const bool has_none = m_button_info_list.empty();
    if (BUTTON_LAYOUT) BUTTON_LAYOUT->SetEnabled(!has_none);
    if (BUTTON_FITTER) BUTTON_FITTER->SetEnabled(!has_none);

    AppButtonStyleEvent& styles = AppButtonEventManager::Instance().ButtonStyleEvent();
    for (int slot = 0; slot < std::ssize(BUTTON_LIST); ++slot) {
        if (!BUTTON_LIST[slot]) continue;
        const bool is_used = slot < std::ssize(m_button_info_list);
        BUTTON_LIST[slot]->GetSceneObject()->SetActive(is_used);
        if (!is_used) continue;
        const auto [id, style_index] = m_button_info_list[slot].button_info;
        styles.SetMostButtonLabelText(m_button_gp_pri, slot, 0, AppMessageBoxButton::GetMessage(id));
        styles.SetStyle(true, m_button_gp_pri, slot, style_index, true, true);
    }

    // Without buttons, a tap anywhere closes the box.
    FILTER_IMAGE->GetSceneObject()->GetComponent<AppButton>()->SetEnabled(has_none);
    MAIN_MES_CONTENT->GetSceneObject()->GetComponent<AppButton>()->SetEnabled(has_none);
    SetHeight(BUTTON_AREA_RECT, has_none ? NO_BUTTONS_HEIGHT : m_button_area_info.base_info.base_size.y);
}

// The areas are stacked, so the widest gives the width and the heights add up: 600x80 over 640x300
// makes 640x380.
Vector2 AppMessageBoxWindow::CalculateWindowSize() const {
    Vector2 size;
    for (const auto area : {TOP_AREA_RECT, TITLE_AREA_RECT, MAIN_AREA_RECT, BUTTON_AREA_RECT}) {
        size = {std::max(size.x, GetSize(area).x), size.y + GetSize(area).y};
    }
    return size;
}

void AppMessageBoxWindow::InitBaseArea() {
    m_window_size = CalculateWindowSize();
    SetHeight(BASE_AREA_RECT, m_window_size.y);
}

/// A box without a title stands as much higher as the title would have taken.
void AppMessageBoxWindow::InitCenterPosition() {
    // Zero with a title. If the title area is 80 high at its base, an empty title leaves 1 and the
    // window moves up by 79.
    const float shrunk = m_title_area_info.base_info.base_size.y - GetHeight(TITLE_AREA_RECT);
    WINDOW_RECT->SetAnchoredPosition({WINDOW_RECT->GetAnchoredPosition().x, shrunk});
}

// Gives the back key to the first button that may answer it: the only button whatever its id, or
// else the first one marked in BackKey. A box without buttons uses the filter, so the key acts
// like a tap on it.
void AppMessageBoxWindow::RegistBackKeyEvent() {
    const auto answers = [this](const AppMessageBoxButton::stInfo& each) {
        const eButtonID id = each.button_info.id;
        return m_button_info_list.size() == 1 || (IsKnown(id) && AppMessageBoxButton::BackKey[ToIndex(id)]);
    };
    const auto slot = std::ranges::find_if(m_button_info_list, answers) - m_button_info_list.begin();

    Ref<Component> button = FILTER_IMAGE;
    if (!m_button_info_list.empty()) {
        // No button may answer, as with Yes and OK, or the one that may has no slot. The back key
        // is then not registered for this box.
        if (slot >= std::min(std::ssize(m_button_info_list), std::ssize(BUTTON_LIST))) return;
        button = BUTTON_LIST[slot];
    }
    AppApplicationManager::RegistBackKeyCallbackButton(AppBackKey::eProcessPriId::MessageBox, m_button_gp_pri,
                                                       button->GetSceneObject(), true);
}

void AppMessageBoxWindow::PlaySEOpenStart() {
    PlayLabelOr(m_se_info.in_start, AudioManager::eSE::PopupSlideIn);
}

// A sound given by id wins over a label.
void AppMessageBoxWindow::PlaySEOpenEnd() {
    if (m_se_info.in_end_id != AppMenuConst::eSEID::Non) return AppMenuHelper::PlaySE(m_se_info.in_end_id);
    PlayLabelOr(m_se_info.in_end, AudioManager::eSE::None);
}

void AppMessageBoxWindow::PlaySECloseStart() {
    PlayLabelOr(m_se_info.out_start, AudioManager::eSE::PopupSlideOut);
}

void AppMessageBoxWindow::PlayButtonSE(Ref<AppButtonStyleComponent> style, eButtonID id) {
    if (style && IsKnown(id)) style->PlaySound(ToInt(AppMessageBoxButton::ATTRIBUTE_LIST[ToIndex(id)]), false);
}

void AppMessageBoxWindow::PlayOpenSpringAnimation() {
    PlaySEOpenStart();
    SPRING_RECT->GetTransform()->SetLocalPosition(ToVector3(BELOW_SCREEN));
    AppSpringRectTransform::Begin(
        SPRING_RECT->GetSceneObject(), {}, OPEN_SPRING_POWER, AppSpringRectTransform::eType::XY,
        Bind(this, &AppMessageBoxWindow::OnEndOpenSpringAnimation), OPEN_THRESHOLD, Clock::STEP);
    m_status = eStatusID::ShowAnim;
}

void AppMessageBoxWindow::OnEndOpenSpringAnimation(Ref<AppSpringRectTransform>) {
    m_status = eStatusID::Active;
    PlaySEOpenEnd();
    m_on_end_open();
}

// Settles a window that was interrupted in a slide. A slide-out goes on, since its end must still
// report the answer and switch the buttons on again. A slide-in is cut short: the box jumps to its
// resting place and counts as open, without the end sound or m_on_end_open being called here.
void AppMessageBoxWindow::InitReActiveWindow() {
    if (m_status == eStatusID::HideAnim) return SPRING_RECT->SetEnabled(true);
    if (m_status != eStatusID::ShowAnim && m_status != eStatusID::Active) return;
    SPRING_RECT->SetEnabled(false);
    SPRING_RECT->GetTransform()->SetLocalPosition({});
    m_status = eStatusID::Active;
}

// Answering

void AppMessageBoxWindow::OnSelectButton(AppButtonEvent::stEventInfo info) {
    // A slot counts only if this showing has a button for it, and the filter or text only if there
    // are no buttons. m_status isn't checked, so a tap can count during the slide-in.
    const bool is_slot = info.priority < Filter;
    if (!m_is_active_input || (is_slot ? info.priority >= std::ssize(m_button_info_list) : !m_button_info_list.empty()))
        return;

    // For a box without buttons the index 0 points past the empty list, so CallbackButton later
    // does nothing.
    m_select_button_index = is_slot ? info.priority : 0;
    const eButtonID id = is_slot ? m_button_info_list[info.priority].button_info.id : eButtonID::Yes;
    PlayButtonSE(info.style_com, id);
    // A locked box keeps its input and doesn't slide, so each further tap reports again until the
    // owner hides it.
    if (m_is_lock) return CallbackButton(m_select_button_index);

    // Turned off before the slide, so that a second tap can't change the answer or start the slide
    // over.
    SetActiveInput(false);
    PlayCloseSpringAnimation();
}

void AppMessageBoxWindow::PlayCloseSpringAnimation() {
    PlaySECloseStart();
    // Switches off button work in the shared manager, beyond this window. OnEndClose switches it
    // on again, or Hide if the window goes during the slide.
    AppButtonEventManager::Instance().SetActiveButtonWork(false);
    m_status = eStatusID::HideAnim;

    // Half the height of the UI plus half that of the box: 1080 and 500 give 790, the distance
    // that takes a centred box just past the edge.
    const float threshold = (AppUIHelper::GetUIArea().y + GetHeight(BASE_AREA_RECT)) / 2;
    SPRING_RECT->GetTransform()->SetLocalPosition({});
    AppSpringRectTransform::Begin(SPRING_RECT->GetSceneObject(), BELOW_SCREEN, CLOSE_SPRING_POWER,
                                  AppSpringRectTransform::eType::XY,
                                  Bind(this, &AppMessageBoxWindow::OnEndCloseSpringAnimation), threshold, Clock::STEP);
}

void AppMessageBoxWindow::PlayCloseAnimation() {
    const Ref<ClipPlayer> player = GetSceneObject()->GetComponentInChildren<ClipPlayer>();
    // If the clip doesn't play, no end would be reported, so the closing is finished at once and
    // the callback still runs.
    if (!AppAnimationPlayer::Play(player, CLOSE_ANIMATION_NAME, Bind(this, &AppMessageBoxWindow::OnEndCloseAnimation)))
        return OnEndClose();
    AudioManager::PlaySE(AudioManager::eSE::PopupSlideOut, -1);
    AppButtonEventManager::Instance().SetActiveButtonWork(false);
    m_status = eStatusID::HideAnim;
}

void AppMessageBoxWindow::OnEndCloseSpringAnimation(Ref<AppSpringRectTransform>) {
    OnEndClose();
}

void AppMessageBoxWindow::OnEndCloseAnimation(Ref<ClipPlayer>) {
    OnEndClose();
}

void AppMessageBoxWindow::OnEndClose() {
    // Before the callback, which may hide this window and show it again.
    m_status = eStatusID::HideAnimEnd;
    // Also before the callback, so that a box it opens finds the buttons working.
    AppButtonEventManager::Instance().SetActiveButtonWork(true);
    CallbackButton(m_select_button_index);
}

void AppMessageBoxWindow::CallbackButton(int index) {
    if (index < 0 || index >= std::ssize(m_button_info_list)) return;
    // A copy, because the callback may call Hide, which clears the list and would destroy the
    // delegate while it runs.
    const auto [button, callback] = m_button_info_list[index];
    callback(button.id == eButtonID::CloseOneButton ? eButtonID::Yes : button.id);
}

void AppMessageBoxWindow::Hide() {
    // The slide-out that would have switched the buttons on again will not end now.
    if (m_status == eStatusID::HideAnim) AppButtonEventManager::Instance().SetActiveButtonWork(true);
    m_status = eStatusID::Hide;
    // Drops the callbacks too, so nothing from this showing can be reported afterwards.
    m_button_info_list.clear();
    SetActive(false);
}
