/*
 * Manages one shared return button and the callbacks behind it. Instance builds the button on
 * first use; Show and Hide switch it on and off together with its back key registration. Both ways
 * of input end in the same place: the back key forces a press of the button, and the button event
 * runs the callbacks registered for the current priority. m_return_event_type remembers which way
 * it came, so that an unhandled back key can be answered with a message.
 */
#include "app/widgets/AppMenuReturnButton.h"

#include <algorithm>
#include <utility>

#include "app/AppApplicationManager.h"
#include "app/hierarchy/AppHierarchy.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"

using AppBackKey::eProcessPriId;

REGISTER_TYPE(AppMenuReturnButton);

namespace {

constexpr char BLUEPRINT_PATH[] = "Blueprints/ReturnButton/ReturnButton";
constexpr int BUTTON_GROUP = 209;
constexpr int BUTTON = ToInt(AppMenuReturnButton::eButtonID::Return);
constexpr int ENABLED_STYLE = 0;
constexpr int DISABLED_STYLE = 1;

} // namespace

void AppMenuReturnButton::Describe(Fields<AppMenuReturnButton>& fields) {
    fields.Add("RETURN_BUTTON", &AppMenuReturnButton::RETURN_BUTTON);
    fields.Add("RETURN_BUTTON_STYLE", &AppMenuReturnButton::RETURN_BUTTON_STYLE);
}

Ref<AppMenuReturnButton> AppMenuReturnButton::Instance() {
    if (m_instance) return m_instance;

    const Ref<SceneObject> object = Clone(Resources::Load<SceneObject>(BLUEPRINT_PATH));
    // Set before Initialize is called, because Initialize calls Hide, which calls Instance again;
    // with m_instance still null that would build another button without end.
    m_instance = object->GetComponent<AppMenuReturnButton>();
    AppUIHelper::SetMaskableEnable(object, false);
    m_instance->Initialize();
    AppHierarchy::RegistMenuTopLayer(AppHierarchyMenuTopLayer::eMenuID::ReturnButton, object,
                                     AppUIHelper::eRectTransformType::StretchFill);
    return m_instance;
}

bool AppMenuReturnButton::Initialize() {
    if (!RETURN_BUTTON) return false;

    auto& buttons = AppButtonEventManager::Instance();
    buttons.DeleteGroup(BUTTON_GROUP);
    buttons.CreateGroup(BUTTON_GROUP, Bind(this, &AppMenuReturnButton::OnSelectButtonEvent));
    buttons.RegistButton(BUTTON_GROUP, BUTTON, RETURN_BUTTON->GetSceneObject());
    Hide(nullptr);
    return true;
}

void AppMenuReturnButton::Release() {
    // Tests the pointer itself, as Instance() would build a button just to destroy it.
    if (!m_instance) return;

    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    m_instance->m_callback_list.clear();
    Destroy(std::exchange(m_instance, nullptr)->GetSceneObject());
}

void AppMenuReturnButton::Show(const Callback& callback, eProcessPriId process_pri_id) {
    const Ref<AppMenuReturnButton> self = Instance();
    if (!self->RETURN_BUTTON) return;

    self->m_process_pri_id = process_pri_id;
    RegistCallback(callback, eProcessPriId::Menu);
    AppApplicationManager::RegistBackKeyCallback(process_pri_id,
                                                 Bind(self, &AppMenuReturnButton::OnSelectBackKeyEvent));
    self->GetSceneObject()->SetActive(true);
}

void AppMenuReturnButton::Hide(const Callback& callback) {
    const Ref<AppMenuReturnButton> self = Instance();
    if (!self->RETURN_BUTTON) return;

    RemoveCallback(callback);
    // The callback is gone by now even if the button was already hidden. The back key registration
    // that Show made is released only while the button is visible.
    if (!GetActive()) return;
    AppApplicationManager::ReleaseBackKeyCallback(self->m_process_pri_id);
    self->GetSceneObject()->SetActive(false);
}

void AppMenuReturnButton::Enable(bool enable) {
    if (!Instance()->RETURN_BUTTON) return;
    AppButtonEventManager::Instance().ButtonStyleEvent().SetStyleEnableRate(
        false, BUTTON_GROUP, BUTTON, enable ? ENABLED_STYLE : DISABLED_STYLE, enable, true, true, true);
}

void AppMenuReturnButton::RegistCallback(const Callback& callback, eProcessPriId process_id) {
    std::vector<stInfo>& list = Instance()->m_callback_list;
    std::erase_if(list, [](const stInfo& each) { return !each.prg; });
    // A callback is in the list once: registering it again under another priority keeps the first
    // entry and its priority.
    if (callback && std::ranges::count(list, callback, &stInfo::prg) == 0) list.push_back({process_id, callback});
}

void AppMenuReturnButton::RemoveCallback(const Callback& callback) {
    std::erase_if(Instance()->m_callback_list, [&](const stInfo& each) { return !each.prg || each.prg == callback; });
}

eProcessPriId AppMenuReturnButton::GetNowProcessPriorityId() {
    return m_instance ? m_instance->m_process_pri_id : eProcessPriId::MaxSize;
}

bool AppMenuReturnButton::GetActive() {
    return Instance()->GetSceneObject()->IsActive();
}

void AppMenuReturnButton::OnSelectButtonEvent(const AppButtonEvent::stEventInfo& /*info*/) {
    const bool by_key = m_return_event_type == eReturnEventType::BackKey;
    if (!by_key) m_return_event_type = eReturnEventType::ReturnButton;

    if (!OnEventCallback() && by_key) AppApplicationManager::ShowBackKeyLimitSystemMessage();
    // Without this, a later press of the button itself would still count as the back key.
    m_return_event_type = eReturnEventType::Non;
}

bool AppMenuReturnButton::OnSelectBackKeyEvent() {
    AppButtonEventManager::Instance().SetForcePressButton(BUTTON_GROUP, BUTTON);
    // The type is not yet set during the call above, so the forced press has to be delivered after
    // this line to count as the back key.
    m_return_event_type = eReturnEventType::BackKey;
    return true;
}

bool AppMenuReturnButton::OnEventCallback() {
    bool handled = false;
    for (size_t i = 0; i < m_callback_list.size(); ++i) {
        // The |= doesn't short-circuit, so a callback of the current priority runs even after
        // another has returned true.
        if (m_callback_list[i].process_id == m_process_pri_id) handled |= m_callback_list[i].prg();
    }
    return handled;
}
