/*
 * Compiles source files into assets and keeps the outcome under paths without their endings.
 * AddSources hands each file to the compiler for its kind, which gets this set to add to, and
 * AddFile refuses a path that is taken. CheckReferences has to wait until the sets are complete,
 * since a source may refer to one compiled after it.
 */
#include "content/AssetSet.h"

#include <memory>

#include "base/Zip.h"
#include "content/Blueprints.h"
#include "content/Figures.h"
#include "content/Pictures.h"
#include "content/Solids.h"

namespace fs = std::filesystem;

void AssetSet::AddSources(Build& build, const fs::path& sources) {
    const fs::path folder = fs::is_directory(sources) ? sources : sources.parent_path();
    for (const fs::path& file : ListFiles(sources)) {
        build.Attempt([&] { AddSource(build, file, file.lexically_relative(folder)); });
    }
}

void AssetSet::AddSource(Build& build, const fs::path& file, const std::string& path) {
    const auto without = [&](std::string_view ending) { return path.substr(0, path.size() - ending.size()); };
    // Longer endings come before the shorter ones that they contain: "a.figure.yaml" also ends
    // with ".yaml".
    if (path.ends_with(".figure.yaml")) return CompileFigure(build, file, without(".figure.yaml"), *this);
    if (path.ends_with(".clips.yaml")) return CompileFigureClips(build, file, without(".clips.yaml"), *this);
    if (path.ends_with(".solid.yaml")) return CompileSolid(build, file, without(".solid.yaml"), *this);
    if (path.ends_with(".yaml")) return CompileYaml(build, file, without(".yaml"), *this);
    if (path.ends_with(".atlas.svg")) return CompileAtlas(build, file, without(".atlas.svg"), *this);
    if (path.ends_with(".svg")) return CompilePicture(build, file, without(".svg"), *this);

    // What a model has inside it, only the engine can tell.
    const bool is_model = path.ends_with(".glb") || path.ends_with(".gltf");
    AddFile(path, ReadSourceFile(file), is_model ? std::vector<std::string>{"*"} : std::vector<std::string>{});
}

void AssetSet::AddFile(const std::string& file, Bytes bytes, const std::vector<std::string>& parts) {
    const std::string path = fs::path(file).replace_extension();
    // Only the last ending is dropped, so "a.png" and "a.blueprint" clash as "a". The throw comes
    // before the file is stored.
    if (!m_paths.insert(path).second) throw SourceError({file}, "two sources make the asset " + path);
    const std::string part_of = path + "#";
    for (const std::string& part : parts) m_paths.insert(part_of + part);
    m_files[file] = std::move(bytes);
}

bool AssetSet::Has(const std::string& path) const {
    // For "a#Arm" the second look is for "a#*", which AddSource sets for a model, so there any
    // part name passes.
    return m_paths.contains(path) || m_paths.contains(path.substr(0, path.find('#')) + "#*");
}

void AssetSet::CheckReferences(Build& build, const AssetSet& built_in) const {
    for (const auto& [path, place] : m_references) {
        build.Attempt([&] {
            if (!Has(path) && !built_in.Has(path)) throw SourceError(place, "there is no asset " + path);
        });
    }
}

Bytes AssetSet::Zip() const {
    // The map gives its files sorted by name, whatever order they were added in.
    return PackZip(m_files);
}
