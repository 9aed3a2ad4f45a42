#pragma once

#include <any>
#include <functional>
#include <vector>

#include "base/Delegate.h"

/// Calls back once after a delay in game time. What a callback adds or deletes takes effect after all that are due in
/// that frame have run.
class AppTimerNotify {
public:
    using Callback = Delegate<void(const std::any& data)>;
    static constexpr int NO_HANDLE = -1;

    static AppTimerNotify& Instance();

    /// Gives the notification's handle.
    static int Add(float timer, Callback callback, std::any data = {});
    static void Delete(int handle);
    static void Delete(const Callback& callback);

    /// Of the newest notification with that callback.
    static int GetHandle(const Callback& callback);

    static void Update() { Instance().UpdateExe(); }
    static void Release();

private:
    struct stParamInfo {
        int handle;
        float timer;
        std::any data;
        Callback callback;
    };
    using List = std::vector<stParamInfo>;

    void UpdateExe();
    int CreateHandle();

    /// Changes the list now or, while it is being walked, right afterwards.
    void Request(std::function<void(List&)> change);

    List m_list;
    std::vector<std::function<void(List&)>> m_request;
    int m_handle = 0;
    bool m_is_work = false;
};
