/*
 * Turns the text of an input script into a list of events sorted by frame. Both entry points pass
 * lines through ParseLines, which hands each one to ParseLine and either keeps the event or
 * follows an include through ReadScript, back into ParseLines for the inner file. A stack of the
 * paths being read stops include loops, and each level puts its own line number or path in front
 * of an error from below. Sorting happens once, at the outermost level, after the frames of
 * included events have been shifted.
 */
#include "app/InputScript.h"

#include <signal.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace app {
namespace {

// Reads into a long long so that a number too big for int fails the range test instead of
// wrapping. Reading stops at the first non-digit: "12abc" gives 12 and leaves "abc", which is why
// callers follow up with AtEnd. On failure out keeps its value.
bool ReadInt(std::istringstream& in, int low, int high, int& out) {
  long long value = 0;
  if (!(in >> value) || value < low || value > high) return false;
  out = static_cast<int>(value);
  return true;
}

// True when nothing but blanks or a comment is left.
bool AtEnd(std::istringstream& in) {
  std::string rest;
  if (!(in >> rest)) return true;
  return rest[0] == '#';
}

// The rest of the line after one separating blank, as typed; false when
// nothing is left.
bool ReadRest(std::istringstream& in, std::string& out) {
  std::getline(in, out);
  // Only one blank goes, so further leading blanks belong to the text: "text", two blanks and "hi"
  // give " hi". The carriage return of a CRLF file is dropped too.
  if (!out.empty() && (out[0] == ' ' || out[0] == '\t')) out.erase(0, 1);
  if (!out.empty() && out.back() == '\r') out.pop_back();
  return !out.empty();
}

// One line: an event, or an include (its file in include, the event's frame
// where the included script's frame 1 goes).
bool ParseLine(const std::string& line, ScriptEvent& event, std::string& include, std::string& error) {
  std::istringstream in(line);
  std::string name;
  if (!ReadInt(in, 1, INT_MAX, event.frame)) {
    error = "a frame number from 1 up comes first";
    return false;
  }
  if (!(in >> name)) {
    error = "an event follows the frame";
    return false;
  }
  if (name == "include") {
    if (!(in >> include) || include[0] == '#') {
      include.clear();
      error = "include needs a file";
      return false;
    }
    if (!AtEnd(in)) {
      include.clear();
      error = "unexpected text after include FILE";
      return false;
    }
    // A non-empty include is the caller's only sign of an include line, because event.kind still
    // has its default, kTap.
    return true;
  }
  if (name == "text") {
    if (!ReadRest(in, event.text)) {
      error = "text needs the text to type";
      return false;
    }
    event.kind = ScriptEvent::kText;
    return true;
  }
  static const struct {
    const char* name;
    ScriptEvent::Kind kind;
  } points[] = {{"tap", ScriptEvent::kTap},
                {"down", ScriptEvent::kDown},
                {"move", ScriptEvent::kMove},
                {"up", ScriptEvent::kUp}};
  for (const auto& p : points) {
    if (name != p.name) continue;
    event.kind = p.kind;
    // Negative values pass, so a point may lie off the screen. The || reads X before Y.
    if (!ReadInt(in, -100000, 100000, event.x) || !ReadInt(in, -100000, 100000, event.y)) {
      error = name + " needs X and Y";
      return false;
    }
    if (!AtEnd(in)) {
      error = "unexpected text after " + name + " X Y";
      return false;
    }
    return true;
  }
  if (name == "click" || name == "wait") {
    std::string first;
    in >> first;
    if (name == "wait" && first == "guide") {
      event.kind = ScriptEvent::kWaitGuide;
    } else if (name == "wait" && first == "alert") {
      event.kind = ScriptEvent::kWaitAlert;
    } else if (name == "wait" && first == "scene") {
      event.kind = ScriptEvent::kWaitScene;
      if (!ReadInt(in, 1, 1000, event.scene)) {
        error = "wait scene needs a scene id";
        return false;
      }
    } else {
      // DIALOG, or DIALOG:N for the n-th shown one (a list's rows).
      const size_t colon = first.find(':');
      std::istringstream id(first.substr(0, colon));
      std::istringstream instance(colon == std::string::npos ? "" : first.substr(colon + 1));
      // "12:3" gives dialog 12 and instance 3, while plain "12" leaves instance at 0. "12:" fails,
      // since a colon demands a number from 1 up.
      if (!ReadInt(id, 1, INT_MAX, event.dialog) || !AtEnd(id) ||
          (colon != std::string::npos && (!ReadInt(instance, 1, INT_MAX, event.instance) || !AtEnd(instance)))) {
        error = name + " needs a dialog id";
        return false;
      }
      event.kind = name == "click" ? ScriptEvent::kClick : ScriptEvent::kWait;
      std::string second;
      const bool hasSecond = (in >> second) && second[0] != '#';
      std::istringstream control(hasSecond ? second : std::string());
      // With a second word, it must be a whole control id; without one, only click is an error,
      // and a wait keeps control 0, meaning the dialog itself.
      if (hasSecond ? !ReadInt(control, 1, INT_MAX, event.control) || !AtEnd(control)
                    : event.kind == ScriptEvent::kClick) {
        error = name == "click" ? "click needs a dialog id and a control id" : "wait takes a control id";
        return false;
      }
      // The word that opened a comment is already consumed here, so going on to AtEnd would reject
      // the rest of it: in "wait 5 # the list" it would meet "the".
      if (!hasSecond) return true;
      if (event.kind == ScriptEvent::kWait) {
        // wait DIALOG CONTROL shows TEXT: the rest of the line, as typed.
        std::string word;
        if (!(in >> word) || word[0] == '#') return true;
        if (word != "shows") {
          error = "unexpected text after wait";
          return false;
        }
        if (!ReadRest(in, event.text)) {
          error = "wait shows needs the text to find";
          return false;
        }
        return true;
      }
    }
    // Reached by click and by the guide, alert and scene waits; a wait on a dialog has returned
    // above.
    if (!AtEnd(in)) {
      error = "unexpected text after " + name;
      return false;
    }
    return true;
  }
  std::string arg;
  // Stays empty when the argument is missing, which then fails the comparisons below, and for
  // close, which takes none.
  if (name == "pinch") {
    in >> arg;
    if (arg != "+1" && arg != "-1") {
      error = "pinch takes +1 or -1";
      return false;
    }
    event.kind = ScriptEvent::kPinch;
    event.pinch = arg == "+1" ? 1 : -1;
  } else if (name == "key") {
    in >> arg;
    if (arg != "return" && arg != "clear") {
      error = "key takes return or clear";
      return false;
    }
    event.kind = arg == "return" ? ScriptEvent::kReturn : ScriptEvent::kClear;
  } else if (name == "signal") {
    in >> arg;
    if (arg != "INT" && arg != "TERM") {
      error = "signal takes INT or TERM";
      return false;
    }
    event.kind = ScriptEvent::kSignal;
    event.signal = arg == "INT" ? SIGINT : SIGTERM;
  } else if (name == "close") {
    event.kind = ScriptEvent::kClose;
  } else {
    error = "unknown event " + name;
    return false;
  }
  if (!AtEnd(in)) {
    error = "unexpected text after " + name + (arg.empty() ? "" : " " + arg);
    return false;
  }
  return true;
}

// Declared ahead because ReadScript and ParseLines call each other.
bool ReadScript(const std::string& path, std::vector<std::string>& reading, std::vector<ScriptEvent>& events,
                std::string& error);

// The lines of a script, in line order; an included script's events stand
// at its include line, their frames shifted. reading holds the files whose
// lines are being read, innermost last.
bool ParseLines(std::istream& in, const std::string& folder, std::vector<std::string>& reading,
                std::vector<ScriptEvent>& events, std::string& error) {
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const size_t first = line.find_first_not_of(" \t\r");
    // Skipped lines still advance number, so errors give the line's real place in the file.
    if (first == std::string::npos || line[first] == '#') continue;
    ScriptEvent event;
    std::string include, why;
    if (!ParseLine(line, event, include, why)) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
    if (include.empty()) {
      events.push_back(event);
      continue;
    }
    const std::filesystem::path file(include);
    // An include of "c.txt" in "a/b.txt" is opened as "a/c.txt".
    const std::string path =
        file.is_absolute() || folder.empty() ? include : (std::filesystem::path(folder) / file).string();
    // Collected apart from events, so that the shift below touches only what this include brought
    // in.
    std::vector<ScriptEvent> included;
    if (!ReadScript(path, reading, included, why)) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
    for (ScriptEvent& e : included) {
      // Frame 5 of a script included at frame 10 becomes 10 + 5 - 1 = 14. Nested includes add up,
      // as inner events arrive already shifted. The sum is made in long long because two large
      // frames can exceed int.
      const long long frame = static_cast<long long>(e.frame) + event.frame - 1;
      if (frame > INT_MAX) {
        error = "line " + std::to_string(number) + ": " + path + " runs past frame " + std::to_string(INT_MAX);
        return false;
      }
      e.frame = static_cast<int>(frame);
      events.push_back(e);
    }
  }
  return true;
}

bool ReadScript(const std::string& path, std::vector<std::string>& reading, std::vector<ScriptEvent>& events,
                std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read the input script " + path;
    return false;
  }
  // A script that includes itself, or one that includes it, would never end.
  std::error_code ec;
  // Different spellings of one file, such as "a.txt" and "./a.txt", must compare equal for the
  // loop test to work.
  std::string same = std::filesystem::weakly_canonical(path, ec).string();
  if (ec) same = path;
  if (std::find(reading.begin(), reading.end(), same) != reading.end()) {
    error = path + " includes itself";
    return false;
  }
  reading.push_back(same);
  std::string why;
  const bool ok = ParseLines(in, std::filesystem::path(path).parent_path().string(), reading, events, why);
  // Popped on failure as well as success. Since only files still being read are listed, a script
  // may include the same file twice in a row.
  reading.pop_back();
  if (!ok) error = path + ": " + why;
  return ok;
}

// Needed because an include at frame 1 can bring in frame 20 ahead of a later line for frame 5.
// The sort must be stable, or a down and an up of the same frame could swap.
void InFrameOrder(std::vector<ScriptEvent>& events) {
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
}

}  // namespace

bool ParseInputScript(std::istream& in, const std::string& folder, std::vector<ScriptEvent>& events,
                      std::string& error) {
  events.clear();
  std::vector<std::string> reading;
  // The stack starts empty, as a stream has no path to enter.
  if (!ParseLines(in, folder, reading, events, error)) {
    events.clear();
    return false;
  }
  InFrameOrder(events);
  return true;
}

bool ReadInputScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error) {
  events.clear();
  std::vector<std::string> reading;
  if (!ReadScript(path, reading, events, error)) {
    // Events read before the bad line are dropped, so a failure yields no partial script.
    events.clear();
    return false;
  }
  InFrameOrder(events);
  return true;
}

}  // namespace app
