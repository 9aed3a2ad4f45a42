#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetLibrary.h"

struct zip;

/// Assets that come as one zip file, from the package or from a download. They may refer to built-in resources.
class Bundle final : public AssetLibrary {
public:
    /// Null, with an error in the log, for data that is no bundle or names a path outside itself. Zeros after its end,
    /// as a block cipher leaves them, are ignored.
    static std::shared_ptr<Bundle> OpenMemory(Bytes bytes, std::string name);
    static std::shared_ptr<Bundle> OpenFile(const std::filesystem::path& file);
    static std::shared_ptr<DeferredLoad<std::shared_ptr<Bundle>>> OpenFileAsync(std::filesystem::path file);

    Bundle();

    const std::string& GetName() const { return m_name; }

    enum class LoadedAssets { Keep, Destroy };

    /// Nothing more can be loaded afterwards. Assets that are kept last until they are destroyed one by one.
    void Close(LoadedAssets loaded_assets);

private:
    bool ReadDirectory();

    std::optional<Bytes> Read(const std::string& file) override;
    Ref<Object> FindElsewhere(const std::string& path) override;
    void ReportDamage(std::string_view message) override;

    std::string m_name;
    Bytes m_bytes;
    std::unique_ptr<zip, void (*)(zip*)> m_archive;
};
