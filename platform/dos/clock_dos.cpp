// The calendar clock from DOS (date 2Ah, time 2Ch) in whole seconds since
// the start of 1980, and the time slice given to a multitasker.
#include "dos_host.h"
#include "platform/process.h"

namespace {

struct Date {
  uint16_t year;
  uint8_t month;
  uint8_t day;
};

Date ReadDate() {
  doshost::DosRegisters regs = {0x2A00, 0, 0, 0, 0, 0};
  doshost::CallDos(regs);
  return Date{regs.cx, static_cast<uint8_t>(regs.dx >> 8), static_cast<uint8_t>(regs.dx & 0xFF)};
}

int32_t DaysSince1980(const Date& date) {
  static const uint16_t kDaysBeforeMonth[12] = {0,   31,  59,  90,  120, 151,
                                                181, 212, 243, 273, 304, 334};
  int32_t days = 0;
  for (uint16_t year = 1980; year < date.year; ++year) days += (year % 4 == 0) ? 366 : 365;
  uint8_t month = (date.month >= 1 && date.month <= 12) ? date.month : 1;
  days += kDaysBeforeMonth[month - 1];
  if (month > 2 && date.year % 4 == 0) days += 1;
  return days + date.day - 1;
}

}  // namespace

int32_t CalendarSeconds() {
  // The date is read on both sides of the time so that a run over midnight
  // does not pair the old date with the new time.
  Date before = ReadDate();
  doshost::DosRegisters regs = {0x2C00, 0, 0, 0, 0, 0};
  doshost::CallDos(regs);
  Date after = ReadDate();
  if (after.day != before.day) {
    regs = doshost::DosRegisters{0x2C00, 0, 0, 0, 0, 0};
    doshost::CallDos(regs);
  }
  int32_t hours = regs.cx >> 8;
  int32_t minutes = regs.cx & 0xFF;
  int32_t seconds = regs.dx >> 8;
  return DaysSince1980(after) * 86400 + hours * 3600 + minutes * 60 + seconds;
}

void IdleUntil(int32_t) {
  // int 2Fh, 1680h: release the time slice. Without a multitasker nothing
  // answers and the call returns at once.
  uint16_t ax = 0x1680;
  asm volatile(
      "pushl %%ebp\n\t"
      "int $0x2F\n\t"
      "popl %%ebp"
      : "+a"(ax)
      :
      : "bx", "cx", "dx", "si", "di", "memory", "cc");
}
