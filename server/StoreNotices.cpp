// What a start found and did, said to whoever runs the server, and kept in a file until it has been said.

#include "server/StoreNotices.h"

#include <algorithm>

#include "base/Files.h"
#include "base/Log.h"
#include "base/Text.h"
#include "server/Store.h"
#include "server/StoreFiles.h"

namespace fs = std::filesystem;
using namespace StoreFiles;

namespace StoreFiles {

Notices::Notices(fs::path file) : m_file(std::move(file)) {
    // The text ends with a line break, so splitting it leaves an empty piece, which is dropped. A
    // notice has to be a single line to be read back as one.
    for (const std::string& line : Split(ReadFile(m_file).value_or(""), "\n")) {
        if (!line.empty()) m_earlier.push_back(line);
    }
}

void Notices::Say(std::string notice) {
    // What an earlier start left unsaid is still in `m_earlier`, and `Take` gives it from there.
    if (std::ranges::find(m_earlier, notice) != m_earlier.end()) return;
    m_said.push_back(std::move(notice));
    // Written at once, so that the notice outlasts a stop before `Take` is called.
    Write();
}

void Notices::Unsay(const std::string& notice) {
    std::erase(m_earlier, notice);
    std::erase(m_said, notice);
    Write();
}

std::vector<std::string> Notices::Take() {
    // Copies both lists, earlier notices first under their heading, and leaves the lists and the
    // file as they are.
    std::vector<std::string> notices;
    if (!m_earlier.empty()) {
        notices.emplace_back("a start that was stopped before it could say so found what follows:");
        notices.insert(notices.end(), m_earlier.begin(), m_earlier.end());
    }
    notices.insert(notices.end(), m_said.begin(), m_said.end());
    return notices;
}

void Notices::Write() const {
    std::vector<std::string> lines = m_earlier;
    lines.insert(lines.end(), m_said.begin(), m_said.end());
    // A failure is only logged: the notices stay in memory, and `Take` still gives them.
    if (!WriteFile(m_file, Join(lines, "\n") + "\n"))
        Log::Error(m_file.string() + ": cannot be written: " + DescribeWriteFailure(errno));
}

std::string DescribeSize(uintmax_t bytes) {
    constexpr uintmax_t KIB = 1024;
    // Both units round up, so 1025 bytes are "2 KB". From 10,485,760 bytes on megabytes are used:
    // that size is "10 MB", one byte more "11 MB".
    if (bytes < 10 * KIB * KIB) return std::to_string((bytes + KIB - 1) / KIB) + " KB";
    return std::to_string((bytes + KIB * KIB - 1) / (KIB * KIB)) + " MB";
}

void SayAndMove(Notices& notices, const std::string& notice, const fs::path& file, const fs::path& aside,
                bool with_file) {
    // Said before the move, so that a stop between the two leaves a notice of it.
    notices.Say(notice);
    try {
        Move(file, aside, with_file);
    } catch (...) {
        // The move failed, so its notice is withdrawn from the file too, and the caller gets the
        // error itself.
        notices.Unsay(notice);
        throw;
    }
}

} // namespace StoreFiles

void Store::ForgetNotices(const fs::path& file) {
    std::error_code error;
    fs::remove(fs::path(file) += UNSAID_EXTENSION, error);
    // A file that was never there is no error.
    if (error)
        throw std::runtime_error(
            (fs::path(file) += UNSAID_EXTENSION).string() +
            ": cannot be removed, so the next start says again what this one said: " + error.message());
}
