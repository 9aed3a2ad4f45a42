/*
 * Opens bundles from the package or the downloads and shares them through one cache, keyed by
 * category and name. A request first looks in the cache, then opens the file, passes the outcome
 * through `Opened` to deal with damage, and stores it with `AddCache`. `LoadAsync` takes the same
 * path but yields between frames, so other loads may change the cache while it waits. Every way of
 * getting a bundle adds one to its count, and every single release goes through `DropReference`,
 * which unloads at zero.
 */
#include "storage/bundles/AppAssetBundleLoad.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "base/Format.h"
#include "base/Log.h"
#include "base/Singleton.h"
#include "engine/assets/Bundle.h"
#include "storage/bundles/AppAssetBundleHelper.h"
#include "storage/bundles/BundleVersionTable.h"

namespace AppAssetBundleLoad {
namespace {

namespace fs = std::filesystem;

// Added after the whole file name, so the file no longer has the name that `GetPath` builds, and
// later requests find nothing there.
constexpr char DAMAGED_EXTENSION[] = ".damaged";

/// Appends what can be read in one frame's share of time, and tells whether there is more.
bool ReadSlice(std::ifstream& file, Bytes& bytes) {
    // The clock is looked at between pieces, so a frame can overrun its share by the time that one
    // piece takes.
    const double deadline = Clock::GetPreciseRealTime() + Manager::MAX_USE_TIME_ONE_FRAME;
    std::array<char, Manager::MAX_LOAD_SIZE_ONE_FRAME> piece{};
    while (file && Clock::GetPreciseRealTime() <= deadline) {
        file.read(piece.data(), std::ssize(piece));
        // The last read usually fills only part of the piece, and `gcount` tells how much. A file
        // of 2500 bytes comes as 1024, 1024 and 452.
        bytes.append(piece.data(), static_cast<size_t>(file.gcount()));
    }
    // Still good means that time ran out first, and the next call goes on from the same position.
    // False means that nothing more can be read, at the end of the file or after an error.
    return file.good();
}

bool IsFile(const std::filesystem::path& path) {
    // With an error code the check doesn't throw, and a path that can't be examined counts as no
    // file.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

Manager::eErrorState ResultOf(const std::shared_ptr<Bundle>& bundle) {
    return bundle ? Manager::eErrorState::Completed : Manager::eErrorState::NotFound;
}

} // namespace

Manager& Manager::GetInstance() {
    return Singleton<Manager>::Get();
}

void Manager::Destroy() {
    // `Find` is used so that a manager isn't created merely to be dropped.
    if (Manager* manager = Singleton<Manager>::Find()) manager->Dispose();
    Singleton<Manager>::Drop();
}

std::filesystem::path Manager::GetPath(std::string_view asset_name, eCategory category) {
    using namespace AppAssetBundleHelper;
    return (IsReferPresistent() ? GetDirectoryPath(category) : GetStreamingAssetsDirectoryPath(category)) /
           BundleLayout::GetFileName(asset_name);
}

bool Manager::ExistsFile(std::string_view asset_name, eCategory category) const {
    return !AppAssetBundleHelper::IsReferPresistent() || IsFile(GetPath(asset_name, category));
}

std::shared_ptr<Bundle> Manager::Request(const std::string& asset_name, eCategory category, eErrorState* error_state) {
    // A hit has already taken the caller's reference. On a miss, the entry that `AddCache` makes
    // starts with a count of one, which is the caller's.
    std::shared_ptr<Bundle> bundle = FindAssetBundleFromCache(asset_name, category);
    if (!bundle) {
        const std::filesystem::path path = GetPath(asset_name, category);
        if (IsFile(path))
            bundle = AddCache(asset_name, category, Opened(asset_name, category, path, Bundle::OpenFile(path)));
    }
    // A damaged bundle is reported as `NotFound` too, since `Opened` turns it into null.
    if (error_state) *error_state = ResultOf(bundle);
    return bundle;
}

Routine Manager::RequestAsync(std::string asset_name, eCategory category, OnEndLoad callback, int id) {
    return LoadAsync(std::move(asset_name), category, std::move(callback), id);
}

// The name and the callback are taken by value because the routine goes on after the caller's own
// arguments may be gone.
Routine Manager::LoadAsync(std::string asset_name, eCategory category, OnEndLoad callback, int id) {
    std::shared_ptr<Bundle> bundle = FindAssetBundleFromCache(asset_name, category);
    const std::filesystem::path path = GetPath(asset_name, category);
    if (!bundle && IsFile(path)) {
        // A download is read here in slices and then opened from memory. A package bundle is left
        // to the engine's asynchronous opening, which is asked once per frame whether it is done.
        if (AppAssetBundleHelper::IsReferPresistent()) {
            std::ifstream file(path, std::ios::binary);
            Bytes bytes;
            while (ReadSlice(file, bytes)) co_yield NextFrame;
            bundle = Bundle::OpenMemory(std::move(bytes), asset_name);
        } else {
            const auto opening = Bundle::OpenFileAsync(path);
            while (!opening->IsDone()) co_yield NextFrame;
            bundle = opening->GetResult();
        }
        bundle = AddCache(asset_name, category, Opened(asset_name, category, path, std::move(bundle)));
    }

    const eErrorState result = ResultOf(bundle);
    // A load without any callback keeps its reference, so the bundle stays in the cache until
    // someone releases it by name or category.
    if (callback.IsSet() && !callback.IsAlive()) Release(bundle, category); // Nobody is left to do it.
    callback(asset_name, result, bundle, id);
}

std::shared_ptr<Bundle> Manager::AddCache(const std::string& asset_name, eCategory category,
                                          std::shared_ptr<Bundle> bundle) {
    // Another load of the same bundle may have finished meanwhile. Then both callers share that one.
    if (std::shared_ptr<Bundle> earlier = FindAssetBundleFromCache(asset_name, category)) return earlier;
    // Null is not stored, so a failed bundle is tried again at the next request. If two loads
    // overlap, the first makes the entry with a count of 1 and the second raises it to 2.
    if (bundle) m_caches.emplace(std::pair(category, asset_name), Cache{bundle});
    return bundle;
}

std::shared_ptr<Bundle> Manager::Opened(const std::string& asset_name, eCategory category, const fs::path& path,
                                        std::shared_ptr<Bundle> bundle) {
    // What came with the package can't be fetched again, and a file that is gone has nothing to set aside.
    if (bundle || !AppAssetBundleHelper::IsReferPresistent() || !IsFile(path)) return bundle;
    std::error_code error;
    fs::rename(path, fs::path(path) += DAMAGED_EXTENSION, error);
    // If the file can't be renamed, deleting it also clears the place for a new download.
    if (error) fs::remove(path, error);
    // The row has to go as well as the file: while the table still lists the bundle, the device
    // counts as having it.
    AppAssetBundleDownLoad::BundleVersionTable versions;
    if (!versions.Load() || !versions.Forget(asset_name, category))
        Log::Error(Format("the bundle {0} is damaged, and the device can't forget that it has it", asset_name));
    m_has_set_aside = true;
    return nullptr;
}

bool Manager::TakeSetAside() {
    Manager* manager = Singleton<Manager>::Find();
    // Reading the flag also clears it, so each call reports only what happened since the one
    // before. Without a manager the answer is false.
    return manager && std::exchange(manager->m_has_set_aside, false);
}

std::shared_ptr<Bundle> Manager::FindAssetBundleFromCache(const std::string& asset_name, eCategory category) {
    const auto entry = m_caches.find({category, asset_name});
    if (entry == m_caches.end()) return nullptr;
    ++entry->second.ref_counter;
    return entry->second.bundle_data;
}

std::shared_ptr<Bundle> Manager::FindAssetBundleFromCache(const std::string& asset_name) {
    // The map is ordered by category, so if several categories have a bundle of this name, the
    // lowest one wins. The other overload then takes the reference.
    for (const auto& [key, cache] : m_caches) {
        if (key.second == asset_name) return FindAssetBundleFromCache(asset_name, key.first);
    }
    return nullptr;
}

void Manager::Release(const std::string& asset_name, eCategory category) {
    DropReference(m_caches.find({category, asset_name}));
}

void Manager::Release(const std::shared_ptr<Bundle>& bundle_data, eCategory category) {
    // Bundles are compared by identity, which means walking the cache; releasing by name uses the
    // key instead.
    DropReference(std::ranges::find_if(m_caches, [&](const auto& entry) {
        return entry.first.first == category && entry.second.bundle_data == bundle_data;
    }));
}

void Manager::Release(const std::shared_ptr<Bundle>& bundle_data) {
    DropReference(
        std::ranges::find_if(m_caches, [&](const auto& entry) { return entry.second.bundle_data == bundle_data; }));
}

void Manager::ReleaseCategory(eCategory category) {
    // The key begins with the category, so its bundles lie side by side, and the walk can stop at
    // the first one of another category.
    auto entry = m_caches.lower_bound({category, {}});
    while (entry != m_caches.end() && entry->first.first == category) entry = RemoveCache(entry);
}

void Manager::ReleaseAll() {
    while (!m_caches.empty()) RemoveCache(m_caches.begin());
}

void Manager::DropReference(Caches::iterator entry) {
    // The end iterator stands for a bundle that isn't loaded and must be ruled out before the
    // count is touched. A count of 2 drops to 1 and the bundle stays; from 1 it drops to 0 and is
    // unloaded.
    if (entry != m_caches.end() && --entry->second.ref_counter <= 0) RemoveCache(entry);
}

Manager::Caches::iterator Manager::RemoveCache(Caches::iterator entry) {
    // Closing comes first, while the entry still gives access to the bundle. Pointers held
    // elsewhere keep the `Bundle` object alive, but its loaded assets are destroyed.
    entry->second.bundle_data->Close(Bundle::LoadedAssets::Destroy);
    // Returns the entry after the erased one, with which `ReleaseCategory` carries on.
    return m_caches.erase(entry);
}

} // namespace AppAssetBundleLoad
