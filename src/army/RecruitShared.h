#pragma once
// What the barracks' rows and the recruit queue's rows share: the soldier
// type's picture and name.
class CCtrlImage;
class CCtrlStatic;

namespace recruitrow {

enum { kSpriteSoldier = 8 };

// The soldier type's name (language text 5000001 + 100 * id) on the label
// and its frame of the soldier sprite on the image; each left as it was
// when there is none.
void ShowSoldier(int soldierId, CCtrlImage& icon, CCtrlStatic& name);

}  // namespace recruitrow
