#pragma once

#include <algorithm>

#include "net/http/AppHttpRequestAuthedBase.h"
#include "schema/AppDataUtil.h"

/// The name of a call, as a template argument.
template <size_t SIZE>
struct ApiName {
    consteval ApiName(const char (&name)[SIZE]) { std::copy_n(name, SIZE, text); }
    char text[SIZE];
};

/// A call's own parameters, in the order in which they were declared.
class RequestFields {
public:
    RequestFields() = default;
    RequestFields(const RequestFields&) = delete;
    RequestFields& operator=(const RequestFields&) = delete;

    /// A member that names one parameter. What is assigned to it is sent from then on.
    template <class Value>
    class Field {
    public:
        Field(RequestFields* owner, const char* key, const Value& initial = {}) : m_owner(*owner), m_key(key) {
            *this = initial;
            m_owner.m_initial_fields.Set(m_key, m_owner.m_fields[m_key]);
        }

        Field& operator=(const Value& value) {
            m_owner.m_fields.Set(m_key, AppDataUtil::ConvertFromObjectToJsonData(value));
            return *this;
        }

    private:
        RequestFields& m_owner;
        const char* m_key;
    };

protected:
    /// A call whose keys vary overrides this instead of declaring fields.
    virtual Json GetFields() const { return m_fields; }
    void ResetFields() { m_fields = m_initial_fields; }

    ~RequestFields() = default;

private:
    Json m_fields;
    Json m_initial_fields;
};

/// The request class of one server API. A subclass declares its parameters as `Field`s and reads its result.
template <ApiName NAME, class Base = AppHttpRequestAuthedBase>
class AppHttpApi : public Base, public RequestFields {
public:
    static constexpr std::string_view REQUEST_URL = NAME.text;

    void Create(AppHttpResponseBase& response) override {
        AppHttpRequestBase::Create(response, REQUEST_URL, GetFields());
    }

    void Dispose() override {
        Base::Dispose();
        ResetFields();
        ReadResult(nullptr);
    }

protected:
    /// Whether a reply with the present code has a result to read.
    virtual bool HasResult() const { return this->IsSucceeded(); }

    /// Replaces what was kept of the last reply. `result` is an object, or null if there is nothing to read.
    virtual void ReadResult(const Json& /*result*/) {}

    void DoneHandle(const std::any& data) override {
        const Json& result = GetReplyJson(data)["result"];
        if (!HasResult()) {
            ReadResult(nullptr);
        } else if (result.IsObject()) {
            ReadResult(result);
        } else {
            ReadResult(Json::MakeObject());
        }
        Base::DoneHandle(data);
    }
};
