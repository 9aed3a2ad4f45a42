// The director's start-up: the listener, the settings tables, and clips on demand.

#include "base/Text.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/Sound.h"
#include "engine/scene/SceneObject.h"
#include "sound/director/SoundDirector.h"
#include "sound/library/AudioSettings.h"
#include "storage/bundles/AppAssetBundleLoad.h"

namespace Vexa {
namespace {

// Sets up the listener, loads the sound settings and fetches clips when a label needs them.
// Settings come from the built-in resources or from asset bundles, and both ways read a name list
// for each kind of table and then the tables it names. A clip request passes from LoadClip to the
// director's ClipLoad, which filters by label, finds the clip's name and requests its bundle. The
// reload methods carry the player's volumes across a fresh load of the tables.
const std::string SOUND_ROOT = "Sound/";
const std::string NAMELIST_PATH = "NameList/";
const std::string CLIP_PATH = "AudioClip/";
constexpr int GAME_LOAD_ID = 0;

// The list name serves both sources. The folder matters only for built-in resources, since a
// bundled table is found by its name alone.
struct TableKind {
    const char* list_name;
    const char* binary_root;
};

// For the first row, "Sound/NameList/MasterNameBinary" lists the names, and each table is then
// read from "Sound/MasterBinary/" plus its name.
constexpr TableKind TABLE_KINDS[] = {
    {"MasterNameBinary", "MasterBinary/"},
    {"CategoryNameBinary", "CategoryBinary/"},
    {"LabelNameBinary", "LabelBinary/"},
};

// Null until CreateListener has run; the methods that move or detach the listener do nothing
// before that.
Ref<SceneObject> s_listener_obj;

/// Each sound bundle holds one asset of its own name. The bundle stays open until it is released.
template <class T>
Ref<T> RequestAsset(const std::string& name) {
    const auto bundle = AppAssetBundleLoad::Manager::GetInstance().Request(name, BundleLayout::eCategory::Sound);
    return bundle ? bundle->Find<T>(name) : nullptr;
}

void ReleaseAsset(const std::string& name) {
    AppAssetBundleLoad::Manager::GetInstance().Release(name, BundleLayout::eCategory::Sound);
}

/// A lone LF does not end a line.
std::vector<std::string> ReadNameList(Ref<TextAsset> list) {
    if (!list) return {};
    // "A\r\nB\r\n" becomes "A\rB\r" and splits into "A", "B" and an empty string.
    std::vector<std::string> names = Split(ReplaceAll(list->bytes, "\r\n", "\r"), "\r");
    // Without this, the line end after the last name would lead to a request for a table with no
    // name.
    std::erase(names, "");
    return names;
}

void LoadTable(Ref<TextAsset> table) {
    if (table) AudioManager::LoadBinaryTable(table->bytes, GAME_LOAD_ID);
}

// Volumes are read before the load and applied again after it. GetChosenVolume gives the slider's
// place even for a muted group, so muting does not lose the player's setting.
void ReloadKeepingVolumes(void (*load)()) {
    SoundDirector* director = AudioManager::GetDirector();
    if (!director) return;

    std::vector<std::pair<VolumeGroup*, float>> chosen;
    for (VolumeGroup* group : {&director->bgm, &director->se, &director->broadcast})
        chosen.emplace_back(group, group->GetChosenVolume());
    load();
    for (const auto& [group, volume] : chosen) group->Restore(volume, group->IsMuted());
}

// The result tells the caller whether the clip was found.
bool AddClip(Ref<Sound> clip) {
    AudioManager::AddAudioClip(clip);
    return clip != nullptr;
}

// Examples: "se_s_tap" and "bgm_home" pass, "bc_titlecall" passes only with commentary on, and
// "bc_tutorial_start1_00" passes either way.
bool IsLoadedOnDemand(std::string_view label, bool with_commentary) {
    const std::vector<std::string> tokens = Split(label, "_");
    // The tests below read the second part, so a label without "_" has to leave here.
    if (tokens.size() < 2) return false;
    if (tokens[0] == "bc") return with_commentary || tokens[1] == "tutorial";
    if (tokens[0] == "se") return tokens[1] == "b" || tokens[1] == "bs" || tokens[1] == "s";
    return tokens[0] == "vo" || tokens[0] == "bgm";
}

} // namespace

void AudioManager::CreateListener() {
    // A second call changes nothing, which keeps the game at one listener from here.
    if (!manager || s_listener_obj) return;
    s_listener_obj = SceneObject::Create("lisner");
    s_listener_obj->KeepAcrossScenes();
    s_listener_obj->AddComponent<AudioListener>();
}

void AudioManager::Set3DSoundObject(Ref<SceneObject> object) {
    if (!s_listener_obj || !object) return;
    s_listener_obj->SetParent(object);
    const Ref<Transform> transform = s_listener_obj->GetTransform();
    // Clearing the local offset, turn and scale puts the listener exactly on its new parent,
    // wherever it was before.
    transform->SetLocalPosition({});
    transform->SetLocalRotation({});
    transform->SetLocalScale(Vector3::ONE);
}

void AudioManager::Delete3DSoundObject() {
    if (!s_listener_obj || !s_listener_obj->GetParent()) return;
    // Walks a copy, because detaching a child changes the parent's own list during the loop. The
    // listener object itself survives and can be attached again by Set3DSoundObject.
    for (const Ref<SceneObject> child : std::vector(s_listener_obj->GetParent()->GetChildren()))
        child->SetParent(nullptr);
}

// Built-in tables go in first and bundled ones after them, both under the same load id.
void AudioManager::LoadSettingData() {
    LoadSettingDataLocal();
    LoadSettingDataAssetbundle();
}

void AudioManager::LoadSettingDataAssetbundle() {
    if (!manager) return;
    for (const TableKind& kind : TABLE_KINDS) {
        for (const std::string& name : ReadNameList(RequestAsset<TextAsset>(kind.list_name))) {
            LoadTable(RequestAsset<TextAsset>(name));
            // The table has been handed over by now, so its bundle need not stay open while the
            // next one loads.
            ReleaseAsset(name);
        }
        ReleaseAsset(kind.list_name);
    }
}

void AudioManager::LoadSettingDataLocal() {
    if (!manager) return;
    const std::string name_lists = SOUND_ROOT + NAMELIST_PATH;
    for (const TableKind& kind : TABLE_KINDS) {
        const std::string tables = SOUND_ROOT + kind.binary_root;
        // Resources are not bundles, so nothing has to be released here.
        for (const std::string& name : ReadNameList(Resources::Find<TextAsset>(name_lists + kind.list_name))) {
            LoadTable(Resources::Find<TextAsset>(tables + name));
        }
    }
}

void AudioManager::ReLoadSettingDataAssetbundle() {
    ReloadKeepingVolumes(LoadSettingDataAssetbundle);
}
void AudioManager::ReLoadSettingDataLocal() {
    ReloadKeepingVolumes(LoadSettingDataLocal);
}

std::string AudioManager::Get3DSettingFileName() {
    return "SE3D_NORMAL_01";
}

// The path is the name of both the bundle and the asset in it, while Set3DSetting takes a path
// below "Sound/".
void AudioManager::Set3DSettingAssetBundle(const std::string& path) {
    if (manager) SetAudio3DSettings(RequestAsset<Audio3DSettings>(path));
}

void AudioManager::Set3DSetting(const std::string& path) {
    if (manager) SetAudio3DSettings(Resources::Find<Audio3DSettings>(SOUND_ROOT + path));
}

void AudioManager::LoadClip(std::string_view label) {
    if (manager) GetDirector()->ClipLoad(label);
}

// The filter comes first, so a label of another kind costs no lookup. A label without a clip name
// is passed over silently.
void SoundDirector::ClipLoad(std::string_view label) const {
    if (!IsLoadedOnDemand(label, m_bc_on)) return;
    if (const std::optional<std::string> clip = AudioManager::GetAudioClipName(label))
        AudioManager::LoadClipAssetbundle(*clip);
}

// Takes a clip's name, not a label. False means that there is no manager or that the clip was not
// found.
bool AudioManager::LoadClipAssetbundle(const std::string& clip) {
    return manager && AddClip(RequestAsset<Sound>(clip));
}
bool AudioManager::LoadClipLocal(const std::string& clip) {
    return manager && AddClip(Resources::Find<Sound>(SOUND_ROOT + CLIP_PATH + clip));
}

void AudioManager::ClearCache() {
    UnloadAudioDataAll();
    UnsetAudioClipToLabelAll();
}

} // namespace Vexa
