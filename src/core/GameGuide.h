#pragma once
// The beginner guide: arrows and hints over the scenes and dialogs, ticked
// off as the player performs the operations they point at. The server
// decides whether it runs (op 2104 gives the current step, -1 is off) and
// hears of its end (op 2101). One instance, main thread only.
struct TOUCH_EVENT_INFO;

class CGameGuide {
 public:
  // The server's own user record names a guide step: 0 or more starts the
  // guide, which this client reports as skipped at once.
  void StartGuide(int step);
  // Switches the guide off without telling the server.
  void NoGuide();
  // Ends a running guide and reports it to the server (op 2101) once; a
  // guide that is off sends nothing.
  void EndGuide();
  // Continuing has no effect; the guide itself is returned.
  CGameGuide* Step() { return this; }
  // The guide never holds the pinch gesture.
  bool isLocking() const { return false; }

  int CurrentStep() const { return m_iCurStep; }

 private:
  int m_iCurStep = -1;
};

CGameGuide* getCGameGuide();
