// snapshot: draws a picture, an animation frame, a clipped block and an
// outline with the engine on a headless GL context and writes the screen,
// as the player holding the device in that orientation sees it, to a PNG.
// In its 3-D mode it draws a model file instead, at a motion frame, with its
// planar shadow, or an effect file played up to a frame.
//
//   snapshot --out FILE [--size WxH] [--orientation N] [--root DIR]
//            [--picture NAME] [--ani FILE:SECTION] [--frame N]
//   snapshot --out FILE --model FILE [--motion FILE] [--frame N]
//            [--shadow TYPE] [--texture FILE] [--size WxH] [--root DIR]
//   snapshot --out FILE --effect FILE [--frame N] [--texture FILE]
//            [--size WxH] [--root DIR]
//   snapshot --out FILE --battle FILE [--op N] [--root DIR]
// In its battle mode it draws the troops of a recorded battlefield reply
// (a demo reply file: the reply to request op N, default 901) on a plain
// field with the battlefield's grid, one troop selected and one showing
// its loss.
#include <GLES/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <json/json.h>

#include "battle/ArmyObj.h"
#include "battle/BattleSceneController.h"
#include "core/GameMapObj.h"
#include "core/GameScenes.h"
#include "core/SystemDirector.h"
#include "engine/3d/K5DEffect.h"
#include "engine/3d/K5DMotion.h"
#include "engine/3d/K5DObj.h"
#include "engine/3d/K5DTexture.h"
#include "engine/Ani.h"
#include "engine/Camera.h"
#include "engine/GameDataSet.h"
#include "engine/IMyBitmap.h"
#include "engine/MyBitmap.h"
#include "engine/RenderDevice.h"
#include "engine/ZyFileSystem.h"
#include "platform/Clock.h"
#include "platform/GLView.h"
#include "platform/JsonGet.h"
#include "platform/Paths.h"

namespace {

struct Options {
  int width = 1024;  // the landscape screen
  int height = 768;
  int orientation = 3;
  std::string out;
  std::string root;
  std::string picture = "data/sample/panel.png";
  std::string aniFile = "ani/sample.ani";
  std::string aniSection = "ball";
  int frame = 0;
  // 3-D mode: files on disk, copied into the documents folder and loaded
  // through the engine's factories.
  std::string model;
  std::string motion;
  std::string texture;
  int shadow = 4;
  std::string effect;
  // Battle mode: a demo reply file and the request op whose reply is drawn.
  std::string battle;
  int battleOp = 901;
};

int Usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s --out FILE [--size WxH] [--orientation 1-4] [--root DIR]\n"
               "          [--picture NAME] [--ani FILE:SECTION] [--frame N]\n"
               "  --size         landscape screen size (default 1024x768)\n"
               "  --orientation  1, 2 portrait; 3, 4 landscape (default 3, as the game)\n"
               "  --root         folder holding App (default: the bundle beside this program)\n"
               "  --picture      picture file of the bundle (default data/sample/panel.png)\n"
               "  --ani          animation section (default ani/sample.ani:ball), --frame its frame\n"
               "  --model        3-D mode: a chunked model file; --motion a motion file played at\n"
               "                 --frame; --shadow 0 (none), 2, 3 or 4 (default 4); --texture a\n"
               "                 picture file for every mesh (default: a generated checker)\n"
               "  --effect       3-D mode: a chunked effect file played from frame 0 to --frame\n"
               "                 at 30 frames a second; --texture as for --model\n"
               "  --battle       battle mode: a demo reply file; --op the request whose\n"
               "                 recorded reply is drawn (default 901)\n",
               program);
  return 2;
}

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    if (arg == "--size") {
      if (std::sscanf(value, "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 || o.height <= 0 ||
          o.width > 8192 || o.height > 8192)
        return false;
    } else if (arg == "--orientation") {
      o.orientation = std::atoi(value);
      if (o.orientation < 1 || o.orientation > 4) return false;
    } else if (arg == "--out") {
      o.out = value;
    } else if (arg == "--root") {
      o.root = value;
    } else if (arg == "--picture") {
      o.picture = value;
    } else if (arg == "--ani") {
      const std::string v = value;
      const size_t colon = v.rfind(':');
      if (colon == std::string::npos) return false;
      o.aniFile = v.substr(0, colon);
      o.aniSection = v.substr(colon + 1);
    } else if (arg == "--frame") {
      o.frame = std::atoi(value);
    } else if (arg == "--model") {
      o.model = value;
    } else if (arg == "--effect") {
      o.effect = value;
    } else if (arg == "--battle") {
      o.battle = value;
    } else if (arg == "--op") {
      o.battleOp = std::atoi(value);
    } else if (arg == "--motion") {
      o.motion = value;
    } else if (arg == "--texture") {
      o.texture = value;
    } else if (arg == "--shadow") {
      o.shadow = std::atoi(value);
      if (o.shadow != 0 && (o.shadow < 2 || o.shadow > 4)) return false;
    } else {
      return false;
    }
  }
  return !o.out.empty();
}

void Draw(const Options& o) {
  CMyBitmap::Begin3D();
  CMyBitmap::ClearBuffer(true, true, 0xFF202830);
  if (IMyBitmap* picture = MyBitmapCreate(o.picture.c_str())) {
    picture->Show(40, 40, 0, 0);
    picture->Release();
  } else {
    std::fprintf(stderr, "snapshot: picture %s not loaded\n", o.picture.c_str());
  }
  if (CAni* ani = AniCreate(o.aniFile.c_str(), o.aniSection.c_str())) {
    ani->Show(o.frame, 200, 40, 0, 0);
    ani->Release();
  } else {
    std::fprintf(stderr, "snapshot: animation %s:%s not loaded\n", o.aniFile.c_str(), o.aniSection.c_str());
  }
  // A block clipped to a rectangle, and that rectangle's outline.
  const K5_RECT clip{40, 200, 240, 260};
  CMyBitmap::BeginClip(clip);
  CMyBitmap::ShowBlock(0, 150, 400, 400, 0xFFE0A020);
  CMyBitmap::EndClip();
  CMyBitmap::ShowRect(clip.left - 1, clip.top - 1, clip.right, clip.bottom, 0xFFFFFFFF);
  CMyBitmap::End3D();
}

// Copies a file on disk into the documents folder under name, where the
// engine's file system finds it first.
bool StageFile(const std::string& from, const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path to = fs::path(platform::DocumentsDir()) / name;
  fs::create_directories(to.parent_path(), ec);
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  if (ec) std::fprintf(stderr, "snapshot: cannot copy %s: %s\n", from.c_str(), ec.message().c_str());
  return !ec;
}

// A 64 x 64 checker of two warm greys, so the mesh's texture coordinates
// show.
bool WriteChecker(const std::string& path) {
  std::vector<uint8_t> rgba(64 * 64 * 4);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const bool light = ((x / 8) + (y / 8)) % 2 == 0;
      uint8_t* p = &rgba[(static_cast<size_t>(y) * 64 + x) * 4];
      p[0] = light ? 230 : 150;
      p[1] = light ? 160 : 90;
      p[2] = light ? 60 : 40;
      p[3] = 255;
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  return platform::WritePng(path, rgba.data(), 64, 64);
}

// The model before the game camera; its shadow falls on the plane z = 0,
// which the post-shadow matrix stands up before the camera beside it.
bool Draw3D(const Options& o) {
  if (!StageFile(o.model, "snapshot/model.phy")) return false;
  if (!o.motion.empty() && !StageFile(o.motion, "snapshot/model.mot")) return false;
  const bool textured =
      o.texture.empty() ? WriteChecker(platform::DocumentsDir() + "/snapshot/texture.png")
                        : StageFile(o.texture, "snapshot/texture.png");
  K5DObj* model = MeshCreate("snapshot/model.phy", nullptr);
  if (!model) {
    std::fprintf(stderr, "snapshot: model %s not loaded\n", o.model.c_str());
    return false;
  }
  K5DMotion* motion = o.motion.empty() ? nullptr : MotionCreate("snapshot/model.mot", false);
  if (!o.motion.empty() && !motion) std::fprintf(stderr, "snapshot: motion %s not loaded\n", o.motion.c_str());
  K5DTexture* texture = textured ? TextureCreate("snapshot/texture.png") : nullptr;
  model->ChangeTexture(texture, nullptr);
  if (motion) {
    model->SetMotion(motion);
    model->SetFrame(static_cast<uint32_t>(o.frame));
  }

  D3DXVECTOR3 low(0, 0, 0), high(0, 0, 0);
  for (uint32_t i = 0; i < model->GetPhyAmount(); ++i) {
    D3DXVECTOR3 min, max;
    model->GetBoundingBox(static_cast<int>(i), &min, &max);
    low = i ? D3DXVECTOR3(std::min(low.x, min.x), std::min(low.y, min.y), std::min(low.z, min.z)) : min;
    high = i ? D3DXVECTOR3(std::max(high.x, max.x), std::max(high.y, max.y), std::max(high.z, max.z)) : max;
  }
  const float size = std::max(1.0f, std::max(high.x - low.x, high.z - low.z));
  const D3DXMATRIX& inverseView = Camera_GetInverseViewMatrix();
  const float cx = inverseView._41, cz = inverseView._43;
  // The model left of the centre, its shadow right of it.
  D3DXMATRIX world, pre, post;
  D3DXMatrixIdentity(&world);
  Common_Translate(&world, cx - 0.6f * size, 0, cz);
  D3DXMatrixIdentity(&pre);
  D3DXMatrixIdentity(&post);
  // Stood up so that the shadow keeps the model's winding (type 2 lays the
  // model's +z towards +y on the plane, the others towards -y).
  Common_Rotate(&post, o.shadow == 2 ? 1.5707964f : -1.5707964f, 0, 0);
  Common_Translate(&post, cx + 0.6f * size, 0, cz);
  model->SetTransform(&pre, &post, &world);
  // Type 4 shines along the light; 2 and 3 from a point above or below the
  // plane.
  const D3DXVECTOR3 light = o.shadow == 4 ? D3DXVECTOR3(0, -1, -1)
                            : o.shadow == 3 ? D3DXVECTOR3(0.3f * size, -size, -3 * size)
                                            : D3DXVECTOR3(0.3f * size, -size, 3 * size);

  CMyBitmap::Begin3D();
  CMyBitmap::ClearBuffer(true, true, 0xFFE8E4DC);
  model->Draw(o.shadow, light, 0.5f, 5, 6, false, 0);
  CMyBitmap::End3D();
  model->Release();
  if (motion) motion->Release();
  if (texture) texture->Release();
  return true;
}

// The effect at the middle of the screen, played from frame 0 so that its
// ribbons and particles have their history; only the last frame is kept.
// The engine clock runs at 30 frames a second of its own, so every run
// draws the same picture.
bool DrawEffect(const Options& o) {
  if (!StageFile(o.effect, "snapshot/effect.k3d")) return false;
  const bool textured =
      o.texture.empty() ? WriteChecker(platform::DocumentsDir() + "/snapshot/texture.png")
                        : StageFile(o.texture, "snapshot/texture.png");
  K5DEffect* effect = EffectCreate("snapshot/effect.k3d");
  if (!effect) {
    std::fprintf(stderr, "snapshot: effect %s not loaded\n", o.effect.c_str());
    return false;
  }
  K5DTexture* texture = textured ? TextureCreate("snapshot/texture.png") : nullptr;
  effect->SetTexture(texture);
  std::unique_ptr<K5PtclInfo> ids = effect->CreatePtclInfo();
  std::unique_ptr<K5Ptcl3Info> thirds = effect->CreatePtcl3Info();
  effect->SetPtclInfo(ids.get());
  effect->SetPtcl3Info(thirds.get());
  effect->ResetShape();

  const D3DXMATRIX& inverseView = Camera_GetInverseViewMatrix();
  platform::ClockUseManual(0, 0);
  for (int f = 0; f <= std::max(o.frame, 0); ++f) {
    CMyBitmap::Begin3D();
    CMyBitmap::ClearBuffer(true, true, 0xFF202830);
    effect->SetFrame(static_cast<uint32_t>(f));
    D3DXMATRIX world;
    D3DXMatrixIdentity(&world);
    Common_Translate(&world, inverseView._41, 0, inverseView._43);
    effect->SetMatrix(world);
    effect->Draw(false, 5, 2, false, static_cast<uint32_t>(f), 0, nullptr);
    CMyBitmap::End3D();
    platform::ClockAdvanceMs(33);
  }
  platform::ClockUseReal();
  effect->Release();
  if (texture) texture->Release();
  return true;
}

// A battle scene whose map is a plain field of the battlefield's size.
class FieldScene : public CEmptySceneController {
 public:
  FieldScene() : CEmptySceneController(3) {
    CMySize size;
    size.width = 2048;
    size.height = 2048;
    m_map.reset(CreateGameMap(size, ""));
  }
  IGameMapObj* GetGameMapObj() override { return m_map.get(); }

 private:
  std::unique_ptr<IGameMapObj> m_map;
};

// The battlefield's grid: 19 crossings a side, 91 units apart, centred on
// the field.
constexpr int kCrossings = 19;
constexpr int kPitch = 91;
constexpr int kFieldOrigin = (2048 - kCrossings * kPitch) / 2;

CMyPos CrossingPos(int x, int y) { return CMyPos{kFieldOrigin + kPitch * x, kFieldOrigin + kPitch * y}; }

bool DrawBattle(const Options& o) {
  FILE* f = std::fopen(o.battle.c_str(), "rb");
  if (!f) {
    std::fprintf(stderr, "snapshot: cannot read %s\n", o.battle.c_str());
    return false;
  }
  std::string text;
  char chunk[4096];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) text.append(chunk, n);
  std::fclose(f);
  Json::Value script;
  jsonget::Parse(text.data(), text.size(), script);
  const std::string op = std::to_string(o.battleOp);
  Json::Value entry = jsonget::Member(jsonget::Member(script, "replies"), op.c_str());
  // A reply the server picks by a field of the request holds one list of
  // replies a case: with no request here, the first case's is drawn.
  const Json::Value cases = jsonget::Member(entry, "cases");
  if (cases.isObject() && !cases.empty()) entry = cases[cases.getMemberNames().front()];
  Json::Value reply = jsonget::Member(jsonget::Element(entry, 0), "body");
  if (!reply.isObject()) {
    std::fprintf(stderr, "snapshot: %s holds no reply to op %s\n", o.battle.c_str(), op.c_str());
    return false;
  }

  // The animations come through the resource database, as in the game.
  GameDataSetQuery()->Init(platform::BundleDir().c_str());
  auto field = std::make_unique<FieldScene>();
  IGameMapObj* map = field->GetGameMapObj();
  CSystemDirector::addScene(std::move(field));  // the director keeps it
  CSystemDirector::setActiveScene(3);
  platform::ClockUseManual(0, 0);

  // The record as the battle scene loads it; the own user is the demo's.
  Vela_GLOBAL_DATA::s_CurUser.iUserID = 10001;
  CBattleSceneController controller;
  controller.ClearJsonData(jsonget::as::Int(reply, "status") == 0);
  controller.LoadJsonData(&reply, false);
  battle_json& record = Vela_GLOBAL_DATA::m_battleJson;

  CArmyObj armies(map);
  armies.SetDynamicFocus(false);
  for (int x = 0; x < kCrossings; ++x)
    for (int y = 0; y < kCrossings; ++y) armies.SetCellPos(x, y, CrossingPos(x, y));
  const std::vector<int>& defenders = record.field.defendNations;
  for (bf_troops& troop : record.field.troops) {
    armies.AddArmy(troop.troopID, &troop);
    // Sides as the grid gives them: the user's own, the defending nations,
    // the rest attackers; attackers face right, the others left.
    const bool defends = std::find(defenders.begin(), defenders.end(), troop.nationID) != defenders.end() ||
                         (defenders.empty() && troop.nationID == 0);
    const bool own = troop.ownerID == Vela_GLOBAL_DATA::s_CurUser.iUserID;
    armies.SetArmyAttributeEx(own ? ARMY_OWN : defends ? ARMY_DEFENDER : ARMY_ATTACKER, troop.troopID);
    if (ArmyInfo* army = armies.GetArmyInfo(troop.troopID)) army->direction = defends || own ? 3 : 4;
    armies.SetBGPos(troop.troopID, CrossingPos(troop.crossX, troop.crossY));
  }
  armies.ReSetShowArmy();

  // The view on the middle of the field at full size.
  map->SetScale(256);
  const CMyPos centre = CrossingPos(kCrossings / 2 - 2, kCrossings / 2);
  map->SetViewPos(CMyPos{centre.x + kPitch / 2, centre.y + kPitch / 2}, false, true, false);

  // The first troop is selected (its side marker shows); the second is
  // hit and shows its loss, placed on the screen by the view just set.
  if (!record.field.troops.empty()) armies.SelectArmy(record.field.troops[0].troopID);
  if (record.field.troops.size() > 1) {
    battle_steps step;
    step.target.troopID = record.field.troops[1].troopID;
    if (ArmyInfo* hit = armies.GetArmyInfo(step.target.troopID)) hit->change = -120;
    armies.SetMovieState(10, step);
  }

  // A few frames, so the figures walk and the loss number rises; the last
  // one is kept.
  for (int frame = 0; frame < 10; ++frame) {
    CMyBitmap::Begin3D();
    CMyBitmap::ClearBuffer(true, true, 0xFF5A7A3C);
    for (int i = 0; i <= kCrossings; ++i) {
      int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      map->World2d2Screen(kFieldOrigin + kPitch * i, kFieldOrigin, &x0, &y0);
      map->World2d2Screen(kFieldOrigin + kPitch * i, kFieldOrigin + kPitch * kCrossings, &x1, &y1);
      CMyBitmap::ShowLine(x0, y0, x1, y1, 0x33000000);
      map->World2d2Screen(kFieldOrigin, kFieldOrigin + kPitch * i, &x0, &y0);
      map->World2d2Screen(kFieldOrigin + kPitch * kCrossings, kFieldOrigin + kPitch * i, &x1, &y1);
      CMyBitmap::ShowLine(x0, y0, x1, y1, 0x33000000);
    }
    armies.Process();
    armies.Show();
    CMyBitmap::End3D();
    platform::ClockAdvanceMs(40);
  }
  platform::ClockUseReal();
  return true;
}

// The screen of the orientation from the portrait buffer (read bottom row
// first): each screen pixel's place in the buffer, counted from the top.
std::vector<uint8_t> ScreenImage(int orientation, int& width, int& height) {
  const int bw = g_DeviceBufferDesc.width;
  const int bh = g_DeviceBufferDesc.height;
  std::vector<uint8_t> buffer(static_cast<size_t>(bw) * bh * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, bw, bh, GL_RGBA, GL_UNSIGNED_BYTE, buffer.data());
  const bool landscape = Camera_IsLandscapeMode(orientation);
  width = landscape ? bh : bw;
  height = landscape ? bw : bh;
  std::vector<uint8_t> screen(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int bx = x, by = y;
      if (orientation == 2) {
        bx = bw - 1 - x;
        by = bh - 1 - y;
      } else if (orientation == 3) {
        bx = bw - 1 - y;
        by = x;
      } else if (orientation == 4) {
        bx = y;
        by = bh - 1 - x;
      }
      std::memcpy(&screen[(static_cast<size_t>(y) * width + x) * 4],
                  &buffer[(static_cast<size_t>(bh - 1 - by) * bw + bx) * 4], 4);
    }
  }
  return screen;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) return Usage(argv[0]);
  namespace fs = std::filesystem;
  if (o.root.empty()) o.root = (fs::absolute(argv[0]).parent_path() / "bundle").string();
  std::error_code ec;
  fs::create_directories(fs::path(o.root) / "Documents", ec);
  platform::SetRootDir(o.root);
  // The file system over the bundle and its documents folder, as the
  // resource database opens it.
  ZyPackagesOpenList(platform::BundleDir().c_str());

  platform::GLViewConfig config;
  config.screenWidth = o.width;
  config.screenHeight = o.height;
  config.headless = true;
  auto view = platform::CreateGLView(config);
  if (!view) return 1;
  ZyPackagesOpenList(platform::BundleDir().c_str());
  if (!CMyBitmap::Init3DEx(view.get(), platform::BundleDir().c_str(), false)) {
    std::fprintf(stderr, "snapshot: the drawing device did not start\n");
    return 1;
  }
  CMyBitmap::GameCameraBuild(o.width, o.height);
  CMyBitmap::GameCameraSetOrientation(o.orientation);

  if (!o.battle.empty()) {
    if (!DrawBattle(o)) return 1;
  } else if (!o.effect.empty()) {
    if (!DrawEffect(o)) return 1;
  } else if (o.model.empty()) {
    Draw(o);
  } else if (!Draw3D(o)) {
    return 1;
  }
  int width = 0, height = 0;
  const std::vector<uint8_t> screen = ScreenImage(o.orientation, width, height);
  if (!platform::WritePng(o.out, screen.data(), width, height)) {
    std::fprintf(stderr, "snapshot: cannot write %s\n", o.out.c_str());
    return 1;
  }
  std::printf("%s: %dx%d, orientation %d\n", o.out.c_str(), width, height, o.orientation);
  return 0;
}
