// Reading a drawn frame back: in the window from its picture, headless from the canvases drawn off
// screen (SDL's software renderer, the window's own painter, over the sand at the screen's size), so a
// test can read pixels without a display. The share card reads its picture in blocks, one a frame.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/presentation/texture.h"

namespace engine {

// What a renderer offers to read its frame (the window does).
class FramePixels {
 public:
  virtual ~FramePixels() = default;
  // The frame as drawn this frame, at the screen's size (Screen), row 0 at the bottom; nullptr when it
  // cannot be read.
  virtual const Texture2D* FramePicture() = 0;
};

class ScreenCapture {
 public:
  // Copies the w × h block at (x, y) (pixels from the bottom left) of this frame's picture into `into`
  // at (dx, dy), cut to both pictures. From the window when it draws, else off screen. False when no
  // picture can be had (a build without SDL).
  static bool ReadPixels(int x, int y, int w, int h, Texture2D& into, int dx, int dy);
  // This frame's whole picture (nullptr when none can be had).
  static const Texture2D* Frame();
  // Drops the off-screen canvas (Engine::Reset does it too).
  static void Release();
};

// Reads a picture of width × height from the frame (or from a picture kept elsewhere, such as a render
// texture) in square blocks of width / 10 pixels (integer division), one block per Step: columns left
// to right, each from the bottom up; blocks reaching past the edges are cut to them.
class FrameBlockReader {
 public:
  // Starts over. A width below 10 has no block size: one warning, and the picture is read in one
  // block. With `source`, blocks come from it (it must outlive the reading) instead of the frame.
  void Begin(int width, int height, const Texture2D* source = nullptr);
  // Reads the next block; false once every block is read (or before Begin).
  bool Step();
  bool done() const { return !image_ || x_ >= image_->width(); }
  int blockSize() const { return block_; }
  int blocksRead() const { return blocks_; }
  // The picture read so far.
  const Texture2D* image() const { return image_.get(); }
  Texture2DPtr TakeImage() { return std::move(image_); }

 private:
  Texture2DPtr image_;
  const Texture2D* source_ = nullptr;
  int block_ = 0, x_ = 0, y_ = 0, blocks_ = 0;
};

}  // namespace engine
