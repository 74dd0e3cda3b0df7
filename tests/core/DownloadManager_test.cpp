/*
 * Runs the real update path against a local server: ask for the version, download the archive,
 * unpack it, then ask again. The manager works off the main thread and passes its callbacks
 * through the main-thread queue, so a test sees nothing until it pumps that queue. A test first
 * serves its replies and files, then starts the manager through AutoUpdateLib, pumps to a final
 * callback and compares the delegate's log with the requests the server saw. Explicit downloads
 * skip the version question and use a temporary file of another name.
 */
#include "core/DownloadManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "SharedProcess.h"
#include "TestRoot.h"
#include "UpdateServer.h"
#include "ZipFixture.h"
#include "core/AutoUpdateLib.h"
#include "core/MultLangController.h"
#include "platform/ClientSettings.h"
#include "platform/JsonGet.h"
#include "platform/MainThreadQueue.h"

namespace downloadmanager_test {

using namespace testsupport;
using ziptest::ZipEntry;
namespace fs = std::filesystem;

// Logs every callback as a short line; progress lines carry both sizes.
class RecordingDelegate : public DownloadManagerDelegate {
 public:
  void downloadManagerCheckUpdateFailed(DownloadManager*) override { Add("checkFailed"); }
  void downloadManagerDataDownloadStart(DownloadManager*) override { Add("start"); }
  void downloadManagerDataDownProgress(DownloadManager*, int64_t current, int64_t total) override {
    // Kept out of the log because the number of pieces varies from run to run, while the log is
    // compared whole.
    progress.emplace_back(current, total);
    // Runs after the sizes are stored, so a hook that cancels the download still leaves its own
    // progress entry behind.
    if (onProgress) onProgress();
  }
  void downloadManagerDataDownloadFailed(DownloadManager*, const std::string& message) override {
    Add("failed");
    failure = message;
  }
  void downloadManagerDataDownloadFinished(DownloadManager*, const std::string& fileName) override {
    // The file name alone, since the folder before it belongs to the test run.
    Add("finished:" + fs::path(fileName).filename().string());
  }
  void downloadManagerDataDownloadAllFinished(DownloadManager*) override { Add("allFinished"); }

  void Add(const std::string& line) {
    // A callback made straight from a worker thread fails here, with the line it would have
    // logged.
    EXPECT_EQ(std::this_thread::get_id(), mainThread) << line;
    log.push_back(line);
  }

  // Taken when the delegate is built, which happens on the thread that runs the test.
  std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::string> log;
  std::vector<std::pair<int64_t, int64_t>> progress;
  std::string failure;
  std::function<void()> onProgress;
};

class DownloadManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { m_files = RootDir() + "/served"; }

  // Starts the server with these responders and names them in the settings.
  void Serve(const Json::Value& servers) {
    Json::Value config;
    config["servers"] = servers;
    config["files"] = m_files;
    fs::create_directories(m_files);
    // The server must be running before the settings are written, because its ports are asked for
    // below.
    ASSERT_TRUE(m_server.Start(config));
    std::string ini = "[update]\nServerCount=" + std::to_string(servers.size()) + "\n";
    for (Json::ArrayIndex i = 0; i < servers.size(); ++i) {
      ini += "Server" + std::to_string(i) + "=127.0.0.1\n";
      ini += "Port" + std::to_string(i) + "=" + std::to_string(m_server.Port(i)) + "\n";
    }
    ASSERT_TRUE(WriteFile(DocDir() + "/client.ini", ini));
    // The file was written behind the settings' back; without a reload they would keep what they
    // had read before.
    GetClientSettings().Reload();
  }

  // The reply depends on the version the client names: one for 1.0.0, the bundled version, and one
  // for the rest. A test can so tell the check before an update from the one after it.
  static Json::Value Replies(const std::string& forCurrent, const std::string& otherwise) {
    Json::Value server;
    server["replies"]["1.0.0"] = forCurrent;
    server["replies"]["*"] = otherwise;
    return server;
  }
  static Json::Value List(std::initializer_list<Json::Value> servers) {
    // Made an array from the start, so that an empty list is still an array and not a null value.
    Json::Value list(Json::arrayValue);
    for (const Json::Value& s : servers) list.append(s);
    return list;
  }

  // Runs main-thread tasks until the log ends with one of the final
  // callbacks (or the time is up), then a little longer for stragglers.
  void PumpUntilDone(int timeoutMs = 20000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    auto done = [&] {
      if (m_delegate.log.empty()) return false;
      const std::string& last = m_delegate.log.back();
      return last == "allFinished" || last == "checkFailed" || last == "failed";
    };
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      platform::RunMainThreadTasks();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (m_manager) {
      // The final callback can arrive while the worker is still winding up. Waiting for it here
      // lets the last run of the queue below catch whatever it posted on its way out, such as a
      // callback too many.
      while (m_manager->isBusy() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    platform::RunMainThreadTasks();
  }

  // The versions the client named, in the order the server was asked; two entries mean a second
  // check.
  std::vector<std::string> Versions() {
    std::vector<std::string> versions;
    for (const Json::Value& e : m_server.EventsOf("query")) versions.push_back(jsonget::String(e, "version"));
    return versions;
  }

  std::string m_files;
  UpdateServer m_server;
  RecordingDelegate m_delegate;
  // Declared last and so destroyed first, while the delegate and the server it works with still
  // exist.
  std::unique_ptr<DownloadManager> m_manager;
};

// Tests that need what no earlier test of the suite has touched run each
// in a process of its own; the others share one.
class DownloadManagerFreshTest : public DownloadManagerTest {};

SHARES_A_PROCESS(DownloadManagerTest);

// The reply for other versions is a failure, so the test also fails if the client names a version
// other than the bundle's.
TEST_F(DownloadManagerFreshTest, AnUpToDateServerEndsTheCheckWithoutADownload) {
  Serve(List({Replies("READY", "FAIL")}));
  m_manager = AutoUpdateLib::AutoStartUpdate(&m_delegate);
  PumpUntilDone();
  EXPECT_EQ(m_delegate.log, std::vector<std::string>{"allFinished"});
  EXPECT_EQ(Versions(), std::vector<std::string>{"1.0.0"});  // the bundle's version
  EXPECT_TRUE(m_server.EventsOf("get").empty());
}

TEST_F(DownloadManagerFreshTest, ARefusingFirstServerLeavesTheQuestionToTheNext) {
  Json::Value refusing;
  refusing["refuse"] = true;
  Serve(List({refusing, Replies("READY", "FAIL")}));
  m_manager = AutoUpdateLib::AutoStartUpdate(&m_delegate);
  PumpUntilDone();
  EXPECT_EQ(m_delegate.log, std::vector<std::string>{"allFinished"});
  // The refusing server records no question, which leaves one event, from the server with index 1.
  ASSERT_EQ(m_server.EventsOf("query").size(), 1u);
  EXPECT_EQ(jsonget::Int(m_server.EventsOf("query")[0], "server"), 1);
}

// A reply that gives no usable answer, as the hex of the bytes sent.
struct UnusableReply {
  const char* label;
  const char* hex;
};

// GoogleTest finds this by its name and prints the label in place of the struct's raw bytes.
void PrintTo(const UnusableReply& r, std::ostream* os) { *os << r.label; }

class UnusableReplyTest : public DownloadManagerTest, public ::testing::WithParamInterface<UnusableReply> {};

SHARES_A_PROCESS(UnusableReplyTest);

// A reply that cannot be used counts as a failed check, not as being up to date, and must not lead
// to a download.
TEST_P(UnusableReplyTest, EndsTheCheckAsFailed) {
  Json::Value server;
  server["reply_hex"] = GetParam().hex;
  Serve(List({server}));
  m_manager = AutoUpdateLib::AutoStartUpdate(&m_delegate);
  PumpUntilDone();
  EXPECT_EQ(m_delegate.log, std::vector<std::string>{"checkFailed"});
  EXPECT_TRUE(m_server.EventsOf("get").empty());
}

// The labels become part of the test names, so they must differ from each other and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Replies, UnusableReplyTest,
                         ::testing::Values(UnusableReply{"Fail", "4641494c"}, UnusableReply{"Short", "555044"},
                                           UnusableReply{"UpdateWithoutAddress", "555044415445"},
                                           UnusableReply{"ZeroByteFirst", "00524541445900"},
                                           UnusableReply{"ClosedAtOnce", ""}, UnusableReply{"Noise", "fffe41420a"}),
                         [](const ::testing::TestParamInfo<UnusableReply>& info) { return std::string(info.param.label); });

TEST_F(DownloadManagerTest, NoServerConfiguredIsAFailedCheck) {
  // Written by hand because Serve would start a server, and here there must be none to ask.
  ASSERT_TRUE(WriteFile(DocDir() + "/client.ini", "[update]\nServerCount=0\n"));
  GetClientSettings().Reload();
  m_manager = AutoUpdateLib::AutoStartUpdate(&m_delegate);
  PumpUntilDone();
  EXPECT_EQ(m_delegate.log, std::vector<std::string>{"checkFailed"});
}

// The whole round: 1.0.0 is offered the package, whose version file raises the version to 1.1.0,
// and the second question, now with 1.1.0, is answered with READY. One start and one finish in the
// log show that the second check downloaded nothing.
TEST_F(DownloadManagerFreshTest, AnUpdateIsDownloadedInstalledAndCheckedAgain) {
  Serve(List({Replies("UPDATE {http} redirect pkg.zip", "READY")}));
  std::string big(40000, '\0');
  // A fixed pattern that steps through the values 0 to 250: byte 1 is 7919 % 251 = 138, byte 2 is
  // 25. A piece lost or put in the wrong place would show in the comparison below.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7919 % 251);
  ASSERT_TRUE(ziptest::WriteZip(m_files + "/pkg.zip", {{"ini/Version.ini", "[version]\nVersion=1.1.0\n"},
                                                       {"Data/Big.bin", big}}));
  const std::string archiveSize = std::to_string(fs::file_size(m_files + "/pkg.zip"));
  // Left over from an earlier attempt under the download's own name. It must be replaced, not
  // added to, or the archive would begin with this text.
  ASSERT_TRUE(WriteFile(DocDir() + "/temp.zip", "a stale partial download"));

  m_manager = AutoUpdateLib::AutoStartUpdate(&m_delegate);
  PumpUntilDone();
  EXPECT_EQ(m_delegate.log, (std::vector<std::string>{"start", "finished:temp.zip", "allFinished"}));
  ASSERT_FALSE(m_delegate.progress.empty());
  const int64_t total = static_cast<int64_t>(fs::file_size(m_files + "/pkg.zip"));
  EXPECT_EQ(m_delegate.progress.back(), std::make_pair(total, total)) << archiveSize;
  // Strictly rising sizes mean that no piece is reported twice and the count does not start over.
  for (size_t i = 1; i < m_delegate.progress.size(); ++i)
    EXPECT_GT(m_delegate.progress[i].first, m_delegate.progress[i - 1].first);

  // The archive says Data/Big.bin; installed names are in lower case.
  EXPECT_EQ(ReadFile(DocDir() + "/data/big.bin"), big);
  EXPECT_EQ(DownloadManager::currentVersion(), "1.1.0");
  EXPECT_EQ(Versions(), (std::vector<std::string>{"1.0.0", "1.1.0"}));
  EXPECT_FALSE(fs::exists(DocDir() + "/temp.zip"));
  EXPECT_FALSE(m_manager->isChecking());
}

// This package has no version file, so the version stays 1.0.0 and the server would go on offering
// the same package. The manager has to end with a failed check after one download instead of going
// round in a loop, and the file it installed stays.
TEST_F(DownloadManagerFreshTest, AnUpdateThatLeavesTheVersionIsNotDownloadedTwice) {
  Serve(List({Replies("UPDATE {http}/files/pkg.zip", "READY")}));
  ASSERT_TRUE(ziptest::WriteZip(m_files + "/pkg.zip", {{"data/a.txt", "a"}}));
  m_manager = AutoUpdateLib::AutoStartUpdate(&m_delegate);
  PumpUntilDone();
  EXPECT_EQ(m_delegate.log, (std::vector<std::string>{"start", "finished:temp.zip", "checkFailed"}));
  EXPECT_EQ(m_server.EventsOf("get").size(), 1u);
  EXPECT_EQ(ReadFile(DocDir() + "/data/a.txt"), "a");
}

// One entry that points outside the folder refuses the archive as a whole. The acceptable entry
// stands before it, yet the existing data/a.txt must keep its content, so unpacking as far as the
// bad entry is not enough. The message names the entry in brackets.
TEST_F(DownloadManagerFreshTest, AHostileArchiveIsDeletedAndReportedWithItsEntry) {
  Serve(List({Replies("UPDATE {http}/files/pkg.zip", "READY")}));
  ASSERT_TRUE(WriteFile(DocDir() + "/data/a.txt", "mine"));
  ASSERT_TRUE(ziptest::WriteZip(m_files + "/pkg.zip", {{"data/a.txt", "theirs"}, {"../escape.txt", "x"}}));
  m_manager = AutoUpdateLib::AutoStartUpdate(&m_delegate);
  PumpUntilDone();
  EXPECT_EQ(m_delegate.log, (std::vector<std::string>{"start", "finished:temp.zip", "failed"}));
  EXPECT_NE(m_delegate.failure.find("[../escape.txt]"), std::string::npos) << m_delegate.failure;
  EXPECT_EQ(ReadFile(DocDir() + "/data/a.txt"), "mine");
  EXPECT_FALSE(fs::exists(DocDir() + "/temp.zip"));
  EXPECT_FALSE(fs::exists(RootDir() + "/escape.txt"));
  // A refused archive ends the update: the version is not asked about again.
  EXPECT_EQ(Versions().size(), 1u);
}

TEST_F(DownloadManagerTest, AnExplicitDownloadUnpacksIntoItsFolderWithoutACheck) {
  // No update server is listed; the test needs just the file side of the server.
  Serve(List({}));
  ASSERT_TRUE(ziptest::WriteZip(m_files + "/pkg.zip", {{"Sound/Click.wav", "RIFF"}}));
  const std::string dir = RootDir() + "/extra";
  fs::create_directories(dir);
  m_manager = AutoUpdateLib::DownLoadPacket(&m_delegate, dir, "http://" + m_server.HttpHost() + "/files/pkg.zip");
  PumpUntilDone();
  // This path works with temp2.zip in the target folder, where the update check uses temp.zip in
  // the documents folder.
  EXPECT_EQ(m_delegate.log, (std::vector<std::string>{"start", "finished:temp2.zip", "allFinished"}));
  EXPECT_EQ(ReadFile(dir + "/sound/click.wav"), "RIFF");
  EXPECT_FALSE(fs::exists(dir + "/temp2.zip"));
  EXPECT_TRUE(m_server.EventsOf("query").empty());
}

// Three ways to fail: an address the client reports as invalid, a file the server does not have,
// and a scheme it does not take. Each must end in the failed callback with a message that tells
// them apart, and leave neither the archive nor its content behind.
TEST_F(DownloadManagerFreshTest, DownloadFailuresAreReportedAndInstallNothing) {
  Serve(List({}));
  ASSERT_TRUE(ziptest::WriteZip(m_files + "/pkg.zip", {{"data/a.txt", "a"}}));
  const std::string base = "http://" + m_server.HttpHost();
  const std::pair<std::string, std::string> cases[] = {
      {base + "/nolength/pkg.zip", "Invalid URL [" + base + "/nolength/pkg.zip]"},
      {base + "/files/missing.zip", "HTTP status 404"},
      {"ftp://" + m_server.HttpHost() + "/pkg.zip", "ftp"},
  };
  for (const auto& [url, message] : cases) {
    // The previous case left a final callback at the end of the log; with it still there, the pump
    // would take the new download for finished at once.
    m_delegate.log.clear();
    m_manager = AutoUpdateLib::DownLoadPacket(&m_delegate, DocDir(), url);
    PumpUntilDone();
    EXPECT_EQ(m_delegate.log.back(), "failed") << url;
    EXPECT_NE(m_delegate.failure.find(message), std::string::npos) << m_delegate.failure;
    EXPECT_FALSE(fs::exists(DocDir() + "/data/a.txt")) << url;
    EXPECT_FALSE(fs::exists(DocDir() + "/temp2.zip")) << url;
  }
}

TEST_F(DownloadManagerTest, ACancelledDownloadStopsSilentlyAndLeavesNoFile) {
  Serve(List({}));
  std::string noise(64 * 1024, '\0');  // does not compress, so the download takes many pieces
  uint32_t seed = 12345;
  // Unsigned arithmetic wraps, which this generator relies on. The top byte is used because the
  // low bits repeat in short cycles, and the archive could then be compressed after all.
  for (char& c : noise) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
  ASSERT_TRUE(ziptest::WriteZip(m_files + "/pkg.zip", {{"data/a.bin", noise}}));
  m_manager = AutoUpdateLib::DownLoadPacket(&m_delegate, DocDir(), "http://" + m_server.HttpHost() + "/slow/pkg.zip");
  // Cancels from inside the first progress callback, while the rest of the slow download is still
  // to come.
  m_delegate.onProgress = [&] { m_manager->cancelLoadAction(); };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // A cancelled download makes no final callback, so PumpUntilDone would sit out its full time.
  // This loop stops at the first progress entry instead.
  while (m_delegate.progress.empty() && std::chrono::steady_clock::now() < deadline) {
    platform::RunMainThreadTasks();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_FALSE(m_delegate.progress.empty());
  while (m_manager->isBusy() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(m_manager->isBusy());
  platform::RunMainThreadTasks();
  // Progress already queued when the cancel came must be dropped, so the count stays at one even
  // after the queue has run again.
  EXPECT_EQ(m_delegate.progress.size(), 1u);
  EXPECT_EQ(m_delegate.log, std::vector<std::string>{"start"});
  EXPECT_FALSE(fs::exists(DocDir() + "/temp2.zip"));
  EXPECT_FALSE(fs::exists(DocDir() + "/data/a.bin"));
}

TEST_F(DownloadManagerTest, DestroyingTheManagerStopsAWaitingCheckAndDropsItsCallbacks) {
  Json::Value silent;
  silent["silent"] = true;
  Serve(List({silent}));
  m_manager = AutoUpdateLib::AutoStartUpdate(&m_delegate);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Waits until the server holds the question, so that the manager is destroyed in the middle of
  // waiting for an answer and not before it asked.
  while (m_server.EventsOf("query").empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(m_server.EventsOf("query").size(), 1u);
  const auto before = std::chrono::steady_clock::now();
  m_manager.reset();
  // The server does not answer, so a prompt end means the wait itself was broken off.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
  // Runs whatever is still queued: a callback for the destroyed manager would show up in the log.
  platform::RunMainThreadTasks();
  EXPECT_TRUE(m_delegate.log.empty());
}

TEST_F(DownloadManagerFreshTest, TheVersionIsStoredInTheDocumentsFolder) {
  EXPECT_EQ(DownloadManager::currentVersion(), "1.0.0");
  ASSERT_TRUE(DownloadManager::changeVersion("1.2.0"));
  EXPECT_EQ(DownloadManager::currentVersion(), "1.2.0");
  // A second change checks that a stored version can be replaced, not only written once.
  ASSERT_TRUE(DownloadManager::changeVersion("1.3.0"));
  EXPECT_EQ(DownloadManager::currentVersion(), "1.3.0");
  // The bundle's own file keeps its version; changes go to the documents folder.
  EXPECT_NE(ReadFile(AppDir() + "/ini/version.ini").find("1.0.0"), std::string::npos);
}

// The launch view's alerts speak the player's language.
TEST(LaunchViewTextsTest, ComeFromTheCurrentLanguage) {
  // Looks the language up by its file name, so the test does not depend on the order of the list.
  const std::vector<LANG_SETTING>& langs = getIMultLangController()->GetLanguages();
  for (size_t i = 0; i < langs.size(); ++i) {
    if (langs[i].iniFileName == "lang_en.txt") getIMultLangController()->SetCurLangID(static_cast<int>(i));
  }
  // Asked for after the language is set, since the texts follow the current one.
  const platform::LaunchUpdateView::Texts texts = AutoUpdateLib::LaunchViewTexts();
  EXPECT_EQ(texts.button, "OK");
  EXPECT_NE(texts.timedOut.find("timed out"), std::string::npos) << texts.timedOut;
  EXPECT_NE(texts.failed.find("failed"), std::string::npos) << texts.failed;
}

}  // namespace downloadmanager_test
