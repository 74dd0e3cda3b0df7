#pragma once
// The edition number of this program. Every test of it (server list file,
// passport host, tips, version line, default language) takes its non-zero
// branch.
int get_VerLanguageType();
