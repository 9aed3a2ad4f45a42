/*
 * Turns files into assets on first use and holds on to them until they are unloaded. A lookup goes
 * from the lower-case path through the index to an entry, which LoadEntry reads and decodes by
 * extension; references inside a file come back through the same lookup. Decoders throw
 * ContentError for bad content, and LoadEntry turns that into a report. An entry's first object
 * stands for the file and the rest are its parts, an order that FindObject relies on.
 */
#include "engine/assets/AssetLibrary.h"

#include <algorithm>

#include "base/Json.h"
#include "base/Text.h"
#include "engine/assets/ModelImport.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/Sound.h"
#include "engine/render/Texture.h"
#include "engine/scene/Blueprint.h"
#include "engine/ui/Sprite.h"

namespace {

using Objects = std::vector<Ref<Object>>;

Json ParseJson(ByteView bytes, const std::string& file) {
    std::optional<Json> json = Json::Parse(bytes);
    if (!json) throw ContentError(file + ": is not JSON");
    return std::move(*json);
}

Objects DecodePicture(ByteView bytes, const std::string& file) {
    std::optional<Picture> picture = Picture::Decode(bytes);
    if (!picture) throw ContentError(file + ": is no picture, or is damaged");
    const Ref<Texture> texture = CreateAsset<Texture>();
    texture->SetPicture(std::move(*picture));
    const Ref<Sprite> sprite = Sprite::Create(texture, Rect::FromCorners({}, texture->GetSize()));
    // Named after the file, so "ui/panel#panel" finds the sprite of ui/panel.png.
    sprite->SetName(std::filesystem::path(file).stem());
    return {texture, sprite};
}

Objects DecodeDataAsset(ByteView bytes, const std::string& file, const AssetResolver& resolve) {
    const Ref<Asset> asset = LoadDataAsset(ParseJson(bytes, file), file, resolve);
    Objects objects{asset};
    if (const Ref<SpriteAtlas> atlas = asset.As<SpriteAtlas>()) {
        objects.insert(objects.end(), atlas->GetSprites().begin(), atlas->GetSprites().end());
    }
    return objects;
}

// Extensions are compared as written, and an unknown one yields the raw bytes as a TextAsset. Each
// branch has to give at least one object, since LoadEntry goes on to use the first.
Objects Decode(Bytes bytes, const std::string& file, const AssetResolver& resolve) {
    const std::string extension = std::filesystem::path(file).extension();
    if (extension == ".blueprint") return {LoadBlueprint(ParseJson(bytes, file), file, resolve)};
    if (extension == ".asset") return DecodeDataAsset(bytes, file, resolve);
    if (extension == ".png") return DecodePicture(bytes, file);
    if (extension == ".glb" || extension == ".gltf") return ImportModel(bytes, file);
    if (extension == ".ogg" || extension == ".wav" || extension == ".flac") return {Sound::Decode(bytes, file)};

    const Ref<TextAsset> text = CreateAsset<TextAsset>();
    text->bytes = std::move(bytes);
    return {text};
}

} // namespace

bool AssetLibrary::Contains(std::string_view path) const {
    return FindEntry(path).has_value();
}

std::vector<std::string> AssetLibrary::GetPaths() const {
    std::vector<std::string> paths;
    paths.reserve(m_entries.size());
    for (const Entry& entry : m_entries) paths.push_back(entry.path);
    return paths;
}

void AssetLibrary::Unload(Ref<Object> asset) {
    for (Entry& entry : m_entries) {
        if (!asset || std::ranges::count(entry.objects, asset) == 0) continue;
        // The entry is emptied before its objects go, so it already counts as unloaded while they
        // are being destroyed.
        for (const Ref<Object> object : std::exchange(entry.objects, {})) DestroyImmediate(object);
    }
}

void AssetLibrary::AddFile(std::string file) {
    std::string path = std::filesystem::path(file).replace_extension();
    // emplace keeps an existing key: of two files whose paths differ only in extension or case,
    // Find sees the first, while GetPaths and LoadAll cover both.
    m_index.emplace(ToLower(path), m_entries.size());
    m_entries.push_back({std::move(file), std::move(path)});
}

void AssetLibrary::UnloadAll() {
    for (Entry& entry : m_entries) {
        for (const Ref<Object> object : std::exchange(entry.objects, {})) DestroyImmediate(object);
    }
}

std::optional<size_t> AssetLibrary::FindEntry(std::string_view path) const {
    const auto found = m_index.find(ToLower(path.substr(0, path.find('#'))));
    return found == m_index.end() ? std::nullopt : std::optional(found->second);
}

Ref<Object> AssetLibrary::FindObject(std::string_view path, Test test) {
    const std::optional<size_t> index = FindEntry(path);
    if (!index) return nullptr;

    const size_t mark = path.find('#');
    std::span objects = LoadEntry(m_entries[*index]);
    // For "ui/atlas#coin" the mark is at 8, the asset itself is left out and a part named "coin"
    // is sought, here with case respected. The span must not be cut when a failed or still loading
    // file has no objects.
    if (mark != path.npos && !objects.empty()) objects = objects.subspan(1);
    for (const Ref<Object> object : objects) {
        if (object && (mark == path.npos || object->GetName() == path.substr(mark + 1)) && test(*object)) return object;
    }
    return nullptr;
}

Objects AssetLibrary::LoadEverything() {
    Objects all;
    for (Entry& entry : m_entries) std::ranges::copy(LoadEntry(entry), std::back_inserter(all));
    return all;
}

const Objects& AssetLibrary::LoadEntry(Entry& entry) {
    // A file that refers to itself, by however many steps, finds nothing there.
    if (entry.loading || (!entry.objects.empty() && entry.objects[0])) return entry.objects;

    // A path that this library contains is not sought elsewhere, even if loading it fails. Find
    // may re-enter LoadEntry for another entry, which is why `loading` is set before decoding
    // starts.
    const auto resolve = [this](const std::string& path) {
        return Contains(path) ? Find<Object>(path) : FindElsewhere(path);
    };
    entry.loading = true;
    try {
        std::optional<Bytes> bytes = Read(entry.file);
        if (!bytes) throw ContentError(entry.file + ": cannot be read");
        entry.objects = Decode(std::move(*bytes), entry.file, resolve);
        if (entry.objects[0]->GetName().empty()) entry.objects[0]->SetName(std::filesystem::path(entry.file).stem());
    } catch (const ContentError& error) {
        // Nothing is stored after a failure, so the next use reads the file and reports the damage
        // again.
        ReportDamage(error.what());
    }
    entry.loading = false;
    return entry.objects;
}
