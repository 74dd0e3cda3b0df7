#include "app/InputScript.h"

#include <signal.h>

#include <algorithm>
#include <climits>
#include <sstream>

namespace app {
namespace {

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
  if (!out.empty() && (out[0] == ' ' || out[0] == '\t')) out.erase(0, 1);
  if (!out.empty() && out.back() == '\r') out.pop_back();
  return !out.empty();
}

bool ParseLine(const std::string& line, ScriptEvent& event, std::string& error) {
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
      if (!ReadInt(id, 1, INT_MAX, event.dialog) || !AtEnd(id) ||
          (colon != std::string::npos && (!ReadInt(instance, 1, INT_MAX, event.instance) || !AtEnd(instance)))) {
        error = name + " needs a dialog id";
        return false;
      }
      event.kind = name == "click" ? ScriptEvent::kClick : ScriptEvent::kWait;
      std::string second;
      const bool hasSecond = (in >> second) && second[0] != '#';
      std::istringstream control(hasSecond ? second : std::string());
      if (hasSecond ? !ReadInt(control, 1, INT_MAX, event.control) || !AtEnd(control)
                    : event.kind == ScriptEvent::kClick) {
        error = name == "click" ? "click needs a dialog id and a control id" : "wait takes a control id";
        return false;
      }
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
    if (!AtEnd(in)) {
      error = "unexpected text after " + name;
      return false;
    }
    return true;
  }
  std::string arg;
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

}  // namespace

bool ParseInputScript(std::istream& in, std::vector<ScriptEvent>& events, std::string& error) {
  events.clear();
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    ScriptEvent event;
    std::string why;
    if (!ParseLine(line, event, why)) {
      error = "line " + std::to_string(number) + ": " + why;
      events.clear();
      return false;
    }
    events.push_back(event);
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return true;
}

}  // namespace app
