#pragma once

#include <cstdint>

#include "base/Files.h"

/// A growable byte buffer that never holds more than its limit. The byte after the content is always 0, so that
/// a text in it can be read as it stands.
class AppBinData {
public:
    static constexpr int INIT_BIN_LEN = 16;
    static constexpr int PADDING_BIN_LEN = 16;

    explicit AppBinData(int limit);

    /// Keeps what fits under the limit and flags the rest as lost.
    int Append(ByteView bytes);
    int Append(ByteView bytes, int offset, int count) { return Append(bytes.substr(offset, count)); }

    /// Sets the content's length, growing the storage if need be.
    int Truncate(int length);

    /// A persistent buffer keeps its storage.
    int Clear();

    /// The storage; it is longer than the content.
    const Bytes& GetValue() const { return m_buf; }
    ByteView GetContent() const { return ByteView(m_buf).substr(0, m_buflen); }
    int GetLength() const { return m_buflen; }
    int GetLimit() const { return m_limit; }
    bool IsOverflow() const { return m_bufferOverflow; }
    std::string ConvertToUtf8Value() const { return std::string(GetContent()); }

    void PersistentAllocatedBuffer(bool enable);
    bool IsPersistentAllocatedBuffer() const { return m_persistentMaxSize >= 0; }

    void Release();

private:
    void Reserve(int length);

    bool m_bufferOverflow = false;
    int m_limit;
    Bytes m_buf;
    int m_buflen = 0;
    int m_persistentMaxSize = -1;
};
