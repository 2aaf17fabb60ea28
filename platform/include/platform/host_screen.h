// The host's own screen, for the long-name forms: the terminal's (or console
// window's) size, a character of any script in a cell, keys of any script,
// and the host's rules for a character's width and case. Only hosts with
// long names provide it (PLATFORM_LONG_NAMES). Until UseHostScreen runs the
// screen is the PC's 80x25 of code-page bytes and keys outside the code page
// are dropped, so the DOS form looks and behaves the same on every host.
#ifndef PLATFORM_HOST_SCREEN_H
#define PLATFORM_HOST_SCREEN_H

#include <stdint.h>

// ---- Size ------------------------------------------------------------------
// A PC text mode of the host's size: columns at 0040:004A, rows less one at
// 0040:0084, the cells in video memory at B800:0000 row by row, 2 bytes
// each. Positions stay 8-bit, and the mode's cells must fit one segment.
const uint8_t kMaxScreenColumns = 255;
const uint8_t kMaxScreenRows = 128;
// A host smaller than this still gets a screen this big (its view follows
// the cursor, as a terminal smaller than 80x25 does): the menu's frame and
// an edit field need some room.
const uint8_t kMinScreenColumns = 40;
const uint8_t kMinScreenRows = 12;

// Makes the text screen the host's size, as a mode set of that size would:
// every cell blank in attribute 0x07, cursor at the top-left, no glyphs
// (below). The console's whole-screen window follows at its next start-up
// (StartConsole). From then on:
// - a change of the host's size changes the screen's: each cell keeps its
//   column and row, new cells are blanks in 0x07, cells beyond the new edge
//   are gone, and int 16h hands out kScreenResizedKey before any key typed
//   after the change (one word however many changes came in between);
// - keys of any script come in (LastKeyCharacter);
// - cells may hold glyphs.
// Called once, before the first screen of a long-name form opens.
void UseHostScreen();
// Whether UseHostScreen ran in this run.
bool HostScreenInUse();

// The int 16h word that tells of a new screen size: scan code 0xFF, no
// character (no key has that scan code).
const uint16_t kScreenResizedKey = 0xFF00;

// ---- Keys ------------------------------------------------------------------
// The character the key most recently handed out by int 16h function 00h
// stands for, in any script; 0 for an extended key, for kScreenResizedKey
// and before any key. A character key outside the code page comes as a BIOS
// word whose character byte is kPlaceholderByte (screen_code_page.h).
uint32_t LastKeyCharacter();

// ---- Glyphs ----------------------------------------------------------------
// What a cell shows in place of its code-page byte: a character with its
// combining marks (Count code points, the base first), or, with Count 0,
// the right half of the double-width character in the cell before it.
const uint8_t kMaxGlyphCodePoints = 4;
struct CellGlyph {
  uint32_t CodePoints[kMaxGlyphCodePoints];
  uint8_t Count;
};

// Writes count cells from the 0-based screen column and row, each with its
// glyph and the attribute, within one row (a run past the row's end is
// cut). Each cell's byte in video memory becomes what the 80x25 screen would
// show there: the code page's byte for a lone character it holds, else
// kPlaceholderByte (a right half too). Any later store of that cell's bytes
// (a write to video memory, a fill, a scroll's blanks, a mode set) takes the
// glyph away again; a scroll (int 10h 06h/07h) moves glyphs with their cells.
// The program keeps a double-width character and its right half together,
// and never puts a left half in a row's last column.
void WriteGlyphCells(uint8_t column, uint8_t row, const CellGlyph* glyphs, uint8_t count,
                     uint8_t attribute);

// ---- The host's rules for one character ----------------------------------------
// The cells a character takes on this screen: 1 or 2; 0 for a combining mark
// or another character that joins the one before it; -1 when the screen
// cannot show it (a control character, a surrogate, a character the
// terminal's character set lacks): the program then shows the placeholder,
// one cell.
int8_t ScreenCellsOf(uint32_t character);
// The character with its case folded as the host's locale folds it, so that
// a search ignores case in any script.
uint32_t FoldedCharacter(uint32_t character);
// Whether the character is one of the marks and overrides of writing
// direction (U+061C, U+200E, U+200F, U+202A-U+202E, U+2066-U+2069) or the
// line or paragraph separator: on a terminal that lays out right-to-left
// text they reorder the row around them, so that "invoice" U+202E "gpj.exe"
// shows as "invoiceexe.jpg", and some terminals break a row at the
// separators. Screens and standard output on a terminal show them as the
// placeholder, as other controls.
bool IsDirectionControl(uint32_t character);

#endif
