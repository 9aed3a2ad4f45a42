#pragma once

#include <vector>

#include "app/AppBackKey.h"
#include "framework/object/vqScriptBase.h"
#include "ui/button/AppButtonEvent.h"

/// The one back button, over every menu. Screens file callbacks with it under a back-key priority, and a press runs
/// those of the priority that it was last shown with. The back key presses it too.
class AppMenuReturnButton : public vqScriptBase {
public:
    enum class eReturnEventType { Non, ReturnButton, BackKey };
    enum class eButtonID { Return };

    /// Answers whether it has dealt with the press.
    using Callback = Delegate<bool()>;

    static void Describe(Fields<AppMenuReturnButton>& fields);

    /// Everything but `Release` and `GetNowProcessPriorityId` creates the button on first use.
    static Ref<AppMenuReturnButton> Instance();
    static void Release();

    /// `callback` is filed under `Menu`, whatever the priority. For another, call `RegistCallback` and show with none.
    static void Show(const Callback& callback,
                     AppBackKey::eProcessPriId process_pri_id = AppBackKey::eProcessPriId::Menu);
    static void Hide(const Callback& callback);
    static void Enable(bool enable);

    /// One that is filed already keeps its priority.
    static void RegistCallback(const Callback& callback, AppBackKey::eProcessPriId process_id);
    static void RemoveCallback(const Callback& callback);

    /// What caused the press that is being handled.
    static eReturnEventType GetReturnEventType() { return Instance()->m_return_event_type; }
    static AppBackKey::eProcessPriId GetNowProcessPriorityId();
    static bool GetActive();

private:
    struct stInfo {
        AppBackKey::eProcessPriId process_id;
        Callback prg;
    };

    bool Initialize();
    void OnSelectButtonEvent(const AppButtonEvent::stEventInfo& info);
    bool OnSelectBackKeyEvent();
    bool OnEventCallback();

    static inline Ref<AppMenuReturnButton> m_instance;

    Ref<AppButton> RETURN_BUTTON;
    Ref<AppButtonStyleComponent> RETURN_BUTTON_STYLE;

    std::vector<stInfo> m_callback_list;
    eReturnEventType m_return_event_type = eReturnEventType::Non;
    AppBackKey::eProcessPriId m_process_pri_id = AppBackKey::eProcessPriId::Menu;
};
