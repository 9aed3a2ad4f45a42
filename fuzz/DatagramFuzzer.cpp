// Feeds the frame datagram's reader whatever libFuzzer makes up: it must read any length, and what it read must come
// back byte for byte when written out and read again.
#include <cstdint>
#include <cstdlib>

#include "schema/realtime/AppNetFrameData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AppNetFrameData frame;
    frame.CopyDataFrom(ByteView(reinterpret_cast<const char*>(data), size));
    const Bytes written = frame.ToBytes();

    AppNetFrameData again;
    again.CopyDataFrom(written);
    if (written.size() != AppNetFrameData::LENGTH || again.ToBytes() != written) std::abort();
    return 0;
}
