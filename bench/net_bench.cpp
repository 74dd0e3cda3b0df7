// The receive path of a large reply: a city list of about 100 KB of JSON,
// compressed and enciphered as the server sends it. Goal: deciphering,
// inflating and parsing together run at 80 % or more of the speed of
// inflating and parsing alone, in processor time; printed after the runs.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <string>

#include "ProgramBench.h"
#include "core/net/PacketCipher.h"
#include "core/net/PacketDecoder.h"
#include "core/net/StreamReassembler.h"
#include "platform/JsonGet.h"

namespace {

// One generated city list is packed once, then timed along three routes: inflating and parsing the
// plain compressed bytes, decoding the enciphered body, and reassembling that body from small
// units before decoding it. The packing and the decoders share this cipher and the key below, so a
// change to either reaches both sides. The report divides the first route's time by each of the
// others.
const CPacketCipher kCipher("Kv7RpX2mQ9tLw4ZsN");
constexpr uint32_t kKey = 0x5EED1234;
// Caps the inflate buffer, the decoders and the reassembler alike, so it must stay above the
// generated text, which ends just past 102400 bytes.
constexpr size_t kMaxMessage = 200000;

std::string CityList() {
  std::string json = "{\"op\":1702,\"ret\":0,\"list\":[";
  unsigned seed = 12345;
  // The fixed seed repeats the same sequence in every run; unsigned overflow wraps, and dropping
  // the low 8 bits before the modulo leaves values from 0 to 99999.
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) % 100000; };
  for (int i = 0; json.size() < 100 * 1024; ++i) {
    char city[256];
    std::snprintf(city, sizeof(city),
                  "%s{\"id\":%d,\"name\":\"City %u\",\"x\":%u,\"y\":%u,\"nationID\":%u,\"level\":%u,"
                  "\"owner\":\"Lord %u\",\"fire\":%u,\"people\":%u}",
                  i ? "," : "", i + 1, next(), next() % 4096, next() % 4096, next() % 4, next() % 10, next(),
                  next() % 2, next());
    json += city;
  }
  return json + "]}";
}

struct Fixture {
  std::string text = CityList();
  std::string compressed;
  std::string body;  // flags byte and enciphered compressed payload
  // The text member is already filled when this body runs, because member initializers come first.
  Fixture() {
    // Starts as the worst-case capacity; compress overwrites it with the length really written, to
    // which the string is then cut.
    uLongf size = compressBound(text.size());
    compressed.assign(size, '\0');
    compress(reinterpret_cast<Bytef*>(&compressed[0]), &size, reinterpret_cast<const Bytef*>(text.data()),
             text.size());
    compressed.resize(size);
    // Encrypt works in place, so it gets a copy and the compressed bytes stay readable for the
    // plain benchmark.
    std::string payload = compressed;
    kCipher.Encrypt(reinterpret_cast<uint8_t*>(&payload[0]), payload.size(), kKey);
    body = std::string(1, '\x01') + payload;
  }
};

const Fixture& Data() {
  // Built on the first call, which each benchmark makes before its loop, so packing is never
  // timed.
  static const Fixture fixture;
  return fixture;
}

void BM_InflateAndParse(benchmark::State& state) {
  const Fixture& f = Data();
  std::string out(kMaxMessage, '\0');
  for (auto _ : state) {
    // Reset on every pass, since uncompress reads it as the room available and leaves the inflated
    // length in it.
    uLongf produced = kMaxMessage;
    const bool inflated = uncompress(reinterpret_cast<Bytef*>(&out[0]), &produced,
                                     reinterpret_cast<const Bytef*>(f.compressed.data()), f.compressed.size()) == Z_OK;
    Json::Value value;
    if (!inflated || !jsonget::Parse(out.data(), produced, value)) {
      state.SkipWithError("the reply did not inflate and parse");
      break;
    }
    benchmark::DoNotOptimize(value);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(f.text.size()));
}

void BM_ReceivePath(benchmark::State& state) {
  const Fixture& f = Data();
  CPacketDecoder decoder(kCipher, kMaxMessage);
  std::string body;
  for (auto _ : state) {
    body = f.body;  // the receive path deciphers its own copy
    Json::Value value;
    if (decoder.Decode(&body[0], body.size(), kKey, value) != DecodeStatus::kOk) {
      state.SkipWithError("the reply did not decode");
      break;
    }
    benchmark::DoNotOptimize(value);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(f.text.size()));
}

// The same reply cut into fragments of 4 KB and reassembled first.
void BM_ReceivePathFragmented(benchmark::State& state) {
  const Fixture& f = Data();
  std::string stream;
  // Drops the body's flags byte, because every unit below carries its own.
  const std::string payload = f.body.substr(1);
  for (size_t pos = 0; pos < payload.size(); pos += 4096) {
    const std::string piece = payload.substr(pos, 4096);
    // The first unit's flags lead the message: compressed, more to follow.
    const uint8_t flags = pos + 4096 >= payload.size() ? CStreamReassembler::kLastFragment
                          : pos == 0 ? CStreamReassembler::kCompressed | CStreamReassembler::kMoreFragments
                                     : CStreamReassembler::kMoreFragments;
    // The length counts the flags byte too and goes out high byte first: a full piece gives 4097,
    // sent as 0x10 0x01.
    const size_t n = piece.size() + 1;
    stream += static_cast<char>(n >> 8);
    stream += static_cast<char>(n & 0xFF);
    stream += static_cast<char>(flags);
    stream += piece;
  }
  struct Sink : IGameMessageSink {
    CPacketDecoder decoder{kCipher, kMaxMessage};
    std::string body;
    int64_t decoded = 0;
    void OnGameMessage(const char* data, size_t length) override {
      // The sink receives const data while decoding needs a writable buffer, hence the copy.
      body.assign(data, length);
      Json::Value value;
      decoded += decoder.Decode(&body[0], body.size(), kKey, value) == DecodeStatus::kOk;
      benchmark::DoNotOptimize(value);
    }
  } sink;
  CStreamReassembler reassembler(kMaxMessage);
  for (auto _ : state) {
    // A full unit takes 4099 bytes, so four end at 16396 and a 16384-byte chunk cuts the fourth
    // short: the reassembler has to carry a partial unit over to the next call.
    for (size_t pos = 0; pos < stream.size(); pos += 16384)
      reassembler.Feed(stream.data() + pos, std::min<size_t>(16384, stream.size() - pos), sink);
  }
  // Each pass must yield exactly one decoded reply; a lost or failed one leaves the count short.
  if (sink.decoded != static_cast<int64_t>(state.iterations())) {
    state.SkipWithError("the fragments did not decode into the reply");
    return;
  }
  // Counts the JSON text's bytes, not the stream's, so the three throughputs compare directly.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(f.text.size()));
}

void Report(const programbench::TimesReporter& times) {
  const double alone = times.CpuTime("BM_InflateAndParse");
  const double whole = times.CpuTime("BM_ReceivePath");
  const double fragmented = times.CpuTime("BM_ReceivePathFragmented");
  // Without all three times there is no line, and no division by zero.
  if (alone <= 0 || whole <= 0 || fragmented <= 0) return;
  std::printf("processor time: receive path at %.2fx the speed of inflating and parsing alone, %.2fx in 4 KB fragments "
              "(goal: 0.8 or more)\n",
              alone / whole, alone / fragmented);
}

}  // namespace

BENCHMARK(BM_InflateAndParse);
BENCHMARK(BM_ReceivePath);
BENCHMARK(BM_ReceivePathFragmented);

int main(int argc, char** argv) { return programbench::RunBenchmarks(argc, argv, Report); }
