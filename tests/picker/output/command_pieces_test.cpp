// The look at the template before any screen opens reads it in place, not
// piece by piece as the writer does: each case is checked against the
// expected answer and against the writer's own reading (TakePiece,
// FindBracketPair, HasFlag), so that the two never disagree on when a
// folder is needed.
#include "output/command_pieces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/picker_options.h"

namespace {

bool WriterReadsFolder() {
  ShortText<255> piece;
  TemplateCursor cursor;
  StartTemplate(cursor);
  bool folder = false;
  while (TakePiece(cursor, piece)) {
    uint8_t open;
    uint8_t close;
    ShortText<4> flags;
    if (!FindBracketPair(piece, open, close, flags) || open == 0) continue;
    if (HasFlag(flags, 'd') || HasFlag(flags, 'p')) folder = true;
  }
  return folder;
}

struct InsertCase {
  std::string commands;
  bool folder;
};

TEST(CommandPieces, TemplateInsertsFolderReadsTheFlagsAsTheWriterDoes) {
  const std::vector<InsertCase> cases = {
      {"", false},
      {"echo [d]", true},
      {"echo [P]", true},
      {"copy [ne] a:", false},
      {"[]", false},  // the name and extension
      {"[nedp]", true},
      {"[nenep]", false},   // the flags stop after 4 letters
      {"[+++d]", true},     // blanks are letters of the flags too
      {"[ne]+[d]", false},  // only the first pair is expanded
      {"[ne[d]", true},     // a second "[" is one of the 4 letters
      {"[nen[d]", false},
      {"]d[", false},       // reversed: a bad piece inserts nothing
      {"[d", false},        // a lone bracket
      {"d]", false},
      {"[d;]", false},      // a pair never spans pieces
      {"]x[;echo [d]", true},
      {"x;;[p];", true},
      {"[ne];echo+[Dn]", true},
      {"[ne]];[d", false},
      {"Pd[x]dp", false},   // letters outside the pair count for nothing
      {std::string(250, 'x') + "[p]", true},
  };
  for (const InsertCase& c : cases) {
    SCOPED_TRACE("template [" + c.commands + "]");
    SetDefaults();
    PickerOptions.CommandTemplate.Assign(c.commands.c_str());
    EXPECT_EQ(TemplateInsertsFolder(), c.folder);
    EXPECT_EQ(WriterReadsFolder(), c.folder);
  }
}

}  // namespace
