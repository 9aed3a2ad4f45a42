#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/Build.h"

/// The compiled files of the built-in resources or of one bundle, and the references that they make.
class AssetSet {
public:
    /// Compiles every source in or below `sources`, each by its kind. Paths start below that folder.
    void AddSources(Build& build, const std::filesystem::path& sources);

    /// `parts` are the names that may follow a "#".
    void AddFile(const std::string& file, Bytes bytes, const std::vector<std::string>& parts = {});
    void AddReference(std::string path, SourcePlace place) {
        m_references.emplace_back(std::move(path), std::move(place));
    }

    /// Reports those that lead neither into this set nor into `built_in`.
    void CheckReferences(Build& build, const AssetSet& built_in) const;

    const std::map<std::string, Bytes>& GetFiles() const { return m_files; }

    /// The same files give the same bytes.
    Bytes Zip() const;

private:
    void AddSource(Build& build, const std::filesystem::path& file, const std::string& path);
    bool Has(const std::string& path) const;

    std::map<std::string, Bytes> m_files;
    std::set<std::string> m_paths;
    std::vector<std::pair<std::string, SourcePlace>> m_references;
};
