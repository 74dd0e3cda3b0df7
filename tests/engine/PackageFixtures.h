#pragma once
// Small helpers for the engine file tests: file contents that do not
// compress, packages built from (name, bytes) pairs, the day's log, names
// for parameterised cases.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "TestRoot.h"
#include "engine/ZyFileName.h"
#include "engine/ZyPackage.h"

namespace pkgtest {

constexpr uint32_t kMiB2 = 2 * 1024 * 1024;

// Deterministic bytes that zlib cannot shrink.
inline std::string Noise(size_t n, uint32_t seed) {
  std::string out(n, '\0');
  uint32_t x = seed * 2654435761u + 1;
  for (size_t i = 0; i < n; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    out[i] = static_cast<char>(x);
  }
  return out;
}

// Writes the files below folder and adds each by its relative name, with the
// working folder at folder so stored names are the relative names.
inline int AddFiles(CZyPackage& package, const std::string& folder,
                    const std::vector<std::pair<std::string, std::string>>& files) {
  char previous[4096];
  if (!getcwd(previous, sizeof previous)) return -1;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (chdir(folder.c_str()) != 0) return -1;
  int rc = 0;
  for (const auto& [name, bytes] : files) {
    testsupport::WriteFile(folder + "/" + name, bytes);
    rc = package.AddFile(name.c_str());
    if (rc != 0) break;
  }
  if (chdir(previous) != 0) return -1;
  return rc;
}

// A package "<app folder>/<base>.zpi/.zpd" with the given files, closed.
inline bool MakePackage(const std::string& base, const std::vector<std::pair<std::string, std::string>>& files) {
  CZyPackage package;
  if (package.Create(base.c_str()) != 0) return false;
  if (AddFiles(package, testsupport::RootDir() + "/src", files) != 0) return false;
  return package.Close() == 0;
}

// Test names for parameters with a "what" text: its letters and digits.
template <class Param>
std::string WhatName(const ::testing::TestParamInfo<Param>& info) {
  std::string name;
  for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

// The day's engine log in the documents folder.
inline std::string TodaysLog() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char name[64];
  std::snprintf(name, sizeof name, "/K5_%d_%d_%d.log", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  return testsupport::ReadFile(testsupport::DocDir() + name);
}

inline std::string LoadAll(CZyPackage& package, const std::string& name) {
  uint32_t size = 0;
  if (!package.CheckFile(name.c_str(), &size)) return "<missing>";
  std::string out(size, '\0');
  if (package.Load(name.c_str(), out.data(), size) != 0) return "<failed>";
  out.resize(size);
  return out;
}

}  // namespace pkgtest
