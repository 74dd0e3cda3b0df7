#pragma once
// Regular expressions for the text and markup patterns of the game (Perl
// syntax: \d, non-greedy .*?). Matching is bounded: a pattern that would run
// away on a long text fails with no match instead of exhausting the stack.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class Regex {
 public:
  struct Match {
    // Byte offsets [first, second) of the whole match and of each group;
    // a group that did not take part is (npos, npos).
    std::vector<std::pair<size_t, size_t>> spans;
    size_t begin() const { return spans[0].first; }
    size_t end() const { return spans[0].second; }
    std::string Group(const std::string& text, size_t n) const;
  };

  // A pattern that does not compile leaves the object invalid; it then
  // matches nothing.
  explicit Regex(const char* pattern);
  ~Regex();
  Regex(const Regex&) = delete;
  Regex& operator=(const Regex&) = delete;

  bool IsValid() const { return m_code != nullptr; }
  // The first match at or after offset 'from'.
  bool Search(const std::string& text, size_t from, Match& match) const;
  // Every match, left to right, not overlapping.
  std::vector<Match> FindAll(const std::string& text) const;
  // Replaces every match by its group n (markup by its visible text); a
  // text without a match stays as it is.
  void ReplaceByGroup(std::string& text, size_t n) const;

 private:
  void* m_code = nullptr;  // pcre2_code
};

}  // namespace platform
