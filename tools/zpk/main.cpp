// zpk: creates and edits .zpi/.zpd packages.
//   zpk create BASE
//   zpk add BASE PATH...          a file, or a folder with everything below it;
//                                 the stored name is PATH as given, normalised
//   zpk list BASE                 one line per file: name, size, block count
//   zpk extract BASE NAME OUTFILE
//   zpk delete BASE NAME
//   zpk repack BASE
// BASE is the package path with or without ".zpi"/".zpd"; its file name is
// stored lower case. The exit status is the package code (0 on success), with
// one line on standard error on failure.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/ZyFileName.h"
#include "engine/ZyPackage.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: zpk create BASE | add BASE PATH... | list BASE | extract BASE NAME OUTFILE |"
               " delete BASE NAME | repack BASE\n");
  return ZY_BAD_NAME;
}

int Fail(const char* what, const std::string& subject, int code, const CZyPackage& package) {
  std::fprintf(stderr, "zpk: %s %s failed with %d%s%s\n", what, subject.c_str(), code,
               package.LastError().empty() ? "" : ": ", package.LastError().c_str());
  return code;
}

// Splits BASE into the folder the package lives in and its name there.
std::string PackageName(const std::string& base) {
  const size_t slash = base.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : base.substr(0, slash));
  SetAppFolderPath(folder.c_str());
  return slash == std::string::npos ? base : base.substr(slash + 1);
}

int Open(CZyPackage& package, const std::string& base, int mode) {
  const int rc = package.Open(PackageName(base).c_str(), mode);
  if (rc != ZY_OK) Fail("open", base, rc, package);
  return rc;
}

int Finish(CZyPackage& package, const std::string& base, int rc) {
  const int closed = package.Close();
  if (rc == ZY_OK && closed != ZY_OK) return Fail("write index of", base, closed, package);
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  const std::string base = argv[2];
  CZyPackage package;

  if (command == "create" && argc == 3) {
    int rc = package.Create(PackageName(base).c_str());
    if (rc != ZY_OK) return Fail("create", base, rc, package);
    rc = package.UpdateIndex();
    if (rc != ZY_OK) return Fail("write index of", base, rc, package);
    return Finish(package, base, ZY_OK);
  }
  if (command == "add" && argc >= 4) {
    // The paths are read as given, from the working folder; only the package
    // location is resolved against BASE.
    if (int rc = Open(package, base, ZY_OPEN_READWRITE)) return rc;
    int rc = ZY_OK;
    for (int i = 3; i < argc && rc == ZY_OK; ++i) {
      rc = package.AddFile(argv[i]);
      if (rc != ZY_OK) Fail("add", argv[i], rc, package);
    }
    return Finish(package, base, rc);
  }
  if (command == "list" && argc == 3) {
    if (int rc = Open(package, base, ZY_OPEN_READ)) return rc;
    for (const auto& [name, info] : package.Files())
      std::printf("%s %u %d\n", name.c_str(), info->fileSize, info->blockCount);
    return ZY_OK;
  }
  if (command == "extract" && argc == 5) {
    if (int rc = Open(package, base, ZY_OPEN_READ)) return rc;
    uint32_t size = 0;
    if (!package.CheckFile(argv[3], &size)) return Fail("extract", argv[3], ZY_NOT_FOUND, package);
    std::vector<char> bytes(size ? size : 1);
    int rc = package.Load(argv[3], bytes.data(), size);
    if (rc != ZY_OK) return Fail("extract", argv[3], rc, package);
    FILE* out = std::fopen(argv[4], "wb");
    bool written = out && std::fwrite(bytes.data(), 1, size, out) == size;
    if (out) written = std::fclose(out) == 0 && written;
    if (!written) return Fail("write", argv[4], ZY_CANNOT_WRITE, package);
    return ZY_OK;
  }
  if (command == "delete" && argc == 4) {
    if (int rc = Open(package, base, ZY_OPEN_READWRITE)) return rc;
    const int rc = package.DelFile(argv[3]);
    if (rc != ZY_OK) Fail("delete", argv[3], rc, package);
    return Finish(package, base, rc);
  }
  if (command == "repack" && argc == 3) {
    if (int rc = Open(package, base, ZY_OPEN_READWRITE)) return rc;
    int progress = 0;
    int rc;
    while ((rc = package.Repack(progress, nullptr)) == ZY_OK) {
    }
    if (rc != ZY_REPACK_DONE) return Fail("repack", base, rc, package);
    return Finish(package, base, ZY_OK);
  }
  return Usage();
}
