/*
 * Converts loosely typed JSON values to C++ types by switching on the stored type, with a neutral
 * result for what cannot be converted. The integer readings funnel through ToInt64, which clamps,
 * and are then narrowed. Member and Element return references, falling back to one shared null
 * value, so lookups can be chained and a missing link simply converts to 0, false or empty text.
 * The readings in the as namespace accept a text's leading number, where the others want the whole
 * text to be numeric.
 */
#include "platform/JsonGet.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/HeldInt.h"

namespace jsonget {
namespace {

const Json::Value& Null() {
  // Static, so the reference handed out stays valid after the call. Other results of Member and
  // Element live only as long as the value they were taken from.
  static const Json::Value null;
  return null;
}

// A numeric text as the server sends it ("12", " -3", "4.5", "0x1F").
bool TextToDouble(const std::string& s, double& out) {
  const char* p = s.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  if (!*p) return false;
  char* end = nullptr;
  errno = 0;
  double d = std::strtod(p, &end);
  // No digits, a result out of a double's range, and the words "inf" and "nan" that strtod accepts
  // are all refused.
  if (end == p || errno == ERANGE || !std::isfinite(d)) return false;
  while (*end == ' ' || *end == '\t') ++end;
  // Anything but blanks after the number refuses the text: "12abc" fails here.
  if (*end) return false;
  out = d;
  return true;
}

int64_t Clamp64(double d) {
  if (!(d == d)) return 0;
  // This literal is 2^63 as a double, one past INT64_MAX. Casting it or anything larger would be
  // undefined, so the bounds are tested first.
  if (d >= 9.2233720368547758e18) return INT64_MAX;
  if (d <= -9.2233720368547758e18) return INT64_MIN;
  return static_cast<int64_t>(d);
}

}  // namespace

int64_t ToInt64(const Json::Value& v) {
  switch (v.type()) {
    case Json::intValue: return v.asInt64();
    case Json::uintValue:
      return v.asUInt64() > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX
                                                            : static_cast<int64_t>(v.asUInt64());
    case Json::realValue: return Clamp64(v.asDouble());
    case Json::booleanValue: return v.asBool() ? 1 : 0;
    case Json::stringValue: {
      const std::string s = v.asString();
      // Whole numbers as text are read exactly, beyond a double's precision.
      char* end = nullptr;
      errno = 0;
      long long n = std::strtoll(s.c_str(), &end, 10);
      // Taken only if the whole text was digits in range. "4.5" stops at the point and goes on as
      // a double to give 4; "0x1F" stops at the x and gives 31; "9223372036854775808" sets errno
      // and ends clamped to INT64_MAX.
      if (end != s.c_str() && *end == '\0' && errno == 0) return n;
      double d = 0;
      return TextToDouble(s, d) ? Clamp64(d) : 0;
    }
    default: return 0;
  }
}

int ToInt(const Json::Value& v) { return HeldInt(ToInt64(v)); }

unsigned ToUInt(const Json::Value& v) {
  if (v.type() == Json::uintValue) return static_cast<unsigned>(v.asUInt64());
  // Conversion to unsigned is modulo 2^32, so -1 reads as 4294967295.
  return static_cast<unsigned>(static_cast<uint64_t>(ToInt64(v)));
}

double ToDouble(const Json::Value& v) {
  switch (v.type()) {
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue: return v.asDouble();
    case Json::booleanValue: return v.asBool() ? 1.0 : 0.0;
    case Json::stringValue: {
      double d = 0;
      return TextToDouble(v.asString(), d) ? d : 0.0;
    }
    default: return 0.0;
  }
}

bool ToBool(const Json::Value& v) {
  if (v.type() == Json::booleanValue) return v.asBool();
  // Only this exact spelling counts as a word; other texts must be non-zero numbers, so "1" is
  // true and "yes" false.
  if (v.type() == Json::stringValue && (v.asString() == "true")) return true;
  return ToDouble(v) != 0.0;
}

std::string ToString(const Json::Value& v) {
  switch (v.type()) {
    case Json::stringValue: return v.asString();
    case Json::intValue: return std::to_string(v.asInt64());
    case Json::uintValue: return std::to_string(v.asUInt64());
    case Json::realValue: {
      const double d = v.asDouble();
      // Whole reals print without a fraction, 3.0 as "3". The bound keeps the cast within long
      // long.
      if (d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
      return v.asString();
    }
    case Json::booleanValue: return v.asBool() ? "true" : "false";
    default: return std::string();
  }
}

const Json::Value& Member(const Json::Value& v, const char* key) {
  // The type is tested first because jsoncpp's find throws on a value such as a number or an
  // array.
  if (!v.isObject() || !key) return Null();
  const Json::Value* found = v.find(key, key + std::char_traits<char>::length(key));
  return found ? *found : Null();
}

const Json::Value& Element(const Json::Value& v, unsigned index) {
  if (!v.isArray() || index >= v.size()) return Null();
  return v[static_cast<Json::ArrayIndex>(index)];
}

bool Parse(const char* text, size_t length, Json::Value& out) {
  out = Json::Value();
  if (!text) return false;
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  if (!reader->parse(text, text + length, &out, &errors)) {
    // Drops whatever the parser had filled in before the error.
    out = Json::Value();
    return false;
  }
  return true;
}

namespace as {

bool IsInt(const Json::Value& v) { return v.type() == Json::intValue || v.type() == Json::uintValue; }

int Int(const Json::Value& v) {
  if (v.type() != Json::stringValue) return ToInt(v);
  // atoi's reading: the leading number, whatever follows it. A number past
  // the 64-bit range comes back from strtoll as its nearest end.
  return HeldInt(std::strtoll(v.asString().c_str(), nullptr, 10));
}

double Double(const Json::Value& v) {
  if (v.type() != Json::stringValue) return ToDouble(v);
  const std::string s = v.asString();
  const double d = std::strtod(s.c_str(), nullptr);
  // Turns "inf", "nan" and overflowing texts such as "1e999" into 0.
  return std::isfinite(d) ? d : 0.0;
}

std::string Text(const Json::Value& v) { return v.type() == Json::stringValue ? v.asString() : std::string(); }

}  // namespace as

}  // namespace jsonget
