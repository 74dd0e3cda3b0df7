#pragma once
// What the game asks of the application shell: notifications for the shell
// to act on (web pages), the bundle and documents paths, and the turn of a
// view point into landscape screen pixels.
#include <string>

#include "core/MyPos.h"

// The interface orientation applied last (0 before the view set one).
extern int g_interfaceOrientation;
// Set once the GL view exists.
extern bool g_bSysEnterGame;
// The last platform operation asked for that nothing carries out.
extern std::string g_strCurNSFlatFormOp;

// Each posts its notification to the default centre (object: empty text).
void EnterGameCenter();
void EnterRvUserFeedBack();
void RegisterNewRole();
// Only when the edition number is not 0.
void EnterRvPlatForm();
// Only remembered.
void EnterRvRecharge();
// Web pages open in the desktop's browser, which brings itself to the front:
// nothing to do.
void ReLoadGameCenter();

const char* getAppCurPath();
const char* getAppDocPath();

// A point of the portrait view in landscape screen pixels, by the interface
// orientation (3: x = view y, y = height - view x; else x = width - view y,
// y = view x), truncated.
CMyPos CGPointToMyPos(float x, float y);
