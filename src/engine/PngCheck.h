#pragma once
// A PNG file's structure read whole without decoding it: the signature, then
// chunk after chunk (length, type, data, CRC-32 of type and data) from IHDR
// to IEND. A file emptied, cut short or with bytes overwritten fails here:
// every byte after the signature lies in some chunk's length, type, data or
// check sum, so a changed byte either breaks a chunk's check sum or sends the
// walk off the chunks' road, which ends past the file's end or on a chunk
// whose check sum does not hold. The image library would forgive a damaged
// ancillary chunk and decode the rest.
#include <cstddef>
#include <string>

// "" when the bytes are a whole PNG; else what is wrong ("empty", "cut short
// (...)", "damaged (...)"), naming chunks by type only where the type is
// letters and else by their place.
std::string PngFault(const void* data, size_t size);
