/*
 * Cuts a byte stream into commands and hands them to CommandCallback, even if a unit is split
 * between calls. Three kinds of unit occur: text commands with separated parameters, frames whose
 * body is decrypted into m_frame, and packs that decrypt to a block of text commands. Parse runs a
 * state machine; an unfinished unit waits in m_command or m_param for the next call. The
 * callback's result decides whether parsing goes on, and command and parameters are reset before
 * the next one, so a callback must take what it needs while it runs. AppSimpleDataProcessor stops
 * at the first command and leaves it readable.
 */
#include "schema/realtime/AppDataProcessor.h"

#include <algorithm>

namespace {

bool IsDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

bool StartsWith(ByteView bytes, const char (&prefix)[2]) {
    return bytes.size() >= 2 && bytes[0] == prefix[0] && bytes[1] == prefix[1];
}

uint32_t ReadBigEndian32(ByteView bytes, size_t offset) {
    uint32_t value = 0;
    // The cast keeps bytes from 0x80 up from turning negative and filling the high bits. The bytes
    // 00 00 01 08 read as 264.
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[offset + i]);
    return value;
}

} // namespace

AppDataProcessor::AppDataProcessor(WireCipher cipher) : m_cipher(std::move(cipher)) {}

void AppDataProcessor::Release() {
    m_command.Release();
    m_params.clear();
    m_param.reset();
    m_paramTotalLen = 0;
    m_state = STATE_INIT;
}

void AppDataProcessor::InitState() {
    m_state = STATE_INIT;
    // This ends any skipping, and the next line any passing over, so whoever starts one of these
    // must set its field after calling InitState.
    m_skipping = false;
    m_pass_over = 0;
    m_command.Clear();
    m_params.clear();
    m_paramTotalLen = 0;
    if (m_param) m_param->Clear();
}

int AppDataProcessor::CommandCallback() {
    DebugCommandSummaryOut();
    return CMDCALLBACK_RES_NORMAL;
}

std::unique_ptr<AppBinData> AppDataProcessor::AllocateParamInstance(bool persistent) {
    auto buffer = std::make_unique<AppBinData>(BUFFER_LIMIT);
    buffer->PersistentAllocatedBuffer(persistent);
    return buffer;
}

// Gives the place of the first separator or terminator, which is also the length of what stands
// before it, and tells in `terminated` which of the two it was. -1 asks for more data and leaves
// `terminated` as it was.
int AppDataProcessor::GetCommand(ByteView buffer, bool& terminated) {
    for (size_t i = 0; i < buffer.size(); ++i) {
        if (IsCommandTerminator(buffer[i]) || IsSeparator(buffer[i])) {
            terminated = IsCommandTerminator(buffer[i]);
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AppDataProcessor::GetParam(ByteView buffer, bool& terminated) {
    if (buffer.empty()) return -1;
    if (buffer[0] == '#') return GetBinParam(buffer, terminated);
    return GetCommand(buffer, terminated);
}

// Measures a parameter such as "#3__abc__": the count, two underscores, that many raw bytes and
// two more underscores. The raw bytes are stepped over by count, so they may hold separators and
// terminators. For this example the result is 9 if the separator follows at once. -1 means that
// the input ends too early, which Parse tells apart from the errors.
int AppDataProcessor::GetBinParam(ByteView buffer, bool& terminated) {
    const size_t n = buffer.size();
    if (n >= 1 && buffer[0] != '#') return DataProcessor_INNERERR_PARAM_BADSENT1;
    size_t i = n == 0 ? 0 : 1;
    size_t value = 0;
    while (i < n) {
        if (IsDigit(buffer[i])) {
            value = value * 10 + (buffer[i] - '0');
            ++i;
            // Tested after each digit, so the number can't grow until it overflows.
            if (value > static_cast<size_t>(MSG_PARAM_MAXLEN)) return DataProcessor_INNERERR_PARAM_SO_LONG2;
        } else if (buffer[i] == '_') {
            ++i;
            break;
        } else {
            return DataProcessor_INNERERR_PARAM_BADSENT2;
        }
    }
    if (i < n) {
        if (buffer[i] != '_') return DataProcessor_INNERERR_PARAM_BADSENT3;
        ++i;
    }
    if (n - i < value) return -1;
    size_t j = i + value;
    if (j < n) {
        if (buffer[j] != '_') return DataProcessor_INNERERR_PARAM_BADSENT4;
        ++j;
    }
    if (j < n) {
        if (buffer[j] != '_') return DataProcessor_INNERERR_PARAM_BADSENT5;
        ++j;
    }
    const int end = GetCommand(buffer.substr(j), terminated);
    return end < 0 ? -1 : static_cast<int>(j) + end;
}

// Leaves `index` at the first raw byte: for "#3__abc__" it gives 3 with `index` at 4. Here -1
// means that fewer bytes are there than announced.
int AppDataProcessor::ReadBinLength(ByteView parameter, size_t& index) {
    size_t value = 0;
    index = 1;
    for (; index < parameter.size() && parameter[index] != '_'; ++index) {
        if (!IsDigit(parameter[index])) return DataProcessor_INNERERR_PARAM_BADSENT2;
        value = value * 10 + (parameter[index] - '0');
        if (value > static_cast<size_t>(MSG_PARAM_MAXLEN)) return DataProcessor_INNERERR_PARAM_SO_LONG2;
    }
    if (index + 1 >= parameter.size() || parameter[index + 1] != '_') return DataProcessor_INNERERR_PARAM_BADSENT3;
    index += 2;
    if (parameter.size() - index < value) return -1;
    return static_cast<int>(value);
}

int AppDataProcessor::ExtractRawDataFromParam(Bytes& bytes, ByteView parameter) {
    bytes.clear();
    if (parameter.empty() || parameter[0] != '#') {
        bytes.assign(parameter);
        return 0;
    }
    size_t start = 0;
    const int length = ReadBinLength(parameter, start);
    if (length < 0) return length;
    bytes.assign(parameter.substr(start, length));
    return 0;
}

int AppDataProcessor::DecodeParam(AppBinData& destination, ByteView parameter, int length) {
    parameter = parameter.substr(0, std::max(length, 0));
    Bytes bytes;
    const int result = ExtractRawDataFromParam(bytes, parameter);
    if (result == 0) destination.Append(bytes);
    return result;
}

int AppDataProcessor::SkipTerminator(ByteView bytes, size_t offset) {
    size_t end = offset;
    while (end < bytes.size() && IsCommandTerminator(bytes[end])) ++end;
    return static_cast<int>(end - offset);
}

// Takes one at most, so that two in a row leave an empty field between them.
int AppDataProcessor::SkipSeparator(ByteView bytes, size_t offset) {
    return offset < bytes.size() && IsSeparator(bytes[offset]) ? 1 : 0;
}

// Gives the distance to the first byte after the next run of terminators, or -1 if there is none
// yet.
int AppDataProcessor::SkipDataOnFailure(ByteView bytes, size_t offset) {
    for (size_t i = offset; i < bytes.size(); ++i) {
        if (IsCommandTerminator(bytes[i])) return static_cast<int>(i - offset) + SkipTerminator(bytes, i);
    }
    return -1;
}

int AppDataProcessor::Dispatch(bool& stop) {
    const int result = CommandCallback();
    stop = result != CMDCALLBACK_RES_NORMAL;
    // A simple break keeps the command and its parameters for the caller to read after Parse; they
    // last until the next reset.
    if (result != CMDCALLBACK_RES_SIMPLE_BREAK) InitState();
    return result;
}

std::optional<Bytes> AppDataProcessor::SkipBroken(ByteView unit) {
    // The broken unit holds everything from its start to the end of the input, also what earlier calls gave. So
    // what follows its terminators is the same however the stream was cut.
    const int skip = SkipDataOnFailure(unit, 0);
    InitState();
    m_skipping = skip < 0;
    if (m_skipping) return std::nullopt;
    // `unit` may be a view of m_param, which InitState has just cleared. The view still holds
    // because that buffer is persistent: clearing keeps its storage and overwrites just the first
    // byte, and `skip` is at least 1.
    return Bytes(unit.substr(skip));
}

int AppDataProcessor::Parse(ByteView input) {
    size_t p = 0;
    int held = 0;
    bool stop = false;
    Bytes rest;
    // The rest of a pack that was refused as too long. InitState clears both this count and
    // m_skipping before either is set, so they are never set together and `p` is still 0 if the
    // next branch runs.
    if (m_pass_over > 0) {
        p = std::min(m_pass_over, input.size());
        m_pass_over -= p;
        if (p == input.size()) return PARSE_RES_NEED_MORE_DATA;
    }
    if (m_skipping) {
        std::optional<Bytes> after = SkipBroken(input);
        if (!after) return PARSE_RES_NEED_MORE_DATA;
        rest = std::move(*after);
        input = rest;
    }
    for (;;) {
        switch (m_state) {
            case STATE_PARAM: {
                if (!m_param) m_param = AllocateParamInstance(true);
                const int kept = m_param->GetLength();
                m_param->Append(input.substr(p));
                bool terminated = false;
                const int j = GetParam(m_param->GetContent(), terminated);
                // -1 becomes an error once the buffer has overflowed, because waiting for more
                // data could not complete the parameter then.
                bool failed = (j == -1 && m_param->IsOverflow()) || j <= DataProcessor_INNERERR_COMMAND_SO_LONG;
                if (j == -1 && !failed) return PARSE_RES_NEED_MORE_DATA;
                if (!failed) {
                    m_paramTotalLen += j;
                    failed = m_paramTotalLen >= BUFFER_LIMIT;
                }
                if (failed) {
                    std::optional<Bytes> after = SkipBroken(m_param->GetContent());
                    if (!after) return PARSE_RES_NEED_MORE_DATA;
                    rest = std::move(*after);
                    input = rest;
                    p = 0;
                    break;
                }
                auto parameter = AllocateParamInstance(false);
                parameter->Append(m_param->GetContent().substr(0, j));
                m_params.push_back(std::move(parameter));
                // `j` counts from the start of m_param, so `j - kept` is the part that came from
                // this input. With 2 bytes kept and one more before the separator, `j` is 3 and
                // the parameter ends 1 byte after `p`.
                const size_t end = p + (j - kept);
                if (terminated) {
                    Dispatch(stop);
                    if (stop) return PARSE_RES_NORMAL;
                    p = end + SkipTerminator(input, end);
                } else {
                    m_param->Clear();
                    p = end + 1;
                }
                break;
            }
            case STATE_FRAME: {
                const ByteView unit = m_command.GetContent();
                if (unit.size() < FRAME_HEADER_MINLEN) {
                    // The default branch is the one that adds input to m_command, so the next call
                    // has to start there; it finds the marker again and comes back here.
                    m_state = STATE_INIT;
                    return PARSE_RES_NEED_MORE_DATA;
                }
                // Counts the whole unit with its marker. Bytes 01 20 give 288, which passes as a
                // multiple of 16.
                const int length = static_cast<uint8_t>(unit[2]) * 256 + static_cast<uint8_t>(unit[3]);
                if (length == 0 || length % 16 != 0) {
                    InitState();
                    return DataProcessor_INNERERR_FRAME_BADFRMLEN;
                }
                if (std::ssize(unit) < length) {
                    m_state = STATE_INIT;
                    return PARSE_RES_NEED_MORE_DATA;
                }
                const size_t end = p + (length - held);
                // A unit too short to hold a frame is passed over, so that nothing is read past its end.
                if (length >= FRAME_LEN) {
                    std::ranges::copy(unit.substr(0, FRAME_PLAIN_LEN), m_frame.begin());
                    // Decrypt gives nothing for a part that isn't whole blocks, so the encrypted
                    // stretch must stay a multiple of 16 bytes long for the dereference below.
                    const std::optional<Bytes> state =
                        m_cipher.Decrypt(unit.substr(FRAME_PLAIN_LEN, FRAME_LEN - FRAME_PLAIN_LEN));
                    std::copy(state->begin(), state->end(), m_frame.begin() + FRAME_PLAIN_LEN);
                    m_command.Truncate(2);
                    Dispatch(stop);
                    if (stop) return PARSE_RES_NORMAL;
                } else {
                    InitState();
                }
                if (end >= input.size()) return PARSE_RES_NEED_MORE_DATA;
                p = end;
                break;
            }
            case STATE_PACK: {
                const ByteView unit = m_command.GetContent();
                if (unit.size() < PACK_HEADER_LEN) {
                    m_state = STATE_INIT;
                    return PARSE_RES_NEED_MORE_DATA;
                }
                const uint32_t length = ReadBigEndian32(unit, 2);
                // The length counts the header too. 264 passes, since it leaves 8 on division by
                // 16, and 256 does not.
                const bool sound = length % 16 == 8;
                const bool too_long = length > static_cast<uint32_t>(MSG_COMMAND_MAXLEN);
                if (sound && too_long && PassOverLongBlock(length)) {
                    // Its header tells where it ends, so what follows it is read as if it had never come.
                    const size_t end = p + (length - held);
                    InitState();
                    if (end >= input.size()) {
                        // Set after InitState, which would clear it. For a refused length of 1000,
                        // with nothing held and 600 bytes of input from `p` = 0, 400 are left for
                        // later calls.
                        m_pass_over = end - input.size();
                        return PARSE_RES_NEED_MORE_DATA;
                    }
                    p = end;
                    break;
                }
                if (!sound || too_long) {
                    InitState();
                    return DataProcessor_INNERERR_FRAME_BADFRMLEN;
                }
                if (unit.size() < length) {
                    m_state = STATE_INIT;
                    return PARSE_RES_NEED_MORE_DATA;
                }
                // Cuts off the bytes of later units, which came in with the same input and are
                // read again from `end`.
                m_command.Truncate(static_cast<int>(length));
                const size_t end = p + (length - held);
                ParseBlock(stop);
                if (stop) return PARSE_RES_NORMAL;
                InitState();
                if (end >= input.size()) return PARSE_RES_NEED_MORE_DATA;
                p = end;
                break;
            }
            default: {
                // The bytes of this unit that earlier calls brought. They are subtracted wherever
                // a position in the unit is turned into one in `input`.
                held = m_command.GetLength();
                m_command.Append(input.substr(p));
                const ByteView unit = m_command.GetContent();
                if (StartsWith(unit, SPCMD_FRAME)) {
                    m_state = STATE_FRAME;
                    break;
                }
                if (StartsWith(unit, SPCMD_PACK)) {
                    m_state = STATE_PACK;
                    break;
                }
                bool terminated = false;
                const int i = GetCommand(unit, terminated);
                if (i < 0) {
                    if (!m_command.IsOverflow()) return PARSE_RES_NEED_MORE_DATA;
                    // What did not fit is still in the input.
                    std::optional<Bytes> after = SkipBroken(Bytes(m_command.GetContent()) +
                                                            Bytes(input.substr(p + m_command.GetLength() - held)));
                    if (!after) return PARSE_RES_NEED_MORE_DATA;
                    rest = std::move(*after);
                    input = rest;
                    p = 0;
                } else if (i == 0) {
                    // The unit starts with a separator or terminator and so names no command.
                    // Nothing is held from earlier calls here, as such a first byte would have
                    // been dealt with then, so `p` moves on from where it stands.
                    InitState();
                    p += std::max(SkipTerminator(input, p), SkipSeparator(input, p));
                } else {
                    m_command.Truncate(i);
                    const size_t end = p + (i - held);
                    if (terminated) {
                        Dispatch(stop);
                        if (stop) return PARSE_RES_NORMAL;
                        p = end + SkipTerminator(input, end);
                    } else {
                        m_state = STATE_PARAM;
                        p = end + 1;
                    }
                }
                break;
            }
        }
    }
}

int AppDataProcessor::ParseBlock(bool& stop) {
    // The decrypted text is a copy of its own, so the loop can use m_command again for each
    // command in it.
    const std::optional<Bytes> decrypted = m_cipher.Decrypt(m_command.GetContent().substr(PACK_HEADER_LEN));
    const Bytes plain = decrypted.value_or(Bytes());
    const ByteView text(plain);
    if (!m_param) m_param = AllocateParamInstance(true);

    size_t q = 0;
    while (q < text.size()) {
        m_command.Clear();
        m_params.clear();
        m_command.Append(text.substr(q));
        bool terminated = false;
        int i = GetCommand(m_command.GetContent(), terminated);
        // The text is complete here, so a missing terminator means that the last command ends with
        // the text.
        if (i < 0) {
            i = m_command.GetLength();
            terminated = true;
        }
        m_command.Truncate(i);
        q += i;
        if (!terminated) q += SkipSeparator(text, q);
        m_param->Clear();

        if (!terminated) {
            while (q < text.size()) {
                m_param->Clear();
                m_param->Append(text.substr(q));
                bool ended = false;
                int j = GetParam(m_param->GetContent(), ended);
                // A malformed parameter drops its command and the rest of the block, while the
                // commands before it have already been delivered.
                if (j <= DataProcessor_INNERERR_COMMAND_SO_LONG) {
                    InitState();
                    stop = true;
                    return PARSE_RES_NORMAL;
                }
                if (j < 0) {
                    j = m_param->GetLength();
                    ended = true;
                }
                // Empty fields are no parameters inside a block.
                if (j >= 1) {
                    auto parameter = AllocateParamInstance(false);
                    parameter->Append(m_param->GetContent().substr(0, j));
                    m_params.push_back(std::move(parameter));
                }
                q += j;
                if (ended) {
                    q += SkipTerminator(text, q);
                    break;
                }
                q += SkipSeparator(text, q);
            }
        } else {
            q += SkipTerminator(text, q);
        }

        const int result = CommandCallback();
        if (result != CMDCALLBACK_RES_NORMAL) {
            stop = true;
            if (result == CMDCALLBACK_RES_BREAK) InitState();
            return PARSE_RES_NORMAL;
        }
    }
    return PARSE_RES_NORMAL;
}

int AppSimpleDataProcessor::Parse(ByteView bytes) {
    // Clears the command that the previous call left readable, and with it any unfinished unit: an
    // input has to hold its command whole.
    InitState();
    return AppDataProcessor::Parse(bytes);
}

int AppSimpleDataProcessor::CommandCallback() {
    AppDataProcessor::CommandCallback();
    return CMDCALLBACK_RES_SIMPLE_BREAK;
}
