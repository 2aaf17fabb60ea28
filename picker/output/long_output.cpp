#include "output/long_output.h"

#include <platform/files.h>
#include <platform/long_names.h>

#include "chosen_name.h"
#include "core/line_text.h"
#include "core/text_output.h"
#include "output/command_pieces.h"
#include "output/mask_folder.h"
#include "settings/command_line.h"
#include "output/shell_quoting.h"
#include "settings/picker_options.h"
#include "table/file_table.h"
#include "core/long_name_switch.h"
#include "table/long_name_table.h"

namespace {

typedef LineText<kHostPathSize + 256> PartText;

struct LongNameParts {
  PartText drive;
  PartText path;
  PartText name;
  PartText ext;
};

// The last position (1-based) of a byte that ends the directory part, 0 for
// none: "/" in the Unix form, "\" or ":" in the DOS form.
uint8_t DirectoryEnd(const ShortText<255>& text) {
  for (uint8_t i = text.Length; i > 0; --i) {
    char c = text.Chars[i - 1];
    if (UnixForm ? c == '/' : c == '\\' || c == ':') return i;
  }
  return 0;
}

void AppendCString(PartText& part, const char* text) {
  uint16_t length = 0;
  while (text[length] != '\0') ++length;
  part.Append(text, length);
}

// The Unix form's directory: the table's for a listed name, else the typed
// one, made absolute against the current directory; always ending in "/".
void UnixDirectory(const ShortText<255>& typed, uint8_t typedEnd, PartText& path) {
  path.Clear();
  if (ChosenName.FromTable) {
    if (LongTableDir[0] == '\0') path.Overflowed = true;
    AppendCString(path, LongTableDir);
  } else if (typedEnd == 0 || typed.Chars[0] != '/') {
    char current[kHostPathSize];
    if (HostCurrentDir(current, kHostPathSize) == 0) path.Overflowed = true;
    AppendCString(path, current);
  }
  if (path.Length == 0 || path.Chars[path.Length - 1] != '/') path.Append('/');
  if (typedEnd > 0 && !ChosenName.FromTable) {
    // Typed "/etc/x" already starts with the root that path holds.
    uint8_t from = path.Length == 1 && typed.Chars[0] == '/' ? 1 : 0;
    path.Append(typed.Chars + from, static_cast<uint16_t>(typedEnd - from));
  }
}

// The DOS form's folder of a name that names none of its own, made full
// as FullCurrentDir makes the current directory but as long as the host's
// paths may be: the mask's for a name from the menu, the current directory
// for typed text. False when it cannot be had whole.
bool LongFolderOfChoice(bool fromTable, char* out /* kHostPathSize */) {
  static char folder[kHostPathSize];
  folder[0] = '\0';
  if (fromTable) {
    const char* mask = WholeMask();
    uint16_t length = 0;
    for (; mask[length] != '\0'; ++length) {
      if (length + 1 >= kHostPathSize) return false;
      folder[length] = mask[length];
    }
    folder[length] = '\0';
    CutToMaskFolder(folder);
  }
  return FullDirOf(folder, out, kHostPathSize - 3) == 0;
}

// The DOS form's drive and path: the folder of the choice when the text
// names none (see LongFolderOfChoice). False when that cannot be had.
bool DosDirectory(const ShortText<255>& typed, uint8_t typedEnd, LongNameParts& parts) {
  PartText dir;
  dir.Clear();
  if (typedEnd == 0) {
    static char folder[kHostPathSize];
    if (!LongFolderOfChoice(ChosenName.FromTable, folder)) return false;
    AppendCString(dir, folder);
    dir.Append('\\');
  } else {
    dir.Append(typed.Chars, typedEnd);
  }
  uint16_t driveLength = dir.Length < 2 ? dir.Length : 2;
  parts.drive.Append(dir.Chars, driveLength);
  parts.path.Append(dir.Chars + driveLength, static_cast<uint16_t>(dir.Length - driveLength));
  return true;
}

// False when the DOS form's folder cannot be had; the drive and path are
// then empty, the name and extension still there.
bool SplitLongName(LongNameParts& parts) {
  const ShortText<255>& chosen = ChosenName.Name;
  parts.drive.Clear();
  parts.path.Clear();
  parts.name.Clear();
  parts.ext.Clear();
  uint8_t dirEnd = ChosenName.FromTable ? 0 : DirectoryEnd(chosen);
  bool folderFound = true;
  if (UnixForm) {
    UnixDirectory(chosen, dirEnd, parts.path);
  } else {
    folderFound = DosDirectory(chosen, dirEnd, parts);
  }
  const char* file = chosen.Chars + dirEnd;
  uint8_t fileLength = static_cast<uint8_t>(chosen.Length - dirEnd);
  uint8_t dot = ExtensionStart(file, fileLength);
  parts.name.Append(file, dot);
  parts.ext.Append(file + dot, static_cast<uint16_t>(fileLength - dot));
  return folderFound;
}

PartText gInsert;
CommandLine gLine;

// The piece with its first bracket pair replaced by the quoted insert.
bool ExpandLongPiece(ShortText<255>& piece, const LongNameParts& parts) {
  uint8_t open;
  uint8_t close;
  ShortText<4> flags;
  if (!FindBracketPair(piece, open, close, flags)) return false;
  gLine.Clear();
  if (open == 0) {
    gLine.Append(piece.Chars, piece.Length);
    return true;
  }
  gInsert.Clear();
  const PartText* inOrder[4] = {&parts.drive, &parts.path, &parts.name, &parts.ext};
  const char letters[4] = {'d', 'p', 'n', 'e'};
  for (uint8_t i = 0; i < 4; ++i) {
    if (HasFlag(flags, letters[i])) gInsert.Append(inOrder[i]->Chars, inOrder[i]->Length);
  }
  gLine.Append(piece.Chars, static_cast<uint16_t>(open - 1));
  if (RawForm) {
    // Captured by $(...), where the shell reads no quotes back.
    gLine.Append(gInsert.Chars, gInsert.Length);
  } else if (UnixForm) {
    AppendShellWord(gInsert.Chars, gInsert.Length, gLine);
  } else {
    AppendBatchWord(gInsert.Chars, gInsert.Length, gLine);
  }
  gLine.Append(piece.Chars + close, static_cast<uint16_t>(piece.Length - close));
  return true;
}

// A line end inside a name would end the batch line there and make a
// command of the rest; no quoting helps against it. Unquoted, in the raw
// form, it would split one name into two lines.
template <typename Text>
bool HoldsLineEnd(const Text& text) {
  for (uint16_t i = 0; i < text.Length; ++i) {
    if (text.Chars[i] == '\r' || text.Chars[i] == '\n') return true;
  }
  return false;
}

}  // namespace

RunStatus CheckUnixTemplate() {
  ShortText<255> piece;
  uint8_t open;
  uint8_t close;
  ShortText<4> flags;
  TemplateCursor cursor;
  StartTemplate(cursor);
  while (TakePiece(cursor, piece)) {
    // FindBracketPair turns the copy's "+" into blanks: the message shows
    // the piece as WriteLongCommands would have.
    if (!FindBracketPair(piece, open, close, flags)) return CommandError(piece);
  }
  return kRunGoesOn;
}

RunStatus PrepareLongCommands() {
  // The Unix form names any folder.
  if (UnixForm) return kRunGoesOn;
  static char folder[kHostPathSize];
  if (FileCount > 0 && !LongFolderOfChoice(true, folder)) return DirTooDeep();
  if (PickerOptions.EditTop != 0 && !LongFolderOfChoice(false, folder)) return DirTooDeep();
  return kRunGoesOn;
}

RunStatus WriteLongCommands(bool folderNeeded) {
  if ((!UnixForm || RawForm) && HoldsLineEnd(ChosenName.Name)) {
    return EndWithLine("Name holds a line end");
  }
  static LongNameParts parts;
  if (!SplitLongName(parts) && folderNeeded) return DirTooDeep();
  if (parts.path.Overflowed && folderNeeded) return EndWithLine("Path too long");
  // The directory too, which the raw form writes as it stands.
  if (folderNeeded && RawForm && HoldsLineEnd(parts.path)) {
    return EndWithLine("Name holds a line end");
  }
  ShortText<255> piece;
  TemplateCursor cursor;
  StartTemplate(cursor);
  while (TakePiece(cursor, piece)) {
    if (!ExpandLongPiece(piece, parts)) return CommandError(piece);
    if (gLine.Overflowed) return EndWithLine("Path too long");
    if (gLine.Length == 0) continue;
    RunStatus status = UnixForm ? WriteUnixLine(gLine.Chars, gLine.Length)
                                : WriteLine("", gLine.Chars, gLine.Length);
    if (status != kRunGoesOn) return status;
  }
  return kRunGoesOn;
}
