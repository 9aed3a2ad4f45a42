#pragma once

#include <any>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "base/Hash.h"
#include "framework/container/vqList.h"

/// A mailbox of a fixed size for messages to a name, whose receiver need not exist yet. When it is full, the oldest
/// message is lost.
class vqSendMessageFactory {
public:
    static constexpr int REQUEST_MAX = 10;

    /// Tells receivers of one name apart, by an address that is only ever compared.
    using Distinction = const void*;

    struct stProperty {
        int id = std::numeric_limits<int>::max();
        Distinction distinction = nullptr;
    };
    struct stRequestDetail {
        int req_id = -1; ///< Only 0 and above can be asked for by id.
        std::any data;
    };
    struct stRequestInfo {
        stProperty send_info;
        stProperty rev_info;
        stRequestDetail detail;
    };

    using Messages = vqList<stRequestInfo>;
    using Ids = std::vector<int>;

    /// It takes no message before `Initialize`.
    explicit vqSendMessageFactory(int /*max*/ = 0) {}

    /// A negative size means REQUEST_MAX.
    bool Initialize(int max);
    void Clear() { m_request_list.clear(); }

    static int GetRequestId(std::string_view name) { return StringHash(name); }
    static bool IsRequestName(std::string_view name, int id) { return GetRequestId(name) == id; }

    bool Add(std::string_view send, std::string_view rev, Distinction dis, stRequestDetail detail);
    bool Add(std::string_view send, std::string_view rev, stRequestDetail detail) {
        return Add(send, rev, nullptr, std::move(detail));
    }
    bool Add(std::string_view send, std::string_view rev, int req_id, std::any data) {
        return Add(send, rev, {req_id, std::move(data)});
    }

    // With a distinction, a message must be for that one; one for no instance in particular does too, unless
    // `is_perfect`.

    /// These take the oldest message that matches.
    bool Get(std::string_view rev, stRequestInfo& info) { return Take({rev}, info); }
    bool Get(std::string_view rev, Distinction dis, stRequestInfo& info, bool is_perfect) {
        return Take({rev, Instance{dis, is_perfect}}, info);
    }
    bool GetLimit(std::string_view rev, stRequestInfo& info, const Ids& stay_list) {
        return Take({.rev = rev, .except_ids = stay_list}, info);
    }
    bool GetId(std::string_view rev, int req_id, stRequestInfo& info) {
        return Take({.rev = rev, .ids = Ids{req_id}}, info);
    }
    bool GetId(std::string_view rev, int req_id, Distinction dis, stRequestInfo& info, bool is_perfect) {
        return Take({rev, Instance{dis, is_perfect}, Ids{req_id}}, info);
    }

    /// These copy all that match.
    Messages Peek(std::string_view rev, int id) const { return Peek(rev, Ids{id}); }
    Messages Peek(std::string_view rev, const Ids& id_list) const { return Select({.rev = rev, .ids = id_list}); }
    Messages Peek(std::string_view rev, int id, Distinction dis, bool is_perfect) const {
        return Peek(rev, Ids{id}, dis, is_perfect);
    }
    Messages Peek(std::string_view rev, const Ids& id_list, Distinction dis, bool is_perfect) const {
        return Select({rev, Instance{dis, is_perfect}, id_list});
    }

    /// These drop all that match.
    void Delete(std::string_view rev) { Drop({rev}); }
    void Delete(std::string_view rev, Distinction dis, bool is_perfect) { Drop({rev, Instance{dis, is_perfect}}); }
    void Delete(std::string_view rev, int id) { Drop({.rev = rev, .ids = Ids{id}}); }
    void Delete(std::string_view rev, int id, Distinction dis, bool is_perfect) {
        Drop({rev, Instance{dis, is_perfect}, Ids{id}});
    }

private:
    struct Instance {
        Distinction distinction;
        bool is_perfect;
    };
    struct Filter {
        bool operator()(const stRequestInfo& message) const;

        std::string_view rev;
        std::optional<Instance> instance;
        std::optional<Ids> ids;
        Ids except_ids;
    };

    bool Take(const Filter& filter, stRequestInfo& info);
    Messages Select(const Filter& filter) const;
    void Drop(const Filter& filter);

    bool m_isInitialized = false;
    size_t m_capacity = 0;
    std::vector<stRequestInfo> m_request_list; ///< The oldest first.
};

/// The mailbox that everyone shares.
class vqSendMessage : public vqSendMessageFactory {
public:
    static vqSendMessage& GetInstance();

    vqSendMessage() { Initialize(-1); }
};
