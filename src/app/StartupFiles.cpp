#include "app/StartupFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "core/GlobalData.h"
#include "core/MultLangController.h"
#include "engine/ZyFileSystem.h"
#include "platform/CIniFile.h"
#include "platform/ClientSettings.h"
#include "platform/Paths.h"

namespace app {
namespace {

// The texts the first screen cannot be read without: the account box's two
// labels and the words of a request that timed out.
const int kRequiredTexts[] = {13400001, 13400002, 57000990};
// The account box's layout: its frame and its enter button.
const char* const kRequiredSections[] = {"134-1001", "134-1011"};
constexpr size_t kCipherKeyLength = 17;
constexpr uint32_t kMaxFonts = 64;
constexpr uint16_t kMaxTables = 512;

std::string BundlePath(const std::string& name) { return platform::BundleDir() + "/" + name; }

bool IsUtf8Text(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    if (c == 0) return false;
    if (c >= 0x80) {
      if ((c & 0xE0) == 0xC0) extra = 1;
      else if ((c & 0xF0) == 0xE0) extra = 2;
      else if ((c & 0xF8) == 0xF0) extra = 3;
      else return false;
    }
    if (i + extra >= text.size()) return false;
    for (size_t k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

// Reads a text file of the bundle whole: the bundle writes each as UTF-8
// lines, every one ended, so a file cut inside a line or holding bytes no
// text has is refused. "" when sound, else what is wrong.
bool IsFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

constexpr char kFolderInPlace[] = "a folder stands where the file should be";

std::string ReadText(const std::string& name, std::string& text) {
  if (IsFolder(BundlePath(name))) return kFolderInPlace;
  std::ifstream in(BundlePath(name), std::ios::binary);
  if (!in) return "missing or unreadable";
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  if (text.empty()) return "empty";
  if (!IsUtf8Text(text)) return "damaged (bytes that are no UTF-8 text)";
  if (text.back() != '\n') return "cut short (its last line has no end)";
  return "";
}

std::string Fault(const std::string& name, const std::string& what) { return what.empty() ? "" : name + ": " + what; }

uint32_t Be32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}
uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

bool ReadAt(std::ifstream& in, uint64_t offset, uint8_t* out, size_t n) {
  in.clear();
  in.seekg(static_cast<std::streamoff>(offset));
  return static_cast<bool>(in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n)));
}

// One face's table directory: each table lies inside the file and the
// character map is there.
std::string CheckFace(std::ifstream& in, uint64_t offset, uint64_t size) {
  uint8_t head[12];
  if (!ReadAt(in, offset, head, sizeof head)) return "cut short (a face's header is missing)";
  const uint32_t version = Be32(head);
  if (version != 0x00010000u && version != 0x74727565u /* true */ && version != 0x4F54544Fu /* OTTO */)
    return "damaged (a face's header is no font header)";
  const uint16_t tables = Be16(head + 4);
  if (tables == 0 || tables > kMaxTables) return "damaged (a face's table count)";
  std::vector<uint8_t> records(static_cast<size_t>(tables) * 16);
  if (!ReadAt(in, offset + sizeof head, records.data(), records.size())) return "cut short (a face's tables are missing)";
  bool cmap = false;
  for (uint16_t t = 0; t < tables; ++t) {
    const uint8_t* r = &records[static_cast<size_t>(t) * 16];
    if (uint64_t{Be32(r + 8)} + Be32(r + 12) > size) return "cut short (a table lies beyond its end)";
    cmap = cmap || Be32(r) == 0x636D6170u;  // cmap
  }
  return cmap ? "" : "damaged (a face has no character map)";
}

// The header and table directories of a TrueType font or collection: the
// whole file is several megabytes, which the text renderer reads as it needs.
std::string CheckFont(const std::string& name) {
  const std::string path = BundlePath(name);
  if (IsFolder(path)) return kFolderInPlace;
  struct stat st {};
  std::ifstream in(path, std::ios::binary);
  if (!in || stat(path.c_str(), &st) != 0) return "missing or unreadable";
  const uint64_t size = static_cast<uint64_t>(st.st_size);
  uint8_t head[12];
  if (!ReadAt(in, 0, head, sizeof head)) return "cut short (no font header)";
  if (Be32(head) != 0x74746366u)  // ttcf: one face
    return CheckFace(in, 0, size);
  const uint32_t faces = Be32(head + 8);
  if (faces == 0 || faces > kMaxFonts) return "damaged (the collection's face count)";
  std::vector<uint8_t> offsets(static_cast<size_t>(faces) * 4);
  if (!ReadAt(in, sizeof head, offsets.data(), offsets.size())) return "cut short (the collection's face list)";
  for (uint32_t f = 0; f < faces; ++f) {
    const std::string fault = CheckFace(in, Be32(&offsets[static_cast<size_t>(f) * 4]), size);
    if (!fault.empty()) return fault;
  }
  return "";
}

// The language list, and the chosen language's file with the first screen's
// texts. The chosen language is the settings' (as the game object picks it).
std::string CheckLanguages() {
  const std::string list = "ini/languagelst.ini";
  std::string text;
  std::string what = ReadText(list, text);
  if (!what.empty()) return Fault(list, what);
  CIniFile ini;
  if (!ini.ReadFile(BundlePath(list))) return Fault(list, "damaged (" + ini.GetLastError() + ")");
  Vela_GLOBAL_DATA::LoadSysSetting();
  const int chosen = Vela_GLOBAL_DATA::s_SysSetting.SysLanguage;
  if (chosen < 0 || chosen >= ini.GetValueI("total", "LanguageCount"))
    return Fault(list, "no language " + std::to_string(chosen) + " (the settings' SysLanguage)");
  const std::string file = ini.GetValue("Lang" + std::to_string(chosen), "iniFileName");
  if (file.empty() || file.find('/') != std::string::npos)
    return Fault(list, "no file for language " + std::to_string(chosen));
  const std::string name = "ini/" + file;
  what = ReadText(name, text);
  if (!what.empty()) return Fault(name, what);
  std::istringstream lines(text);
  std::map<int, std::string> strings;
  IMultLangController::ReadStringLines(lines, strings);
  for (int id : kRequiredTexts)
    if (strings.find(id) == strings.end()) return Fault(name, "damaged (no text " + std::to_string(id) + ")");
  return "";
}

std::string CheckLayout(int screenWidth) {
  const std::string name = screenWidth == 1024 ? "ini/gui_hd.ini" : "ini/gui.ini";
  std::string text;
  const std::string what = ReadText(name, text);
  if (!what.empty()) return Fault(name, what);
  for (const char* section : kRequiredSections)
    if (text.find("[" + std::string(section) + "]") == std::string::npos)
      return Fault(name, std::string("damaged (no section [") + section + "])");
  return "";
}

// An .ani file's sections: each image's name and the pictures of its
// frames, as many as its FrameAmount says (a missing one stays empty).
struct AniSection {
  std::string name;
  std::vector<std::string> frames;
};

std::vector<AniSection> ReadAniSections(const std::string& text) {
  std::vector<AniSection> sections;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      sections.push_back({line.substr(1, line.find(']') - 1), {}});
      continue;
    }
    const size_t eq = line.find('=');
    if (sections.empty() || eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    const std::string value = line.substr(eq + 1);
    std::vector<std::string>& frames = sections.back().frames;
    if (key == "FrameAmount") {
      const long amount = std::strtol(value.c_str(), nullptr, 10);
      if (amount > 0 && amount <= 4096) frames.resize(static_cast<size_t>(amount));
    } else if (key.rfind("Frame", 0) == 0 && key.size() > 5 && std::isdigit(static_cast<unsigned char>(key[5]))) {
      const long k = std::strtol(key.c_str() + 5, nullptr, 10);
      if (k >= 0 && static_cast<size_t>(k) < frames.size()) frames[static_cast<size_t>(k)] = value.substr(0, value.find(','));
    }
  }
  return sections;
}

// The images the screen's layout names (its "Ani", "layerani", "titleAni",
// ... keys; "ani@WxH" asks for a size).
std::vector<std::string> LayoutImageNames(const std::string& layout) {
  std::vector<std::string> names;
  std::istringstream lines(layout);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos || line[0] == ';' || line[0] == '[') continue;
    std::string key = line.substr(0, eq);
    while (!key.empty() && std::isdigit(static_cast<unsigned char>(key.back()))) key.pop_back();
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (key.size() < 3 || key.compare(key.size() - 3, 3, "ani") != 0) continue;
    std::string name = line.substr(eq + 1, line.find('@', eq) == std::string::npos ? std::string::npos
                                                                                     : line.find('@', eq) - eq - 1);
    while (!name.empty() && (name.back() == '\r' || name.back() == ' ')) name.pop_back();
    if (!name.empty()) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// The interface images: every image the screen's layout names is a section
// with all its frames, so a file cut at a line end (which reads as sound
// text) is caught by what it lost.
std::string CheckFrames(int screenWidth) {
  const std::string name = "ani/ui.ani";
  std::string text;
  std::string what = ReadText(name, text);
  if (!what.empty()) return Fault(name, what);
  std::map<std::string, std::vector<std::string>> images;
  for (AniSection& section : ReadAniSections(text)) {
    for (size_t k = 0; k < section.frames.size(); ++k) {
      if (section.frames[k].empty())
        return Fault(name, "cut short or damaged (image [" + section.name + "] lacks frame " + std::to_string(k) + ")");
    }
    images[section.name] = std::move(section.frames);
  }
  if (images.empty()) return Fault(name, "damaged (no frame section)");
  std::string layout;
  what = ReadText(screenWidth == 1024 ? "ini/gui_hd.ini" : "ini/gui.ini", layout);
  if (!what.empty()) return "";  // the layout's own check says what is wrong
  for (const std::string& image : LayoutImageNames(layout)) {
    auto it = images.find(image);
    if (it == images.end()) return Fault(name, "cut short or damaged (no image [" + image + "], which the layout names)");
    if (it->second.empty()) return Fault(name, "cut short or damaged (image [" + image + "] has no frames)");
  }
  return "";
}

// The list itself; the engine opens the packages it names and tells which
// cannot be read.
std::string CheckPackageList() {
  const std::string name = "ini/package.ini";
  std::string text;
  return Fault(name, ReadText(name, text));
}

std::string CheckCipherKey() {
  const std::string name = "ini/client.ini";
  std::string text;
  const std::string what = ReadText(name, text);
  if (!what.empty()) return Fault(name, what);
  // The documents folder's copy may override the key; the one in force counts.
  const std::string key = GetClientSettings().GetString("net", "CryptKey");
  bool printable = key.size() == kCipherKeyLength;
  for (char c : key) printable = printable && c >= 0x20 && c < 0x7F;
  if (!printable) return Fault(name, "[net] CryptKey is not 17 printable characters: no login is possible");
  return "";
}

}  // namespace

std::string CheckFramePictures() {
  // Each picture once, with the first image that names it.
  std::map<std::string, std::string> pictures;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::recursive_directory_iterator it(BundlePath("ani"), ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".ani") files.push_back(it->path());
  std::sort(files.begin(), files.end());
  const std::string bundle = platform::BundleDir() + "/";
  for (const std::filesystem::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string aniName = file.string().substr(bundle.size());
    for (const AniSection& section : ReadAniSections(text.str()))
      for (const std::string& picture : section.frames)
        if (!picture.empty()) pictures.emplace(picture, aniName + " [" + section.name + "]");
  }
  const std::string documents = BundlePath("../Documents/");
  for (const auto& [picture, namedBy] : pictures) {
    if (std::filesystem::is_regular_file(BundlePath(picture), ec) ||
        std::filesystem::is_regular_file(documents + picture, ec) || ZyFCheck(picture.c_str(), FILETYPE_ANY) != 0)
      continue;
    std::string list;
    std::string text;
    if (ReadText("ini/package.ini", text).empty()) {
      std::istringstream words(text);
      for (std::string word; words >> word;) list += (list.empty() ? "" : ", ") + word;
    }
    return Fault("ini/package.ini", "no file and none of its packages (" + list + ") holds " + picture + ", which " +
                                        namedBy + " names");
  }
  return "";
}

std::string CheckStartupFiles(int screenWidth) {
  std::string fault = CheckCipherKey();
  if (fault.empty()) fault = CheckLanguages();
  if (fault.empty()) fault = Fault("fonts/simsun.ttc", CheckFont("fonts/simsun.ttc"));
  if (fault.empty()) fault = CheckLayout(screenWidth);
  if (fault.empty()) fault = CheckFrames(screenWidth);
  if (fault.empty()) fault = CheckPackageList();
  return fault;
}

}  // namespace app
