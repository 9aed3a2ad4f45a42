/*
 * Holds a picture in memory until the first Bind, which hands the pixels to a GL texture and keeps
 * only the size. SetPicture drops the GL object so that the next Bind uploads again, and changes
 * of filter or wrap wait for that Bind as well. A RenderTexture starts with a size and no pixels,
 * and gets its framebuffer at the first BindAsTarget. Bind, WritePatch and BindAsTarget leave
 * their GL bindings changed.
 */
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

#include <algorithm>

Ref<Texture> Texture::GetWhite() {
    static Ref<Texture> white;
    if (!white) {
        Picture pixel(1, 1);
        std::ranges::fill(pixel.pixels, 0xff);
        white = CreateAsset<Texture>("White");
        white->SetPicture(std::move(pixel));
    }
    return white;
}

void Texture::SetPicture(Picture picture) {
    // Asked before the move on the next line empties the picture.
    m_opaque = picture.IsOpaque();
    m_picture = std::move(picture);
    m_gpu = {};
}

// Clears the old pixels and GL object first, then sets the size alone, so Bind creates storage
// without uploading. A side of 0 becomes 1.
void Texture::Allocate(int width, int height) {
    SetPicture({});
    m_picture.width = std::clamp(width, 1, Picture::MAX_SIDE);
    m_picture.height = std::clamp(height, 1, Picture::MAX_SIDE);
}

// Opacity can only be lost here: an opaque patch on a translucent texture doesn't make it count as
// opaque. The patch goes to the driver alone, not into m_picture.
void Texture::WritePatch(int x, int y, const Picture& patch) {
    m_opaque = m_opaque && patch.IsOpaque();
    Bind(0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, patch.width, patch.height, GL_RGBA, GL_UNSIGNED_BYTE, patch.pixels.data());
}

void Texture::SetFilter(Filter filter) {
    m_filter = filter;
    m_sampling_changed = true;
}

void Texture::SetWrap(Wrap wrap) {
    m_wrap = wrap;
    m_sampling_changed = true;
}

void Texture::Bind(int unit) {
    const bool is_new = !m_gpu;
    if (is_new) m_gpu = GpuObject(GpuObject::Kind::Texture);
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, m_gpu.GetName());

    if (is_new) {
        // Takes the pixels out, so their memory is released at the end of this block, while width
        // and height stay for GetWidth and GetHeight.
        const std::vector<uint8_t> pixels = std::exchange(m_picture.pixels, {});
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GetWidth(), GetHeight(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.empty() ? nullptr : pixels.data());
    }
    // The exchange stands first so that it clears the flag for a new texture too. A new GL object
    // needs its parameters whatever the flag says: GL's default minifying filter expects mipmaps,
    // and there are none.
    if (std::exchange(m_sampling_changed, false) || is_new) {
        for (const GLenum name : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER}) {
            glTexParameteri(GL_TEXTURE_2D, name, m_filter == Filter::Point ? GL_NEAREST : GL_LINEAR);
        }
        for (const GLenum name : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
            glTexParameteri(GL_TEXTURE_2D, name, m_wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        }
    }
}

Ref<RenderTexture> RenderTexture::Create(int width, int height, Depth depth) {
    const Ref<RenderTexture> texture = CreateAsset<RenderTexture>();
    texture->Allocate(width, height);
    texture->m_depth = depth;
    return texture;
}

// Does nothing before the first BindAsTarget, and otherwise leaves the default framebuffer bound.
void RenderTexture::Discard() {
    if (!m_framebuffer) return;
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer.GetName());
    constexpr GLenum COLOR = GL_COLOR_ATTACHMENT0;
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &COLOR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTexture::BindAsTarget() {
    if (m_framebuffer) return glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer.GetName());

    // Creates the texture's storage, which has to exist before it can be attached below.
    Bind(0);
    m_framebuffer = GpuObject(GpuObject::Kind::Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer.GetName());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, GetGpuName(), 0);
    if (m_depth == Depth::With) {
        m_depth_buffer = GpuObject(GpuObject::Kind::Renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depth_buffer.GetName());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, GetWidth(), GetHeight());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  m_depth_buffer.GetName());
    }

    // New storage has undefined contents, so the first use starts from transparent black. The
    // scissor test would confine the clear to its rectangle, and it stays off afterwards.
    constexpr GLfloat TRANSPARENT[4] = {};
    glDisable(GL_SCISSOR_TEST);
    glClearBufferfv(GL_COLOR, 0, TRANSPARENT);
}
