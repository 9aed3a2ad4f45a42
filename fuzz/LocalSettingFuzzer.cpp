// Puts whatever libFuzzer makes up in the player's "LocalSetting.bin" and loads it as the game starts: every value
// comes out in range, and a file of another length is written back whole.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/Files.h"
#include "engine/Application.h"
#include "storage/AppLocalSetting.h"

namespace {

/// The length of the file as this version writes it.
constexpr size_t FILE_SIZE = 100;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string folder = (std::filesystem::temp_directory_path() / "vorpa-setting-fuzz-XXXXXX").string();
    if (!mkdtemp(folder.data())) std::abort();
    Application::SetProfileFolder(folder);
    AppLocalSetting::CreateInstance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!WriteFile(AppLocalSetting::GetLocalSettingPath(), ByteView(reinterpret_cast<const char*>(data), size))) {
        std::abort();
    }
    AppLocalSetting::GetInstance().LoadLocalSetting();

    using eSound = AppLocalSetting::eSound;
    for (const eSound sound : {eSound::Bgm, eSound::Se, eSound::Broadcast}) {
        const int volume = AppLocalSetting::GetSoundVolune(sound);
        if (volume < 0 || volume > 100) std::abort();
    }
    const std::optional<Bytes> written = ReadFile(AppLocalSetting::GetLocalSettingPath());
    if (!written || written->size() != FILE_SIZE) std::abort();
    return 0;
}
