// The console as the game calls it: the PC's text and graphics calls, the
// screen's words and the queues, each over the one screen state in use,
// which the shell owns and hands over with useScreenState. Only this room
// holds a pointer to it; the rooms below take the state, or the part of it
// they change, as a parameter.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/present/screen_state.h"

namespace minas {

// `state` outlives its use; nullptr: none.
void useScreenState(ScreenState* state);
// The state in use. Using it before one was set is a programming error:
// the program says so on stderr and aborts.
ScreenState& screenState();

TextScreen& textScreen();
Surface& graphicsSurface();
SurfaceGrid& surfaceGrid();
SurfaceTexts& surfaceTexts();
AwaitedTextRecord& awaitedTextRecord();
SpokenWords& spokenWords();
KeyQueue& keyQueue();
MouseQueue& mouseQueue();

// The text screen (platform/screen/text_screen.h).
void clearScreen();
void gotoXY(int column, int row);
void setTextColor(int color);
void write(std::string_view text);
void write(std::string_view text, int width);  // right-aligned in `width` columns
void writeChar(char c);
void writeInteger(std::int32_t n);
void writeLine();
// gotoXY, setTextColor and write in one: how the screens lay out their texts.
void writeAt(int column, int row, int color, std::string_view text);
void setCursorShape(int startLine, int endLine);
// A time as h:mm:ss (platform/screen/time_text.h) at the cursor, in the
// current colour, with no line end.
void showTimeText(std::uint16_t hours, std::uint16_t minutes, std::uint16_t seconds);

// The surface (platform/screen/surface.h) and its grid (surface_grid.h).
void openGraphics(std::string_view driverName, int mode);
void closeGraphics();
void putPixel(int x, int y, int color);
void setColor(int color);
void outTextXY(int x, int y, std::string_view text);
void moveTo(int x, int y);
void outText(std::string_view text);
void loadPalette(int first, int count, const std::uint8_t* triples);
void defineSurfaceGrid(int left, int top, int cellWidth, int cellHeight, int columns, int rows);
void defineGridStyle(int tag, const GridStyle& style);
void defineGridWords(int tag, const GridWords& words);
void setGridTag(int column, int row, int tag);
void setGridPointer(int column, int row);
void clearGridTags();

// The screen in words (platform/screen/screen_description.h, spoken_words.h).
void describeScreen(std::string_view words);
std::string_view screenDescription();
unsigned describedScreens();
void followArea(PictureArea area);
PictureArea followedArea();
void offerOption(ScreenOption option);
ScreenOptions screenOptions();
void sayWords(std::string_view utf8, SpeechKind kind, bool kept = false);
void standWords(std::string_view utf8);
void setRowWords(int row, std::string_view cp437);
void clearRowWords(int row);
AwaitedText awaitedText();
unsigned awaitedLines();

// The input (platform/input/keyboard.h, mouse.h).
void queueKeyPress(const KeyPress& press);
// Forgets keys typed so far.
void flushKeys();
// Forgets mouse events so far.
void flushMouse();
// Where the game draws a pointer of its own, in pixels of the surface: the
// system's is hidden there.
void setOwnPointerArea(const DirtyRect& area);
void clearOwnPointerArea();

// A request to close (platform/present/close_request.h).
void reportCloseRequest(int signal);
bool closeRequested();
int closeExitCode();
// Ends the program for the request, saying on stderr what it leaves
// undone.
[[noreturn]] void endForCloseRequest(const char* leftUndone);

}  // namespace minas
