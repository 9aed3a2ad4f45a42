/*
 * Creates the one sound manager, forwards static calls to the parts it owns, and reacts to engine
 * and headset events. Initialize puts the component on a scene object that outlives scene changes,
 * and OnCreate then builds the library, the table loader and the director. The static operations
 * shown here go through the shared `manager` reference and fall back to a neutral result while it
 * is null.
 */
#include "sound/AudioManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "sound/director/SoundDirector.h"
#include "sound/library/AudioLibrary.h"
#include "sound/library/SoundRandom.h"
#include "sound/library/TableLoader.h"
#include "sound/library/VexaPlugin.h"

namespace Vexa {
namespace {

// The plugin is given this name to find the object that receives its callback, so the scene object
// must be created under the same one.
constexpr const char* OBJECT_NAME = "VexaAudioManager";
constexpr const char* HEADSET_CALLBACK = "onHeadsetPlugCallback";
constexpr int ANDROID_SOUND_POOL_NUM = 6;

} // namespace

Ref<AudioManager> AudioManager::manager;

// Registers the handler under the very string that OnCreate hands to the plugin; the two must stay
// equal for the callback to arrive.
void AudioManager::Describe(Fields<AudioManager>& fields) {
    fields.Method(HEADSET_CALLBACK, &AudioManager::OnHeadsetPlug);
}

// Both are defined here because the header only forward-declares AudioLibrary, and a unique_ptr
// needs the complete type to delete it.
AudioManager::AudioManager() = default;
AudioManager::~AudioManager() = default;

// A second call changes nothing. `manager` is set only after AddComponent returns, so code running
// inside that call must not rely on the static operations.
void AudioManager::Initialize(int /*default_sample_rate*/) {
    if (manager) return;
    SoundRandom() = Random::Shared();
    const Ref<SceneObject> object = SceneObject::Create(OBJECT_NAME);
    object->KeepAcrossScenes();
    manager = object->AddComponent<AudioManager>();
}

bool AudioManager::IsInitialized() {
    return manager != nullptr;
}

void AudioManager::Terminate() {
    if (!manager) return;
    RemoveAll();
    DestroyImmediate(manager->GetSceneObject());
}

AudioLibrary* AudioManager::GetLibrary() {
    return manager ? manager->m_library.get() : nullptr;
}
SoundDirector* AudioManager::GetDirector() {
    return manager ? manager->m_director.get() : nullptr;
}

// The library comes before the table loader, which is built on a reference to it.
void AudioManager::OnCreate() {
    VexaPlugin::Init(OBJECT_NAME, HEADSET_CALLBACK);
    VexaAndroidNativePlayer::Initialize(ANDROID_SOUND_POOL_NUM);
    m_library = std::make_unique<AudioLibrary>(GetSceneObject());
    m_tables = Make<TableLoader>(*m_library, this);
    m_director = Make<SoundDirector>(this);
}

void AudioManager::OnFrame() {
    m_library->Update();
}

// Coming back to the foreground requests audio focus first; manner mode is then refreshed in both
// directions.
void AudioManager::OnAppPause(bool paused) {
    if (!paused) VexaPlugin::SetAudioFocus();
    m_library->SetMannerMode();
}

void AudioManager::OnDeleted() {
    m_library->ReleaseVoices();
    VexaAndroidNativePlayer::Terminate();
}

// Three statuses refresh manner mode without an argument. Of the rest, "noisy" passes true if the
// plugin reports manner mode, and others pass false without asking it.
void AudioManager::OnHeadsetPlug(std::string status) {
    if (status == "mute_on" || status == "mute_off" || status == "false") {
        m_library->SetMannerMode();
    } else {
        // "noisy": the headset was pulled, and the sound is about to come from the speaker.
        m_library->SetMannerMode(status == "noisy" && VexaPlugin::IsMannerMode());
    }
}

void AudioManager::RemoveAll() {
    if (!manager) return;
    // A fade of 0 overrides the labels' own fades, which the default of -1 would use.
    StopAll(0);
    RemoveLabelAll();
    RemoveAudioClipAll();
    manager->m_library->masterDict.clear();
    manager->m_library->categoryDict.clear();
    ClearObjectPool();
}

void AudioManager::SetMute(bool on_mute) {
    if (manager) manager->m_library->SetMute(on_mute);
}

bool AudioManager::GetMuteStatus() {
    return manager && manager->m_library->IsOnMute();
}

// A null mixer is ignored here; UnsetAudioMixer is the way to clear it.
void AudioManager::SetAudioMixer(Ref<AudioMixer> mixer) {
    if (manager && mixer) manager->m_library->mixerSettings.SetAudioMixer(mixer);
}

void AudioManager::UnsetAudioMixer() {
    if (manager) manager->m_library->mixerSettings.SetAudioMixer(nullptr);
}

void AudioManager::SetSnapshot(std::string_view snapshot, float time) {
    if (manager) manager->m_library->mixerSettings.SetSnapshot(snapshot, time);
}

void AudioManager::SetAudioMixerExposedParam(std::string_view parameter, float value) {
    if (manager) manager->m_library->mixerSettings.SetFloat(parameter, value);
}

bool AudioManager::LoadBinaryTable(ByteView table, int load_id) {
    return manager && manager->m_tables->LoadBinary(table, load_id);
}

bool AudioManager::LoadMasterXml(std::string_view xml, std::string_view xsd) {
    return manager && manager->m_tables->LoadMasterXml(xml, xsd);
}

bool AudioManager::LoadCategoryXml(std::string_view xml, std::string_view xsd) {
    return manager && manager->m_tables->LoadCategoryXml(xml, xsd);
}

bool AudioManager::LoadLabelXml(int load_id, std::string_view xml, std::string_view xsd) {
    return manager && manager->m_tables->LoadLabelXml(load_id, xml, xsd);
}

bool AudioManager::LoadJson(std::string table, int load_id) {
    return manager && manager->m_tables->LoadJson(std::move(table), load_id);
}

// Without a manager this is ERROR rather than STANDBY, so a caller polling for an end state does
// not wait forever.
AudioDefine::LOAD_XML_STATUS AudioManager::GetLoadXmlStatus() {
    return manager ? manager->m_tables->GetXmlStatus() : AudioDefine::LOAD_STATUS::ERROR;
}

AudioDefine::LOAD_JSON_STATUS AudioManager::GetLoadJsonStatus() {
    return manager ? manager->m_tables->GetJsonStatus() : AudioDefine::LOAD_STATUS::ERROR;
}

bool AudioManager::SetAudio3DSettingsFromJson(std::string_view json) {
    return manager && manager->m_tables->Load3DSettings(json);
}

} // namespace Vexa
