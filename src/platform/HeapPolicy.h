#pragma once
// How the process's heap hands freed memory back to the system.

namespace platform {

// The software rasteriser allocates working memory for every draw and its
// binned commands for every frame, and frees them again. By default the heap
// gives freed memory at its top back to the system, so the next draw faults
// its pages in again: tens of thousands of page faults and tens of
// milliseconds of the main thread a frame, whenever the heap's layout lets
// it shrink. Called when the drawing device starts, this keeps freed memory
// in the process up to a bound, so each draw reuses the pages of the one
// before.
void KeepFreedMemoryForFrames();

}  // namespace platform
