#pragma once
// Cuts a text into lines of at most a count of (wide) characters, the way
// the alert, the notices, the guide's boxes and the map's strategy bubbles
// fill their lines.
#include <string>
#include <vector>

// A text written with spaces (a space between two words) ends each line at
// the last space within the count, so words stay whole; a word longer than
// the whole count is still cut where the line is full. A text without spaces (Chinese,
// where any character may end a line) is cut every count characters. The
// spaces where a line ends, and those at the text's end, are not shown.
// An empty text, or a count of 0, gives no lines.
std::vector<std::wstring> CutTextLines(const std::wstring& text, size_t count);

// The first maxLines lines CutTextLines gives, for a box that holds no
// more: when the text goes on past them, the last one ends in an ellipsis
// ("\u2026"), giving up characters from its end where it already holds count.
// A line feed or carriage return counts as a space.
// Only the start of the text that can show is cut, so a text from a server
// of 100,000 characters costs about what a short one does.
std::vector<std::wstring> CutTextFirstLines(const std::wstring& text, size_t count, size_t maxLines);
