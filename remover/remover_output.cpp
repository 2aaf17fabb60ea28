// The messages and the report line, written piece by piece so that no
// formatting library is needed on the DOS side.
#include "remover_output.h"

#include "platform/process.h"

namespace {

// Every line ends with CR LF, on Unix as on DOS.
const char kLineEnd[] = "\r\n";

const char* const kUsageLines[] = {
    "skorvi: program needs three parameters",
    "    1. the base path",
    "    2. the directories in base path",
    "    3. the file name to be removed",
    "  example:  skorvi c:\\vardo\\fonts pixel.* pic.pk",
    "  this command removes all files c:\\vardo\\fonts\\pixel.*\\*.*\\pic.pk",
};

// The line end is written only if the text went out; false as soon as either write fails.
bool WriteLine(const char* text) {
  return WriteStdoutText(text) && WriteStdoutText(kLineEnd);
}

}  // namespace

// Stops at the first line that fails; the lines after it are not tried.
bool WriteUsage() {
  for (const char* line : kUsageLines) {
    if (!WriteLine(line)) return false;
  }
  return true;
}

// basePath need not end at length, so it is written by length: for "c:\a;x" with length 4, only
// "c:\a" appears.
bool WriteNoDirectory(const char* basePath, uint16_t length) {
  return WriteStdoutText("skorvi: There is no directory ") && WriteStdout(basePath, length) &&
         WriteStdoutText(kLineEnd);
}

bool WriteNameHoldsPath(const char* name) {
  return WriteStdoutText("skorvi: The file name must not hold a path or a drive: ") &&
         WriteLine(name);
}

// For dir "X" and name "pic.pk" the line reads "/X\pic.pk removed".
bool WriteRemoved(const char* dir, const char* name) {
  return WriteStdoutText("/") && WriteStdoutText(dir) && WriteStdoutText("\\") &&
         WriteStdoutText(name) && WriteLine(" removed");
}

// Goes to standard error, so it is still seen when standard output has failed.
void ReportWalkStopped() {
  WriteStderrLine("skorvi: too many open files");
}

void ReportOutputFailure() {
  WriteStderrLine("skorvi: writing to standard output failed");
}
