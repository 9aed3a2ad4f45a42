/*
 * Checks the realtime wire format by feeding byte streams to a parser and comparing the commands
 * and frames it reports, and by calling the packing, number and buffer helpers directly. The
 * parser carries state from one call to the next, so the split tests need one recorder for the
 * whole stream, while a fresh recorder starts each independent case. Streams are built from plain
 * text commands, encrypted blocks and frame datagrams, which may follow each other in any mix.
 * Packing and parsing take the same cipher settings, without which the encrypted units would not
 * come back readable.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "base/ClientSettings.h"
#include "base/Files.h"
#include "schema/realtime/AppBinData.h"
#include "schema/realtime/AppDataProcessor.h"
#include "schema/realtime/AppNetBitConverter.h"
#include "schema/realtime/AppNetFrameData.h"
#include "schema/realtime/AppNetUtil.h"

namespace {

using namespace std::string_literals;

/// Notes each unit as its word and parameters, joined with "|"; and, where it is asked to pass over blocks too long
/// to take, their lengths.
class Recorder : public AppDataProcessor {
public:
    explicit Recorder(bool passes_over_long_blocks = false)
        : AppDataProcessor(WireCipher::FromSettings()), m_passes_over(passes_over_long_blocks) {}

    std::vector<std::string> units;
    std::vector<uint32_t> passed_over;

protected:
    // The answer decides the block's fate: true skips its bytes and lets parsing go on behind it,
    // false makes the parser refuse the header as a bad length.
    bool PassOverLongBlock(uint32_t length) override {
        if (m_passes_over) passed_over.push_back(length);
        return m_passes_over;
    }

    // Binary parameters are noted in their wire form, so "#5__a,b\0c__" keeps its length mark and
    // its inner comma and zero byte. A frame has the word "F:" and gets its client id added, so
    // that frames can be told apart.
    int CommandCallback() override {
        std::string unit(GetCommandWord().GetContent());
        for (const auto& param : GetParams()) unit += "|" + std::string(param->GetContent());
        if (unit == "F:") unit += "|" + std::to_string(AppNetUtil::GetFrameDataHeaderClientId(GetFrame()));
        units.push_back(unit);
        return CMDCALLBACK_RES_NORMAL;
    }

private:
    bool m_passes_over;
};

Bytes Pack(ByteView plain) {
    return AppNetUtil::MakePackedData(plain, WireCipher::FromSettings());
}

/// A frame datagram as a client sends it: its state part encrypted.
Bytes MakeFrame(int32_t client_id, int32_t frame_count) {
    // The first 64 bytes stay unencrypted. The encrypted state must be as long as the plain one,
    // since it is copied back over the same bytes, and the header is set last, on the finished
    // datagram.
    AppNetFrameData frame;
    frame.data.client_id = client_id;
    frame.data.frame_count = frame_count;
    Bytes bytes = frame.ToBytes();
    const Bytes state = AppNetUtil::Encrypt(ByteView(bytes).substr(64), WireCipher::FromSettings());
    std::copy(state.begin(), state.end(), bytes.begin() + 64);
    AppNetUtil::SetFrameDataHeader(bytes, client_id, 0);
    return bytes;
}

// Drops the parser's result code, so a caller sees a refusal only as units that are absent.
std::vector<std::string> ParseWhole(ByteView stream) {
    Recorder recorder;
    recorder.Parse(stream);
    return recorder.units;
}

TEST(RealtimeWireTest, TextCommandsParseAsTheServerWritesThem) {
    struct Case {
        Bytes stream;
        std::vector<std::string> units;
    };
    // The s suffix keeps zero bytes in the literals, including the written final \0 that ends a
    // command. In "#5__a,b\0c__" the declared 5 bytes are a, comma, b, zero and c, so neither the
    // comma nor the zero splits anything. "#5__abcde_Z" fails because "__" must follow the fifth
    // byte.
    const Case cases[] = {
        {"SYNCSTATERES,0,1001,7\0"s, {"SYNCSTATERES|0|1001|7"}},
        {"CHGROOMRES,0\r\nNEXT\0"s, {"CHGROOMRES|0", "NEXT"}},
        {"ROOMDISSOLVEANNOUNCE\0"s, {"ROOMDISSOLVEANNOUNCE"}},
        {"WORD,,B\0"s, {"WORD||B"}},
        {"WORD,#5__a,b\0c__\0"s, {"WORD|#5__a,b\0c__"s}},
        // A bad binary parameter drops its command and the input up to the next terminator, and no more.
        {"WORD,#5__abcde_Z\0NEXT\0"s, {"NEXT"}},
        {"WORD,#12a__x\0NEXT\0"s, {"NEXT"}},
        {"WORD,#1048576__\0NEXT\0"s, {"NEXT"}},
        {",\0NEXT\0"s, {"NEXT"}},
    };
    for (const Case& each : cases) EXPECT_EQ(ParseWhole(each.stream), each.units) << each.stream;
}

TEST(RealtimeWireTest, BinaryParametersDecodeToTheirRawBytes) {
    Bytes raw;
    EXPECT_EQ(AppDataProcessor::ExtractRawDataFromParam(raw, "#5__a,b\0c__"s), 0);
    EXPECT_EQ(raw, "a,b\0c"s);
    EXPECT_EQ(AppDataProcessor::ExtractRawDataFromParam(raw, "plain"), 0);
    EXPECT_EQ(raw, "plain");
    // Nine bytes are declared but three follow, which gives -1; a non-digit in the length gives
    // -212. After these failures the earlier "plain" is gone from the output.
    EXPECT_EQ(AppDataProcessor::ExtractRawDataFromParam(raw, "#9__abc"), -1);
    EXPECT_EQ(AppDataProcessor::ExtractRawDataFromParam(raw, "#4x__abcd"), -212);
    EXPECT_EQ(raw, "");
}

TEST(RealtimeWireTest, PackedBlocksHoldCommandsWithoutTerminatorsAndDropEmptyFields) {
    // The end of a block ends its last command, so no zero byte is needed. The empty field of
    // "WORD,,B" vanishes here, whereas the same text outside a block keeps it as "WORD||B".
    EXPECT_EQ(ParseWhole(Pack("REQFRIENDRES,0,5")), std::vector<std::string>{"REQFRIENDRES|0|5"});
    EXPECT_EQ(ParseWhole(Pack("WORD,,B\0"s)), std::vector<std::string>{"WORD|B"});
    EXPECT_EQ(ParseWhole(Pack("") + "NEXT\0"s), std::vector<std::string>{"NEXT"});

    // The ten bytes are padded to 16 and follow an 8-byte header, giving 24, or 0x18, which the
    // header holds high byte first and which counts the header itself. Exactly 16 bytes gain no
    // padding block, while 17 grow to 32 and so to 40. Equal input packs to equal bytes.
    const Bytes block = Pack("REQUSEUDP\0"s);
    EXPECT_EQ(block.size(), 24u);
    EXPECT_EQ(block.substr(0, 8), "P:\0\0\0\x18\0\0"s);
    EXPECT_EQ(Pack("SETROOMJOINOK,1\0"s).size(), 24u);
    EXPECT_EQ(Pack(Bytes(17, 'a')).size(), 40u);
    EXPECT_EQ(Pack("SAME"), Pack("SAME"));
}

TEST(RealtimeWireTest, BadFrameAndBlockHeadersAreRefused) {
    Recorder recorder;
    EXPECT_EQ(recorder.Parse("F:\0\0abcdef"s), AppDataProcessor::DataProcessor_INNERERR_FRAME_BADFRMLEN);
    // The length 0xA0 asks for 160 bytes and only 4 have come, so the parser waits. InitState then
    // discards that partial frame; otherwise the next bytes would count as its continuation.
    EXPECT_EQ(recorder.Parse("F:\0\xA0"s), AppDataProcessor::PARSE_RES_NEED_MORE_DATA);
    recorder.InitState();
    // Refused from the header alone, although 8 of the declared 16 bytes have not arrived.
    EXPECT_EQ(recorder.Parse("P:\0\0\0\x10\0\0"s), AppDataProcessor::DataProcessor_INNERERR_FRAME_BADFRMLEN);

    // A frame too short to hold a record is passed over without reading past it.
    Bytes shortFrame = "F:\0\x10"s + Bytes(12, 'x');
    // The length 0x10 covers the 4 header bytes and the 12 after them, so skipping exactly 16
    // lands on "NEXT".
    EXPECT_EQ(ParseWhole(shortFrame + "NEXT\0"s), std::vector<std::string>{"NEXT"});
    EXPECT_EQ(ParseWhole(MakeFrame(7, 1) + MakeFrame(9, 2)), (std::vector<std::string>{"F:|7", "F:|9"}));
}

TEST(RealtimeWireTest, AStreamSplitAtAnyByteParsesTheSame) {
    const Bytes stream = "SYNCSTATERES,0,1001,7\0"s + Pack("KEYVALUERES,0,5,-1,#3__key__,#2__\0\x01__,1\0"s) +
                         MakeFrame(3, 44) + "WORD,#5__a,b\0c__\r\n"s + "BROKEN,#x;TAIL\0"s +
                         Pack("ROOMDISSOLVEANNOUNCE\0"s) + "END\0"s;
    const std::vector<std::string> whole = ParseWhole(stream);
    // Seven units go in and six come out, since "BROKEN" has a malformed parameter. Fixing the
    // count first keeps the comparisons below from agreeing on a wrong or empty result.
    ASSERT_EQ(whole.size(), 6u) << testing::PrintToString(whole);
    for (size_t split = 1; split < stream.size(); ++split) {
        Recorder recorder;
        recorder.Parse(ByteView(stream).substr(0, split));
        recorder.Parse(ByteView(stream).substr(split));
        ASSERT_EQ(recorder.units, whole) << "split at " << split;
    }
    Recorder bytewise;
    // The view covers a loop variable that is overwritten on the next turn, so the parser must
    // keep its own copy of unfinished input.
    for (const char byte : stream) bytewise.Parse(ByteView(&byte, 1));
    EXPECT_EQ(bytewise.units, whole);
}

TEST(RealtimeWireTest, ABlockTooLongToTakeIsPassedOverWhereverTheStreamIsCutOrRefusedAsABadHeader) {
    // The text is 1,100,040 bytes, padded to 1,100,048, and with the header the block is 1,100,056
    // bytes long.
    const Bytes too_long = Pack("KEYVALUERES,0,5,-1,#1__k__,#1100000__"s + Bytes(1'100'000, 'v') + "__\0"s);
    ASSERT_GT(too_long.size(), static_cast<size_t>(AppDataProcessor::MSG_COMMAND_MAXLEN));
    const Bytes before = Pack("BEFORE\0"s);
    const Bytes stream = before + too_long + Pack("AFTER\0"s) + "END\0"s;
    const std::vector<std::string> around{"BEFORE", "AFTER", "END"};

    // Cut as one call, as the 4 KB reads of a socket, after each byte of the long block's header, and byte by byte.
    std::vector<std::vector<size_t>> cuttings{{}, {}};
    // The first cutting stays empty and means a single call; this fills the second.
    for (size_t at = 4096; at < stream.size(); at += 4096) cuttings[1].push_back(at);
    // The header is 8 bytes, so the last of these cuts falls one byte into the body.
    for (size_t in_header = 1; in_header < 10; ++in_header) cuttings.push_back({before.size() + in_header});
    // One cut leaves the long block a byte short, the other falls a byte into the block after it.
    cuttings.push_back({before.size() + too_long.size() - 1, before.size() + too_long.size() + 1});
    for (const std::vector<size_t>& cuts : cuttings) {
        Recorder recorder(true);
        size_t from = 0;
        for (const size_t cut : cuts) {
            recorder.Parse(ByteView(stream).substr(from, cut - from));
            from = cut;
        }
        // Sends what follows the last cut, or the whole stream if there are no cuts.
        recorder.Parse(ByteView(stream).substr(from));
        EXPECT_EQ(recorder.units, around) << testing::PrintToString(cuts);
        // One entry, however many calls the block was spread over, and its length includes the
        // header.
        EXPECT_EQ(recorder.passed_over, std::vector<uint32_t>{static_cast<uint32_t>(too_long.size())});
    }
    Recorder bytewise(true);
    for (const char byte : stream) bytewise.Parse(ByteView(&byte, 1));
    EXPECT_EQ(bytewise.units, around);

    // A reader that doesn't pass over takes it for a broken header, as the rooms do of what a client sends.
    Recorder strict;
    // Units before the refused header are still delivered; "AFTER" and "END", behind it in the
    // same call, are not.
    EXPECT_EQ(strict.Parse(stream), AppDataProcessor::DataProcessor_INNERERR_FRAME_BADFRMLEN);
    EXPECT_EQ(strict.units, std::vector<std::string>{"BEFORE"});
}

TEST(RealtimeWireTest, PackedBlocksAgreeWithTheOpensslCommand) {
    TemporaryFolder folder;
    const Bytes plain = "MEMBEROBJDATA,7,#2__{}__\0"s;
    // The command is 25 bytes, and 7 zeros fill it to 32. With -nopad the tool adds nothing, so
    // the zero padding done by Pack is compared too.
    ASSERT_TRUE(WriteFile(folder.GetPath() / "plain", plain + Bytes(32 - plain.size(), '\0')));
    std::string key_hex;
    // The key setting holds raw characters, turned here into two hex digits each, while the IV
    // setting goes to the command as it stands. The cast to uint8_t keeps a negative char from
    // indexing before the digits.
    for (const char c : ClientSettings::Get().Text("network.cipher_key")) {
        key_hex += "0123456789abcdef"[uint8_t(c) >> 4];
        key_hex += "0123456789abcdef"[uint8_t(c) & 15];
    }
    const std::string command =
        "openssl enc -aes-128-cfb -nopad -K " + key_hex + " -iv " + ClientSettings::Get().Text("network.cipher_iv") +
        " -in " + (folder.GetPath() / "plain").string() + " -out " + (folder.GetPath() / "cipher").string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // The first 8 bytes are the block's own header, which the command knows nothing of.
    EXPECT_EQ(Pack(plain).substr(8), ReadFile(folder.GetPath() / "cipher").value());
}

TEST(RealtimeWireTest, BuffersStopAtTheirLimit) {
    AppBinData buffer(10);
    buffer.Append(Bytes(8, 'a'));
    // Only two of the five bytes fit, and the rest are dropped with the overflow flag set. Index
    // 10 must still be readable as the terminator, so a limit of 10 needs 11 bytes of storage.
    buffer.Append(Bytes(5, 'b'));
    EXPECT_EQ(buffer.GetContent(), "aaaaaaaabb");
    EXPECT_TRUE(buffer.IsOverflow());
    EXPECT_EQ(buffer.GetValue()[10], '\0');
    buffer.Clear();
    EXPECT_FALSE(buffer.IsOverflow());
    EXPECT_EQ(buffer.GetLength(), 0);
}

TEST(RealtimeWireTest, NumbersGoInNetworkOrder) {
    Bytes bytes(8, '\0');
    // Offset 2 covers bytes 2 to 5, with the lowest byte last, at index 5.
    AppNetBitConverter::SetBytes(bytes, 2, int32_t(1));
    EXPECT_EQ(bytes, "\0\0\0\0\0\1\0\0"s);
    AppNetBitConverter::SetBytes(bytes, 0, 1.0f);
    EXPECT_EQ(bytes.substr(0, 4), "\x3F\x80\0\0"s);
    EXPECT_EQ(AppNetBitConverter::ToFloat(bytes, 0), 1.0f);
    EXPECT_EQ(AppNetBitConverter::ToUInt16("\xFF\xFE", 0), 65534);
    EXPECT_EQ(AppNetBitConverter::ToInt16("\xFF\xFE", 0), -2);
    // Four bytes from offset 6 would end at 10 in a buffer of 8. Even the two that would fit are
    // left unwritten.
    AppNetBitConverter::SetBytes(bytes, 6, int32_t(5));
    EXPECT_EQ(bytes.substr(4), "\0\1\0\0"s) << "a write past the end changes nothing";
}

TEST(RealtimeWireTest, TimeAndNumberHelpers) {
    // The result is the first time minus the second, in seconds: 10.5 - 9 = 1.5.
    EXPECT_FLOAT_EQ(AppNetUtil::Compare(10, 500'000'000, 9, 0), 1.5f);
    EXPECT_EQ(AppNetUtil::Atoi("-1"), -1);
    EXPECT_EQ(AppNetUtil::Atoi("x"), 0);
    EXPECT_EQ(AppNetUtil::GetDateTimeFrom(""), DateTime::UNIX_EPOCH);
    std::string summary;
    // The limit of 32 counts the "0x" and the dots as well: 2 + 26 digits + 3 = 31, and a
    // fourteenth byte would make 33.
    AppNetUtil::GetBinHeadSummary(summary, 32, Bytes(40, '\xab'));
    EXPECT_EQ(summary, "0x" + Bytes(13 * 2, '-').replace(0, 26, "ababababababababababababab") + "...");
}

} // namespace
