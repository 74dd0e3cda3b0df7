#pragma once
// Files the program finds but cannot use: a picture that does not decode, a
// font whose tables are cut or damaged, an .ani file that does not parse, the
// resource table pack, the guide's script. Each such file is logged and
// handed to the program's sink once, as "FILE: what is wrong" (never the
// file's own bytes), so that the program can say which file is at fault
// instead of going on without it in silence.
#include <functional>
#include <string>

// What goes without the file: the screen that loads it (a picture, its
// animation file, a font, the tables the engine starts with), or one feature
// that reads it while the screens are drawn whole (the guide's script).
enum class FaultScope { kScreen, kFeature };

// Reports a file, named as it was asked for ("data/ui/panel.png"). A file
// already reported is not reported again.
void ReportFileFault(const std::string& file, const std::string& what, FaultScope scope = FaultScope::kScreen);

// The program's sink, or none (the log alone); setting it forgets which files
// were reported.
using FileFaultSink = std::function<void(const std::string& line, FaultScope scope)>;
void SetFileFaultSink(FileFaultSink sink);
