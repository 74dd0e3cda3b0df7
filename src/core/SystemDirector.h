#pragma once
// Holds the registered scenes (never owned) and switches the active one by
// scene id.
#include <vector>

class ISceneController;
class IGameMapObj;

class CSystemDirector {
 public:
  static constexpr int kMaxScenes = 50;

  // False for an object already registered, a scene id already present, or
  // a full director. Registering does not activate.
  static bool addScene(ISceneController* scene);
  // False when the id is the active scene's (nothing is called) or no scene
  // has it (the active scene has then been told LeaveActive but stays).
  static bool setActiveScene(int sceneId);
  static ISceneController* getActiveScene();

 private:
  static std::vector<ISceneController*> g_SystemDirector_SceneObjs;
  static int g_SystemDirector_CurIndex;
};

// The active scene's map, null when no scene is active.
IGameMapObj* Get_GameMap();
