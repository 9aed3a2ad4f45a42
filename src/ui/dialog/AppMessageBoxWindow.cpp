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
#include "storage/AppLocalize.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/screen/AppAnimationPlayer.h"
#include "ui/screen/AppSpringRectTransform.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMessageBoxWindow);

namespace {

using AppMessageBoxButton::eButtonID;
using eAttributeID = AppButtonStyleComponent::eAttributeID;
using Vexa::AudioManager;

constexpr Vector2 BELOW_SCREEN{0, -1080};
constexpr float OPEN_THRESHOLD = 0.1f;
constexpr float EMPTY_AREA_HEIGHT = 1;
constexpr float NO_BUTTONS_HEIGHT = 110;
constexpr int VERTICAL = 1;

struct ButtonKind {
    int text_id = 0;
    eAttributeID sound = eAttributeID::Non;
    bool answers_back_key = false;
};

ButtonKind GetKind(eButtonID id) {
    switch (id) {
        case eButtonID::No: return {2420, eAttributeID::No, true};
        case eButtonID::Yes: return {2419, eAttributeID::Yes};
        case eButtonID::Close: return {2, eAttributeID::No, true};
        case eButtonID::TransTitle: return {2438, eAttributeID::Yes, true};
        case eButtonID::Reconnect: return {2439, eAttributeID::Yes};
        case eButtonID::Return: return {1, eAttributeID::No, true};
        case eButtonID::GiveUp: return {2836, eAttributeID::Yes};
        case eButtonID::Cancel: return {2211, eAttributeID::Cancel};
        case eButtonID::TransEdit: return {4000, eAttributeID::Yes};
        case eButtonID::TransBattle: return {4001, eAttributeID::Yes};
        case eButtonID::GachaRetry: return {5109, eAttributeID::No};
        case eButtonID::OK: return {5004, eAttributeID::Yes};
        case eButtonID::CloseOneButton: return {2, eAttributeID::Yes};
    }
    return {};
}

void PlayLabelOr(const std::string& label, AudioManager::eSE usual) {
    label.empty() ? AudioManager::PlaySE(usual, -1) : AudioManager::PlaySE(label, -1);
}

float GetHeight(Ref<RectTransform> area) {
    return area->GetRect().height;
}

} // namespace

std::string AppMessageBoxButton::GetMessage(eButtonID id) {
    return GetKind(id).text_id > 0 ? AppLocalize::GetMsg(GetKind(id).text_id) : "";
}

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
    fields.Add("MAIN_MES_CONTENT", &AppMessageBoxWindow::MAIN_MES_CONTENT);
    fields.Add("BUTTON_LIST", &AppMessageBoxWindow::BUTTON_LIST);
    fields.Add("FILTER_IMAGE", &AppMessageBoxWindow::FILTER_IMAGE);
    fields.Add("SPRING_RECT", &AppMessageBoxWindow::SPRING_RECT);
    fields.Add("OPEN_SPRING_POWER", &AppMessageBoxWindow::OPEN_SPRING_POWER);
    fields.Add("CLOSE_SPRING_POWER", &AppMessageBoxWindow::CLOSE_SPRING_POWER);
}

void AppMessageBoxWindow::Initialize(int button_gp) {
    m_button_gp_pri = button_gp;
    m_title_base_height = GetHeight(TITLE_AREA_RECT);
    m_main_base_height = GetHeight(MAIN_AREA_RECT);
    m_viewport_base_height = GetHeight(MAIN_MES_SCROLL->GetView());
    m_button_base_height = GetHeight(BUTTON_AREA_RECT);
    CreateButtonGroup();
    SetActive(false);
    m_status = eStatusID::Standby;
}

void AppMessageBoxWindow::CreateButtonGroup() {
    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    hub.DeleteMostGroup(m_button_gp_pri);
    hub.CreateMostGroup(m_button_gp_pri, Bind(this, &AppMessageBoxWindow::OnSelectButton));

    // Silent, since the sound depends on what a slot says in each showing.
    const auto regist = [&](int priority, Ref<Component> button) {
        hub.RegistMostButton(
            {m_button_gp_pri, {.btn_pri = priority, .button = button->GetSceneObject(), .is_silent = true}});
    };
    for (int slot = 0; slot < std::ssize(BUTTON_LIST); ++slot) regist(slot, BUTTON_LIST[slot]);
    regist(Filter, FILTER_IMAGE);
    regist(MainMes, MAIN_MES_CONTENT);
}

void AppMessageBoxWindow::Release() {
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

    SetActive(true);
    InitTitle(title);
    InitMessage(message);
    InitButton();
    InitBaseArea();
    SetActiveInput(true);
    RegistBackKeyEvent();
    PlayOpenSpringAnimation();
}

void AppMessageBoxWindow::InitTitle(std::string_view title) {
    TITLE_MESSAGE->SetText(std::string(title));
    TITLE_AREA_RECT->SetSize(VERTICAL, title.empty() ? EMPTY_AREA_HEIGHT : m_title_base_height);
}

void AppMessageBoxWindow::InitMessage(std::string_view message) {
    MAIN_MESSAGE->SetText(std::string(message), true);
    const float text_height = MAIN_MESSAGE->GetPreferredHeight();
    const float spare = m_viewport_base_height - text_height;
    MAIN_AREA_RECT->SetSize(VERTICAL, m_main_base_height - std::max(spare, 0.0f));
    MAIN_MES_CONTENT->SetSize(VERTICAL, text_height);
    MAIN_MES_CONTENT->SetAnchoredPosition({});
    MAIN_MES_SCROLL->vertical = spare < 0;
    MAIN_MES_SCROLL->StopMovement();
}

void AppMessageBoxWindow::InitButton() {
    AppButtonStyleEvent& styles = AppButtonEventManager::Instance().ButtonStyleEvent();
    for (int slot = 0; slot < std::ssize(BUTTON_LIST); ++slot) {
        const bool is_used = slot < std::ssize(m_button_info_list);
        BUTTON_LIST[slot]->GetSceneObject()->SetActive(is_used);
        if (!is_used) continue;
        const auto [id, style_index] = m_button_info_list[slot].button_info;
        styles.SetMostButtonLabelText(m_button_gp_pri, slot, 0, AppMessageBoxButton::GetMessage(id));
        styles.SetStyle(true, m_button_gp_pri, slot, style_index, true, true);
    }

    // Without buttons, a tap anywhere closes the box.
    const bool has_none = m_button_info_list.empty();
    FILTER_IMAGE->GetSceneObject()->GetComponent<AppButton>()->SetEnabled(has_none);
    MAIN_MES_CONTENT->GetSceneObject()->GetComponent<AppButton>()->SetEnabled(has_none);
    BUTTON_AREA_RECT->SetSize(VERTICAL, has_none ? NO_BUTTONS_HEIGHT : m_button_base_height);
}

void AppMessageBoxWindow::InitBaseArea() {
    float height = 0;
    for (const auto area : {TOP_AREA_RECT, TITLE_AREA_RECT, MAIN_AREA_RECT, BUTTON_AREA_RECT})
        height += GetHeight(area);
    BASE_AREA_RECT->SetSize(VERTICAL, height);
    WINDOW_RECT->SetAnchoredPosition({0, m_title_base_height - GetHeight(TITLE_AREA_RECT)});
}

void AppMessageBoxWindow::RegistBackKeyEvent() {
    const auto answers = [this](const AppMessageBoxButton::stInfo& each) {
        return m_button_info_list.size() == 1 || GetKind(each.button_info.id).answers_back_key;
    };
    const auto slot = std::ranges::find_if(m_button_info_list, answers) - m_button_info_list.begin();

    Ref<Component> button = FILTER_IMAGE;
    if (!m_button_info_list.empty()) {
        if (slot >= std::min(std::ssize(m_button_info_list), std::ssize(BUTTON_LIST))) return;
        button = BUTTON_LIST[slot];
    }
    AppApplicationManager::RegistBackKeyCallbackButton(AppBackKey::eProcessPriId::MessageBox, m_button_gp_pri,
                                                       button->GetSceneObject(), true);
}

void AppMessageBoxWindow::PlayOpenSpringAnimation() {
    PlayLabelOr(m_se_info.in_start, AudioManager::eSE::PopupSlideIn);
    SPRING_RECT->GetTransform()->SetLocalPosition(ToVector3(BELOW_SCREEN));
    AppSpringRectTransform::Begin(
        SPRING_RECT->GetSceneObject(), {}, OPEN_SPRING_POWER, AppSpringRectTransform::eType::XY,
        Bind(this, &AppMessageBoxWindow::OnEndOpenSpringAnimation), OPEN_THRESHOLD, Clock::STEP);
    m_status = eStatusID::ShowAnim;
}

void AppMessageBoxWindow::OnEndOpenSpringAnimation(Ref<AppSpringRectTransform>) {
    m_status = eStatusID::Active;
    if (m_se_info.in_end_id != AppMenuConst::eSEID::Non) {
        AppMenuHelper::PlaySE(m_se_info.in_end_id);
    } else {
        PlayLabelOr(m_se_info.in_end, AudioManager::eSE::None);
    }
    m_on_end_open();
}

void AppMessageBoxWindow::InitReActiveWindow() {
    RegistBackKeyEvent();
    if (m_status != eStatusID::ShowAnim && m_status != eStatusID::Active) return;
    SPRING_RECT->SetEnabled(false);
    SPRING_RECT->GetTransform()->SetLocalPosition({});
    m_status = eStatusID::Active;
}

// Answering

void AppMessageBoxWindow::OnSelectButton(AppButtonEvent::stEventInfo info) {
    const bool is_slot = info.priority < Filter;
    if (!m_is_active_input || (is_slot ? info.priority >= std::ssize(m_button_info_list) : !m_button_info_list.empty()))
        return;

    m_select_button_index = is_slot ? info.priority : 0;
    const eButtonID id = is_slot ? m_button_info_list[info.priority].button_info.id : eButtonID::Yes;
    if (info.style_com) info.style_com->PlaySound(ToInt(GetKind(id).sound), false);
    if (m_is_lock) return CallbackButton(m_select_button_index);

    SetActiveInput(false);
    PlayCloseSpringAnimation();
}

void AppMessageBoxWindow::PlayCloseSpringAnimation() {
    PlayLabelOr(m_se_info.out_start, AudioManager::eSE::PopupSlideOut);
    AppButtonEventManager::Instance().SetActiveButtonWork(false);
    m_status = eStatusID::HideAnim;

    const float threshold = (AppUIHelper::GetUIArea().y + GetHeight(BASE_AREA_RECT)) / 2;
    SPRING_RECT->GetTransform()->SetLocalPosition({});
    AppSpringRectTransform::Begin(SPRING_RECT->GetSceneObject(), BELOW_SCREEN, CLOSE_SPRING_POWER,
                                  AppSpringRectTransform::eType::XY, Bind(this, [this](auto) { OnEndClose(); }),
                                  threshold, Clock::STEP);
}

void AppMessageBoxWindow::PlayCloseAnimation() {
    const Ref<ClipPlayer> player = GetSceneObject()->GetComponentInChildren<ClipPlayer>();
    if (!AppAnimationPlayer::Play(player, "CloseWindow", Bind(this, [this](auto) { OnEndClose(); })))
        return OnEndClose();
    AudioManager::PlaySE(AudioManager::eSE::PopupSlideOut, -1);
    AppButtonEventManager::Instance().SetActiveButtonWork(false);
    m_status = eStatusID::HideAnim;
}

void AppMessageBoxWindow::OnEndClose() {
    // Before the callback, which may hide this window and show it again.
    m_status = eStatusID::HideAnimEnd;
    AppButtonEventManager::Instance().SetActiveButtonWork(true);
    CallbackButton(m_select_button_index);
}

void AppMessageBoxWindow::CallbackButton(int index) {
    if (index < 0 || index >= std::ssize(m_button_info_list)) return;
    const auto [button, callback] = m_button_info_list[index];
    callback(button.id == eButtonID::CloseOneButton ? eButtonID::Yes : button.id);
}

void AppMessageBoxWindow::Hide() {
    // The slide-out that would have switched the buttons on again will not end now.
    if (m_status == eStatusID::HideAnim) AppButtonEventManager::Instance().SetActiveButtonWork(true);
    m_status = eStatusID::Hide;
    m_button_info_list.clear();
    SetActive(false);
}
