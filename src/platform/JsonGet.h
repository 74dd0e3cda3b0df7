#pragma once
// Non-throwing access to JSON from the server. jsoncpp throws on a wrong
// type; server data must never take the program down. Every accessor takes a
// number or a numeric text, gives 0, false or "" when the member is missing
// or of another type, and never adds members to the value it reads.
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

}  // namespace jsonget
