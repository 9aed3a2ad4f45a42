/*
 * Stores the settings as a binary record of 100 bytes: a flag word, then the fields that the table
 * FIELDS describes. That one table drives reading, writing, defaults and range checks, so a new
 * field needs a row there. Loading runs from ReadFile through Decode, ResetNoMatchSize and Check
 * into m_LocalSetting; the static setters change that copy and mark it, and SaveLocalSetting
 * encodes it back. The static accessors look the instance up at each call and so also work when
 * there is none.
 */
#include "storage/AppLocalSetting.h"

#include <algorithm>
#include <limits>
#include <variant>

#include "base/Enum.h"
#include "base/Files.h"
#include "base/Singleton.h"
#include "engine/Application.h"
#include "schema/AppDataConst.h"

namespace {

using stSetting = AppLocalSetting::stSetting;
using eSystem = AppLocalSetting::eSystem;
using AppDataConst::ePerformanceType;

constexpr size_t FILE_SIZE = 100;
constexpr int FLAG_WIDTH = 4;
constexpr int FULL_VOLUME = 100;
constexpr int DEFAULT_SORT_FILTER = 0x40000000;
// Bits 5, 7, 8 and 9, together 0x3A0. Neither performance bit is among them, so the default type
// is High.
constexpr uint32_t DEFAULT_FLAGS = ToInt(eSystem::Single_GimmickType) | ToInt(eSystem::Multi_GimmickType) |
                                   ToInt(eSystem::Multi_Public) | ToInt(eSystem::AppInfoNnotification);

/// A field of the file, after the flags at its start.
struct Field {
    // The member's type gives the width in the file, so a field can't be read at one size and
    // written at another.
    int GetWidth() const { return std::holds_alternative<uint8_t stSetting::*>(member) ? 1 : 4; }

    int Get(const stSetting& setting) const {
        return std::visit([&](auto field) -> int { return setting.*field; }, member);
    }

    void Set(stSetting& setting, int value) const {
        std::visit([&]<class Value>(Value stSetting::* field) { setting.*field = static_cast<Value>(value); }, member);
    }

    std::variant<int32_t stSetting::*, uint8_t stSetting::*> member;
    int offset;
    int default_value;
    // Rows that name no limits accept every int.
    int min = std::numeric_limits<int>::min();
    int max = std::numeric_limits<int>::max();
};

// Columns are member, offset, default, min and max. Rows must stay in order of offset, because
// ResetNoMatchSize adds up the widths as it goes. The unused bytes 7, 19, 58 and 59 keep the
// 4-byte fields on multiples of 4. A changed offset would make existing files read wrongly, so a
// new field belongs at the end, with FILE_SIZE raised.
constexpr Field FIELDS[] = {
    {&stSetting::bgm_volume, 4, 80, 0, 100},
    {&stSetting::se_volume, 5, 80, 0, 100},
    {&stSetting::broadcast_volume, 6, 80, 0, 100},
    {&stSetting::single_stage_id, 8, 0, 0},
    {&stSetting::single_rule, 12, 1, 1, 3},
    {&stSetting::single_cpu_type, 16, 2, 0, 3},
    {&stSetting::single_battle_time, 17, 120, 0, 180},
    {&stSetting::single_life_type, 18, 2, 0, 2},
    {&stSetting::single_item_type, 20, 1, 0, 9},
    {&stSetting::single_cpu_chara_id10, 24, 0, -1},
    {&stSetting::single_cpu_chara_id11, 28, 0, -1},
    {&stSetting::single_cpu_chara_id20, 32, 0, -1},
    {&stSetting::single_cpu_chara_id21, 36, 0, -1},
    {&stSetting::single_cpu_chara_id30, 40, 0, -1},
    {&stSetting::single_cpu_chara_id31, 44, 0, -1},
    {&stSetting::multi_stage_id, 48, 0, 0},
    {&stSetting::multi_rule, 52, 1, 1, 3},
    {&stSetting::multi_battle_member_num, 56, 4, 0, 4},
    {&stSetting::multi_battle_time, 57, 120, 60, 180},
    {&stSetting::multi_item_type, 60, 1, 0, 9},
    {&stSetting::multi_search_filter_type, 64, 0},
    {&stSetting::multi_room_comment_id, 68, 0},
    {&stSetting::sort_filter_upgrade_chara, 72, DEFAULT_SORT_FILTER},
    {&stSetting::sort_filter_tag_chara, 76, DEFAULT_SORT_FILTER},
    {&stSetting::sort_filter_ft_chara, 80, DEFAULT_SORT_FILTER},
    {&stSetting::sort_filter_upgrade_support_card, 84, DEFAULT_SORT_FILTER},
    {&stSetting::sort_filter_lb_support_card, 88, DEFAULT_SORT_FILTER},
    {&stSetting::sort_filter_sell_support_card, 92, DEFAULT_SORT_FILTER},
    {&stSetting::sort_filter_tag_support_card, 96, DEFAULT_SORT_FILTER},
};

// By eSound.
constexpr uint8_t stSetting::* VOLUMES[] = {&stSetting::bgm_volume, &stSetting::se_volume,
                                            &stSetting::broadcast_volume};
// Must match VOLUMES in order and length, since IsSound checks an index against that table alone.
constexpr eSystem MUTES[] = {eSystem::BGM_Mute, eSystem::SE_Mute, eSystem::BC_Mute};

// By team - 1, then by member.
constexpr int32_t stSetting::* CPU_CHARACTERS[3][2] = {
    {&stSetting::single_cpu_chara_id10, &stSetting::single_cpu_chara_id11},
    {&stSetting::single_cpu_chara_id20, &stSetting::single_cpu_chara_id21},
    {&stSetting::single_cpu_chara_id30, &stSetting::single_cpu_chara_id31},
};

bool IsSound(AppLocalSetting::eSound sound) {
    return ToInt(sound) >= 0 && ToInt(sound) < std::ssize(VOLUMES);
}

bool IsCpuMember(int team, int member) {
    return team >= 1 && team <= 3 && (member == 0 || member == 1);
}

uint32_t ReadLittleEndian(const Bytes& bytes, int offset, int width) {
    uint32_t value = 0;
    // The bytes 2C 01 00 00 give 0x2C + 0x100 = 300. The step through uint8_t keeps a byte from
    // 0x80 up from counting as negative.
    for (int i = 0; i < width; ++i) value |= uint32_t{static_cast<uint8_t>(bytes[offset + i])} << (8 * i);
    return value;
}

void WriteLittleEndian(Bytes& bytes, int offset, int width, uint32_t value) {
    for (int i = 0; i < width; ++i) bytes[offset + i] = static_cast<char>(value >> (8 * i));
}

stSetting Decode(Bytes bytes) {
    // A short file is filled up with zeros and a long one is cut, so each offset in FIELDS exists.
    // Whether a value was really in the file is left to ResetNoMatchSize.
    bytes.resize(FILE_SIZE);
    stSetting setting;
    setting.system_flag = ReadLittleEndian(bytes, 0, FLAG_WIDTH);
    for (const Field& field : FIELDS)
        field.Set(setting, static_cast<int>(ReadLittleEndian(bytes, field.offset, field.GetWidth())));
    return setting;
}

Bytes Encode(const stSetting& setting) {
    Bytes bytes(FILE_SIZE, 0);
    WriteLittleEndian(bytes, 0, FLAG_WIDTH, setting.system_flag);
    for (const Field& field : FIELDS)
        WriteLittleEndian(bytes, field.offset, field.GetWidth(), static_cast<uint32_t>(field.Get(setting)));
    return bytes;
}

} // namespace

void stSetting::Clear() {
    system_flag = (system_flag & ~ToInt(eSystem::FlagCheck_Mask)) | DEFAULT_FLAGS;
    for (const Field& field : FIELDS) field.Set(*this, field.default_value);
}

void stSetting::Check() {
    system_flag &= ToInt(eSystem::FlagCheck_Mask);
    // Both bits at once name no type; clearing them gives High.
    if (CheckSystem(eSystem::PerformanceType_Low) && CheckSystem(eSystem::PerformanceType_Mid)) {
        SetSystem(eSystem::PerformanceType_Low, false);
        SetSystem(eSystem::PerformanceType_Mid, false);
    }
    for (const Field& field : FIELDS) {
        const int value = field.Get(*this);
        // The value is not clamped: a volume of 150 becomes 80, not 100.
        if (value < field.min || value > field.max) field.Set(*this, field.default_value);
    }
}

void stSetting::ResetNoMatchSize(int size, const stSetting& data) {
    Clear();

    // Pad bytes don't count here, so a field can be taken although the file ends just before it.
    int threshold = FLAG_WIDTH;
    // With 7 bytes the thresholds 4, 5, 6 and 7 are met, so the flags and the three volumes are
    // taken; the stage needs 11 and keeps its default.
    if (size >= threshold) system_flag = data.system_flag;
    for (const Field& field : FIELDS) {
        threshold += field.GetWidth();
        if (size >= threshold) field.Set(*this, field.Get(data));
    }
}

void stSetting::SetSystem(eSystem flag, bool on) {
    system_flag = on ? system_flag | ToInt(flag) : system_flag & ~ToInt(flag);
}

// Zeros until OnConstructed fills it. It outlives the instance, so after DeleteInstance the
// getters give the defaults, such as 80 for a volume.
stSetting AppLocalSetting::s_DefaultSetting;

void AppLocalSetting::CreateInstance() {
    GetInstance();
}

AppLocalSetting& AppLocalSetting::GetInstance() {
    return Singleton<AppLocalSetting>::Get();
}

void AppLocalSetting::DeleteInstance() {
    if (AppLocalSetting* instance = Singleton<AppLocalSetting>::Find()) instance->SaveLocalSetting();
    Singleton<AppLocalSetting>::Drop();
}

std::filesystem::path AppLocalSetting::GetLocalSettingPath() {
    return Application::GetProfileFolder() / LOCAL_SETTING_FILE_NAME;
}

void AppLocalSetting::OnConstructed() {
    // Must come first, since loading starts from a copy of these defaults.
    s_DefaultSetting.Clear();
    LoadLocalSetting();
}

void AppLocalSetting::LoadLocalSetting() {
    m_LocalSetting = s_DefaultSetting;
    const std::optional<Bytes> bytes = ReadFile(GetLocalSettingPath());
    // Without a file to read, the defaults stay, and none is written here.
    if (!bytes) return;

    m_LocalSetting.ResetNoMatchSize(static_cast<int>(std::min(bytes->size(), FILE_SIZE)), Decode(*bytes));
    m_LocalSetting.Check();
    // The rewrite gives the file its full 100 bytes, so the next load finds the expected length.
    // In a file that already has that length, a value that Check replaced is written only with the
    // next change.
    if (bytes->size() != FILE_SIZE) {
        m_IsChange = true;
        SaveLocalSetting();
    }
}

void AppLocalSetting::SaveLocalSetting() {
    if (m_IsChange && WriteFile(GetLocalSettingPath(), Encode(m_LocalSetting))) m_IsChange = false;
}

int AppLocalSetting::GetSoundVolune(eSound snd) {
    return IsSound(snd) ? Current().*VOLUMES[ToInt(snd)] : FULL_VOLUME;
}

void AppLocalSetting::SetSounVolune(eSound snd, int vol) {
    if (IsSound(snd)) Set(VOLUMES[ToInt(snd)], vol);
}

bool AppLocalSetting::GetSoundMute(eSound snd) {
    return IsSound(snd) && Current().CheckSystem(MUTES[ToInt(snd)]);
}

void AppLocalSetting::SetSoundMute(eSound snd, bool on) {
    if (IsSound(snd)) SetFlag(MUTES[ToInt(snd)], on);
}

int AppLocalSetting::GetPerformanceType() {
    if (Current().CheckSystem(eSystem::PerformanceType_Low)) return ToInt(ePerformanceType::Low);
    return ToInt(Current().CheckSystem(eSystem::PerformanceType_Mid) ? ePerformanceType::Middle
                                                                     : ePerformanceType::High);
}

// At most one of the two bits stays set, and a value that is neither Low nor Middle ends as High.
void AppLocalSetting::SetPerformanceType(int value) {
    SetFlag(eSystem::PerformanceType_Low, value == ToInt(ePerformanceType::Low));
    SetFlag(eSystem::PerformanceType_Mid, value == ToInt(ePerformanceType::Middle));
}

bool AppLocalSetting::GetSingleCharaId(int team, int member, int& value) {
    // Team 2, member 1 reads [1][1], which is single_cpu_chara_id21.
    value = IsCpuMember(team, member) ? Current().*CPU_CHARACTERS[team - 1][member] : 0;
    return IsCpuMember(team, member);
}

bool AppLocalSetting::SetSingleCharaId(int team, int member, int value) {
    if (!IsCpuMember(team, member)) return false;
    Set(CPU_CHARACTERS[team - 1][member], value);
    return true;
}

const stSetting& AppLocalSetting::Current() {
    const AppLocalSetting* instance = Singleton<AppLocalSetting>::Find();
    return instance ? instance->m_LocalSetting : s_DefaultSetting;
}

void AppLocalSetting::Set(int32_t stSetting::* field, int value) {
    AppLocalSetting* instance = Singleton<AppLocalSetting>::Find();
    // An equal value leaves the mark alone, so saving settings that didn't change writes no file.
    if (!instance || instance->m_LocalSetting.*field == value) return;
    instance->m_LocalSetting.*field = value;
    instance->m_IsChange = true;
}

// The value must fit in a byte: 300 would be kept as 44, which Check can't tell from a real
// choice.
void AppLocalSetting::Set(uint8_t stSetting::* field, int value) {
    AppLocalSetting* instance = Singleton<AppLocalSetting>::Find();
    if (!instance || instance->m_LocalSetting.*field == value) return;
    instance->m_LocalSetting.*field = static_cast<uint8_t>(value);
    instance->m_IsChange = true;
}

void AppLocalSetting::SetFlag(eSystem flag, bool on) {
    AppLocalSetting* instance = Singleton<AppLocalSetting>::Find();
    if (!instance || instance->m_LocalSetting.CheckSystem(flag) == on) return;
    instance->m_LocalSetting.SetSystem(flag, on);
    instance->m_IsChange = true;
}
