#pragma once
// The window the player opened that lies in front: the last top-level
// dialog shown (the window tree keeps them back to front) that is not one
// of the active scene's own dialogs, which the scene shows by itself (its
// menu, resource bar, chat view, mini map). What the frame draws after the
// dialogs (the alert, the notices, the guide's hints) waits while there is
// one, so that it hides none of that window's controls, and the scene's own
// dialogs stay behind it when the player touches them.
#include <functional>
#include <vector>

#include "engine/K5Types.h"

class CMyDialog;
class CWndObject;

// Null when none is shown or no scene is active.
CMyDialog* PlayerWindowInFront();
// Every such window shown, back to front.
std::vector<CMyDialog*> PlayerWindows();

// True when the top-level window is one of the active scene's own dialogs.
bool IsSceneOwnWindow(CWndObject* window);

// Each visible control of the window (those of the rows of its lists too)
// with its screen box cut to what the windows around it show, in painting
// order.
void ForEachControl(CWndObject* window, const std::function<void(CWndObject*, const K5_RECT&)>& visit);
// Their boxes.
std::vector<K5_RECT> ControlBoxes(CWndObject* window);
// True for a control a tap works on (a button, edit, check box, slider or
// combo box, or a text or picture with a click of its own); false for the
// texts, pictures and bars that only show something.
bool TakesTaps(CWndObject* control);

// Every top-level window shown, the scene's own ones too, back to front.
std::vector<CMyDialog*> ShownWindows();
// Their boxes on the screen.
std::vector<K5_RECT> ShownWindowBoxes();
// The boxes of every control of those windows, which what is drawn over the
// windows keeps clear of.
std::vector<K5_RECT> ShownControlBoxes();
// What the active scene's own windows shown cover: each one's controls, and
// its whole box where it draws a background of its own. A figure the scene
// draws on its map keeps clear of them, since they are drawn over it.
std::vector<K5_RECT> SceneOwnWindowCover();
// What the active scene shows the player to look at, none without a scene.
std::vector<K5_RECT> SceneFocusBoxes();

// Where to move a box so that it meets none of the taken ones and stays
// inside bounds, as little from where it is as can be: the offset to add to
// it, (0, 0) when it already meets none. False when there is no such place.
bool NearestClearPlace(const K5_RECT& box, const std::vector<K5_RECT>& taken, const K5_RECT& bounds,
                       K5_POS& offset);
