// File times in the packed form of a DOS directory entry.
#ifndef PLATFORM_POSIX_DOS_STAMP_H
#define PLATFORM_POSIX_DOS_STAMP_H

#include <stdint.h>
#include <time.h>

namespace posixfiles {

// Local time as hour<<11 | minute<<5 | second/2 and (year-1980)<<9 | month<<5 |
// day. Times before 1980 or after 2107 are held at the nearest end.
void PackDosStamp(time_t when, uint16_t& time, uint16_t& date);

}  // namespace posixfiles

#endif
