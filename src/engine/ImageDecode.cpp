#include "engine/ImageDecode.h"

#include <GLES/gl.h>
#include <IL/il.h>
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/LeBytes.h"
#include "engine/PngCheck.h"
#include "engine/PvrReader.h"

namespace {

bool HasExtension(const std::string& name, const char* ext) {
  const size_t n = std::char_traits<char>::length(ext);
  return name.size() >= n && strcasecmp(name.c_str() + name.size() - n, ext) == 0;
}

unsigned MaxTextureSize() {
  GLint size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
  // Without a current context GL answers nothing; the device's limit then.
  return size > 0 ? static_cast<unsigned>(size) : 2048u;
}

bool DecodePvr(const void* data, size_t size, DecodedImage& out) {
  PvrImage pvr;
  if (!ilLoadPvrL(data, size, pvr, MaxTextureSize())) return false;
  out.format = pvr.format;
  out.inset = pvr.inset;
  for (PvrLevel& level : pvr.levels) {
    DecodedLevel d;
    d.width = level.width;
    d.height = level.height;
    d.data = std::move(level.data);
    out.levels.push_back(std::move(d));
  }
  return true;
}

// Copies the bound DevIL image and its mip levels out of the library.
bool CopyBoundImage(ILuint image, DecodedImage& out) {
  out.format = static_cast<unsigned>(ilGetInteger(IL_IMAGE_FORMAT));
  // Only 8-bit channels map to a GL format; anything else goes to GL as
  // format 0, which it rejects.
  if (ilGetInteger(IL_IMAGE_TYPE) != IL_UNSIGNED_BYTE) out.format = 0;
  const int mipmaps = ilGetInteger(IL_NUM_MIPMAPS);
  for (int level = 0; level <= mipmaps; ++level) {
    ilBindImage(image);  // ilActiveMipmap counts from the current level
    if (level > 0 && !ilActiveMipmap(static_cast<ILuint>(level))) break;
    const ILubyte* texels = ilGetData();
    const int bytes = ilGetInteger(IL_IMAGE_SIZE_OF_DATA);
    if (!texels || bytes <= 0) break;
    DecodedLevel d;
    d.width = static_cast<unsigned>(ilGetInteger(IL_IMAGE_WIDTH));
    d.height = static_cast<unsigned>(ilGetInteger(IL_IMAGE_HEIGHT));
    d.data.assign(texels, texels + bytes);
    out.levels.push_back(std::move(d));
  }
  ilBindImage(image);
  return !out.levels.empty();
}

// The library's type for the bytes: by the name's extension, else by the
// bytes themselves.
ILenum PictureType(const void* data, size_t size, const std::string& name) {
  Image_Init();
  const ILenum type = ilTypeFromExt(name.c_str());
  if (type != IL_TYPE_UNKNOWN || size > 0xFFFFFFFFu) return type;
  return ilDetermineTypeL(data, static_cast<ILuint>(size));
}

// A JPEG's size, from its first frame header; false when none comes before
// the scan or the end. Bytes between segments are passed over, as the
// decoder passes them.
bool JpegSize(const uint8_t* b, size_t size, uint64_t& width, uint64_t& height) {
  if (size < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
  for (size_t at = 2; at + 4 <= size;) {
    if (b[at] != 0xFF) {
      ++at;
      continue;
    }
    const uint8_t marker = b[at + 1];
    if (marker == 0xFF || marker == 0x00) {  // fill, or no marker
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return false;
    const size_t length = GetBe16(b + at + 2);
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (length < 7 || at + 9 > size) return false;
      height = GetBe16(b + at + 5);
      width = GetBe16(b + at + 7);
      return true;
    }
    if (length < 2) return false;
    at += 2 + length;
  }
  return false;
}

// What the head of a picture of the type says of its size: "" when it is
// within the bound, else what is wrong. Read before any texel is decoded.
std::string SizeFault(const void* data, size_t size, ILenum type) {
  const uint8_t* b = static_cast<const uint8_t*>(data);
  uint64_t width = 0;
  uint64_t height = 0;
  uint64_t layers = 1;
  bool known = false;
  if (type == IL_PNG) {
    known = size >= 24;
    if (known) width = GetBe32(b + 16), height = GetBe32(b + 20);
  } else if (type == IL_JPG) {
    known = JpegSize(b, size, width, height);
  } else if (type == IL_TGA) {
    known = size >= 18;
    if (known) width = GetLe16(b + 12), height = GetLe16(b + 14);
  } else if (type == IL_DDS) {
    known = size >= 128 && std::memcmp(b, "DDS ", 4) == 0;
    if (known) {
      height = GetLe32(b + 12);
      width = GetLe32(b + 16);
      // A volume's depth, which the library reads whether or not the head's
      // flags say it is given.
      layers = std::max<uint64_t>(1, GetLe32(b + 24));
      if (GetLe32(b + 112) & 0x200u) layers *= 6;                                     // a cube's faces
    }
  } else {
    return "damaged (no picture of a kind the client reads: PNG, JPEG, TGA, DDS or PVR)";
  }
  // A head too short to say a size is no picture: the library would read
  // past the bytes there are for the rest of it, and take a size from
  // them. A JPEG's decoder would look further for its frame.
  if (!known) {
    if (type == IL_JPG) return "damaged (its head gives no size)";
    if (type == IL_DDS && size >= 4 && std::memcmp(b, "DDS ", 4) != 0) return "damaged (it has no DDS head)";
    return "cut short (its head is not whole)";
  }
  const uint64_t most = kMaxPictureSide;
  if (width > most || height > most || width * height * layers > most * most)
    return "damaged (its head says " + std::to_string(width) + " x " + std::to_string(height) +
           (layers > 1 ? " x " + std::to_string(layers) : std::string()) + " texels, past the " +
           std::to_string(most) + " a side a picture may have)";
  return "";
}

// The texel bytes a DDS file's head calls for, every face and every level
// of its mip chain; 0 when its format is not one the head alone sizes
// (a four-character code other than DXT1 to DXT5).
uint64_t DdsTexelBytes(const uint8_t* b) {
  const uint32_t flags = GetLe32(b + 8);
  const uint64_t height = GetLe32(b + 12);
  const uint64_t width = GetLe32(b + 16);
  const uint32_t pixelFlags = GetLe32(b + 80);
  uint64_t blockBytes = 0;  // compressed: bytes a 4 x 4 block
  uint64_t texelBytes = 0;  // else bytes a texel
  if (pixelFlags & 0x4u) {
    const std::string code(reinterpret_cast<const char*>(b + 84), 4);
    if (code == "DXT1") blockBytes = 8;
    else if (code == "DXT2" || code == "DXT3" || code == "DXT4" || code == "DXT5") blockBytes = 16;
    else return 0;
  } else {
    texelBytes = GetLe32(b + 88) / 8;  // checked by the caller
  }
  const uint32_t caps2 = GetLe32(b + 112);
  uint64_t faces = 1;
  if (caps2 & 0x200u) {
    faces = 0;
    for (uint32_t face = 0x400u; face <= 0x8000u; face <<= 1) faces += (caps2 & face) ? 1 : 0;
  }
  uint64_t depth = (flags & 0x800000u) || (caps2 & 0x200000u) ? std::max<uint64_t>(1, GetLe32(b + 24)) : 1;
  const uint64_t levels = (flags & 0x20000u) ? std::min<uint64_t>(32, std::max<uint64_t>(1, GetLe32(b + 28))) : 1;
  uint64_t total = 0;
  uint64_t w = std::max<uint64_t>(1, width), h = std::max<uint64_t>(1, height);
  for (uint64_t level = 0; level < levels; ++level) {
    total += blockBytes ? ((w + 3) / 4) * ((h + 3) / 4) * blockBytes * depth : w * h * texelBytes * depth;
    w = std::max<uint64_t>(1, w / 2);
    h = std::max<uint64_t>(1, h / 2);
    depth = std::max<uint64_t>(1, depth / 2);
  }
  return total * faces;
}

// What is wrong with the texels a DDS file's head describes: texels of a
// size other than 8, 16, 24 or 32 bits and a cube map short of a face are
// damage (the library reads past its buffers for them), and a file shorter than its head calls for is
// named as cut short, as a PNG is.
std::string DdsDataFault(const void* data, size_t size) {
  const uint8_t* b = static_cast<const uint8_t*>(data);
  if (size < 128 || std::memcmp(b, "DDS ", 4) != 0) return "";
  const uint32_t bits = GetLe32(b + 88);
  if (!(GetLe32(b + 80) & 0x4u) && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    return "damaged (its head gives texels of " + std::to_string(bits) + " bits)";
  // The library reads a cube map as if every face were there.
  const uint32_t caps2 = GetLe32(b + 112);
  if ((caps2 & 0x200u) && (caps2 & 0xFC00u) != 0xFC00u) return "damaged (a cube map without all six faces)";
  const uint64_t held = size - 128;
  // The size of the first level the head may give, which the library takes
  // as it stands.
  uint64_t needed = (GetLe32(b + 8) & 0x80000u) ? GetLe32(b + 20) : 0;
  needed = std::max(needed, DdsTexelBytes(b));
  if (needed == 0 || held >= needed) return "";
  return "cut short (its head calls for " + std::to_string(needed) + " bytes of texels, it holds " +
         std::to_string(held) + ")";
}

// The library's decode of the bytes, of the type.
bool Decode(const void* data, size_t size, ILenum type, DecodedImage& out) {
  if (size > 0xFFFFFFFFu) return false;
  ILuint image = 0;
  ilGenImages(1, &image);
  ilBindImage(image);
  bool ok = ilLoadL(type, data, static_cast<ILuint>(size)) == IL_TRUE;
  if (ok) ok = CopyBoundImage(image, out);
  ilDeleteImages(1, &image);
  while (ilGetError() != IL_NO_ERROR) {
  }
  return ok;
}

}  // namespace

void Image_Init() {
  static bool started = false;
  if (started) return;
  started = true;
  ilInit();
  ilEnable(IL_CONV_PAL);
  ilClearColour(0.0f, 0.0f, 0.0f, 1.0f);
  ilEnable(IL_ORIGIN_SET);
  ilOriginFunc(IL_ORIGIN_UPPER_LEFT);
}

bool Image_DecodeMemory(const void* data, size_t size, const std::string& name, DecodedImage& out,
                        std::string* why) {
  out = DecodedImage();
  std::string fault = !data || size == 0 ? "empty" : HasExtension(name, ".png") ? PngFault(data, size) : "";
  if (fault.empty() && HasExtension(name, ".pvr")) {
    fault = DecodePvr(data, size, out) ? "" : "damaged (it does not decode)";
  } else if (fault.empty()) {
    const ILenum type = PictureType(data, size, name);
    fault = SizeFault(data, size, type);
    if (fault.empty() && type == IL_DDS) fault = DdsDataFault(data, size);
    if (fault.empty()) fault = Decode(data, size, type, out) ? "" : "damaged (it does not decode)";
  }
  if (why) *why = fault;
  return fault.empty();
}

bool Image_DecodeFile(const std::string& path, DecodedImage& out, std::string* why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (why) *why = "missing or unreadable";
    return false;
  }
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    if (why) *why = "unreadable";
    return false;
  }
  return Image_DecodeMemory(bytes.data(), bytes.size(), path, out, why);
}
