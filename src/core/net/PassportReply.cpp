#include "core/net/PassportReply.h"

#include "platform/JsonGet.h"

namespace {

// A one-character id is what a failing service answers with.
constexpr size_t kShortestPassportId = 2;

}  // namespace

bool PassportIdGranted(const Json::Value& reply, const char* key, std::string* out) {
  const Json::Value& id = jsonget::Member(reply, key);
  if (!id.isString()) return false;
  std::string text = id.asString();
  if (text.size() < kShortestPassportId) return false;
  if (out) *out = std::move(text);
  return true;
}
