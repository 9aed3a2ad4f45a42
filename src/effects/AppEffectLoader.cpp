/*
 * Queues blueprint names and loads them one after another in a single coroutine, which the task's
 * step starts whenever names wait and none is running. Finished objects move to a map keyed by
 * bare file name, where lookups find them. A failed load leaves the queue without an entry, so it
 * can be requested again.
 */
#include "effects/AppEffectLoader.h"

#include <algorithm>

#include "storage/bundles/AppModelObjectLoad.h"

void AppEffectLoader::OnConstructed() {
    vqObjectTaskManager::GetInstance().RegistTask(this, PRIORITY, false, "effect loader");
    SetAutoDeleteFlg(false);
}

std::string_view AppEffectLoader::NameOf(std::string_view file_path) {
    // "a/b/X" gives "X", and a path without a slash is returned whole. The result is a view into
    // the argument.
    const size_t slash = file_path.rfind('/');
    return slash == std::string_view::npos ? file_path : file_path.substr(slash + 1);
}

void AppEffectLoader::RequestLoad_Effect(const std::string& file_name) {
    const std::string name(NameOf(file_name));
    // The name being loaded stays at the front of the queue until it is done, so this search
    // catches it too.
    if (IsLoaded(name) || std::ranges::find(m_requests, name) != m_requests.end()) return;
    m_requests.push_back(name);
}

bool AppEffectLoader::IsLoaded(std::string_view file_path) const {
    return GetLoadedObject_Effect(file_path) != nullptr;
}

Ref<SceneObject> AppEffectLoader::GetLoadedObject_Effect(std::string_view file_path) const {
    const auto found = m_finished.find(NameOf(file_path));
    return found == m_finished.end() ? nullptr : found->second;
}

void AppEffectLoader::StartPending() {
    if (m_loading || m_requests.empty()) return;
    m_loading = true;
    m_routine = vqRoutine::Execution(LoadRoutine());
}

Routine AppEffectLoader::LoadRoutine() {
    AppAssetBundleLoad::Effect& bundles = AppAssetBundleLoad::Effect::GetInstance();
    while (!m_requests.empty()) {
        const std::string name = m_requests.front();
        co_yield bundles.LoadAsyncRoutine(name, Bind(this, &AppEffectLoader::OnLoaded));
        // The queue may have changed while the coroutine was suspended, so the front is removed
        // only if it is still this name.
        if (!m_requests.empty() && m_requests.front() == name) m_requests.pop_front();
    }
    m_loading = false;
}

void AppEffectLoader::OnLoaded(const std::string& name, Ref<SceneObject> object, int) {
    if (!object) return;
    // It shows only as an effect's original, once registered.
    object->SetActive(false);
    // A reload under the same name replaces the old object, which is then given back unless it is
    // the same one.
    const Ref<SceneObject> previous = std::exchange(m_finished[name], object);
    if (previous && previous != object) AppAssetBundleLoad::Effect::GetInstance().Release(previous);
}

void AppEffectLoader::AbortLoad() {
    if (m_routine) m_routine->Delete();
    m_routine = nullptr;
    m_requests.clear();
    // A deleted routine never reaches its own reset of this flag, and new requests would wait
    // forever.
    m_loading = false;
}

void AppEffectLoader::UnloadAll() {
    for (const auto& [name, object] : std::exchange(m_finished, {})) {
        AppAssetBundleLoad::Effect::GetInstance().Release(object);
    }
}
