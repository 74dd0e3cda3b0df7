#pragma once
// The interface's font settings: the GUI and chat faces, the default text
// size of windows, antialiasing and the shadow style, read once from
// "ini/FontSetting.ini" (else "ini/font.ini") of the bundle.
#include "engine/K5Types.h"
#include "ui/UITypes.h"

// The settings record, read on the first call. Every call fixes the text
// style to 2 (outline), the second colour to opaque black and the shadow
// offset to (1, 1).
UITypes::FONT_SET_INFO* GetFontSetInfo();

// How far a text's style draws past its letters on each side (left, top,
// right, bottom): the outline a pixel all round, a shadow or an extrusion
// towards its offset; nothing for plain letters or a transparent second
// colour. A text set against a side of its box keeps that much inside it.
K5_RECT TextStyleReach(int style, uint32_t argb2, K5_POS offset);

// The move that keeps what a text's style draws round its letters inside
// its window (width x height), the letters covering ink (measured at
// (0, 0)) drawn at (x, y) of it: along each axis as far as the outline or
// shadow pokes past one side, no further than the style reaches there nor
// than the room on the other side allows. A text already inside, or too
// wide for its box, stays where its alignment set it.
K5_POS KeepStyleInside(const K5_RECT& ink, int x, int y, int width, int height, const K5_RECT& reach);

// The box holding the letters of block and of ink, an empty box adding
// nothing: the ink of a text of several lines, line by line.
K5_RECT JoinInk(const K5_RECT& block, const K5_RECT& ink);
