/*
 * Creates and deletes driver objects of several kinds behind one type, using the kind to choose
 * the matching GL call.
 */
#include "engine/render/GpuObject.h"

#include <GLES3/gl3.h>

#include "engine/render/Screen.h"

// Needs a current GL context, as the name comes straight from the driver.
GpuObject::GpuObject(Kind kind) : m_kind(kind) {
    switch (kind) {
        case Kind::Texture: glGenTextures(1, &m_name); break;
        case Kind::Buffer: glGenBuffers(1, &m_name); break;
        case Kind::VertexArray: glGenVertexArrays(1, &m_name); break;
        case Kind::Framebuffer: glGenFramebuffers(1, &m_name); break;
        case Kind::Renderbuffer: glGenRenderbuffers(1, &m_name); break;
        case Kind::Program: m_name = glCreateProgram(); break;
    }
}

GpuObject::~GpuObject() {
    // A window that has closed took all its objects with it.
    if (!m_name || !Screen::IsOpen()) return;
    // GL numbers each kind separately, apart from the default constructor's 0, so a name can only
    // be deleted together with its kind.
    switch (m_kind) {
        case Kind::Texture: glDeleteTextures(1, &m_name); break;
        case Kind::Buffer: glDeleteBuffers(1, &m_name); break;
        case Kind::VertexArray: glDeleteVertexArrays(1, &m_name); break;
        case Kind::Framebuffer: glDeleteFramebuffers(1, &m_name); break;
        case Kind::Renderbuffer: glDeleteRenderbuffers(1, &m_name); break;
        case Kind::Program: glDeleteProgram(m_name); break;
    }
}
