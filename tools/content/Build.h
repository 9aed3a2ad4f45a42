#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/Files.h"
#include "content/Source.h"

/// One run of the compiler: where it reads and writes, the theme, what was made before, and the errors so far.
class Build {
public:
    struct Folders {
        std::filesystem::path source;
        std::filesystem::path output;
        std::filesystem::path base; ///< Optional: other sources, whose theme, widgets and resources these may use.
    };

    explicit Build(Folders folders);

    const Folders& GetFolders() const { return m_folders; }
    const Source& GetTheme() const { return m_theme; }

    /// A YAML file below the sources or the base, read once. Null if neither has it.
    const Source* FindSource(const std::string& path);

    /// Where a file below the sources or the base lies: in the sources if neither has it, so that its error names it.
    std::filesystem::path FindFile(const std::string& path) const;

    /// Writes a file below the output folder, unless it is there already with those bytes.
    void Emit(const std::string& path, ByteView bytes);

    /// What `make` gave when it was last run for the same `inputs`, by the same compiler. For work that takes time.
    Bytes Cached(ByteView inputs, const std::function<Bytes()>& make);

    /// Runs one piece of the work. If it throws, the error is noted and the rest goes on.
    void Attempt(const std::function<void()>& work);

    /// Removes what an earlier run emitted and this one did not, and gives the errors.
    std::vector<std::string> Finish();

private:
    Folders m_folders;
    Source m_theme;
    std::map<std::string, Source> m_sources;
    std::set<std::string> m_emitted;
    std::vector<std::string> m_errors;
};

/// The files in and below a folder, in a fixed order. A single file gives itself, and a missing folder none.
std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder);

/// Throws SourceError.
Bytes ReadSourceFile(const std::filesystem::path& file);
