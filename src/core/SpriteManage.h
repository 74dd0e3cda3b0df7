#pragma once
// The catalogue of frame-animated sprites: numbered descriptions read from
// "./ini/sprite_res.ini" of the bundle, and the sprites built from them on
// first request, kept until the program ends.
#include <map>
#include <memory>
#include <string>

class CMySprite;

struct s_sprite_res {
  std::string name;     // section of the animation file
  std::string file;     // picture file, for sprites of a plain picture
  std::string ani;      // animation file; ".ani" in it selects it over file
  std::string content;  // free text, kept
  int row = 0;
  int col = 0;
  int frames = 0;
};

class ICSpriteManage {
 public:
  // Reads the descriptions.
  ICSpriteManage();
  virtual ~ICSpriteManage();
  ICSpriteManage(const ICSpriteManage&) = delete;
  ICSpriteManage& operator=(const ICSpriteManage&) = delete;

  // The cached sprite of the id, built on first request; null when the id
  // has no description or its picture cannot be made.
  CMySprite* GetSpriteViaID(int id);
  CMySprite* AtuoCreateSprite(int id);
  // (Re)reads the file; true when it gave at least one description.
  bool LoadIniRes();

  const std::map<int, s_sprite_res>& Descriptions() const { return m_descriptions; }

 private:
  std::map<int, std::unique_ptr<CMySprite>> m_sprites;
  std::map<int, s_sprite_res> m_descriptions;
};

ICSpriteManage* GetSpriteManage();
