// The desktop window (SDL2): pumps window and input events and draws the frame from above.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"

namespace engine {

class SdlWindow : public Renderer {
 public:
  // nullptr (with the reason in `error`) when there is no display or SDL is not built in.
  static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height, std::string& error);
  ~SdlWindow() override;

  // Handles pending events; false once the window was closed or Escape was pressed.
  bool Pump();
  void Render() override;
  // Writes the last drawn frame as a BMP file (SDL has no PNG writer of its own).
  bool SaveScreenshot(const std::string& path);

  // What the frame shows: the game sets a drawer that paints into the window through DrawRect.
  using Drawer = std::function<void(SdlWindow&)>;
  void SetDrawer(Drawer d) { drawer_ = std::move(d); }
  void DrawRect(float x, float y, float w, float h, unsigned char r, unsigned char g, unsigned char b);
  int width() const { return width_; }
  int height() const { return height_; }
  // A pointer event from the window: finger 0 down / move / up at pixel (origin bottom left).
  using PointerSink = std::function<void(int phase, float x, float y)>;
  void SetPointerSink(PointerSink s) { pointer_ = std::move(s); }
  using KeySink = std::function<void(const std::string& key, bool down)>;
  void SetKeySink(KeySink s) { key_ = std::move(s); }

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
