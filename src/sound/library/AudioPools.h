#pragma once

#include <memory>
#include <vector>

#include "sound/library/AudioInstance.h"

// Neither pool ever refuses: an empty one grows.
namespace Vexa {

/// The spare voices, and the counter of their ids. It outlasts the manager, so that no id is given out twice.
class AudioInstancePool {
public:
    static AudioInstancePool& Instance();

    void AddEmpty(int count);

    /// A fresh voice with the next id.
    std::unique_ptr<AudioInstance> AddComponent();
    void Deactive(std::unique_ptr<AudioInstance> voice);
    void Clear() { m_spare.clear(); }

private:
    std::vector<std::unique_ptr<AudioInstance>> m_spare;
    int m_instance_id_next = 1;
};

/// The audio sources, each on a child of the owner that is active while it is in use.
class AudioMainPool {
public:
    explicit AudioMainPool(Ref<SceneObject> owner) : m_owner(owner) {}

    void AddEmpty(int count);
    Ref<AudioSource> GetClone();
    static void Deactive(Ref<AudioSource> source);

    /// Destroys the sources that are not in use.
    void Clear();

private:
    Ref<SceneObject> m_owner;
    std::vector<Ref<AudioSource>> m_pool;
};

} // namespace Vexa
