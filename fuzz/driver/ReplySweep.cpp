// The reply sweep: every reply of the test server's scripts, with one value
// changed at a time, handed to a fuzz target as its input:
//   fuzzseeds --sweep NAME PART PARTS PER_MILLE SCRIPT...
// Each number in turn becomes each of the boundary values below, and each
// value in turn (numbers, texts, lists, objects, null) a value of each other
// kind. The changes are numbered in a fixed order; one in PER_MILLE of them
// is taken, chosen by a fixed hash of its number, and of those this process
// runs the ones whose number is PART modulo PARTS, so several processes share
// one sweep. A reply's "op" stays: the targets set it from their input's
// first line, NAME's own format (replies: "OP"; scene_replies: "SCENE OP",
// once for each of its scenes).
#include "driver/ReplySweep.h"

#include <json/json.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/GameScenes.h"
#include "platform/JsonGet.h"

namespace reply_sweep {
namespace {

// Where a value sits in a reply: object keys and array indices.
struct Step {
  bool isKey;
  std::string key;
  Json::ArrayIndex index;
};
using Path = std::vector<Step>;

void FindReplies(const Json::Value& v, std::vector<Json::Value>& out) {
  if (v.isObject()) {
    const Json::Value& body = jsonget::Member(v, "body");
    if (body.isObject() && jsonget::as::IsInt(body, "op")) out.push_back(body);
    for (const std::string& key : v.getMemberNames()) FindReplies(v[key], out);
  } else if (v.isArray()) {
    for (const Json::Value& element : v) FindReplies(element, out);
  }
}

void ListValues(const Json::Value& v, Path& path, std::vector<Path>& out) {
  if (v.isObject()) {
    for (const std::string& key : v.getMemberNames()) {
      if (path.empty() && key == "op") continue;
      path.push_back({true, key, 0});
      out.push_back(path);
      ListValues(v[key], path, out);
      path.pop_back();
    }
  } else if (v.isArray()) {
    for (Json::ArrayIndex i = 0; i < v.size(); ++i) {
      path.push_back({false, std::string(), i});
      out.push_back(path);
      ListValues(v[i], path, out);
      path.pop_back();
    }
  }
}

Json::Value& At(Json::Value& root, const Path& path) {
  Json::Value* v = &root;
  for (const Step& step : path) v = step.isKey ? &(*v)[step.key] : &(*v)[step.index];
  return *v;
}

const Json::Value& At(const Json::Value& root, const Path& path) {
  const Json::Value* v = &root;
  for (const Step& step : path) v = step.isKey ? &(*v)[step.key] : &(*v)[step.index];
  return *v;
}

std::vector<Json::Value> Boundaries() {
  return {Json::Value(static_cast<Json::Int64>(2147483647LL)),
          Json::Value(static_cast<Json::Int64>(2147483648LL)),
          Json::Value(static_cast<Json::Int64>(4294967296LL)),
          Json::Value(static_cast<Json::Int64>(-2147483649LL)),
          Json::Value(static_cast<Json::UInt64>(9223372036854775808ULL)),
          Json::Value(1e308),
          Json::Value(-1e308),
          Json::Value(0.5)};
}

// A value of each kind; the one of the value's own kind is left out.
std::vector<Json::Value> OtherKinds(const Json::Value& v) {
  std::vector<Json::Value> out;
  if (!v.isString()) out.emplace_back("text");
  if (!v.isArray()) out.emplace_back(Json::arrayValue);
  if (!v.isObject()) out.emplace_back(Json::objectValue);
  if (!v.isNull()) out.emplace_back(Json::nullValue);
  return out;
}

bool IsNumber(const Json::Value& v) { return v.isNumeric() && !v.isBool(); }

uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

// The hash's seed fixes which share of the changes a run takes. The number
// itself means nothing (any other takes another share as good); it is fixed
// so that every run takes the same changes and a report found once comes
// back on the next run, until the code it found is mended.
constexpr uint64_t kSeed = 68;

bool ReadScript(const char* path, Json::Value& out) {
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return !text.empty() && jsonget::Parse(text.data(), text.size(), out);
}

}  // namespace

int Run(Target run, const char* name, int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: fuzzseeds --sweep NAME PART PARTS PER_MILLE SCRIPT...\n");
    return 2;
  }
  const long part = std::atol(argv[0]);
  const long parts = std::atol(argv[1]);
  const long perMille = std::atol(argv[2]);
  if (parts < 1 || part < 0 || part >= parts || perMille < 1 || perMille > 1000) {
    std::fprintf(stderr, "sweep: PART PARTS PER_MILLE out of range\n");
    return 2;
  }
  const bool scenes = std::strcmp(name, "scene_replies") == 0;
  const int kScenes[] = {SCENE_WORLDMAP, SCENE_MANOR, SCENE_CITY, SCENE_LOADING, SCENE_LOGIN, SCENE_ARCHERY};

  std::vector<Json::Value> replies;
  for (int i = 3; i < argc; ++i) {
    Json::Value script;
    if (!ReadScript(argv[i], script)) {
      std::fprintf(stderr, "sweep: cannot read the script %s\n", argv[i]);
      return 1;
    }
    // A script that yields no reply was moved or changed its form: the
    // sweep would pass on it having handed nothing.
    const size_t before = replies.size();
    FindReplies(script, replies);
    if (replies.size() == before) {
      std::fprintf(stderr, "sweep: the script %s holds no reply\n", argv[i]);
      return 1;
    }
  }
  // The same reply in several scripts is swept once.
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  std::vector<std::string> seen;
  std::vector<Json::Value> unique;
  for (const Json::Value& reply : replies) {
    const std::string text = Json::writeString(writer, reply);
    bool again = false;
    for (const std::string& s : seen) again = again || s == text;
    if (again) continue;
    seen.push_back(text);
    unique.push_back(reply);
  }

  const std::vector<Json::Value> boundaries = Boundaries();
  uint64_t number = 0;
  uint64_t taken = 0;
  uint64_t ran = 0;
  for (const Json::Value& reply : unique) {
    const std::string op = std::to_string(jsonget::as::Int(reply, "op"));
    std::vector<Path> paths;
    Path path;
    ListValues(reply, path, paths);
    for (const Path& where : paths) {
      const Json::Value& original = At(reply, where);
      std::vector<Json::Value> changes = OtherKinds(original);
      if (IsNumber(original)) changes.insert(changes.end(), boundaries.begin(), boundaries.end());
      for (const Json::Value& change : changes) {
        const uint64_t n = number++;
        if (Mix(kSeed ^ n) % 1000 >= static_cast<uint64_t>(perMille)) continue;
        if (taken++ % static_cast<uint64_t>(parts) != static_cast<uint64_t>(part)) continue;
        Json::Value changed = reply;
        At(changed, where) = change;
        const std::string json = Json::writeString(writer, changed);
        if (scenes) {
          for (int scene : kScenes) {
            const std::string input = std::to_string(scene) + " " + op + "\n" + json;
            run(reinterpret_cast<const uint8_t*>(input.data()), input.size());
          }
        } else {
          const std::string input = op + "\n" + json;
          run(reinterpret_cast<const uint8_t*>(input.data()), input.size());
        }
        ++ran;
      }
    }
  }
  std::printf("sweep of %s: %zu replies, %llu changes, %llu taken (%.1f%%), %llu run by part %ld of %ld\n", name,
              unique.size(), static_cast<unsigned long long>(number), static_cast<unsigned long long>(taken),
              number ? 100.0 * static_cast<double>(taken) / static_cast<double>(number) : 0.0,
              static_cast<unsigned long long>(ran), part + 1, parts);
  if (ran == 0) {
    std::fprintf(stderr, "sweep: this part ran no change: it checked nothing\n");
    return 1;
  }
  return 0;
}

}  // namespace reply_sweep
