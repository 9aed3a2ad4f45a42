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
    bool replied = false;
    if (mailbox.GetId(AppRoomResult::MAILBOX, ToInt(eSendMesID::convention_result), message)) {
        const auto* posted = std::any_cast<std::shared_ptr<AppCompeEndResponseParam>>(&message.detail.data);
        if (posted && *posted) {
            *m_compe_param = **posted;
            m_compe_param->m_game_reward_list = (*posted)->m_game_reward_list.Copy();
            m_compe_param->m_point_reward_list = (*posted)->m_point_reward_list.Copy();
        }
        // The battle's end was sent and answered: an answer that the flow could not read leaves the pages empty.
        replied = true;
    }
    if (mailbox.GetId(AppRoomResult::MAILBOX, ToInt(eSendMesID::convention_master), message)) {
        if (const auto* posted = std::any_cast<stConventionMasterInfo>(&message.detail.data))
            m_compe_master_info = *posted;
    }
    // The rows come with the end's request, so a battle that sent none, as a spectator's or one given up, has no
    // rating, points or pay to show: nothing of a reply made up, and no rank climbed from none.
    return replied && m_compe_master_info.compe && m_compe_master_info.compe_race &&
           m_compe_master_info.compe_league_type;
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
