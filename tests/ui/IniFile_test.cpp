/*
 * Checks an ini reader that keeps a file's layout, so that deleting a key or section and closing
 * writes the rest back as it was, apart from line ends. Tests write a small file, open it, look
 * values up or delete some, and then compare the error code and text, or the bytes on disk after
 * Close. Sections and keys are held in file order, with comments and blanks stored beside the key
 * they follow. The object carries its last error from call to call, so each check of it must come
 * straight after the call it concerns.
 */
#include "ui/IniFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "SharedProcess.h"
#include "TestRoot.h"

namespace inifile_test {

// The default name is reused, so a second call in a test replaces the first file. It returns the
// path even when writing fails, and the failure is recorded by EXPECT.
std::string Fixture(const std::string& text, const std::string& name = "t.ini") {
  std::string path = testsupport::DocDir() + "/" + name;
  EXPECT_TRUE(testsupport::WriteFile(path, text));
  return path;
}

// Joined in order, the six expected pieces give the line back, less any carriage return, which is
// what lets an untouched key be written out unchanged.
struct KeyCase {
  const char* name;
  const char* line;
  IniFile::_KeyNode expected;
};

class IniFileKey : public ::testing::TestWithParam<KeyCase> {};

SHARES_A_PROCESS(IniFileKey);

TEST_P(IniFileKey, SplitsTheLine) {
  const KeyCase& c = GetParam();
  IniFile ini;
  ASSERT_TRUE(ini.Open(Fixture(std::string("[s]\n") + c.line + "\n[t]\n").c_str(), true))
      << ini.GetLastErrorText();
  // The text before the first header counts as a section of its own, even when empty, so [s] is at
  // index 1 and [t] at 2. The [t] header also ends the run of note lines that belongs to the key.
  ASSERT_EQ(ini.GetSections().size(), 3u);
  ASSERT_EQ(ini.GetSections()[1].keys.size(), 1u);
  const IniFile::_KeyNode& k = ini.GetSections()[1].keys[0];
  EXPECT_EQ(k.indent, c.expected.indent);
  EXPECT_EQ(k.name, c.expected.name);
  EXPECT_EQ(k.separator, c.expected.separator);
  EXPECT_EQ(k.value, c.expected.value);
  EXPECT_EQ(k.postValue, c.expected.postValue);
  EXPECT_EQ(k.comment, c.expected.comment);
}

// A single semicolon starts a comment, while a pair belongs to the value and stays doubled: in
// "v;;;c" the first two are kept in the value and the third opens the comment. Blanks and further
// equals signs after the first go to the separator. Blank and comment lines below a key become
// part of that key's comment.
const KeyCase kKeyCases[] = {
    {"SpacedWithComment", "a = 1 ; note", {"", "a", " = ", "1", " ", "; note"}},
    {"DoubleSemicolonInValue", "msg=a;;b", {"", "msg", "=", "a;;b", "", ""}},
    {"CommentAfterPair", "k=v;;;c", {"", "k", "=", "v;;", "", ";c"}},
    {"Indented", " key=v", {" ", "key", "=", "v", "", ""}},
    {"EmptyValue", "k =\t", {"", "k", " =\t", "", "", ""}},
    {"EmptyValueWithComment", "k=;c", {"", "k", "=", "", "", ";c"}},
    {"EqualsRunInSeparator", "k = =v", {"", "k", " = =", "v", "", ""}},
    {"TrailingBlanks", "k=v w \t", {"", "k", "=", "v w", " \t", ""}},
    {"CarriageReturnDropped", "k=v\r", {"", "k", "=", "v", "", ""}},
    {"NotesJoinTheComment", "k=1 ; c\n; more\n  ", {"", "k", "=", "1", " ", "; c\n; more\n  "}},
    {"NotesWithoutComment", "k=1\n\n;x", {"", "k", "=", "1", "", "\n\n;x"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, IniFileKey, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The text is a std::string because the UTF-16 cases contain zero bytes, which would end a plain C
// string early.
struct ErrorCase {
  const char* name;
  std::string text;
  const char* error;
};

class IniFileSyntax : public ::testing::TestWithParam<ErrorCase> {};

SHARES_A_PROCESS(IniFileSyntax);

// One bad line discards the sections before it as well, and a later lookup then answers 6, just as
// if no file had been opened.
TEST_P(IniFileSyntax, FailsTheWholeRead) {
  const ErrorCase& c = GetParam();
  IniFile ini;
  EXPECT_FALSE(ini.Open(Fixture(c.text).c_str(), true));
  EXPECT_EQ(ini.GetLastErrorCode(), 4);
  EXPECT_EQ(ini.GetLastErrorText(), c.error);
  EXPECT_TRUE(ini.GetSections().empty());
  std::string value;
  EXPECT_FALSE(ini.ReadString("s", "k", value));
  EXPECT_EQ(ini.GetLastErrorCode(), 6);
}

// Line numbers count from 1 and include comment lines. The UTF-16 texts give their length by hand:
// 2 bytes of mark and 8 units of 2 make 18, while 11 leaves the last unit with a single byte.
const ErrorCase kErrorCases[] = {
    {"KeyWithoutEquals", "[s]\nk=1\nflag\n", "missing '=' at line: 3. "},
    {"KeyWithoutName", "[s]\n  = v\n", "missing Key name at line: 2. "},
    {"PairBeforeAnySection", "; head\nk=v\n", "missing '[' at line 2. "},
    {"HeaderWithoutClose", "[s\n", "missing ']' at line 1."},
    {"TextAfterHeader", "[s] x y\n", "unexpected string \"x y\" at line 1. "},
    // A lone surrogate, and a half unit at the end.
    {"BadUtf16", std::string("\xFF\xFE[\0s\0]\0\n\0k\0=\0\x00\xD8\n\0", 18),
     "invalid text at line 2. "},
    {"OddUtf16Length", std::string("\xFF\xFE[\0s\0]\0\n\0k", 11), "invalid text at line 2. "},
};

INSTANTIATE_TEST_SUITE_P(Cases, IniFileSyntax, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// IniFileFresh: tests that need what no earlier test has touched, each in a
// process of its own; the others share one.
SHARES_A_PROCESS(IniFile);

TEST(IniFile, ReadsAndReportsLookups) {
  IniFile ini;
  std::string value;
  EXPECT_FALSE(ini.ReadString("s", "k", value));
  EXPECT_EQ(ini.GetLastErrorCode(), 6);
  EXPECT_EQ(ini.GetLastErrorText(), "file not initialized. ");

  ASSERT_TRUE(ini.Open(Fixture("[s]\nk=v\n[s]\nk=second\n[]\ne=1\n").c_str(), true));
  EXPECT_EQ(ini.GetLastErrorCode(), 0);
  EXPECT_EQ(ini.GetLastErrorText(), "success. ");
  ASSERT_TRUE(ini.ReadString("s", "k", value));
  EXPECT_EQ(value, "v");  // the first match wins
  // An empty section name is looked up like any other, and here it finds the "[]" header.
  ASSERT_TRUE(ini.ReadString("", "e", value));
  EXPECT_EQ(value, "1");

  EXPECT_FALSE(ini.ReadString("name", "k", value));
  EXPECT_EQ(ini.GetLastErrorCode(), 7);
  EXPECT_EQ(ini.GetLastErrorText(), "no such Section: [name]. ");
  // Names are matched by case, so "S" does not find "s".
  EXPECT_FALSE(ini.ReadString("S", "k", value));
  EXPECT_EQ(ini.GetLastErrorCode(), 7);
  EXPECT_FALSE(ini.ReadString("s", "nokey", value));
  EXPECT_EQ(ini.GetLastErrorCode(), 8);
  EXPECT_EQ(ini.GetLastErrorText(), "no such Key: \"nokey\". ");
  EXPECT_FALSE(ini.ReadString(nullptr, "k", value));
  EXPECT_EQ(ini.GetLastErrorCode(), 1);
  EXPECT_EQ(ini.GetLastErrorText(), "wrong paramter. ");
}

TEST(IniFile, ReadNum) {
  IniFile ini;
  ASSERT_TRUE(ini.Open(Fixture("[n]\nhex=ff\nHEX=FF\nmax=2147483647\nover=2147483648\n"
                               "neg=-1\nsp=1 2\nempty=\nz=Zz\n")
                           .c_str(),
                       true));
  // Starting from a value that no key holds shows that a successful call really stores its result.
  int32_t n = -7;
  EXPECT_TRUE(ini.ReadNum("n", "hex", &n, 16));
  EXPECT_EQ(n, 255);
  EXPECT_TRUE(ini.ReadNum("n", "max", &n, 10));
  EXPECT_EQ(n, 2147483647);
  // A key with an empty value is no error and converts to 0.
  EXPECT_TRUE(ini.ReadNum("n", "empty", &n, 10));
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(ini.ReadNum("n", "z", &n, 36));
  // Letters of either case are digits, so Z and z both stand for 35 and the result is 1295.
  EXPECT_EQ(n, 35 * 36 + 35);

  EXPECT_FALSE(ini.ReadNum("n", "HEX", &n, 10));
  EXPECT_EQ(ini.GetLastErrorCode(), 9);
  EXPECT_EQ(ini.GetLastErrorText(), "couldn't convert such string to number: \"FF\", radix: 10. ");
  // One past the largest int32, a minus sign and a blank between digits all fail, and the caller's
  // number stays as it was.
  for (const char* key : {"over", "neg", "sp"}) {
    n = 5;
    EXPECT_FALSE(ini.ReadNum("n", key, &n, 10)) << key;
    EXPECT_EQ(ini.GetLastErrorCode(), 9) << key;
    EXPECT_EQ(n, 5) << key;
  }
  // A radix of 37 or 1 and a null target are reported as wrong arguments (1), not as a failed
  // conversion (9).
  EXPECT_FALSE(ini.ReadNum("n", "hex", &n, 37));
  EXPECT_EQ(ini.GetLastErrorCode(), 1);
  EXPECT_FALSE(ini.ReadNum("n", "hex", &n, 1));
  EXPECT_EQ(ini.GetLastErrorCode(), 1);
  EXPECT_FALSE(ini.ReadNum("n", "hex", nullptr, 16));
  EXPECT_EQ(ini.GetLastErrorCode(), 1);
  EXPECT_FALSE(ini.ReadNum("n", "nokey", &n, 16));
  EXPECT_EQ(ini.GetLastErrorCode(), 8);
}

// The note line under "drop" is part of that key's comment and leaves with it. Indents, double
// semicolons and trailing blanks of the other lines must survive, and the last line, which had no
// line end, gains one.
TEST(IniFile, DeleteWritesBackEverythingElseUnchanged) {
  const std::string original =
      "; head comment\n"
      "\n"
      "  [first]  ; section note\n"
      "; more\n"
      "\tname = value ;; kept ; comment\n"
      "drop = me ; gone\n"
      "; goes with drop\n"
      "keep=1   \n"
      "[second]\n"
      "x=y";
  std::string path = Fixture(original);
  IniFile ini;
  ASSERT_TRUE(ini.Open(path.c_str(), true));
  std::string value;
  ASSERT_TRUE(ini.ReadString("first", "name", value));
  EXPECT_EQ(value, "value ;; kept");
  ASSERT_TRUE(ini.Delete("first", "drop"));
  EXPECT_EQ(ini.GetLastErrorCode(), 0);
  ASSERT_TRUE(ini.Close(false));
  EXPECT_EQ(testsupport::ReadFile(path),
            "; head comment\n"
            "\n"
            "  [first]  ; section note\n"
            "; more\n"
            "\tname = value ;; kept ; comment\n"
            "keep=1   \n"
            "[second]\n"
            "x=y\n");
  // Writing leaves the data loaded.
  EXPECT_TRUE(ini.ReadString("second", "x", value));
}

// The carriage returns show whether the file was touched, because a written file has bare line
// feeds. Closing with no change also unloads the data, hence code 6, whereas a close that writes
// keeps it loaded.
TEST(IniFile, CloseWithoutChangesWritesNothing) {
  std::string path = Fixture("[s]\r\nk=v\r\n");
  IniFile ini;
  ASSERT_TRUE(ini.Open(path.c_str(), true));
  EXPECT_TRUE(ini.Close(false));
  EXPECT_EQ(testsupport::ReadFile(path), "[s]\r\nk=v\r\n");
  std::string value;
  EXPECT_FALSE(ini.ReadString("s", "k", value));
  EXPECT_EQ(ini.GetLastErrorCode(), 6);

  ASSERT_TRUE(ini.Open(path.c_str(), true));
  ASSERT_TRUE(ini.Delete("s", "k"));
  // Passing true gives up the pending deletion and still succeeds.
  EXPECT_TRUE(ini.Close(true));  // discarded
  EXPECT_EQ(testsupport::ReadFile(path), "[s]\r\nk=v\r\n");
}

TEST(IniFile, DeleteCases) {
  IniFile ini;
  EXPECT_FALSE(ini.Delete("s", "k"));
  EXPECT_EQ(ini.GetLastErrorCode(), 6);

  std::string path = Fixture("; head\n[a]\nk=1\n[b]\nj=2\n");
  ASSERT_TRUE(ini.Open(path.c_str(), true));
  // Deleting something that is not there returns true, and only the error code tells: 10 for a
  // section, where ReadString reports 7, and 8 for a key.
  EXPECT_TRUE(ini.Delete("x", nullptr));
  EXPECT_EQ(ini.GetLastErrorCode(), 10);
  EXPECT_EQ(ini.GetLastErrorText(), "no such Section: [x]. ");
  EXPECT_TRUE(ini.Delete("a", "x"));
  EXPECT_EQ(ini.GetLastErrorCode(), 8);
  EXPECT_EQ(ini.GetLastErrorText(), "no such Key: \"x\". ");
  EXPECT_TRUE(ini.Close(false));  // nothing deleted yet: not written
  EXPECT_EQ(testsupport::ReadFile(path), "; head\n[a]\nk=1\n[b]\nj=2\n");

  ASSERT_TRUE(ini.Open(path.c_str(), true));
  // A null key removes the whole section with its header, but not the comment at the top of the
  // file, which belongs to the section before it.
  EXPECT_TRUE(ini.Delete("a", nullptr));
  ASSERT_TRUE(ini.Close(false));
  EXPECT_EQ(testsupport::ReadFile(path), "; head\n[b]\nj=2\n");

  ASSERT_TRUE(ini.Open(path.c_str(), true));
  // With a null section everything goes, including the head comment, and an empty file is written.
  EXPECT_TRUE(ini.Delete(nullptr, nullptr));
  ASSERT_TRUE(ini.Close(false));
  EXPECT_EQ(testsupport::ReadFile(path), "");
}

// Names and values are UTF-8 for the caller whatever the file's encoding, so the section is asked
// for by its UTF-8 bytes.
TEST(IniFile, Utf16FileIsReadAndWrittenBackAsUtf16) {
  // "; 注\r\n[节]\r\nk=值\r\nd=x\r\n" in UTF-16LE after FF FE.
  const std::string units = std::string(
      "\xFF\xFE"
      ";\0 \0\xE8\x6C\r\0\n\0"
      "[\0\x82\x82]\0\r\0\n\0"
      "k\0=\0\x3C\x50\r\0\n\0"
      "d\0=\0x\0\r\0\n\0",
      2 + 4 * 10);
  std::string path = Fixture(units);
  IniFile ini;
  ASSERT_TRUE(ini.Open(path.c_str(), true)) << ini.GetLastErrorText();
  EXPECT_TRUE(ini.IsWide());
  std::string value;
  ASSERT_TRUE(ini.ReadString("\xE8\x8A\x82", "k", value));
  EXPECT_EQ(value, "\xE5\x80\xBC");
  ASSERT_TRUE(ini.Delete("\xE8\x8A\x82", "d"));
  ASSERT_TRUE(ini.Close(false));
  // The mark is kept, and the carriage returns and the deleted line are gone. That leaves three
  // lines of 4 units, 8 bytes each, after the 2 bytes of the mark.
  const std::string expected(
      "\xFF\xFE"
      ";\0 \0\xE8\x6C\n\0"
      "[\0\x82\x82]\0\n\0"
      "k\0=\0\x3C\x50\n\0",
      2 + 3 * 8);
  EXPECT_EQ(testsupport::ReadFile(path), expected);
}

// With 600 letters the value would show up a fixed line buffer of a smaller size as a cut or split
// value.
TEST(IniFile, LongLineIsReadWhole) {
  std::string value;
  for (int i = 0; i < 600; ++i) value += static_cast<char>('a' + i % 26);
  IniFile ini;
  ASSERT_TRUE(ini.Open(Fixture("[s]\nk=" + value + "\n").c_str(), true));
  std::string read;
  ASSERT_TRUE(ini.ReadString("s", "k", read));
  EXPECT_EQ(read, value);
}

// The second argument decides about a missing file: true makes Open fail and leaves the disk
// alone, false creates the file. The name must therefore not exist when the test starts.
TEST(IniFileFresh, OpenMissingFile) {
  std::string path = testsupport::DocDir() + "/new.ini";
  IniFile ini;
  EXPECT_FALSE(ini.Open(path.c_str(), true));
  EXPECT_EQ(ini.GetLastErrorCode(), 3);
  EXPECT_EQ(ini.GetLastErrorText(), "no such file: " + path + ". ");
  EXPECT_FALSE(std::filesystem::exists(path));

  EXPECT_TRUE(ini.Open(path.c_str(), false));
  EXPECT_TRUE(std::filesystem::exists(path));
  // An empty file still has the one section for text before the first header.
  ASSERT_EQ(ini.GetSections().size(), 1u);
  EXPECT_EQ(ini.GetSections()[0].comment, "");

  EXPECT_FALSE(ini.Open(nullptr, false));
  EXPECT_EQ(ini.GetLastErrorCode(), 1);
  EXPECT_EQ(ini.GetLastErrorText(), "wrong parameter. ");

  // Even when creation is allowed, a folder under that name or a missing parent folder gives 2,
  // which is distinct from the 3 for a missing file.
  std::string folder = testsupport::DocDir() + "/a-folder";
  std::filesystem::create_directories(folder);
  EXPECT_FALSE(ini.Open(folder.c_str(), false));
  EXPECT_EQ(ini.GetLastErrorCode(), 2);
  EXPECT_FALSE(ini.Open((testsupport::DocDir() + "/no/such/x.ini").c_str(), false));
  EXPECT_EQ(ini.GetLastErrorCode(), 2);
}

TEST(IniFile, FailedWriteKeepsDataAndOldFile) {
  std::string path = Fixture("[s]\nk=1\nj=2\n", "taken.ini");
  IniFile ini;
  ASSERT_TRUE(ini.Open(path.c_str(), true));
  ASSERT_TRUE(ini.Delete("s", "j"));
  // A directory in the file's place makes the write fail. The changed data must stay loaded after
  // that, and the directory must not be removed to make room.
  std::filesystem::remove(path);
  std::filesystem::create_directories(path);  // the file's place is taken
  EXPECT_FALSE(ini.Close(false));
  EXPECT_EQ(ini.GetLastErrorCode(), 5);
  EXPECT_EQ(ini.GetLastErrorText(), "couldn't write to file: " + path + ". ");
  std::string value;
  EXPECT_TRUE(ini.ReadString("s", "k", value));
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

}  // namespace inifile_test
