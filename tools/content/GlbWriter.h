#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Files.h"
#include "base/Json.h"

/// Writes a binary glTF file: its buffer of numbers, the views and accessors over it, and the JSON around them.
class GlbWriter {
public:
    /// Gives the accessor's number. `type` is "SCALAR", "VEC3" and the like, `width` its count of numbers.
    int Add(const std::vector<float>& numbers, const char* type, int width);
    int Add(const std::vector<uint16_t>& numbers, const char* type, int width);
    int Add(const std::vector<uint32_t>& numbers, const char* type, int width);

    /// Gives the view's number, for an image.
    int AddView(const Bytes& bytes);

    /// The file, with the buffer, views and accessors set into `model`.
    Bytes Finish(Json model);

private:
    int AddAccessor(const char* data, size_t size, int component_type, size_t count, const char* type);

    Bytes m_data;
    Json m_views = Json::MakeArray({});
    Json m_accessors = Json::MakeArray({});
};
