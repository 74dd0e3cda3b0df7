#pragma once
// What a frame draws, as geometry: checks that ask whether one thing is
// drawn over another install a probe. Every picture, glyph, line and block
// the engine is asked to draw on the screen reaches it as the pixels it may
// touch (its clip applied), and the code that draws a frame names each layer
// as it begins (a dialog, the alert, the notices, the guide, a scene's own
// figures), so the probe knows who drew what, in order. Without a probe
// nothing is recorded.
#include "engine/K5Types.h"

class IDrawProbe {
 public:
  virtual ~IDrawProbe() = default;
  // A layer begins: name says what draws it, who (may be null) which object.
  virtual void Layer(const char* name, const void* who) = 0;
  // Something was drawn over these screen pixels (right and bottom
  // exclusive).
  virtual void Drawn(const K5_RECT& pixels) = 0;
};

// Null removes the probe.
void SetDrawProbe(IDrawProbe* probe);
IDrawProbe* GetDrawProbe();

inline void DrawProbe_Layer(const char* name, const void* who = nullptr) {
  if (IDrawProbe* probe = GetDrawProbe()) probe->Layer(name, who);
}
