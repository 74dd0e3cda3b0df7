/*
 * Hands out vertex and index buffers through one replaceable sink. GetVertexSink returns the GL
 * sink until SetVertexSink installs another. The GL sink works on buffer objects and needs the
 * driver's map and unmap extensions for Map and Unmap, while the memory sink keeps byte vectors by
 * id and allows one mapping at a time.
 */
#include "engine/3d/VertexSink.h"

#include <GLES/gl.h>

#include <cstring>

#include "platform/GLExt.h"

namespace {

class CGLVertexSink : public IVertexSink {
 public:
  unsigned CreateBuffer(bool indices, const void* data, size_t bytes, bool dynamic) override {
    const GLenum target = indices ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
    GLuint id = 0;
    glGenBuffers(1, &id);
    if (id == 0) return 0;
    glBindBuffer(target, id);
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    // With a buffer left bound, later pointer calls would take client addresses as offsets into
    // it.
    glBindBuffer(target, 0);
    return id;
  }

  void DeleteBuffer(unsigned id) override {
    if (id == 0) return;
    const GLuint name = id;
    glDeleteBuffers(1, &name);
  }

  void* Map(unsigned id) override {
    const platform::GLExt& ext = platform::GetGLExt();
    if (id == 0 || !ext.MapBuffer) return nullptr;
    glBindBuffer(GL_ARRAY_BUFFER, id);
    return ext.MapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY_OES);
  }

  void Unmap(unsigned id) override {
    const platform::GLExt& ext = platform::GetGLExt();
    if (id == 0 || !ext.UnmapBuffer) return;
    glBindBuffer(GL_ARRAY_BUFFER, id);
    ext.UnmapBuffer(GL_ARRAY_BUFFER);
  }
};

CGLVertexSink g_glSink;
IVertexSink* g_sink = &g_glSink;

}  // namespace

IVertexSink& GetVertexSink() { return *g_sink; }

void SetVertexSink(IVertexSink* sink) { g_sink = sink ? sink : &g_glSink; }

unsigned CMemoryVertexSink::CreateBuffer(bool /*indices*/, const void* data, size_t bytes, bool /*dynamic*/) {
  std::vector<uint8_t>& buffer = m_buffers[m_next];
  // Sizes the buffer even when data is null, with zeros as its contents.
  buffer.assign(bytes, 0);
  if (data && bytes) std::memcpy(buffer.data(), data, bytes);
  // Ids start at 1, which leaves 0 as the failure value.
  return m_next++;
}

void CMemoryVertexSink::DeleteBuffer(unsigned id) { m_buffers.erase(id); }

void* CMemoryVertexSink::Map(unsigned id) {
  auto it = m_buffers.find(id);
  // One mapping at a time: a second Map before the Unmap gets null, even for the same id.
  if (it == m_buffers.end() || it->second.empty() || m_mapped != 0) return nullptr;
  m_mapped = id;
  ++m_maps;
  return it->second.data();
}

void CMemoryVertexSink::Unmap(unsigned id) {
  if (m_mapped == id) m_mapped = 0;
}

const std::vector<uint8_t>* CMemoryVertexSink::Buffer(unsigned id) const {
  auto it = m_buffers.find(id);
  return it == m_buffers.end() ? nullptr : &it->second;
}
