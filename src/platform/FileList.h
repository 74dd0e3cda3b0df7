#pragma once
// A list of a folder's files with each one's size and CRC-32: the bundle
// step writes one for every file of the bundle ("files.lst"), and an update
// writes one in the documents folder for the files it installs there
// ("update.lst"). Start-up checks every listed file against its list, so
// that a file missing, cut short, damaged or with a folder in its place
// ends start-up with one line naming it, before anything reads it and
// whatever reads it later. Each format's own checks stay with the readers;
// this one sees the damage no reader looks for (bytes inside a package
// whose head and directory are whole, a file read only on some screen).
//
// The text: a comment line, then "CRC SIZE NAME" a line (CRC as eight hex
// digits, SIZE in bytes, NAME relative with "/" between folders), then
// "end COUNT CRC" with the number of files and the CRC-32 of every byte
// before that line, so that a list cut short or damaged says so itself.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct ListedFile {
  std::string name;
  uint64_t size = 0;
  uint32_t crc = 0;
};

// The bundle's list, in the bundle folder.
extern const char kBundleFileList[];
// The list of what updates installed, in the documents folder.
extern const char kUpdateFileList[];

// Reads a list's text into files: "" when it is whole, else what is wrong
// ("cut short (...)" or "damaged (line N: ...)"). A name must be a plain
// relative one (no "..", no "." or empty segment, no blank or control byte).
std::string ParseFileList(const std::string& text, std::vector<ListedFile>& files);
// The text of a list of these files, in the order of their names.
std::string FileListText(std::vector<ListedFile> files);

// The file at path as it is on disk: "" with its size and CRC, else what is
// wrong ("missing", "a folder stands where the file should be", ...).
std::string MeasureFile(const std::string& path, ListedFile& measured);
// "" when the file at path is the one the entry lists, else what is wrong:
// "missing", "cut short (N of its M bytes)", "damaged (...)" or "a folder
// stands where the file should be".
std::string ListedFileFault(const std::string& path, const ListedFile& entry);

// Checks every file the list names against it: "" when all are as listed,
// else "SHOWN/NAME: what is wrong" for the first that is not, SHOWN being
// how the line names the folder ("" for the bundle, "Documents/" for the
// documents folder). The list's own damage is named the same way; a missing
// list is a fault only when required.
std::string CheckListedFiles(const std::string& folder, const char* listName, const std::string& shown,
                             bool required);

// Start-up's check: the bundle's files, then the files updates installed in
// the documents folder (the copies that take the bundle's place), whichever
// reads them later.
std::string CheckInstalledFiles();

// Rewrites the folder's list (whole, in place of the old one) so that it
// names the files given (relative names) as they now are in the folder, or
// leaves them out when forget is set or a file is not there. Other entries
// are kept; a missing or damaged list starts empty. False, with what went
// wrong, when the list cannot be written.
bool UpdateFileList(const std::string& folder, const char* listName, const std::vector<std::string>& names,
                    bool forget, std::string& error);

}  // namespace platform
