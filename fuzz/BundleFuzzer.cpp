// Opens whatever libFuzzer makes up as an asset bundle, as a download leaves it, and makes every asset in it. A bundle
// that is damaged is refused or gives fewer assets, with an error in the log; nothing may crash.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/Singleton.h"
#include "engine/assets/Bundle.h"
#include "engine/scene/World.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // As the game does at its end: the object table goes before what its destructor still reads.
    std::atexit(TearDownSingletons);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::shared_ptr<Bundle> bundle = Bundle::OpenMemory(Bytes(reinterpret_cast<const char*>(data), size), "fuzz");
    if (!bundle) return 0;
    for (const std::string& path : bundle->GetPaths()) bundle->Contains(path);
    bundle->LoadAll<Object>();
    bundle->Close(Bundle::LoadedAssets::Destroy);
    // As a frame's end does: the destroyed assets give back their memory, which would otherwise pile up run by run.
    World::Get().DestroyDueObjects();
    return 0;
}
