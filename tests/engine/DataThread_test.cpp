/*
 * Checks when a request queue loads its requests and who must release them. CountingRequest
 * records its loads and release, and the tests push it into queues with and without the immediate
 * flag. A request handed back by PushBackDataObj() belongs to the caller again, while one answered
 * with null stays with the queue. The last tests cover per-thread application ids and an animation
 * request without names.
 */
#include "SharedProcess.h"
#include "engine/DataThread.h"

#include <gtest/gtest.h>

#include <thread>

#include "ResTestData.h"
#include "TestRoot.h"
#include "engine/GameDataSet.h"

namespace datathread_test {

// A request that counts its loads and its release.
class CountingRequest : public IDataObj {
 public:
  // The release counter lives in the test, because the object deletes itself and cannot be asked
  // afterwards.
  CountingRequest(uint64_t id, int exigence, int* released) : m_id(id), m_exigence(exigence), m_released(released) {}
  uint64_t GetID() override { return m_id; }
  void Load() override { ++loads; }
  int GetExigence() override { return m_exigence; }
  // Deletes the object, so it must come from new and must not be touched after this call.
  void DataThreadRelease() override {
    ++*m_released;
    delete this;
  }
  int loads = 0;

 private:
  uint64_t m_id;
  int m_exigence;
  int* m_released;
};

SHARES_A_PROCESS(DataThreadTest);

TEST(DataThreadTest, AnImmediateQueueLoadsEveryRequestAtOnce) {
  int released = 0;
  IDataThread* queue = DataThreadCreateNew(2);
  auto* request = new CountingRequest(7, 0, &released);
  EXPECT_EQ(queue->PushBackDataObj(request), request);
  EXPECT_EQ(request->loads, 1);
  // The request was loaded and returned at once, so the queue has kept nothing: no work, nothing
  // to pop, and status 0 for its id.
  EXPECT_FALSE(queue->Process());
  EXPECT_EQ(queue->PopUpDataObj(), nullptr);
  EXPECT_EQ(queue->TestDataObjLoadStatus(7), 0);
  EXPECT_EQ(queue->PushBackDataObj(nullptr), nullptr);
  request->DataThreadRelease();
  queue->Release();
  EXPECT_EQ(released, 1);
}

TEST(DataThreadTest, WithoutTheImmediateFlagOnlyUrgentRequestsLoad) {
  int released = 0;
  IDataThread* queue = DataThreadCreateNew(1);
  queue->SetImmediateExigence(false);
  auto* waiting = new CountingRequest(1, 0, &released);
  auto* urgent = new CountingRequest(2, 1, &released);
  EXPECT_EQ(queue->PushBackDataObj(waiting), nullptr);
  EXPECT_EQ(waiting->loads, 0);
  // Status 1 means the request is still incoming. After Process() it becomes 2, waiting for the
  // worker, and an id the queue does not know gives 0.
  EXPECT_EQ(queue->TestDataObjLoadStatus(1), 1);
  EXPECT_EQ(queue->PushBackDataObj(urgent), urgent);
  EXPECT_EQ(urgent->loads, 1);
  urgent->DataThreadRelease();

  // A free queue moves incoming requests on for the worker.
  EXPECT_FALSE(queue->Process());
  EXPECT_EQ(queue->TestDataObjLoadStatus(1), 2);
  EXPECT_EQ(queue->TestDataObjLoadStatus(3), 0);
  EXPECT_TRUE(queue->IsFree());

  // Releasing the queue releases what it still holds.
  queue->Release();
  // One release by the test for the urgent request and one by the queue for the waiting one.
  EXPECT_EQ(released, 2);
}

TEST(DataThreadTest, ApplicationIdsBelongToTheirThread) {
  DataThreadSetAppID(5);
  uint32_t other = 99;
  // join() comes before the comparison, so the other thread has finished writing. It never set an
  // id and must read 0, not 5.
  std::thread([&other] { other = DataThreadGetAppID(); }).join();
  EXPECT_EQ(DataThreadGetAppID(), 5u);
  EXPECT_EQ(other, 0u);
  // The id would otherwise stay set for later tests on this thread.
  DataThreadSetAppID(0);
}

TEST(DataThreadTest, AnAnimationRequestWithoutNamesLoadsNothing) {
  SetLogFolderPath(testsupport::DocDir());
  CDataThreadObj request(DATAOBJ_ANI, 1, 1);
  request.Load();  // no resource database yet: a soft check, nothing loaded
  EXPECT_EQ(request.m_pAni, nullptr);
  EXPECT_NE(restest::EngineLog().find("IF_NOT"), std::string::npos);

  // Makes the resource database exist, so the second Load() gets past the first check and stops at
  // the missing names instead. The order matters: once this has run, the first case can no longer
  // be reached.
  GameDataSetQuery();
  request.Load();  // no file or section: no animation
  EXPECT_EQ(request.m_pAni, nullptr);
}

}  // namespace datathread_test
