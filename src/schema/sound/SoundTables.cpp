/*
 * Reads sound tables from JSON or from a binary form, and writes the binary form, with one field
 * list for each kind of row. JSON goes by key, while the binary reader and writer go by list order
 * and version, so the lists define the binary format. The reader notes a fault in m_sound and
 * carries on with zeros and empty texts instead of stopping, so its result counts only while that
 * flag holds.
 */
#include "schema/sound/SoundTables.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "base/Enum.h"
#include "base/Json.h"

namespace Vexa {
namespace {

// Four characters with the space, so the tag fills exactly the one word that the reader takes for
// it.
constexpr std::string_view VERSION_TAG = "ver ";
constexpr size_t WORD_SIZE = 4;
// One above the highest version that the reader accepts, so such a field is in JSON only. It moves
// along when the upper version is raised.
constexpr int NEVER_IN_BINARY = TABLE_UPPER_VERSION + 1;

// The caller converts the value before the check is made; on a misfit the result is dropped and
// the field keeps what it had.
template <class Value>
bool SetIf(bool fits, Value& field, Value value) {
    if (fits) field = std::move(value);
    return fits;
}

bool FromJson(bool& field, const Json& json) {
    return SetIf(json.IsBool(), field, json.AsBool());
}
bool FromJson(int& field, const Json& json) {
    return SetIf(json.IsNumber(), field, json.AsInt32());
}
bool FromJson(float& field, const Json& json) {
    return SetIf(json.IsNumber(), field, float(json.AsReal()));
}
bool FromJson(BEHAVIOR& field, const Json& json) {
    // Stricter than the int overload, which takes a real as well. The number is not checked
    // against the enum's values.
    return SetIf(json.IsInteger(), field, BEHAVIOR(json.AsInt32()));
}
bool FromJson(std::string& field, const Json& json) {
    return SetIf(json.IsString() || json.IsNull(), field, json.AsString());
}

bool FromJson(std::vector<std::string>& field, const Json& json) {
    std::vector<std::string> texts;
    for (const Json& item : json.Items()) {
        if (!FromJson(texts.emplace_back(), item)) return false;
    }
    // The field is replaced only after all items fit, so a bad third item leaves the old list
    // whole.
    return SetIf(json.IsArray() || json.IsNull(), field, std::move(texts));
}

void Write(Bytes& table, int value) {
    // Lowest byte first, whatever the machine's own order: 258 becomes the bytes 2, 1, 0, 0.
    for (size_t i = 0; i < WORD_SIZE; ++i) table += char(uint32_t(value) >> (8 * i));
}

void Write(Bytes& table, float value) {
    // Stores the bit pattern, not a rounded number: 1.0 is 0x3F800000 and becomes the bytes 0, 0,
    // 128, 63.
    Write(table, std::bit_cast<int>(value));
}
void Write(Bytes& table, BEHAVIOR value) {
    Write(table, ToInt(value));
}

void Write(Bytes& table, const std::string& text) {
    // The length in bytes, then the text with no end mark or padding. "ab" takes 4 + 2 = 6 bytes,
    // so later words need not be aligned.
    Write(table, int(text.size()));
    table += text;
}

void Write(Bytes& table, const std::vector<std::string>& texts) {
    // The count, then each text with its own length: "a" and "bc" take 4 + 5 + 6 = 15 bytes.
    Write(table, int(texts.size()));
    for (const std::string& text : texts) Write(table, text);
}

} // namespace

// The pointers aim at this object, so the list is valid only while the object stays in place. A
// name comes first in all three lists, because PeekName reads the start of a record as a text.
TableFields MasterColumns::GetFields() {
    return {
        {"masterName", "MasterName", &masterName},
        {"volume", "Volume", &volume},
        {"programVolume", {}, &programVolume, NEVER_IN_BINARY},
    };
}

TableFields CategoryColumns::GetFields() {
    return {
        {"categoryName", "CategoryName", &categoryName},        {"volume", "Volume", &volume},
        {"maxPlaybacksNum", "MaxNum", &maxPlaybacksNum},        {"masterName", "MasterName", &masterName},
        {"programVolume", {}, &programVolume, NEVER_IN_BINARY}, {"duckingVolume", {}, &duckingVolume, NEVER_IN_BINARY},
    };
}

// A field added to the binary form needs the version that brought it in, as playInterval has.
// Older tables have no bytes for it, and the member then keeps its value.
TableFields LabelColumns::GetFields() {
    return {
        {"name", "LabelName", &name},
        {"clipName", "FileName", &clipName},
        {"isLoop", "Loop", &isLoop},
        {"volume", "Volume", &volume},
        {"maxPlaybacksBehavior", "CategoryBehavior", &maxPlaybacksBehavior},
        {"priority", "Priority", &priority},
        {"categoryName", "CategoryName", &categoryName},
        {"singleGroup", "SingleGroup", &singleGroup},
        {"maxPlaybacksNum", "MaxNum", &maxPlaybacksNum},
        {"isStealOldest", "IsStealOldest", &isStealOldest},
        {"engineMixerName", "EngineMixerName", &engineMixerName},
        {"spatialGroup", "SpatialGroup", &spatialGroup},
        {"playStartDelay", "Delay", &playStartDelay},
        {"playInterval", "Interval", &playInterval, TABLE_ADD_INTERVAL_VERSION},
        {"pan", "Pan", &pan},
        {"pitchShiftCent", "Pitch", &pitchShiftCent},
        {"isPlayLastSamples", "IsLastSamples", &isPlayLastSamples},
        {"fadeInTime", "FadeInTime", &fadeInTime},
        {"fadeOutTime", "FadeOutTime", &fadeOutTime},
        {"fadeInTimeOldSamples", "FadeInOldSample", &fadeInTimeOldSamples},
        {"fadeOutTimeOnPause", "FadeOutOnPause", &fadeOutTimeOnPause},
        {"fadeInTimeOffPause", "FadeInOffPause", &fadeInTimeOffPause},
        {"isVolumeRandom", "IsVolRnd", &isVolumeRandom},
        {"inconsecutiveVolume", "IncVol", &inconsecutiveVolume},
        {"volumeRandomMin", "VolRndMin", &volumeRandomMin},
        {"volumeRandomMax", "VolRndMax", &volumeRandomMax},
        {"volumeRandomUnit", "VolRndUnit", &volumeRandomUnit},
        {"isPitchRandom", "IsPitchRnd", &isPitchRandom},
        {"inconsecutivePitch", "IncPitch", &inconsecutivePitch},
        {"pitchRandomMin", "PitchRndMin", &pitchRandomMin},
        {"pitchRandomMax", "PitchRndMax", &pitchRandomMax},
        {"pitchRandomUnit", "PitchRndUnit", &pitchRandomUnit},
        {"isPanRandom", "IsPanRnd", &isPanRandom},
        {"inconsecutivePan", "IncPan", &inconsecutivePan},
        {"panRandomMin", "PanRndMin", &panRandomMin},
        {"panRandomMax", "PanRndMax", &panRandomMax},
        {"panRandomUnit", "PanRndUnit", &panRandomUnit},
        {"isRandomPlay", "IsRndSrc", &isRandomPlay},
        {"inconsecutiveSource", "IncSrc", &inconsecutiveSource},
        {"randomSource", "RndSrc", &randomSource},
        {"isMovePitch", "IsMovePitch", &isMovePitch},
        {"pitchStart", "PitchStart", &pitchStart},
        {"pitchEnd", "PitchEnd", &pitchEnd},
        {"pitchMoveTime", "PitchMoveTime", &pitchMoveTime},
        {"isMovePan", "IsMovePan", &isMovePan},
        {"panStart", "PanStart", &panStart},
        {"panEnd", "PanEnd", &panEnd},
        {"panMoveTime", "PanMoveTime", &panMoveTime},
        {"duckingCategories", "DuckingCategory", &duckingCategories},
        {"duckingStartTime", "DuckStart", &duckingStartTime},
        {"duckingEndTime", "DuckEnd", &duckingEndTime},
        {"duckingVolumeFactor", "DuckVol", &duckingVolumeFactor},
        {"autoRestoreDucking", "AutoRestore", &autoRestoreDucking},
        {"restoreTime", "RestoreTime", &restoreTime},
        {"isAndroidNative", "IsAndroidNative", &isAndroidNative, TABLE_ADD_IS_ANDROID_NATIVE_VERSION},
    };
}

bool TableField::Read(const Json& json) const {
    return std::visit([&](auto* field) { return FromJson(*field, json); }, value);
}

bool ReadFields(const TableFields& fields, const Json& object) {
    // A missing key passes and leaves its member alone. The search stops at the first misfit, so
    // members before it are already changed when this returns false.
    return object.IsObject() && std::ranges::all_of(fields, [&](const TableField& field) {
               const Json* value = object.Find(field.key);
               return !value || field.Read(*value);
           });
}

// Steps through the header in the order that WriteBinaryTable lays it down. The view is not
// copied, so the table's bytes must outlive the reader.
BinaryTableReader::BinaryTableReader(ByteView table) : m_rest(table) {
    if (Take(WORD_SIZE) != VERSION_TAG) m_sound = false;
    m_version = ReadInt();
    if (m_version < TABLE_LOWER_VERSION || m_version > TABLE_UPPER_VERSION) m_sound = false;

    // A number and a text that mean something only to the tool that wrote the table.
    Take(WORD_SIZE);
    Take(ReadInt());

    m_chunk = Take(WORD_SIZE);
    m_records_left = ReadCount();
}

std::string BinaryTableReader::PeekName() const {
    std::string name;
    // Reads from a copy, so neither the position nor m_sound of this reader changes. A broken name
    // comes back empty.
    BinaryTableReader(*this).Read(name);
    return name;
}

bool BinaryTableReader::ReadRecord(const TableFields& fields) {
    for (const TableField& field : fields) {
        // Fields carry no tag or size, so reading one too many or too few would shift everything
        // after it.
        if (field.since_version <= m_version) std::visit([&](auto* value) { Read(*value); }, field.value);
    }
    // Not tested against 0 here, so the caller must stop after the last record. When false is
    // returned, the record may be part data and part zeros.
    --m_records_left;
    return m_sound;
}

ByteView BinaryTableReader::Take(size_t size) {
    // A negative length turns into a huge size_t, so this one test also catches it.
    if (size > m_rest.size()) m_sound = false;
    if (!m_sound) return {};
    const ByteView taken = m_rest.substr(0, size);
    m_rest.remove_prefix(size);
    return taken;
}

int BinaryTableReader::ReadInt() {
    const ByteView bytes = Take(WORD_SIZE);
    uint32_t value = 0;
    // Without the cast to uint8_t, a byte of 128 or more could be negative as a char and would set
    // all the higher bits.
    for (size_t i = 0; i < bytes.size(); ++i) value |= uint32_t(uint8_t(bytes[i])) << (8 * i);
    return int(value);
}

int BinaryTableReader::ReadCount() {
    // Whatever is counted takes a word at least.
    const int count = ReadInt();
    // Checked before the count sizes a vector: with 40 bytes left, 10 entries are possible and 11
    // are a fault.
    if (count < 0 || size_t(count) > m_rest.size() / WORD_SIZE) m_sound = false;
    return m_sound ? count : 0;
}

void BinaryTableReader::Read(bool& value) {
    value = ReadInt() != 0;
}
void BinaryTableReader::Read(int& value) {
    value = ReadInt();
}
void BinaryTableReader::Read(BEHAVIOR& value) {
    value = BEHAVIOR(ReadInt());
}
void BinaryTableReader::Read(std::string& value) {
    value = Take(ReadInt());
}

void BinaryTableReader::Read(float& value) {
    value = std::bit_cast<float>(ReadInt());
    // NaN and infinity spoil the whole table, though the member has already taken the value.
    if (!std::isfinite(value)) m_sound = false;
}

void BinaryTableReader::Read(std::vector<std::string>& value) {
    std::vector<std::string> texts(ReadCount());
    for (std::string& text : texts) Read(text);
    // An empty list keeps the member's old value, whereas an empty JSON array clears it.
    if (!texts.empty()) value = std::move(texts);
}

Bytes WriteBinaryTable(std::string_view chunk, const std::vector<TableFields>& records, int version) {
    Bytes table(VERSION_TAG);
    Write(table, version);
    // This number and the empty text fill the two places that the reader skips.
    Write(table, 0);
    Write(table, std::string());
    // Written without a length, so it has to be four bytes long for the reader to find the count
    // after it.
    table += chunk;
    Write(table, int(records.size()));
    for (const TableFields& fields : records) {
        for (const TableField& field : fields) {
            // The same version test as in ReadRecord, so both sides agree on the fields. A bool is
            // promoted to int and takes a whole word.
            if (field.since_version <= version) std::visit([&](auto* value) { Write(table, *value); }, field.value);
        }
    }
    return table;
}

} // namespace Vexa
