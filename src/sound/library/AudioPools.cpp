/*
 * Keeps voices and audio sources for reuse, and adds one when none is spare. A voice leaves its
 * vector while in use and is reset on return. A source stays in its vector, and the active flag of
 * its scene object tells whether it is taken.
 */
#include "sound/library/AudioPools.h"

#include <algorithm>
#include <limits>

#include "base/Singleton.h"
#include "engine/scene/SceneObject.h"

namespace Vexa {
namespace {

/// The counts come from downloaded tables, and reserving is only a saving.
constexpr int MAX_RESERVED_AT_ONCE = 64;

bool IsSpare(Ref<AudioSource> source) {
    return !source->GetSceneObject()->IsActive();
}

} // namespace

AudioInstancePool& AudioInstancePool::Instance() {
    return Singleton<AudioInstancePool>::Get();
}

void AudioInstancePool::AddEmpty(int count) {
    // A count of 1000 adds 64 voices, and a negative one adds none.
    for (int i = 0; i < std::min(count, MAX_RESERVED_AT_ONCE); ++i)
        m_spare.push_back(std::make_unique<AudioInstance>());
}

std::unique_ptr<AudioInstance> AudioInstancePool::AddComponent() {
    if (m_spare.empty()) AddEmpty(1);
    std::unique_ptr<AudioInstance> voice = std::move(m_spare.back());
    m_spare.pop_back();
    *voice = AudioInstance(m_instance_id_next);
    // Counts up and wraps without overflow: 5 gives 6, and the largest int gives 0 + 1, so 1. The
    // id 0 is not reached.
    m_instance_id_next = m_instance_id_next % std::numeric_limits<int>::max() + 1;
    return voice;
}

void AudioInstancePool::Deactive(std::unique_ptr<AudioInstance> voice) {
    *voice = AudioInstance();
    m_spare.push_back(std::move(voice));
}

void AudioMainPool::AddEmpty(int count) {
    for (int i = 0; i < std::min(count, MAX_RESERVED_AT_ONCE); ++i) {
        const Ref<SceneObject> object = m_owner->CreateChild("Voice");
        // Inactive means spare, so GetClone can pick the new source at once.
        object->SetActive(false);
        m_pool.push_back(object->AddComponent<AudioSource>());
    }
}

Ref<AudioSource> AudioMainPool::GetClone() {
    if (std::ranges::none_of(m_pool, IsSpare)) AddEmpty(1);
    const Ref<AudioSource> source = *std::ranges::find_if(m_pool, IsSpare);
    source->GetSceneObject()->SetActive(true);
    return source;
}

void AudioMainPool::Deactive(Ref<AudioSource> source) {
    // When the manager's object is destroyed, its children may go first.
    if (!source) return;
    // From here on GetClone may hand the source out again, and Clear may destroy it.
    source->GetSceneObject()->SetActive(false);
    source->sound = nullptr;
}

void AudioMainPool::Clear() {
    std::erase_if(m_pool, [](Ref<AudioSource> source) {
        if (!IsSpare(source)) return false;
        Destroy(source->GetSceneObject());
        return true;
    });
}

} // namespace Vexa
