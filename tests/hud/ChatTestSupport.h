#pragma once
// What the chat markup tests share: a colour table of their own, and runs
// and edit contents written as short lines ("00ff00 text", or for a link
// "ffcc00 @target text", "-" for a missing target or text).
#include <cstdio>
#include <string>
#include <vector>

#include "TestRoot.h"
#include "hud/ChatColor.h"
#include "hud/ChatHtml.h"
#include "ui/CtrlEdit.h"

namespace chattest {

// Index 5 is written in upper case, 9 repeats 3's colour, 4 is missing.
constexpr const char* kTable =
    "[colorindex]\n"
    "max_index=401\n"
    "0=0xd2c2b2\n"
    "3=0x00ff00\n"
    "5=0xFFCC00\n"
    "7=0x112233\n"
    "9=0x00ff00\n"
    "401=0xaa00aa\n"
    "sindex=7\n"
    "windex=3\n"
    "rindex=9\n"
    "aindex=0\n"
    "pindex=401\n"
    "specialindex=5\n";

// Replaces the program's colour table by an INI text.
inline void LoadTable(const std::string& ini) {
  const std::string path = testsupport::DocDir() + "/chatcolor_test.ini";
  testsupport::WriteFile(path, ini);
  LoadChatColorIndex(path.c_str());
}

inline std::string Hex(unsigned colour) {
  char text[16];
  std::snprintf(text, sizeof text, "%06x", colour);
  return text;
}

inline std::vector<std::string> Describe(const std::vector<structObj>& runs) {
  std::vector<std::string> lines;
  for (const structObj& run : runs) {
    std::string line = Hex(run.colour) + " ";
    if (run.link) line += "@" + (run.href ? *run.href : std::string("-")) + " ";
    line += run.text ? *run.text : std::string("-");
    lines.push_back(line);
  }
  return lines;
}

// The edit's characters grouped into runs of one colour and one link.
inline std::vector<std::string> DescribeEdit(const CCtrlEdit& edit) {
  std::vector<std::string> lines;
  const tagLinkAtt* link = nullptr;
  unsigned colour = 0;
  for (int i = 0; i < edit.GetItemCount(); ++i) {
    const tagTextItem& item = *edit.GetItem(i);
    if (item.isWindow) continue;
    const unsigned c = item.link ? item.link->colour : item.att->colour;
    if (lines.empty() || item.link != link || c != colour) {
      lines.push_back(Hex(c) + " " + (item.link ? "@" + item.link->href + " " : std::string()));
      link = item.link;
      colour = c;
    }
    lines.back() += item.text;
  }
  return lines;
}

}  // namespace chattest
