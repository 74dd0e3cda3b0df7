#include "SharedProcess.h"
#include "platform/ClientSettings.h"

#include <gtest/gtest.h>

#include "TestRoot.h"

namespace clientsettings_test {

void WriteBundleSettings(const std::string& text) {
  ASSERT_TRUE(testsupport::WriteFile(testsupport::AppDir() + "/ini/client.ini", text));
}

void WriteUserSettings(const std::string& text) {
  ASSERT_TRUE(testsupport::WriteFile(testsupport::DocDir() + "/client.ini", text));
}

// ClientSettingsFresh: tests that need what no earlier test has touched, each in a
// process of its own; the others share one.
SHARES_A_PROCESS(ClientSettings);

TEST(ClientSettingsFresh, ReadsTheBundleFileOnFirstUse) {
  // Nothing has read the settings yet in this process: the first use reads
  // the bundle's file as it stands then.
  WriteBundleSettings("[client]\nTitle=Vela\n");
  EXPECT_TRUE(GetClientSettings().Has("client", "Title"));
  EXPECT_FALSE(GetClientSettings().GetString("client", "Title").empty());
  EXPECT_FALSE(GetClientSettings().Has("client", "NoSuchKey"));
}

TEST(ClientSettings, DocumentsFileOverridesKeyByKey) {
  WriteBundleSettings("[net]\nHost=game.example\nPort=7000\n; note\n[other]\nx=1\n");
  WriteUserSettings("[net]\nPort=7100\nExtra=\n");
  ClientSettings& s = GetClientSettings();
  s.Reload();
  EXPECT_EQ(s.GetString("net", "Host"), "game.example");
  EXPECT_EQ(s.GetInt("net", "Port"), 7100);
  EXPECT_EQ(s.GetString("other", "x"), "1");
  EXPECT_TRUE(s.Has("net", "Extra"));
  EXPECT_EQ(s.GetString("net", "Extra"), "");
  EXPECT_FALSE(s.Has("net", "Missing"));
  EXPECT_EQ(s.GetString("net", "Missing"), "");

  // Reload sees a changed override.
  WriteUserSettings("[net]\nHost=other.example\n");
  s.Reload();
  EXPECT_EQ(s.GetString("net", "Host"), "other.example");
  EXPECT_EQ(s.GetInt("net", "Port"), 7000);
}

TEST(ClientSettings, MissingFilesGiveEmptyValues) {
  std::remove((testsupport::AppDir() + "/ini/client.ini").c_str());
  ClientSettings& s = GetClientSettings();
  s.Reload();
  EXPECT_FALSE(s.Has("client", "Title"));
  EXPECT_EQ(s.GetString("client", "Title"), "");
  EXPECT_EQ(s.GetInt("client", "Title"), 0);
}

TEST(ClientSettings, NumbersAreDecimalOrHex) {
  WriteBundleSettings(
      "[n]\ndec=1234\nneg=-5\nhex=0x1F\nHEX=0XfF\nkey=0xFFFFFFFFFFFFFFFF\n"
      "word=abc\ntail=12abc\nbare=0x\nsigned=0x-5\nhuge=99999999999999999999\n");
  ClientSettings& s = GetClientSettings();
  s.Reload();
  EXPECT_EQ(s.GetInt("n", "dec"), 1234);
  EXPECT_EQ(s.GetInt("n", "neg"), -5);
  EXPECT_EQ(s.GetInt("n", "hex"), 0x1F);
  EXPECT_EQ(s.GetInt("n", "HEX"), 0xFF);
  EXPECT_EQ(s.GetInt("n", "key"), -1);  // all 64 bits kept
  for (const char* key : {"word", "tail", "bare", "signed", "huge", "missing"})
    EXPECT_EQ(s.GetInt("n", key), 0) << key;
}

}  // namespace clientsettings_test
