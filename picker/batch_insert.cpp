#include "batch_insert.h"

// The one place where the host's batch interpreter changes the DOS form: the
// DOS build carries only the doubling of "%".
#if PLATFORM_CMD_BATCH

#include "shell_quoting.h"

void InsertIntoBatchLine(ShortText<255>& line, uint8_t position, const ShortText<79>& insert) {
  static CommandLine quoted;
  quoted.Clear();
  AppendBatchWord(insert.Chars, insert.Length, quoted);
  line.Insert(position, quoted.Chars, quoted.Length);
}

#else

void InsertIntoBatchLine(ShortText<255>& line, uint8_t position, const ShortText<79>& insert) {
  line.Insert(position, insert.Chars, insert.Length);
  uint16_t end = static_cast<uint16_t>(position - 1 + insert.Length);
  for (uint16_t i = static_cast<uint16_t>(position - 1); i < end && i < line.Length; ++i) {
    if (line.Chars[i] != '%') continue;
    if (i + 1 >= 255) {
      // No room for the second "%": a lone one is no literal percent sign,
      // so the cut line ends before it.
      line.CutTo(static_cast<uint8_t>(i));
      break;
    }
    line.Insert(static_cast<uint8_t>(i + 2), "%", 1);
    ++i;
    ++end;
  }
}

#endif
