#pragma once
// Stateless helpers of the game code: triangle and diamond hit tests for
// isometric building slots, three-part language text ids, the decimal digits
// of a number and page ranges of a list.
#include <cstdint>
#include <vector>

struct tagPOINT {
  int32_t x;
  int32_t y;
};

struct tagRECT {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

// Two triangles sharing their left and right corners: upper (apex, left,
// right), then lower (apex, left, right).
struct tag_diamond {
  tagPOINT upper[3];
  tagPOINT lower[3];
};

float GetTriangleSquar(tagPOINT a, tagPOINT b, tagPOINT c);
// Points on an edge count as inside.
bool IsInTriangle(tagPOINT a, tagPOINT b, tagPOINT c, tagPOINT p);
// The diamond inscribed in r with its top moved down by offset.
void RectToDiamond(const tagRECT& r, tag_diamond* d, int offset);
bool IsInDiamond(const tag_diamond& d, const tagPOINT& p);

// The language text id a * 1000000 + b * 100 + c.
double ConvertLangID(int a, int b, int c);
// A language text id worked out from a number of a reply (which may be any
// int): the id, or 0 (no text) when it lies outside the int range.
int LangTextID(int64_t id);

// Appends the decimal digits of |n|, most significant first; returns the
// size of out.
int NumberSplit(int n, std::vector<int>& out);

// Replaces pages by the (first, last) index pairs of total entries cut into
// pages of pageSize; returns the number of pages, 0 when either is below 1.
int SplitPages(std::vector<tagPOINT>& pages, int pageSize, int total);
