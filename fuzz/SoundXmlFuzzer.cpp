// Reads whatever libFuzzer makes up as a sound settings table in its XML form, as masters, as categories and as labels,
// with the loader that fills the sound library from it, into a library of its own. A document that is malformed or
// breaks the table's shape is an error and ends the load; nothing may crash or load from outside the document.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/Singleton.h"
#include "engine/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "sound/library/AudioLibrary.h"
#include "sound/library/TableLoader.h"

namespace {

using Vexa::AudioDefine::LOAD_STATUS;

/// Holds the routine that reads the labels a few at a time, as the sound manager does.
class TableHost : public Component {};

/// A table of many labels reads a few of them a frame; one that never ends its load would be a fault.
constexpr int MAX_FRAMES = 10'000;

} // namespace

REGISTER_TYPE(TableHost);

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // As the game does at its end: the object table goes before what its destructor still reads.
    std::atexit(TearDownSingletons);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    const Ref<SceneObject> owner = SceneObject::Create("SoundTables");
    {
        Vexa::AudioLibrary library(owner);
        const auto loader = Make<Vexa::TableLoader>(library, owner->AddComponent<TableHost>());
        loader->LoadMasterXml(xml, {});
        loader->LoadCategoryXml(xml, {});
        loader->LoadLabelXml(0, xml, {});
        for (int frame = 0; loader->GetXmlStatus() == LOAD_STATUS::LOADING; ++frame) {
            if (frame == MAX_FRAMES) std::abort();
            FrameLoop::Run(1);
        }
    }
    DestroyImmediate(owner);
    World::Get().DestroyDueObjects();
    return 0;
}
