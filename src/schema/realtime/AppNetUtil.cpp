/*
 * Builds packed blocks and frame headers, with their numbers in network order through
 * AppNetBitConverter, and converts times and numbers. The frame getters read at the same offsets
 * that SetFrameDataHeader writes.
 */
#include "schema/realtime/AppNetUtil.h"

#include <algorithm>

#include "base/Text.h"
#include "schema/realtime/AppNetBitConverter.h"

namespace {

/// Every client that exchanges frames starts its check sum here.
constexpr uint32_t FRAME_INTEGRITY_SEED = 0x2B1D'6F35;
constexpr uint32_t LOW_31_BITS = 0x7FFF'FFFF;
constexpr int FRAME_FILLER_OFFSET = 156;

constexpr char HEX_DIGITS[] = "0123456789abcdef";

} // namespace

namespace AppNetUtil {

Bytes Encrypt(ByteView bytes, const WireCipher& cipher) {
    return cipher.Encrypt(Bytes(bytes));
}

Bytes Decrypt(ByteView bytes, const WireCipher& cipher) {
    // Whole blocks only reach here; a ragged tail would be a caller's error, and comes back as it is.
    return cipher.Decrypt(bytes).value_or(Bytes(bytes));
}

Bytes MakePackedData(ByteView plain, const WireCipher& cipher) {
    const Bytes encrypted = Encrypt(plain, cipher);
    Bytes block(PACK_HEADER_LEN + encrypted.size(), '\0');
    // The block must already have its final size here, since the header takes the length from the
    // array. That length counts the header too: 32 encrypted bytes give 40.
    SetPackDataHeader(block);
    std::ranges::copy(encrypted, block.begin() + PACK_HEADER_LEN);
    return block;
}

void SetPackDataHeader(Bytes& block) {
    block[0] = 'P';
    block[1] = ':';
    AppNetBitConverter::SetBytes(block, 2, static_cast<uint32_t>(block.size()));
    block[6] = 0;
    block[7] = 0;
}

void GetBinHeadSummary(std::string& text, int size, ByteView bytes) {
    text = "0x";
    // Six characters are set aside for "0x", "..." and the end, and each byte takes two. A size of
    // 32 leaves room for 13 bytes: 2 + 26 + 3 = 31 characters.
    const size_t fit = static_cast<size_t>(std::max(size - 4 - 2, 0)) / 2;
    const size_t shown = std::min({bytes.size(), fit, static_cast<size_t>(std::max(size - 1, 0))});
    for (const char byte : bytes.substr(0, shown)) {
        text += HEX_DIGITS[static_cast<uint8_t>(byte) >> 4];
        text += HEX_DIGITS[static_cast<uint8_t>(byte) & 15];
    }
    if (shown < bytes.size() && std::ssize(text) + 3 <= size - 1) text += "...";
}

DateTime GetDateTimeFrom(std::string_view text) {
    // Empty text gives the Unix epoch, while text that does not parse gives a default DateTime.
    if (text.empty()) return DateTime::UNIX_EPOCH;
    return DateTime::Parse(text).value_or(DateTime());
}

DateTime GetDateTimeFrom(int64_t tv_sec) {
    return DateTime::UNIX_EPOCH + TimeSpan(tv_sec * TimeSpan::TICKS_PER_SECOND);
}

DateTime GetDateTimeFrom(int64_t tv_sec, int32_t tv_nsec) {
    // A tick is 100 nanoseconds, so the remainder is dropped: 1,234 ns adds 12 ticks.
    return GetDateTimeFrom(tv_sec) + TimeSpan(tv_nsec / 100);
}

float Compare(int64_t tp1_tv_sec, int32_t tp1_tv_nsec, int64_t tp2_tv_sec, int32_t tp2_tv_nsec) {
    const int64_t seconds = tp1_tv_sec - tp2_tv_sec;
    // The nanosecond part may be negative and then takes from the seconds: 10 s 200,000,000 ns
    // against 9 s 700,000,000 ns gives 1 - 0.5 = 0.5.
    const int64_t nanoseconds = int64_t(tp1_tv_nsec) - tp2_tv_nsec;
    return static_cast<float>(static_cast<double>(seconds) + static_cast<double>(nanoseconds) / 1e9);
}

float DifferentSec(int64_t time1, int64_t time2) {
    return static_cast<float>(static_cast<double>(time1 - time2) / TimeSpan::TICKS_PER_SECOND);
}

int32_t Atoi(std::string_view text) {
    return ParseInt(text).value_or(0);
}

int64_t Atol(std::string_view text) {
    return ParseInt64(text).value_or(0);
}

// The array needs its full size beforehand and at least 10 bytes, as the single bytes are set
// without a check. The casts fix the field widths.
void SetFrameDataHeader(Bytes& bytes, int32_t client_id, int frame_data_type) {
    bytes[0] = 'F';
    bytes[1] = ':';
    AppNetBitConverter::SetBytes(bytes, 2, static_cast<uint16_t>(bytes.size()));
    AppNetBitConverter::SetBytes(bytes, 4, client_id);
    bytes[8] = static_cast<char>(FRAME_DATA_VERSION);
    bytes[9] = 0;
    AppNetBitConverter::SetBytes(bytes, 10, static_cast<int16_t>(frame_data_type));
    AppNetBitConverter::SetBytes(bytes, 12, int32_t(0));
}

int32_t GetFrameDataHeaderClientId(ByteView bytes) {
    return AppNetBitConverter::ToInt32(bytes, 4);
}

int GetFrameDataHeaderVersion(ByteView bytes) {
    // Indexing has no range check of its own, unlike the converter's reads, so a short array is
    // answered with 0 here.
    return bytes.size() > 8 ? static_cast<uint8_t>(bytes[8]) : 0;
}

int GetFrameDataHeaderFrameDataType(ByteView bytes) {
    return AppNetBitConverter::ToInt16(bytes, 10);
}

int32_t GetFrameDataIntegrity(ByteView frame) {
    uint32_t sum = FRAME_INTEGRITY_SEED;
    // The filler from byte 156 on stays out of the sum. The frame must hold at least 64 bytes for
    // the range to start inside it.
    for (const char byte : frame.substr(FRAME_DATA_MINLEN, FRAME_FILLER_OFFSET - FRAME_DATA_MINLEN)) {
        // Bytes count as 0 to 255, whether or not char is signed, and the mask keeps the top bit
        // clear, so the result is never negative.
        sum = (sum + static_cast<uint8_t>(byte)) & LOW_31_BITS;
    }
    return static_cast<int32_t>(sum);
}

} // namespace AppNetUtil
