#pragma once
// The program runs from one root folder: the application bundle is
// <root>/App and the documents folder its sibling <root>/Documents, which is
// where the engine expects it (App/../Documents).
#include <string>

namespace platform {

void SetRootDir(const std::string& root);
const std::string& RootDir();
std::string BundleDir();     // <root>/App
std::string DocumentsDir();  // <root>/Documents

}  // namespace platform
