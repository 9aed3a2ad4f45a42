#pragma once

#include <map>
#include <vector>

#include "base/Delegate.h"
#include "framework/object/vqScriptBase.h"

namespace AppBackKey {

/// Who may want the back key. The lowest that is registered gets it.
enum class eProcessPriId {
    WebView,
    TextPanel,
    TutorialPopup,
    MessageBox,
    LimitFreePopup,
    Production,
    MostPopup,
    MiddlePopup,
    Popup,
    BattleFriendRequest,
    BattleMenu,
    Battle,
    GlobalMenuPopup,
    SideMenu,
    PopupMenu,
    Menu,
    MaxSize, ///< As a limit: none.
};

/// Tells whether it handled the key.
using OnBackKey = Delegate<bool()>;

struct sButtonInfo {
    bool isMost = false;
    int gpPri = 0;
    Ref<SceneObject> obj;
};

/// A handler, or a button that the key clicks.
struct sInfo {
    eProcessPriId id = eProcessPriId::WebView;
    sButtonInfo btnInfo;
    OnBackKey prg;
};

/// Hands the back key to whoever is in front, or tells the player that it can't be used now. It sits on the application
/// manager's object, and everyone reaches it through that.
class AppReturn : public vqScriptBase {
public:
    // Each replaces what was registered under the id.
    void RegistCallback(eProcessPriId id, OnBackKey prg) { m_callbacks[id] = {id, {}, std::move(prg)}; }

    /// False if the button event manager does not know the button.
    bool RegistCallbackButton(eProcessPriId id, bool isMostButton, int gpPri, Ref<SceneObject> obj);

    void ReleaseCallback(eProcessPriId id) { m_callbacks.erase(id); }

    /// Empty if there is none.
    sInfo GetRegistInfo(eProcessPriId id) const;

    /// Removes every registration but those named.
    void Reset(const std::vector<eProcessPriId>& list = {});

    void SetActiveProcess(bool active) { m_req_process = active; }
    bool IsActiveProcess() const { return m_req_process; }

    // An id above either limit is not served. One is set by menus, the other while a request runs.
    void SetLimitPriority(eProcessPriId limit) { m_priority_limit = limit; }
    void SetLimitPriorityFree() { m_priority_limit = eProcessPriId::MaxSize; }
    bool IsActiveLimitPriority() const { return m_priority_limit != eProcessPriId::MaxSize; }
    void SetHttpLimitPriority(eProcessPriId limit) { m_http_limit = limit; }
    void SetHttpLimitPriorityFree() { m_http_limit = eProcessPriId::MaxSize; }
    bool IsActiveHttpLimitPriority() const { return m_http_limit != eProcessPriId::MaxSize; }

    void OnAppPaused(bool status) { m_app_pause = status; }

protected:
    void OnCreate() override;
    void OnAfterFrame() override;
    void OnDeleted() override;

private:
    bool CheckActiveBackKeyEvent() const;
    bool CallbackTop();

    std::map<eProcessPriId, sInfo> m_callbacks;
    eProcessPriId m_priority_limit = eProcessPriId::MaxSize;
    eProcessPriId m_http_limit = eProcessPriId::MaxSize;
    bool m_req_process = true;
    bool m_app_pause = false;
};

} // namespace AppBackKey
