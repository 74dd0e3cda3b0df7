#pragma once
// What the city building tests share: one scripted server per fixture, the
// requests it received up to a marker request (so that a request not sent
// is told apart from one still on its way), dialogs reached by id, and the
// player's coin as the resource bar knows it.
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CityTestSupport.h"
#include "core/INetDataCenter.h"
#include "ui/UI.h"

namespace citybuildtest {

constexpr int kMarkerOp = 9999;

inline void* IntPtr(int value) { return reinterpret_cast<void*>(static_cast<intptr_t>(value)); }

// The requests of op the server received, once every request sent before
// this call has arrived.
inline std::vector<Json::Value> Sent(citytest::ServerLink& link, int op) {
  getNetDataCenter()->SendOP(kMarkerOp, "{}");
  if (!link.Server().WaitForEvent("frame", kMarkerOp, 10000)) return {};
  return link.Bodies(op);
}

inline std::vector<std::string> SentTexts(citytest::ServerLink& link, int op) {
  getNetDataCenter()->SendOP(kMarkerOp, "{}");
  if (!link.Server().WaitForEvent("frame", kMarkerOp, 10000)) return {};
  return link.Texts(op);
}

// The dialog of the id, created when it is not yet.
template <typename T>
T* Dialog(int dialogId) {
  return dynamic_cast<T*>(static_cast<CUI*>(GetUI())->GetDlg(GetUI()->CreateDialog(dialogId, 0)));
}

// The resource bar with the player's coin.
inline void SetCoin(int coin) {
  GetUI()->CreateDialog(103, 0);
  Json::Value user;
  user["op"] = 202;
  user["id"] = 10001;
  user["coin"] = coin;
  citytest::Deliver(user);
}

// A fixture whose tests share one scripted server, started once per suite
// (requests only: the tests hand the replies on themselves).
template <typename Base = ::testing::Test>
class ServerSuite : public Base {
 public:
  static void SetUpTestSuite() {
    s_link = new citytest::ServerLink;
    ASSERT_TRUE(s_link->Start(R"({"replies": {}})"));
  }
  static void TearDownTestSuite() {
    s_link->Stop();
    delete s_link;
    s_link = nullptr;
  }

 protected:
  citytest::Screen screen;
  inline static citytest::ServerLink* s_link = nullptr;
};

}  // namespace citybuildtest
