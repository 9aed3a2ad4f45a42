/*
 * Keeps one JSON object in two files of the profile folder and reads both again on every access,
 * with no copy held in memory. Get and Set go through ReadAll, which takes the first file that
 * parses to an object and repairs the other from it. Set then writes the main file and the copy in
 * turn. A damaged file raises a flag, which TakeSetAside reads and clears in one step.
 */
#include "engine/assets/Preferences.h"

#include <atomic>

#include "base/Files.h"
#include "base/Log.h"
#include "engine/Application.h"

namespace {

namespace fs = std::filesystem;

constexpr char DAMAGED_EXTENSION[] = ".damaged";

std::atomic<bool> s_set_aside = false;

fs::path GetFile() {
    return Application::GetProfileFolder() / "preferences.json";
}

/// The second copy, written after the first: a file damaged or lost never takes both.
fs::path GetCopyFile() {
    return Application::GetProfileFolder() / "preferences.copy.json";
}

struct Stored {
    std::optional<Json> values;
    bool is_damaged = false;
};

// A file that cannot be read counts as missing, not as damaged, so nothing is set aside for it.
Stored Read(const fs::path& file) {
    const std::optional<Bytes> text = ReadFile(file);
    if (!text) return {};
    std::optional<Json> values = Json::Parse(*text);
    if (!values || !values->IsObject()) return {.is_damaged = true};
    return {.values = std::move(values)};
}

void SetAside(const fs::path& file) {
    std::error_code error;
    fs::rename(file, fs::path(file) += DAMAGED_EXTENSION, error);
    Log::Error(file.filename().string() + " is damaged, and has been set aside");
    s_set_aside = true;
}

bool Write(const fs::path& file, const Json& values) {
    if (WriteFile(file, values.Dump(2))) return true;
    Log::Error(file.string() + " cannot be written");
    return false;
}

/// The values, from the first file that holds together. The other is made its copy again.
Json ReadAll() {
    const Stored first = Read(GetFile());
    const Stored copy = Read(GetCopyFile());
    if (first.values) {
        // A missing or damaged copy has no values and so differs too; an equal one costs no write.
        if (copy.values != first.values) Write(GetCopyFile(), *first.values);
        return *first.values;
    }
    // Must come before the write below, which would replace the damaged file at its path.
    if (first.is_damaged) SetAside(GetFile());
    if (copy.values) {
        Write(GetFile(), *copy.values);
        return *copy.values;
    }
    if (copy.is_damaged) SetAside(GetCopyFile());
    return Json::MakeObject();
}

} // namespace

Json Preferences::Get(std::string_view key) {
    return ReadAll()[key];
}

bool Preferences::Set(std::string_view key, Json value) {
    Json values = ReadAll();
    values.Remove(key);
    if (!value.IsNull()) values.Set(key, std::move(value));
    // If the main file cannot be written, the copy is left as it was.
    return Write(GetFile(), values) && Write(GetCopyFile(), values);
}

bool Preferences::TakeSetAside() {
    return s_set_aside.exchange(false);
}
