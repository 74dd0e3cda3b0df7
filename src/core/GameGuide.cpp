#include "core/GameGuide.h"

#include "core/INetDataCenter.h"
#include "ui/RVLog.h"

namespace {
constexpr int kOpGuideDone = 2101;
}

void CGameGuide::StartGuide(int step) {
  (void)step;
  m_iCurStep = 0;
  EndGuide();
}

void CGameGuide::NoGuide() { m_iCurStep = -1; }

void CGameGuide::EndGuide() {
  if (m_iCurStep == -1) return;
  m_iCurStep = -1;
  if (CRVLog::Format("%s", "{\"guideStep\":1,\"jump\":1}")) getNetDataCenter()->SendOP(kOpGuideDone, CRVLog::tmpBuffer());
}

CGameGuide* getCGameGuide() {
  static CGameGuide guide;
  return &guide;
}
