/*
 * Turns a time_t into the time and date words of a DOS directory entry through localtime_r. A
 * failed conversion or a year before 1980 gives the first instant of 1980, and a year after 2107
 * gives the last instant of 2107.
 */
#include "dos_stamp.h"

namespace posixfiles {

namespace {

const int kFirstYear = 1980;
// The year field holds 7 bits, so 127 years past 1980 ends at 2107.
const int kLastYear = kFirstYear + 127;

uint16_t PackTime(int hour, int minute, int second) {
  // Seconds are kept in two-second steps, so an odd second is rounded down: 13:45:31 packs as
  // 13<<11 | 45<<5 | 15 = 28079.
  return static_cast<uint16_t>(hour << 11 | minute << 5 | second / 2);
}

uint16_t PackDate(int year, int month, int day) {
  return static_cast<uint16_t>((year - kFirstYear) << 9 | month << 5 | day);
}

}  // namespace

void PackDosStamp(time_t when, uint16_t& time, uint16_t& date) {
  struct tm local;
  if (localtime_r(&when, &local) == nullptr || local.tm_year + 1900 < kFirstYear) {
    time = PackTime(0, 0, 0);
    date = PackDate(kFirstYear, 1, 1);
    return;
  }
  if (local.tm_year + 1900 > kLastYear) {
    time = PackTime(23, 59, 58);
    date = PackDate(kLastYear, 12, 31);
    return;
  }
  // A leap second (60) would carry into the minute field; 58 is DOS's last.
  int second = local.tm_sec > 59 ? 59 : local.tm_sec;
  time = PackTime(local.tm_hour, local.tm_min, second);
  date = PackDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace posixfiles
