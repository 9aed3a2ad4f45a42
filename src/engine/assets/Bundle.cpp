/*
 * Serves assets out of a zip archive held in memory. Opening stores the bytes, checks the archive
 * and registers its entries with the library, which later calls Read for each one it needs. libzip
 * reads straight from m_bytes, so that buffer must stay unchanged for as long as m_archive is
 * open.
 */
#include "engine/assets/Bundle.h"

#include <zip.h>

#include "base/Format.h"
#include "base/Log.h"
#include "engine/assets/Resources.h"

namespace {

/// No asset of ours comes near it, and a damaged size must not take all memory.
constexpr zip_uint64_t MAX_FILE_SIZE = 256 << 20;

/// A zip file ends with a record of this length, if it has no comment.
void DropPadding(Bytes& bytes) {
    constexpr size_t END_RECORD_SIZE = 22;
    // For an archive of 1000 bytes padded to 1008, the signature is found at 978, the record ends
    // at 1000 and eight zeros are dropped. If anything but zeros follows, the bytes are left
    // alone.
    const size_t end_record = bytes.rfind("PK\5\6");
    if (end_record == Bytes::npos || end_record + END_RECORD_SIZE > bytes.size()) return;
    if (bytes.find_first_not_of('\0', end_record + END_RECORD_SIZE) == Bytes::npos)
        bytes.resize(end_record + END_RECORD_SIZE);
}

} // namespace

Bundle::Bundle() : m_archive(nullptr, &zip_discard) {}

std::shared_ptr<Bundle> Bundle::OpenMemory(Bytes bytes, std::string name) {
    const auto bundle = Make<Bundle>();
    bundle->m_name = std::move(name);
    bundle->m_bytes = std::move(bytes);
    // The name and bytes must be in place by now: ReadDirectory opens the stored buffer and names
    // the bundle in its reports.
    return bundle->ReadDirectory() ? bundle : nullptr;
}

std::shared_ptr<Bundle> Bundle::OpenFile(const std::filesystem::path& file) {
    return OpenMemory(ReadFile(file).value_or(""), file.filename());
}

std::shared_ptr<DeferredLoad<std::shared_ptr<Bundle>>> Bundle::OpenFileAsync(std::filesystem::path file) {
    // The path is captured by value because the load runs after this call has returned.
    return Make<DeferredLoad<std::shared_ptr<Bundle>>>([file] { return OpenFile(file); });
}

void Bundle::Close(LoadedAssets loaded_assets) {
    if (loaded_assets == LoadedAssets::Destroy) UnloadAll();
    // The archive goes first, as it still points into m_bytes. The swap then gives the memory
    // back, which clear() need not do.
    m_archive.reset();
    Bytes().swap(m_bytes);
}

bool Bundle::ReadDirectory() {
    DropPadding(m_bytes);
    if (zip_source_t* source =
            m_bytes.empty() ? nullptr : zip_source_buffer_create(m_bytes.data(), m_bytes.size(), 0, nullptr)) {
        m_archive.reset(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, nullptr));
        // An opened archive owns its source; after a failed opening it is still ours to free.
        if (!m_archive) zip_source_free(source);
    }
    if (!m_archive) {
        ReportDamage("it is missing, cut off or no bundle");
        return false;
    }

    for (zip_int64_t i = 0; i < zip_get_num_entries(m_archive.get(), 0); ++i) {
        const char* file = zip_get_name(m_archive.get(), i, 0);
        if (file && std::string_view(file).ends_with('/')) continue;
        // One such name rejects the whole bundle, and OpenMemory drops the entries added so far.
        if (!file || !IsContainedPath(file)) {
            ReportDamage("an entry names a path outside it");
            return false;
        }
        AddFile(file);
    }
    return true;
}

std::optional<Bytes> Bundle::Read(const std::string& file) {
    zip_stat_t entry;
    // After Close there is no archive, so this fails and the library reports it. The size is
    // tested before memory is taken for it.
    if (!m_archive || zip_stat(m_archive.get(), file.c_str(), 0, &entry) != 0 || entry.size > MAX_FILE_SIZE)
        return std::nullopt;
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> reader(zip_fopen_index(m_archive.get(), entry.index, 0),
                                                                   &zip_fclose);
    if (!reader) return std::nullopt;

    // The checksum is tested by the read that meets the end.
    Bytes bytes(entry.size, '\0');
    // Reading one byte past the stated size must give 0: a 1 means that the entry is longer than
    // stated, and -1 an error such as a wrong checksum.
    char beyond = 0;
    if (zip_fread(reader.get(), bytes.data(), bytes.size()) != std::ssize(bytes) ||
        zip_fread(reader.get(), &beyond, 1) != 0)
        return std::nullopt;
    return bytes;
}

Ref<Object> Bundle::FindElsewhere(const std::string& path) {
    return Resources::Find<Object>(path);
}

void Bundle::ReportDamage(std::string_view message) {
    Log::Error(Format("the bundle {0}: {1}", m_name, message));
}
