/*
 * Packs files into a zip archive held in memory and reads the finished bytes back. The map's
 * sorted order and a fixed date keep the output independent of when it is made. A failed step that
 * is checked throws, and the owning pointers then release the archive and its buffer.
 */
#include "base/Zip.h"

#include <memory>
#include <stdexcept>

#include <zip.h>

namespace {

/// The first day that the format can name, in place of the day of packing.
constexpr zip_uint16_t FIRST_DOS_DATE = (1 << 5) | 1;

void Require(bool succeeded) {
    if (!succeeded) throw std::runtime_error("a zip file could not be made");
}

void AddFile(zip_t* archive, const std::string& path, const Bytes& content) {
    // The source only points at `content`, which must stay alive until zip_close reads it.
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    const zip_int64_t index = source ? zip_file_add(archive, path.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
    // Once added, the source belongs to the archive; only after a failure is it still ours to
    // free.
    if (index < 0) zip_source_free(source);
    Require(index >= 0 && zip_file_set_dostime(archive, static_cast<zip_uint64_t>(index), 0, FIRST_DOS_DATE, 0) == 0);

    const bool is_packed_already = path.ends_with(".png") || path.ends_with(".ogg");
    if (is_packed_already) zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
}

} // namespace

Bytes PackZip(const std::map<std::string, Bytes>& files) {
    const std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> memory(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), &zip_source_free);
    Require(memory != nullptr);
    std::unique_ptr<zip_t, void (*)(zip_t*)> archive(zip_open_from_source(memory.get(), ZIP_TRUNCATE, nullptr),
                                                     &zip_discard);
    Require(archive != nullptr);
    zip_source_keep(memory.get()); // The archive gives up its share when it is closed.

    for (const auto& [path, content] : files) AddFile(archive.get(), path, content);
    // A successful close frees the archive, so the pointer must let go; a failed one leaves it for
    // zip_discard.
    Require(zip_close(archive.get()) == 0);
    (void)archive.release();

    zip_stat_t status{};
    Require(zip_source_stat(memory.get(), &status) == 0 && zip_source_open(memory.get()) == 0);
    Bytes bytes(status.size, '\0');
    Require(zip_source_read(memory.get(), bytes.data(), bytes.size()) == std::ssize(bytes));
    return bytes;
}
