#pragma once

#include "battle/result/AppResultControlRankStadium.h"
#include "battle/result/AppResultPointRanking.h"

/// The result of a convention's battle: the pages and steps of a rank stadium's, from the convention's reply and rows.
/// The ranking's button always reads Next, and no reward opens at large. A battle that sent no end, as a spectator's
/// or one given up, has neither reply nor rows, and its ranking is all there is.
class AppResultControlConvention : public AppResultControlRankStadium {
public:
    using stConventionMasterInfo = AppRoomResult::stConventionMasterInfo;

    static void Describe(Fields<AppResultControlConvention>& fields) { fields.Inherit<AppResultControlRankStadium>(); }

    void MenuEndRelease() override;

protected:
    bool TakePosted() override;
    bool IsOkAlone() const override { return false; }
    void PreloadRewardPage() override;
    std::any GetPageReply() const override { return m_compe_param; }
    std::any GetPageMasterInfo() const override { return m_compe_master_info; }

private:
    std::shared_ptr<AppCompeEndResponseParam> m_compe_param = std::make_shared<AppCompeEndResponseParam>();
    stConventionMasterInfo m_compe_master_info;
};

/// The second page of a convention's result: the points or rating gained and the place reached, without the place
/// before; a race by rating shows its trophy and the arrow of its standing.
class AppResultPointRankingConvention : public AppResultPointRanking {
public:
    static void Describe(Fields<AppResultPointRankingConvention>& fields) { fields.Inherit<AppResultPointRanking>(); }

    void InitFirst(const std::any& param) override;
    void Initialize(const std::any& master_info, CallbackInfo) override;
};
