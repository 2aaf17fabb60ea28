// The one place where the English usage is switched in. Unix and Windows
// users type --help and --version by habit (Windows users /? too); taken as
// a mask, each gave the no-file box. Hosts with the usage (PLATFORM_USAGE 1)
// answer them; the DOS program keeps its Czech help alone and drops every
// branch written `if constexpr (kUsageText)`, the usage text included.
#ifndef PICKER_SETTINGS_USAGE_SWITCH_H
#define PICKER_SETTINGS_USAGE_SWITCH_H

#include "settings/usage_text.h"

#if PLATFORM_USAGE
const bool kUsageText = true;
#else
const bool kUsageText = false;
#endif

#endif
