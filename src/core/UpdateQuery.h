#pragma once
// The update server's question and answer: the client sends its resource
// version over a plain TCP connection and the server answers with one short
// text saying whether the resources are current, where an update archive
// lies, or that it cannot tell.
#include <atomic>
#include <cstddef>
#include <string>

// Answers of an update server.
enum {
  kUpdateAnswerNone = 0,    // no usable answer (no connection, time-out, unknown text)
  kUpdateAnswerUpdate = 1,  // an update archive waits at the address given
  kUpdateAnswerReady = 2,   // the resources are current
  kUpdateAnswerFail = 3,    // the server could not decide
};

// Longest reply read from an update server.
constexpr size_t kUpdateReplyMax = 255;

// Reads a reply (at most kUpdateReplyMax bytes are looked at; the text ends
// at its first zero byte). A reply holding "UPDATE" has every blank turned
// into "/" and the download address is "http://" followed by the reply from
// its eighth byte on; without anything there the answer is kUpdateAnswerNone.
int ParseUpdateReply(const char* data, size_t size, std::string* url);

// Asks one server: connects (at most 3 s), sends the version text, waits at
// most 3 s for the reply and parses it. stop is polled while waiting, so a
// shutdown need not sit out the waits; null never stops.
int getUpdateUrl(const std::string& address, int port, const std::string& version, std::string* url,
                 const std::atomic<bool>* stop = nullptr);
