/*
 * Loads a picture file into a sprite, with a mask beside it when the file is a .MSK, and draws it
 * in several ways. A picture may be only a rectangle of its texture; sizes, source parts and
 * repeat tests are all reckoned from that rectangle. The draw calls share one path: a Prepare call
 * sets the drawing mode, Place writes position, size, turn and colour into the single sprite, and
 * a Sprite or SpriteCombine call draws it. Loading must succeed before anything shows, and an
 * object takes one successful load until it is unloaded.
 */
#include "engine/MyBitmapX.h"

#include <GLES/gl.h>
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/BaseFunc.h"
#include "engine/DrawQueue.h"
#include "engine/MyBitmap.h"
#include "engine/SoftCheck.h"
#include "engine/Texture.h"

namespace {

// Indexed by the blend codes 1 to 10; entry 0 only keeps the codes and the indices equal.
const GLenum s_glBlendMode[11] = {GL_ZERO,      GL_ZERO,          GL_ONE,
                                  GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_SRC_ALPHA,
                                  GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ZERO,
                                  GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR};

// Ignores case and wants at least one character before the extension, so ".msk" alone does not
// count.
bool EndsWithMsk(const std::string& name) {
  return name.size() >= 5 && strcasecmp(name.c_str() + name.size() - 4, ".MSK") == 0;
}

constexpr size_t kMaxPictureName = 255;

}  // namespace

// Codes outside 1 to 10 give GL_ZERO. Codes 5 and 6 give the usual alpha blend: GL_SRC_ALPHA and
// GL_ONE_MINUS_SRC_ALPHA.
unsigned BlendCodeToGL(int code) { return code >= 1 && code <= 10 ? s_glBlendMode[code] : GL_ZERO; }

// The caller owns the result and ends it with Release. Null comes back for a null or overlong name
// or a failed load.
IMyBitmap* MyBitmapCreate(const char* fileName) {
  if (IF_NOT(fileName)) return nullptr;
  std::string name(fileName);
  if (name.size() > kMaxPictureName) {
    LogMsg("Picture name too long (%zu bytes): %.64s...", name.size(), fileName);
    return nullptr;
  }
  std::replace(name.begin(), name.end(), '\\', '/');
  auto picture = std::make_unique<CMyBitmapX>();
  if (!picture->Load(name.c_str(), -1, -1, -1, -1, true, nullptr)) return nullptr;
  return picture.release();
}

CMyBitmapX::~CMyBitmapX() { Unload(); }

void CMyBitmapX::Unload() {
  Sprite_Unload(&m_pSprite);
  m_pMask.reset();
}

// There is no reference count: the first call destroys the object, so it must have come from new
// and no pointer to it may be used afterwards.
int CMyBitmapX::Release() {
  delete this;
  return 0;
}

// For a .MSK name the file supplies only the mask; the visible picture comes from maskPicture or,
// without one, from a file of the same stem. A failure on the mask path drops both sprite and
// mask, so no half-loaded picture remains.
bool CMyBitmapX::Load(const char* fileName, int x, int y, int width, int height, bool /*flag*/,
                      const char* maskPicture) {
  if (IF_NOT(fileName)) return false;
  if (IF_NOT(m_pSprite == NULL)) return false;
  const std::string name(fileName);
  if (!EndsWithMsk(name)) {
    if (!Sprite_Load(&m_pSprite, fileName, true)) return false;
  } else {
    m_pMask = std::make_unique<CAlphaMask>();
    if (maskPicture && *maskPicture) {
      Sprite_Load(&m_pSprite, maskPicture, true);
    } else {
      // The stem keeps its dot: "ui/a.msk" gives "ui/a.", then "ui/a.png" is tried first, and the
      // first file that loads wins.
      const std::string stem = name.substr(0, name.size() - 3);
      for (const char* ext : {"png", "pvr", "tga", "dds"}) {
        if (Sprite_Load(&m_pSprite, (stem + ext).c_str(), true)) break;
      }
    }
    if (!m_pSprite) {
      m_pMask.reset();
      return false;
    }
    K5_SIZE size;
    // The mask is loaded at the size of the part shown, or of the whole texture.
    if (width != -1 && height != -1)
      size = {width, height};
    else
      size = {static_cast<int32_t>(m_pSprite->texture->width), static_cast<int32_t>(m_pSprite->texture->height)};
    if (!m_pMask->Load(size, fileName)) {
      LogMsg("Fail to load MSK file [%s]", fileName);
      Unload();
      return false;
    }
  }
  // A -1 in either size takes the whole texture, and x and y are then ignored.
  if (width == -1 || height == -1) {
    m_rcSub = {0, 0, static_cast<int32_t>(m_pSprite->texture->width),
               static_cast<int32_t>(m_pSprite->texture->height)};
    m_bSubRect = false;
  } else {
    // Right and bottom are exclusive: x 10, y 20, width 30, height 40 give {10, 20, 40, 60}.
    m_rcSub = {x, y, x + width, y + height};
    m_bSubRect = true;
  }
  return true;
}

// Writes the quad into the sprite without drawing it; on false the callers skip their draw. An
// alpha of 0 means "leave the colour alone", not invisible.
bool CMyBitmapX::Place(int x, int y, const K5_RECT* source, int width, int height, bool fixedSize, uint8_t alpha,
                       int rotation) {
  if (IF_NOT(m_pSprite)) return false;
  K5_RECT rc;
  const K5_RECT* src = m_bSubRect ? &m_rcSub : nullptr;
  if (source) {
    // The source counts from the picture's own corner: with the picture at (10, 20) in its
    // texture, {0, 0, 8, 8} becomes {10, 20, 18, 28}. It is not clipped to the picture.
    rc = {source->left + m_rcSub.left, source->top + m_rcSub.top, source->right + m_rcSub.left,
          source->bottom + m_rcSub.top};
    src = &rc;
  }
  int w = m_rcSub.right - m_rcSub.left;
  int h = m_rcSub.bottom - m_rcSub.top;
  // With both sizes 0 the quad keeps the whole picture's size, even when only a source part is
  // drawn.
  if (!fixedSize && (width != 0 || height != 0)) {
    w = width;
    h = height;
  }
  Sprite_SetTexCoord(m_pSprite, src, static_cast<float>(x), static_cast<float>(y), w, h);
  if (rotation != 0) Sprite_Rotate(m_pSprite, static_cast<float>(rotation));
  if (alpha != 0) Sprite_SetColor(m_pSprite, alpha, 255, 255, 255);
  return true;
}

bool CMyBitmapX::RepeatsAlong(const K5_RECT& source, bool alongX) const {
  if (!m_pSprite) return false;
  const K5_RECT texels = {source.left + m_rcSub.left, source.top + m_rcSub.top, source.right + m_rcSub.left,
                          source.bottom + m_rcSub.top};
  // A source reaching outside the picture would take in texels of its neighbours in the texture,
  // so it never counts as repeating.
  if (texels.right > m_rcSub.right || texels.bottom > m_rcSub.bottom || source.left < 0 || source.top < 0)
    return false;
  return Texture_RepeatsAlong(m_pSprite->texture, texels, alongX);
}

bool MyBitmap_RepeatsAlong(IMyBitmap* bitmap, const K5_RECT& source, bool alongX) {
  // The cast gives null for a null bitmap or another implementation, and the answer is then false.
  const auto* picture = dynamic_cast<const CMyBitmapX*>(bitmap);
  return picture && picture->RepeatsAlong(source, alongX);
}

void CMyBitmapX::Show(int x, int y, uint8_t alpha, int blendMode) {
  CMyBitmap::PrepareSprite();
  if (Place(x, y, nullptr, 0, 0, true, alpha, 0)) Sprite_Draw(m_pSprite, blendMode);
}

void CMyBitmapX::ShowEx(int x, int y, const K5_RECT* source, int width, int height, uint8_t alpha, int blendMode,
                        int rotation) {
  CMyBitmap::PrepareSprite();
  if (Place(x, y, source, width, height, false, alpha, rotation)) Sprite_Draw(m_pSprite, blendMode);
}

void CMyBitmapX::ShowBlendEx(int x, int y, const K5_RECT* source, int width, int height, uint8_t alpha,
                             int rotation, int sourceBlend, int destinationBlend) {
  CMyBitmap::PrepareSprite();
  if (Place(x, y, source, width, height, false, alpha, rotation))
    Sprite_DrawEx(m_pSprite, BlendCodeToGL(sourceBlend), BlendCodeToGL(destinationBlend));
}

// Differs from ShowBlendEx in the linear mode set first, and takes the size before the source.
void CMyBitmapX::ShowLinear(int x, int y, int width, int height, const K5_RECT* source, uint8_t alpha,
                            int rotation, int sourceBlend, int destinationBlend) {
  CMyBitmap::PrepareLinearSprite();
  if (Place(x, y, source, width, height, false, alpha, rotation))
    Sprite_DrawEx(m_pSprite, BlendCodeToGL(sourceBlend), BlendCodeToGL(destinationBlend));
}

void CMyBitmapX::ShowOverlaid(int x, int y, int width, int height, IMyBitmap* overlay) {
  K5Texture* laid = overlay ? overlay->GetK5Texture() : nullptr;
  // The second texture unit lays a whole texture over the quad; an overlay
  // that is a part of its texture (or pulled in from its edges) is shown
  // on its own after the picture.
  if (!laid || laid->inset || overlay->GetWidth() != static_cast<int>(laid->width) ||
      overlay->GetHeight() != static_cast<int>(laid->height)) {
    ShowEx(x, y, nullptr, width, height, 0, 0, 0);
    if (overlay) overlay->ShowEx(x, y, nullptr, width, height, 0, 0, 0);
    return;
  }
  if (DrawQueue_Recording()) {
    // The frame waits in the frame record: the quad waits with it.
    CMyBitmap::PrepareSprite();
    if (Place(x, y, nullptr, width, height, false, 0, 0)) SpriteCombine_Queue(m_pSprite, laid, 0);
    return;
  }
  // Only this immediate path enters combine mode; the recorded one stays in sprite mode and hands
  // the overlay's texture over with the quad.
  CMyBitmap::PrepareCombineSprite();
  if (Place(x, y, nullptr, width, height, false, 0, 0)) SpriteCombine_Draw(m_pSprite, laid, 0);
}

void CMyBitmapX::GetSize(int& width, int& height) {
  width = GetWidth();
  height = GetHeight();
}

int CMyBitmapX::GetSize() { return GetWidth() * GetHeight(); }
int CMyBitmapX::GetWidth() { return m_rcSub.right - m_rcSub.left; }
int CMyBitmapX::GetHeight() { return m_rcSub.bottom - m_rcSub.top; }

// Place overwrites this colour with white when a draw passes a nonzero alpha.
void CMyBitmapX::SetColor(uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue) {
  if (m_pSprite) Sprite_SetColor(m_pSprite, alpha, red, green, blue);
}

// 2 with a mask, 1 for a texture format with alpha, 0 for others or when nothing is loaded.
int CMyBitmapX::IsTransparentFormat() {
  if (m_pMask) return 2;
  const K5Texture* t = GetK5Texture();
  if (t && (t->format == GL_ALPHA || t->format == GL_RGBA)) return 1;
  return 0;
}

// Without a mask every point counts as transparent.
bool CMyBitmapX::IsTransparent(K5_POS point) { return !m_pMask || m_pMask->IsTransparent(point); }

K5Texture* CMyBitmapX::GetK5Texture() { return m_pSprite ? m_pSprite->texture : nullptr; }
