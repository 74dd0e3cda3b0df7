#include "SharedProcess.h"
#include "platform/ClientSettings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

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

// The keys the client needs are the keys of the bundle's file: with it
// whole none is missing, and each of its keys, taken out alone, is named
// (unless the documents folder's copy holds it).
TEST(ClientSettings, EachKeyTheBundleHoldsIsNeededAndNamedWhenMissing) {
  // The file as the bundle is built from it (an earlier test of the process
  // may have written the root's).
  const std::string bundle = testsupport::ReadFile(testsupport::SourceDir() + "/assets/ini/client.ini");
  ASSERT_FALSE(bundle.empty());
  WriteBundleSettings(bundle);
  std::remove((testsupport::DocDir() + "/client.ini").c_str());
  ClientSettings& s = GetClientSettings();
  s.Reload();
  EXPECT_EQ(s.MissingKey(), "");
  std::istringstream lines(bundle);
  std::string section;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind('[', 0) == 0) section = line.substr(1, line.find(']') - 1);
    const size_t eq = line.find('=');
    if (line.rfind("//", 0) == 0 || line.rfind(';', 0) == 0 || eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    std::string without = bundle;
    without.erase(without.find(line + "\n"), line.size() + 1);
    WriteBundleSettings(without);
    s.Reload();
    EXPECT_EQ(s.MissingKey(), "[" + section + "] " + key);
    WriteUserSettings("[" + section + "]\n" + line + "\n");
    s.Reload();
    EXPECT_EQ(s.MissingKey(), "") << key << " in the documents folder's copy";
    std::remove((testsupport::DocDir() + "/client.ini").c_str());
  }
}

}  // namespace clientsettings_test
