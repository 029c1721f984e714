// The desktop window (SDL2): pumps window and input events and draws the frame: the world through the
// painter the game installs (SetDrawer), the cameras' image passes, then the UI canvases on top, at
// the phone's screen size (Screen) scaled to fit the window. Escape reaches the game as a key (the back key);
// only closing the window ends Pump.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/screen_capture.h"
#include "engine/presentation/screen_renderer.h"

namespace engine {

class SdlWindow : public ScreenRenderer, public FramePixels {
 public:
  // nullptr (with the reason in `error`) when there is no display or SDL is not built in.
  static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height, std::string& error);
  ~SdlWindow() override;

  // Handles pending events; false once the window was closed.
  bool Pump();
  // Draws the frame again (image passes included) and writes it as a PNG file (SDL2_image), at the
  // window's pixel size.
  bool SaveScreenshot(const std::string& path);

  // What the beach shows: the game sets a drawer that paints through DrawRect, in screen pixels
  // (Screen::width() x Screen::height(), origin bottom left); the canvases are drawn after it.
  using Drawer = std::function<void(SdlWindow&)>;
  void SetDrawer(Drawer d) { drawer_ = std::move(d); }
  void DrawRect(float x, float y, float w, float h, unsigned char r, unsigned char g, unsigned char b);
  // A convex polygon of `n` points (x, y pairs in screen pixels, origin bottom left; at most 64), with
  // alpha.
  void FillPolygon(const float* xy, int n, unsigned char r, unsigned char g, unsigned char b,
                   unsigned char a = 255);
  // One line of text, its baseline's left end at (x, y), `size` pixels high; returns its width.
  float DrawText(float x, float y, float size, const char* utf8, unsigned char r, unsigned char g,
                 unsigned char b);
  int width() const { return width_; }
  int height() const { return height_; }
  // A pointer event from the window at a screen pixel (origin bottom left): finger 0 (the left button)
  // down 0 / move 1 / up 2; 3 the mouse moves with no button pressed (hover); 4 it left the window.
  using PointerSink = std::function<void(int phase, float x, float y)>;
  void SetPointerSink(PointerSink s) { pointer_ = std::move(s); }
  using KeySink = std::function<void(const std::string& key, bool down)>;
  void SetKeySink(KeySink s) { key_ = std::move(s); }
  // An image pass's copy of the picture through a material, over the whole screen.
  void Blit(const Material& material) override;
  // This frame drawn again off the window's back buffer (once per frame, when first asked), at the
  // screen's size (Screen): what ScreenCapture reads.
  const Texture2D* FramePicture() override;

 protected:
  // Clears and paints the beach.
  void DrawWorld() override;
  // Paints the canvases.
  void DrawOverlay() override;
  void Present() override;

 private:
  SdlWindow() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  Drawer drawer_;
  PointerSink pointer_;
  KeySink key_;
  int width_ = 0, height_ = 0;
  bool mouseDown_ = false;
};

}  // namespace engine
