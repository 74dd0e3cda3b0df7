#pragma once
// Where mesh buffers live. The GL sink makes buffer objects and maps them
// write-only for skinning; OpenGL ES 1.1 cannot read a buffer back, so tests
// and the fuzz target swap in a sink that keeps the buffers in memory.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

class IVertexSink {
 public:
  virtual ~IVertexSink() = default;
  // A new buffer holding bytes (data may be null: contents undefined);
  // indices selects an element buffer. 0 when none can be made.
  virtual unsigned CreateBuffer(bool indices, const void* data, size_t bytes, bool dynamic) = 0;
  virtual void DeleteBuffer(unsigned id) = 0;
  // A write-only view of a vertex buffer; null when it cannot be mapped.
  virtual void* Map(unsigned id) = 0;
  virtual void Unmap(unsigned id) = 0;
};

// The sink in use: the GL one unless a test set another.
IVertexSink& GetVertexSink();
// Swaps in another sink (not owned); null puts the GL one back.
void SetVertexSink(IVertexSink* sink);

// Buffers in memory, readable after skinning.
class CMemoryVertexSink : public IVertexSink {
 public:
  unsigned CreateBuffer(bool indices, const void* data, size_t bytes, bool dynamic) override;
  void DeleteBuffer(unsigned id) override;
  void* Map(unsigned id) override;
  void Unmap(unsigned id) override;

  // The buffer's bytes, or null for an id that is not live.
  const std::vector<uint8_t>* Buffer(unsigned id) const;
  size_t LiveBuffers() const { return m_buffers.size(); }
  // Maps so far; each must be matched by an unmap.
  int MapCount() const { return m_maps; }
  bool IsMapped() const { return m_mapped != 0; }

 private:
  std::map<unsigned, std::vector<uint8_t>> m_buffers;
  unsigned m_next = 1;
  unsigned m_mapped = 0;
  int m_maps = 0;
};
