#pragma once

#include <cstdint>
#include <utility>

/// Owns one object of the graphics driver. Assets make theirs when first drawn, so with drawing off there are none.
class GpuObject {
public:
    enum class Kind { Texture, Buffer, VertexArray, Framebuffer, Renderbuffer, Program };

    GpuObject() = default;
    explicit GpuObject(Kind kind);
    GpuObject(GpuObject&& other) noexcept : m_kind(other.m_kind), m_name(std::exchange(other.m_name, 0)) {}
    GpuObject& operator=(GpuObject other) noexcept {
        std::swap(m_kind, other.m_kind);
        std::swap(m_name, other.m_name);
        return *this;
    }
    ~GpuObject();

    /// 0 if there is none.
    uint32_t GetName() const { return m_name; }
    explicit operator bool() const { return m_name != 0; }

private:
    Kind m_kind = Kind::Texture;
    uint32_t m_name = 0;
};
