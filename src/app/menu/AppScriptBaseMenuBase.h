#pragma once

#include <any>
#include <memory>
#include <typeinfo>

#include "app/RoutineNumbers.h"
#include "app/room/AppRoomManager.h"
#include "framework/gui/vqComponents.h"
#include "ui/button/AppButtonEvent.h"

class AppScriptBaseMenuBase : public vqGui::vqRootComponent, public RoutineNumbers {};

/// The base of every menu panel: the component at the root of a screen's blueprint, which its room's control runs.
///
/// The control stocks a panel (`SetDefault`, `InitFirst`), makes it current any number of times (`Initialize`, `Disp`
/// ... `Hide`) and ends it (`MenuEndRelease`). The panel reports back through the `CallOn` operations.
class AppScriptBaseMenuBaseExtend : public AppScriptBaseMenuBase {
public:
    enum class eMenuStatusID { Invalid, Standby, Active };

    using OnStandby = Delegate<void(Ref<Component> panel)>;
    using OnInitialized = Delegate<void(Ref<Component> panel)>;
    using OnSelectBackEnd = Delegate<bool(Ref<Component> sender, const std::any& data)>;
    using OnSelectEnd = Delegate<void(const std::any& data)>;
    using OnMenuEvent = Delegate<void(const std::any& data)>; ///< Usually with an `stEventInfo`.
    using OnSendMessage = Delegate<void(Ref<Component> sender, int id, const std::any& data)>;
    using OnRevMenuExternalTrans = Delegate<void(bool is_trans, const std::any& data)>;

    struct cCallbackInfo {
        void Set(const std::shared_ptr<cCallbackInfo>& info);

        OnStandby onStandby;
        OnInitialized onInitialized;
        OnSelectBackEnd onSelBackEnd;
        OnSelectEnd onSelEnd;
        OnSelectEnd onErrEnd;
        OnMenuEvent onEvent;
        OnSendMessage onSendMessage;
        std::any original;
    };
    using CallbackInfo = std::shared_ptr<cCallbackInfo>;

    /// What `InitFirst` is given. Its copies share one block of callbacks.
    struct stSettingInfo {
        /// Both copy `call` into the block, which they create if need be.
        void Set(const CallbackInfo& call, std::any org);
        void SetCallback(const CallbackInfo& call);

        CallbackInfo callback;
        std::any orgSetting;
    };

    /// Each control gives `eventId` its own meanings.
    struct stEventInfo {
        int eventId = 0;
        Ref<Component> component;
        std::any data;
    };

    // What a panel overrides

    virtual void SetDefault() {}
    virtual void InitFirst(const std::any& /*data*/) {}
    virtual void Initialize(const std::any& data, CallbackInfo callback);
    virtual void Execution() {}
    virtual void MenuEndRelease() { m_on_rev_menu_trans = nullptr; }

    virtual void Disp() {}
    virtual void Hide() {}
    virtual void SetDisp(bool disp) { disp ? Disp() : Hide(); }
    virtual bool SetStandbyMode();

    /// True if the panel has dealt with the step back.
    virtual bool OnBackMenu() { return false; }
    virtual void OnEndMenu() {}
    virtual void OnEvent(const std::any& /*data*/) {}
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& /*info*/) {}

    /// Someone of that `type` wants to leave the room. A panel that has to finish or ask something first answers false,
    /// and calls `prg` later.
    virtual bool OnExternalTransitionMenuEvent(OnRevMenuExternalTrans prg, const std::type_info& type,
                                               const std::any& data);
    void ClearExternalTransitionParam();

    // State

    eMenuStatusID GetMenuStatusID() const { return m_status_id; }
    eMenuStatusID SetMenuStatusID(eMenuStatusID id) { return m_status_id = id; }
    bool IsInitialized() const { return m_is_initialized; }
    bool IsAlreadyStandby() const { return m_is_initialized || m_status_id != eMenuStatusID::Invalid; }
    bool IsAlreadyInitialized() const { return m_is_initialized || m_status_id == eMenuStatusID::Active; }

    /// While input is off, the panel's button events are dropped.
    void SetActiveInput(bool active) { m_is_active_input = active; }
    bool IsActiveInput() const { return m_is_active_input; }

    void SetParentComponent(Ref<Component> parent) { m_parent_component = parent; }
    Ref<SceneObject> GetRootObject();

    // The way back to the control

    void SetSettingInfo(stSettingInfo info) { m_setting_info = std::move(info); }
    void SetSettingInfoCallback(const CallbackInfo& callback) { m_setting_info.SetCallback(callback); }
    static void SetSettingInfoCallback(stSettingInfo& info, OnStandby onStandby, OnInitialized onInitialized,
                                       OnSelectBackEnd onSelBackEnd, OnSelectEnd onSelEnd, OnSelectEnd onErrEnd,
                                       OnMenuEvent onEvent, OnSendMessage onSendMessage);

    void CallOnStandby(Ref<Component> panel) const { GetCallbacks().onStandby(panel); }
    void CallOnInitialized(Ref<Component> panel) const { GetCallbacks().onInitialized(panel); }
    void CallOnSelEnd(const std::any& data) const { GetCallbacks().onSelEnd(data); }
    void CallOnErrEnd(const std::any& data) const { GetCallbacks().onErrEnd(data); }
    void CallOnEvent(const std::any& data) const { GetCallbacks().onEvent(data); }
    void CallOnSendMessage(Ref<Component> sender, int id, const std::any& data) const;

    /// True also when nobody listens.
    bool CallOnSelBackEnd(Ref<Component> sender, const std::any& data) const;

    /// Asks the control for a change of room.
    void CallTransMenuEvent(int event_id, AppRoomManager::eRoomId room_id) const;

    /// Makes button group `gp` anew. Its clicks arrive at `OnSelectButtonProcess`.
    void InitButtonEvent(int gp, bool is_most, AppButtonEvent::OnLongPress onLongPress = {},
                         AppButtonEvent::OnStateChange onStateChange = {}, AppButtonEvent::OnKeyRepeat onKeyRepeat = {},
                         AppButtonEvent::OnKeyRepeat onKeyRepeatRelease = {});

protected:
    void OnSelectButtonEvent(const AppButtonEvent::stEventInfo& info);

    eMenuStatusID m_status_id = eMenuStatusID::Invalid;
    bool m_is_initialized = false;
    bool m_is_active_input = false;
    Ref<Component> m_parent_component;
    stSettingInfo m_setting_info;

    // The request to leave the room that waits for an answer.
    OnRevMenuExternalTrans m_on_rev_menu_trans;
    const std::type_info* m_ex_type = nullptr;
    std::any m_ex_data;

private:
    const cCallbackInfo& GetCallbacks() const;

    Ref<SceneObject> m_root_obj;
};

class AppScriptBaseMenuExtend : public AppScriptBaseMenuBaseExtend {
public:
    void InitFirst(const std::any& data) override = 0;
    void Initialize(const std::any& data, CallbackInfo callback) override = 0;

    virtual void OnScreenTaped() {}
};

/// A panel that checks whether the game day has changed, in the first quiet frame after each `InitializeDateLine`.
class AppScriptBaseDateLineMenuBaseExtend : public AppScriptBaseMenuBaseExtend {
public:
    virtual void InitializeDateLine();

    void InitCheckDateLine() { m_is_check_date_line = false; }
    void SetActiveDateLineCheck(bool active) { m_is_active_date_line = active; }
    static bool CheckDateLine();

protected:
    void OnFrame() override;

    bool m_is_active_date_line = true;
    bool m_is_check_date_line = false;
};

class AppScriptBaseDateLineMenuExtend : public AppScriptBaseDateLineMenuBaseExtend {
public:
    void InitFirst(const std::any& data) override = 0;
    void Initialize(const std::any& data, CallbackInfo callback) override = 0;
};
