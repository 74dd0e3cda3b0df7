/*
 * Draws into a texture through a framebuffer object and shows or copies the result. BeginScene
 * redirects drawing to the target and EndScene sends it back to the device's buffer; both go
 * through SwitchBuffer, which keeps g_CurBackBufferDesc in step with GL. Code that binds the
 * framebuffer only for a moment uses that description to put the current one back. Queued draws
 * are flushed before a bind that redirects drawing, so they land in the buffer they were meant
 * for. GL stores rows bottom first, hence the flips when showing and copying.
 */
#include "engine/TargetBmpX.h"

#include <GLES/glext.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/BaseFunc.h"
#include "engine/DrawQueue.h"
#include "engine/Camera.h"
#include "engine/MyBitmap.h"
#include "engine/RenderDevice.h"
#include "engine/RenderState.h"
#include "engine/Texture.h"
#include "platform/GLExt.h"

uint32_t g_nTargetAmount = 0;

namespace {

const platform::GLExt& Ext() { return platform::GetGLExt(); }

void DrainGLErrors() {
  while (glGetError() != GL_NO_ERROR) {
  }
}

// Makes a buffer the one drawn into: framebuffer, description, viewport
// and the flat projection that goes with it.
void SwitchBuffer(const RenderBufferDesc& desc) {
  // Draws still queued belong to the buffer bound so far and must go out before the bind changes.
  Device_FlushDraws();
  Ext().BindFramebuffer(GL_FRAMEBUFFER_OES, desc.framebuffer);
  g_CurBackBufferDesc = desc;
  ChangeViewportResolution(desc.width, desc.height);
  // The viewport may keep its size while the projection's kind changes
  // (screen turned, target not), so the flat projection is built anew.
  Camera_RebuildFlatProjection();
}

}  // namespace

ITargetBmp* TargetBmpCreate(int width, int height) {
  auto target = std::make_unique<CTargetBmpX>();
  // When Create fails, the unique_ptr runs the destructor, which gives back whatever had been made
  // by then. A target that is returned belongs to the caller, who ends it with Release.
  if (!target->Create(width, height, false)) return nullptr;
  return target.release();
}

CTargetBmpX::CTargetBmpX() {
  // For each of the 16 cells (v = row * 5 + column): (v, v + 5, v + 1),
  // then (v + 1, v + 5, v + 6).
  int n = 0;
  // Sixteen cells of six indices fill all 96 entries. Row 1, column 2 has v = 7 and gives 7, 12, 8
  // and 8, 12, 13.
  for (int row = 0; row < kGrid - 1; ++row) {
    for (int col = 0; col < kGrid - 1; ++col) {
      const GLushort v = static_cast<GLushort>(row * kGrid + col);
      const GLushort cell[6] = {v, static_cast<GLushort>(v + 5), static_cast<GLushort>(v + 1),
                                static_cast<GLushort>(v + 1), static_cast<GLushort>(v + 5),
                                static_cast<GLushort>(v + 6)};
      for (GLushort i : cell) m_indices[n++] = i;
    }
  }
}

CTargetBmpX::~CTargetBmpX() { Destroy(); }

int CTargetBmpX::Release() {
  delete this;
  return 0;
}

bool CTargetBmpX::Create(int width, int height, bool withAlpha) {
  if (!Ext().GenFramebuffers || !Ext().FramebufferTexture2D) return false;
  Ext().GenFramebuffers(1, &m_framebuffer);
  if (m_framebuffer == 0) return false;
  if (!Texture_Create(&m_pTexture, width, height, withAlpha ? GL_RGBA : GL_RGB, true)) {
    LogMsg("Create TargetTexture Error");
    return false;
  }
  Ext().BindFramebuffer(GL_FRAMEBUFFER_OES, m_framebuffer);
  Ext().FramebufferTexture2D(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, m_pTexture->id, 0);
  Ext().BindFramebuffer(GL_FRAMEBUFFER_OES, g_CurBackBufferDesc.framebuffer);
  // Cleared only after every step has worked. Until then BeginScene refuses, and Destroy leaves
  // the count of live targets alone.
  m_bDisabled = false;
  ++g_nTargetAmount;
  DebugMsg("RenderTarget Increase To: %u", g_nTargetAmount);
  return true;
}

void CTargetBmpX::Destroy() {
  // An open scene is closed first, while m_bDisabled is still false, because EndScene does nothing
  // once it is set. Otherwise the current buffer description would go on naming a deleted
  // framebuffer.
  if (m_bInScene) EndScene();
  Device_FlushDraws();
  Texture_Unload(&m_pTexture);
  Texture_Unload(&m_pDepthTexture);
  // The flag pairs each decrease with the increase in Create, so a target whose Create failed is
  // not counted down.
  if (!m_bDisabled) {
    --g_nTargetAmount;
    DebugMsg("RenderTarget Decrease To: %u", g_nTargetAmount);
    m_bDisabled = true;
  }
  if (m_framebuffer && Ext().DeleteFramebuffers) Ext().DeleteFramebuffers(1, &m_framebuffer);
  m_framebuffer = 0;
}

bool CTargetBmpX::BeginScene() {
  if (m_bDisabled || m_bInScene) return false;
  Device_FlushDraws();
  Ext().BindFramebuffer(GL_FRAMEBUFFER_OES, m_framebuffer);
  // The status can only be asked of the bound framebuffer, so the bind comes first and is undone
  // on failure. m_bInScene is then still false, and a matching EndScene does nothing.
  if (Ext().CheckFramebufferStatus(GL_FRAMEBUFFER_OES) != GL_FRAMEBUFFER_COMPLETE_OES) {
    Ext().BindFramebuffer(GL_FRAMEBUFFER_OES, g_CurBackBufferDesc.framebuffer);
    return false;
  }
  m_bInScene = true;
  // What is drawn from now on changes the target's texture.
  DrawQueue_TextureChanged(m_pTexture->id);
  RenderBufferDesc desc;
  desc.framebuffer = m_framebuffer;
  desc.width = static_cast<int>(m_pTexture->width);
  desc.height = static_cast<int>(m_pTexture->height);
  desc.format = m_pTexture->format;
  desc.stencil = false;
  SwitchBuffer(desc);
  return true;
}

void CTargetBmpX::EndScene() {
  if (!m_bInScene || m_bDisabled) return;
  // Returns to the device's buffer, not to the one that was current at BeginScene, so one target's
  // scene is to be ended before another's begins.
  SwitchBuffer(g_DeviceBufferDesc);
  m_bInScene = false;
}

void CTargetBmpX::Show(int x, int y, int w, int h) {
  if (!m_pTexture) return;
  CMyBitmap::PrepareSprite();
  SetBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Edges lie half a unit before the whole coordinates: x = 10 and w = 4 span 9.5 to 13.5.
  const float l = static_cast<float>(x) - 0.5f, t = static_cast<float>(y) - 0.5f;
  const float r = static_cast<float>(x + w) - 0.5f, b = static_cast<float>(y + h) - 0.5f;
  // The texture holds the drawn rows bottom first: its top (v = 1) goes to
  // the quad's top so the contents show as they were drawn.
  K5Sprite quad;
  Sprite_Clear(&quad);
  quad.texture = m_pTexture;
  // The corners run top left, bottom left, top right, bottom right. Only x, y and v are set here;
  // the other fields stay as Sprite_Clear leaves them.
  const float xs[4] = {l, l, r, r};
  const float ys[4] = {t, b, t, b};
  const float vs[4] = {1.0f, 0.0f, 1.0f, 0.0f};
  for (int i = 0; i < 4; ++i) {
    quad.vertex[i].x = xs[i];
    quad.vertex[i].y = ys[i];
    quad.vertex[i].v = vs[i];
  }
  Sprite_DrawEx(&quad, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  CMyBitmap::ShowRect(x, y, x + w, y + h, 0xFFFFFFFF);
}

void CTargetBmpX::SetAlpha(int index, uint8_t alpha) {
  if (index < 0 || index >= kGrid * kGrid) return;
  // Entries start at 0 and keep their value from one ShowBlend to the next.
  m_alpha[index] = alpha;
}

void CTargetBmpX::ShowBlend(int x, int y, int w, int h, uint32_t color) {
  if (!m_pTexture) return;
  CMyBitmap::PrepareMixSprite();
  // The grid is drawn with direct GL calls, so earlier queued draws go out first to keep the
  // drawing order.
  Device_FlushDraws();
  for (int i = 0; i < kGrid * kGrid; ++i) {
    const int c = i % kGrid;
    const int r = i / kGrid;
    K5SpriteVertex& v = m_vertices[i];
    // Places the column at c quarters of the width in whole units: w = 10 gives 0, 2, 5, 7 and 10,
    // so the last column meets the right edge exactly.
    v.x = static_cast<float>(x + (c * w * 64) / 256) - 0.5f;
    v.y = static_cast<float>(y + (r * h * 64) / 256) - 0.5f;
    v.u = static_cast<float>(c) * 0.25f;
    v.v = 1.0f - static_cast<float>(r) * 0.25f;  // rows bottom first, as in Show
    // The colour's own top byte is dropped for the grid's alpha: alpha 0x80 with colour 0xFF112233
    // gives 0x80112233, stored as 33, 22, 11, 80.
    const uint32_t word = (uint32_t{m_alpha[i]} << 24) + (color & 0xFFFFFF);
    // The word's bytes in memory order are R, G, B, A.
    const uint8_t bytes[4] = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8),
                              static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 24)};
    std::memcpy(&v.color, bytes, 4);
  }
  SetBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindTexture(GL_TEXTURE_2D, m_pTexture->id);
  const GLsizei stride = sizeof(K5SpriteVertex);
  // The pointers lead into this object's own vertex array, so the vertices must be complete before
  // the draw call reads them.
  glVertexPointer(2, GL_FLOAT, stride, &m_vertices[0].x);
  glColorPointer(4, GL_UNSIGNED_BYTE, stride, &m_vertices[0].color);
  glTexCoordPointer(2, GL_FLOAT, stride, &m_vertices[0].u);
  DrawQueue_DrawNow();
  glDrawElements(GL_TRIANGLES, 96, GL_UNSIGNED_SHORT, m_indices);
}

int CTargetBmpX::QueryTextureID() { return m_pTexture ? m_pTexture->slot : -1; }

bool CTargetBmpX::UseDepthSurface() {
  if (!m_pTexture) return false;
  if (m_pDepthTexture) {
    DebugMsg("You can not call UseDepthTexture and UseDepthSurface both or twice!");
    return false;
  }
  // The format is one that Texture_Create treats as depth. The size follows the colour texture,
  // since OES framebuffers need attachments of equal size.
  if (!Texture_Create(&m_pDepthTexture, static_cast<int>(m_pTexture->width), static_cast<int>(m_pTexture->height),
                      0x81A6, true)) {
    DebugMsg("Fail to create depth texture!");
    return false;
  }
  Device_FlushDraws();
  // An error left from earlier calls would otherwise be taken for a failed attachment below.
  DrainGLErrors();
  Ext().BindFramebuffer(GL_FRAMEBUFFER_OES, m_framebuffer);
  Ext().FramebufferTexture2D(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_TEXTURE_2D, m_pDepthTexture->id, 0);
  const bool ok = glGetError() == GL_NO_ERROR &&
                  Ext().CheckFramebufferStatus(GL_FRAMEBUFFER_OES) == GL_FRAMEBUFFER_COMPLETE_OES;
  if (!ok) {
    // Without depth the target still draws.
    Ext().FramebufferTexture2D(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_TEXTURE_2D, 0, 0);
    // This also sets the pointer back to null, so a later call may try again.
    Texture_Unload(&m_pDepthTexture);
    DebugMsg("Fail to create depth texture!");
  }
  Ext().BindFramebuffer(GL_FRAMEBUFFER_OES, g_CurBackBufferDesc.framebuffer);
  return ok;
}

K5Texture* CTargetBmpX::MakeManagedTexture() {
  if (!m_pTexture) return nullptr;
  const int w = static_cast<int>(m_pTexture->width);
  const int h = static_cast<int>(m_pTexture->height);
  // RGBA whatever the target's format: the pixels are read and uploaded as
  // RGBA, which an RGB texture would refuse.
  K5Texture* copy = nullptr;
  // The copy takes a table slot and starts with one reference, which its owner gives back through
  // Texture_Unload.
  if (!Texture_Create(&copy, w, h, GL_RGBA, true)) {
    LogMsg("Fail to Texture_Create in FixToManaged!");
    return nullptr;
  }
  // Queued draws must reach the framebuffer before it is read, or the copy would lack them.
  Device_FlushDraws();
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
  // Within a scene the target's framebuffer is already bound, so it needs neither binding nor
  // restoring.
  if (!m_bInScene) Ext().BindFramebuffer(GL_FRAMEBUFFER_OES, m_framebuffer);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  if (!m_bInScene) Ext().BindFramebuffer(GL_FRAMEBUFFER_OES, g_CurBackBufferDesc.framebuffer);
  const size_t row = static_cast<size_t>(w) * 4;
  std::vector<uint8_t> line(row);
  // Swaps rows from both ends inward because glReadPixels gives the bottom row first. With h = 5,
  // rows 0 and 4 and rows 1 and 3 change places and row 2 stays.
  for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom) {
    std::memcpy(line.data(), &pixels[top * row], row);
    std::memcpy(&pixels[top * row], &pixels[bottom * row], row);
    std::memcpy(&pixels[bottom * row], line.data(), row);
  }
  DrawQueue_TextureChanged(copy->id);
  glBindTexture(GL_TEXTURE_2D, copy->id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return copy;
}
