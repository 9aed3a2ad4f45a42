#pragma once

#include "engine/math/Vector.h"
#include "engine/render/GpuObject.h"
#include "engine/render/Picture.h"
#include "engine/scene/Asset.h"

/// A picture that materials and images draw with.
class Texture : public Asset {
public:
    enum class Filter { Point, Smooth };
    enum class Wrap { Clamp, Repeat };

    /// One white pixel, for whatever is drawn without a texture.
    static Ref<Texture> GetWhite();

    int GetWidth() const { return m_picture.width; }
    int GetHeight() const { return m_picture.height; }
    Vector2 GetSize() const { return {float(GetWidth()), float(GetHeight())}; }

    void SetPicture(Picture picture);

    /// Overwrites a part of a texture that has been bound.
    void WritePatch(int x, int y, const Picture& patch);

    /// Whether every pixel that it was given is fully opaque, so that what shows it at full alpha hides what lies below
    /// and needs no blending. False for a texture that is drawn into.
    bool IsOpaque() const { return m_opaque; }

    void SetFilter(Filter filter);
    void SetWrap(Wrap wrap);

    /// Makes it the texture of that unit. The first time, the pixels move from memory to the driver.
    void Bind(int unit);

protected:
    /// A size with undefined contents, which takes no memory of ours.
    void Allocate(int width, int height);

    uint32_t GetGpuName() const { return m_gpu.GetName(); }

private:
    Picture m_picture;
    GpuObject m_gpu;
    Filter m_filter = Filter::Smooth;
    Wrap m_wrap = Wrap::Clamp;
    bool m_sampling_changed = true;
    bool m_opaque = false;
};

/// A texture that a camera or a post effect draws into.
class RenderTexture : public Texture {
public:
    enum class Depth { Without, With };

    static Ref<RenderTexture> Create(int width, int height, Depth depth);

    /// Makes it what is drawn into.
    void BindAsTarget();

    /// Tells the driver that its contents are no longer needed, which spares a tiled GPU from keeping them.
    void Discard();

private:
    Depth m_depth = Depth::Without;
    GpuObject m_framebuffer;
    GpuObject m_depth_buffer;
};
