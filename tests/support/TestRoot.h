#pragma once
// Each test process runs against a fresh root of its own: <tmp>/App holds the
// built sample bundle, <tmp>/Documents starts empty. Both are removed when
// the process ends.
#include <string>

namespace testsupport {

const std::string& RootDir();
std::string AppDir();        // <root>/App
std::string DocDir();        // <root>/Documents
std::string SourceDir();     // the project's source tree (fixtures)
std::string BinaryDir();     // the build folder (tools such as zpk)

// Writes bytes to a file, creating its folders. Returns false on failure.
bool WriteFile(const std::string& path, const std::string& bytes);
// Reads a whole file; an empty text when it cannot be read.
std::string ReadFile(const std::string& path);

}  // namespace testsupport
