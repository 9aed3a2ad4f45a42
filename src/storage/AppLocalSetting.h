/*
 * Declares the settings record and a static front to it. Callers use the static getters and
 * setters, which go through Current, Set and SetFlag to the one instance, so they needn't hold it.
 * CreateInstance has to come first and leads to the loading of the file; changes then stay in
 * memory until SaveLocalSetting or DeleteInstance writes them. Ranges are checked on load only, so
 * a caller who stores a value outside its range gets the default after the next start.
 */
#pragma once

#include <cstdint>
#include <filesystem>

#include "framework/vqBase.h"

/// The player's choices that never go to the server, kept in "LocalSetting.bin".
///
/// Until there is an instance, the getters give zeros and the setters do nothing. Setters neither check nor save.
class AppLocalSetting : public vqBase {
public:
    static constexpr char LOCAL_SETTING_FILE_NAME[] = "LocalSetting.bin";

    // The numbers index the tables of volumes and mute flags in the source file, so the order must
    // be the same there.
    enum class eSound { Bgm, Se, Broadcast };

    // The bits are written to the file as they are, so a flag must keep its position. A new one
    // takes bit 12, and FlagCheck_Mask has to grow with it, or Check would clear it on load.
    enum class eSystem : uint32_t {
        BGM_Mute = 1 << 0,
        SE_Mute = 1 << 1,
        BC_Mute = 1 << 2,
        AutoMode = 1 << 3,
        Single_UseRandom = 1 << 4,
        Single_GimmickType = 1 << 5,
        Multi_UseRandom = 1 << 6,
        Multi_GimmickType = 1 << 7,
        Multi_Public = 1 << 8,
        AppInfoNnotification = 1 << 9,
        // This bit and the next exclude each other; with neither, the type is High.
        PerformanceType_Low = 1 << 10,
        PerformanceType_Mid = 1 << 11,
        // Bits 0 to 11, that is 0xFFF.
        FlagCheck_Mask = (1 << 12) - 1,
    };

    struct stSetting {
        /// Sets the defaults. The bits of `system_flag` that have no meaning stay.
        void Clear();

        /// Replaces each value that is out of range by its default.
        void Check();

        /// Takes from `data` as many fields as a file of `size` bytes had, and the defaults for the others.
        void ResetNoMatchSize(int size, const stSetting& data);

        // If `flag` has several bits, one that is set is enough.
        bool CheckSystem(eSystem flag) const { return (system_flag & static_cast<uint32_t>(flag)) != 0; }
        void SetSystem(eSystem flag, bool on);

        // The zeros here are only initial values; the real defaults, for the flags 0x3A0, come
        // from Clear.
        uint32_t system_flag = 0;
        // Changing a member's type changes its width in the file, and the files already written
        // would then be misread.
        uint8_t bgm_volume = 0;
        uint8_t se_volume = 0;
        uint8_t broadcast_volume = 0;
        int32_t single_stage_id = 0;
        int32_t single_rule = 0;
        uint8_t single_cpu_type = 0;
        uint8_t single_battle_time = 0;
        uint8_t single_life_type = 0;
        int32_t single_item_type = 0;
        // The digits are the team, 1 to 3, and the member, 0 or 1. The default is 0, and -1 also
        // passes the check.
        int32_t single_cpu_chara_id10 = 0;
        int32_t single_cpu_chara_id11 = 0;
        int32_t single_cpu_chara_id20 = 0;
        int32_t single_cpu_chara_id21 = 0;
        int32_t single_cpu_chara_id30 = 0;
        int32_t single_cpu_chara_id31 = 0;
        int32_t multi_stage_id = 0;
        int32_t multi_rule = 0;
        uint8_t multi_battle_member_num = 0;
        // 60 to 180 after a load, where single_battle_time may go down to 0.
        uint8_t multi_battle_time = 0;
        int32_t multi_item_type = 0;
        // From here on no range is checked: what was stored comes back as it is.
        int32_t multi_search_filter_type = 0;
        int32_t multi_room_comment_id = 0;
        int32_t sort_filter_upgrade_chara = 0;
        int32_t sort_filter_tag_chara = 0;
        int32_t sort_filter_ft_chara = 0;
        int32_t sort_filter_upgrade_support_card = 0;
        int32_t sort_filter_lb_support_card = 0;
        int32_t sort_filter_sell_support_card = 0;
        int32_t sort_filter_tag_support_card = 0;
    };

    // Calls GetInstance just for its effect, the creation of the instance.
    static void CreateInstance();
    static AppLocalSetting& GetInstance();
    // Saves pending changes first. After it the getters give the defaults and the setters do
    // nothing, until GetInstance makes a new instance.
    static void DeleteInstance();
    static std::filesystem::path GetLocalSettingPath();

    // Fills the shared defaults and then loads the file.
    void OnConstructed() override;

    /// Changes that were not saved are lost. A file of another version is upgraded and written back.
    void LoadLocalSetting();

    /// Writes only after a change. If that fails, the next call tries again.
    void SaveLocalSetting();

    // Sound. Volumes go from 0 to 100.
    static int GetBgmVolume() { return Current().bgm_volume; }
    // The type of the member picks the overload of Set, here the one for bytes.
    static void SetBgmVolume(int value) { Set(&stSetting::bgm_volume, value); }
    static int GetSeVolume() { return Current().se_volume; }
    static void SetSeVolume(int value) { Set(&stSetting::se_volume, value); }
    static int GetBroadcastVolume() { return Current().broadcast_volume; }
    static void SetBroadcastVolume(int value) { Set(&stSetting::broadcast_volume, value); }
    static bool GetBgmMute() { return Current().CheckSystem(eSystem::BGM_Mute); }
    static void SetBgmMute(bool on) { SetFlag(eSystem::BGM_Mute, on); }
    static bool GetSeMute() { return Current().CheckSystem(eSystem::SE_Mute); }
    static void SetSeMute(bool on) { SetFlag(eSystem::SE_Mute, on); }
    static bool GetBroadcastMute() { return Current().CheckSystem(eSystem::BC_Mute); }
    static void SetBroadcastMute(bool on) { SetFlag(eSystem::BC_Mute, on); }
    // For a number outside eSound the volume is 100 and the mute flag false, and the two setters
    // ignore it.
    static int GetSoundVolune(eSound snd);
    static void SetSounVolune(eSound snd, int vol);
    static bool GetSoundMute(eSound snd);
    static void SetSoundMute(eSound snd, bool on);

    static bool GetAutoMode() { return Current().CheckSystem(eSystem::AutoMode); }
    static void SetAutoMode(bool on) { SetFlag(eSystem::AutoMode, on); }
    static bool GetAppInfoNotification() { return Current().CheckSystem(eSystem::AppInfoNnotification); }
    // Stores the choice and no more; AppLocalDataContainer::SaveData passes it on to the push
    // service.
    static void SetAppInfoNotification(bool on) { SetFlag(eSystem::AppInfoNnotification, on); }

    /// As AppDataConst::ePerformanceType.
    static int GetPerformanceType();
    static void SetPerformanceType(int value);

    // The last single training battle
    static int GetSingleStageId() { return Current().single_stage_id; }
    static void SetSingleStageId(int value) { Set(&stSetting::single_stage_id, value); }
    static int GetSingleRule() { return Current().single_rule; }
    // 1 to 3; any other value that was saved is 1 again after the next load.
    static void SetSingleRule(int value) { Set(&stSetting::single_rule, value); }
    static int GetSingleCpuType() { return Current().single_cpu_type; }
    // 0 to 3, with 2 as the default.
    static void SetSingleCpuType(int value) { Set(&stSetting::single_cpu_type, value); }
    static int GetSingleBattleTime() { return Current().single_battle_time; }
    // 0 to 180, in a byte that ends at 255.
    static void SetSingleBattleTime(int value) { Set(&stSetting::single_battle_time, value); }
    static int GetSingleLifeType() { return Current().single_life_type; }
    static void SetSingleLifeType(int value) { Set(&stSetting::single_life_type, value); }
    static int GetSingleItemType() { return Current().single_item_type; }
    // 0 to 9, with 1 as the default.
    static void SetSingleItemType(int value) { Set(&stSetting::single_item_type, value); }
    static bool GetSingleUseRandom() { return Current().CheckSystem(eSystem::Single_UseRandom); }
    static void SetSingleUseRandom(bool on) { SetFlag(eSystem::Single_UseRandom, on); }
    static bool GetSingleGimmickType() { return Current().CheckSystem(eSystem::Single_GimmickType); }
    static void SetSingleGimmickType(bool on) { SetFlag(eSystem::Single_GimmickType, on); }
    static int GetSingleCharaId10() { return Current().single_cpu_chara_id10; }
    // The six setters from here on name their slot; SetSingleCharaId reaches the same slots by
    // number.
    static void SetSingleCharaId10(int value) { Set(&stSetting::single_cpu_chara_id10, value); }
    static int GetSingleCharaId11() { return Current().single_cpu_chara_id11; }
    static void SetSingleCharaId11(int value) { Set(&stSetting::single_cpu_chara_id11, value); }
    static int GetSingleCharaId20() { return Current().single_cpu_chara_id20; }
    static void SetSingleCharaId20(int value) { Set(&stSetting::single_cpu_chara_id20, value); }
    static int GetSingleCharaId21() { return Current().single_cpu_chara_id21; }
    static void SetSingleCharaId21(int value) { Set(&stSetting::single_cpu_chara_id21, value); }
    static int GetSingleCharaId30() { return Current().single_cpu_chara_id30; }
    static void SetSingleCharaId30(int value) { Set(&stSetting::single_cpu_chara_id30, value); }
    static int GetSingleCharaId31() { return Current().single_cpu_chara_id31; }
    static void SetSingleCharaId31(int value) { Set(&stSetting::single_cpu_chara_id31, value); }

    /// Of team 1 to 3, member 0 or 1. For any other both give false, and `value` is 0.
    static bool GetSingleCharaId(int team, int member, int& value);
    // True means that the slot exists, even if it already had this value.
    static bool SetSingleCharaId(int team, int member, int value);

    // The last multi training room
    static int GetMultiStageId() { return Current().multi_stage_id; }
    static void SetMultiStageId(int value) { Set(&stSetting::multi_stage_id, value); }
    static int GetMultiRule() { return Current().multi_rule; }
    static void SetMultiRule(int value) { Set(&stSetting::multi_rule, value); }
    static int GetMultiBattleTime() { return Current().multi_battle_time; }
    static void SetMultiBattleTime(int value) { Set(&stSetting::multi_battle_time, value); }
    static int GetMultiBattleMemberNum() { return Current().multi_battle_member_num; }
    // 0 to 4, with 4 as the default.
    static void SetMultiBattleMemberNum(int value) { Set(&stSetting::multi_battle_member_num, value); }
    static int GetMultiSearchFilterType() { return Current().multi_search_filter_type; }
    static void SetMultiSearchFilterType(int value) { Set(&stSetting::multi_search_filter_type, value); }
    static int GetMultiRoomCommentId() { return Current().multi_room_comment_id; }
    static void SetMultiRoomCommentId(int value) { Set(&stSetting::multi_room_comment_id, value); }
    static int GetMultiItemType() { return Current().multi_item_type; }
    // Only the low 8 bits are kept although the field has 32: 259 is stored as 3, and -1 as 255,
    // which the next load replaces by 1.
    static void SetMultiItemType(int value) { Set(&stSetting::multi_item_type, value & 0xff); }
    static bool GetMultiUseRandom() { return Current().CheckSystem(eSystem::Multi_UseRandom); }
    static void SetMultiUseRandom(bool on) { SetFlag(eSystem::Multi_UseRandom, on); }
    static bool GetMultiGimmickType() { return Current().CheckSystem(eSystem::Multi_GimmickType); }
    // On by default, like Multi_Public and unlike Multi_UseRandom.
    static void SetMultiGimmickType(bool on) { SetFlag(eSystem::Multi_GimmickType, on); }
    static bool GetMultiPublicFlag() { return Current().CheckSystem(eSystem::Multi_Public); }
    static void SetMultiPublicFlag(bool on) { SetFlag(eSystem::Multi_Public, on); }

    // How each list is sorted and filtered, as its window packs it
    static int GetSortFilterUpgradeChara() { return Current().sort_filter_upgrade_chara; }
    // The int is stored as given, and the seven lists start from the same default.
    static void SetSortFilterUpgradeChara(int value) { Set(&stSetting::sort_filter_upgrade_chara, value); }
    static int GetSortFilterTagChara() { return Current().sort_filter_tag_chara; }
    static void SetSortFilterTagChara(int value) { Set(&stSetting::sort_filter_tag_chara, value); }
    static int GetSortFilterFreeTrainingChara() { return Current().sort_filter_ft_chara; }
    static void SetSortFilterFreeTrainingChara(int value) { Set(&stSetting::sort_filter_ft_chara, value); }
    static int GetSortFilterUpgradeSupportCard() { return Current().sort_filter_upgrade_support_card; }
    static void SetSortFilterUpgradeSupportCard(int value) { Set(&stSetting::sort_filter_upgrade_support_card, value); }
    static int GetSortFilterLimitBreakSupportCard() { return Current().sort_filter_lb_support_card; }
    static void SetSortFilterLimitBreakSupportCard(int value) { Set(&stSetting::sort_filter_lb_support_card, value); }
    static int GetSortFilterSellSupportCard() { return Current().sort_filter_sell_support_card; }
    static void SetSortFilterSellSupportCard(int value) { Set(&stSetting::sort_filter_sell_support_card, value); }
    static int GetSortFilterTagSupportCard() { return Current().sort_filter_tag_support_card; }
    static void SetSortFilterTagSupportCard(int value) { Set(&stSetting::sort_filter_tag_support_card, value); }

private:
    // The instance's settings, or s_DefaultSetting when there is none. The reference may end with
    // the instance, so the getters return values copied out of it.
    static const stSetting& Current();
    // Like the other overload and SetFlag, it raises m_IsChange only for a value that differs from
    // the stored one.
    static void Set(int32_t stSetting::* field, int value);
    static void Set(uint8_t stSetting::* field, int value);
    static void SetFlag(eSystem flag, bool on);

    // Static, so that Current has something to return without an instance.
    static stSetting s_DefaultSetting;

    // The values in use; the file may lag behind them until a save.
    stSetting m_LocalSetting;
    // Raised by the setters and by a load that found a file of another length; lowered by a write
    // that succeeded.
    bool m_IsChange = false;
};
