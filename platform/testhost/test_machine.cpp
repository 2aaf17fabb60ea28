// The test machine's PC side: the software PC watched by an event log and fed
// by a scripted keyboard, and the screen as tests read it.
#include "test_machine.h"

#include <stdio.h>

#include <deque>

#include "../common/console_internal.h"
#include "pcmodel.h"
#include "pcmodel_state.h"
#include "platform/process.h"
#include "platform/screen_code_page.h"
#include "testhost_internal.h"

namespace testmachine {

namespace {

// Each observer callback appends here in call order; Reset and ClearEvents empty it, and EventText
// and VideoStores read it.
std::vector<Event> gEvents;

// Counts video stores and scrolls made while the mouse pointer was shown.
size_t gWritesUnderPointer = 0;

void NoteScreenWrite() {
  if (pcmodel::MousePointerShown()) ++gWritesUnderPointer;
}

// Installed as the model's observer by Reset.
class EventLog : public pcmodel::Observer {
 public:
  void OnVideoStore(uint32_t linear, uint8_t value) override {
    NoteScreenWrite();
    // Addresses at or above 0xB8000 are reported as segment B800 and all lower ones as B000:
    // 0xB8002 gives B800:0002, 0xB0010 gives B000:0010.
    uint16_t segment = linear >= 0xB8000 ? 0xB800 : 0xB000;
    uint16_t offset = static_cast<uint16_t>(linear - segment * 16u);
    gEvents.push_back({EventKind::kVideoStore, segment, offset, value});
  }
  void OnPortRead(uint16_t port, uint8_t value) override {
    gEvents.push_back({EventKind::kPortRead, 0, port, value});
  }
  void OnInterruptFlag(bool enabled) override {
    gEvents.push_back({enabled ? EventKind::kInterruptsOn : EventKind::kInterruptsOff, 0, 0, 0});
  }
  // The scroll's parameters are dropped; only the fact of a scroll is logged.
  void OnScroll(uint8_t, uint8_t, uint8_t, uint8_t, int, uint8_t) override {
    NoteScreenWrite();
    gEvents.push_back({EventKind::kScroll, 0, 0, 0});
  }
  void OnModeSet() override { gEvents.push_back({EventKind::kModeSet, 0, 0, 0}); }
};

// A scripted key: its BIOS word and, for a key outside the code page (the
// placeholder's word), the character it stands for.
struct ScriptKey {
  uint16_t word;
  uint32_t character;
  // Keys with beyondCodePage set are thrown away by DropKeysNotTaken until the host screen is in
  // use.
  bool beyondCodePage;
};
std::deque<ScriptKey> gScript;
uint32_t gLastCharacter = 0;
// Latches, so EndRun with kScriptRanDryCode is called at most once per Reset.
bool gRanDry = false;
uint32_t gDryPollLimit = kDefaultDryPollLimit;
// Consecutive empty polls; reset whenever a key or a pending resize is seen.
uint32_t gDryPolls = 0;
// Counts both KeyWaiting and ReadKey calls.
uint32_t gPolls = 0;
std::function<void()> gPollHook;

void NoteDryPoll() {
  // With a limit of 3, the third empty poll in a row ends the run; a limit of 0 or 1 ends it on
  // the first.
  if (++gDryPolls >= gDryPollLimit && !gRanDry) {
    gRanDry = true;
    EndRun(kScriptRanDryCode);
  }
}

// Keys outside the code page come in only while the host screen is in use;
// before, the terminal drops them as it always did.
void DropKeysNotTaken() {
  // Only keys at the front are dropped; one behind an ordinary key waits until it reaches the
  // front.
  while (!gScript.empty() && gScript.front().beyondCodePage && !HostScreenInUse()) {
    gScript.pop_front();
  }
}

class ScriptedKeyboard : public pcmodel::Keyboard {
 public:
  bool KeyWaiting() override {
    ++gPolls;
    // The hook runs first, so keys or a resize it queues are seen by this same poll.
    RunPollHook();
    DropKeysNotTaken();
    // A pending resize counts as activity and resets the dry count, yet false is still returned
    // when no key is queued.
    if (!gScript.empty() || pcmodel::ScreenResizePending()) {
      gDryPolls = 0;
      return !gScript.empty();
    }
    NoteDryPoll();
    return false;
  }
  uint16_t ReadKey() override {
    ++gPolls;
    // Cleared first, so a key without a character, or a 0 returned on a dry script, reports no
    // character.
    gLastCharacter = 0;
    DropKeysNotTaken();
    while (gScript.empty()) {
      // Without a poll hook nothing can add keys, so an empty script ends the run at once; once
      // dry, 0 is returned straight away.
      if (gRanDry || !gPollHook) {
        if (!gRanDry) {
          gRanDry = true;
          EndRun(kScriptRanDryCode);
        }
        return 0;
      }
      RunPollHook();
      DropKeysNotTaken();
      // A resize while the program waits ends the wait, as a terminal's does.
      if (gScript.empty() && pcmodel::ScreenResizePending()) return kScreenResizedKey;
      // The hook keeps being run until a key or resize comes; once NoteDryPoll sets gRanDry, the
      // next pass returns 0.
      if (gScript.empty()) NoteDryPoll();
    }
    ScriptKey key = gScript.front();
    gScript.pop_front();
    gLastCharacter = key.character;
    return key.word;
  }
  uint32_t CharacterOfLastKey() override { return gLastCharacter; }
};

class TestMouse : public pcmodel::Mouse {
 public:
  // Always reports a mouse present; ConnectMouse installs it.
  bool Start() override { return true; }
};

EventLog gEventLog;
ScriptedKeyboard gKeyboard;
TestMouse gMouse;

uint8_t* Bios() {
  // The BIOS data area; offsets given to SetBiosByte and BiosByte count from 0x400, unchecked.
  return pcmodel::Memory() + 0x400;
}

uint8_t* CellBytes(uint8_t column, uint8_t row) {
  return pcmodel::Memory() + pcmodel::CellAddress(column, row);
}

}  // namespace

void RunPollHook() {
  if (gPollHook) gPollHook();
}

// The model is powered on before the log and keyboard are attached to it; then the script, events,
// screen size, dry-poll state, hook and counters return to their defaults.
void Reset() {
  pcmodel::PowerOn();
  pcmodel::SetObserver(&gEventLog);
  pcmodel::SetKeyboard(&gKeyboard);
  ResetConsoleState();
  gEvents.clear();
  gScript.clear();
  gLastCharacter = 0;
  ResetHostScreenSize();
  gRanDry = false;
  gDryPollLimit = kDefaultDryPollLimit;
  gDryPolls = 0;
  gPolls = 0;
  gPollHook = nullptr;
  gWritesUnderPointer = 0;
  ResetProcess();
}

void SetBiosByte(uint16_t offset, uint8_t value) {
  Bios()[offset] = value;
}
uint8_t BiosByte(uint16_t offset) {
  return Bios()[offset];
}
void UseCga(bool cga) {
  // true means no VGA is present.
  pcmodel::SetVgaPresent(!cga);
}

uint16_t Cell(uint8_t column, uint8_t row) {
  const uint8_t* cell = CellBytes(column, row);
  // Attribute in the high byte: 'A' with attribute 0x07 gives 0x0741.
  return static_cast<uint16_t>(cell[1] << 8 | cell[0]);
}
uint8_t Char(uint8_t column, uint8_t row) {
  return CellBytes(column, row)[0];
}
uint8_t Attr(uint8_t column, uint8_t row) {
  return CellBytes(column, row)[1];
}

void SetCell(uint8_t column, uint8_t row, uint8_t character, uint8_t attribute) {
  uint8_t* cell = CellBytes(column, row);
  cell[0] = character;
  cell[1] = attribute;
  // Dropping the glyph makes ShownRowText show the new byte's code-page character.
  pcmodel::ForgetGlyph(column, row);
}

uint8_t ScreenColumns() {
  return pcmodel::ScreenColumns();
}
uint8_t ScreenRows() {
  return pcmodel::ScreenRows();
}

void FillScreen(uint8_t character, uint8_t attribute) {
  for (uint8_t row = 0; row < ScreenRows(); ++row) {
    for (uint8_t column = 0; column < ScreenColumns(); ++column) {
      SetCell(column, row, character, attribute);
    }
  }
}

void PutText(uint8_t column, uint8_t row, const std::string& text, uint8_t attribute) {
  // One byte per cell; text past the right edge is cut off, with no wrap.
  for (size_t i = 0; i < text.size() && column + i < ScreenColumns(); ++i) {
    SetCell(static_cast<uint8_t>(column + i), row, static_cast<uint8_t>(text[i]), attribute);
  }
}

std::string ScreenRowText(uint8_t row) {
  std::string text;
  for (uint8_t column = 0; column < ScreenColumns(); ++column) {
    text += static_cast<char>(Char(column, row));
  }
  return text;
}

std::string ScreenText() {
  std::string text;
  for (uint8_t row = 0; row < ScreenRows(); ++row) {
    std::string line = ScreenRowText(row);
    // Trailing spaces are removed; for an all-space row find_last_not_of gives npos, and npos + 1
    // wraps to 0, leaving an empty line.
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}

std::vector<uint8_t> ScreenBytes() {
  const uint8_t* start = CellBytes(0, 0);
  // Character and attribute bytes interleaved from cell (0,0), e.g. 4000 bytes for 80 by 25.
  return std::vector<uint8_t>(start, start + ScreenColumns() * ScreenRows() * 2);
}

std::string ShownRowText(uint8_t row) {
  std::string text;
  for (uint8_t column = 0; column < ScreenColumns(); ++column) {
    const CellGlyph* glyph = pcmodel::GlyphAt(column, row);
    // Without a glyph the cell's byte is mapped through the code page.
    if (glyph == nullptr) {
      AppendUtf8(text, UnicodeForScreenByte(Char(column, row)));
      continue;
    }
    for (uint8_t i = 0; i < glyph->Count; ++i) AppendUtf8(text, glyph->CodePoints[i]);
  }
  return text;
}

const CellGlyph* GlyphAt(uint8_t column, uint8_t row) {
  return pcmodel::GlyphAt(column, row);
}

uint8_t CursorCol() {
  return pcmodel::CursorColumn();
}
uint8_t CursorRow() {
  return pcmodel::CursorRow();
}
bool CursorHidden() {
  // A cursor row at or below the last screen row counts as hidden.
  return pcmodel::CursorRow() >= pcmodel::ScreenRows();
}

void SetCursor(uint8_t column, uint8_t row) {
  // Written straight into BIOS bytes 0x50 (column) and 0x51 (row).
  Bios()[0x50] = column;
  Bios()[0x51] = row;
}

void TypeText(const std::string& text) {
  for (char c : text) TypeKey(static_cast<uint8_t>(c));
}

void TypeKey(int key) {
  if (key < 0) {
    // A negative key puts its low 8 bits in the high byte with character byte 0: -0x48 gives
    // 0x4800.
    gScript.push_back({static_cast<uint16_t>((-key & 0xFF) << 8), 0, false});
  } else {
    gScript.push_back({static_cast<uint16_t>(key & 0xFF), 0, false});
  }
}

void TypeBiosWord(uint16_t word) {
  gScript.push_back({word, 0, false});
}
void TypeBreak() {
  gScript.push_back({0x0000, 0, false});
}

void TypeUtf8(const std::string& text) {
  for (uint32_t character : DecodeUtf8(text)) {
    // Control characters and DEL are queued as their own byte with no character.
    if (character < 0x20 || character == 0x7F) {
      gScript.push_back({static_cast<uint16_t>(character), 0, false});
      continue;
    }
    int16_t byte = ScreenByteForUnicode(character);
    if (byte >= 0) {
      gScript.push_back({static_cast<uint16_t>(byte), character, false});
    } else {
      // A character outside the code page queues the placeholder byte with the real character
      // attached.
      gScript.push_back({kPlaceholderByte, character, true});
    }
  }
}
size_t KeysLeft() {
  return gScript.size();
}
bool ScriptRanDry() {
  return gRanDry;
}
void SetDryPollLimit(uint32_t polls) {
  gDryPollLimit = polls;
}
uint32_t KeyPolls() {
  return gPolls;
}
void SetPollHook(std::function<void()> hook) {
  // Runs on every KeyWaiting and on each pass of a ReadKey waiting on an empty script.
  gPollHook = std::move(hook);
}

void ConnectMouse() {
  pcmodel::SetMouse(&gMouse);
}
void MouseMove(uint8_t column, uint8_t row) {
  pcmodel::MouseMovedTo(column, row);
}
void MousePress(uint8_t button) {
  pcmodel::MouseButtonChanged(button, true);
}
void MouseRelease(uint8_t button) {
  pcmodel::MouseButtonChanged(button, false);
}
void MouseClick(uint8_t column, uint8_t row) {
  MouseMove(column, row);
  MousePress(0);
  MouseRelease(0);
}
void MouseWheel(int notches) {
  pcmodel::MouseWheelTurned(notches);
}
bool MouseHasNews() {
  return pcmodel::MouseHasNews();
}
bool MousePointerShown() {
  return pcmodel::MousePointerShown();
}
size_t ScreenWritesUnderPointer() {
  return gWritesUnderPointer;
}

const std::vector<Event>& Events() {
  return gEvents;
}
void ClearEvents() {
  gEvents.clear();
}

// Events are joined by single spaces, e.g. "in60=1C cli B800:0000=41 scroll"; the longest word,
// "B800:FFFF=FF", fits in 32 bytes.
std::string EventText() {
  std::string text;
  char word[32];
  for (const Event& event : gEvents) {
    switch (event.kind) {
      case EventKind::kPortRead:
        snprintf(word, sizeof word, "in%X=%02X", event.offset, event.value);
        break;
      case EventKind::kInterruptsOff:
        snprintf(word, sizeof word, "cli");
        break;
      case EventKind::kInterruptsOn:
        snprintf(word, sizeof word, "sti");
        break;
      case EventKind::kVideoStore:
        snprintf(word, sizeof word, "%04X:%04X=%02X", event.segment, event.offset, event.value);
        break;
      case EventKind::kScroll:
        snprintf(word, sizeof word, "scroll");
        break;
      case EventKind::kModeSet:
        snprintf(word, sizeof word, "mode");
        break;
    }
    if (!text.empty()) text += ' ';
    text += word;
  }
  return text;
}

std::vector<std::pair<uint16_t, uint8_t>> VideoStores() {
  std::vector<std::pair<uint16_t, uint8_t>> stores;
  for (const Event& event : gEvents) {
    // Only offsets are kept, so a B000 store and a B800 store at one offset look alike.
    if (event.kind == EventKind::kVideoStore) stores.emplace_back(event.offset, event.value);
  }
  return stores;
}

}  // namespace testmachine
