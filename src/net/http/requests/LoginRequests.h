#pragma once

#include "net/http/AppHttpApi.h"
#include "net/http/AppMenuReqHttpFlowBase.h"

/// Signs in, or makes a new account. It is the call that obtains the token.
class AppHttpRequestLogin : public AppHttpApi<"Login", AppHttpRequestBase> {
public:
    void SetLoginType(AppDataConst::eLoginType login_type) { m_login_type = login_type; }

protected:
    void PreRequestParamSetting() override;
    void DoneHandle(const std::any& data) override;

private:
    Field<AppDataConst::eLoginType> m_login_type{this, "login_type"};
};

/// The notices for this player that came with the last login. Only the server knows which have been read.
class AppDgntNoticeContainer : public vqBase {
public:
    struct stDgntData {
        int64_t user_dgnt_notice_id = 0;
        std::string title;
        std::string message;
    };

    static AppDgntNoticeContainer& GetInstance();

    void DeserializeFrom(const Json& record);
    const std::vector<stDgntData>& GetDgntDataList() const { return m_dgnt_data_list; }
    void Clear() { m_dgnt_data_list.clear(); }
    void Dispose() override;

    /// Tells the server that a notice has been read; without a callback, as a NoWait call. False if it was refused.
    bool Request(int64_t id, AppHttpCallback callback);

private:
    std::vector<stDgntData> m_dgnt_data_list;
};

class AppHttpRequestUserDgntNoticeReceive : public AppHttpApi<"UserDgntNoticeReceive"> {
public:
    void SetUserDgntNoticeId(int64_t id) { m_user_dgnt_notice_id = id; }

private:
    Field<int64_t> m_user_dgnt_notice_id{this, "user_dgnt_notice_id"};
};

/// Shows the notices one after another, and confirms each as it is closed.
class AppMenuDgntNotice : public AppMenuReqHttpFlowBase {
public:
    /// With `error_disp`, maintenance gets its box before the error callback.
    void Show(Callback on_success, Callback on_error, bool error_disp);

private:
    void ShowNext();
    void OnEndMessageBox();
    void OnEndAlreadyRead(const std::string& code, const std::any& data);
    void ShowError();

    size_t m_disp_index = 0;
    AppDgntNoticeContainer::stDgntData m_disp_info;
    bool m_is_error_disp = false;
};
