#pragma once

#include "base/Files.h"
#include "engine/scene/Asset.h"

/// A file that the engine passes on as it is: a text or a binary table.
class TextAsset : public Asset {
public:
    Bytes bytes;
};
