#include "engine/assets/Preferences.h"

#include "base/Files.h"
#include "base/Log.h"
#include "engine/Application.h"

namespace {

std::filesystem::path GetFile() {
    return Application::GetProfileFolder() / "preferences.json";
}

Json ReadAll() {
    const std::optional<Bytes> text = ReadFile(GetFile());
    std::optional<Json> values = Json::Parse(text.value_or("{}"));
    if (!values) Log::Error(GetFile().string() + " is damaged");
    return std::move(values).value_or(Json::MakeObject());
}

} // namespace

Json Preferences::Get(std::string_view key) {
    return ReadAll()[key];
}

bool Preferences::Set(std::string_view key, Json value) {
    Json values = ReadAll();
    values.Remove(key);
    if (!value.IsNull()) values.Set(key, std::move(value));

    if (WriteFile(GetFile(), values.Dump(2))) return true;
    Log::Error(GetFile().string() + " cannot be written");
    return false;
}
