/*
 * Turns world data replies into game state on the loading scene's worker thread. LoadingThreadFunc
 * picks a step by op; each step fills the city table or the global maps, then reports through the
 * shared progress, whose next op the frame loop sends. The cities must come first: they build the
 * table and the id-to-index map through which strategies and manors find their city. The nations
 * come last and bring the progress to 100, where the scene checks the flags.
 */
#include "core/scenes/LoadingReplies.h"

#include <cstdlib>
#include <vector>

#include "core/AsynTaskManager.h"
#include "core/GlobalData.h"
#include "core/SysResManager.h"
#include "core/Utf8Convert.h"
#include "core/WorldTime.h"
#include "engine/BaseFunc.h"
#include "platform/JsonGet.h"

namespace {

// Area rows and columns that hold world cities: y up to 4992 is row 19 and
// x up to 5392 is column 21; one spare row as the world map reads it.
const int kAreaRows = 23;
const int kAreaCols = 22;


// The index of a city id in the table, -1 when unknown or stale.
int TableIndexOf(int cityId, const std::vector<CITY_ITEM>& table) {
  // The map is not emptied when a new city list comes, so it may hold an index from a longer
  // table. After a shrink from 900 to 600 records, a kept index of 700 is refused here instead of
  // reading past the end.
  auto it = Vela_GLOBAL_DATA::s_mapCitys.find(cityId);
  if (it == Vela_GLOBAL_DATA::s_mapCitys.end()) return -1;
  if (it->second < 0 || it->second >= static_cast<int>(table.size())) return -1;
  return it->second;
}

}  // namespace

// The lock guards the next op alone; percent, flags and the cities mark are atomics and are read
// without it.
CLoadingProgress::CLoadingProgress() : m_nSceneLock(getAsynTaskManager()->newCriticalSection()) {}

CLoadingProgress::~CLoadingProgress() { getAsynTaskManager()->delCriticalSection(m_nSceneLock); }

int CLoadingProgress::NextNetCmd() const {
  CCriticalSectionGuard guard(m_nSceneLock);
  return m_nNextNetCmd;
}

// Both threads write here: a finished step puts in the next op, and the scene's Process sets it
// back to 0 before sending, so that one step's request goes out once.
void CLoadingProgress::SetNextNetCmd(int op) {
  CCriticalSectionGuard guard(m_nSceneLock);
  m_nNextNetCmd = op;
}

// Rebuilds the city table in list order and stops at the first city outside the world bounds. How
// many were taken before that decides between going on to the strategies and asking for the cities
// again.
void LoadCitys(CLoadingProgress& progress, const Json::Value& reply) {
  Vela_GLOBAL_DATA::bFirring = false;
  Vela_GLOBAL_DATA::vecFireCityId.clear();
  Vela_GLOBAL_DATA::s_Json1722 = jsonget::Member(reply, "newMailNums");
  WORLD_TIME::s_ZoneSec = jsonget::Int(reply, "zoneSec");
  WORLD_TIME::s_LastWorldTimeTick = jsonget::Int(reply, "now");
  // The server's time and the local tick belong together as a pair; the tick is read when the
  // reply is parsed, not when it arrived.
  WORLD_TIME::s_WorldTimeGetTick = static_cast<int>(TimeGetTime());

  const Json::Value& citys = jsonget::Member(reply, "citys");
  const int n = citys.isArray() ? static_cast<int>(citys.size()) : 0;
  // With no cities the old table, flags, percent and next op stay as they are. The progress then
  // stands still, and the scene's stall check ends the loading.
  if (n == 0) return;

  // The table takes exactly the listed cities: cut from the end, or grown
  // when the world has more cities than it holds.
  std::vector<CITY_ITEM>& table = getSysResManager()->getCityInfo();
  table.resize(static_cast<size_t>(n));

  // Each area gets an empty list beforehand, because the loop below only adds to areas it finds
  // and creates none.
  Vela_GLOBAL_DATA::s_mapAreaCitys.clear();
  for (int row = 0; row < kAreaRows; ++row) {
    for (int col = 0; col < kAreaCols; ++col) {
      MAP_AREA area;
      area.row = static_cast<uint16_t>(row);
      area.col = static_cast<uint16_t>(col);
      Vela_GLOBAL_DATA::s_mapAreaCitys[area.Key()];
    }
  }

  int h = 0;
  for (; h < n; ++h) {
    CITY_ITEM& city = table[static_cast<size_t>(h)];
    const Json::Value& c = citys[h];
    // Records are reused and a reply may name fewer than six attackers, so old ids must be wiped
    // first.
    for (int& attacker : city.iAttackers) attacker = -1;
    city.strName = jsonget::String(c, "name");
    city.wstrName = Utf8ToWide(city.strName);
    city.iCityID = jsonget::Int(c, "id");
    // The reply counts types from 1, the table from 0: a sent 3 is stored as 2.
    city.iType = jsonget::Int(c, "type") - 1;
    city.iFlag = jsonget::Int(c, "flag");
    city.iKind = jsonget::Int(c, "kind");
    city.iNationID = jsonget::Int(c, "nationID");
    city.iX = jsonget::Int(c, "x");
    city.iY = jsonget::Int(c, "y");
    // The cast turns a negative coordinate into a huge one (-1 becomes 4294967295), so one
    // comparison refuses both ends. The bounds themselves are still accepted.
    if (static_cast<unsigned>(city.iX) > CLoadingProgress::kMaxCityX ||
        static_cast<unsigned>(city.iY) > CLoadingProgress::kMaxCityY) {
      break;
    }
    MAP_AREA area;
    CMyPos pos;
    pos.x = city.iX;
    pos.y = city.iY;
    WorldPos2MapArea(pos, area);
    auto areaIt = Vela_GLOBAL_DATA::s_mapAreaCitys.find(area.Key());
    // The area lists hold table indexes, not city ids.
    if (areaIt != Vela_GLOBAL_DATA::s_mapAreaCitys.end()) areaIt->second.push_back(h);
    city.iImageX = city.iX - 80;
    city.iImageY = city.iY - 100;
    // Both marks start cleared; LoadManors and LoadNations set them in later steps.
    city.bCapital = false;
    city.bHasManor = false;
    city.bFiring = jsonget::Int(c, "status") == 1;
    if (city.bFiring) {
      Vela_GLOBAL_DATA::bFirring = true;
      Vela_GLOBAL_DATA::vecFireCityId.push_back(city.iCityID);
    }
    // Stays -1 unless LoadStrategys finds an entry for this city; without this a reused record
    // would keep its old type.
    city.iStrategyType = -1;
    const Json::Value& attackers = jsonget::Member(c, "attackers");
    if (attackers.isArray()) {
      // A city has six attacker slots; further entries are dropped.
      const unsigned count = attackers.size() < 6 ? attackers.size() : 6;
      for (unsigned i = 0; i < count; ++i) city.iAttackers[i] = jsonget::ToInt(attackers[i]);
    }
    Vela_GLOBAL_DATA::s_mapCitys[city.iCityID] = h;
    // Runs from 20 to 40 over the list: with 600 cities the 300th gives 20 * 300 / 600 + 20 = 30.
    // Each change also restarts the scene's stall timer.
    progress.m_nPercent = static_cast<int>(20.0f * static_cast<float>(h + 1) / static_cast<float>(n) + 20.0f);
  }

  // h is the number of cities taken. Of 400 listed, a bad one at index 310 still passes with 310,
  // while one at index 250 fails the step.
  const bool loaded = h >= CLoadingProgress::kMinCitys;
  progress.m_bCitysLoaded = loaded;
  if (loaded) {
    progress.m_nLoadFlags |= CLoadingProgress::FLAG_CITYS;
    progress.SetNextNetCmd(1169);
    progress.m_nPercent = 30;
  } else {
    // Starts the sequence over. The scene lets 301 go out four times in one loading, then gives
    // up.
    progress.m_nLoadFlags = 0;
    progress.SetNextNetCmd(301);
    progress.m_nPercent = 0;
  }
}

void LoadStrategys(CLoadingProgress& progress, const Json::Value& reply) {
  std::vector<CITY_ITEM>& table = getSysResManager()->getCityInfo();
  const Json::Value& strategys = jsonget::Member(reply, "strategys");
  if (strategys.isArray()) {
    for (const Json::Value& s : strategys) {
      const int index = TableIndexOf(jsonget::Int(s, "cityID"), table);
      // A strategy for a city not in the table is skipped; the others still count.
      if (index < 0) continue;
      CITY_ITEM& city = table[static_cast<size_t>(index)];
      city.iStrategyType = jsonget::Int(s, "type");
      city.strStrategyDesc = jsonget::String(s, "desc");
      city.wstrStrategyDesc = Utf8ToWide(city.strStrategyDesc);
      city.iArrowType = jsonget::Int(s, "arrowType");
      city.iIcon = jsonget::Int(s, "icon");
      city.iStrategyDroit = jsonget::Int(s, "droit");
      // Replaces the list rather than adding to the one a reused record may hold.
      city.vecFromCitys.clear();
      const Json::Value& from = jsonget::Member(s, "fromCitys");
      if (from.isArray()) {
        for (const Json::Value& id : from) city.vecFromCitys.push_back(jsonget::ToInt(id));
      }
    }
  }
  // Set even when the reply has no list, so a world without strategies does not hold up the
  // loading.
  progress.m_nLoadFlags |= CLoadingProgress::FLAG_STRATEGYS;
  progress.SetNextNetCmd(701);
  progress.m_nPercent = 50;
}

void LoadManors(CLoadingProgress& progress, const Json::Value& reply) {
  getSysResManager()->SetManors(reply);
  std::vector<CITY_ITEM>& table = getSysResManager()->getCityInfo();
  Vela_GLOBAL_DATA::s_mapManor.clear();
  const Json::Value& manors = jsonget::Member(reply, "manors");
  if (manors.isArray()) {
    for (const Json::Value& m : manors) {
      MANOR_INFO info;
      info.uManorID = jsonget::UInt(m, "id");
      info.strName = jsonget::String(m, "name");
      info.iCityID = jsonget::Int(m, "cityID");
      // A manor is kept here even if its city is unknown; only the city's mark is then left out. A
      // repeated id replaces the earlier entry.
      Vela_GLOBAL_DATA::s_mapManor[info.uManorID] = info;
      const int index = TableIndexOf(info.iCityID, table);
      if (index >= 0) table[static_cast<size_t>(index)].bHasManor = true;
    }
  }
  progress.m_nLoadFlags |= CLoadingProgress::FLAG_MANORS;
  progress.SetNextNetCmd(1163);
  progress.m_nPercent = 80;
}

// Merges into the nation table without clearing it: a listed nation is overwritten, one not listed
// stays. It touches no progress, so it can be used apart from the loading sequence.
void StoreNations(const Json::Value& reply) {
  const Json::Value& nations = jsonget::Member(reply, "nations");
  if (!nations.isArray()) return;
  for (const Json::Value& v : nations) {
    NATION_INFO info;
    info.iNationID = jsonget::Int(v, "id");
    info.strName = jsonget::String(v, "name");
    info.wstrName = Utf8ToWide(info.strName);
    info.iCapitalCityID = jsonget::Int(v, "capitalID");
    info.iType = jsonget::Int(v, "type");
    info.iFlag = jsonget::Int(v, "flag");
    info.iFlagWord = jsonget::Int(v, "flagWord");
    Vela_GLOBAL_DATA::s_mapNation[info.iNationID] = info;
  }
}

void LoadNations(CLoadingProgress& progress, const Json::Value& reply) {
  StoreNations(reply);
  progress.m_nPercent = 90;
  // Every record is marked anew, so a city that is no longer a capital loses its mark.
  for (CITY_ITEM& city : getSysResManager()->getCityInfo()) {
    city.bCapital = false;
    for (const auto& nation : Vela_GLOBAL_DATA::s_mapNation) {
      if (nation.second.iCapitalCityID == city.iCityID) {
        city.bCapital = true;
        break;
      }
    }
  }
  progress.m_nLoadFlags |= CLoadingProgress::FLAG_NATIONS;
  progress.SetNextNetCmd(-1);
  // Must come after the flag: at 100 the scene tests the flags at once, and an incomplete set
  // sends it back to the cities.
  progress.m_nPercent = 100;
}

// Each reply's op is its request's op plus one: 301 brings 302, 1169 brings 1170, 701 brings 702
// and 1163 brings 1164.
void LoadingThreadFunc(CLoadingProgress& progress, const Json::Value& reply) {
  if (!reply.isObject() || !reply.isMember("op")) return;
  switch (jsonget::Int(reply, "op")) {
    case 302:
      LoadCitys(progress, reply);
      break;
    case 1170:
      LoadStrategys(progress, reply);
      break;
    case 702:
      LoadManors(progress, reply);
      break;
    case 1164:
      LoadNations(progress, reply);
      break;
    default:
      break;
  }
}
