#pragma once

#include <memory>
#include <string>

#include "framework/vqBase.h"
#include "schema/AppDataConst.h"

namespace AppDbTable {
class AppMasterCharaData;
class AppUserCharaData;
} // namespace AppDbTable

/// One character as the menus pass it around: the player's row joined with its master row, and its battle attack and
/// defence. It holds copies, so that no reload of the rows changes what a screen shows.
class AppCharaDetailData final : public vqBase {
public:
    /// A character that is shown without being owned; its battle values are those of level 1.
    explicit AppCharaDetailData(const AppDbTable::AppMasterCharaData* master);
    explicit AppCharaDetailData(AppDbTable::AppUserCharaData* user);
    ~AppCharaDetailData() override;

    AppCharaDetailData(const AppCharaDetailData&) = delete;
    AppCharaDetailData& operator=(const AppCharaDetailData&) = delete;

    void CopyFromUser(AppDbTable::AppUserCharaData* src_data);
    void CopyFromMaster(const AppDbTable::AppMasterCharaData* src_data);

    /// The record's own copy; null for one made from a master row alone.
    const std::shared_ptr<AppDbTable::AppMasterCharaData>& GetCharaMaster() const { return m_master_chara_data; }

    bool IsEnableInitFlag(AppDataConst::eAbleEnableFlg abl_flg) const;

    virtual void DisposeUser();
    virtual void DisposeMaster();
    void DisposeShare() { m_btl_attack = m_btl_defence = 0; }
    void Dispose() override { Dispose(true); }

    // The player's row
    int64_t id = 0;
    int64_t user_id = 0;
    int chara_id = 0;
    int level = 0;
    int exp = 0;
    int delete_flg = 0;
    std::string insert_date;
    std::string update_date;

    // The master row
    int master_id = 0;
    int works_id = 0;
    int avail_level_max = 0;
    int btl_init_abl_flg = 0;
    int btl_atk_num = 0;
    int btl_init_atk_num = 0;
    float btl_cool_down_time_sp = 0;
    int btl_air_jump_max = 0;
    int btl_init_air_jump_num = 0;

    // Both
    int m_btl_attack = 0;
    int m_btl_defence = 0;

protected:
    virtual void Dispose(bool disposing);

private:
    std::shared_ptr<AppDbTable::AppMasterCharaData> m_master_chara_data;
    bool m_is_disposed = false;
};
