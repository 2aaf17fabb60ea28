#include "main_sequence.h"

#include <platform/process.h>

#include "command_output.h"
#include "file_table.h"
#if PLATFORM_LONG_NAMES
#include "cell_origins.h"
#include "long_name_table.h"
#include "long_output.h"
#include "name_cells.h"
#endif
#include "picker_settings.h"
#include "screen_input.h"
#include "screens.h"

#if PLATFORM_LONG_NAMES
namespace {

// The same choice with long names: the editor starts from /i as given, and
// the menu's choice is the name as the directory holds it.
RunStatus ChooseLongName() {
  PickerSettingsRecord& s = PickerSettings;
  KeyCode key = kKeyEsc;
  if (s.EditTop != 0) {
    // The editor edits screen bytes; what it gives back is made a host
    // name again, its untouched cells the bytes /i gave them, unless it is
    // an entry chosen from the menu.
    ShortText<255> text;
    CellsOfName(LongInitialName.Chars, LongInitialName.Length, text, CellOrigins);
    RunStatus status = EditLine(s.EditLeft, s.EditTop, s.EditWidth, text, key);
    if (status != kRunGoesOn) return status;
    if (key == kKeyEnter && !ChoseFromTable) {
      NameOfCells(text, CellOrigins, LongInitialName, LongSelectedName);
    }
  } else {
    RunStatus status = RunMenu(key);
    if (status != kRunGoesOn) return status;
    ChoseFromTable = key == kKeyEnter && FileCount > 0;
  }
  if (key == kKeyEnter && ChoseFromTable) {
    LongName name = LongEntry(CurrentIndex);
    LongSelectedName.Assign(name.Chars, name.Length);
  }
  return kRunGoesOn;
}

}  // namespace
#endif

RunStatus ChooseName() {
  StartScreenInput();
#if PLATFORM_LONG_NAMES
  if (LongNameMode) return ChooseLongName();
#endif
  PickerSettingsRecord& s = PickerSettings;
  KeyCode key = kKeyEsc;
  if (s.EditTop != 0) {
    // The editor starts from the initial name as the table left it: lower
    // case, and without its dot and extension when it had one.
    ShortText<255> text;
    text.Assign(s.InitialName);
    RunStatus status = EditLine(s.EditLeft, s.EditTop, s.EditWidth, text, key);
    if (status != kRunGoesOn) return status;
    if (key == kKeyEnter) s.SelectedName.Assign(text);
  } else {
    RunStatus status = RunMenu(key);
    if (status != kRunGoesOn) return status;
    // The entry exactly as stored, blanks included.
    if (key == kKeyEnter && FileCount > 0) s.SelectedName.Assign(TableEntry(CurrentIndex));
  }
  return kRunGoesOn;
}

int RunPicker() {
  SetDefaults();
  RunStatus status = ParseCommandLine();
  if (status == kRunGoesOn) status = BuildFileTable(PickerSettings.FileMask);
  if (status == kRunGoesOn) status = ChooseName();
  if (status != kRunGoesOn) return status;
  // A run ended from inside a key loop (Ctrl-Break) writes no commands.
  if (RunEndCode() != 0) return RunEndCode();
#if PLATFORM_LONG_NAMES
  if (LongNameMode) {
    if (LongSelectedName.Length == 0) return kExitNothingChosen;
    status = WriteLongCommands();
    if (status != kRunGoesOn) return status;
    return kExitChosen;
  }
#endif
  if (PickerSettings.SelectedName.Length == 0) return kExitNothingChosen;
  status = WriteCommands();
  if (status != kRunGoesOn) return status;
  return kExitChosen;
}
