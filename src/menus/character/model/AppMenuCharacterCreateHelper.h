#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/container/vqList.h"
#include "menus/character/model/AppMenuCharacterCreater.h"

/// The queue through which every menu asks for a fighter's pair display. A request gets its handle at once and ends
/// in its callback with the finished pair, which the screen then owns; requests are cancelled by handle or by the
/// group of the screen that made them.
class AppMenuCharacterCreateHelper : public Shared {
public:
    using stRequestInfo = AppMenuCharacterCreater::stRequestInfo;
    using Callback =
        Delegate<void(int handle, const std::shared_ptr<AppMenuPairCharacterInfo>& pair, const stRequestInfo& request)>;

    static constexpr int REQUEST_LIST_CAPACITY = 32;
    static constexpr uint32_t NO_GROUP = 0xFFFF'FFFF;

    struct stCreaterInfo {
        /// With `is_destroy` the models of a pair display already made go too.
        void Clear(bool is_destroy);

        uint32_t group_id = NO_GROUP;
        int handle = -1;
        std::shared_ptr<AppMenuCharacterCreater> creater;
        Callback callback;
    };

    static AppMenuCharacterCreateHelper& Instance();
    void OnConstructed() override { Initialize(); }

    /// The request's handle, 1 or more.
    static int Request(std::string_view group_name, stRequestInfo req_info, Callback callback);
    static void CancelRequest(int handle);
    static void CancelRequest(std::string_view group_name);
    /// The handle of the first request with that callback, or -1.
    static int GetHandle(const Callback& callback);
    /// Cancels every request; the handles go on counting.
    static void Clear();

    static uint32_t GetGroupId(std::string_view group_name);
    int GetRequestCount() const { return m_request_list.GetCount(); }

private:
    void Initialize();
    int AddRequest(std::string_view group_name, stRequestInfo req_info, Callback callback);
    /// The next handle: after the largest one, 0.
    int GetHandle();
    void RemoveRequest(int handle);
    void RemoveRequest(const std::shared_ptr<AppMenuCharacterCreater>& com);
    int GetIndexRequest(int handle) const;
    int GetIndexRequest(const Callback& callback) const;
    int GetIndexRequest(const std::shared_ptr<AppMenuCharacterCreater>& com) const;
    int GetIndexRequest(uint32_t group_id) const;
    void RemoveAt(int index);
    void OnEndCreater(const std::shared_ptr<AppMenuCharacterCreater>& com);

    int m_handle = 0;
    vqList<stCreaterInfo> m_request_list{REQUEST_LIST_CAPACITY};
};
