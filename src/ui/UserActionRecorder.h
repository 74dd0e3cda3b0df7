#pragma once
// Operations the player performs on scenes and dialogs, reported for the
// new-player guide, which ticks off its steps by them. The guide installs
// its receivers when it exists; until then a report goes nowhere.
#include <functional>

class CUserActionRecorder {
 public:
  // True when the guide took the operation.
  bool Add_SceneOpr(int sceneId, int objectId);
  // A control of a dialog was clicked (the dialog's and the control's
  // template ids).
  void Add_DialogOpr(int dialogId, int controlId);

  std::function<bool(int sceneId, int objectId)> onSceneOpr;
  std::function<void(int dialogId, int controlId)> onDialogOpr;
};

CUserActionRecorder* getUserActionRecorder();
