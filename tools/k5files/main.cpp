// k5files: writes the engine's other file formats for the bundle build.
//   k5files wdf OUTFILE FOLDER                 WDF package of every file below
//                                              FOLDER, named by its path there
//   k5files dbpack OUTFILE FOLDER [--key N]    resource table pack, likewise
//   k5files strres OUTFILE TEXTFILE [--rotation N]
//                                              packed string table from
//                                              "id=text" lines
//   k5files font INFILE OUTFILE [--byte N]     scrambled (or unscrambled) font
// Keys default to the client settings ("--root DIR": the folder holding App/,
// else the working folder), the values the engine reads them with.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/FontStream.h"
#include "engine/GameDBPack.h"
#include "engine/GameDBPackWriter.h"
#include "engine/StrRes.h"
#include "engine/StrResWriter.h"
#include "engine/WdfWriter.h"
#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: k5files [--root DIR] wdf OUTFILE FOLDER | dbpack OUTFILE FOLDER [--key N] |"
               " strres OUTFILE TEXTFILE [--rotation N] | font INFILE OUTFILE [--byte N]\n");
  return 2;
}

int Fail(const std::string& why) {
  std::fprintf(stderr, "k5files: %s\n", why.c_str());
  return 1;
}

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return static_cast<bool>(in) || in.eof();
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

// Every file below folder, named by its path relative to it, in name order.
bool CollectFiles(const std::string& folder, std::vector<std::pair<std::string, std::string>>& files) {
  std::error_code ec;
  std::vector<std::string> names;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file()) names.push_back(fs::relative(it->path(), folder).generic_string());
  if (ec) return false;
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    std::string bytes;
    if (!ReadFile(folder + "/" + name, bytes)) return false;
    files.emplace_back(name, std::move(bytes));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args;
  std::map<std::string, long long> options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--", 0) == 0) {
      if (i + 1 >= argc) return Usage();
      if (arg == "--root") platform::SetRootDir(argv[++i]);
      else options[arg] = std::strtoll(argv[++i], nullptr, 0);
    } else {
      args.push_back(arg);
    }
  }
  if (args.size() != 3) return Usage();
  const std::string& command = args[0];
  const std::string& out = args[1];
  const std::string& in = args[2];
  auto option = [&options](const char* name, long long fallback) {
    auto it = options.find(name);
    return it == options.end() ? fallback : it->second;
  };

  std::string bytes;
  std::string error;
  if (command == "wdf" || command == "dbpack") {
    std::vector<std::pair<std::string, std::string>> files;
    if (!CollectFiles(in, files)) return Fail("cannot read " + in);
    const bool built = command == "wdf"
                           ? WdfBuild(files, bytes, &error)
                           : GameDBPackBuild(files, static_cast<uint32_t>(option("--key", GameDBPackKey())), bytes,
                                             &error);
    if (!built) return Fail(error);
  } else if (command == "strres") {
    std::string text;
    if (!ReadFile(in, text)) return Fail("cannot read " + in);
    std::map<uint32_t, std::string> texts;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      const size_t eq = line.find('=');
      if (line.empty() || line[0] == ';' || eq == std::string::npos) continue;
      texts[static_cast<uint32_t>(std::strtoll(line.substr(0, eq).c_str(), nullptr, 10))] = line.substr(eq + 1);
    }
    bytes = StrResBuild(texts, static_cast<int>(option("--rotation", StrResRotation())));
  } else if (command == "font") {
    if (!ReadFile(in, bytes)) return Fail("cannot read " + in);
    FontScramble(bytes, static_cast<uint8_t>(option("--byte", FontScrambleByte())));
  } else {
    return Usage();
  }
  if (!WriteFile(out, bytes)) return Fail("cannot write " + out);
  return 0;
}
