#include "output/batch_output.h"

#include <platform/files.h>
#include <platform/process.h>

#include "chosen_name.h"
#include "core/text_output.h"
#include "core/text_routines.h"
#include "output/batch_insert.h"
#include "output/command_pieces.h"
#include "output/mask_folder.h"
#include "settings/picker_options.h"
#include "table/file_table.h"

namespace {

// The four parts of the chosen name that a bracket pair can insert.
struct NameParts {
  ShortText<2> drive;
  ShortText<65> path;
  ShortText<8> name;
  ShortText<4> ext;
};

// The folder of a name that names none of its own, made full as
// FullCurrentDir makes the current directory: the mask's for a name from the
// menu, the current directory for typed text. False when it has no DOS
// path: any drive and path given for it would name another file.
bool FolderOfChoice(bool fromTable, char* out /* kFullDirSize */) {
  char folder[80];
  folder[0] = '\0';
  if (fromTable) {
    PickerOptions.FileMask.CopyToCString(folder);
    CutToMaskFolder(folder);
  }
  return FullDirOf(folder, out, kBareDirSize) == 0;
}

// False when the name's folder has no DOS path (see FolderOfChoice); the
// drive and path are then empty, the name and extension still there.
bool SplitSelectedName(NameParts& parts) {
  // At most 79 characters in the DOS form (see NameOfEditedText).
  char selected[256];
  ChosenName.Name.CopyToCString(selected);
  char dirText[kSplitDirSize];
  char nameText[kSplitNameSize];
  char extText[kSplitExtSize];
  SplitPath(selected, dirText, nameText, extText);

  ShortText<67> dir;
  dir.Assign(dirText);
  bool folderFound = true;
  if (dir.Length == 0) {
    // A name from the menu never holds a directory: it lies in the mask's.
    // At the root this gives two backslashes, as it always has.
    char folder[kFullDirSize];
    folderFound = FolderOfChoice(ChosenName.FromTable, folder);
    if (folderFound) {
      dir.Assign(folder);
      dir.Append('\\');
    }
  }
  parts.drive.Assign(dir);
  parts.path.Clear();
  if (dir.Length > 2) parts.path.Assign(dir.Chars + 2, static_cast<uint16_t>(dir.Length - 2));

  parts.name.Clear();
  for (const char* c = nameText; *c != '\0'; ++c) {
    if (*c != ' ') parts.name.Append(*c);
  }
  parts.ext.Assign(extText);
  return folderFound;
}

// The insert for the flag letters, in the fixed order drive, path, name,
// extension, whatever the order of the letters.
void BuildInsert(const ShortText<4>& flags, const NameParts& parts, ShortText<79>& insert) {
  insert.Clear();
  if (HasFlag(flags, 'd')) insert.Append(parts.drive);
  if (HasFlag(flags, 'p')) insert.Append(parts.path);
  if (HasFlag(flags, 'n')) insert.Append(parts.name);
  if (HasFlag(flags, 'e')) insert.Append(parts.ext);
}

// "+" to blanks, then the first bracket pair expanded. False when a bracket
// stands alone or the pair is reversed.
bool ExpandPiece(ShortText<255>& piece, const NameParts& parts) {
  uint8_t open;
  uint8_t close;
  ShortText<4> flags;
  if (!FindBracketPair(piece, open, close, flags)) return false;
  if (open == 0) return true;
  ShortText<79> insert;
  BuildInsert(flags, parts, insert);
  ShortText<255> written;
  WriteInsertForBatch(insert, written);
  piece.Delete(open, static_cast<uint16_t>(close - open + 1));
  piece.Insert(open, written.Chars, written.Length);
  return true;
}

}  // namespace

RunStatus PrepareBatchCommands() {
  char folder[kFullDirSize];
  if (FileCount > 0 && !FolderOfChoice(true, folder)) return DirTooDeep();
  if (PickerOptions.EditTop != 0 && !FolderOfChoice(false, folder)) return DirTooDeep();
  return kRunGoesOn;
}

RunStatus WriteBatchCommands(bool folderNeeded) {
  NameParts parts;
  if (!SplitSelectedName(parts) && folderNeeded) return DirTooDeep();
  ShortText<255> piece;
  TemplateCursor cursor;
  StartTemplate(cursor);
  while (TakePiece(cursor, piece)) {
    if (!ExpandPiece(piece, parts)) return CommandError(piece);
    if (piece.Length > 0) {
      RunStatus status = WriteLine("", piece.Chars, piece.Length);
      if (status != kRunGoesOn) return status;
    }
  }
  return kRunGoesOn;
}
