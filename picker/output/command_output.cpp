#include "output/command_output.h"

#include "output/batch_output.h"
#include "output/long_output.h"
#include "table/long_name_switch.h"

RunStatus WriteCommands() {
  if constexpr (kLongNames) {
    if (LongNameMode) return WriteLongCommands();
  }
  return WriteBatchCommands();
}
