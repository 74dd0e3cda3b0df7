#pragma once
// Turns the server's byte stream into game message bodies. The stream is a
// run of units: a 2-byte big-endian length N, then N bytes (a flags byte and
// the payload). A unit is taken only once all of it has arrived, whatever
// the read boundaries. Flags: 0x01 compressed, 0x02 a fragment with more to
// follow, 0x04 the last fragment. A message body is the flags byte of its
// first unit followed by the payloads of all its units.
#include <cstddef>
#include <cstdint>
#include <string>

class IGameMessageSink {
 public:
  virtual void OnGameMessage(const char* body, size_t length) = 0;

 protected:
  ~IGameMessageSink() = default;
};

class CStreamReassembler {
 public:
  static constexpr uint8_t kCompressed = 0x01;
  static constexpr uint8_t kMoreFragments = 0x02;
  static constexpr uint8_t kLastFragment = 0x04;

  // A gathered message longer than maxMessageBytes is discarded.
  explicit CStreamReassembler(size_t maxMessageBytes);

  // One read of the connection; complete messages go to sink in order.
  void Feed(const char* data, size_t length, IGameMessageSink& sink);
  // Forgets a partial unit and message (a new connection starts clean).
  void Reset();

 private:
  void HandleUnit(const char* unit, size_t unitLength, IGameMessageSink& sink);
  void AppendFragment(const char* payload, size_t length);

  size_t m_maxMessageBytes;
  std::string m_unit;     // a unit still arriving, from its length field on
  std::string m_message;  // the fragmented message being gathered
  bool m_inMessage = false;
  bool m_discarding = false;  // the gathered message grew too long
};
