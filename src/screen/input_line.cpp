#include "screen/input_line.h"

#include "runtime/runtime.h"
#include "screen/colours.h"
#include "screen/graph.h"
#include "screen/panels.h"
#include "screen/save_under.h"

const char* const kInputCancelled = "_ESC";

namespace {
constexpr int16_t kCharWidth = 8;
constexpr int16_t kWindowHeight = 42;

constexpr uint8_t kEnter = 13;
constexpr uint8_t kEsc = 27;
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kNoCharacter = 0;

void DrawCursorIn(uint16_t colour, int16_t x, int16_t y) {
  const uint16_t saved = GetColor();
  SetColor(colour);
  OutTextXY(x, y, "_");
  SetColor(saved);
}

// The text being edited and where its cursor stands on the screen.
struct Field {
  int16_t tx;  // screen x of the text start
  int16_t ly;  // screen y of the text
  uint8_t maxLength;
  std::string text;
  int16_t cursorX;

  int End() const { return tx + TextWidth(text); }
  std::size_t CursorIndex() const { return static_cast<std::size_t>((cursorX - tx) / kCharWidth); }
  void MoveCursor(int16_t to) {
    EraseTextCursor(cursorX, ly);
    cursorX = to;
  }

  void EditingKey(uint8_t scanCode) {
    switch (scanCode) {
      case kScanRight:
        if (cursorX + kCharWidth <= End()) MoveCursor(cursorX + kCharWidth);
        break;
      case kScanLeft:
        if (cursorX >= tx + kCharWidth) MoveCursor(cursorX - kCharWidth);
        break;
      case kScanDelete:
        // The character under the cursor; past the end there is none.
        if (CursorIndex() < text.size()) text.erase(CursorIndex(), 1);
        break;
      case kScanEnd: MoveCursor(static_cast<int16_t>(End())); break;
      case kScanHome: MoveCursor(tx); break;
      default: break;
    }
  }

  void Character(uint8_t c, bool firstKey) {
    if (firstKey) {
      text.clear();
      MoveCursor(tx);
    }
    if (text.size() >= maxLength) return;
    text.insert(CursorIndex(), 1, static_cast<char>(c));
    MoveCursor(cursorX + kCharWidth);
  }

  void Backspace() {
    if (cursorX < tx + kCharWidth) return;
    text.erase(CursorIndex() - 1, 1);
    MoveCursor(cursorX - kCharWidth);
  }

  void Redraw() const {
    SetFillStyle(kSolidFill, kGrey);
    Bar(tx, ly, static_cast<int16_t>(tx + kCharWidth * maxLength), ly + 8);
    SetColor(kDarkGrey);
    OutTextXY(tx, ly, text);
    DrawTextCursor(cursorX, ly);
  }
};
}  // namespace

void DrawTextCursor(int16_t x, int16_t y) { DrawCursorIn(kWhite, x, y); }

void EraseTextCursor(int16_t x, int16_t y) { DrawCursorIn(kBlack, x, y); }

Text InputLine(int16_t x, int16_t y, const std::string& label, const std::string& initial,
               const std::string& caption, uint8_t maxLength) {
  SetTextStyle(0, 0, 1);
  const uint16_t savedColour = GetColor();

  const uint16_t a = static_cast<uint16_t>(TextWidth(label) + kCharWidth * maxLength + kCharWidth);
  const uint16_t tc = TextWidth(caption);
  const int16_t w = static_cast<int16_t>(static_cast<uint16_t>(tc + 10) < a ? a + 34 : tc + 34);
  SaveUnder(x, y, x + w, y + kWindowHeight, "");
  DrawPanel(x, y, w, kWindowHeight, 3, 3);
  DrawGroupBox(x + 10, y + 10, w - 20, 22, caption, kBlack);
  SetColor(kDarkGrey);
  OutTextXY(x + 17, y + 19, label);

  Field field;
  field.ly = y + 19;
  field.tx = static_cast<int16_t>(x + 17 + TextWidth(label) + kCharWidth);
  field.maxLength = maxLength;
  // A longer initial text would run past the window and stay on the screen
  // when it closes.
  field.text = initial.substr(0, maxLength);
  SetColor(kWhite);
  OutTextXY(field.tx, field.ly, field.text);
  field.cursorX = static_cast<int16_t>(field.End());
  DrawTextCursor(field.cursorX, field.ly);

  bool firstKey = true;
  bool cancelled = false;
  uint8_t key = ReadKey();
  if (key != kEnter) {
    SetColor(kDarkGrey);  // the initial text turns dark grey: it is being edited
    OutTextXY(field.tx, field.ly, field.text);
    while (true) {
      if (key == kNoCharacter) {
        key = ReadKey();
        field.EditingKey(key);
      } else if (key >= 32) {
        field.Character(key, firstKey);
      } else if (key == kBackspace) {
        field.Backspace();
      } else if (key == kEsc) {
        cancelled = true;
      }
      // A key without a character whose scan code is 27 comes round once
      // more as the key held and then ends the dialog as Esc does.
      if (key != kEsc) {
        field.Redraw();
        firstKey = false;
        key = ReadKey();
      }
      if (key == kEnter || cancelled) break;
    }
  }

  Text result = cancelled ? Text(kInputCancelled) : Text(field.text);
  SetColor(savedColour);
  RestoreUnder();
  return result;
}
