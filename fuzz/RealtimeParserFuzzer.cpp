// Feeds the realtime parser whatever libFuzzer makes up: it must neither crash nor read out of bounds, and a stream
// must parse the same whether it comes whole or in two pieces.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "schema/realtime/AppDataProcessor.h"
#include "schema/realtime/AppNetUtil.h"

namespace {

class Recorder : public AppDataProcessor {
public:
    Recorder() : AppDataProcessor(WireCipher::FromSettings()) {}

    std::vector<std::string> units;

protected:
    int CommandCallback() override {
        std::string unit(GetCommandWord().GetContent());
        for (const auto& param : GetParams()) {
            Bytes raw;
            unit += "|" + std::to_string(ExtractRawDataFromParam(raw, param->GetContent())) + ":" + raw;
        }
        if (unit == "F:") unit += std::string(ByteView(GetFrame()).substr(0, AppNetUtil::FRAME_DATA_LEN));
        units.push_back(std::move(unit));
        return CMDCALLBACK_RES_NORMAL;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ByteView input(reinterpret_cast<const char*>(data), size);

    Recorder whole;
    const int result = whole.Parse(input);

    // A refused header ends a parse early, so only streams that were read to their end compare.
    if (result == AppDataProcessor::PARSE_RES_NEED_MORE_DATA && size > 1) {
        const size_t split = data[0] % size;
        Recorder pieces;
        pieces.Parse(input.substr(0, split));
        pieces.Parse(input.substr(split));
        if (pieces.units != whole.units) std::abort();
    }

    AppSimpleDataProcessor simple(WireCipher::FromSettings());
    simple.Parse(input);
    return 0;
}
