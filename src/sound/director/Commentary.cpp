#include "base/Format.h"
#include "battle/core/AppBattleManager.h"
#include "battle/core/AppBattleTime.h"
#include "sound/director/SoundDirector.h"
#include "sound/library/SoundRandom.h"
#include "storage/master/AppMasterCharaDataHelper.h"

namespace Vexa {

using namespace AudioDefine;
using namespace VoiceLabel;

std::string VoiceLabel::GetCharaIDString(int chara_id) {
    const auto master = AppMasterCharaDataHelper::Get(chara_id);
    if (!master) return {};
    std::string name = master->resource_idstr.substr(0, master->resource_idstr.find('_'));
    AppMasterCharaDataHelper::Delete(master);
    return name;
}

int VoiceLabel::Rand(int start, int end) {
    return SoundRandom().Range(start, end + 1);
}
std::string VoiceLabel::NumToString(int number) {
    return FormatNumber(number, "00");
}
std::string VoiceLabel::RandString(int start, int end) {
    return NumToString(Rand(start, end));
}

float SoundDirector::GetElapsedTime() {
    const std::shared_ptr<AppBattleTime> clock = AppBattleManager::GetTimeManager();
    return clock ? clock->GetElapsedTime() : 0;
}

void SoundDirector::PlayConnect(Chain labels) {
    if (!m_bc_on || m_is_Playing || m_bc_end) return;
    m_is_Playing = true;
    m_now_routine = m_host->StartRoutine(BattleVoicePlayConnectRoutine(std::move(labels)));
}

Routine SoundDirector::BattleVoicePlayConnectRoutine(Chain labels) {
    co_yield NextFrame;
    m_last_broadcast_time = GetElapsedTime();
    for (const std::string& label : labels) {
        if (label.empty()) continue;
        const int id = m_now_play_bc = AudioManager::Play(label);
        while (AudioManager::GetInstanceStatus(id) != INSTANCE_STATUS::STOP) co_yield NextFrame;
    }
    m_now_play_bc = INSTANCE_ID_ERROR;
    m_is_Playing = false;
    if (!m_stock_file_list.empty()) PlayConnect(std::exchange(m_stock_file_list, {}));
}

void SoundDirector::VoicePlayOrStock(Chain labels) {
    if (!m_is_Playing) return PlayConnect(std::move(labels));
    m_stock_file_list.insert(m_stock_file_list.end(), labels.begin(), labels.end());
}

void SoundDirector::VoicePlayForcibly(Chain labels) {
    StopRoutine();
    PlayConnect(std::move(labels));
}

void SoundDirector::LoadPlay(const std::string& label) {
    ClipLoad(label);
    PlayConnect({label});
}

void SoundDirector::StopRoutine() {
    if (m_now_routine && m_now_routine.IsRunning()) {
        AudioManager::Stop(m_now_play_bc);
        std::exchange(m_now_routine, {}).Stop();
    }
    m_is_Playing = false;
}

void SoundDirector::LoadFileMainChara(int chara_id) const {
    const std::string code = GetCharaIDString(chara_id);
    for (const auto make_label :
         {GetFileNameCharaName, GetFileNameCharaEntry, GetFileNameCharaChange, GetFileNameCharaAttackLast,
          GetFileNameCharaFlyAttack, GetFileNameCharaFlyAttackAir, GetFileNameCharaSP}) {
        ClipLoad(make_label(code));
    }
}

void SoundDirector::LoadFilePartnerSet(int chara_id_main, int chara_id_partner) const {
    const std::string code = GetCharaIDString(chara_id_main) + "_" + GetCharaIDString(chara_id_partner);
    for (const auto make_label : {GetFileNameCharaName, GetFileNameCharaEntry, GetFileNameCharaChange})
        ClipLoad(make_label(code));
}

bool AudioManager::IsBroadCastPlay() {
    return manager && GetDirector()->m_is_Playing;
}

} // namespace Vexa
