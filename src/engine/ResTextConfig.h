#pragma once
// The resource database's plain-text configuration files: which resources
// load at once ("ini/immediate.ini"), action transition times
// ("ini/actiontransition.ini"), detail meshes ("ini/MeshLod.ini") and the
// motions loaded with buffering ("ini/BufferMotion.ini"). Every file is
// optional; a missing one loads nothing. Each reader has a form over text so
// that the parsing can be exercised without files.
#include <cstdint>
#include <map>
#include <set>
#include <string>

struct DETAIL_INFO {
  uint32_t dwValue[3] = {};
};

class CResTextConfig {
 public:
  // The files are looked for in the resource folder (the bundle).
  void LoadImmediateIni(const std::string& folder);
  void DestroyImmediateIni() { m_mapImmediate.clear(); }
  void CreateActionTransitionInfo(const std::string& folder);
  void CreateDetailMeshRes(const std::string& folder);
  void CreateMotionBufferInfo(const std::string& folder);

  // Words separated by white space; "[name]" opens a section, ";word" is
  // skipped, signed 64-bit decimals join the current section.
  void ParseImmediate(const std::string& text);
  // "[action]", "Count=n", then n pairs "Trans<k>=<target>", "Time<k>=<ms>".
  // A section that fails to read is dropped with "error data: %s of %s" and
  // ends the reading; path only names the file in that line.
  void ParseActionTransition(const std::string& text, const std::string& path);
  // Lines "%u %u %u %u": key, then three values.
  void ParseDetailMesh(const std::string& text);
  // Every word is a motion file name.
  void ParseMotionBuffer(const std::string& text);

  // False for a null or unknown section.
  bool IsImmediate(const char* section, int64_t id) const;
  // Milliseconds, 0 when the pair was never given.
  uint32_t GetActionTransitionTime(uint32_t from, uint32_t to) const;
  const DETAIL_INFO* GetDetailMesh(uint32_t key) const;
  bool IsBufferMotion(const char* file) const;

  void Destroy();

 private:
  std::map<std::string, std::set<int64_t>> m_mapImmediate;
  std::map<uint32_t, std::map<uint32_t, uint32_t>> m_mapActionTransition;
  std::map<uint32_t, DETAIL_INFO> m_mapDetailMesh;
  std::set<std::string> m_setBufferMotion;
};
