/*
 * Passes each Process call on to the owning map, if any.
 */
#include "core/scenes/BaseMapObj.h"

bool CBaseMapObj::Process() {
  if (m_pMap) m_pMap->ApplyObjShow(this);
  return true;
}
