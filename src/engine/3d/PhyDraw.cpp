/*
 * Draws meshes from their GL buffers, with an optional second texture and an optional flat shadow,
 * and keeps the light descriptions. Phy_Prepare sets the state common to a run of meshes;
 * Phy_DrawNormal then sets what differs per mesh and puts the texture units back for the next one.
 * The mesh buffers stay bound on return, so code drawing from client memory has to unbind them
 * first, as Shape_Prepare does.
 */
#include <GLES/gl.h>

#include <cmath>

#include "engine/DrawQueue.h"
#include "engine/3d/K5Phy.h"
#include "engine/3d/K5PhyRender.h"
#include "engine/BaseFunc.h"
#include "engine/Camera.h"
#include "engine/RenderDevice.h"
#include "engine/RenderState.h"
#include "engine/Texture.h"

K5_RENDER_LIGHT_DESC g_K5LightDescs[3];

namespace {

// The top byte is ignored and alpha is fixed at 1: 0x00804020 gives about 0.50, 0.25, 0.13, 1.
void SetColour(float* out, uint32_t argb) {
  out[0] = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
  out[1] = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
  out[2] = static_cast<float>(argb & 0xFF) / 255.0f;
  out[3] = 1.0f;
}

void SetBufferPointers(const K5Phy& phy, bool mixCoordinates) {
  glBindBuffer(GL_ARRAY_BUFFER, phy.vertexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, phy.indexBuffer);
  // With a buffer bound, GL takes pointers as byte offsets; the coordinates follow the three
  // position floats, hence 12.
  const GLvoid* uvOffset = reinterpret_cast<const GLvoid*>(static_cast<uintptr_t>(12));
  glVertexPointer(3, GL_FLOAT, kPhyBufferStride, nullptr);
  glTexCoordPointer(2, GL_FLOAT, kPhyBufferStride, uvOffset);
  if (mixCoordinates) {
    // The mix texture is laid over the mesh with the same coordinates.
    glClientActiveTexture(GL_TEXTURE1);
    glTexCoordPointer(2, GL_FLOAT, kPhyBufferStride, uvOffset);
    glClientActiveTexture(GL_TEXTURE0);
  }
}

void DrawTriangles(const K5Phy& phy) {
  DrawQueue_DrawNow();
  // The indices come from the bound element buffer but their number from phy.indices, so that
  // vector must be kept after the upload. A mesh drawn with its shadow passes here twice and
  // counts twice in g_dwTriTotal.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(phy.indices.size()), GL_UNSIGNED_SHORT, nullptr);
  g_dwTriTotal += phy.triangleCount;
}

// Unit 1 takes the mix texture; its combiner's colour function follows the
// mode, its alpha is always replaced.
void BeginMix(const K5Texture& mix, GLenum function, bool fading) {
  EnableTexture2D(1, true);
  EnableTexCoordArrayPointer(1, true);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, mix.id);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, static_cast<GLint>(function));
  glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_REPLACE);
  if (fading) {
    // Interpolate by a constant whose alpha fades in and out every 8 s.
    const float t = static_cast<float>(TimeGetTime());
    // The sine has a period of 8000 ms: alpha is 0.5 at 0, 1 at 2000 and 0 at 6000. With GL's
    // default first two sources, 1 shows the mix texture and 0 the base.
    const GLfloat constant[4] = {1.0f, 1.0f, 1.0f, 0.5f + 0.5f * std::sin(3.14159265f * t / 4000.0f)};
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, constant);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC2_RGB, GL_CONSTANT);
  }
  glActiveTexture(GL_TEXTURE0);
}

// The combine functions need no reset, as BeginMix writes them at each use; source 2 does, because
// only the fading mode sets it.
void EndMix(bool fading) {
  EnableTexture2D(1, false);
  EnableTexCoordArrayPointer(1, false);
  if (fading) {
    // Back to the default source, as every other mode expects it.
    glActiveTexture(GL_TEXTURE1);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC2_RGB, GL_PREVIOUS);
    glActiveTexture(GL_TEXTURE0);
  }
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

}  // namespace

void K5_RENDER_LIGHT_DESC::Init() {
  enabled = false;
  type = 3;
  for (int i = 0; i < 4; ++i) {
    diffuse[i] = 1.0f;
    specular[i] = 1.0f;
    ambient[i] = i < 3 ? 0.4f : 1.0f;
  }
  for (int i = 0; i < 3; ++i) {
    position[i] = 0.0f;
    direction[i] = 1.0f;
  }
  range = 10000.0f;
  falloff = 1.0f;
  attenuation0 = 1.0f;
  attenuation1 = 0.0f;
  attenuation2 = 0.0f;
  theta = 1.5707964f;
  phi = 2.7925267f;
}

void Phy_SystemInit() {
  for (K5_RENDER_LIGHT_DESC& light : g_K5LightDescs) light.Init();
}

// Fills description 0 only and makes no GL call.
void Phy_SetLight(bool enable, float dx, float dy, float dz, uint32_t colour, uint32_t ambient, float /*value*/) {
  K5_RENDER_LIGHT_DESC& light = g_K5LightDescs[0];
  light.enabled = enable;
  const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
  // A zero vector keeps the previous direction and avoids dividing by zero; (0, 3, 4) becomes (0,
  // 0.6, 0.8).
  if (length > 0.0f) {
    light.direction[0] = dx / length;
    light.direction[1] = dy / length;
    light.direction[2] = dz / length;
  }
  SetColour(light.diffuse, colour);
  SetColour(light.specular, colour);
  SetColour(light.ambient, ambient);
}

void Phy_Prepare() {
  EnableTexture2D(0, true);
  EnableDepthWrite(true);
  EnableDepthTest(true);
  EnableAlphaTest(true);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  // With the colour array off, the glColor4f in Phy_DrawNormal applies to the whole mesh.
  EnableColorArrayPointer(false);
  EnableTexCoordArrayPointer(0, true);
  // The normal array stays off: the buffers carry no normals, and an
  // enabled array without a pointer would be read.
  Camera_EnsureExitFlatMode();
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// A result of 0 means no mixing: Phy_DrawNormal then draws with the base texture alone.
GLenum Phy_MixCombineFunction(uint32_t mixMode) {
  switch (mixMode) {
    case 2: case 4: case 5: case 6: case 17:
      return GL_MODULATE;
    case 7:
      return GL_ADD;
    case 8: case 9:
      return GL_ADD_SIGNED;
    case 10:
      return GL_SUBTRACT;
    case 11: case 13: case 14: case 15: case 16:
      return GL_INTERPOLATE;
    default:
      return 0;
  }
}

// True also covers a mesh with nothing to draw, including one whose alpha is 0, which then casts
// no shadow either. False means only that the base texture's slot gave no texture; a missing mix
// texture is just left out.
bool Phy_DrawNormal(K5Phy* phy, const void* /*material*/, const K5_TEX_SHADER_DESC* texShader,
                    const K5_PIPE_RENDER_DESC* pipe, const K5_SHADOW_RENDER_DESC* shadow) {
  // A dummy mesh has counts but no buffers: nothing to draw.
  if (!phy || !pipe || !phy->draw || phy->triangleCount == 0 || phy->color[3] <= 0.0f || phy->indices.empty() ||
      phy->vertexBuffer == 0 || phy->indexBuffer == 0) {
    return true;
  }
  Device_FlushDraws();
  EnableDepthWrite(pipe->depthWrite);
  SetBlendFunc(pipe->srcBlend, pipe->dstBlend);
  // A two-sided mesh overrides the pipe's choice of face.
  EnableCullFace(phy->twoSided ? 0 : (pipe->cullFront ? GL_FRONT : GL_BACK));

  const K5Texture* base = nullptr;
  const K5Texture* mix = nullptr;
  GLenum mixFunction = 0;
  const uint32_t mixMode = texShader ? texShader->mixMode : 0;
  if (phy->textureId < 0) {
    EnableTexture2D(0, false);
  } else {
    base = Texture_FromSlot(phy->textureId);
    // Leaves before the matrix push and BeginMix, so neither needs undoing.
    if (!base) return false;
    glBindTexture(GL_TEXTURE_2D, base->id);
    if (phy->mixTextureId >= 0) {
      mixFunction = Phy_MixCombineFunction(mixMode);
      if (mixFunction != 0) mix = Texture_FromSlot(phy->mixTextureId);
    }
  }
  const bool fading = mix && mixMode == 14;
  if (mix) BeginMix(*mix, mixFunction, fading);

  glPushMatrix();
  glMultMatrixf(phy->world.m);
  SetBufferPointers(*phy, mix != nullptr);
  glColor4f(phy->color[0], phy->color[1], phy->color[2], phy->color[3]);
  DrawTriangles(*phy);
  glPopMatrix();

  if (shadow) {
    // The mix unit would colour the shadow; it is done with either way.
    if (mix) EnableTexture2D(1, false);
    EnableLighting(false);
    EnableTexture2D(0, false);
    // No stencil function or operation is set here; those in force before the call decide where
    // the shadow lands.
    glEnable(GL_STENCIL_TEST);
    SetBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.0f, 0.0f, 0.0f, shadow->alpha);
    // The world matrix was popped above, so this product alone must take the mesh from its own
    // space to the shadow. The buffers and pointers of the first pass are used again.
    const D3DXMATRIX m = phy->preShadow * shadow->projection * phy->postShadow;
    glPushMatrix();
    glMultMatrixf(m.m);
    DrawTriangles(*phy);
    glPopMatrix();
    glDisable(GL_STENCIL_TEST);
    EnableTexture2D(0, true);
  }

  // An untextured mesh turned unit 0 off; the next mesh expects it on, as Phy_Prepare left it.
  if (!base) EnableTexture2D(0, true);
  if (mix) EndMix(fading);

  if (g_K5LightDescs[0].enabled && pipe->depthWrite) {
    // Stops at the first description not enabled: with 1 off, GL light 2 isn't touched even if 2
    // is on.
    for (int i = 1; i < 3 && g_K5LightDescs[i].enabled; ++i) glDisable(GL_LIGHT0 + i);
  }
  return true;
}
