#include "main_sequence.h"

#include <platform/process.h>

#include "command_output.h"
#include "file_table.h"
#include "picker_settings.h"
#include "screen_input.h"
#include "screens.h"

RunStatus ChooseName() {
  PickerSettingsRecord& s = PickerSettings;
  KeyCode key = kKeyEsc;
  StartScreenInput();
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
  if (PickerSettings.SelectedName.Length == 0) return kExitNothingChosen;
  status = WriteCommands();
  if (status != kRunGoesOn) return status;
  return kExitChosen;
}
