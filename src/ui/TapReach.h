#pragma once
// Where a person's tap would go, as the toolkit dispatches it: what a tap at
// a screen point reaches (a modal window keeps it from every other window),
// whether a tap at a control's middle reaches that control, and how to name
// what it reaches instead. The input script's click and the check over every
// dialog use the same test.
#include <string>

#include "engine/K5Types.h"

class CWndObject;

// The window a tap at pt (screen pixels) reaches; null when none does.
CWndObject* TapTarget(const K5_POS& pt);

// The middle of a window on the screen, scrolled views taken into account.
K5_POS TapPoint(CWndObject* wnd);

// True when a tap at pt reaches wnd or a window inside it; hit receives what
// it reaches.
bool TapReaches(CWndObject* wnd, const K5_POS& pt, CWndObject*& hit);

// "dialog D control C", "dialog D" for the dialog itself, "nothing", or "a
// window of no dialog".
std::string TapName(CWndObject* hit);
