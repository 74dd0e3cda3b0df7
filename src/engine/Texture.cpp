/*
 * Makes GL textures from picture files or as blank storage and keeps their records in a table of
 * slots. Texture_Load either shares the record of the same name or decodes, uploads and files a
 * new one; Texture_Create makes nameless storage, which sharing and reloading do not find. Each
 * holder has one reference, and the last Texture_Unload frees the GL texture and the record.
 * Loading, creating, reloading and unloading hold one lock, as they change the table and the
 * running totals. The calls need the GL context current on their thread.
 */
#include "engine/Texture.h"

#include <GLES/glext.h>
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/BaseFunc.h"
#include "engine/DrawQueue.h"
#include "engine/DataFile.h"
#include "engine/FileFault.h"
#include "engine/ZyFileName.h"
#include "engine/ImageDecode.h"
#include "engine/RenderDevice.h"
#include "engine/SoftCheck.h"
#include "engine/Sprite.h"

uint32_t g_dwTexCount = 0;
uint32_t g_dwTexMem = 0;
uint32_t g_dwIDTexCount = 0;

namespace {

K5Texture* g_textureTable[kTextureTableSize] = {};
CMyCs g_csTex;

constexpr unsigned kImageRGB = 0x1907;
constexpr unsigned kImageRGBA = 0x1908;
constexpr unsigned kImageBGR = 0x80E0;
constexpr unsigned kImageBGRA = 0x80E1;

// The largest texture the device takes; Mesa takes more, and art beyond it
// would break there.
constexpr unsigned kDeviceMaxTexture = 2048;

// Depth textures (OES_depth_texture); the ES 1 headers lack the base enum.
constexpr GLenum kDepthComponent = 0x1902;

// Takes the lowest empty slot and writes its number into the record. A full table gives -1 and
// leaves the record unchanged. The caller holds g_csTex, so two threads cannot take one slot.
int TakeFreeSlot(K5Texture* texture) {
  for (int i = 0; i < kTextureTableSize; ++i) {
    if (!g_textureTable[i]) {
      g_textureTable[i] = texture;
      texture->slot = i;
      ++g_dwIDTexCount;
      return i;
    }
  }
  return -1;
}

// GL keeps an error until it is read, so a check that is to judge one call needs the older errors
// cleared first.
void DrainPendingGLErrors() {
  while (glGetError() != GL_NO_ERROR) {
  }
}

// n & (n - 1) removes the lowest set bit: 64 leaves 0, while 96 leaves 64. Zero is ruled out
// apart, as it would pass the bit test.
bool IsPowerOfTwo(unsigned n) { return n != 0 && (n & (n - 1)) == 0; }

bool IsDepthFormat(GLenum format) { return format == 0x81A5 || format == 0x81A6 || format == 0x84F9; }

// BGR and BGRA texels become RGB and RGBA in place.
void SwapRedBlue(DecodedLevel& level, unsigned format) {
  const size_t step = format == kImageBGRA ? 4 : 3;
  // Only the first and third bytes change places, so alpha stays put. The bound on i + 2 keeps an
  // incomplete texel at the end from being touched.
  for (size_t i = 0; i + 2 < level.data.size(); i += step) std::swap(level.data[i], level.data[i + 2]);
}

// Pictures up to this many texels a side are looked at for texels that
// repeat their neighbours (a dialog frame's parts are a few dozen).
constexpr unsigned kRepeatsSide = 64;

// Which texels of a small uncompressed picture equal their left and upper
// neighbours; empty for any other.
std::vector<uint8_t> FindRepeats(const DecodedLevel& level, unsigned format) {
  const size_t w = level.width, h = level.height;
  if (IsCompressedFormat(format) || w == 0 || h == 0 || w > kRepeatsSide || h > kRepeatsSide) return {};
  // The texel size comes from the data: 16 x 16 texels in 768 bytes make 3 bytes each. The exact
  // product is checked next, because rows with padding would put the neighbours elsewhere.
  const size_t size = level.data.size() / (w * h);
  if (size < 1 || size > 4 || level.data.size() != w * h * size) return {};
  std::vector<uint8_t> repeats(w * h);
  const uint8_t* texels = level.data.data();
  for (size_t y = 0; y < h; ++y) {
    for (size_t x = 0; x < w; ++x) {
      const uint8_t* texel = texels + (y * w + x) * size;
      uint8_t bits = 0;
      // Bit 1 means equal to the left neighbour, bit 2 equal to the upper one, and 3 both. The
      // first column and the first row never get the bit for the neighbour they lack.
      if (x > 0 && std::memcmp(texel, texel - size, size) == 0) bits |= 1;
      if (y > 0 && std::memcmp(texel, texel - w * size, size) == 0) bits |= 2;
      repeats[y * w + x] = bits;
    }
  }
  return repeats;
}

// Makes a GL texture of every level of the image. False (GL texture deleted,
// one log line) when GL rejects level 0.
bool UploadImage(DecodedImage& image, const char* name, GLenum wrap, K5Texture& record) {
  const DecodedLevel& base = image.levels.front();
  const bool mipmapped = image.levels.size() > 1;
  // This and the next check only log; the upload goes on and GL decides.
  if (base.width > kDeviceMaxTexture || base.height > kDeviceMaxTexture)
    LogMsg("Texture %s is %ux%u, larger than the device's %u", name, base.width, base.height, kDeviceMaxTexture);
  if (mipmapped && (!IsPowerOfTwo(base.width) || !IsPowerOfTwo(base.height)))
    LogMsg("Texture %s has mip levels but a size of %ux%u, not a power of two", name, base.width, base.height);

  GLuint id = 0;
  glGenTextures(1, &id);
  DrawQueue_TextureChanged(id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // A mipmap filter on a texture with a single level would leave it incomplete, and GL would draw
  // without it.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(wrap));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(wrap));
  record.wrap = wrap;
  // An estimate for the totals: 40 for the record, then the stored size of compressed levels or 5
  // bytes a texel for others. One plain 64 x 64 level comes to 20520.
  record.memory = 40;
  record.mipmapped = mipmapped;
  record.nearest = false;

  DrainPendingGLErrors();
  for (size_t i = 0; i < image.levels.size(); ++i) {
    DecodedLevel& level = image.levels[i];
    const GLint lv = static_cast<GLint>(i);
    const GLsizei w = static_cast<GLsizei>(level.width);
    const GLsizei h = static_cast<GLsizei>(level.height);
    // The swap must come before the upload, because record.format names the RGB or RGBA order for
    // these pictures.
    if (image.format == kImageBGR || image.format == kImageBGRA) SwapRedBlue(level, image.format);
    if (IsCompressedFormat(image.format)) {
      glCompressedTexImage2D(GL_TEXTURE_2D, lv, record.format, w, h, 0, static_cast<GLsizei>(level.data.size()),
                             level.data.data());
      record.memory += static_cast<int>(level.data.size());
    } else {
      glTexImage2D(GL_TEXTURE_2D, lv, static_cast<GLint>(record.format), w, h, 0, record.format, GL_UNSIGNED_BYTE,
                   level.data.data());
      record.memory += w * h * 5;
    }
    if (i == 0) {
      const GLenum error = glGetError();
      if (error != GL_NO_ERROR) {
        LogMsg("Texture %s rejected by GL (error 0x%x, format 0x%x)", name, error, image.format);
        glDeleteTextures(1, &id);
        return false;
      }
    }
  }
  // The id and sizes are written only once level 0 is accepted, so a refused upload leaves the
  // record's old id in place.
  record.id = id;
  record.width = base.width;
  record.height = base.height;
  // Swapping red and blue keeps equal texels equal, so the result is the same before or after the
  // swap.
  record.repeats = FindRepeats(base, image.format);
  return true;
}

// Decodes a picture: the loose copy in the documents folder (then the
// bundle's of the same name) when there is one, else through the packages.
// A picture that is there but does not decode is a fault of its file; one
// that is not there at all is not (names are tried in turn, as a mask's
// picture is).
bool DecodePicture(const char* name, DecodedImage& image) {
  std::string why;
  if (DataFile_UnpackSearch(name)) {
    const std::string normalised = My_CopyFileName(name);
    const std::string copy = Engine_DocumentsFolder() + normalised;
    if (Image_DecodeFile(copy, image, &why)) return true;
    std::error_code ec;
    // A loose copy that is absent is passed over quietly; one that exists but fails is reported
    // before the bundle's copy is tried. The report comes first because the next decode reuses
    // why.
    if (std::filesystem::exists(copy, ec)) ReportFileFault(copy, why);
    if (Image_DecodeFile(Engine_AppFolder() + "/" + normalised, image, &why)) return true;
    ReportFileFault(name, why);
    return false;
  }
  unsigned char* buffer = nullptr;
  uint32_t size = 0;
  if (!DataFile_Load(name, buffer, size)) {
    if (ZyFCheck(name, FILETYPE_ANY) != 0) ReportFileFault(name, "unreadable");
    return false;
  }
  const bool ok = Image_DecodeMemory(buffer, size, name, image, &why);
  // Freed before the result is looked at, so success and failure both give the buffer back.
  DataFile_Free(buffer);
  if (!ok) ReportFileFault(name, why);
  return ok;
}

bool DecodeForTexture(const char* name, DecodedImage& image, K5Texture& record) {
  // An image without levels is refused here because UploadImage takes the first level unasked.
  if (!DecodePicture(name, image) || image.levels.empty()) return false;
  record.format = Texture_GLFormatOf(image.format);
  record.inset = image.inset;
  return true;
}

}  // namespace

// An image format not listed gives 0, which GL refuses as a texture format, so the load fails at
// level 0.
GLenum Texture_GLFormatOf(unsigned imageFormat) {
  switch (imageFormat) {
    case kImageRGB:
    case kImageBGR:
      return GL_RGB;
    case kImageRGBA:
    case kImageBGRA:
      return GL_RGBA;
    case 0x729:
      return 0x8C01;
    case 0x730:
      return 0x8C03;
    case 0x731:
      return 0x8C00;
    case 0x732:
      return 0x8C02;
    case 0x734:
      return 0x8C92;
    case 0x735:
      return 0x87EE;
    case 0x736:
      return 0x8C93;
    default:
      return 0;
  }
}

// Decides whether UploadImage passes the data on at its stored size or as plain texels.
// FindRepeats skips these formats, as their bytes do not stand for single texels.
bool IsCompressedFormat(unsigned f) {
  return f == 0x706 || f == 0x708 || f == 0x70A || f == 0x729 || (f >= 0x730 && f <= 0x736);
}

bool InitTextureSystem() {
  Image_Init();
  // Slots are emptied without releasing the textures in them, so this belongs before the first
  // load.
  for (K5Texture*& t : g_textureTable) t = nullptr;
  g_dwIDTexCount = 0;
  return true;
}

void Texture_Clear(K5Texture* texture) { *texture = K5Texture(); }

K5Texture* Texture_FromSlot(int slot) {
  if (slot < 0 || slot >= kTextureTableSize) return nullptr;
  return g_textureTable[slot];
}

int Texture_Load(K5Texture** out, const char* name, GLenum wrap, bool share) {
  if (IF_NOT(out && name)) return -1;
  CMyCsLock lock(g_csTex);
  // Names match without regard to case. A shared texture keeps the wrap mode it was first loaded
  // with, whatever this call asks for. Without share, a second texture is made even when the name
  // is already in the table.
  if (share) {
    uint32_t visited = 0;
    for (int i = 0; i < kTextureTableSize && visited < kTextureTableSize; ++i) {
      K5Texture* t = g_textureTable[i];
      if (!t) continue;
      ++visited;
      if (t->name && strcasecmp(t->name, name) == 0) {
        ++t->references;
        *out = t;
        return i;
      }
    }
  }

  auto record = std::make_unique<K5Texture>();
  DecodedImage image;
  if (!DecodeForTexture(name, image, *record)) return -1;
  if (!UploadImage(image, name, wrap, *record)) return -1;

  // The name is copied only after decoding and uploading have worked, so the earlier returns have
  // nothing but the record to free.
  record->name = strdup(name);
  record->references = 1;
  if (TakeFreeSlot(record.get()) < 0) {
    LogMsg("Texture table full, %s not kept", name);
    // The unique_ptr frees only the record, so the GL texture and the copied name are released by
    // hand.
    glDeleteTextures(1, &record->id);
    std::free(record->name);
    return -1;
  }
  ++g_dwTexCount;
  g_dwTexMem += static_cast<uint32_t>(record->memory);
  *out = record.release();
  return (*out)->slot;
}

bool Texture_Create(K5Texture** out, int width, int height, GLenum format, bool tabled) {
  if (IF_NOT(out && width > 0 && height > 0)) return false;
  CMyCsLock lock(g_csTex);
  const bool depth = IsDepthFormat(format);
  GLuint id = 0;
  glGenTextures(1, &id);
  DrawQueue_TextureChanged(id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Depth values are read unblended, and nearest is set to match so that Texture_UseSampling knows
  // the state.
  const GLint filter = depth ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  DrainPendingGLErrors();
  // The null pixel pointer reserves storage only; the contents are undefined until something is
  // drawn or uploaded.
  if (depth)
    glTexImage2D(GL_TEXTURE_2D, 0, kDepthComponent, width, height, 0, kDepthComponent, GL_UNSIGNED_INT, nullptr);
  else
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE, nullptr);
  // A texture GL refused must not be handed out as made.
  if (glGetError() != GL_NO_ERROR) {
    glDeleteTextures(1, &id);
    return false;
  }

  auto record = std::make_unique<K5Texture>();
  record->id = id;
  record->width = static_cast<unsigned>(width);
  record->height = static_cast<unsigned>(height);
  record->format = format;
  record->references = 1;
  // Counted at 4 bytes a texel whatever the format: 256 x 128 gives 131072. Texture_Unload later
  // takes off this same stored number, so the total stays balanced.
  record->memory = width * 4 * height;
  record->nearest = depth;
  // A record made without a slot is reachable only through the returned pointer, not through
  // Texture_FromSlot.
  if (tabled && TakeFreeSlot(record.get()) < 0) {
    glDeleteTextures(1, &id);
    return false;
  }
  ++g_dwTexCount;
  g_dwTexMem += static_cast<uint32_t>(record->memory);
  *out = record.release();
  return true;
}

bool Texture_Reload(K5Texture* texture) {
  if (IF_NOT(texture && texture->name)) return false;
  CMyCsLock lock(g_csTex);
  // The new picture is built in a copy, so if decoding or uploading fails the old texture stays
  // whole and usable. On success the original record is updated in place, and its holders, slot
  // and reference count carry on.
  K5Texture fresh = *texture;
  DecodedImage image;
  if (!DecodeForTexture(texture->name, image, fresh)) return false;
  if (!UploadImage(image, texture->name, texture->wrap, fresh)) return false;
  DrawQueue_TextureChanged(texture->id);
  glDeleteTextures(1, &texture->id);
  // The unsigned difference may wrap and still come out right: going from 1000 to 400 adds 2^32 -
  // 600, which lowers the total by 600.
  g_dwTexMem += static_cast<uint32_t>(fresh.memory) - static_cast<uint32_t>(texture->memory);
  texture->id = fresh.id;
  texture->width = fresh.width;
  texture->height = fresh.height;
  texture->format = fresh.format;
  texture->inset = fresh.inset;
  texture->memory = fresh.memory;
  texture->mipmapped = fresh.mipmapped;
  // UploadImage sets linear filtering, so a texture switched to nearest before is linear again
  // after a reload.
  texture->nearest = fresh.nearest;
  texture->repeats = std::move(fresh.repeats);
  return true;
}

// Tells whether a part of the picture is the same all along one axis, using the bits from
// FindRepeats. False also covers pictures without such bits and parts that are empty or reach
// outside the picture.
bool Texture_RepeatsAlong(const K5Texture* texture, const K5_RECT& texels, bool alongX) {
  if (!texture || texture->repeats.empty()) return false;
  const int w = static_cast<int>(texture->width), h = static_cast<int>(texture->height);
  if (texels.left < 0 || texels.top < 0 || texels.right > w || texels.bottom > h || texels.left >= texels.right ||
      texels.top >= texels.bottom) {
    return false;
  }
  // The first column (row) of the part has nothing of the part to repeat.
  const int x0 = alongX ? texels.left + 1 : texels.left;
  const int y0 = alongX ? texels.top : texels.top + 1;
  const uint8_t bit = alongX ? 1 : 2;
  for (int y = y0; y < texels.bottom; ++y) {
    const uint8_t* row = texture->repeats.data() + static_cast<size_t>(y) * w;
    for (int x = x0; x < texels.right; ++x) {
      if (!(row[x] & bit)) return false;
    }
  }
  return true;
}

void Texture_UseSampling(K5Texture* texture, bool nearest) {
  // An unchanged setting costs no GL call, and depth textures keep the nearest filter they were
  // made with.
  if (!texture || texture->nearest == nearest || IsDepthFormat(texture->format)) return;
  const GLint magnify = nearest ? GL_NEAREST : GL_LINEAR;
  // Only the reducing filter may use mip levels; GL has no such choice for enlarging.
  const GLint minify = nearest ? GL_NEAREST : texture->mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
  glBindTexture(GL_TEXTURE_2D, texture->id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
  texture->nearest = nearest;
}

void Texture_Unload(K5Texture** texture) {
  if (!texture || !*texture) return;
  CMyCsLock lock(g_csTex);
  K5Texture* t = *texture;
  // While others still hold the texture, only the count drops and the caller's pointer keeps its
  // value. The last release sets that pointer to null.
  if (--t->references > 0) return;
  // The slot is cleared only if it still holds this very record, which leaves the table alone for
  // records that were never put in it.
  if (t->slot >= 0 && t->slot < kTextureTableSize && g_textureTable[t->slot] == t) {
    g_textureTable[t->slot] = nullptr;
    --g_dwIDTexCount;
  }
  Sprite_FlushBatch();  // pending quads may still draw with it
  std::free(t->name);
  // The queue must hear of it before the deletion, because GL may hand the same id out again for
  // the next texture.
  DrawQueue_TextureChanged(t->id);
  glDeleteTextures(1, &t->id);
  g_dwTexMem -= static_cast<uint32_t>(t->memory);
  delete t;
  *texture = nullptr;
  --g_dwTexCount;
}
