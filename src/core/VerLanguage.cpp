/*
 * Gives a fixed number, so the edition is settled at build time.
 */
#include "core/VerLanguage.h"

int get_VerLanguageType() { return 2; }
