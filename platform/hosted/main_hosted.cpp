#include "main_hosted.h"

#include "pcmodel.h"
#include "run_end.h"

namespace hosted {

int RunOnSoftwarePc(void (*installScreen)(), void (*closeScreen)()) {
  pcmodel::PowerOn();
  installScreen();
  int code = platformcommon::RunProgramMain();
  // Closing never ends the run, so the code chosen before it stands; the
  // output was flushed while the screen could still show it.
  closeScreen();
  return code;
}

}  // namespace hosted
