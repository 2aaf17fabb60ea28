// The screen's size on a host with long names: the BIOS data area's, once
// the host screen is in use; until then the DOS form's 80x25, whatever mode a
// test or the person's PC left (the DOS build counts 80x25 always).
#include "platform/screen_size.h"

#include "platform/host_screen.h"
#include "platform/machine.h"

namespace {
const uint16_t kRowsLess1Offset = 0x84;  // 0040:0084, EGA and later
}  // namespace

uint8_t ScreenColumnCount() {
  if (!HostScreenInUse()) return 80;
  return FarReadByte(kBiosDataSegment, kBiosScreenColumnsOffset);
}

uint8_t ScreenRowCount() {
  if (!HostScreenInUse()) return 25;
  return static_cast<uint8_t>(FarReadByte(kBiosDataSegment, kRowsLess1Offset) + 1);
}
