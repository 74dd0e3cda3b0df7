#pragma once
// What the barracks' rows and the recruit queue's rows share: the soldier
// type's picture and name; and the recruit a row asked for, which the
// barracks tells the player of once the server takes it.
#include <string>

class CCtrlImage;
class CCtrlStatic;

namespace recruitrow {

enum { kSpriteSoldier = 8 };

// The soldier type's name (language text 5000001 + 100 * id) on the label
// and its frame of the soldier sprite on the image; each left as it was
// when there is none.
void ShowSoldier(int soldierId, CCtrlImage& icon, CCtrlStatic& name);

// Notes the recruit a row asks for: so many soldiers of a type.
void NoteAsked(int soldierId, int num);
// What the player is told of the recruit noted last ("" when none is
// noted); the note is used up.
std::string TakeAskedText();

enum { kTextRecruiting = 53052001 };

}  // namespace recruitrow
