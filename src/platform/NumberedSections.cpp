/*
 * Splits a one-number printf format into prefix and suffix, takes the digits between them from a
 * name, and formats them back to confirm the match.
 */
#include "platform/NumberedSections.h"

#include <climits>
#include <cstdio>
#include <cstring>

namespace platform {

bool SectionNumber(const std::string& name, const char* format, long long& number) {
  const char* percent = std::strchr(format, '%');
  const char* conversion = percent ? std::strchr(percent, 'd') : nullptr;
  if (!conversion) return false;
  const std::string prefix(format, percent);
  const std::string suffix(conversion + 1);
  // With "Step_%d" the prefix is "Step_" and the suffix empty, so "Step_12" leaves "12"; a name
  // with nothing between the two is refused.
  if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    return false;
  const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  // INT_MAX has ten digits, so this limit keeps stoll from throwing on overflow.
  if (digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
  const long long value = std::stoll(digits);
  if (value > INT_MAX) return false;
  // Written back in the format, so that "7" is no "%05d" section.
  char written[64];
  std::snprintf(written, sizeof written, format, static_cast<int>(value));
  if (name != written) return false;
  number = value;
  return true;
}

}  // namespace platform
