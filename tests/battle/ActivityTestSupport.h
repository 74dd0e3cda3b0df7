#pragma once
// What the battle activity dialogs' tests share: the corps suites' scripted
// server and drawing device (one server per suite, requests since a mark,
// counting them, message boxes by id), the bodies of one request op, and
// the active scene.
#include <json/json.h>

#include <string>
#include <vector>

#include "../nation/CorpsTestSupport.h"
#include "core/SceneController.h"
#include "core/SystemDirector.h"

namespace activitytest {

using herotest::Parse;
using herotest::Reply;

class Suite : public corpstest::Suite {
 protected:
  // The bodies of op since the mark, in order (null for a request without
  // a body).
  std::vector<Json::Value> Bodies(int op) {
    std::vector<Json::Value> out;
    for (const herotest::Request& r : Of(op)) out.push_back(r.body);
    return out;
  }
  static int ActiveScene() {
    ISceneController* scene = CSystemDirector::getActiveScene();
    return scene ? scene->getSceneID() : 0;
  }
};

}  // namespace activitytest
