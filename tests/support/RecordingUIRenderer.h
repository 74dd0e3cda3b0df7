#pragma once
// A renderer for toolkit tests: UI images are registered with their frame
// sizes, every draw is recorded as one line of text, and text is measured
// with fixed widths (a single byte half the size, a double-byte character
// the full size; a size of 0 is the default font's, as the engine draws it),
// so layouts can be checked without GL or fonts.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/UIRenderer.h"

namespace testsupport {

class RecordingUIRenderer : public IUIRenderer {
 public:
  // Installs itself as the toolkit's renderer until destroyed.
  RecordingUIRenderer();
  ~RecordingUIRenderer() override;

  // A UI image whose frames have the given sizes.
  void AddImage(const std::string& name, std::vector<K5_SIZE> frames);

  IUIImage* GetUIImage(const char* section) override;
  void BeginClip(const K5_RECT& screenRect) override;
  void EndClip() override;
  void ShowLine(int x1, int y1, int x2, int y2, uint32_t argb) override;
  void ShowRect(int left, int top, int right, int bottom, uint32_t argb) override;
  void ShowBlock(int left, int top, int right, int bottom, uint32_t argb) override;
  K5_SIZE ShowStringEx(int x, int y, uint32_t argb, const char* text, const char* face, int size, bool antialias,
                       int style, uint32_t argb2, K5_POS offset) override;
  K5_SIZE CalcuTextExtent(const char* text, const char* face, int size) override;
  // With inks set, a text's letters cover its whole extent but a blank's;
  // else the renderer cannot tell.
  K5_RECT CalcuTextInk(const char* text, const char* face, int size, bool antialias) override;
  int GetFontSize() override { return fontSize; }
  int GetFontDescent(const char*, int) override { return descent; }
  const char* GetDefaultFontName() override { return defaultFont.c_str(); }
  const char* GetVersionInfo() override { return language.c_str(); }
  int GetScreenWidth() override { return screenWidth; }
  int GetScreenHeight() override { return screenHeight; }

  // Recorded lines: "clip l,t,r,b", "endclip", "show NAME f F at x,y",
  // "showex NAME f F at x,y src l,t,r,b size w,h",
  // "text 'TEXT' at x,y colour RRGGBB size N face F", "line x1,y1-x2,y2",
  // "rect l,t,r,b", "block l,t,r,b colour AARRGGBB".
  std::vector<std::string> calls;
  std::vector<std::string> Take();

  int fontSize = 12;
  int descent = 0;  // of every face and size
  std::string defaultFont = "fonts/default.ttf";
  std::string language = "Chinese";
  int screenWidth = 1024;
  int screenHeight = 768;
  bool inks = false;
  // Bytes of text measured (CalcuTextExtent, CalcuTextInk): what laying
  // texts out costs. Drawing a text measures nothing.
  long measured = 0;
  // Bytes of text drawn (a call's line holds at most its first thousand).
  long drawn = 0;
  // With inks set, a text of more than one letter inks this many pixels
  // past its extent, as a run's rounded advances can.
  int overhang = 0;

 private:
  class Image;
  K5_SIZE Extent(const char* text, int size) const;
  std::map<std::string, std::unique_ptr<Image>> m_images;
};

}  // namespace testsupport
