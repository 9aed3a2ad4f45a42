/*
 * Keeps the state of one run: it finds and caches sources, writes outputs, gathers errors and
 * clears out old files. Everything written goes through Emit, which notes the path. Finish
 * compares those notes with the list the last run left behind, so it has to be called last, after
 * all work has had its Attempt.
 */
#include "content/Build.h"

#include <algorithm>

#include "base/Format.h"
#include "base/Hash.h"
#include "base/Text.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* EMITTED_LIST = ".emitted";

} // namespace

Build::Build(Folders folders) : m_folders(std::move(folders)) {
    Attempt([this] {
        if (const Source* theme = FindSource("theme.yaml")) m_theme = *theme;
    });
}

const Source* Build::FindSource(const std::string& path) {
    if (const auto known = m_sources.find(path); known != m_sources.end()) return &known->second;
    // A file in the sources hides one with the same path in the base.
    for (const fs::path& folder : {m_folders.source, m_folders.base}) {
        if (!folder.empty() && fs::exists(folder / path))
            return &m_sources.emplace(path, Source::Load(folder / path)).first->second;
    }
    return nullptr;
}

fs::path Build::FindFile(const std::string& path) const {
    if (!m_folders.base.empty() && !fs::exists(m_folders.source / path) && fs::exists(m_folders.base / path))
        return m_folders.base / path;
    return m_folders.source / path;
}

void Build::Emit(const std::string& path, ByteView bytes) {
    // Noted even if the bytes are already there, or Finish would remove an unchanged file as old.
    m_emitted.insert(path);
    const fs::path file = m_folders.output / path;
    if (ReadFile(file) != bytes && !WriteFile(file, bytes, Durability::Cached))
        throw SourceError({file}, "cannot be written");
}

Bytes Build::Cached(ByteView inputs, const std::function<Bytes()>& make) {
    // The program's own bytes go into the name, so a rebuilt compiler does not pick up results of
    // the former one.
    static const uint32_t COMPILER = Crc32(ReadFile("/proc/self/exe").value_or(""));
    const std::string path =
        Format(".cache/{0:x8}{1:x8}{2:x16}", COMPILER, Crc32(inputs), std::hash<ByteView>()(inputs));

    std::optional<Bytes> result = ReadFile(m_folders.output / path);
    if (!result) result = make();
    // A result that was found is emitted as well, which keeps it from being removed in Finish.
    Emit(path, *result);
    return std::move(*result);
}

void Build::Attempt(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        // A mistake in a widget is met by every blueprint that uses it.
        if (std::ranges::count(m_errors, error.what()) == 0) m_errors.emplace_back(error.what());
    }
}

std::vector<std::string> Build::Finish() {
    for (const std::string& old : Split(ReadFile(m_folders.output / EMITTED_LIST).value_or(""), "\n")) {
        if (!IsContainedPath(old) || m_emitted.contains(old)) continue;

        // After an error, what was not reached may well be wanted again.
        m_errors.empty() ? void(fs::remove(m_folders.output / old)) : void(m_emitted.insert(old));
    }
    // The text is joined before Emit adds the list's own path to the set, so the list does not
    // name itself.
    Attempt([this] { Emit(EMITTED_LIST, Join(std::vector(m_emitted.begin(), m_emitted.end()), "\n")); });
    return m_errors;
}

std::vector<fs::path> ListFiles(const fs::path& folder) {
    if (fs::is_regular_file(folder)) return {folder};

    std::vector<fs::path> files;
    std::error_code missing;
    for (const auto& entry : fs::recursive_directory_iterator(folder, missing)) {
        if (entry.is_regular_file() && !entry.path().filename().string().starts_with('.')) files.push_back(entry);
    }
    std::ranges::sort(files);
    return files;
}

Bytes ReadSourceFile(const fs::path& file) {
    std::optional<Bytes> bytes = ReadFile(file);
    if (!bytes) throw SourceError({file}, "cannot be read");
    return std::move(*bytes);
}
