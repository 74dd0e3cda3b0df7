#include "core/GameThreads.h"

#include "core/AsynTaskManager.h"
#include "core/NetDataCenter.h"
#include "core/scenes/LoadingSceneController.h"
#include "platform/HttpGlobal.h"
#include "platform/SoundEngine.h"

void StopGameThreads() {
  // Transfers under way end at their next progress check.
  platform::HttpStopAll();
  if (g_LoadingScene) g_LoadingScene->StopWorker();
  if (auto* net = dynamic_cast<CNetDataCenter*>(getNetDataCenter())) net->Shutdown();
  // The music stream's thread goes with the engine.
  platform::SetSoundEngine(nullptr);
  // Threads whose owners keep no handle (the server-list download) end by
  // themselves once their transfer stops.
  if (auto* tasks = dynamic_cast<CAsynTaskManager*>(getAsynTaskManager())) tasks->joinAllThreads();
  platform::HttpGlobalCleanup();
}
