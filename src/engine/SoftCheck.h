#pragma once
// Engine soft checks: a failed condition writes one "IF_NOT" line with the
// expression, source file and line to the day's log, and the caller then
// fails or goes on.
#include "engine/BaseFunc.h"

// Logs the failed check; always returns true so it can sit in an if.
bool SoftCheckFailed(const char* expression, const char* file, int line);

// if (IF_NOT(p)) return false;  -- true (and logged) when p is false.
#define IF_NOT(expr) (!(expr) && SoftCheckFailed(#expr, __FILE__, __LINE__))
