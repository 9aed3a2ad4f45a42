/*
 * Computes a whole checksum in one call, continuing from 0.
 */
#include "base/Hash.h"

#include "base/Digest.h"

uint32_t Crc32(std::string_view bytes) {
    return ContinueCrc32(0, bytes);
}
