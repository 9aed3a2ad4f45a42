// Reads whatever libFuzzer makes up as a sound settings table, in its binary form and as JSON records, with the
// readers that the sound library loads its tables with. A damaged table ends the read; nothing may crash.
#include <cstdint>
#include <string_view>

#include "base/Json.h"
#include "schema/sound/SoundTables.h"

namespace {

using namespace Vexa;

/// Reads every record of the table, each as the kind of record its chunk names.
void ReadBinary(ByteView table) {
    BinaryTableReader reader(table);
    while (reader.HasRecord()) {
        reader.PeekName();
        MasterColumns master;
        CategoryColumns category;
        LabelColumns label;
        const std::string_view chunk = reader.GetChunk();
        const TableFields fields = chunk == MasterColumns::CHUNK     ? master.GetFields()
                                   : chunk == CategoryColumns::CHUNK ? category.GetFields()
                                                                     : label.GetFields();
        if (!reader.ReadRecord(fields)) return;
    }
}

void ReadJson(std::string_view text) {
    const std::optional<Json> records = Json::Parse(text);
    if (!records) return;
    for (const Json& record : records->Items()) {
        LabelColumns label;
        ReadFields(label.GetFields(), record);
        CategoryColumns category;
        ReadFields(category.GetFields(), record);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    ReadBinary(input);
    ReadJson(input);
    return 0;
}
