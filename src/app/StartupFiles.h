#pragma once
// The bundle's files the client cannot work without: the language list and
// the chosen language's texts, the text font, the dialog layout of the
// screen, the interface frames and the client settings' cipher key. Each is
// checked as cheaply as its kind allows (a text file is read, the font's
// header and table directory only), so that a missing, cut short or damaged
// one ends start-up with one line naming it instead of a program that runs
// blank. Of the package list only the text is checked here: the engine
// tells which of its packages cannot be read as it opens them
// (PackageListFault).
#include <string>

namespace app {

// Empty when every file is sound; else "FILE: what is wrong" for the first
// that is not. screenWidth picks the layout file (1024: the large screen's).
std::string CheckStartupFiles(int screenWidth);

// Once the engine has opened the packages: every picture the .ani files
// name is a file of the bundle or the documents, or a package holds it.
// Empty when so; else a line naming the package list, the picture and the
// image that names it (a list cut short drops packages without a word).
std::string CheckFramePictures();

}  // namespace app
