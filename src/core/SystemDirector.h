#pragma once
// Owns the registered scenes and switches the active one by scene id.
#include <memory>
#include <vector>

class ISceneController;
class IGameMapObj;

class CSystemDirector {
 public:
  static constexpr int kMaxScenes = 50;

  // The director owns every scene it takes: nothing else ends one. False
  // (and the scene is ended at once) for an object already registered, a
  // scene id already present, or a full director. Registering does not
  // activate.
  static bool addScene(std::unique_ptr<ISceneController> scene);
  // False when the id is the active scene's (nothing is called) or no scene
  // has it (the active scene has then been told LeaveActive but stays).
  static bool setActiveScene(int sceneId);
  static ISceneController* getActiveScene();
  // Ends every scene, the last registered first, with none active and none
  // told LeaveActive: the program's end. A scene being ended is no longer
  // registered.
  static void endScenes();

 private:
  // Never destroyed: scenes that nothing ended stay as they were to the
  // process's last instruction rather than ending among the other
  // services' static destructors.
  static std::vector<std::unique_ptr<ISceneController>>& Scenes();
  static int g_SystemDirector_CurIndex;
};

// The active scene's map, null when no scene is active.
IGameMapObj* Get_GameMap();
