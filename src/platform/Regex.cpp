// Wraps PCRE2 on 8-bit units, a width that must be defined before pcre2.h is included. The
// constructor compiles the pattern once; Search runs it and copies the offsets out, FindAll
// repeats Search along the text, and ReplaceByGroup rebuilds the text from those matches.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "platform/Regex.h"

#include <pcre2.h>

#include <cstdio>
#include <memory>

namespace platform {
namespace {

pcre2_code* Code(void* p) { return static_cast<pcre2_code*>(p); }

struct MatchDataDeleter {
  void operator()(pcre2_match_data* d) const { pcre2_match_data_free(d); }
};

}  // namespace

// The text must be the one that was searched, since a match holds only offsets. A group that is
// out of range or took no part gives an empty string.
std::string Regex::Match::Group(const std::string& text, size_t n) const {
  if (n >= spans.size() || spans[n].first == std::string::npos) return std::string();
  return text.substr(spans[n].first, spans[n].second - spans[n].first);
}

Regex::Regex(const char* pattern) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  m_code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED, 0, &error, &offset, nullptr);
  if (!m_code) {
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(error, message, sizeof message);
    std::fprintf(stderr, "regex: cannot compile \"%s\" at %zu: %s\n", pattern, static_cast<size_t>(offset),
                 reinterpret_cast<const char*>(message));
  }
}

Regex::~Regex() { pcre2_code_free(Code(m_code)); }

// On false, match keeps what it held before.
bool Regex::Search(const std::string& text, size_t from, Match& match) const {
  if (!m_code || from > text.size()) return false;
  std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(pcre2_match_data_create_from_pattern(Code(m_code), nullptr));
  if (!data) return false;
  const int rc = pcre2_match(Code(m_code), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), from, 0,
                             data.get(), nullptr);
  if (rc <= 0) return false;  // no match, or a limit was hit
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
  const uint32_t pairs = pcre2_get_ovector_count(data.get());
  match.spans.clear();
  for (uint32_t i = 0; i < pairs; ++i) {
    const PCRE2_SIZE a = ovector[2 * i];
    const PCRE2_SIZE b = ovector[2 * i + 1];
    // rc is one more than the highest group that matched, so pairs from rc on are unset as well.
    if (a == PCRE2_UNSET || static_cast<int>(i) >= rc)
      match.spans.emplace_back(std::string::npos, std::string::npos);
    else
      match.spans.emplace_back(a, b);
  }
  return true;
}

std::vector<Regex::Match> Regex::FindAll(const std::string& text) const {
  std::vector<Match> all;
  size_t from = 0;
  Match m;
  while (from <= text.size() && Search(text, from, m)) {
    // An empty match moves on by one byte so the scan always ends.
    from = m.end() > m.begin() ? m.end() : m.end() + 1;
    all.push_back(m);
  }
  return all;
}

void Regex::ReplaceByGroup(std::string& text, size_t n) const {
  const std::vector<Match> matches = FindAll(text);
  if (matches.empty()) return;
  std::string result;
  size_t copied = 0;
  // Copies the text between matches and puts the group in place of each. With "<b>(.*?)</b>" and
  // group 1, "a<b>x</b>c" matches at 1 to 9 and becomes "axc".
  for (const Match& m : matches) {
    result.append(text, copied, m.begin() - copied);
    result += m.Group(text, n);
    copied = m.end();
  }
  result.append(text, copied, std::string::npos);
  text.swap(result);
}

}  // namespace platform
