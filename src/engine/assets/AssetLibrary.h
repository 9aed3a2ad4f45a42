#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Files.h"
#include "base/Routine.h"
#include "engine/Clock.h"
#include "engine/scene/Object.h"

/// A set of compiled files, and the assets that were made of them. An asset's path is its file's without the extension,
/// in any case of letters; "path#name" is a part of it, such as a sprite of an atlas. Each is made on first use.
class AssetLibrary : public Shared {
public:
    using Test = bool (*)(const Object&);

    /// The asset at `path` or the first of its parts that is a `T`. Null if there is none or its file is damaged.
    template <class T>
    Ref<T> Find(std::string_view path) {
        return Ref<T>(FindObject(path, [](const Object& each) { return !!dynamic_cast<const T*>(&each); }).GetHandle());
    }

    /// Every asset and part that is a `T`, in the order of the files.
    template <class T>
    std::vector<Ref<T>> LoadAll() {
        std::vector<Ref<T>> found;
        for (const Ref<Object> object : LoadEverything()) {
            if (const Ref<T> match = object.As<T>()) found.push_back(match);
        }
        return found;
    }

    bool Contains(std::string_view path) const;
    std::vector<std::string> GetPaths() const;

    /// Destroys what was made of the file that `asset` came from. The next use makes it anew.
    void Unload(Ref<Object> asset);

protected:
    void AddFile(std::string file);
    void UnloadAll();

    virtual std::optional<Bytes> Read(const std::string& file) = 0;

    /// Where a reference leads that names nothing in this library.
    virtual Ref<Object> FindElsewhere(const std::string& /*path*/) { return nullptr; }

    virtual void ReportDamage(std::string_view message) = 0;

private:
    struct Entry {
        std::string file;
        std::string path;
        std::vector<Ref<Object>> objects; ///< The asset, then its parts.
        bool loading = false;
    };

    std::optional<size_t> FindEntry(std::string_view path) const;
    Ref<Object> FindObject(std::string_view path, Test test);
    std::vector<Ref<Object>> LoadEverything();
    const std::vector<Ref<Object>>& LoadEntry(Entry& entry);

    std::vector<Entry> m_entries;
    NameMap<size_t> m_index; ///< By path in lower case.
};

/// A load that is done in the next frame at the earliest. Only the main thread may make assets, so the work is done
/// when it is first asked for then.
template <class Result>
class DeferredLoad : public Operation {
public:
    explicit DeferredLoad(std::function<Result()> load) : m_load(std::move(load)) {}

    bool IsDone() override {
        if (m_load && Clock::GetFrameCount() > m_start_frame) GetResult();
        return !m_load;
    }

    /// Finishes the load if need be.
    const Result& GetResult() {
        if (m_load) m_result = std::exchange(m_load, nullptr)();
        return m_result;
    }

private:
    std::function<Result()> m_load;
    Result m_result{};
    int m_start_frame = Clock::GetFrameCount();
};
