#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "effects/AppEffectHandle.h"
#include "effects/pool/AppEffectControllerCommon.h"
#include "engine/scene/SceneObject.h"
#include "framework/vqSpeedRate.h"

namespace AppEffect {

/// The fixed pool behind both effect managers: slots of effect objects made once, a list of the live ones threaded
/// through them between two sentinels, handle ids, and the loaded original of every blueprint with whether a live
/// effect shows it. A second live effect of an id gets a clone of the original.
template <class T>
class AppEffectControllerBase : public AppEffectControllerCommon {
public:
    static constexpr int HEADER_INDEX = 0;
    static constexpr int TAIL_INDEX = 1;

    using RegistFunction = Delegate<void(Ref<SceneObject>)>;

    explicit AppEffectControllerBase(unsigned create_count) : m_effects(create_count + 2) {
        Create(HEADER_INDEX, -1, TAIL_INDEX);
        Create(TAIL_INDEX, HEADER_INDEX, -1);
    }

    /// Releases every slot, sentinels too, and drops them. The originals stay.
    void Dispose() override {
        for (T& effect : m_effects) {
            if (effect.IsActive()) effect.Release();
        }
        m_effects.clear();
        m_active_count = m_effect_id = 0;
        m_handle_id = 0;
        m_regist_function = nullptr;
    }

    /// Releases every live effect; with the flag the originals are destroyed too, else only stopped and cleared.
    virtual void Delete(bool is_cache_delete) {
        for (int index = TAIL_INDEX + 1; index < GetSlotCount(); ++index) {
            if (m_effects[index].IsActive()) DeleteList(index);
        }
        if (is_cache_delete) {
            for (auto& [id, original] : m_instantiated_list) {
                if (original) Destroy(original->GetSceneObject());
            }
            m_instantiated_list.clear();
            m_using_original_flag.clear();
            m_loop_particles.clear();
            ForgetReducation();
        } else {
            for (auto& [id, original] : m_instantiated_list) {
                if (!original) continue;
                for (const Ref<ParticleSystem> particles : original->Particles) {
                    if (!particles) continue;
                    particles->Stop();
                    particles->Clear();
                }
            }
        }
        m_active_count = 0;
        m_handle_id = 0;
    }

    // Per frame

    void Execution() { Walk(&T::Execution); }
    void PostExecution() { Walk(&T::PostExecution); }

    void OnChangeScene() {
        for (int id = m_effects[HEADER_INDEX].GetNextID(); id > TAIL_INDEX && id < GetSlotCount();) {
            const int next = m_effects[id].GetNextID();
            DeleteList(id);
            id = next;
        }
    }

    void PauseInitializeProcess() {
        for (T& effect : m_effects) {
            if (effect.IsActive()) effect.Pause();
        }
    }
    void PauseTerminateProcess() {
        for (T& effect : m_effects) {
            if (effect.IsActive()) effect.Resume();
        }
    }

    // By handle. One that names no live effect changes nothing, and reads give neutral values.

    int GetEffectIndex(AppEffectHandle handle) const {
        if (handle.IsNone()) return -1;
        for (int index = 0; index < GetSlotCount(); ++index) {
            if (m_effects[index].IsActive() && m_effects[index].GetHandleID() == handle.GetID()) return index;
        }
        return -1;
    }
    T* Find(AppEffectHandle handle) {
        const int index = GetEffectIndex(handle);
        return index < 0 ? nullptr : &m_effects[index];
    }

    bool IsActive(AppEffectHandle handle) const { return GetEffectIndex(handle) >= 0; }
    void Delete(AppEffectHandle handle) { DeleteList(GetEffectIndex(handle)); }

    Vector3 GetLocalPosition(AppEffectHandle handle) { return Read(handle, &T::GetLocalPosition, Vector3()); }
    void SetLocalPosition(AppEffectHandle handle, Vector3 position) { Write(handle, &T::SetLocalPosition, position); }
    Quaternion GetLocalQuaternion(AppEffectHandle handle) {
        return Read(handle, &T::GetLocalQuaternion, Quaternion::IDENTITY);
    }
    void SetLocalQuaternion(AppEffectHandle handle, Quaternion rotation) {
        Write(handle, &T::SetLocalQuaternion, rotation);
    }
    Vector3 GetLocalScale(AppEffectHandle handle) { return Read(handle, &T::GetLocalScale, Vector3()); }
    void SetLocalScale(AppEffectHandle handle, Vector3 scale) { Write(handle, &T::SetLocalScale, scale); }
    float GetAlpha(AppEffectHandle handle) { return Read(handle, &T::GetAlpha, 0.0f); }
    void SetAlpha(AppEffectHandle handle, float alpha) { Write(handle, &T::SetAlpha, alpha); }
    void SetLifeTime(AppEffectHandle handle, float life) { Write(handle, &T::SetLifeTime, life); }
    void SetSpeedRate(AppEffectHandle handle, float rate) { Write(handle, &T::SetSpeedRate, rate); }
    void FadeIn(AppEffectHandle handle, float time, float start_alpha, float end_alpha) {
        if (T* effect = Find(handle)) effect->FadeIn(time, start_alpha, end_alpha);
    }
    void FadeOut(AppEffectHandle handle, float time, float start_alpha, float end_alpha) {
        if (T* effect = Find(handle)) effect->FadeOut(time, start_alpha, end_alpha);
    }
    void FadeIn(AppEffectHandle handle, float time) {
        if (T* effect = Find(handle)) effect->FadeIn(time);
    }
    void FadeOut(AppEffectHandle handle, float time) {
        if (T* effect = Find(handle)) effect->FadeOut(time);
    }
    void FadeStop(AppEffectHandle handle) {
        if (T* effect = Find(handle)) effect->FadeStop();
    }
    bool IsFadeIn(AppEffectHandle handle) { return Read(handle, &T::IsFadeIn, false); }
    bool IsFadeOut(AppEffectHandle handle) { return Read(handle, &T::IsFadeOut, false); }

    /// Null for a handle that names no live effect.
    template <class U>
    Array<Ref<U>> GetComponents(AppEffectHandle handle) {
        const T* effect = Find(handle);
        return effect ? vqSceneObject::GetComponents<U>(effect->GetObject(), true) : nullptr;
    }
    template <class U>
    Ref<U> GetComponent(AppEffectHandle handle) {
        const Array<Ref<U>> found = GetComponents<U>(handle);
        return found && found.Length() > 0 ? found[0] : nullptr;
    }

    int GetActiveCount() const { return m_active_count; }

    // Originals and copies

    /// Makes a loaded blueprint object the sleeping original of an effect id. An id that has one keeps it.
    void RegistInstantiatedObject(int id, const std::string& /*cache_name*/, Ref<SceneObject> obj) {
        if (!obj || HasOriginal(id)) return;
        // Ids may share a blueprint; each still needs an original of its own.
        if (obj->GetComponent<AppEffectControllComponent>()) obj = Clone(obj);
        if (m_regist_function) m_regist_function(obj);
        Ref<AppEffectControllComponent> component = obj->GetComponent<AppEffectControllComponent>();
        if (!component) component = obj->AddComponent<AppEffectControllComponent>();
        component->Initialize();
        SetupEffectComponents(component->EffectComponents);
        RegistReducationParticle(component->Particles);

        std::vector<Ref<ParticleSystem>>& loops = m_loop_particles[id];
        loops.clear();
        for (const Ref<ParticleSystem> particles : component->Particles) {
            if (particles && particles->looping) loops.push_back(particles);
        }
        m_instantiated_list[id] = component;
        m_using_original_flag[id] = false;
        obj->SetActive(false);
    }

    /// Whether the id has an original that still exists. One that died with the model it hung on is forgotten, and
    /// the id needs loading again.
    bool HasOriginal(int id) {
        const auto entry = m_instantiated_list.find(id);
        if (entry == m_instantiated_list.end()) return false;
        if (entry->second) return true;
        m_instantiated_list.erase(entry);
        m_using_original_flag.erase(id);
        m_loop_particles.erase(id);
        return false;
    }

    /// The original when it is free, else a new clone.
    Ref<AppEffectControllComponent> PreparateEffectObject(int id, bool& is_copy) {
        is_copy = false;
        if (!HasOriginal(id)) return nullptr;
        if (!m_using_original_flag[id]) {
            m_using_original_flag[id] = true;
            return m_instantiated_list[id];
        }
        is_copy = true;
        return CreateCopy(id);
    }

    /// Loops that an effect cut are switched on in the copy, whatever the original is doing.
    Ref<AppEffectControllComponent> CreateCopy(int id) {
        const Ref<AppEffectControllComponent> original = m_instantiated_list[id];
        const std::vector<Ref<ParticleSystem>>& loops = m_loop_particles[id];
        std::vector<bool> settings;
        for (const Ref<ParticleSystem> particles : loops) {
            settings.push_back(particles && particles->looping);
            if (particles) particles->looping = true;
        }
        const Ref<SceneObject> copy = Clone(original->GetSceneObject());
        for (size_t n = 0; n < loops.size(); ++n) {
            if (loops[n]) loops[n]->looping = settings[n];
        }
        const Ref<AppEffectControllComponent> component = copy->GetComponent<AppEffectControllComponent>();
        component->Initialize();
        return component;
    }

    void ResetUsingOriginal(int id) {
        if (const auto entry = m_using_original_flag.find(id); entry != m_using_original_flag.end()) {
            entry->second = false;
        }
    }

    static void SetPerformanceTypeOfAll(AppConst::ePerformanceType type) { StorePerformanceType(type); }

    // For the tests of the pool's bookkeeping.
    int GetSlotCount() const { return static_cast<int>(m_effects.size()); }
    const T& GetSlot(int index) const { return m_effects.at(index); }
    int GetCursor() const { return m_effect_id; }
    int64_t GetNextHandleID() const { return m_handle_id; }
    void SetNextHandleID(int64_t id) { m_handle_id = id; }

protected:
    static constexpr int64_t HANDLE_LIMIT = std::numeric_limits<int64_t>::max();

    /// Makes slot `index` a sentinel.
    void Create(int index, int prev_id, int next_id) {
        T& effect = m_effects[index];
        effect.Create();
        effect.SetPrevID(prev_id);
        effect.SetNextID(next_id);
        AdvanceCursor();
    }

    void AdvanceCursor() { m_effect_id = (m_effect_id + 1) % GetSlotCount(); }
    bool IsSlot(int index) const { return index >= 0 && index < GetSlotCount(); }

    void SortForAdd(int index) {
        if (!IsSlot(index)) return;
        const int prev = m_effects[TAIL_INDEX].GetPrevID();
        m_effects[index].SetPrevID(prev);
        m_effects[index].SetNextID(TAIL_INDEX);
        if (IsSlot(prev)) m_effects[prev].SetNextID(index);
        m_effects[TAIL_INDEX].SetPrevID(index);
    }

    void SortForDelete(int index) {
        if (!IsSlot(index)) return;
        const int prev = m_effects[index].GetPrevID();
        const int next = m_effects[index].GetNextID();
        if (IsSlot(prev)) m_effects[prev].SetNextID(next);
        if (IsSlot(next)) m_effects[next].SetPrevID(prev);
    }

    void DeleteList(int index) {
        if (index <= TAIL_INDEX || !IsSlot(index) || !m_effects[index].IsActive()) return;
        SortForDelete(index);
        m_effects[index].Release();
        --m_active_count;
    }

    int64_t GetAllocatedHandleID() {
        const int64_t id = m_handle_id;
        m_handle_id = (m_handle_id + 1) % HANDLE_LIMIT;
        return id;
    }

    /// Links a slot that has just been created into, and counts it.
    AppEffectHandle AddLive(int index) {
        SortForAdd(index);
        ++m_active_count;
        return AppEffectHandle(m_effects[index].GetHandleID());
    }

    std::vector<T> m_effects;
    int m_active_count = 0;
    int m_effect_id = 0;
    int64_t m_handle_id = 0;
    std::map<int, Ref<AppEffectControllComponent>> m_instantiated_list;
    std::map<int, bool> m_using_original_flag;
    std::map<int, std::vector<Ref<ParticleSystem>>> m_loop_particles;
    RegistFunction m_regist_function;

private:
    /// Each slot's next id is read before its step, which may release it.
    void Walk(bool (T::*step)(float)) {
        const float delta = vqSpeedRate::GetDeltaTime(vqSpeedRate::eType::Player);
        for (int id = m_effects[HEADER_INDEX].GetNextID(); id >= TAIL_INDEX && id < GetSlotCount();) {
            const int next = m_effects[id].GetNextID();
            if ((m_effects[id].*step)(delta)) DeleteList(id);
            id = next;
        }
    }

    template <class Value, class Owner>
    Value Read(AppEffectHandle handle, Value (Owner::*getter)() const, Value fallback) {
        const T* effect = Find(handle);
        return effect ? (effect->*getter)() : fallback;
    }

    template <class Value, class Owner>
    void Write(AppEffectHandle handle, void (Owner::*setter)(Value), Value value) {
        if (T* effect = Find(handle)) (effect->*setter)(value);
    }
};

} // namespace AppEffect
