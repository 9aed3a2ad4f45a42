/*
 * Turns binary, XML and JSON tables into column records and hands these to the library. The kind
 * of a binary table comes from its chunk, that of an XML table from the method called, and that of
 * a JSON text from its opening. XML labels and JSON go on over several frames as routines of the
 * host, while the other loads finish within the call. XML and JSON each keep a status, and a new
 * load of that form is refused while its status is LOADING.
 */
#include "sound/library/TableLoader.h"

#include <algorithm>
#include <cmath>
#include <future>

#include "base/Enum.h"
#include "base/Json.h"
#include "base/Log.h"
#include "base/Text.h"
#include "engine/scene/FieldReader.h"
#include "sound/AudioManager.h"
#include "sound/library/AudioLibrary.h"

namespace Vexa {
namespace {

// Taken as a divisor of the record index, so waits fall after records 0, 30, 60 and so on.
constexpr size_t XML_LABELS_PER_FRAME = 30;

/// Masters and categories are registered together or not at all.
template <class Columns>
std::vector<Columns> ReadAll(BinaryTableReader& reader) {
    std::vector<Columns> records;
    while (reader.HasRecord()) {
        // The field pointers lead into the element just added, so they are fetched anew for each
        // record, before the vector can move. A failed read drops the earlier records too.
        if (!reader.ReadRecord(records.emplace_back().GetFields())) return {};
    }
    return records;
}

bool FromText(bool& field, const std::string& text) {
    // Case and outer spaces don't matter, so " tRUE " is true. Something like "1" leaves false and
    // fails the record.
    field = EqualsIgnoringCase(Trim(text), "True");
    return field || EqualsIgnoringCase(Trim(text), "False");
}

bool FromText(int& field, const std::string& text) {
    const std::optional<int> number = ParseInt(text);
    field = number.value_or(0);
    return number.has_value();
}

bool FromText(float& field, const std::string& text) {
    // NAN stands for unparsable text, so one finiteness check refuses that as well as infinities.
    field = ParseFloat(text).value_or(NAN);
    return std::isfinite(field);
}

bool FromText(BEHAVIOR& field, const std::string& text) {
    // An unknown name keeps the present value and still counts as parsed, unlike a bad number.
    field = ParseEnum<BEHAVIOR>(text).value_or(field);
    return true;
}

bool FromText(std::string& field, const std::string& text) {
    field = text;
    return true;
}

bool FromText(std::vector<std::string>& field, const std::string& text) {
    // The pair has to go first: replacing "\r" alone would make two breaks of "\r\n". So
    // "a\r\nb\rc" splits into a, b and c.
    field = Split(ReplaceAll(ReplaceAll(text, "\r\n", "\n"), "\r", "\n"), "\n");
    return true;
}

/// False if a value does not parse.
bool ReadFields(const TableFields& fields, const XmlElement& record) {
    // Stops at the first bad value with the earlier fields already written, so callers pass a
    // record they can throw away.
    return std::ranges::all_of(record.children, [&](const XmlElement& child) {
        const auto field = std::ranges::find(fields, child.name, &TableField::element);
        // Unknown elements and those without text are passed over, and their fields keep what they
        // held.
        if (field == fields.end() || !child.text) return true;
        // The pointer type held in the variant picks the FromText overload.
        return std::visit([&](auto* value) { return FromText(*value, *child.text); }, field->value);
    });
}

/// A record counts only if its name comes first.
std::optional<std::string> GetKey(const XmlElement& record, std::string_view element) {
    // Gives nothing as well when the first element has the right name but no text.
    return !record.children.empty() && record.children[0].name == element ? record.children[0].text : std::nullopt;
}

// Carries the result from the parsing thread to the routine. JsonParse fills at most one of the
// lists.
struct JsonTable {
    std::vector<MasterColumns> master;
    std::vector<CategoryColumns> category;
    std::vector<LabelColumns> label;
};

template <class Columns>
bool ReadJsonRecords(const std::string& text, std::string_view member, std::vector<Columns>& records) {
    const std::optional<Json> json = Json::Parse(text);
    // Records read before a bad one stay in the vector, so the caller has to discard it on false.
    return json && std::ranges::all_of((*json)[member].Items(), [&](const Json& item) {
               return ReadFields(records.emplace_back().GetFields(), item);
           });
}

/// Runs on a thread of its own. A text without one of the three openings is an empty table.
std::optional<JsonTable> JsonParse(const std::string& text) {
    JsonTable table;
    bool is_sound = true;
    // The match is exact, spaces included: {"master": [ with a space is not an opening. The first
    // one found, in this order, decides the kind.
    if (Contains(text, R"({"master":[)")) {
        is_sound = ReadJsonRecords(text, "master", table.master);
    } else if (Contains(text, R"({"category":[)")) {
        is_sound = ReadJsonRecords(text, "category", table.category);
    } else if (Contains(text, R"({"label":[)")) {
        is_sound = ReadJsonRecords(text, "label", table.label);
    }
    return is_sound ? std::optional(std::move(table)) : std::nullopt;
}

} // namespace

bool TableLoader::LoadBinary(ByteView table, int load_id) {
    BinaryTableReader reader(table);
    bool is_known = true;
    if (reader.GetChunk() == MasterColumns::CHUNK) {
        for (const auto& master : ReadAll<MasterColumns>(reader)) m_library.AddMasterSettings(master);
    } else if (reader.GetChunk() == CategoryColumns::CHUNK) {
        for (const auto& category : ReadAll<CategoryColumns>(reader)) m_library.AddCategorySettings(category);
    } else if (reader.GetChunk() == LabelColumns::CHUNK) {
        LoadLabelBinary(reader, load_id);
    } else {
        is_known = false;
    }

    // The branches report no damage themselves. ReadAll just gives an empty list, so the state of
    // the reader has to be checked after them.
    if (is_known && reader.IsSound()) return true;
    Log::Error("a binary sound table is damaged, or of an unknown kind");
    return false;
}

void TableLoader::LoadLabelBinary(BinaryTableReader& reader, int load_id) {
    while (reader.HasRecord()) {
        // The name is peeked before the read, so that the record goes on top of the label's
        // present settings and fields it leaves alone keep their values.
        LabelColumns label = GetLabelToUpdate(reader.PeekName());
        if (reader.ReadRecord(label.GetFields()))
            m_library.AddLabelSettings(label, load_id, m_library.FindClip(label.clipName));
    }
    // Runs once, after the whole batch is in the library.
    m_library.UpdateRandomSourceInfoAll();
}

// Gives a copy, so a record that fails halfway leaves the player's settings as they were. An
// unknown label starts from the defaults.
LabelColumns TableLoader::GetLabelToUpdate(std::string_view name) const {
    if (const AudioPlayer* player = m_library.FindPlayer(name)) return player->GetLabelSettings();
    return {};
}

std::vector<XmlElement> TableLoader::BeginXml(std::string_view xml, std::string_view xsd, std::string_view record) {
    m_xml_status = Status::LOADING;
    if (const std::optional<XmlElement> root = AudioXmlLoad::Load(xml, xsd)) return root->FindAll(record);
    // Sets ERROR here, which makes the caller's own EndXml do nothing.
    EndXml(false);
    return {};
}

void TableLoader::EndXml(bool is_sound) {
    // A bad document gives no records, and a check over no records succeeds. The caller then
    // reports true, but the status is already ERROR and stays so.
    if (m_xml_status != Status::LOADING) return;
    if (!is_sound) Log::Error("an XML sound table is invalid");
    m_xml_status = is_sound ? Status::FINISH : Status::ERROR;
}

// True means only that the load was not refused; GetXmlStatus tells how it went. Masters before a
// bad record stay registered.
bool TableLoader::LoadMasterXml(std::string_view xml, std::string_view xsd) {
    if (m_xml_status == Status::LOADING) return false;
    EndXml(std::ranges::all_of(BeginXml(xml, xsd, "MasterSet"), [&](const XmlElement& record) {
        const std::optional<std::string> name = GetKey(record, "MasterName");
        // Returning true skips this record and goes on. A name alone is enough, but a second
        // element has to be Volume.
        if (!name || (record.children.size() > 1 && record.children[1].name != "Volume")) return true;

        MasterColumns master;
        // Starting from the known settings lets a record change some values and keep the rest.
        if (const AudioMasterSettings* known = m_library.FindMaster(*name)) master = *known;
        if (!ReadFields(master.GetFields(), record)) return false;
        m_library.AddMasterSettings(master);
        return true;
    }));
    return true;
}

// Works as LoadMasterXml does, but sets no condition on the second element.
bool TableLoader::LoadCategoryXml(std::string_view xml, std::string_view xsd) {
    if (m_xml_status == Status::LOADING) return false;
    EndXml(std::ranges::all_of(BeginXml(xml, xsd, "CategorySet"), [&](const XmlElement& record) {
        const std::optional<std::string> name = GetKey(record, "CategoryName");
        if (!name) return true;

        CategoryColumns category;
        if (const AudioCategorySettings* known = m_library.FindCategory(*name)) category = *known;
        if (!ReadFields(category.GetFields(), record)) return false;
        m_library.AddCategorySettings(category);
        return true;
    }));
    return true;
}

bool TableLoader::LoadLabelXml(int load_id, std::string_view xml, std::string_view xsd) {
    if (m_xml_status == Status::LOADING) return false;
    // The document is parsed within this call, and only the records go to the routine, so the
    // views need not outlive the call.
    m_host->StartRoutine(ReadLabelXml(BeginXml(xml, xsd, "LabelSet"), load_id));
    return true;
}

// Takes the records by value, since they have to last across the frames it waits.
Routine TableLoader::ReadLabelXml(std::vector<XmlElement> records, int load_id) {
    bool is_sound = true;
    for (size_t i = 0; is_sound && i < records.size(); ++i) {
        const std::optional<std::string> name = GetKey(records[i], "LabelName");
        if (!name) continue;
        is_sound = ReadLabel(records[i], *name, load_id);
        // The first wait comes after a single record, and later ones after 30 more.
        if (i % XML_LABELS_PER_FRAME == 0) co_yield NextFrame;
    }
    m_library.UpdateRandomSourceInfoAll();
    EndXml(is_sound);
}

bool TableLoader::ReadLabel(const XmlElement& record, const std::string& name, int load_id) {
    LabelColumns label = GetLabelToUpdate(name);
    // Only a clip named by this record counts. Without this, a record that names none would keep
    // the old clip and never drop its label.
    label.clipName.clear();
    if (!ReadFields(label.GetFields(), record)) return false;

    // Comes after the parsing, so a bad record doesn't silence the label, and before its settings
    // are replaced or dropped.
    if (AudioPlayer* player = m_library.FindPlayer(name)) player->StopAll(0);
    if (label.clipName.empty()) {
        m_library.DropLabel(name);
    } else {
        m_library.AddLabelSettings(label, load_id, m_library.FindClip(label.clipName));
    }
    return true;
}

bool TableLoader::LoadJson(std::string table, int load_id) {
    if (m_json_status == Status::LOADING) return false;
    // Empty text leaves ERROR behind, whereas a refusal during a load leaves the status alone.
    m_json_status = table.empty() ? Status::ERROR : Status::LOADING;
    if (table.empty()) return false;
    m_host->StartRoutine(ReadJson(std::move(table), load_id));
    return true;
}

Routine TableLoader::ReadJson(std::string text, int load_id) {
    // The explicit policy matters: a deferred task would never become ready under a zero wait, and
    // the loop would not end. The thread works on its own text and table and doesn't touch the
    // library.
    std::future<std::optional<JsonTable>> parsing = std::async(std::launch::async, JsonParse, std::move(text));
    while (parsing.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_yield NextFrame;

    const std::optional<JsonTable> table = parsing.get();
    // No wait follows, so the records are added in the same step that sets FINISH.
    m_json_status = table ? Status::FINISH : Status::ERROR;
    if (!table) {
        Log::Error("a JSON sound table is invalid");
        co_return;
    }

    for (const MasterColumns& master : table->master) m_library.AddMasterSettings(master);
    for (const CategoryColumns& category : table->category) m_library.AddCategorySettings(category);
    for (const LabelColumns& label : table->label) {
        // Unlike the other forms, a JSON label replaces the old one whole and is added without a
        // clip. Of two records with one name, the later stays.
        m_library.DropLabel(label.name);
        m_library.AddLabelSettings(label, load_id, nullptr);
    }
    m_library.UpdateRandomSourceInfoAll();
}

bool TableLoader::Load3DSettings(std::string_view text) {
    const Ref<Audio3DSettings> settings = CreateAsset<Audio3DSettings>();
    bool is_sound = false;
    try {
        FieldReader reader("3D sound settings", {});
        const std::optional<Json> json = Json::Parse(text);
        // Fail has to throw, because the next statement reads through `json`.
        if (!json) reader.Fail("is not JSON");
        FieldTable::Of<Audio3DSettings>().Read(settings.Get(), *json, reader);
        is_sound = AudioManager::SetAudio3DSettings(settings);
    } catch (const ContentError& error) {
        Log::Error(error.what());
    }
    // The asset is kept only if it was accepted and has a spatial name. Without the name it is
    // destroyed, yet the result stays true.
    if (!is_sound || settings->spatialName.empty()) DestroyImmediate(settings);
    return is_sound;
}

} // namespace Vexa
