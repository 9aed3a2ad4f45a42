#pragma once

#include "net/http/AppHttpApi.h"
#include "net/http/AppMenuReqHttpFlowBase.h"
#include "net/http/Records.h"

/// A gacha that the player may draw.
struct AppGachaListData {
    void DeserializeFrom(const Json& src_data);

    int m_gacha_id = 0;
    int m_user_executed_times = 0;
};

/// One thing that a draw gave.
struct AppGachaResultData {
    void DeserializeFrom(const Json& src_data);

    bool m_is_new = false;
    int m_prise_target_id = 0;
    std::shared_ptr<AppItemData> m_item_data = ReadItem(nullptr);
};

/// An extra that came with a draw.
struct AppGachaBonusData {
    void DeserializeFrom(const Json& src_data) { m_item_data = ReadItem(src_data); }

    std::shared_ptr<AppItemData> m_item_data = ReadItem(nullptr);
};

class AppHttpRequestGachaList : public AppHttpApi<"GachaList"> {
public:
    const Rows<AppGachaListData>& GetGachaList() const { return m_gacha_list; }

private:
    void ReadResult(const Json& result) override;

    Rows<AppGachaListData> m_gacha_list;
};

class AppHttpRequestGachaExecute : public AppHttpApi<"GachaExecute"> {
public:
    void SetGachaId(int gacha_id) { m_gacha_id = gacha_id; }
    void SetSaleFlag(bool is_sale) { m_limsale_flag = is_sale; }
    void SetExectimes(int times) { m_exectimes = times; }

    const Rows<AppGachaResultData>& GetGachaResult() const { return m_gacha_result; }
    const Rows<AppGachaBonusData>& GetGachaBonus() const { return m_gacha_bonus; }

private:
    void ReadResult(const Json& result) override;

    Field<int> m_gacha_id{this, "gacha_id"};
    Field<int> m_limsale_flag{this, "limsale_flag"};
    Field<int> m_exectimes{this, "exectimes"};

    Rows<AppGachaResultData> m_gacha_result;
    Rows<AppGachaBonusData> m_gacha_bonus;
};

class AppMenuHttpReqGachaListFlow : public AppMenuReqHttpFlow<AppHttpRequestGachaList> {
public:
    bool Request(Callback on_success, Callback on_error) { return Send(std::move(on_success), std::move(on_error)); }
    const Rows<AppGachaListData>& GetGachaListData() const { return m_request->GetGachaList(); }

private:
    bool CheckApplicationError() override;
};

/// After an error of type `Normal` the menu goes back to the list.
class AppMenuHttpReqGachaExecuteFlow : public AppMenuReqHttpFlow<AppHttpRequestGachaExecute> {
public:
    bool Request(Callback on_success, Callback on_error, int gacha_id, int exectimes, bool sale_flag);

    const Rows<AppGachaResultData>& GetGachaResult() const { return m_request->GetGachaResult(); }
    const Rows<AppGachaBonusData>& GetGachaBonus() const { return m_request->GetGachaBonus(); }

private:
    bool CheckApplicationError() override;
};
