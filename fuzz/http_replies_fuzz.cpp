// The bodies of the HTTP replies before the game connection (a passport by
// account, a passport by platform id, the server list) through the request's
// own reading into the network client's queue, and from there, as the frame
// loop hands them on, to the guide, the login scene and the login dialogs
// (account box, server list). An input is one byte choosing the request
// (1 + byte % 3), then the body.
#include <json/json.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GameRoot.h"
#include "core/GameGuide.h"
#include "core/GameScenes.h"
#include "core/INetDataCenter.h"
#include "core/SceneController.h"
#include "core/SystemDirector.h"
#include "core/net/sSocket.h"
#include "platform/Clock.h"
#include "ui/UI.h"

namespace http_replies_fuzz {

// The request's reading of a body, without the request.
class Reply : public sockets::sSocket {
 public:
  using sSocket::sSocket;
  void Deliver(const char* data, size_t length) { OnData(data, length); }
};

bool Setup() {
  fuzzsupport::MakeGameRoot();
  // The director keeps the two it takes to the end of the process; the
  // others stay made beside them, as in the game.
  static std::vector<std::unique_ptr<ISceneController>> scenes = CreateSceneControllers();
  for (auto& scene : scenes) {
    if (scene->getSceneID() == SCENE_LOGIN || scene->getSceneID() == SCENE_LOADING)
      CSystemDirector::addScene(std::move(scene));
  }
  CSystemDirector::setActiveScene(SCENE_LOGIN);
  getCGameGuide();
  // The account box, the server list frame and list, the exit button and
  // the tip, as the login scene shows them.
  for (int id : {134, 258, 259, 260, 334}) GetUI()->CreateDialog(id, 0);
  return true;
}

}  // namespace http_replies_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = http_replies_fuzz::Setup();
  (void)ready;
  if (size == 0) return 0;
  INetDataCenter* center = getNetDataCenter();
  http_replies_fuzz::Reply reply("http://127.0.0.1/", 1 + data[0] % 3, *center);
  reply.Deliver(reinterpret_cast<const char*>(data + 1), size - 1);
  reply.QueuePassportReply();
  std::string passport;
  reply.GetPassPortID(passport);

  // One login road at a time: whatever switched the scene goes back.
  CSystemDirector::setActiveScene(SCENE_LOGIN);
  Json::Value packet;
  while (center->read_FrontNetData(packet)) {
    getCGameGuide()->newNetPackage(&packet);
    if (ISceneController* scene = CSystemDirector::getActiveScene()) scene->newNetPackage(&packet);
    GetUI()->newNetPackage(&packet);
    center->remove_FrontNetData();
  }
  platform::ClockAdvanceMs(100);
  return 0;
}
