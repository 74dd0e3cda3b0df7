#pragma once
// OpenGL ES 1.1 extension entry points (framebuffer objects, mapped buffers).
// Mesa's GLES library does not export them; they are fetched from the
// context's loader when the GL view is made.
#include <GLES/gl.h>
#include <GLES/glext.h>

namespace platform {

struct GLExt {
  PFNGLGENFRAMEBUFFERSOESPROC GenFramebuffers = nullptr;
  PFNGLDELETEFRAMEBUFFERSOESPROC DeleteFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFEROESPROC BindFramebuffer = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSOESPROC CheckFramebufferStatus = nullptr;
  PFNGLFRAMEBUFFERRENDERBUFFEROESPROC FramebufferRenderbuffer = nullptr;
  PFNGLFRAMEBUFFERTEXTURE2DOESPROC FramebufferTexture2D = nullptr;
  PFNGLGENRENDERBUFFERSOESPROC GenRenderbuffers = nullptr;
  PFNGLDELETERENDERBUFFERSOESPROC DeleteRenderbuffers = nullptr;
  PFNGLBINDRENDERBUFFEROESPROC BindRenderbuffer = nullptr;
  PFNGLRENDERBUFFERSTORAGEOESPROC RenderbufferStorage = nullptr;
  PFNGLGETRENDERBUFFERPARAMETERIVOESPROC GetRenderbufferParameteriv = nullptr;
  PFNGLMAPBUFFEROESPROC MapBuffer = nullptr;
  PFNGLUNMAPBUFFEROESPROC UnmapBuffer = nullptr;

  bool HasFramebuffers() const { return GenFramebuffers && BindFramebuffer && RenderbufferStorage; }
};

// Valid once a GL view has been created.
const GLExt& GetGLExt();
void LoadGLExt(void* (*getProc)(const char* name));

}  // namespace platform
