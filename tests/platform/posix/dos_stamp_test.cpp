// The packed DOS time stamp of a host file's modification time.
#include "dos_stamp.h"

#include <gtest/gtest.h>
#include <time.h>

namespace {

// Builds a time_t from a wall-clock date through mktime. tm_year counts from 1900 and tm_mon from
// 0. tm_isdst of -1 lets mktime decide daylight saving, so the packed fields come out as the local
// time given.
time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
  struct tm local = {};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;
  return mktime(&local);
}

TEST(PackDosStamp, PacksLocalTimeAndHoldsTheEnds) {
  uint16_t time = 0;
  uint16_t date = 0;
  posixfiles::PackDosStamp(LocalTime(2024, 7, 15, 13, 45, 31), time, date);
  // The seconds are stored halved, so 31 becomes 15. The date's year field counts from 1980, so
  // 2024 gives 44.
  EXPECT_EQ(time, (13 << 11) | (45 << 5) | 15);
  EXPECT_EQ(date, (44 << 9) | (7 << 5) | 15);

  // Times before 1980 pack as the earliest stamp, 1980-01-01 00:00:00. Times after year 127 (2107)
  // pack as the latest, 12-31 23:59:58 (29 two-second steps).
  posixfiles::PackDosStamp(LocalTime(1975, 3, 1, 10, 0, 0), time, date);
  EXPECT_EQ(time, 0);
  EXPECT_EQ(date, (0 << 9) | (1 << 5) | 1);

  posixfiles::PackDosStamp(LocalTime(2150, 3, 1, 10, 0, 0), time, date);
  EXPECT_EQ(time, (23 << 11) | (59 << 5) | 29);
  EXPECT_EQ(date, (127 << 9) | (12 << 5) | 31);
}

}  // namespace
