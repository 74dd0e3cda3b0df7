/*
 * Cuts a byte stream that arrives in arbitrary pieces into units and joins fragmented ones into
 * one body. Feed keeps an incomplete unit in m_unit between calls and passes complete ones to
 * HandleUnit, which calls the sink directly or gathers through AppendFragment. The sink gets a
 * pointer into the read or a local string, good only during the call.
 */
#include "core/net/StreamReassembler.h"

#include <algorithm>

#include "core/net/NetLog.h"

namespace {
size_t UnitLength(const char* p) {
  // The casts to uint8_t keep a byte of 0x80 or more from turning negative where char is signed.
  // Bytes 01 02 give 258.
  return (static_cast<size_t>(static_cast<uint8_t>(p[0])) << 8) | static_cast<uint8_t>(p[1]);
}
}  // namespace

CStreamReassembler::CStreamReassembler(size_t maxMessageBytes) : m_maxMessageBytes(maxMessageBytes) {}

void CStreamReassembler::Reset() {
  m_unit.clear();
  m_message.clear();
  m_inMessage = false;
  m_discarding = false;
}

void CStreamReassembler::Feed(const char* data, size_t length, IGameMessageSink& sink) {
  while (length > 0) {
    if (m_unit.empty() && length >= 2 && length - 2 >= UnitLength(data)) {
      // A whole unit lies in the read: no copy.
      const size_t n = UnitLength(data);
      HandleUnit(data + 2, n, sink);
      data += n + 2;
      length -= n + 2;
      continue;
    }
    if (m_unit.size() < 2) {
      const size_t take = std::min(length, 2 - m_unit.size());
      m_unit.append(data, take);
      data += take;
      length -= take;
      if (m_unit.size() < 2) return;
    }
    // For N = 5 with 3 bytes held, 4 are missing; for N = 0 none are, so that unit completes even
    // when the read is used up.
    const size_t missing = UnitLength(m_unit.data()) + 2 - m_unit.size();
    const size_t take = std::min(length, missing);
    m_unit.append(data, take);
    data += take;
    length -= take;
    if (take == missing) {
      const std::string unit = std::move(m_unit);
      m_unit.clear();
      HandleUnit(unit.data() + 2, unit.size() - 2, sink);
    }
  }
}

void CStreamReassembler::AppendFragment(const char* payload, size_t length) {
  if (m_discarding) return;
  if (m_message.size() + length > m_maxMessageBytes) {
    NetLog("net: a fragmented message grew beyond %zu bytes; it is discarded", m_maxMessageBytes);
    m_message.clear();
    // m_inMessage stays set, so the remaining fragments are swallowed up to the last one instead
    // of starting a new message.
    m_discarding = true;
    return;
  }
  m_message.append(payload, length);
}

void CStreamReassembler::HandleUnit(const char* unit, size_t n, IGameMessageSink& sink) {
  if (n == 0) {
    NetLog("net: a unit of length 0 was skipped");
    return;
  }
  const uint8_t flags = static_cast<uint8_t>(unit[0]);
  // Tested first, so a unit with both fragment flags counts as having more to follow.
  if (flags & kMoreFragments) {
    if (!m_inMessage) {
      m_inMessage = true;
      m_discarding = false;
      m_message.clear();
      AppendFragment(unit, n);  // the first unit's flags byte leads the body
    } else {
      AppendFragment(unit + 1, n - 1);
    }
    return;
  }
  if (flags & kLastFragment) {
    if (!m_inMessage) {
      NetLog("net: a last fragment arrived with no message being gathered; dropped");
      return;
    }
    AppendFragment(unit + 1, n - 1);
    m_inMessage = false;
    if (m_discarding) {
      m_discarding = false;
      return;
    }
    const std::string message = std::move(m_message);
    m_message.clear();
    sink.OnGameMessage(message.data(), message.size());
    return;
  }
  if (n > m_maxMessageBytes) {
    NetLog("net: a message of %zu bytes is beyond the limit of %zu; dropped", n, m_maxMessageBytes);
    return;
  }
  sink.OnGameMessage(unit, n);
}
