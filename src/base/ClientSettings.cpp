#include "base/ClientSettings.h"

#include "base/Files.h"
#include "base/Format.h"
#include "base/Singleton.h"
#include "base/Text.h"

namespace {

Json ReadSettings(const std::filesystem::path& file) {
    const std::optional<Bytes> text = ReadFile(file);
    if (!text) throw SettingsError(file.string() + ": cannot be read");
    std::optional<Json> json = Json::Parse(*text);
    if (!json) throw SettingsError(file.string() + ": is not valid JSON");
    return std::move(*json);
}

void Merge(Json& target, const Json& values, const std::string& source, const std::string& path) {
    if (target.IsString()) {
        if (!values.IsString()) throw SettingsError(source + ": " + path + " must be a text");
        target = values;
        return;
    }

    if (!values.IsObject())
        throw SettingsError(Format("{0}: {1} must be an object", source, path.empty() ? "the file" : path));
    for (const auto& [key, value] : values.Members()) {
        std::string inner_path = path;
        if (!inner_path.empty()) inner_path += '.';
        inner_path += key;
        Json* setting = target.Find(key);
        if (!setting) throw SettingsError(Format("{0}: there is no setting {1}", source, inner_path));
        Merge(*setting, value, source, inner_path);
    }
}

} // namespace

ClientSettings& ClientSettings::Get() {
    return Singleton<ClientSettings>::Get();
}

ClientSettings::ClientSettings() : m_values(ReadSettings(GetInstallFolder() / "client-settings.json")) {}

void ClientSettings::Overlay(const std::filesystem::path& file) {
    Overlay(ReadSettings(file), file.string());
}

void ClientSettings::Overlay(const Json& values, const std::string& source) {
    Json merged = m_values;
    Merge(merged, values, source, "");
    m_values = std::move(merged);
}

const std::string& ClientSettings::Text(std::string_view path) const {
    const Json* setting = &m_values;
    for (const std::string& key : Split(path, ".")) setting = &(*setting)[key];
    if (!setting->IsString()) throw SettingsError("there is no setting " + std::string(path));
    return setting->AsString();
}

std::filesystem::path GetInstallFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}
