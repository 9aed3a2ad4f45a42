#pragma once

#include <memory>
#include <vector>

#include "schema/WireCipher.h"
#include "schema/realtime/AppBinData.h"

/// Cuts the realtime byte stream into units: text commands, frame datagrams and packed blocks, and hands each to
/// `CommandCallback`. It keeps an unfinished unit across calls, so it may be fed whatever arrived.
class AppDataProcessor {
public:
    static constexpr int STATE_INIT = 0;
    static constexpr int STATE_PARAM = 1;
    static constexpr int STATE_END = 2;
    static constexpr int STATE_FRAME = 3;
    static constexpr int STATE_PACK = 4;

    static constexpr int PARSE_RES_NORMAL = 0;
    static constexpr int PARSE_RES_NEED_MORE_DATA = -1;

    static constexpr int CMDCALLBACK_RES_NORMAL = 0;
    static constexpr int CMDCALLBACK_RES_BREAK = 1;
    static constexpr int CMDCALLBACK_RES_SIMPLE_BREAK = 2;

    static constexpr int DataProcessor_INNERERR_COMMAND_SO_LONG = -201;
    static constexpr int DataProcessor_INNERERR_PARAM_SO_LONG1 = -202;
    static constexpr int DataProcessor_INNERERR_PARAM_SO_LONG2 = -203;
    static constexpr int DataProcessor_INNERERR_PARAM_BADSENT1 = -211;
    static constexpr int DataProcessor_INNERERR_PARAM_BADSENT2 = -212;
    static constexpr int DataProcessor_INNERERR_PARAM_BADSENT3 = -213;
    static constexpr int DataProcessor_INNERERR_PARAM_BADSENT4 = -214;
    static constexpr int DataProcessor_INNERERR_PARAM_BADSENT5 = -215;
    static constexpr int DataProcessor_INNERERR_FRAME_BADFRMLEN = -216;

    static constexpr int MSG_COMMAND_MAXLEN = 1'048'575;
    static constexpr int MSG_PARAM_MAXLEN = 1'048'575;
    static constexpr int BUFFER_LIMIT = MSG_PARAM_MAXLEN + 1;

    static constexpr char SPCMD_FRAME[2] = {'F', ':'};
    static constexpr char SPCMD_PACK[2] = {'P', ':'};

    static constexpr int FRAME_HEADER_MINLEN = 10;
    static constexpr int PACK_HEADER_LEN = 8;
    static constexpr int FRAME_LEN = 160;
    static constexpr int FRAME_PLAIN_LEN = 64;
    static constexpr int FRAME_BUF_LEN = 4096;

    /// The cipher opens packed blocks and the state part of frames.
    explicit AppDataProcessor(WireCipher cipher);
    virtual ~AppDataProcessor() = default;
    AppDataProcessor(const AppDataProcessor&) = delete;
    AppDataProcessor& operator=(const AppDataProcessor&) = delete;

    virtual void Release();

    /// -1 when all input was used, 0 when a callback stopped or a block held a bad parameter, -216 for a bad header.
    virtual int Parse(ByteView bytes);

    void InitState();
    bool IsParseSuspend() const {
        return m_state != STATE_INIT || m_command.GetLength() > 0 || m_skipping || m_pass_over > 0;
    }

    static int GetCommand(ByteView buffer, bool& terminated);
    static int GetParam(ByteView buffer, bool& terminated);
    static int GetBinParam(ByteView buffer, bool& terminated);

    /// The raw bytes of a parameter: a text one as it stands, a binary one without its frame. 0 or an error code.
    static int ExtractRawDataFromParam(Bytes& bytes, ByteView parameter);
    static int DecodeParam(AppBinData& destination, ByteView parameter, int length);

    static int SkipTerminator(ByteView bytes, size_t offset);
    static int SkipSeparator(ByteView bytes, size_t offset);
    static int SkipDataOnFailure(ByteView bytes, size_t offset);
    static bool IsSeparator(char byte) { return byte == ','; }
    static bool IsCommandTerminator(char byte) { return byte == '\0' || byte == '\n' || byte == '\r'; }

    const AppBinData& GetCommandWord() const { return m_command; }
    const std::vector<std::unique_ptr<AppBinData>>& GetParams() const { return m_params; }
    const Bytes& GetFrame() const { return m_frame; }
    const WireCipher& GetCipher() const { return m_cipher; }

protected:
    virtual void DebugCommandSummaryOut() {}
    virtual int CommandCallback();
    virtual std::unique_ptr<AppBinData> AllocateParamInstance(bool persistent);
    /// Asked of a packed block whose header is sound but longer than `MSG_COMMAND_MAXLEN`: whether to pass over its
    /// bytes, wherever the stream is cut, and go on after it. Otherwise the parser resets and gives up on the rest of
    /// the input, as it does for a broken header.
    virtual bool PassOverLongBlock(uint32_t /*length*/) { return false; }

private:
    int Dispatch(bool& stop);
    /// What follows a broken unit's next run of terminators. None when the input ends first: the skipping then goes
    /// on in the next call.
    std::optional<Bytes> SkipBroken(ByteView unit);
    int ParseBlock(bool& stop);
    static int ReadBinLength(ByteView parameter, size_t& index);

    WireCipher m_cipher;
    int m_state = STATE_INIT;
    int m_paramTotalLen = 0;
    AppBinData m_command{BUFFER_LIMIT};
    std::vector<std::unique_ptr<AppBinData>> m_params;
    Bytes m_frame = Bytes(FRAME_BUF_LEN, '\0');
    std::unique_ptr<AppBinData> m_param;
    bool m_skipping = false;
    /// Bytes of a long block that the next calls still pass over.
    size_t m_pass_over = 0;
};

/// Parses only the first complete command of what it is given, and leaves it in place for the caller.
class AppSimpleDataProcessor : public AppDataProcessor {
public:
    using AppDataProcessor::AppDataProcessor;

    int Parse(ByteView bytes) override;

protected:
    int CommandCallback() override;
};
