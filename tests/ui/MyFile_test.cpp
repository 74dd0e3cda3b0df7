/*
 * Checks how CMyFile holds one stream between calls and when buffered bytes reach the disk. The
 * tests create files under the document folder and compare what the object reports with the bytes
 * on disk. A stream opened by IsFileExist or Open stays with the object until Close, another Open
 * or the destructor ends it.
 */
#include "ui/MyFile.h"

#include <gtest/gtest.h>

#include <string>

#include "SharedProcess.h"
#include "TestRoot.h"

namespace myfile_test {

class MyFileTest : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return testsupport::DocDir() + "/" + name; }
};

SHARES_A_PROCESS(MyFileTest);

TEST_F(MyFileTest, IsFileExistKeepsTheStreamForReading) {
  CMyFile file;
  char byte = 0;
  EXPECT_FALSE(file.IsFileExist(Path("missing.txt").c_str()));
  // With no stream held, a read gives 0 bytes, the length is 0 and Close reports false.
  EXPECT_EQ(file.Read(&byte, 1), 0u);
  EXPECT_EQ(file.GetLength(), 0);
  EXPECT_FALSE(file.Close());

  std::string bytes;
  for (int i = 0; i < 100; ++i) bytes += static_cast<char>('A' + i % 26);
  ASSERT_TRUE(testsupport::WriteFile(Path("data.bin"), bytes));
  ASSERT_TRUE(file.IsFileExist(Path("data.bin").c_str()));
  char head[10];
  ASSERT_EQ(file.Read(head, sizeof head), 10u);
  EXPECT_EQ(file.GetLength(), 100);
  ASSERT_EQ(file.Read(&byte, 1), 1u);  // the position stayed at 10
  // Byte 10 is 'K', since the pattern starts at 'A'.
  EXPECT_EQ(byte, bytes[10]);
  EXPECT_TRUE(file.Close());
  EXPECT_FALSE(file.Close());
}

TEST_F(MyFileTest, OpenTruncatesAndWrites) {
  ASSERT_TRUE(testsupport::WriteFile(Path("out.txt"), "old contents"));
  CMyFile file;
  ASSERT_TRUE(file.Open(Path("out.txt").c_str(), 0));
  EXPECT_EQ(file.GetLength(), 0);
  EXPECT_EQ(file.Write("fresh", 5), 5u);
  EXPECT_EQ(file.GetLength(), 5);
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(testsupport::ReadFile(Path("out.txt")), "fresh");
  // Open can create a missing file, but not a missing folder.
  EXPECT_FALSE(file.Open((Path("no_such_folder") + "/x.txt").c_str(), 0));
  EXPECT_FALSE(file.Open(nullptr, 0));
}

TEST_F(MyFileTest, ASecondOpenClosesTheFirstStream) {
  CMyFile file;
  ASSERT_TRUE(file.Open(Path("first.txt").c_str(), 0));
  file.Write("one", 3);  // still in the stream's buffer
  ASSERT_TRUE(file.Open(Path("second.txt").c_str(), 0));
  // Read back without a Close, so the text is there only if the second Open flushed the first
  // stream.
  EXPECT_EQ(testsupport::ReadFile(Path("first.txt")), "one");
  file.Write("two", 3);
  {
    CMyFile scoped;
    ASSERT_TRUE(scoped.Open(Path("third.txt").c_str(), 0));
    scoped.Write("three", 5);
  }  // the destructor closes (and flushes) its stream
  EXPECT_EQ(testsupport::ReadFile(Path("third.txt")), "three");
}

}  // namespace myfile_test
