#include "screen/graph.h"

#include "machine/host.h"
#include "machine/machine.h"

namespace {
platform::Graphics& G() { return platform::CurrentMachine().graphics(); }
}  // namespace

void InitGraph(int16_t driver, const std::string& driverPath) { G().InitGraph(driver, driverPath); }
int16_t GraphResult() { return G().GraphResult(); }
void CloseGraph() { G().CloseGraph(); }
int16_t GetMaxX() { return G().GetMaxX(); }
int16_t GetMaxY() { return G().GetMaxY(); }
void SetColor(uint16_t color) { G().SetColor(color); }
uint16_t GetColor() { return G().GetColor(); }
void SetFillStyle(uint16_t pattern, uint16_t color) { G().SetFillStyle(pattern, color); }
FillSettings GetFillSettings() { return G().GetFillSettings(); }
void SetWriteMode(int16_t mode) { G().SetWriteMode(mode); }
void Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2) { G().Bar(x1, y1, x2, y2); }
void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) { G().Line(x1, y1, x2, y2); }
void Rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2) { G().Rectangle(x1, y1, x2, y2); }
void PutPixel(int16_t x, int16_t y, uint16_t color) { G().PutPixel(x, y, color); }
uint16_t GetPixel(int16_t x, int16_t y) { return G().GetPixel(x, y); }
uint16_t ImageSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2) { return G().ImageSize(x1, y1, x2, y2); }
void GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, void* record) {
  G().GetImage(x1, y1, x2, y2, record);
}
void PutImage(int16_t x, int16_t y, const void* record, int16_t mode) { G().PutImage(x, y, record, mode); }
void SetTextStyle(uint16_t font, uint16_t direction, uint16_t size) { G().SetTextStyle(font, direction, size); }
void OutTextXY(int16_t x, int16_t y, const std::string& text) { G().OutTextXY(x, y, text); }
uint16_t TextWidth(const std::string& text) { return G().TextWidth(text); }
uint16_t TextHeight(const std::string& text) { return G().TextHeight(text); }
void SetWindowTitle(const std::string& title) { platform::CurrentMachine().host().SetTitle(title); }
void SetUnsavedWork(bool unsaved) { platform::CurrentMachine().host().SetUnsavedWork(unsaved); }

void OpenPictureView(const std::string& title) { platform::CurrentMachine().host().OpenPictureView(title); }
void ClosePictureView() { platform::CurrentMachine().host().ClosePictureView(); }
bool PictureViewOpen() { return platform::CurrentMachine().host().PictureViewOpen(); }
void ShowPicture(const platform::IndexedImage& picture) { platform::CurrentMachine().host().ShowPicture(picture); }
void Announce(const std::string& text) { platform::CurrentMachine().host().Announce(text); }
