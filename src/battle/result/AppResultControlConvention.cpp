#include "battle/result/AppResultControlConvention.h"

#include "battle/result/AppResultRewardRankStadium.h"
#include "engine/scene/Fields.h"
#include "framework/vqSendMessage.h"
#include "storage/rows/CompetitionRows.h"

REGISTER_TYPE(AppResultControlConvention);
REGISTER_TYPE(AppResultPointRankingConvention);

bool AppResultControlConvention::TakePosted() {
    vqSendMessage& mailbox = vqSendMessage::GetInstance();
    vqSendMessage::stRequestInfo message;
    using eSendMesID = AppRoomResult::eSendMesID;
    if (mailbox.GetId(AppRoomResult::MAILBOX, ToInt(eSendMesID::convention_result), message)) {
        const auto* posted = std::any_cast<std::shared_ptr<AppCompeEndResponseParam>>(&message.detail.data);
        if (posted && *posted) {
            *m_compe_param = **posted;
            m_compe_param->m_game_reward_list = (*posted)->m_game_reward_list.Copy();
            m_compe_param->m_point_reward_list = (*posted)->m_point_reward_list.Copy();
        }
    }
    if (mailbox.GetId(AppRoomResult::MAILBOX, ToInt(eSendMesID::convention_master), message)) {
        if (const auto* posted = std::any_cast<stConventionMasterInfo>(&message.detail.data))
            m_compe_master_info = *posted;
    }
    // Without the reply the pages show what an empty one holds; the ranking always leads on to them.
    return true;
}

void AppResultControlConvention::PreloadRewardPage() {
    if (const auto page = GetRewardPage().As<AppResultRewardConvention>()) page->Preload();
}

void AppResultControlConvention::MenuEndRelease() {
    AppResultControlRankStadium::MenuEndRelease();
    m_compe_master_info = {};
}

void AppResultPointRankingConvention::InitFirst(const std::any& param) {
    const auto* reply = std::any_cast<std::shared_ptr<AppCompeEndResponseParam>>(&param);
    if (!reply || !*reply) return;
    // The place before the battle is not shown.
    SetCounts(**reply);
    StartPage();
}

void AppResultPointRankingConvention::Initialize(const std::any& master_info, CallbackInfo) {
    const auto* info = std::any_cast<AppRoomResult::stConventionMasterInfo>(&master_info);
    if (!info || !info->compe || !info->compe_race || !info->compe_league_type) return;
    SetLeague(info->compe->name, info->compe_league_type->resource_idstr, info->compe_race->ranking_method);
}
