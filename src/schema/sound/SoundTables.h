#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/Files.h"

class Json;

// What the sound settings tables hold, and their binary form. A text that is empty is absent.
namespace Vexa {

/// The binary table versions that load, and those that brought a field.
inline constexpr int TABLE_LOWER_VERSION = 1;
inline constexpr int TABLE_UPPER_VERSION = 3;
inline constexpr int TABLE_ADD_IS_ANDROID_NATIVE_VERSION = 2;
inline constexpr int TABLE_ADD_INTERVAL_VERSION = 3;

/// What a new voice does when its category is full.
enum class BEHAVIOR {
    STEAL_OLDEST,
    JUST_FAIL,
    QUEUE, ///< Steals too, and starts when the stolen voice has faded out.
};

/// One field of one record, with its names in the table forms.
struct TableField {
    /// False, with nothing changed, for a value of another kind.
    bool Read(const Json& json) const;

    std::string_view key;     ///< In JSON.
    std::string_view element; ///< In XML; empty if that form lacks the field.
    std::variant<bool*, int*, float*, BEHAVIOR*, std::string*, std::vector<std::string>*> value;
    int since_version = TABLE_LOWER_VERSION; ///< In the binary form.
};

/// A record's fields in the order of the binary form. The first is its name.
using TableFields = std::vector<TableField>;

struct MasterColumns {
    static constexpr std::string_view CHUNK = "mstr";
    TableFields GetFields();

    std::string masterName;
    float volume = 1;
    float programVolume = 1;
};

struct CategoryColumns {
    static constexpr std::string_view CHUNK = "ctgr";
    TableFields GetFields();

    std::string categoryName;
    int maxPlaybacksNum = 0; ///< Below 1 there is no limit.
    float volume = 1;
    std::string masterName;
    float programVolume = 1;
    float duckingVolume = 1;
};

/// One named sound. Times are seconds, and pitches cents.
struct LabelColumns {
    static constexpr std::string_view CHUNK = "lbl ";
    TableFields GetFields();

    std::string name;
    std::string clipName;
    bool isLoop = false;
    float volume = 1;

    BEHAVIOR maxPlaybacksBehavior = BEHAVIOR::STEAL_OLDEST;
    int priority = 64; ///< The smaller, the more important.
    std::string categoryName;
    std::string singleGroup; ///< Labels of one group stop each other.
    int maxPlaybacksNum = 0; ///< Below 1 there is no limit.
    bool isStealOldest = true;

    std::string engineMixerName;
    std::string spatialGroup;
    float playStartDelay = 0;
    float playInterval = 0; ///< The least time between two starts.
    float pan = 0;
    int pitchShiftCent = 0;
    bool isPlayLastSamples = false; ///< A loop goes on where its last voice stopped.

    float fadeInTime = 0;
    float fadeOutTime = 0;
    float fadeInTimeOldSamples = 0;
    float fadeOutTimeOnPause = 0;
    float fadeInTimeOffPause = 0;

    // "Inconsecutive" means never the same twice in a row.
    bool isVolumeRandom = false;
    bool inconsecutiveVolume = false;
    float volumeRandomMin = 0;
    float volumeRandomMax = 0;
    float volumeRandomUnit = 0;
    bool isPitchRandom = false;
    bool inconsecutivePitch = false;
    int pitchRandomMin = 0;
    int pitchRandomMax = 0;
    int pitchRandomUnit = 0;
    bool isPanRandom = false;
    bool inconsecutivePan = false;
    float panRandomMin = 0;
    float panRandomMax = 0;
    float panRandomUnit = 0;
    bool isRandomPlay = false;
    bool inconsecutiveSource = false;
    std::vector<std::string> randomSource; ///< The labels that lend their clips.

    bool isMovePitch = false;
    int pitchStart = 0;
    int pitchEnd = 0;
    float pitchMoveTime = 0;
    bool isMovePan = false;
    float panStart = 0;
    float panEnd = 0;
    float panMoveTime = 0;

    std::vector<std::string> duckingCategories;
    float duckingStartTime = 0;
    float duckingEndTime = 0;
    float duckingVolumeFactor = 0;
    bool autoRestoreDucking = true;
    float restoreTime = -1; ///< How far into its clip the label ducks; negative for as long as it plays.

    bool isAndroidNative = false;

    bool operator==(const LabelColumns&) const = default;
};

/// Sets the fields that an object has keys for. False if it is no object, or a value is of the wrong kind.
bool ReadFields(const TableFields& fields, const Json& object);

/// Reads a binary table, record by record. Once it has met a fault, it reads nothing more.
class BinaryTableReader {
public:
    explicit BinaryTableReader(ByteView table);

    bool IsSound() const { return m_sound; }
    std::string_view GetChunk() const { return m_chunk; }
    bool HasRecord() const { return m_sound && m_records_left > 0; }

    /// The name of the next record.
    std::string PeekName() const;

    /// Fields that the table's version lacks, and lists that are empty in it, keep their values.
    bool ReadRecord(const TableFields& fields);

private:
    ByteView Take(size_t size);
    int ReadInt();
    int ReadCount();

    void Read(bool& value);
    void Read(int& value);
    void Read(float& value);
    void Read(BEHAVIOR& value);
    void Read(std::string& value);
    void Read(std::vector<std::string>& value);

    ByteView m_rest;
    bool m_sound = true;
    int m_version = 0;
    std::string_view m_chunk;
    int m_records_left = 0;
};

Bytes WriteBinaryTable(std::string_view chunk, const std::vector<TableFields>& records, int version);

template <class Columns>
Bytes WriteBinaryTable(std::vector<Columns> records, int version = TABLE_UPPER_VERSION) {
    std::vector<TableFields> fields;
    fields.reserve(records.size());
    for (Columns& record : records) fields.push_back(record.GetFields());
    return WriteBinaryTable(Columns::CHUNK, fields, version);
}

} // namespace Vexa
