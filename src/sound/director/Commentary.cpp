/*
 * Plays the announcer's lines one after another and builds the labels they are made of. A chain
 * goes through PlayConnect into a routine that plays each label and waits for it to stop, and
 * m_is_Playing keeps a second chain out meanwhile. A caller can let its chain be dropped, queue it
 * with VoicePlayOrStock or cut in with VoicePlayForcibly. Clips are loaded separately, so a label
 * must be loaded before its chain plays.
 */
#include <algorithm>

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
    // Keeps what stands before the first underscore, so "abc_01" gives "abc", and a string without
    // one is kept whole. The copy is made before the master entry is deleted.
    std::string name = master->resource_idstr.substr(0, master->resource_idstr.find('_'));
    AppMasterCharaDataHelper::Delete(master);
    return name;
}

int VoiceLabel::Rand(int start, int end) {
    // The added 1 makes the end inclusive, which callers rely on when they number variants from 0.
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
    // Silence is counted from the start of a chain, even one whose labels are all empty.
    m_last_broadcast_time = GetElapsedTime();
    for (const std::string& label : labels) {
        if (label.empty()) continue;
        const int id = m_now_play_bc = AudioManager::Play(label);
        while (AudioManager::GetInstanceStatus(id) != INSTANCE_STATUS::STOP) co_yield NextFrame;
    }
    m_now_play_bc = INSTANCE_ID_ERROR;
    // Must be cleared before the next call, or PlayConnect would refuse the waiting lines.
    m_is_Playing = false;
    if (!m_stock_file_list.empty()) PlayConnect(std::exchange(m_stock_file_list, {}));
}

// Lines that arrive during a chain are joined into one list and follow as a single chain.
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
    // A stopped routine never reaches the end that clears this flag, and without the reset no
    // chain could start again.
    m_is_Playing = false;
}

void SoundDirector::SetCharaDataFuncLists() {
    m_chara_data_func_list = {GetFileNameCharaName,      GetFileNameCharaEntry,        GetFileNameCharaChange,
                              GetFileNameCharaAttack_GA, GetFileNameCharaAttack_NO,    GetFileNameCharaAttackLast,
                              GetFileNameCharaFlyAttack, GetFileNameCharaFlyAttackAir, GetFileNameCharaSP};
    m_partner_chara_data_func_list = {GetFileNameCharaName, GetFileNameCharaEntry, GetFileNameCharaChange,
                                      GetFileNameCharaAttack_GA, GetFileNameCharaAttack_NO};
}

namespace {

/// Several makers give the same label, whose clip is loaded once.
void LoadEach(const SoundDirector& director, const std::vector<SoundDirector::LabelMaker>& makers,
              const std::string& code) {
    std::vector<std::string> loaded;
    for (const SoundDirector::LabelMaker make_label : makers) {
        std::string label = make_label(code);
        // The list is short, so a linear search is enough.
        if (std::ranges::find(loaded, label) != loaded.end()) continue;
        director.ClipLoad(label);
        loaded.push_back(std::move(label));
    }
}

} // namespace

void SoundDirector::LoadFileMainChara(int chara_id) const {
    LoadEach(*this, m_chara_data_func_list, GetCharaIDString(chara_id));
}

void SoundDirector::LoadFilePartnerSet(int chara_id_main, int chara_id_partner) const {
    LoadEach(*this, m_partner_chara_data_func_list,
             GetCharaIDString(chara_id_main) + "_" + GetCharaIDString(chara_id_partner));
}

bool AudioManager::IsBroadCastPlay() {
    return manager && GetDirector()->m_is_Playing;
}

} // namespace Vexa
