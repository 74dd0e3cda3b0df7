#pragma once
// Splits a GB18030 text into lines that fit a pixel width in a font.
#include <string>
#include <vector>

// Fills lines (emptied first) and returns their number; 0 for an empty text,
// no output vector or a zero width. A line feed ends a line and stays at its
// end; a line ending in CR LF loses both. In western languages (language
// "English", "French" ...) an over-long line breaks before the last
// breakChar, which begins the next line; elsewhere at the character where
// the width is exceeded. A character of two or four bytes crossing the limit
// moves to the next line with moveDoubleByte, else stays: none is cut. Each
// character is measured once, so the work grows with the text's length.
// With keepMarkers an emotion marker ("#" and two digits) is never split. A
// character wider than the whole width still gets a line of its own.
int SplitText2MLine(const char* text, const char* font, int size, int width, std::vector<std::string>* lines,
                    const char* language, char breakChar, bool moveDoubleByte, bool keepMarkers);
