#pragma once

#include <cstdint>
#include <string>

#include "base/DateTime.h"
#include "base/Files.h"
#include "schema/WireCipher.h"

/// A server time as the frames carry it.
struct AppTimespec {
    int64_t tv_sec = 0;
    int32_t tv_nsec = 0;

    void Clear() { *this = {}; }
    bool operator==(const AppTimespec&) const = default;
};

/// The realtime wire's helpers: packed command blocks, frame headers, and small time and number conversions.
/// All of them are stateless; the cipher is the caller's, made once from the settings.
namespace AppNetUtil {

constexpr int PACK_HEADER_LEN = 8;
constexpr int BIN_HEAD_SUM_BUFLEN = 32;
constexpr int FRAME_DATA_LEN = 160;
constexpr int FRAME_DATA_MINLEN = 64;
constexpr uint8_t FRAME_DATA_VERSION = 1;

/// Zero padding to whole blocks; a fresh IV each time.
Bytes Encrypt(ByteView bytes, const WireCipher& cipher);
Bytes Decrypt(ByteView bytes, const WireCipher& cipher);

/// "P:", the block's length, two zeros, then the encrypted command.
Bytes MakePackedData(ByteView plain, const WireCipher& cipher);
void SetPackDataHeader(Bytes& block);

/// "0x" and the first bytes in hexadecimal, within `size` - 1 characters.
void GetBinHeadSummary(std::string& text, int size, ByteView bytes);

DateTime GetDateTimeFrom(std::string_view text);
DateTime GetDateTimeFrom(int64_t tv_sec);
DateTime GetDateTimeFrom(int64_t tv_sec, int32_t tv_nsec);

/// The first time minus the second, in seconds.
float Compare(int64_t tp1_tv_sec, int32_t tp1_tv_nsec, int64_t tp2_tv_sec, int32_t tp2_tv_nsec);
float DifferentSec(int64_t time1, int64_t time2);

/// 0 for what is not a number.
int32_t Atoi(std::string_view text);
int64_t Atol(std::string_view text);

/// The 16-byte header of a frame datagram, big-endian; the length is the array's own.
void SetFrameDataHeader(Bytes& bytes, int32_t client_id, int frame_data_type);
int32_t GetFrameDataHeaderClientId(ByteView bytes);
int GetFrameDataHeaderVersion(ByteView bytes);
int GetFrameDataHeaderFrameDataType(ByteView bytes);

/// The check sum of a frame's state bytes 64 to 155.
int32_t GetFrameDataIntegrity(ByteView frame);

} // namespace AppNetUtil
