#pragma once
// The interface's font settings: the GUI and chat faces, the default text
// size of windows, antialiasing and the shadow style, read once from
// "ini/FontSetting.ini" (else "ini/font.ini") of the bundle.
#include "ui/UITypes.h"

// The settings record, read on the first call. Every call fixes the text
// style to 2 (outline), the second colour to opaque black and the shadow
// offset to (1, 1).
UITypes::FONT_SET_INFO* GetFontSetInfo();
