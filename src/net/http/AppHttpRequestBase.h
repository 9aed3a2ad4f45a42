#pragma once

#include <any>
#include <optional>
#include <string>
#include <string_view>

#include "base/Delegate.h"
#include "base/Files.h"
#include "base/Json.h"
#include "base/Routine.h"
#include "framework/vqBase.h"
#include "schema/AppHttpResult.h"

/// Hears how a call ended: its result code, and the reply as `Json` (`Bytes` for a download; nothing if none was read).
using AppHttpCallback = Delegate<void(const std::string& error, const std::any& data)>;

/// The reply in a callback's `data`, or a JSON null.
const Json& GetReplyJson(const std::any& data);

/// Who a request reports to. It must outlive the call.
class AppHttpResponseBase {
public:
    virtual void Done(const std::string& error, const std::any& data) = 0;

protected:
    ~AppHttpResponseBase() = default;
};

/// One call to the game server: it encodes the parameters, posts them, decodes the reply and reports. It never retries
/// and shows nothing; that is the sequencer's job. It can be sent any number of times.
class AppHttpRequestBase : public vqBase {
public:
    enum class eState { Init, Run, Done };

    /// In seconds of game time.
    static constexpr float TIME_OUT = 40;

    /// Starts a whole new call, with every parameter built afresh.
    virtual void Create(AppHttpResponseBase& response) = 0;

    void Dispose() override;

    bool IsEnd() const { return m_state == eState::Done; }
    float GetProgress() const { return m_progress; }

protected:
    /// `url` is the name of the call or file, and `fields` are its own parameters.
    void Create(AppHttpResponseBase& response, std::string_view url, const Json& fields);

    virtual std::string GetTotalUrl(std::string_view url) const;

    /// Put parameters before and after the call's own.
    virtual void PreRequestParamSetting();
    virtual void PostRequestParamSetting() {}

    /// The value of the form's one field. Without one the call is a plain GET.
    virtual std::optional<std::string> RequestParameterSetting() const;

    /// Sets `m_error` from the reply's body and goes on to `DoneHandle`.
    virtual void Parse(const Bytes& bytes);

    /// An override reads its part and then calls its parent's, so the listener finds the reply fully applied.
    virtual void DoneHandle(const std::any& data);

    void SetError(AppHttpResult::eCode code) { m_error = ToString(code); }
    bool IsSucceeded() const { return m_error == AppHttpResult::SUCCESS; }

    static std::string JoinUrl(std::string base, std::string_view path);

    Json m_copied_request_params;
    std::string m_error;

private:
    void Clear();
    void Create_SettingPart(AppHttpResponseBase& response, std::string_view url, const Json& fields);
    void Create_RunPart();
    Routine Request();

    static std::string GetRequestData(std::string val);

    eState m_state = eState::Init;
    std::string m_url;
    float m_progress = 0;
    AppHttpResponseBase* m_response_listener = nullptr;
};

/// The download of a file: no parameters, no cookie, no cipher. A subclass sets the result code.
class AppHttpResourceRequestBase : public AppHttpRequestBase {
protected:
    void PreRequestParamSetting() override {}
    std::optional<std::string> RequestParameterSetting() const override { return std::nullopt; }
    void Parse(const Bytes& bytes) override { DoneHandle(bytes); }
};
