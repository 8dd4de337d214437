/*
 * Binds the game's calls to the one state held in inUse. Most calls look up the part they need
 * through screenState() or model() and pass it to an overload of the same name that does the work;
 * a few read or set a field of the state directly. useScreenState() therefore has to come before
 * any of them, or the program aborts. Nothing is cached here, so a call made after the state is
 * switched works on the new one.
 */
#include "platform/console/screen_calls.h"

#include <cstdio>
#include <cstdlib>

#include "platform/console/display_in_use.h"
#include "platform/screen/time_text.h"

namespace minas {

namespace {

// Borrowed, not owned: nothing here deletes it.
ScreenState* inUse = nullptr;

// Goes through screenState(), so the check for a missing state covers the calls that use the model
// too.
ScreenModel& model() { return screenState().screen; }

}  // namespace

void useScreenState(ScreenState* state) { inUse = state; }

ScreenState& screenState() {
  if (inUse == nullptr) {
    std::fputs("minas: no screen state was set before the screen was used\n", stderr);
    std::abort();
  }
  return *inUse;
}

// These references point into the state in use. One that is kept across useScreenState() still
// refers to the earlier state.
TextScreen& textScreen() { return model().text; }
Surface& graphicsSurface() { return model().surface; }
SurfaceGrid& surfaceGrid() { return model().grid; }
SurfaceTexts& surfaceTexts() { return model().texts; }
AwaitedTextRecord& awaitedTextRecord() { return model().awaited; }
SpokenWords& spokenWords() { return model().spoken; }
KeyQueue& keyQueue() { return screenState().keys; }
MouseQueue& mouseQueue() { return screenState().mouse; }

// The extra first argument selects the overload that takes the screen, so this does not call
// itself; the wrappers below work the same way.
void clearScreen() { clearScreen(textScreen()); }
void gotoXY(int column, int row) { gotoXY(textScreen(), column, row); }
void setTextColor(int color) { setTextColor(textScreen(), color); }
void write(std::string_view text) { write(textScreen(), text); }
void write(std::string_view text, int width) { write(textScreen(), text, width); }
void writeChar(char c) { writeChar(textScreen(), c); }
void writeInteger(std::int32_t n) { writeInteger(textScreen(), n); }
void writeLine() { writeLine(textScreen()); }
void writeAt(int column, int row, int color, std::string_view text) { writeAt(textScreen(), column, row, color, text); }
void setCursorShape(int startLine, int endLine) { setCursorShape(textScreen(), startLine, endLine); }
void showTimeText(std::uint16_t hours, std::uint16_t minutes, std::uint16_t seconds) {
  // The formatted text lasts until the end of this statement, so write() can still read the view.
  write(timeText(hours, minutes, seconds).view());
}

// Takes the whole model, as outTextXY(), outText() and describeScreen() do, while the plain
// drawing calls get the surface alone.
void openGraphics(std::string_view driverName, int mode) { openGraphics(model(), driverName, mode); }
void closeGraphics() { closeGraphics(graphicsSurface()); }
void putPixel(int x, int y, int color) { putPixel(graphicsSurface(), x, y, color); }
void setColor(int color) { setColor(graphicsSurface(), color); }
void outTextXY(int x, int y, std::string_view text) { outTextXY(model(), x, y, text); }
void moveTo(int x, int y) { moveTo(graphicsSurface(), x, y); }
void outText(std::string_view text) { outText(model(), text); }
void loadPalette(int first, int count, const std::uint8_t* triples) {
  loadPalette(graphicsSurface(), first, count, triples);
}
void defineSurfaceGrid(int left, int top, int cellWidth, int cellHeight, int columns, int rows) {
  defineSurfaceGrid(surfaceGrid(), left, top, cellWidth, cellHeight, columns, rows);
}
void defineGridStyle(int tag, const GridStyle& style) { defineGridStyle(surfaceGrid(), tag, style); }
void defineGridWords(int tag, const GridWords& words) { defineGridWords(surfaceGrid(), tag, words); }
void setGridTag(int column, int row, int tag) { setGridTag(surfaceGrid(), column, row, tag); }
void setGridPointer(int column, int row) { setGridPointer(surfaceGrid(), column, row); }
void clearGridTags() { clearGridTags(surfaceGrid()); }

void describeScreen(std::string_view words) { describeScreen(model(), words); }
std::string_view screenDescription() { return model().description.words; }
unsigned describedScreens() { return model().description.screens; }
void followArea(PictureArea area) { model().description.followed = area; }
PictureArea followedArea() { return model().description.followed; }
void offerOption(ScreenOption option) { offerOption(model().description, option); }
ScreenOptions screenOptions() { return model().description.offered; }
void sayWords(std::string_view utf8, SpeechKind kind, bool kept) { sayWords(spokenWords(), utf8, kind, kept); }
void standWords(std::string_view utf8) { standWords(spokenWords(), utf8); }
void setRowWords(int row, std::string_view cp437) { setRowWords(spokenWords(), row, cp437); }
void clearRowWords(int row) { clearRowWords(spokenWords(), row); }
AwaitedText awaitedText() { return model().awaited.awaited; }
unsigned awaitedLines() { return model().awaited.lines; }

void queueKeyPress(const KeyPress& press) { queueKeyPress(keyQueue(), press); }
void flushKeys() { keyQueue().clear(); }
// waitForKeyOrClose() calls this before each wait, because a mouse event left in the queue would
// end the wait at once.
void flushMouse() { mouseQueue().clear(); }
void setOwnPointerArea(const DirtyRect& area) { screenState().ownPointerArea = area; }
// A default-constructed rectangle stands for no pointer area.
void clearOwnPointerArea() { screenState().ownPointerArea = DirtyRect{}; }

void reportCloseRequest(int signal) { reportCloseRequest(screenState().close, signal); }
// Only reads the flag and leaves it set, so a wait that returns because of a close lets its caller
// find the same request again.
bool closeRequested() { return screenState().close.requested; }
int closeExitCode() { return closeExitCode(screenState().close); }
// Does not test for a request itself; callers decide that first. leftUndone must be a valid C
// string, and the line end is added here. The exit code is read from the state before endProgram()
// shuts the display down and exits, so nothing after this call runs.
void endForCloseRequest(const char* leftUndone) {
  std::fprintf(stderr, "minas: %s\n", leftUndone);
  endProgram(closeExitCode());
}

}  // namespace minas
