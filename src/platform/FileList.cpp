/*
 * Writes, reads and checks lists of files with their sizes and CRC-32 sums. Checking runs from
 * CheckInstalledFiles through CheckListedFiles, which reads and parses a list, then compares each
 * entry with the disk and stops at the first fault. Updating parses the old list, measures the
 * named files again and writes the whole list anew. Functions that return a string report a fault
 * in it, and an empty one means success, so callers pass the text up and add only the file's name.
 */
#include "platform/FileList.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/AtomicWrite.h"
#include "platform/Paths.h"

namespace platform {

const char kBundleFileList[] = "files.lst";
const char kUpdateFileList[] = "update.lst";

namespace {

// The leading # makes ParseFileList skip this line, yet its bytes still count towards the closing
// check sum.
const char kHead[] = "# Every file of this folder: CRC-32, size in bytes, name. Checked at every start.\n";
constexpr size_t kReadChunk = 256 * 1024;

// Continues a running sum: start with 0 and pass each result to the next call, as MeasureFile does
// chunk by chunk.
uint32_t Crc(uint32_t crc, const void* bytes, size_t size) {
  return static_cast<uint32_t>(crc32_z(crc, static_cast<const Bytef*>(bytes), size));
}

// A plain relative name: what the bundle step writes, and nothing that
// leaves the folder or names a device.
bool IsPlainRelativeName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  // A line break inside a name would split its row when the list is read back.
  if (!std::all_of(name.begin(), name.end(), [](char c) { return c > 0x20 && c != 0x7F; })) return false;
  size_t start = 0;
  // Takes one segment a turn: "a/b" yields "a" and "b", while "a//b" yields an empty second
  // segment and is refused.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string segment = name.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

// Takes just the form Hex32 writes, eight lowercase digits: "0000001f" gives 31, "1f" and
// "0000001F" are refused.
bool ReadHex32(const std::string& text, uint32_t& out) {
  if (text.size() != 8) return false;
  out = 0;
  for (char c : text) {
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return false;
    out = out << 4 | static_cast<uint32_t>(digit);
  }
  return true;
}

bool ReadCount(const std::string& text, uint64_t& out) {
  // Fifteen digits stay below 10^15, so the sum cannot overflow 64 bits. Leading zeros are
  // refused, but "0" itself passes.
  if (text.empty() || text.size() > 15 || (text.size() > 1 && text[0] == '0')) return false;
  out = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    out = out * 10 + static_cast<uint64_t>(c - '0');
  }
  return true;
}

std::string Hex32(uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08x", value);
  return text;
}

std::string LineFault(size_t line, const std::string& what) {
  return "damaged (line " + std::to_string(line) + ": " + what + ")";
}

// The list file itself: "" with its text, else what is wrong with it.
std::string ReadList(const std::string& path, std::string& text) {
  struct stat st {};
  // ENOTDIR means that a parent in the path is not a folder, so the file cannot be there either.
  // CheckListedFiles compares with the exact word "missing".
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? "missing" : "unreadable";
  if (S_ISDIR(st.st_mode)) return "a folder stands where the file should be";
  if (!S_ISREG(st.st_mode)) return "damaged (not a plain file)";
  std::ifstream in(path, std::ios::binary);
  if (!in) return "unreadable";
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return "";
}

}  // namespace

// After a fault, files may hold the rows read so far; use them only when the result is empty.
std::string ParseFileList(const std::string& text, std::vector<ListedFile>& files) {
  files.clear();
  if (text.empty()) return "empty";
  size_t at = 0;
  size_t line = 0;
  while (at < text.size()) {
    ++line;
    const size_t end = text.find('\n', at);
    if (end == std::string::npos) return "cut short (its last line has no end)";
    const std::string row = text.substr(at, end - at);
    // Where this row begins: the closing line's sum covers the bytes before it, comments and line
    // ends included.
    const size_t start = at;
    at = end + 1;
    if (row.empty() || row[0] == '#') continue;
    // No file row can be taken for this one, since those start with eight hex digits. In "end 2
    // 0000001f" the blank is at 5, so the count is "2" and the sum follows from 6.
    if (row.rfind("end ", 0) == 0) {
      const size_t blank = row.find(' ', 4);
      uint64_t count = 0;
      uint32_t crc = 0;
      if (blank == std::string::npos || !ReadCount(row.substr(4, blank - 4), count) ||
          !ReadHex32(row.substr(blank + 1), crc))
        return LineFault(line, "not a closing line");
      if (count != files.size())
        return LineFault(line, "it closes " + std::to_string(count) + " files, the list holds " +
                                   std::to_string(files.size()));
      if (crc != Crc(0, text.data(), start)) return LineFault(line, "the list's lines fail their check sum");
      if (at != text.size()) return LineFault(line + 1, "a line after the closing one");
      return "";
    }
    // In "0000001f 12 a/b.png" the blanks are at 8 and 11, giving the size "12" and the name from
    // 12 on. With fewer than two blanks, second is npos and the test below ends before any substr.
    const size_t first = row.find(' ');
    const size_t second = first == std::string::npos ? first : row.find(' ', first + 1);
    ListedFile file;
    if (second == std::string::npos || !ReadHex32(row.substr(0, first), file.crc) ||
        !ReadCount(row.substr(first + 1, second - first - 1), file.size))
      return LineFault(line, "not a check sum, a size and a name");
    file.name = row.substr(second + 1);
    if (!IsPlainRelativeName(file.name)) return LineFault(line, "not a plain name within the folder");
    files.push_back(std::move(file));
  }
  return "cut short (no closing line)";
}

std::string FileListText(std::vector<ListedFile> files) {
  std::sort(files.begin(), files.end(), [](const ListedFile& a, const ListedFile& b) { return a.name < b.name; });
  std::string text = kHead;
  for (const ListedFile& file : files)
    text += Hex32(file.crc) + " " + std::to_string(file.size) + " " + file.name + "\n";
  // The sum is taken over text, which does not yet hold the closing line; ParseFileList stops at
  // the same byte. Without files the list still closes, with "end 0" and a sum.
  return text + "end " + std::to_string(files.size()) + " " + Hex32(Crc(0, text.data(), text.size())) + "\n";
}

std::string MeasureFile(const std::string& path, ListedFile& measured) {
  measured.size = 0;
  measured.crc = 0;
  // Not blocking: a pipe where a file should be must not hold start-up.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? "missing" : "unreadable";
  // Closes the descriptor on every way out below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  // Asks about the opened descriptor, not the path, so the type checked belongs to the very file
  // that is read.
  if (::fstat(fd, &st) != 0) return "unreadable";
  if (S_ISDIR(st.st_mode)) return "a folder stands where the file should be";
  if (!S_ISREG(st.st_mode)) return "damaged (not a plain file)";
  std::vector<unsigned char> buffer(kReadChunk);
  uint32_t crc = Crc(0, nullptr, 0);
  uint64_t size = 0;
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    // A signal interrupted the read before any bytes came; try again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return "unreadable";
    if (n == 0) break;
    crc = Crc(crc, buffer.data(), static_cast<size_t>(n));
    size += static_cast<uint64_t>(n);
  }
  measured.size = size;
  measured.crc = crc;
  return "";
}

std::string ListedFileFault(const std::string& path, const ListedFile& entry) {
  struct stat st {};
  // The size first: a file cut short or grown is told without reading it.
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) != entry.size) {
    const std::string sizes = std::to_string(st.st_size) + " of its " + std::to_string(entry.size) + " bytes";
    return static_cast<uint64_t>(st.st_size) < entry.size ? "cut short (" + sizes + ")" : "damaged (" + sizes + ")";
  }
  ListedFile measured;
  const std::string fault = MeasureFile(path, measured);
  if (!fault.empty()) return fault;
  // The size is compared again because the file may have changed between the stat above and the
  // reading.
  if (measured.size < entry.size)
    return "cut short (" + std::to_string(measured.size) + " of its " + std::to_string(entry.size) + " bytes)";
  if (measured.size != entry.size || measured.crc != entry.crc) return "damaged (its bytes fail their check sum)";
  return "";
}

std::string CheckListedFiles(const std::string& folder, const char* listName, const std::string& shown,
                             bool required) {
  std::string text;
  std::string fault = ReadList(folder + "/" + listName, text);
  // Only absence is excused: an optional list that exists but is damaged or unreadable is still a
  // fault.
  if (fault == "missing" && !required) return "";
  std::vector<ListedFile> files;
  if (fault.empty()) fault = ParseFileList(text, files);
  if (!fault.empty()) return shown + listName + ": " + fault;
  for (const ListedFile& file : files) {
    fault = ListedFileFault(folder + "/" + file.name, file);
    if (!fault.empty()) return shown + file.name + ": " + fault;
  }
  return "";
}

std::string CheckInstalledFiles() {
  std::string fault = CheckListedFiles(BundleDir(), kBundleFileList, "", true);
  // Reached only when the bundle has no fault, so a single line comes back.
  if (fault.empty()) fault = CheckListedFiles(DocumentsDir(), kUpdateFileList, "Documents/", false);
  return fault;
}

bool UpdateFileList(const std::string& folder, const char* listName, const std::vector<std::string>& names,
                    bool forget, std::string& error) {
  std::map<std::string, ListedFile> byName;
  std::string text;
  std::vector<ListedFile> files;
  // Both steps must succeed; otherwise byName stays empty and the new list holds only what names
  // adds.
  if (ReadList(folder + "/" + listName, text).empty() && ParseFileList(text, files).empty())
    for (ListedFile& file : files) byName[file.name] = std::move(file);
  for (const std::string& name : names) {
    // Erased first, so that a name being forgotten, not plain or not measurable drops out, and any
    // other gets a fresh entry instead of its old one.
    byName.erase(name);
    if (forget || !IsPlainRelativeName(name)) continue;
    ListedFile measured;
    if (!MeasureFile(folder + "/" + name, measured).empty()) continue;
    measured.name = name;
    byName[name] = std::move(measured);
  }
  files.clear();
  for (auto& entry : byName) files.push_back(std::move(entry.second));
  if (!WriteFileAtomically(folder + "/" + listName, FileListText(std::move(files)))) {
    error = "cannot write " + folder + "/" + listName;
    return false;
  }
  return true;
}

}  // namespace platform
