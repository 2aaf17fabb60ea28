/*
 * Routes to the long-name writer when the build has long names and the run uses them, else to the
 * DOS-form writer.
 */
#include "output/command_output.h"

#include "output/batch_output.h"
#include "output/command_pieces.h"
#include "output/long_output.h"
#include "core/long_name_switch.h"

RunStatus PrepareCommands() {
  if (!TemplateInsertsFolder()) return kRunGoesOn;
  if constexpr (kLongNames) {
    if (LongNameMode) return PrepareLongCommands();
  }
  return PrepareBatchCommands();
}

RunStatus WriteCommands() {
  // Either writer fails on an unfound folder only when this holds.
  bool folderNeeded = TemplateInsertsFolder();
  if constexpr (kLongNames) {
    if (LongNameMode) return WriteLongCommands(folderNeeded);
  }
  return WriteBatchCommands(folderNeeded);
}
