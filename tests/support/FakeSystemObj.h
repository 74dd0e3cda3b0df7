#pragma once
// A system object with a given engine screen and no drawing, installed for
// the life of the object (the screen-size services read it).
#include "core/SystemObj.h"

namespace testsupport {

class FakeSystemObj : public CNullSystemObj {
 public:
  // The engine's (landscape) screen; the object reports it exchanged.
  FakeSystemObj(int engineWidth, int engineHeight) : m_width(engineWidth), m_height(engineHeight) {
    SetSystemObject(this);
  }
  ~FakeSystemObj() override { SetSystemObject(nullptr); }

  int GetScreenWidth() override { return m_height; }
  int GetScreenHeight() override { return m_width; }

 private:
  int m_width;
  int m_height;
};

}  // namespace testsupport
