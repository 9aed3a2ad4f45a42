/*
 * Stores bytes up to a limit, in storage that grows in steps of 16 and keeps a 0 behind the
 * content. Append and Truncate make room through Reserve before they write. Lost bytes show only
 * in the overflow flag, for Append returns 0 either way.
 */
#include "schema/realtime/AppBinData.h"

#include <algorithm>

AppBinData::AppBinData(int limit) : m_limit(limit), m_buf(INIT_BIN_LEN, '\0') {}

void AppBinData::Reserve(int length) {
    // One more for the 0 behind the content, rounded up to the growth step.
    const int needed = (length + PADDING_BIN_LEN) / PADDING_BIN_LEN * PADDING_BIN_LEN;
    // A length of 15 needs 16 bytes, and 16 needs 32.
    if (std::ssize(m_buf) < needed) m_buf.resize(needed, '\0');
}

int AppBinData::Append(ByteView bytes) {
    if (bytes.empty()) return 0;
    const int room = m_limit - m_buflen;
    int count = static_cast<int>(std::min<size_t>(bytes.size(), std::max(room, 0)));
    if (count < std::ssize(bytes)) m_bufferOverflow = true;
    if (count <= 0) return 0;
    // This may move the storage, so `bytes` must not be a view of this same buffer.
    Reserve(m_buflen + count);
    std::copy_n(bytes.begin(), count, m_buf.data() + m_buflen);
    m_buflen += count;
    m_buf[m_buflen] = '\0';
    return 0;
}

int AppBinData::Truncate(int length) {
    length = std::clamp(length, 0, m_limit);
    Reserve(length);
    // Bytes left from longer, earlier content would show again otherwise.
    if (length > m_buflen) std::fill(m_buf.begin() + m_buflen, m_buf.begin() + length, '\0');
    m_buflen = length;
    m_buf[m_buflen] = '\0';
    return 0;
}

int AppBinData::Clear() {
    m_buflen = 0;
    m_bufferOverflow = false;
    if (IsPersistentAllocatedBuffer()) {
        m_buf[0] = '\0';
    } else {
        m_buf.assign(INIT_BIN_LEN, '\0');
    }
    return 0;
}

void AppBinData::PersistentAllocatedBuffer(bool enable) {
    if (enable == IsPersistentAllocatedBuffer()) return;
    m_persistentMaxSize = enable ? m_buflen + 1 : -1;
}

void AppBinData::Release() {
    m_buf = Bytes(1, '\0');
    m_buf.shrink_to_fit();
    m_buflen = 0;
}
