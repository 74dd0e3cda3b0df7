#pragma once
// Tables that say how many numbered sections follow ("count=47", then
// [00001] ... [00047], some numbers left out) are read by the sections the
// file holds, never by the count alone: a count past what the file holds
// (2147483647) would otherwise cost a loop turn, and memory, per number.
#include <algorithm>
#include <string>
#include <vector>

namespace platform {

// The number a section's name gives in the form of format, a printf format
// with one int conversion ("%05d", "Step_%d"): false when the name is not
// written in that form (another prefix, other padding, a number past int).
bool SectionNumber(const std::string& name, const char* format, long long& number);

// The numbers from first to last, in order and each once, of the sections
// (anything with a name) whose names have the form of format.
template <class Sections>
std::vector<int> NumberedSections(const Sections& sections, const char* format, long long first, long long last) {
  std::vector<int> numbers;
  for (const auto& section : sections) {
    long long number = 0;
    if (SectionNumber(section.name, format, number) && number >= first && number <= last)
      numbers.push_back(static_cast<int>(number));
  }
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

// How many entries of a table whose entries stand in order (a language's
// or a step's number is its place) to read: the count, but never more than
// the sections the file holds, since each entry it holds is a section of
// its own. An entry left out within that reads as empty, as it always did.
template <class Sections>
int HeldEntryCount(const Sections& sections, long long count) {
  if (count <= 0) return 0;
  return static_cast<int>(std::min<long long>(count, static_cast<long long>(sections.size())));
}

}  // namespace platform
