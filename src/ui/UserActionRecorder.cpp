/*
 * Forwards each report to the receiver installed on one shared recorder; without one, scene
 * reports answer false.
 */
#include "ui/UserActionRecorder.h"

bool CUserActionRecorder::Add_SceneOpr(int sceneId, int objectId) {
  return onSceneOpr ? onSceneOpr(sceneId, objectId) : false;
}

void CUserActionRecorder::Add_DialogOpr(int dialogId, int controlId) {
  if (onDialogOpr) onDialogOpr(dialogId, controlId);
}

CUserActionRecorder* getUserActionRecorder() {
  static CUserActionRecorder recorder;
  return &recorder;
}
