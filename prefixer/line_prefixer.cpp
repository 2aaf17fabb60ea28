// The filter works on whole chunks of the file rather than one character at a
// time, but its output is exactly that of the character loop: a piece ends at
// a line feed, at the end of the data, or as soon as it holds 127 characters,
// and the text after the last line feed is always one more piece, even when
// it is empty.
#include "line_prefixer.h"

namespace {

enum ByteKind : uint8_t {
  kOrdinary,
  kLineFeed,
  kCarriageReturn,  // dropped, as a text-mode read does
  kPercent,
  kEndOfText,  // Ctrl-Z: a text-mode read finds no data after it
};

struct ByteKindTable {
  uint8_t kind[256];
};

constexpr ByteKindTable MakeByteKindTable() {
  ByteKindTable table{};
  for (int i = 0; i < 256; ++i) table.kind[i] = kOrdinary;
  table.kind[0x0A] = kLineFeed;
  table.kind[0x0D] = kCarriageReturn;
  table.kind['%'] = kPercent;
  table.kind[0x1A] = kEndOfText;
  return table;
}

constexpr ByteKindTable kByteKinds = MakeByteKindTable();

// Output is gathered here in whole pieces and handed on only between pieces,
// so a piece that a failed read leaves unfinished never reaches the output.
const uint16_t kStageSize = 4096;
char gStage[kStageSize];
uint16_t gStageUsed = 0;
uint16_t gPieceStart = 0;  // where the current piece begins in gStage

const char* gPrefix = nullptr;  // nullptr: no prefix given
uint16_t gPrefixLength = 0;
// Whether the prefix is copied into gStage in front of each piece. A prefix
// too long to share the stage with a whole piece (possible only where the
// command line is not limited to 127 characters) is written on its own when
// its piece ends.
bool gPrefixStaged = true;
// Free room that must remain in gStage after a piece ends: the longest next
// piece with its prefix, blank and line end.
uint16_t gRoomForPiece = 0;

bool FlushStage() {
  bool ok = gStageUsed == 0 || WriteStdout(gStage, gStageUsed);
  gStageUsed = 0;
  gPieceStart = 0;
  return ok;
}

// Called when the first character of a piece is about to be stored: an empty
// piece never gets the prefix.
void StartPiece() {
  if (gPrefix == nullptr || !gPrefixStaged) return;
  char* out = gStage + gStageUsed;
  for (uint16_t i = 0; i < gPrefixLength; ++i) out[i] = gPrefix[i];
  out[gPrefixLength] = ' ';
  gStageUsed = static_cast<uint16_t>(gStageUsed + gPrefixLength + 1);
}

bool EndPiece(bool pieceHoldsText) {
  gStage[gStageUsed++] = '\r';
  gStage[gStageUsed++] = '\n';
  if (pieceHoldsText && gPrefix != nullptr && !gPrefixStaged) {
    bool ok = WriteStdout(gStage, gPieceStart) && WriteStdoutText(gPrefix) && WriteStdout(" ", 1) &&
              WriteStdout(gStage + gPieceStart, static_cast<uint16_t>(gStageUsed - gPieceStart));
    gStageUsed = 0;
    gPieceStart = 0;
    if (!ok) return false;
  }
  gPieceStart = gStageUsed;
  if (kStageSize - gStageUsed < gRoomForPiece) return FlushStage();
  return true;
}

void SetPrefix(const char* prefix) {
  gPrefix = prefix;
  gPrefixLength = 0;
  gPrefixStaged = true;
  uint16_t pieceRoom = kMaxPieceLength + 2;
  if (prefix != nullptr) {
    size_t length = 0;
    while (prefix[length] != '\0') ++length;
    gPrefixStaged = length + 1 + pieceRoom <= kStageSize;
    if (gPrefixStaged) {
      gPrefixLength = static_cast<uint16_t>(length);
      pieceRoom = static_cast<uint16_t>(pieceRoom + gPrefixLength + 1);
    }
  }
  gRoomForPiece = pieceRoom;
  gStageUsed = 0;
  gPieceStart = 0;
}

enum ChunkOutcome { kChunkUsedUp, kChunkEndOfText, kChunkWriteFailed };

// Runs the piece loop over one chunk. pieceLength (the n of the character
// loop) carries the current piece from chunk to chunk.
ChunkOutcome PrefixChunk(const uint8_t* p, const uint8_t* end, uint8_t& pieceLength) {
  const uint8_t* kinds = kByteKinds.kind;
  uint8_t n = pieceLength;
  ChunkOutcome outcome = kChunkUsedUp;
  while (p < end) {
    uint8_t c = *p++;
    uint8_t kind = kinds[c];
    if (kind == kOrdinary) {
      if (n == 0) StartPiece();
      // Copy the run of ordinary bytes that follows, up to the piece limit.
      char* out = gStage + gStageUsed;
      char* const first = out;
      *out++ = static_cast<char>(c);
      size_t room = static_cast<size_t>(kMaxPieceLength - n - 1);
      size_t left = static_cast<size_t>(end - p);
      const uint8_t* const runEnd = p + (left < room ? left : room);
      while (p < runEnd && kinds[*p] == kOrdinary) *out++ = static_cast<char>(*p++);
      uint16_t copied = static_cast<uint16_t>(out - first);
      gStageUsed = static_cast<uint16_t>(gStageUsed + copied);
      n = static_cast<uint8_t>(n + copied);
      if (n == kMaxPieceLength) {
        n = 0;
        if (!EndPiece(true)) {
          outcome = kChunkWriteFailed;
          break;
        }
      }
    } else if (kind == kLineFeed) {
      bool holdsText = n != 0;
      n = 0;
      if (!EndPiece(holdsText)) {
        outcome = kChunkWriteFailed;
        break;
      }
    } else if (kind == kPercent) {
      // The doubled sign would not leave room for the closing zero of a
      // 127-character piece: the piece ends before it and the pair opens the
      // next one, so a pair is never split between two lines.
      if (n == kMaxPieceLength - 1) {
        n = 0;
        if (!EndPiece(true)) {
          outcome = kChunkWriteFailed;
          break;
        }
      }
      if (n == 0) StartPiece();
      gStage[gStageUsed++] = '%';
      gStage[gStageUsed++] = '%';
      n = static_cast<uint8_t>(n + 2);
      if (n == kMaxPieceLength) {
        n = 0;
        if (!EndPiece(true)) {
          outcome = kChunkWriteFailed;
          break;
        }
      }
    } else if (kind == kEndOfText) {
      outcome = kChunkEndOfText;
      break;
    }
    // A carriage return is skipped.
  }
  pieceLength = n;
  return outcome;
}

}  // namespace

PrefixOutcome PrefixLines(InputFile& file, const char* prefix) {
  SetPrefix(prefix);
  uint8_t pieceLength = 0;
  for (;;) {
    const uint8_t* data = nullptr;
    int32_t got = ReadInputChunk(file, &data);
    if (got < 0) {
      // The pieces finished before the failure are written; the unfinished
      // one is dropped.
      gStageUsed = gPieceStart;
      FlushStage();
      FlushStdout();
      return kPrefixReadFailed;
    }
    if (got == 0) break;
    ChunkOutcome outcome = PrefixChunk(data, data + got, pieceLength);
    if (outcome == kChunkWriteFailed) return kPrefixWriteFailed;
    if (outcome == kChunkEndOfText) break;
  }
  // The read that found no more data ends the last piece, empty or not.
  if (!EndPiece(pieceLength != 0) || !FlushStage() || !FlushStdout()) return kPrefixWriteFailed;
  return kPrefixDone;
}
