/*
 * Gathers all binary data in one buffer and describes it in JSON as it grows, then joins both into
 * a GLB. Each Add stores its numbers through AddView and puts an accessor over that view; the
 * index it returns is what the caller's model must use to refer to them. Finish comes last, since
 * it writes the sizes and lists as they stand then.
 */
#include "content/GlbWriter.h"

namespace {

constexpr int FLOAT = 5126;
constexpr int UNSIGNED_SHORT = 5123;
constexpr int UNSIGNED_INT = 5125;

// Lowest byte first, as GLB wants on any machine: 300 becomes 2C 01 00 00.
Bytes Word(size_t value) {
    return Bytes{char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
}

} // namespace

// The accessor counts elements, not numbers: 12 floats of width 3 are 4 "VEC3".
int GlbWriter::Add(const std::vector<float>& numbers, const char* type, int width) {
    return AddAccessor(reinterpret_cast<const char*>(numbers.data()), numbers.size() * sizeof(float), FLOAT,
                       numbers.size() / size_t(width), type);
}

int GlbWriter::Add(const std::vector<uint16_t>& numbers, const char* type, int width) {
    return AddAccessor(reinterpret_cast<const char*>(numbers.data()), numbers.size() * sizeof(uint16_t), UNSIGNED_SHORT,
                       numbers.size() / size_t(width), type);
}

int GlbWriter::Add(const std::vector<uint32_t>& numbers, const char* type, int width) {
    return AddAccessor(reinterpret_cast<const char*>(numbers.data()), numbers.size() * sizeof(uint32_t), UNSIGNED_INT,
                       numbers.size() / size_t(width), type);
}

int GlbWriter::AddView(const Bytes& bytes) {
    const int index = int(m_views.Items().size());
    // The length leaves out the padding added below: 5 bytes are listed as 5, though the buffer
    // grows by 8.
    m_views.Append(Json::MakeObject({{"buffer", 0}, {"byteOffset", m_data.size()}, {"byteLength", bytes.size()}}));
    m_data += bytes;
    // Every view starts on four bytes, as the accessors over it need.
    m_data.resize((m_data.size() + 3) / 4 * 4, '\0');
    return index;
}

int GlbWriter::AddAccessor(const char* data, size_t size, int component_type, size_t count, const char* type) {
    const int view = AddView(Bytes(data, size));
    const int index = int(m_accessors.Items().size());
    m_accessors.Append(
        Json::MakeObject({{"bufferView", view}, {"componentType", component_type}, {"count", count}, {"type", type}}));
    return index;
}

Bytes GlbWriter::Finish(Json model) {
    model.Set("buffers", Json::MakeArray({Json::MakeObject({{"byteLength", m_data.size()}})}));
    model.Set("bufferViews", m_views);
    model.Set("accessors", m_accessors);
    std::string text = model.Dump();
    // Chunks must end on four bytes too; spaces are harmless after JSON.
    text.resize((text.size() + 3) / 4 * 4, ' ');
    // The explicit 4 keeps the zero byte that ends the chunk's name.
    const Bytes chunks = Word(text.size()) + "JSON" + text + Word(m_data.size()) + Bytes("BIN\0", 4) + m_data;
    // The total includes these 12 bytes of header.
    return "glTF" + Word(2) + Word(chunks.size() + 12) + chunks;
}
