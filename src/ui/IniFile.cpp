/*
 * Parses an INI file into sections and keys made of text pieces, and joins the pieces again to
 * rewrite the file after deletions. Open reads all bytes, and LineReader hands decoded lines to a
 * descent from _ReadIniFile through _ReadOneSect to _ReadOneKey. These share one line of
 * lookahead: the first line that a level does not own stays current in the reader for its caller.
 * ReadString, ReadNum and Delete need a successful Open and work on memory, and deletions reach
 * the disk through Close(false).
 */
#include "ui/IniFile.h"

#include <iconv.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstddef>
#include <utility>

#include "platform/AtomicWrite.h"

namespace {

const char kBlanks[] = " \t";

// Converts a whole text between two character sets. iconv rather than the
// C library's wide conversions: those depend on the process-wide locale,
// which must not be switched while other threads run.
bool ConvertText(const char* to, const char* from, const std::string& in, std::string& out) {
  out.clear();
  if (in.empty()) return true;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  // iconv wants a pointer to non-const input, so it works on a copy.
  std::string src = in;
  char* inPtr = &src[0];
  size_t inLeft = src.size();
  char buf[1024];
  bool ok = true;
  while (inLeft > 0) {
    char* outPtr = buf;
    size_t outLeft = sizeof buf;
    size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    out.append(buf, sizeof buf - outLeft);
    // E2BIG just means that buf is full: iconv has moved inPtr and inLeft on, so the next turn
    // continues there with an empty buffer.
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      ok = false;  // invalid or cut-short input
      break;
    }
  }
  iconv_close(cd);
  return ok;
}

bool ReadWholeFile(FILE* f, std::string& out) {
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  return !std::ferror(f);
}

// A line made only of blanks and line feeds, or whose first other character
// is ";".
bool _isNotes(const std::string& line) {
  size_t i = line.find_first_not_of(" \t\n");
  // The empty line that stands for the end of the text passes as a note too, so a caller has to
  // rule it out separately.
  return i == std::string::npos || line[i] == ';';
}

bool IsBlankOrLineFeed(char c) { return c == ' ' || c == '\t' || c == '\n'; }

void RemoveFinalLineFeed(std::string& s) {
  if (!s.empty() && s.back() == '\n') s.pop_back();
}

}  // namespace

// Hands out the file's lines one at a time, each ending in a single line
// feed (but the last line of a file without one), decoded to UTF-8 when the
// file is UTF-16. An empty result means the end.
class IniFile::LineReader {
 public:
  LineReader(std::string bytes, bool wide) : m_bytes(std::move(bytes)), m_wide(wide) {
    // UTF-16 text starts behind its two-byte mark.
    m_pos = wide ? 2 : 0;
  }

  // IniFile_ReadLine: false at the end or on text that does not decode.
  bool Next() {
    m_line.clear();
    // After a failed decode each further call ends here with an empty line, which stops the
    // parser's loops.
    if (m_failed || m_pos >= m_bytes.size()) return false;
    ++m_lineNo;
    bool lineFeed = m_wide ? NextWide() : NextNarrow();
    if (m_failed) return false;
    if (lineFeed) m_line += '\n';
    return !m_line.empty();
  }

  const std::string& Line() const { return m_line; }
  int LineNo() const { return m_lineNo; }
  bool Failed() const { return m_failed; }

 private:
  bool NextNarrow() {
    size_t lf = m_bytes.find('\n', m_pos);
    size_t end = lf == std::string::npos ? m_bytes.size() : lf;
    m_line.assign(m_bytes, m_pos, end - m_pos);
    // Without a line feed this lands past the last byte, so the next call reports the end.
    m_pos = end + 1;
    while (!m_line.empty() && m_line.back() == '\r') m_line.pop_back();
    return lf != std::string::npos;
  }

  bool NextWide() {
    // Steps by whole two-byte units. A plain byte search would find 0A 00 across the units 0x0A41
    // and 0x4200, stored as 41 0A 00 42, and split the line there.
    size_t p = m_pos;
    while (p + 1 < m_bytes.size() && !(m_bytes[p] == '\n' && m_bytes[p + 1] == '\0')) p += 2;
    bool lineFeed = p + 1 < m_bytes.size();
    size_t end = lineFeed ? p : m_bytes.size();
    std::string units(m_bytes, m_pos, end - m_pos);
    m_pos = lineFeed ? p + 2 : m_bytes.size();
    while (units.size() >= 2 && units[units.size() - 2] == '\r' && units.back() == '\0')
      units.resize(units.size() - 2);
    // An odd byte count means that the file ends in the middle of a unit.
    if (units.size() % 2 != 0 || !ConvertText("UTF-8", "UTF-16LE", units, m_line))
      m_failed = true;
    return lineFeed;
  }

  std::string m_bytes;
  bool m_wide;
  size_t m_pos;
  std::string m_line;
  int m_lineNo = 0;
  bool m_failed = false;
};

// Builds the value digit by digit, letters of either case counting from 10: "7F" in radix 16 is 7
// * 16 + 15 = 127. The target is written after the whole text has passed, so a failure leaves it
// untouched.
bool IniFile_atoi(const char* text, int radix, int32_t* number) {
  if (!text || !number || radix < 2 || radix > 36) return false;
  uint64_t result = 0;
  for (const char* p = text; *p; ++p) {
    int digit;
    if (*p >= '0' && *p <= '9')
      digit = *p - '0';
    else if (*p >= 'A' && *p <= 'Z')
      digit = *p - 'A' + 10;
    else if (*p >= 'a' && *p <= 'z')
      digit = *p - 'a' + 10;
    else
      return false;
    if (digit >= radix) return false;
    result = result * static_cast<uint64_t>(radix) + static_cast<uint64_t>(digit);
    // Checked after each digit, so that the next multiplication, by at most 36, cannot overflow 64
    // bits.
    if (result > INT32_MAX) return false;
  }
  *number = static_cast<int32_t>(result);
  return true;
}

// Leaves the last error alone, so that Open can drop a half-read file and still report why it
// failed.
void IniFile::_Init() {
  m_sections.clear();
  m_path.clear();
  m_wide = false;
  m_initialised = false;
  m_modified = false;
}

// A small formatter of its own: %% a percent sign, %c a character, %s a
// text, %d/%l a decimal and %x an upper-case hex number (negative numbers
// give nothing); any other letter is dropped without taking an argument and
// a final lone percent sign ends the text.
void IniFile::_SetLastErr(int code, const char* format, ...) {
  // Built apart from m_lastErrText, so a %s argument may point into the previous error text.
  std::string text;
  va_list args;
  va_start(args, format);
  for (const char* p = format; *p; ++p) {
    if (*p != '%') {
      text += *p;
      continue;
    }
    ++p;
    if (!*p) break;
    switch (*p) {
      case '%':
        text += '%';
        break;
      case 'c':
      case 'C':
        text += static_cast<char>(va_arg(args, int));
        break;
      case 's':
      case 'S': {
        const char* s = va_arg(args, const char*);
        if (s) text += s;
        break;
      }
      case 'd':
      case 'D':
      case 'l':
      case 'L':
      case 'x':
      case 'X': {
        // Taken before the sign test: a negative number that prints nothing still uses up its
        // argument, and the later ones stay in step.
        int n = va_arg(args, int);
        if (n < 0) break;
        char buf[16];
        if (*p == 'x' || *p == 'X')
          std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(n));
        else
          std::snprintf(buf, sizeof buf, "%d", n);
        text += buf;
        break;
      }
      default:
        break;
    }
  }
  va_end(args);
  m_lastErrCode = code;
  m_lastErrText = text;
}

bool IniFile::Open(const char* path, bool mustExist) {
  // Drops the file loaded before, along with deletions not yet written.
  Close(true);
  if (!path) {
    _SetLastErr(1, "wrong parameter. ");
    return false;
  }
  FILE* f = std::fopen(path, "rb");
  if (!f) {
    if (mustExist) {
      _SetLastErr(3, "no such file: %s. ", path);
      return false;
    }
    // Create only a file that is really missing: one that exists but cannot
    // be read must not be emptied.
    if (errno == ENOENT) f = std::fopen(path, "w+xb");
    if (!f) {
      _SetLastErr(2, "couldn't open file: %s. ", path);
      return false;
    }
  }
  std::string bytes;
  bool readOk = ReadWholeFile(f, bytes);
  std::fclose(f);
  if (!readOk) {
    _SetLastErr(2, "couldn't open file: %s. ", path);
    return false;
  }

  // Remembered beyond the parse, because Close writes the file back in the same encoding.
  m_wide = bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE';
  LineReader in(std::move(bytes), m_wide);
  if (!_ReadIniFile(in)) {
    // Keep the error, forget the part that was read.
    _Init();
    return false;
  }
  // Path and flag are set after the whole parse has succeeded; until then ReadString and Delete
  // refuse with error 6.
  m_path = path;
  m_initialised = true;
  _SetLastErr(0, "success. ");
  return true;
}

void IniFile::_ReadNotes(LineReader& in, std::string& comment) {
  while (in.Next() && _isNotes(in.Line())) comment += in.Line();
}

bool IniFile::_ReadIniFile(LineReader& in) {
  _SectNode head;
  in.Next();
  if (_isNotes(in.Line()) && !in.Line().empty()) {
    // This comment keeps its final line feed, unlike those of sections and keys, so Serialise adds
    // none after it.
    head.comment = in.Line();
    _ReadNotes(in, head.comment);
  }
  // Pushed even when there is no leading comment, because real sections must start at index 1 for
  // FindSection.
  m_sections.push_back(std::move(head));
  // An empty current line means the end of the text or a failed decode, and Failed tells the two
  // apart below. A blank line of the file still holds its line feed.
  while (!in.Line().empty()) {
    _SectNode sect;
    if (!_ReadOneSect(in, sect)) return false;
    m_sections.push_back(std::move(sect));
  }
  if (in.Failed()) {
    _SetLastErr(4, "invalid text at line %d. ", in.LineNo());
    return false;
  }
  return true;
}

// Expects the section's heading as the current line. From "  [ui] ;x" it takes the indent "  ",
// the name "ui", " " as afterName and the comment ";x", then collects keys until the next heading
// or the end.
bool IniFile::_ReadOneSect(LineReader& in, _SectNode& sect) {
  const std::string& line = in.Line();
  size_t open = line.find_first_not_of(kBlanks);
  if (open == std::string::npos || line[open] != '[') {
    _SetLastErr(4, "missing '%c' at line %d. ", '[', in.LineNo());
    return false;
  }
  size_t close = line.find(']', open + 1);
  if (close == std::string::npos) {
    _SetLastErr(4, "missing '%c' at line %d.", ']', in.LineNo());
    return false;
  }
  sect.indent = line.substr(0, open);
  sect.name = line.substr(open + 1, close - open - 1);

  size_t other = line.find_first_not_of(kBlanks, close + 1);
  if (other == std::string::npos) {
    sect.afterName = line.substr(close + 1);
    // The last line of a file may lack its line feed; the one supplied here is taken off again
    // below.
    sect.comment = "\n";
  } else if (line[other] == '\n' || line[other] == ';') {
    sect.afterName = line.substr(close + 1, other - close - 1);
    sect.comment = line.substr(other);
  } else {
    std::string rest = line.substr(other);
    RemoveFinalLineFeed(rest);
    _SetLastErr(4, "unexpected string \"%s\" at line %d. ", rest.c_str(), in.LineNo());
    return false;
  }
  _ReadNotes(in, sect.comment);
  // Serialise puts one line feed after each comment, so the last one is not stored.
  RemoveFinalLineFeed(sect.comment);

  while (!in.Line().empty()) {
    size_t first = in.Line().find_first_not_of(kBlanks);
    // The next heading stays current in the reader, where _ReadIniFile picks it up.
    if (first != std::string::npos && in.Line()[first] == '[') break;
    _KeyNode key;
    if (!_ReadOneKey(in, key)) return false;
    sect.keys.push_back(std::move(key));
  }
  return true;
}

// Cuts the current line into pieces that cover all of it. "size = 12 ;px" gives the name "size",
// the separator " = ", the value "12", " " as postValue and the comment ";px". The note lines
// below it join the comment.
bool IniFile::_ReadOneKey(LineReader& in, _KeyNode& key) {
  const std::string& line = in.Line();
  size_t start = line.find_first_not_of(kBlanks);
  if (start == std::string::npos || line[start] == '=') {
    _SetLastErr(4, "missing Key name at line: %d. ", in.LineNo());
    return false;
  }
  size_t eq = line.find('=', start);
  if (eq == std::string::npos) {
    _SetLastErr(4, "missing '%c' at line: %d. ", '=', in.LineNo());
    return false;
  }
  // The "=" lies beyond start, where a name character stands, so this search has something to
  // find.
  size_t nameEnd = line.find_last_not_of(kBlanks, eq - 1) + 1;
  size_t lineEnd = line.size() - (line.back() == '\n' ? 1 : 0);
  // Skips repeated "=" signs too. With no value it stops at the line feed, which is lineEnd, and
  // the value becomes empty.
  size_t valueStart = line.find_first_not_of(" \t=", nameEnd);
  if (valueStart == std::string::npos || valueStart > lineEnd) valueStart = lineEnd;

  // The comment starts at the first ";" that is not part of a ";;" pair.
  size_t comment = std::string::npos;
  for (size_t j = line.find(';', valueStart); j != std::string::npos; j = line.find(';', j)) {
    if (j + 1 < line.size() && line[j + 1] == ';') {
      // A pair stays in the value as two characters: "a;;b;c" has the value "a;;b" and the comment
      // ";c".
      j += 2;
      continue;
    }
    comment = j;
    break;
  }
  size_t end = comment == std::string::npos ? lineEnd : comment;
  size_t valueEnd = end;
  while (valueEnd > valueStart && IsBlankOrLineFeed(line[valueEnd - 1])) --valueEnd;

  // All pieces must be copied before _ReadNotes runs, because line refers to the reader's buffer
  // and changes with the next line read.
  key.indent = line.substr(0, start);
  key.name = line.substr(start, nameEnd - start);
  key.separator = line.substr(nameEnd, valueStart - nameEnd);
  key.value = line.substr(valueStart, valueEnd - valueStart);
  key.postValue = line.substr(valueEnd, end - valueEnd);
  key.comment = comment == std::string::npos ? "\n" : line.substr(comment);
  _ReadNotes(in, key.comment);
  RemoveFinalLineFeed(key.comment);
  return true;
}

size_t IniFile::FindSection(const char* name) const {
  // Index 0 is the header, which frees 0 to mean "none". After Delete has removed everything the
  // list is empty and the loop does not run.
  for (size_t i = 1; i < m_sections.size(); ++i)
    if (m_sections[i].name == name) return i;
  return 0;
}

bool IniFile::ReadString(const char* section, const char* key, std::string& text) {
  if (!m_initialised) {
    _SetLastErr(6, "file not initialized. ");
    return false;
  }
  if (!section || !key) {
    _SetLastErr(1, "wrong paramter. ");
    return false;
  }
  size_t sect = FindSection(section);
  if (sect == 0) {
    _SetLastErr(7, "no such Section: %c%s%c. ", '[', section, ']');
    return false;
  }
  // Names must match exactly, case included, and the first of several equal keys wins. On failure
  // text keeps its old content.
  for (const _KeyNode& k : m_sections[sect].keys) {
    if (k.name == key) {
      text = k.value;
      _SetLastErr(0, "success. ");
      return true;
    }
  }
  _SetLastErr(8, "no such Key: \"%s\". ", key);
  return false;
}

bool IniFile::ReadNum(const char* section, const char* key, int32_t* number, int radix) {
  if (!number || radix < 2 || radix > 36) {
    _SetLastErr(1, "wrong paramter. ");
    return false;
  }
  std::string text;
  // ReadString has already recorded why it failed, so its error stands.
  if (!ReadString(section, key, text)) return false;
  if (!IniFile_atoi(text.c_str(), radix, number)) {
    _SetLastErr(9, "couldn't convert such string to number: \"%s\", radix: %d. ", text.c_str(),
                radix);
    return false;
  }
  _SetLastErr(0, "success. ");
  return true;
}

// Works on memory and marks the file for Close(false). A missing section or key still returns true
// and shows in the error code alone, 10 or 8; false means that no file is loaded.
bool IniFile::Delete(const char* section, const char* key) {
  if (!m_initialised) {
    _SetLastErr(6, "file not initialized. ");
    return false;
  }
  m_lastErrText.clear();
  if (!section) {
    // The header goes as well, so a later Close(false) writes an empty text.
    m_sections.clear();
    m_modified = true;
    _SetLastErr(0, "success. ");
    return true;
  }
  size_t sect = FindSection(section);
  if (sect == 0) {
    _SetLastErr(10, "%sno such Section: %c%s%c. ", "", '[', section, ']');
    return true;
  }
  if (!key) {
    // The section's keys and note lines go with it.
    m_sections.erase(m_sections.begin() + static_cast<std::ptrdiff_t>(sect));
  } else {
    std::vector<_KeyNode>& keys = m_sections[sect].keys;
    auto it = keys.begin();
    while (it != keys.end() && it->name != key) ++it;
    if (it == keys.end()) {
      _SetLastErr(8, "%sno such Key: \"%s\". ", "", key);
      return true;
    }
    // Also removes the note lines below the key, as they are part of its comment, even when they
    // read like a heading for the next key.
    keys.erase(it);
  }
  m_modified = true;
  _SetLastErr(0, "success. ");
  return true;
}

// Joins the pieces in the order in which _ReadOneSect and _ReadOneKey cut them; a piece added to a
// node has to be added here too.
std::string IniFile::Serialise() const {
  std::string out;
  if (!m_sections.empty()) out += m_sections[0].comment;
  for (size_t i = 1; i < m_sections.size(); ++i) {
    const _SectNode& s = m_sections[i];
    out += s.indent + "[" + s.name + "]" + s.afterName + s.comment + "\n";
    for (const _KeyNode& k : s.keys)
      out += k.indent + k.name + k.separator + k.value + k.postValue + k.comment + "\n";
  }
  return out;
}

bool IniFile::Close(bool discard) {
  if (discard || !m_modified) {
    _Init();
    return true;
  }
  // IniFile_WriteFile: 8-bit text as it is, or UTF-16LE after FF FE.
  std::string bytes = Serialise();
  bool ok = true;
  if (m_wide) {
    std::string units;
    ok = ConvertText("UTF-16LE", "UTF-8", bytes, units);
    // LineReader skipped the mark on reading, so it has to be put back for the next Open to
    // recognise UTF-16.
    bytes = "\xFF\xFE" + units;  // not a language text: the byte-order mark
  }
  // A failed conversion skips the write, so the file on disk stays as it was. The deletions remain
  // in memory, and Close can be called again.
  if (!ok || !platform::WriteFileAtomically(m_path, bytes)) {
    _SetLastErr(5, "couldn't write to file: %s. ", m_path.c_str());
    return false;
  }
  return true;
}
