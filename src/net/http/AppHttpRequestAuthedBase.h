#pragma once

#include "net/http/AppHttpRequestBase.h"

/// A call on behalf of the player who is signed in. It sends the token and the dates of the local tables, and has the
/// reply's row changes in the database and the caches before anyone hears of the reply.
class AppHttpRequestAuthedBase : public AppHttpRequestBase {
public:
    /// Asks the server to answer even if the local tables or bundles are out of date.
    void SetIgnoreDlChk(bool is_ignore_check) { m_ignore_dl_chk = is_ignore_check; }

    void Dispose() override;

protected:
    void PreRequestParamSetting() override;
    void DoneHandle(const std::any& data) override;

    /// The tutorial's own posts must not overwrite its progress, which may have moved on since they were sent.
    virtual bool IsTutorialPost() const { return false; }

private:
    bool m_ignore_dl_chk = false;
};
