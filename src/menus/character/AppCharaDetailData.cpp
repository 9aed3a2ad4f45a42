/*
 * Fills a character record by copying from a player's row, a master row or both, and empties it
 * again. The fields form three groups, for the player's row, the master row and the battle values,
 * and each group has its own reset. Both constructors zero all three groups when given null, so a
 * record made from a failed lookup reads as zeros.
 */
#include "menus/character/AppCharaDetailData.h"

#include "base/Enum.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/UserRows.h"

AppCharaDetailData::AppCharaDetailData(const AppDbTable::AppMasterCharaData* master) {
    DisposeUser();
    if (!master) {
        DisposeMaster();
        DisposeShare();
        return;
    }
    CopyFromMaster(master);
    const auto level_one = AppLocalDbUtil::QueryCharaParamMasterData(master->id, 1);
    // An unowned character has no player's row to give these two, so they come from the level 1
    // parameter row; without that row both are 0.
    m_btl_attack = level_one ? level_one->btl_attack : 0;
    m_btl_defence = level_one ? level_one->btl_defence : 0;
}

AppCharaDetailData::AppCharaDetailData(AppDbTable::AppUserCharaData* user) {
    if (!user) {
        DisposeUser();
        DisposeMaster();
        DisposeShare();
        return;
    }
    CopyFromUser(user);
    // A player's row without a master row passes null here, and the master fields stay 0.
    CopyFromMaster(user->GetCharaMaster().get());
}

AppCharaDetailData::~AppCharaDetailData() {
    // Not virtual here: what a subclass added is gone already.
    if (!m_is_disposed) AppCharaDetailData::Dispose(false);
}

void AppCharaDetailData::CopyFromUser(AppDbTable::AppUserCharaData* src_data) {
    if (!src_data) return;
    id = src_data->id;
    user_id = src_data->user_id;
    chara_id = src_data->chara_id;
    level = src_data->level;
    exp = src_data->exp;
    delete_flg = src_data->delete_flg;
    insert_date = src_data->insert_date;
    update_date = src_data->update_date;
    m_btl_attack = src_data->m_btl_attack;
    m_btl_defence = src_data->m_btl_defence;

    const auto& master = src_data->GetCharaMaster();
    if (!master) {
        if (m_master_chara_data) m_master_chara_data->Dispose();
        m_master_chara_data = nullptr;
        return;
    }
    // A copy that exists is overwritten in place, so a holder of the pointer from GetCharaMaster
    // sees the new values.
    if (!m_master_chara_data) m_master_chara_data = Make<AppDbTable::AppMasterCharaData>();
    m_master_chara_data->CopyFrom(*master);
}

void AppCharaDetailData::CopyFromMaster(const AppDbTable::AppMasterCharaData* src_data) {
    if (!src_data) return;
    master_id = src_data->id;
    works_id = src_data->works_id;
    avail_level_max = src_data->avail_level_max;
    btl_init_abl_flg = src_data->btl_init_abl_flg;
    btl_atk_num = src_data->btl_atk_num;
    btl_init_atk_num = src_data->btl_init_atk_num;
    btl_cool_down_time_sp = src_data->btl_cool_down_time_sp;
    btl_air_jump_max = src_data->btl_air_jump_max;
    btl_init_air_jump_num = src_data->btl_init_air_jump_num;
}

bool AppCharaDetailData::IsEnableInitFlag(AppDataConst::eAbleEnableFlg abl_flg) const {
    // The flag's number picks one bit: with a mask of 5 (binary 101), flag 2 gives 5 >> 2 = 1 and
    // is on, while flag 1 gives 2, whose lowest bit is 0, and is off.
    return (btl_init_abl_flg >> (ToInt(abl_flg) % 32) & 1) != 0;
}

void AppCharaDetailData::DisposeUser() {
    id = user_id = 0;
    chara_id = level = exp = delete_flg = 0;
    insert_date.clear();
    update_date.clear();
    // The copy is disposed before it is dropped, so others that still share it are left with a
    // disposed row.
    if (m_master_chara_data) m_master_chara_data->Dispose();
    m_master_chara_data = nullptr;
}

void AppCharaDetailData::DisposeMaster() {
    master_id = works_id = avail_level_max = btl_init_abl_flg = btl_atk_num = btl_init_atk_num = 0;
    btl_cool_down_time_sp = 0;
    btl_air_jump_max = btl_init_air_jump_num = 0;
}

void AppCharaDetailData::Dispose(bool) {
    // Set here so that the destructor doesn't dispose a second time after an explicit Dispose.
    m_is_disposed = true;
    vqBase::Dispose();
    DisposeUser();
    DisposeMaster();
    DisposeShare();
}
