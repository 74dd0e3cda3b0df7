#include "app/StartupFiles.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

#include "core/GlobalData.h"
#include "core/MultLangController.h"
#include "engine/AniFile.h"
#include "engine/TextFileCheck.h"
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

std::string BundlePath(const std::string& name) { return platform::BundleDir() + "/" + name; }

// Reads a text file of the bundle whole; "" when sound, else what is wrong.
std::string ReadText(const std::string& name, std::string& text) { return TextFileFault(BundlePath(name), text); }

std::string Fault(const std::string& name, const std::string& what) { return what.empty() ? "" : name + ": " + what; }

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

// The client's settings: the file whole, every key the client needs in it
// or in the documents folder's copy (a file cut at a line end reads as sound
// text and drops the keys after the cut), and the cipher key in force.
std::string CheckSettings() {
  const std::string name = "ini/client.ini";
  std::string text;
  const std::string what = ReadText(name, text);
  if (!what.empty()) return Fault(name, what);
  const std::string missing = GetClientSettings().MissingKey();
  if (!missing.empty()) return Fault(name, "cut short or damaged (no " + missing + ", which the client needs)");
  const std::string key = GetClientSettings().GetString("net", "CryptKey");
  bool printable = key.size() == kCipherKeyLength;
  for (char c : key) printable = printable && c >= 0x20 && c < 0x7F;
  if (!printable) return Fault(name, "[net] CryptKey is not 17 printable characters: no login is possible");
  return "";
}

// The font list: one line, the face every caption is drawn in and its size.
// The face itself is read whole when the engine opens it.
std::string CheckFontList() {
  const std::string name = "ini/font.ini";
  std::string text;
  const std::string what = ReadText(name, text);
  if (!what.empty()) return Fault(name, what);
  std::istringstream words(text);
  std::string face;
  long size = 0;
  std::string more;
  if (!(words >> face >> size) || size <= 0 || words >> more) return Fault(name, "damaged (not a face and its size)");
  return "";
}

// The bundle names its files in printable ASCII; other bytes in a name
// are damage.
bool IsPlainName(const std::string& name) {
  return std::all_of(name.begin(), name.end(), [](char c) { return c > 0x20 && c < 0x7F; });
}

// An .ani file whole, as the engine reads it: "" when sound.
std::string CheckAniFile(const std::string& name, std::string& text) {
  const std::string what = ReadText(name, text);
  if (!what.empty()) return Fault(name, what);
  CAniFile parsed;
  if (!parsed.Parse(text.data(), text.size(), name.c_str())) return Fault(name, parsed.Fault());
  return "";
}

}  // namespace

std::string CheckFramePictures() {
  // Each picture once, with the first image that names it.
  struct NamedBy {
    std::string ani;
    std::string image;
  };
  std::map<std::string, NamedBy> pictures;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::recursive_directory_iterator it(BundlePath("ani"), ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".ani") files.push_back(it->path());
  std::sort(files.begin(), files.end());
  const std::string bundle = platform::BundleDir() + "/";
  for (const std::filesystem::path& file : files) {
    const std::string aniName = file.string().substr(bundle.size());
    std::string text;
    const std::string fault = CheckAniFile(aniName, text);
    if (!fault.empty()) return fault;
    for (const AniSection& section : ReadAniSections(text))
      for (const std::string& picture : section.frames)
        if (!picture.empty()) pictures.emplace(picture, NamedBy{aniName, section.name});
  }
  const std::string documents = BundlePath("../Documents/");
  for (const auto& [picture, namedBy] : pictures) {
    if (std::filesystem::is_regular_file(BundlePath(picture), ec) ||
        std::filesystem::is_regular_file(documents + picture, ec) || ZyFCheck(picture.c_str(), FILETYPE_ANY) != 0)
      continue;
    // Bytes overwritten inside a name can read as text: the name is then
    // the animation file's damage, and its bytes are not repeated.
    const std::string image = IsPlainName(namedBy.image) ? " [" + namedBy.image + "]" : "";
    if (!IsPlainName(picture))
      return Fault(namedBy.ani, "damaged (an image" + image + " names a picture in bytes no file name has)");
    // A folder where the picture should be is the picture's fault, whatever
    // the packages hold.
    if (std::filesystem::is_directory(BundlePath(picture), ec))
      return Fault(picture, "a folder stands where the file should be (" + namedBy.ani + image + " names it)");
    std::string list;
    std::string text;
    if (ReadText("ini/package.ini", text).empty()) {
      std::istringstream words(text);
      for (std::string word; words >> word;) list += (list.empty() ? "" : ", ") + word;
    }
    return Fault("ini/package.ini", "no file and none of its packages (" + list + ") holds " + picture + ", which " +
                                        namedBy.ani + image + " names");
  }
  return "";
}

std::string CheckStartupFiles(int screenWidth) {
  std::string fault = CheckSettings();
  if (fault.empty()) fault = CheckLanguages();
  if (fault.empty()) fault = CheckFontList();
  if (fault.empty()) fault = CheckLayout(screenWidth);
  if (fault.empty()) fault = CheckFrames(screenWidth);
  if (fault.empty()) fault = CheckPackageList();
  return fault;
}

}  // namespace app
