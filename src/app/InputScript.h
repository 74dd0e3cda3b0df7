#pragma once
// A script of input for a run without a person: one event a line,
//   FRAME EVENT ARGS
// with FRAME counted from 1 and coordinates in landscape screen pixels:
//   tap X Y | down X Y | move X Y | up X Y | pinch +1 | pinch -1 |
//   text UTF-8... (the rest of the line, typed into the focused edit) |
//   key return | key clear (empties the focused edit's field, as a person
//     would before typing over a remembered text) |
//   click DIALOG CONTROL (a tap at the middle of that control of the
//     created dialog with that id; DIALOG:N names the n-th shown dialog
//     of that id, as the rows of a list, and a row without :N the first) |
//   wait DIALOG [CONTROL] (holds the script until the dialog is shown and
//     at rest: no slide of it or of a dialog it lies in runs and the last
//     frame left it where it was; and the control, when named, is visible
//     and enabled) |
//   wait DIALOG CONTROL shows TEXT... (the same, and the control, an edit,
//     shows TEXT, the rest of the line as typed, within its text: a line
//     the server sends is on the screen) |
//   wait scene SCENE (holds the script until that scene is active) |
//   close (the window's close button; a headless run ends as a window
//     would) | signal INT | signal TERM (the program is sent SIGINT, as
//     Ctrl-C in its terminal does, or SIGTERM, as a logout does) |
//   wait guide (holds the script until the beginner guide shows a step that
//     the next touch closes, wherever it lands) |
//   wait alert (holds the script until an alert is drawn on the screen,
//     not waiting unseen behind a window) |
//   include FILE (the script in FILE, a path without blanks relative to the
//     folder of the script that names it: its events in this one's, its
//     frame 1 at this line's frame, so that scripts share a road)
// A wait keeps drawing frames at the program's pace without counting them
// as script frames, so what follows it happens at once when the game is
// ready, however long the server takes.
// Blank lines and lines starting with "#" are skipped; after the arguments
// of any event but text and wait shows, "#" starts a comment.
#include <istream>
#include <string>
#include <vector>

namespace app {

struct ScriptEvent {
  enum Kind { kTap, kDown, kMove, kUp, kPinch, kText, kReturn, kClick, kWait, kWaitScene, kClear, kClose, kSignal,
              kWaitGuide, kWaitAlert };
  int frame = 0;
  Kind kind = kTap;
  int x = 0;
  int y = 0;
  int pinch = 0;     // +1 fingers apart, -1 together
  std::string text;  // kText; kWait: the text the control shows (none: any)
  int dialog = 0;    // kClick, kWait: the dialog id
  int instance = 0;  // kClick, kWait: the n-th shown dialog of that id (a list's rows), 0 the created one
  int control = 0;   // kClick, kWait: the control id (0: the dialog itself)
  int scene = 0;     // kWaitScene
  int signal = 0;    // kSignal: SIGINT or SIGTERM
};

// Events in frame order (lines of one frame keep their order, an included
// script's standing where its include line stands); an include names a file
// relative to folder (empty: the working folder). False with "line N: ..."
// for the first bad line (an included script's bad line after it: "line N:
// FILE: line M: ..."); events is then empty.
bool ParseInputScript(std::istream& in, const std::string& folder, std::vector<ScriptEvent>& events,
                      std::string& error);

// The script in the file at path, its includes relative to its folder. False
// with "cannot read the input script PATH" or "PATH: line N: ...".
bool ReadInputScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error);

}  // namespace app
