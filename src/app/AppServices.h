#pragma once
// What the game asks of the application shell: notifications for the shell
// to act on (web pages, installed as the game's shell services), the bundle
// and documents paths, and the turn of a view point into landscape screen
// pixels.
#include <string>

#include "core/MyPos.h"
#include "core/ShellServices.h"

// The interface orientation applied last (0 before the view set one).
extern int g_interfaceOrientation;
// Set once the GL view exists.
extern bool g_bSysEnterGame;
// The last platform operation asked for that nothing carries out.
extern std::string g_strCurNSFlatFormOp;

// Makes the game's shell services (core/ShellServices.h) post their
// notifications to the default centre (object: empty text): "EnterPlanForm"
// only when the edition number is not 0; a recharge is only remembered.
// Alerts without a window go to the day's log.
void InstallAppServices();
// Web pages open in the desktop's browser, which brings itself to the front:
// nothing to do.
void ReLoadGameCenter();

const char* getAppCurPath();
const char* getAppDocPath();

// A point of the portrait view in landscape screen pixels, by the interface
// orientation (3: x = view y, y = height - view x; else x = width - view y,
// y = view x), truncated.
CMyPos CGPointToMyPos(float x, float y);
