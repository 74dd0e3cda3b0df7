#pragma once
// What the loading scene's worker does with each reply of the world data
// sequence (cities 302, strategies 1170, manors 702, nations 1164): fills
// the global game state and the city table, and moves the shared progress
// on to the next request.
#include <json/json.h>

#include <atomic>

// Progress shared by the worker (writer) and the frame loop (reader).
class CLoadingProgress {
 public:
  enum { FLAG_CITYS = 1, FLAG_STRATEGYS = 2, FLAG_MANORS = 4, FLAG_NATIONS = 8, FLAG_ALL = 15 };
  // The step with the fewest cities that still counts as done is 300.
  static const int kMinCitys = 300;
  // Cities beyond these world bounds end the cities step.
  static const unsigned kMaxCityX = 5392;
  static const unsigned kMaxCityY = 4992;

  CLoadingProgress();
  ~CLoadingProgress();
  CLoadingProgress(const CLoadingProgress&) = delete;
  CLoadingProgress& operator=(const CLoadingProgress&) = delete;

  // The op the frame loop sends next: 0 none, -1 idle. Under the lock.
  int NextNetCmd() const;
  void SetNextNetCmd(int op);

  std::atomic<int> m_nPercent{0};
  std::atomic<int> m_nLoadFlags{0};
  std::atomic<bool> m_bCitysLoaded{false};

 private:
  unsigned m_nSceneLock = 0;
  int m_nNextNetCmd = 301;
};

// Parses one reply; values without "op" and other ops change nothing.
void LoadingThreadFunc(CLoadingProgress& progress, const Json::Value& reply);

// The steps one by one (also used by the tests).
void LoadCitys(CLoadingProgress& progress, const Json::Value& reply);
void LoadStrategys(CLoadingProgress& progress, const Json::Value& reply);
void LoadManors(CLoadingProgress& progress, const Json::Value& reply);
// The "nations" list of a reply into the global nation table.
void StoreNations(const Json::Value& reply);
void LoadNations(CLoadingProgress& progress, const Json::Value& reply);
