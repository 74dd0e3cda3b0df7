#pragma once
// Parsed .ani index files. A section is a title line "[name]", then
// "FrameAmount=n", then "Frame0=entry" ... "Frame<n-1>=entry"; other lines
// outside a section's frame list are ignored. Files are read from the
// documents folder, then the bundle (never from packages), parsed once and
// cached by the lower-cased hash of their name.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The frame entries of one section, in order: a picture name, optionally
// ",x,y,w,h" (a sub-rectangle in texels) and ",maskPicture".
struct AniIndexInfo {
  std::vector<std::string> frames;
};

constexpr int kMaxAniFrames = 64;  // _MAX_FRAME
constexpr size_t kMaxAniEntry = 255;

// Str2ID over the bytes lower-cased (A to Z only).
uint32_t Str2ID_NoCase(const char* text);

class CAniFile {
 public:
  // Opens "<bundle>/../Documents/<name>", else "<bundle>/<name>", and parses
  // it. Any malformed section fails the whole file (logged).
  bool Create(const char* name);
  // Parses the text of a file; name is used in the log lines.
  bool Parse(const char* text, size_t size, const char* name);
  // After a failed Create or Parse: what is wrong with the file, by line,
  // never quoting its bytes.
  const std::string& Fault() const { return m_fault; }

  const AniIndexInfo* Find(const char* section) const;
  size_t SectionCount() const { return m_sections.size(); }

 private:
  std::map<uint32_t, AniIndexInfo> m_sections;  // by Str2ID of the name
  std::string m_name;
  std::string m_fault;
};

class CAniFileMgr {
 public:
  static CAniFileMgr& Instance();

  // The section's entries, parsing and caching the file on first use;
  // null (logged) when the file or the section is missing. A file that
  // fails to open or parse is not cached, so the next request tries again,
  // and is reported as a file fault (FileFault.h).
  const AniIndexInfo* GetAniIndexInfo(const char* file, const char* section);
  void Clear();

 private:
  std::map<uint32_t, std::unique_ptr<CAniFile>> m_files;  // by Str2ID_NoCase of the name
};
