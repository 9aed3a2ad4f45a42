#pragma once

#include <string>
#include <vector>

#include "base/Files.h"
#include "engine/scene/Object.h"

/// Makes a blueprint of a glTF file that has its buffers and pictures inside it. The blueprint comes first, then its
/// meshes, textures, materials and clips. Materials use the shader "Toon" unless their extras name a "shader".
/// Throws ContentError, and then leaves nothing behind.
std::vector<Ref<Object>> ImportModel(ByteView file, const std::string& name);
