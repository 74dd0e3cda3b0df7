#pragma once
// Non-throwing access to JSON from the server. jsoncpp throws on a wrong
// type or a number past the type asked for; server data must never take the
// program down. Every accessor takes a number or a numeric text, gives 0,
// false or "" when the member is missing or of another type, and never adds
// members to the value it reads.
//
// A number past the range of the type asked for reads as that range's
// nearest end (4294967295 asked as an int is INT_MAX, never -1): a count,
// price or level that is too large stays large and keeps its sign, where
// wrapping would turn it small or negative. The unsigned reading alone keeps
// the low 32 bits, as the session keys it reads are bit patterns.
#include <json/json.h>

#include <cstdint>
#include <string>

namespace jsonget {

// The value itself, converted.
int64_t ToInt64(const Json::Value& v);
int ToInt(const Json::Value& v);
unsigned ToUInt(const Json::Value& v);
double ToDouble(const Json::Value& v);
bool ToBool(const Json::Value& v);
std::string ToString(const Json::Value& v);

// A member of an object, or a null value when v is no object or lacks it.
const Json::Value& Member(const Json::Value& v, const char* key);
// An element of an array, or a null value when v is no array or too short.
const Json::Value& Element(const Json::Value& v, unsigned index);

inline int Int(const Json::Value& v, const char* key) { return ToInt(Member(v, key)); }
inline unsigned UInt(const Json::Value& v, const char* key) { return ToUInt(Member(v, key)); }
inline int64_t Int64(const Json::Value& v, const char* key) { return ToInt64(Member(v, key)); }
inline double Double(const Json::Value& v, const char* key) { return ToDouble(Member(v, key)); }
inline bool Bool(const Json::Value& v, const char* key) { return ToBool(Member(v, key)); }
inline std::string String(const Json::Value& v, const char* key) { return ToString(Member(v, key)); }

// Parses a text of the given length (no terminator needed). False on a
// syntax error; out is then null.
bool Parse(const char* text, size_t length, Json::Value& out);

// The readings the army, battle and item replies are written for, which
// differ from the ones above: a text asked for an integer gives its atoi,
// a number asked for a text gives "". Kept apart so the landed dialogs keep
// theirs. None throws, none adds members to what it reads.
namespace as {

// A JSON int or uint; an integral double is not one.
bool IsInt(const Json::Value& v);
// An int or uint, or a double truncated toward zero, held within the int
// range as ToInt holds it; a bool 0 or 1; a text as atoi reads it ("12abc"
// is 12, "abc" 0), held within the range; anything else 0.
int Int(const Json::Value& v);
// A number itself; a bool 0 or 1; a text as atof reads its leading number
// (0 when it has none or it is not finite); anything else 0.
double Double(const Json::Value& v);
// A text itself; anything else, numbers included, "".
std::string Text(const Json::Value& v);

inline bool IsInt(const Json::Value& v, const char* key) { return IsInt(Member(v, key)); }
inline int Int(const Json::Value& v, const char* key) { return Int(Member(v, key)); }
inline double Double(const Json::Value& v, const char* key) { return Double(Member(v, key)); }
inline std::string Text(const Json::Value& v, const char* key) { return Text(Member(v, key)); }

}  // namespace as

}  // namespace jsonget
