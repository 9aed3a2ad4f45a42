/*
 * Runs the whole compile as a row of steps, each in its own Attempt, so that a step that throws
 * leaves its error in the Build and the next ones still run. Resources go first because the
 * bundles are checked against them. Finish goes last, as it removes whatever no step has emitted.
 */
#include "content/Compiler.h"

#include "base/Enum.h"
#include "content/AssetSet.h"
#include "content/Sounds.h"
#include "content/Tables.h"
#include "schema/BundleLayout.h"

namespace fs = std::filesystem;

namespace {

/// Gives what a bundle may refer to.
AssetSet CompileResources(Build& build) {
    AssetSet resources;
    resources.AddSources(build, build.GetFolders().source / "resources");
    // Emitted before the files of the base join the set: the output gets only this folder's own
    // resources, while references may point to both.
    for (const auto& [file, bytes] : resources.GetFiles()) build.Emit("resources/" + file, bytes);

    if (!build.GetFolders().base.empty()) resources.AddSources(build, build.GetFolders().base / "resources");
    resources.CheckReferences(build, resources);
    return resources;
}

void CompileBundles(Build& build, const AssetSet& resources) {
    const fs::path folder = build.GetFolders().source / "bundles";
    std::error_code missing;
    for (const fs::path& category : fs::directory_iterator(folder, missing)) {
        for (const fs::path& sources : fs::directory_iterator(category, missing)) {
            AssetSet bundle;
            bundle.AddSources(build, sources);
            bundle.CheckReferences(build, resources);

            // The name ends at the first dot, so "fox.a.yaml" and the folder "fox" both give the
            // bundle "fox".
            const std::string file = sources.filename();
            if (!bundle.GetFiles().empty())
                EmitBundle(build, category.filename(), file.substr(0, file.find('.')), bundle.Zip());
        }
    }
}

void CopyFolder(Build& build, const std::string& name) {
    const fs::path& source = build.GetFolders().source;
    for (const fs::path& file : ListFiles(source / name))
        build.Emit(file.lexically_relative(source), ReadSourceFile(file));
}

} // namespace

void EmitBundle(Build& build, const std::string& category_name, const std::string& name, ByteView zip) {
    using namespace BundleLayout;

    const std::optional<eCategory> category = ParseEnum<eCategory>(category_name);
    if (!category) throw std::runtime_error("bundles/" + category_name + ": there is no such category");

    build.Emit("bundles/" + category_name + "/" + name + ".zip", zip);
    build.Emit(fs::path("package") / PACKAGE_FOLDER / GetRootFolder() / GetCategoryFolder(*category, PACKAGE_VARIANT) /
                   GetFileName(name),
               zip);
}

std::vector<std::string> CompileContent(const Build::Folders& folders) {
    Build build(folders);

    AssetSet resources;
    // If this throws, `resources` stays empty, and the bundles are then checked against nothing
    // but an empty set.
    build.Attempt([&] { resources = CompileResources(build); });

    build.Attempt([&] { CompileBundles(build, resources); });

    build.Attempt([&] { CompileTables(build); });

    build.Attempt([&] { CompileSounds(build); });

    build.Attempt([&] { CopyFolder(build, "package"); });
    build.Attempt([&] { CopyFolder(build, "web"); });

    return build.Finish();
}
