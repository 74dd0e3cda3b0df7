#include "engine/ImageDecode.h"

#include <GLES/gl.h>
#include <IL/il.h>
#include <strings.h>

#include <fstream>
#include <iterator>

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

// The library's decode of the bytes, typed by the name's extension.
bool Decode(const void* data, size_t size, const std::string& name, DecodedImage& out) {
  if (HasExtension(name, ".pvr")) return DecodePvr(data, size, out);
  if (size > 0xFFFFFFFFu) return false;
  Image_Init();
  ILuint image = 0;
  ilGenImages(1, &image);
  ilBindImage(image);
  const ILenum type = ilTypeFromExt(name.c_str());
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
  if (fault.empty()) fault = Decode(data, size, name, out) ? "" : "damaged (it does not decode)";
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
