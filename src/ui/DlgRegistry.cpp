/*
 * Fills two maps side by side, builders and class names by dialog id, as the registrars'
 * constructors run. Both are function-local statics built on first use, so the order in which
 * units initialise does not matter.
 */
#include "ui/DlgRegistry.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Which class registered each id, for the duplicate message.
std::map<int, std::string>& RegisteredNames() {
  static std::map<int, std::string> names;
  return names;
}

}  // namespace

std::map<int, CMyDialogBuilder*>& get_DlgBuilderMap() {
  static std::map<int, CMyDialogBuilder*> s_mapDlgBuilderMap;
  return s_mapDlgBuilderMap;
}

void RegisterDlgBuilder(int dialogId, CMyDialogBuilder* builder, const char* className) {
  std::map<int, CMyDialogBuilder*>& builders = get_DlgBuilderMap();
  std::map<int, std::string>& names = RegisteredNames();
  auto it = names.find(dialogId);
  if (it != names.end()) {
    std::fprintf(stderr, "dialog id %d is registered twice: by %s and by %s\n", dialogId, it->second.c_str(),
                 className ? className : "?");
    // Ends the program at once, running no static destructors or exit handlers.
    std::_Exit(EXIT_FAILURE);
  }
  names[dialogId] = className ? className : "?";
  builders[dialogId] = builder;
}
