#pragma once

#include <cstdint>
#include <string>

#include "machine/graphics.h"
#include "machine/indexed_image.h"

// The BGI graphics interface as the application calls it: plain operations
// on the current machine's graphics.
using platform::FillSettings;
using platform::kCopyPut;
using platform::kDetect;
using platform::kNormalPut;
using platform::kSolidFill;
using platform::kXorPut;

void InitGraph(int16_t driver, const std::string& driverPath);
int16_t GraphResult();
void CloseGraph();
int16_t GetMaxX();
int16_t GetMaxY();
void SetColor(uint16_t color);
uint16_t GetColor();
void SetFillStyle(uint16_t pattern, uint16_t color);
FillSettings GetFillSettings();
void SetWriteMode(int16_t mode);
void Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void Rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void PutPixel(int16_t x, int16_t y, uint16_t color);
uint16_t GetPixel(int16_t x, int16_t y);
uint16_t ImageSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, void* record);
void PutImage(int16_t x, int16_t y, const void* record, int16_t mode);
void SetTextStyle(uint16_t font, uint16_t direction, uint16_t size);
void OutTextXY(int16_t x, int16_t y, const std::string& text);
uint16_t TextWidth(const std::string& text);
uint16_t TextHeight(const std::string& text);
// Names the window the screen is shown in.
void SetWindowTitle(const std::string& title);
// Tells the host whether work not yet saved would be lost with the window.
void SetUnsavedWork(bool unsaved);
// A view of its own beside the screen, for a picture the program makes;
// the user may close it at any time.
void OpenPictureView(const std::string& title);
void ClosePictureView();
bool PictureViewOpen();
void ShowPicture(const platform::IndexedImage& picture);
// Hands the host the text of a message the screen now shows.
void Announce(const std::string& text);
