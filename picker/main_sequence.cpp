#include "main_sequence.h"

#include <platform/process.h>

#include "chosen_name.h"
#include "output/command_output.h"
#include "screens/line_editor.h"
#include "screens/screen_input.h"
#include "screens/selection_menu.h"
#include "settings/command_line.h"
#include "settings/picker_options.h"
#include "settings/usage_switch.h"
#include "table/name_table.h"

RunStatus ChooseName() {
  BeginScreens();
  StartScreenInput();
  const PickerOptionsRecord& s = PickerOptions;
  KeyCode key = kKeyEsc;
  if (s.EditTop != 0) {
    // The 8.3 editor edits screen bytes and the long-name forms' editor
    // characters; what it gives back is made a name, unless it is an entry
    // chosen from the menu.
    ShortText<255> text;
    InitialEditText(text);
    RunStatus status = EditLine(s.EditLeft, s.EditTop, s.EditWidth, text, key);
    if (status != kRunGoesOn) return status;
    if (key == kKeyEnter) {
      // A name from the menu lies in the mask's folder, typed text where it
      // says or in the current directory.
      ChosenName.FromTable = EditChoseFromMenu();
      NameOfEdit(text, ChosenName.FromTable, ChosenName.Name);
    }
  } else {
    RunStatus status = RunMenu(key);
    if (status != kRunGoesOn) return status;
    if (key == kKeyEnter && FileCount > 0) {
      ChosenName.FromTable = true;
      NameOfEntry(CurrentIndex, ChosenName.Name);
    }
  }
  return kRunGoesOn;
}

int RunPicker() {
  if constexpr (kUsageText) {
    if (UsageAsked()) return WriteUsage();
  }
  SetDefaults();
  RunStatus status = ParseCommandLine();
  if (status == kRunGoesOn) status = CheckTemplateFirst();
  if (status == kRunGoesOn) status = BuildNameTable();
  if (status == kRunGoesOn) status = PrepareCommands();
  if (status == kRunGoesOn) status = ChooseName();
  if (status != kRunGoesOn) return status;
  // A run ended from inside a key loop (Ctrl-Break) writes no commands.
  if (RunEndCode() != 0) return RunEndCode();
  if (ChosenName.Name.Length == 0) return kExitNothingChosen;
  status = WriteCommands();
  if (status != kRunGoesOn) return status;
  return kExitChosen;
}
