#pragma once
// Captions of the toolkit's controls: stored as GB18030 and measured in the
// window's font size; the UTF-8 setters convert first.
#include <string>

// Replaces a caption and its measured width. A null text clears it; a font
// size of 0 is first taken from the font settings.
void SetCaption(std::string& caption, int& textWidth, int& fontSize, const char* gb18030);

// A caption (GB18030) too wide for width pixels at size, shortened to the
// characters that fit before an ellipsis (no blank before it), which tells
// the player it is cut; one that fits comes back as it is. Its width at
// that size goes to textWidth.
std::string ShortenWithEllipsis(const std::string& caption, int size, int width, int& textWidth);

// UTF-8 to GB18030 with the toolkit's buffer convention (3 x length + 3
// bytes); a failed conversion keeps what was converted before the error.
std::string Utf8ToGb18030(const char* utf8);
