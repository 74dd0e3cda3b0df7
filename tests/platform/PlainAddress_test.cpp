#include <gtest/gtest.h>

#include <string>

#include "SharedProcess.h"
#include "platform/HttpPostSocket.h"

namespace plainaddress_test {

struct Address {
  const char* url;
  bool plainRemote;  // a form sent there would cross the network readable
};

const Address kAddresses[] = {
    {"http://127.0.0.1:18480", false},
    {"http://127.9.8.7/index.php", false},
    {"http://localhost:80", false},
    {"http://LocalHost", false},
    {"http://[::1]:8080", false},
    {"https://passport.example.com", false},
    {"HTTPS://passport.example.com:8443/x", false},
    {"http://passport.example.com", true},
    {"HTTP://192.0.2.1", true},
    // The host is what the transfer connects to, not a look-alike.
    {"http://127.0.0.1.example.com", true},
    {"http://127.0.0.1@example.com", true},
    {"http://example.com/127.0.0.1", true},
    {"http://localhost.example.com", true},
    {"http://0.0.0.0:18480", true},
    {"http://[::ffff:192.0.2.1]", true},
    // An address that cannot be read cannot be shown to be safe.
    {"", true},
    {"passport.example.com", true},
    {"http://", true},
};

class PlainAddress : public ::testing::TestWithParam<Address> {};

SHARES_A_PROCESS(PlainAddress);

TEST_P(PlainAddress, OnlyPlainHttpToAnotherComputerCounts) {
  EXPECT_EQ(platform::IsPlainRemoteAddress(GetParam().url), GetParam().plainRemote) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(Urls, PlainAddress, ::testing::ValuesIn(kAddresses));

}  // namespace plainaddress_test
