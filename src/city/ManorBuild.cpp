/*
 * Gives the manor's dialogs shared helpers that hold no state of their own. Some read the cached
 * manor detail and the world clock, others turn kinds, seconds and numbers into pictures and text,
 * and the rest open the chooser dialogs or send a request. Opening a chooser means creating or
 * finding the dialog, then feeding it one value per SetParam code.
 */
#include "city/ManorBuild.h"

#include <cstdint>
#include <cstdio>

#include "city/CityShared.h"
#include "core/GlobalData.h"
#include "core/INetDataCenter.h"
#include "city/ManorSceneController.h"
#include "core/SysResManager.h"
#include "core/SystemDirector.h"
#include "core/WorldTime.h"
#include "hud/HudText.h"
#include "platform/HeldInt.h"
#include "platform/JsonGet.h"
#include "ui/CtrlImage.h"
#include "ui/RVLog.h"
#include "ui/UI.h"

namespace manorbuild {

void ShowKindPicture(CCtrlImage& image, int kind) {
  ISysResManager* res = getSysResManager();
  // Kinds count from 1 and frames from 0, so kind 1 takes frame 0, and kind 0 gives -1 and is
  // refused.
  const int frame = kind - 1;
  if (frame < 0 || frame >= res->getSpriteAtlasFrameCount(kAtlasBuildings)) return;
  IImageObj* picture = nullptr;
  tagRECT rect{0, 0, 0, 0};
  if (res->getSpriteAtlasFrame(kAtlasBuildings, frame, picture, rect) && picture) image.SetImage(picture, rect, true);
}

std::string Hms(int seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  // 3725 seconds give 01:02:05. Hours do not wrap at a day: 360000 seconds give 100:00:00.
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

int WorldNow() { return WORLD_TIME::GetCurrentWorldTime(); }

int ZonedTime(const Json::Value& serverSeconds) {
  return WORLD_TIME::Zoned(jsonget::ToInt(serverSeconds));
}

bool CachedManor(int manorId, Json::Value& out) {
  // Checked before the cast, which would turn -1 into a huge unsigned id.
  if (manorId < 0) return false;
  return Vela_GLOBAL_DATA::GetManorInfo(static_cast<unsigned>(manorId), out) != 0;
}

bool CachedTile(int manorId, int tileId, Json::Value& out) {
  Json::Value detail;
  if (tileId < 1 || !CachedManor(manorId, detail)) return false;
  // Tile ids count from 1: tile 1 is element 0. On failure out keeps its old value.
  const Json::Value& tile = jsonget::Element(jsonget::Member(detail, "tiles"), static_cast<unsigned>(tileId - 1));
  if (!tile.isObject()) return false;
  out = tile;
  return true;
}

bool IsShownManorDetail(const Json::Value& detail) {
  auto* manor = dynamic_cast<CManorSceneController*>(CSystemDirector::getActiveScene());
  return !manor || jsonget::Int(detail, "cityID") == manor->CityID();
}

std::string KeyNumber(int a, int b, int c, long long n) { return FillNumbers(citydlg::KeyText(a, b, c), {n}); }

void OpenChooser(int manorId, int slotId, int landform) {
  IUI* ui = GetUI();
  const int chooser = ui->CreateDialog(kDlgChooser, 0);
  ui->SetShow(chooser, true, true);
  ui->SetParam(chooser, 0, citydlg::IntPtr(manorId));
  ui->SetParam(chooser, 1, citydlg::IntPtr(slotId));
  ui->SetParam(chooser, 2, citydlg::IntPtr(landform));
}

void OpenItemChooser(int& handle, int manorId, int listType, const int* queueId, const std::string* text) {
  IUI* ui = GetUI();
  citydlg::EnsureDialog(handle, kDlgItemUse);
  // The reset goes first because the dialog is reused through its handle and the queue and text
  // codes are sent only when given. The list type follows the values it is sent with, and the
  // dialog is shown last.
  ui->SetParam(handle, kUseCodeReset, nullptr);
  ui->SetParam(handle, kUseCodeManor, citydlg::IntPtr(manorId));
  if (queueId) ui->SetParam(handle, kUseCodeQueue, citydlg::IntPtr(*queueId));
  // A pointer to the text's characters; the chooser copies them.
  if (text) ui->SetParam(handle, kUseCodeText, const_cast<char*>(text->c_str()));
  ui->SetParam(handle, kUseCodeList, citydlg::IntPtr(listType));
  ui->SetShow(handle, true, true);
}

void Send(int op, const char* format, int a, int b) {
  char body[256];
  // A format with a single %d is fine: the surplus argument is ignored. Bodies over 255 characters
  // are cut.
  std::snprintf(body, sizeof body, format, a, b);
  getNetDataCenter()->SendOP(op, body);
}

}  // namespace manorbuild
