#pragma once
// The end of the program: every thread it started (the loading scene's
// parser, the network client's receiver, the server-list download, the
// music stream) is told to stop and joined, whatever scene is active, and
// only then is libcurl's process-wide state released.
void StopGameThreads();
