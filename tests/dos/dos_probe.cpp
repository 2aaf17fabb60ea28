// dosprobe: drives every DOS host service from the command line, so the
// scenarios can check the host inside the emulator before any program of the
// suite depends on it.
//
//   dosprobe params ...      each parameter in brackets, one a line
//   dosprobe type FILE       the file's raw bytes; "open failed: <text>"
//   dosprobe exit N          ends with code N
//   dosprobe keys N          reads N key words, KeyWaiting before each
//   dosprobe video TEXT      TEXT in attribute 1Eh at the top-left, a key
//   dosprobe dir MASK ATTR   the names a search finds (ATTR in hex)
//   dosprobe cwd DRIVE       FullCurrentDir and BareCurrentDir of DRIVE
//   dosprobe cd PATH         ChangeDir's status, then the current directory
//   dosprobe drive N         SelectDrive(N), then CurrentDrive
//   dosprobe del NAME        EraseFile's status
//   dosprobe heap            allocation in and out of order; "heap ok"
//   dosprobe clock           CalendarSeconds
//   dosprobe big             writes 40000 bytes through the output buffer
#include <stddef.h>
#include <stdint.h>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/process.h"

const bool kParamsHonourQuotes = true;
const bool kStdoutShowsControls = true;
const bool kStdoutInConsoleCodePage = false;

namespace {

bool Same(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) ++a, ++b;
  return *a == *b;
}

void Put(const char* text) {
  WriteStdoutText(text);
}

void PutNumber(int32_t value) {
  char digits[12];
  int n = 0;
  bool negative = value < 0;
  uint32_t v = negative ? -static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (negative) Put("-");
  while (n > 0) WriteStdout(&digits[--n], 1);
}

void PutHex(uint16_t value) {
  const char* hex = "0123456789ABCDEF";
  for (int shift = 12; shift >= 0; shift -= 4) WriteStdout(&hex[(value >> shift) & 15], 1);
}

uint32_t Number(const char* text, uint32_t base) {
  uint32_t value = 0;
  for (; *text != '\0'; ++text) {
    char c = *text;
    uint32_t digit = (c >= '0' && c <= '9')   ? static_cast<uint32_t>(c - '0')
                     : (c >= 'A' && c <= 'F') ? static_cast<uint32_t>(c - 'A' + 10)
                     : (c >= 'a' && c <= 'f') ? static_cast<uint32_t>(c - 'a' + 10)
                                              : 0;
    value = value * base + digit;
  }
  return value;
}

void Line() {
  Put("\r\n");
}

int Params() {
  PutNumber(ParamCount() - 1);
  Line();
  for (uint8_t i = 2; i <= ParamCount(); ++i) {
    Put("[");
    Put(ParamStr(i));
    Put("]");
    Line();
  }
  Put("[");
  Put(ParamStr(static_cast<uint8_t>(ParamCount() + 1)));
  Put("]");
  Line();
  return 0;
}

int Type(const char* path) {
  InputFile file;
  if (!OpenInputFile(file, path)) {
    Put("open failed: ");
    Put(InputErrorText(file));
    Line();
    return 1;
  }
  const uint8_t* data;
  int32_t got;
  while ((got = ReadInputChunk(file, &data)) > 0) {
    WriteStdout(reinterpret_cast<const char*>(data), static_cast<uint16_t>(got));
  }
  CloseInputFile(file);
  return got < 0 ? 2 : 0;
}

int Keys(uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    Put(BiosKeyWaiting() ? "w " : "- ");
    PutHex(BiosReadKey());
    Line();
  }
  return 0;
}

uint16_t VideoSegment() {
  return FarReadByte(kBiosDataSegment, kBiosVideoModeOffset) == 7 ? kMonoVideoSegment
                                                                  : kColourVideoSegment;
}

int Video(const char* text) {
  uint16_t segment = VideoSegment();
  uint8_t cells[160];
  uint16_t n = 0;
  for (; text[n] != '\0' && n < 80; ++n) {
    cells[2 * n] = static_cast<uint8_t>(text[n]);
    cells[2 * n + 1] = 0x1E;
  }
  FarCopyOut(segment, 0, cells, static_cast<uint16_t>(2 * n));
  // The second row: a fill, then one byte written on its own.
  FarFillWords(segment, 160, 0x2F2A, 10);
  FarWriteByte(segment, 160 + 2 * 10, '!');
  uint8_t back[4];
  FarCopyIn(back, segment, 0, 4);
  DisableInterrupts();
  uint8_t status = ReadPort(kCgaStatusPort);
  EnableInterrupts();
  (void)status;
  BiosRegisters regs = {0x0F00, 0, 0, 0};
  CallVideoBios(regs);
  Put("mode ");
  PutNumber(regs.ax & 0xFF);
  Put(" columns ");
  PutNumber(FarReadByte(kBiosDataSegment, kBiosScreenColumnsOffset));
  Put(" first ");
  WriteStdout(reinterpret_cast<const char*>(back), 1);
  PutHex(back[1]);
  Line();
  FlushStdout();
  PutHex(BiosReadKey());
  Line();
  return 0;
}

int Dir(const char* mask, uint8_t attributes) {
  SearchRecord record;
  uint16_t status = StartSearch(mask, attributes, record);
  while (status == 0) {
    Put(record.FoundName);
    if (record.Attribute & kAttrDirectory) Put(" <DIR>");
    Line();
    // A nested search with its own record must not disturb this one.
    SearchRecord inner;
    StartSearch("*.*", kAttrDirectory, inner);
    status = NextMatch(record);
  }
  Put("status ");
  PutNumber(status);
  Line();
  return 0;
}

int Cwd(uint8_t drive) {
  char full[kFullDirSize];
  char bare[kBareDirSize];
  FullCurrentDir(drive, full);
  uint16_t status = BareCurrentDir(drive, bare);
  Put(full);
  Put("|");
  Put(bare);
  Put("|");
  PutNumber(status);
  Line();
  return 0;
}

int Heap() {
  void* blocks[6];
  for (int i = 0; i < 6; ++i) blocks[i] = GetBlock(4000);
  for (int i = 0; i < 6; ++i) {
    if (blocks[i] == nullptr) return 1;
    for (int j = 0; j < i; ++j) {
      char* a = static_cast<char*>(blocks[i]);
      char* b = static_cast<char*>(blocks[j]);
      if (a < b + 4000 && b < a + 4000) return 2;
    }
  }
  // Given back out of order, the pieces must join again into one block that
  // holds all six.
  FreeBlock(blocks[1], 4000);
  FreeBlock(blocks[4], 4000);
  FreeBlock(blocks[0], 4000);
  FreeBlock(blocks[5], 4000);
  FreeBlock(blocks[3], 4000);
  FreeBlock(blocks[2], 4000);
  void* whole = GetBlock(24000);
  if (whole == nullptr) return 3;
  if (GetBlock(60000) != nullptr) return 4;
  FreeBlock(whole, 24000);
  Put("heap ok");
  Line();
  return 0;
}

int Big() {
  char line[80];
  for (int i = 0; i < 78; ++i) line[i] = static_cast<char>('A' + i % 26);
  line[78] = '\r';
  line[79] = '\n';
  for (int i = 0; i < 500; ++i) {
    if (!WriteStdout(line, 80)) return 2;
  }
  return 0;
}

int Console() {
  SetWindow(11, 6, 40, 10);
  TextAttribute = 0x1F;
  ClearWindow();
  ConsoleWrite("one\r\ntwo", 8);
  MoveCursor(1, 1);
  InsertLine();
  PutNumber(CursorColumn());
  Put(" ");
  PutNumber(CursorRow());
  for (int i = 0; i < 4; ++i) {
    Put(" ");
    PutNumber(ReadKeyByte());
  }
  Line();
  return 0;
}

int BreakWork() {
  Put(BiosKeyWaiting() ? "key" : "none");
  Line();
  FlushStdout();
  Put("after");
  Line();
  return 0;
}

int Break() {
  while (RunEndCode() == 0) ReadKeyByte();
  return 0;
}

}  // namespace

int ProgramMain() {
  const char* command = ParamStr(1);
  const char* a = ParamStr(2);
  if (Same(command, "params")) return Params();
  if (Same(command, "type")) return Type(a);
  if (Same(command, "exit")) return static_cast<int>(Number(a, 10));
  if (Same(command, "keys")) return Keys(Number(a, 10));
  if (Same(command, "video")) return Video(a);
  if (Same(command, "dir")) return Dir(a, static_cast<uint8_t>(Number(ParamStr(3), 16)));
  if (Same(command, "cwd")) return Cwd(static_cast<uint8_t>(Number(a, 10)));
  if (Same(command, "cd")) {
    PutNumber(ChangeDir(a));
    Line();
    return Cwd(0);
  }
  if (Same(command, "drive")) {
    SelectDrive(static_cast<uint8_t>(Number(a, 10)));
    PutNumber(CurrentDrive());
    Line();
    return 0;
  }
  if (Same(command, "del")) {
    PutNumber(EraseFile(a));
    Line();
    return 0;
  }
  if (Same(command, "heap")) return Heap();
  if (Same(command, "clock")) {
    PutNumber(CalendarSeconds());
    Line();
    IdleUntil(0);
    return 0;
  }
  if (Same(command, "big")) return Big();
  if (Same(command, "console")) return Console();
  if (Same(command, "break")) return Break();
  if (Same(command, "breakwork")) return BreakWork();
  Put("unknown command");
  Line();
  return 9;
}
