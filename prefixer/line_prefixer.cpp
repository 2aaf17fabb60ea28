// The filter works on whole chunks of the file rather than one character at a
// time, but its output is exactly that of the character loop: a piece ends at
// a line feed, at the end of the data, or as soon as it holds 127 characters,
// and the text after the last line feed is always one more piece, even when
// it is empty.
#include "line_prefixer.h"

#include "byte_blocks.h"

namespace {

// The kinds that only change what is copied come first, then the ones that
// end a piece.
enum ByteKind : uint8_t {
  kOrdinary,
  kCarriageReturn,  // dropped, as a text-mode read does
  kPercent,         // written twice
  kLineFeed,
  kEndOfText,  // Ctrl-Z: a text-mode read finds no data after it
};

// Output characters that each kind up to kPercent stands for.
const uint8_t kOutputLength[kLineFeed] = {1, 0, 2};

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
// Whole blocks are stored even when only their first bytes count, hence the
// slack at the end: a step of 32 bytes, tried while the piece holds fewer
// than 95 characters, stores at most 96 bytes from where it starts, that is
// at most 61 bytes beyond the room kept for the longest piece. The piece loop keeps its place in
// the stage in a local pointer ("out"), which every helper below takes and gives back.
const uint16_t kStageSize = 4096;
char gStage[kStageSize + 8 * kBlockSize];
char* gPieceStart = gStage;  // where the current piece begins in gStage

const char* gPrefix = nullptr;  // nullptr: no prefix given
// Whether the prefix is copied into gStage in front of each piece. A prefix
// too long to share the stage with a whole piece (possible only where the
// command line is not limited to 127 characters) is written on its own when
// its piece ends.
bool gPrefixStaged = true;
// The staged prefix with its blank, and its length. When it fits in one block
// it is stored with one block copy.
uint16_t gPrefixLength = 0;  // the blank included
char gPrefixBlock[kBlockSize];
// Free room that must remain in gStage after a piece ends: the longest next
// piece with its prefix, blank and line end.
uint16_t gRoomForPiece = 0;

// Hands gStage up to out to standard output. Returns the empty stage, or
// nullptr when the write failed.
char* FlushStage(char* out) {
  bool ok = out == gStage || WriteStdout(gStage, static_cast<uint16_t>(out - gStage));
  gPieceStart = gStage;
  return ok ? gStage : nullptr;
}

// Called when the first character of a piece is about to be stored: an empty
// piece never gets the prefix.
inline char* StartPiece(char* out) {
  if (gPrefix == nullptr || !gPrefixStaged) return out;
  if (gPrefixLength <= kBlockSize) {
    CopyBlock(out, gPrefixBlock);
  } else {
    for (uint16_t i = 0; i + 1 < gPrefixLength; ++i) out[i] = gPrefix[i];
    out[gPrefixLength - 1] = ' ';
  }
  return out + gPrefixLength;
}

// The rare work at the end of a piece: writing a piece whose long prefix was
// not staged, or making room for the next piece.
char* FinishPieceSlowly(char* out, bool pieceHoldsText) {
  if (!gPrefixStaged && pieceHoldsText) {
    uint16_t before = static_cast<uint16_t>(gPieceStart - gStage);
    uint16_t piece = static_cast<uint16_t>(out - gPieceStart);
    bool ok = WriteStdout(gStage, before) && WriteStdoutText(gPrefix) && WriteStdout(" ", 1) &&
              WriteStdout(gPieceStart, piece);
    gPieceStart = gStage;
    if (!ok) return nullptr;
    out = gStage;
  }
  if (gStage + kStageSize - out < gRoomForPiece) return FlushStage(out);
  gPieceStart = out;
  return out;
}

// Ends the current piece with its line end. Returns where the next piece
// goes, or nullptr when a write failed.
inline char* EndPiece(char* out, bool pieceHoldsText) {
  out[0] = '\r';
  out[1] = '\n';
  out += 2;
  if ((!gPrefixStaged && pieceHoldsText) || gStage + kStageSize - out < gRoomForPiece) {
    return FinishPieceSlowly(out, pieceHoldsText);
  }
  gPieceStart = out;
  return out;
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
      gPrefixLength = static_cast<uint16_t>(length + 1);
      pieceRoom = static_cast<uint16_t>(pieceRoom + gPrefixLength);
      if (gPrefixLength <= kBlockSize) {
        for (size_t i = 0; i < length; ++i) gPrefixBlock[i] = prefix[i];
        gPrefixBlock[length] = ' ';
      }
    }
  }
  gRoomForPiece = pieceRoom;
  gPieceStart = gStage;
}

enum ChunkOutcome { kChunkUsedUp, kChunkEndOfText, kChunkWriteFailed };

// The state of the piece loop between chunks.
struct PieceLoop {
  char* out;        // where the next output byte goes in gStage
  uint16_t length;  // characters in the current piece (the n of the loop)
};

// Bytes a piece can still take in one step of the block loop without
// reaching its limit: a whole block and a doubled percent sign after it.
const unsigned kBlockStepRoom = kBlockSize + 2;

enum SpanOutcome {
  kSpanTaken,     // the whole span
  kSpanEndsLine,  // the part before a line feed or Ctrl-Z
  kSpanTooLong,   // nothing: the piece would reach its limit
};

// Takes a span of kWidth bytes at p, or the part before its first line feed
// or Ctrl-Z, into the piece: the span is stored whole, and after each percent
// sign or carriage return in it the rest is stored again at its new place.
// The step counts only if it leaves the piece below its limit: the limit is
// then met neither on the way nor by a percent sign at 126. The input must
// hold two spans.
template <unsigned kWidth>
inline SpanOutcome TakeSpan(const uint8_t*& p, char*& out, unsigned& n) {
  SpanMasks masks = MasksOfSpan<kWidth>(p);
  unsigned take = masks.ends == 0 ? kWidth : static_cast<unsigned>(__builtin_ctzll(masks.ends));
  const uint64_t kOne = 1;
  uint64_t specials = (masks.percents | masks.returns) & ((kOne << take) - 1);
  CopySpan<kWidth>(out, p);
  char* to = out;
  unsigned from = 0;
  // The first few special bytes are dealt with without a branch (most spans
  // have no more): a bit at take stands in for a missing one and changes
  // nothing.
  for (unsigned step = 0; step < kWidth / kBlockSize + 1; ++step) {
    unsigned at = static_cast<unsigned>(__builtin_ctzll(specials | (kOne << take)));
    to += at - from;
    to[0] = '%';
    to[1] = '%';
    to += ((masks.percents >> at) & 1) * 2;
    from = at + (at < take ? 1 : 0);
    CopySpan<kWidth>(to, p + from);
    specials &= specials - 1;
  }
  while (specials != 0) {
    unsigned at = static_cast<unsigned>(__builtin_ctzll(specials));
    specials &= specials - 1;
    to += at - from;
    to[0] = '%';
    to[1] = '%';
    to += ((masks.percents >> at) & 1) * 2;
    from = at + 1;
    CopySpan<kWidth>(to, p + from);
  }
  to += take - from;
  unsigned written = static_cast<unsigned>(to - out);
  if (n + written >= kMaxPieceLength) return kSpanTooLong;
  n += written;
  out = to;
  p += take;
  return take == kWidth ? kSpanTaken : kSpanEndsLine;
}

// Runs the piece loop over one chunk.
ChunkOutcome PrefixChunk(const uint8_t* p, const uint8_t* end, PieceLoop& loop) {
  const uint8_t* const kinds = kByteKinds.kind;
  char* out = loop.out;
  unsigned n = loop.length;
  // Spans are tried while the piece is shorter than these; a span that would
  // reach the limit lowers them for the rest of the piece, which then goes
  // on in smaller steps.
  unsigned wideSpanCeiling = kMaxPieceLength - 2 * kBlockSize;
  unsigned spanCeiling = kMaxPieceLength - kBlockSize;
  for (;;) {
    // Spans of 32 and then 16 bytes are taken whole. A line feed or Ctrl-Z
    // ends the step short, to be dealt with a byte at a time.
    bool atLineEnd = false;
    if (kSpanMasksAreFast) {
      if (n == 0) {
        wideSpanCeiling = kMaxPieceLength - 2 * kBlockSize;
        spanCeiling = kMaxPieceLength - kBlockSize;
      }
      while (!atLineEnd && n != 0 && n < wideSpanCeiling &&
             end - p >= static_cast<ptrdiff_t>(4 * kBlockSize)) {
        SpanOutcome outcome = TakeSpan<2 * kBlockSize>(p, out, n);
        if (outcome == kSpanTooLong) wideSpanCeiling = n;
        atLineEnd = outcome == kSpanEndsLine;
      }
      while (!atLineEnd && n != 0 && n < spanCeiling &&
             end - p >= static_cast<ptrdiff_t>(2 * kBlockSize)) {
        SpanOutcome outcome = TakeSpan<kBlockSize>(p, out, n);
        if (outcome == kSpanTooLong) spanCeiling = n;
        atLineEnd = outcome == kSpanEndsLine;
      }
    }
    // Inside a piece and well below its limit, the input goes a block at a
    // time: the whole block is stored, the ordinary bytes before the first
    // special one are counted, and a percent sign or carriage return there
    // is dealt with on the spot. Bytes stored beyond out are overwritten
    // later and never written out.
    while (!atLineEnd && n != 0 && n + kBlockStepRoom < kMaxPieceLength &&
           end - p > static_cast<ptrdiff_t>(kBlockSize)) {
      Block block = LoadBlock(p);
      StoreBlock(out, block);
      unsigned ordinary = OrdinaryBytesAtStart(block);
      unsigned kind = ordinary < kBlockSize ? kinds[p[ordinary]] : unsigned{kOrdinary};
      if (kind >= kLineFeed) {
        p += ordinary;
        out += ordinary;
        n += ordinary;
        break;
      }
      out[ordinary] = '%';
      out[ordinary + 1] = '%';
      p += ordinary + (ordinary < kBlockSize ? 1 : 0);
      unsigned written = ordinary + (ordinary < kBlockSize ? kOutputLength[kind] : 0);
      out += written;
      n += written;
    }
    if (p == end) break;

    // Everything else goes one byte at a time.
    uint8_t c = *p++;
    uint8_t kind = kinds[c];
    if (kind == kOrdinary) {
      if (n == 0) out = StartPiece(out);
      *out++ = static_cast<char>(c);
      if (++n == kMaxPieceLength) {
        n = 0;
        out = EndPiece(out, true);
      }
    } else if (kind == kLineFeed) {
      bool holdsText = n != 0;
      n = 0;
      out = EndPiece(out, holdsText);
    } else if (kind == kPercent) {
      // The doubled sign would not leave room for the closing zero of a
      // 127-character piece: the piece ends before it and the pair opens the
      // next one, so a pair is never split between two lines.
      if (n == kMaxPieceLength - 1) {
        n = 0;
        out = EndPiece(out, true);
        if (out == nullptr) return kChunkWriteFailed;
      }
      if (n == 0) out = StartPiece(out);
      out[0] = '%';
      out[1] = '%';
      out += 2;
      n += 2;
      if (n == kMaxPieceLength) {
        n = 0;
        out = EndPiece(out, true);
      }
    } else if (kind == kEndOfText) {
      loop.out = out;
      loop.length = static_cast<uint16_t>(n);
      return kChunkEndOfText;
    }
    // A carriage return is skipped.
    if (out == nullptr) return kChunkWriteFailed;
  }
  loop.out = out;
  loop.length = static_cast<uint16_t>(n);
  return kChunkUsedUp;
}

}  // namespace

PrefixOutcome PrefixLines(InputFile& file, const char* prefix) {
  SetPrefix(prefix);
  PieceLoop loop = {gStage, 0};
  for (;;) {
    const uint8_t* data = nullptr;
    int32_t got = ReadInputChunk(file, &data);
    if (got < 0) {
      // The pieces finished before the failure are written; the unfinished
      // one is dropped.
      FlushStage(gPieceStart);
      FlushStdout();
      return kPrefixReadFailed;
    }
    if (got == 0) break;
    ChunkOutcome outcome = PrefixChunk(data, data + got, loop);
    if (outcome == kChunkWriteFailed) return kPrefixWriteFailed;
    if (outcome == kChunkEndOfText) break;
  }
  // The read that found no more data ends the last piece, empty or not.
  char* out = EndPiece(loop.out, loop.length != 0);
  if (out == nullptr || FlushStage(out) == nullptr || !FlushStdout()) return kPrefixWriteFailed;
  return kPrefixDone;
}
