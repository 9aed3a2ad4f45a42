/*
 * Serves the files below the resources folder as assets through one shared library, which lists
 * them when it is built and gets their bytes through Read. Damaged files and needed assets that
 * are absent are logged as faults.
 */
#include "engine/assets/Resources.h"

#include <algorithm>

#include "base/Format.h"
#include "base/Log.h"
#include "base/Singleton.h"
#include "base/TypeName.h"
#include "engine/Application.h"

namespace {

class BuiltInLibrary final : public AssetLibrary {
public:
    BuiltInLibrary() {
        std::vector<std::string> files;
        std::error_code missing_folder;
        // Given an error code, a folder that cannot be opened yields an empty range instead of an
        // exception.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder, missing_folder)) {
            if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(m_folder));
        }
        // The order of a directory walk is unspecified; sorting hands the files to AddFile in a
        // fixed one.
        std::ranges::sort(files);
        for (std::string& file : files) AddFile(std::move(file));
    }

private:
    std::optional<Bytes> Read(const std::string& file) override { return ReadFile(m_folder / file); }
    void ReportDamage(std::string_view message) override { Log::Fault(message); }

    std::filesystem::path m_folder = Application::GetContentFolder() / "resources";
};

} // namespace

AssetLibrary& Resources::GetLibrary() {
    return Singleton<BuiltInLibrary>::Get();
}

void Resources::ReportMissing(std::string_view path, const std::type_info& type) {
    Log::Fault(Format("there is no built-in {0} at {1}", TypeName(type), path));
}
