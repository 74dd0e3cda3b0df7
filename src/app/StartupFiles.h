#pragma once
// The bundle's files the client cannot work without, checked before the
// engine starts: the client settings (every key the client reads, and the
// cipher key), the language list and the chosen language's texts, the font
// list, the dialog layout of the screen and the interface frames. Each is
// read whole and judged as its kind allows, so that a missing, cut short or
// damaged one ends start-up with one line naming it instead of a program
// that runs blank. What the first screen draws with (its pictures, their
// animation files, its fonts) is read whole as the first frame loads it, and
// the engine names what it cannot use (FileFault.h); of the package list
// only the text is checked here: the engine tells which of its packages
// cannot be read as it opens them (PackageListFault).
#include <string>

namespace app {

// Empty when every file is sound; else "FILE: what is wrong" for the first
// that is not. screenWidth picks the layout file (1024: the large screen's).
std::string CheckStartupFiles(int screenWidth);

// Once the engine has opened the packages: every .ani file of the bundle is
// sound text that the engine parses, and every picture they name is a file
// of the bundle or the documents, or a package holds it. Empty when so;
// else a line naming the damaged .ani file, or the package list with the
// picture and the image that names it (a list cut short drops packages
// without a word).
std::string CheckFramePictures();

}  // namespace app
