// Drawing of the particle systems: the quads built for the current frame go
// to GL through one shared index buffer.
#include <GLES/gl.h>

#include <vector>

#include "engine/DrawQueue.h"
#include "engine/3d/K5Ptcl.h"
#include "engine/Camera.h"
#include "engine/RenderState.h"
#include "engine/Texture.h"

namespace {

GLuint g_ptclIndexBuffer = 0;

// Quad k uses vertices 4k, 4k+1, 4k+2 and 4k+2, 4k+1, 4k+3; made on first
// use and kept for the program's life.
GLuint SharedIndexBuffer() {
  if (g_ptclIndexBuffer) return g_ptclIndexBuffer;
  std::vector<GLushort> indices(kPtclMaxQuads * 6);
  for (GLushort k = 0; k < kPtclMaxQuads; ++k) {
    GLushort* q = &indices[k * 6u];
    const GLushort v = static_cast<GLushort>(k * 4);
    q[0] = v;
    q[1] = static_cast<GLushort>(v + 1);
    q[2] = static_cast<GLushort>(v + 2);
    q[3] = static_cast<GLushort>(v + 2);
    q[4] = static_cast<GLushort>(v + 1);
    q[5] = static_cast<GLushort>(v + 3);
  }
  glGenBuffers(1, &g_ptclIndexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g_ptclIndexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
               indices.data(), GL_STATIC_DRAW);
  return g_ptclIndexBuffer;
}

bool BindTexture(int slot) {
  const K5Texture* texture = Texture_FromSlot(slot);
  if (!texture) return false;
  glBindTexture(GL_TEXTURE_2D, texture->id);
  return true;
}

// Other families draw from client-side index arrays, so the element buffer
// is bound only for this draw.
void DrawQuads(uint32_t quads) {
  DrawQueue_DrawNow();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, SharedIndexBuffer());
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_SHORT, nullptr);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// The plain and id variants write view-space vertices.
void DrawViewSpace(const K5PtclHead& p, const std::vector<PtclVertex>& vertices, uint32_t quads, uint32_t srcBlend,
                   uint32_t dstBlend) {
  if (quads == 0 || !BindTexture(p.textureId)) return;
  SetBlendFunc(srcBlend, dstBlend);
  EnableColorArrayPointer(false);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glVertexPointer(3, GL_FLOAT, sizeof(PtclVertex), &vertices[0].x);
  glTexCoordPointer(2, GL_FLOAT, sizeof(PtclVertex), &vertices[0].u);
  glPushMatrix();
  glLoadIdentity();
  DrawQuads(quads);
  glPopMatrix();
}

}  // namespace

void Ptcl_SystemInit() { g_ptclIndexBuffer = 0; }

void Ptcl_Prepare() {
  EnableTexture2D(0, true);
  EnableDepthTest(true);
  EnableDepthWrite(false);
  EnableAlphaTest(true);
  EnableCullFace(0);
  EnableLighting(false);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glDisableClientState(GL_NORMAL_ARRAY);
  EnableTexCoordArrayPointer(0, true);
  Camera_EnsureExitFlatMode();
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

bool Ptcl_Draw(K5Ptcl* p, const D3DXMATRIX& world, uint32_t srcBlend, uint32_t dstBlend) {
  if (!p || p->textureId < 0) return true;
  const uint32_t quads = Ptcl_BuildQuads(p, world, Camera_GetViewMatrix());
  DrawViewSpace(*p, p->vertices, quads, srcBlend, dstBlend);
  return true;
}

bool Ptcl_Draw(K5Ptcl2* p, const D3DXMATRIX& world, uint32_t srcBlend, uint32_t dstBlend) {
  if (!p || p->textureId < 0) return true;
  const uint32_t quads = Ptcl_BuildQuads(p, world, Camera_GetViewMatrix());
  DrawViewSpace(*p, p->vertices, quads, srcBlend, dstBlend);
  return true;
}

bool Ptcl_Draw(K5Ptcl3* p, const D3DXMATRIX& world, uint32_t srcBlend, uint32_t dstBlend,
               const D3DXVECTOR3* bind) {
  if (!p || p->textureId < 0) return true;
  const uint32_t quads = Ptcl_BuildQuads(p, world, Camera_GetViewMatrix(), bind != nullptr);
  if (quads == 0 || !BindTexture(p->textureId)) return true;
  SetBlendFunc(srcBlend, dstBlend);
  const Ptcl3Vertex* v = p->vertices.data();
  glVertexPointer(3, GL_FLOAT, sizeof(Ptcl3Vertex), &v->x);
  glTexCoordPointer(2, GL_FLOAT, sizeof(Ptcl3Vertex), &v->u);
  // The per-vertex colours carry the system and particle fades.
  glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Ptcl3Vertex), &v->r);
  EnableColorArrayPointer(true);
  DrawQuads(quads);
  EnableColorArrayPointer(false);
  return true;
}
