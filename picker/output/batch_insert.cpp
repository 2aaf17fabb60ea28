#include "output/batch_insert.h"

// The one place where the host's batch interpreter changes the DOS form: the
// DOS build carries only the doubling of "%".
#if PLATFORM_CMD_BATCH

#include "output/shell_quoting.h"

void WriteInsertForBatch(const ShortText<79>& insert, ShortText<255>& written) {
  static CommandLine quoted;
  quoted.Clear();
  AppendBatchWord(insert.Chars, insert.Length, quoted);
  written.Assign(quoted.Chars, quoted.Length);
}

#else

void WriteInsertForBatch(const ShortText<79>& insert, ShortText<255>& written) {
  // At most 2 x 79 characters: no store can pass the end.
  uint8_t length = 0;
  for (uint8_t i = 0; i < insert.Length; ++i) {
    char c = insert.Chars[i];
    written.Chars[length++] = c;
    if (c == '%') written.Chars[length++] = c;
  }
  written.Length = length;
}

#endif
