// wdfpack: builds a WDF package from the files below a folder, each stored
// under its path relative to that folder ("data/sample/ball0.png"), in name
// order, so the same files always give the same package.
//
//   wdfpack OUTPUT.wdf FOLDER
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/WdfWriter.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s OUTPUT.wdf FOLDER\n", argv[0]);
    return 2;
  }
  const fs::path folder = argv[2];
  std::vector<std::pair<std::string, std::string>> files;
  std::error_code ec;
  for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
      std::fprintf(stderr, "wdfpack: cannot read %s\n", entry.path().c_str());
      return 1;
    }
    files.emplace_back(fs::relative(entry.path(), folder).generic_string(), std::move(bytes));
  }
  if (ec) {
    std::fprintf(stderr, "wdfpack: cannot list %s\n", folder.c_str());
    return 1;
  }
  std::sort(files.begin(), files.end());
  std::string package, error;
  if (!WdfBuild(files, package, &error)) {
    std::fprintf(stderr, "wdfpack: %s\n", error.c_str());
    return 1;
  }
  const std::string out = argv[1];
  const std::string temp = out + ".tmp";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file.write(package.data(), static_cast<std::streamsize>(package.size()));
    if (!file) {
      std::fprintf(stderr, "wdfpack: cannot write %s\n", out.c_str());
      return 1;
    }
  }
  fs::rename(temp, out, ec);
  if (ec) {
    std::fprintf(stderr, "wdfpack: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
