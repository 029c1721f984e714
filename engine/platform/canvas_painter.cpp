/*
 * Turns the laid-out UI tree into SDL draw calls by walking each canvas depth first, passing alpha
 * and mask clip down from parent to child. Shapes in one flat colour go through one triangle-fan
 * helper, while glyphs and pictures are textured quads whose textures are cached in the shared
 * state behind the painter. Painting a region walks the same tree twice, first to find what hides
 * everything beneath it and then to draw from there on, so both walks must number their draws
 * alike. Each public entry sets the screen height before drawing, because every y-up point is
 * flipped with it. Without SDL2 the same interface compiles to calls that draw nothing.
 */
#include "engine/platform/canvas_painter.h"

#ifdef SHAMBLE_HAVE_SDL2
#include <SDL.h>
#ifdef SHAMBLE_HAVE_SDL2_TTF
#include <SDL_ttf.h>
#endif

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/presentation/particles.h"
#include "engine/presentation/renderer.h"
#include "engine/presentation/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_particles.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/model_slot.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/texture_image.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
struct Glyph {
  SDL_Texture* texture = nullptr;
  float u1 = 1;  // share of the texture's width the advance covers
};

// An "on" clip with an empty rectangle means nothing shows, which is different from "off", where
// nothing is cut. PaintNode takes it by value, so a mask narrows its own subtree and leaves its
// siblings alone.
struct Clip {
  bool on = false;
  SDL_Rect rect{0, 0, 0, 0};
};

// Channels are clamped before rounding, so values outside 0 to 1 cannot wrap in the byte. The
// extra alpha scales only the colour's own alpha: 0.5 under a group alpha of 0.5 gives 0.25 x 255
// = 63.75, stored as 64.
SDL_Color ToSdl(const Color& c, float alpha) {
  auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a * alpha)};
}

// A picture uploaded for an image, kept while the picture does not change.
struct Upload {
  SDL_Texture* texture = nullptr;
  std::uint64_t version = ~0ull;
  const Texture2D* picture = nullptr;
  int x = 0, y = 0, w = 0, h = 0;
  bool clear = false;  // every pixel uploaded has alpha 0
};

// A model in a UI slot: its points in the slot's space, the origin at the middle of the slot's bottom
// edge, viewHeight world units over the slot's height.
class SlotProjection : public ModelProjection {
 public:
  // Keeps references to the slot and its rectangle, so it must not outlive them; PaintNode builds
  // one as a temporary for a single model.
  SlotProjection(const ModelSlot& slot, const RectTransform& r) : slot_(slot), rect_(r) {
    const Vector2 size = r.rectSize();
    base_ = r.rectMin() + Vector2{size.x * 0.5f, 0.0f};
    // A slot 300 high with a viewHeight of 2 gives 150 per world unit, so a local point (0.5, 1)
    // lands 75 right of and 150 above the base. A viewHeight near zero gives scale 0 instead of a
    // division by zero, and ToScreen then refuses every point.
    scale_ = slot.viewHeight > 1e-6f ? size.y / slot.viewHeight : 0.0f;
  }
  bool ToScreen(const Vector3& world, Vector2& pixels) const override {
    // The slot's own transform is undone first, so moving the slot together with its model does
    // not shift the picture. Local z is dropped: depth does not change a point's size or place.
    const Vector3 local = slot_.transform().InverseTransformPoint(world);
    pixels = rect_.LocalToScreen(base_ + Vector2{local.x, local.y} * scale_);
    return scale_ > 0.0f;
  }

 private:
  const ModelSlot& slot_;
  const RectTransform& rect_;
  Vector2 base_;
  float scale_ = 0;
};

// Used for a renderer that has no material, or one whose material lacks "_Color".
constexpr Color kFigureColor{0.45f, 0.75f, 0.4f, 1.0f};
}  // namespace

struct CanvasPainter::Impl {
  // Not owned, and it must outlive this object: the cached textures belong to it and are destroyed
  // in the destructor.
  SDL_Renderer* renderer = nullptr;
  int height = 0;
  // While a region is painted, every clip is cut to it and what no mask clips is clipped to it.
  bool regionOn = false;
  SDL_Rect region{0, 0, 0, 0};
  // A region is painted in two walks: the first (scanning, drawing nothing) finds the last opaque
  // plain rectangle that covers the whole region; the second draws from it on, since nothing drawn
  // before it shows there. Every image, label, picture, slot and particle system counts as one draw.
  bool scanning = false;
  // Outside a region firstShown stays 0, so no draw is skipped.
  int drawIndex = 0, firstShown = 0;
  // Tells a cover that happens to be draw 0 from no cover at all, since firstShown is 0 in both
  // cases.
  bool coverFound = false;
  // Scratch buffers for Fan; clearing them keeps their capacity, so repeated shapes need no new
  // allocation.
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  // Holds failed glyphs too, with a null texture, so a character that cannot be rendered is tried
  // only once.
  std::unordered_map<std::uint64_t, Glyph> glyphs;
  std::unordered_map<const TextureImage*, Upload> uploads;
#ifdef SHAMBLE_HAVE_SDL2_TTF
  TTF_Font* fonts[2] = {nullptr, nullptr};
  // Set before the first attempt to open the fonts, so a missing font is looked for and warned
  // about once, not for every character.
  bool fontTried = false;
#endif

  ~Impl() {
    for (auto& g : glyphs)
      if (g.second.texture) SDL_DestroyTexture(g.second.texture);
    for (auto& u : uploads)
      if (u.second.texture) SDL_DestroyTexture(u.second.texture);
#ifdef SHAMBLE_HAVE_SDL2_TTF
    // The bold slot may hold the same pointer as the regular one when the bold file did not open;
    // that font must be closed once only.
    if (fonts[1] && fonts[1] != fonts[0]) TTF_CloseFont(fonts[1]);
    if (fonts[0]) TTF_CloseFont(fonts[0]);
#endif
  }

  // With a height of 600, a point at y 100 from the bottom lands at window y 500.
  SDL_FPoint ToWindow(Vector2 screen) const {
    return {screen.x, static_cast<float>(height) - screen.y};
  }

  // Fills a convex polygon given in screen pixels (y up), as a fan from its first point.
  void Fan(const Vector2* pts, int n, SDL_Color color) {
    if (n < 3 || color.a == 0) return;
    vertices.clear();
    indices.clear();
    for (int i = 0; i < n; ++i) vertices.push_back({ToWindow(pts[i]), color, {0, 0}});
    // Four points give the triangles 0,1,2 and 0,2,3. This covers the shape exactly only when it
    // is convex, as seen from point 0.
    for (int i = 1; i + 1 < n; ++i) {
      indices.push_back(0);
      indices.push_back(i);
      indices.push_back(i + 1);
    }
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
  }

  void PaintImage(const Image& img, float alpha) {
    Vector2 c[4];
    img.GetDrawnScreenCorners(c);  // BL, TL, TR, BR (the sprite's shape when it keeps its aspect)
    SDL_Color color = ToSdl(img.color(), alpha);
    float f = img.fillAmount();
    switch (img.fillMethod) {
      case Image::FillMethod::None:
        Fan(c, 4, color);
        break;
      case Image::FillMethod::Horizontal: {
        // The right edge is moved along the image's own bottom and top edges, so a rotated image
        // fills along its own axis. For an image 100 wide with f = 0.25 the filled part is 25
        // wide.
        Vector2 q[4] = {c[0], c[1], c[1] + (c[2] - c[1]) * f, c[0] + (c[3] - c[0]) * f};
        if (f > 0) Fan(q, 4, color);
        break;
      }
      case Image::FillMethod::Vertical: {
        // The same idea along the left and right edges, growing from the bottom up.
        Vector2 q[4] = {c[0], c[0] + (c[1] - c[0]) * f, c[3] + (c[2] - c[3]) * f, c[3]};
        if (f > 0) Fan(q, 4, color);
        break;
      }
      case Image::FillMethod::Radial360: {
        if (f <= 0) break;
        // Clockwise from the top, inscribed in the rectangle.
        constexpr int kSteps = 48;
        // Room for the centre plus steps + 1 rim points: a full circle uses 48 steps, 49 rim
        // points and 50 entries. This relies on f not exceeding 1.
        Vector2 pts[kSteps + 2];
        Vector2 centre = (c[0] + c[2]) * 0.5f;
        // Half the width and half the height as vectors, so the rim becomes an ellipse that
        // follows the image's size and rotation.
        Vector2 ax = (c[3] - c[0]) * 0.5f, ay = (c[1] - c[0]) * 0.5f;
        int n = 0;
        pts[n++] = centre;
        // The step count follows the fill, which keeps the arc about equally smooth: 0.25 gives 12
        // steps, 0.3 gives 14.4 rounded up to 15.
        int steps = std::max(1, static_cast<int>(std::ceil(f * kSteps)));
        for (int i = 0; i <= steps; ++i) {
          // The angle runs from 0 to exactly the filled share. With sine on the x axis and cosine
          // on the y axis, 0 is the top, and a fill of 0.25 ends at a quarter turn, the middle of
          // the right edge.
          float a = f * 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(steps);
          pts[n++] = centre + ax * std::sin(a) + ay * std::cos(a);
        }
        // A sector of more than half a turn is not convex, but each wedge is, so every wedge goes
        // to Fan as its own triangle.
        for (int i = 1; i + 1 < n; ++i) {
          Vector2 tri[3] = {pts[0], pts[i], pts[i + 1]};
          Fan(tri, 3, color);
        }
        break;
      }
    }
  }

  // The picture an image shows, uploaded again only when it changed.
  SDL_Texture* UploadFor(const TextureImage& img) {
    const Texture2D* picture = nullptr;
    int x = 0, y = 0, w = 0, h = 0;
    if (!img.Source(picture, x, y, w, h)) return nullptr;
    // The wanted part is cut to the picture so the upload and the alpha scan read only pixels
    // inside it: at x 60 in a picture 64 wide, a width of 10 becomes 4.
    x = std::clamp(x, 0, picture->width() - 1);
    y = std::clamp(y, 0, picture->height() - 1);
    w = std::min(w, picture->width() - x);
    h = std::min(h, picture->height() - y);
    if (w <= 0 || h <= 0) return nullptr;
    Upload& u = uploads[&img];
    // A texture's size is fixed when it is created, so a part of another size needs a new one.
    if (u.texture && (u.w != w || u.h != h)) {
      SDL_DestroyTexture(u.texture);
      u.texture = nullptr;
    }
    if (!u.texture) {
      u.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
      if (!u.texture) return nullptr;
      SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
      // The new texture has no content yet; resetting the version forces the upload below even if
      // the picture itself is unchanged.
      u.version = ~0ull;
    }
    const std::uint64_t version = img.sourceVersion();
    // Width and height need no test here, because a change in either has already replaced the
    // texture and reset the version. The upload's row pitch is that of the whole picture, which
    // lets a part be read out of the middle of it.
    if (u.version != version || u.picture != picture || u.x != x || u.y != y) {
      // Rows go up in the picture: its bottom row is the texture's first.
      SDL_UpdateTexture(u.texture, nullptr, picture->Pixel(x, y), picture->width() * 4);
      // Worked out again with each upload: the scan reads the fourth byte of each pixel, the
      // alpha, and stops at the first one that is not 0.
      u.clear = true;
      for (int row = y; row < y + h && u.clear; ++row) {
        const std::uint8_t* p = picture->Pixel(x, row);
        for (int i = 0; i < w; ++i)
          if (p[4 * i + 3] != 0) {
            u.clear = false;
            break;
          }
      }
      u.version = version;
      u.picture = picture;
      u.x = x;
      u.y = y;
    }
    u.w = w;
    u.h = h;
    return u.texture;
  }

  void PaintTextureImage(const TextureImage& img, float alpha) {
    const RectTransform* r = img.rect();
    if (!r) return;
    // This must run before the lookup of the clear flag below, since it creates and refreshes that
    // entry.
    SDL_Texture* t = UploadFor(img);
    if (!t) return;
    // A picture with nothing in it blends to what is already there: every pixel stays as it is.
    if (uploads[&img].clear) return;
    Vector2 c[4];
    r->GetScreenCorners(c);  // BL, TL, TR, BR
    const SDL_Color color = ToSdl(img.color(), alpha);
    // The texture's first row is the picture's bottom one.
    const float uv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {ToWindow(c[i]), color, {uv[i][0], uv[i][1]}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, t, v, 4, idx, 6);
  }

  void PaintParticles(const CanvasParticles& cp, const RectTransform& r, float alpha) {
    const ParticleSystem* ps = cp.system();
    if (!ps || ps->particles().empty()) return;
    const Vector3 origin = ps->transform().position();
    // At least half a unit to each side, so a tiny particle keeps a quad one unit wide: a
    // startSize of 0.2 still gives 0.5.
    const float half = std::max(0.5f, ps->startSize * 0.5f);
    const SDL_Color color = ToSdl(ps->startColor, alpha);
    for (const Particle& p : ps->particles()) {
      // Particles are placed by their offset from the system's own position, taken as a point in
      // the rectangle's space; z is ignored.
      const Vector2 at{p.position.x - origin.x, p.position.y - origin.y};
      const Vector2 q[4] = {
          r.LocalToScreen(at + Vector2{-half, -half}), r.LocalToScreen(at + Vector2{-half, half}),
          r.LocalToScreen(at + Vector2{half, half}), r.LocalToScreen(at + Vector2{half, -half})};
      Fan(q, 4, color);
    }
  }

  // One renderer of a model: its mesh's triangles, or a standing figure.
  void PaintRenderer(const RendererComponent& rend, const ModelProjection& proj) {
    const MaterialPtr& m = rend.sharedMaterial();
    const Color base = m && m->HasProperty("_Color") ? m->GetColor("_Color") : kFigureColor;
    const Transform& t = rend.transform();
    const Mesh* mesh = nullptr;
    // A skinned renderer carries its mesh itself; any other takes it from a MeshFilter on the same
    // object. With no mesh, or one without triangles, the figure below is drawn instead.
    if (auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&rend))
      mesh = skinned->sharedMesh.get();
    else if (auto* filter = rend.gameObject()->GetComponent<MeshFilter>())
      mesh = filter->sharedMesh.get();
    if (mesh && mesh->triangleCount() > 0) {
      const auto& verts = mesh->vertices();
      const auto& colors = mesh->colors();
      const auto& tris = mesh->triangles();
      // Vertex colours count only when there is one for each vertex, so indexing them by vertex
      // stays in range.
      const bool tinted = colors.size() == verts.size();
      // The bound leaves out an incomplete last triple of indices.
      for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vector2 q[3];
        bool ok = true;
        // One corner that cannot be projected drops the whole triangle, and the loop stops so that
        // no unset point is used.
        for (int k = 0; k < 3 && ok; ++k) ok = proj.ToScreen(t.TransformPoint(verts[tris[i + k]]), q[k]);
        // Each triangle is flat, in the colour of its first vertex. Triangles are painted in index
        // order with no depth test, so later ones cover earlier ones.
        if (ok) Fan(q, 3, ToSdl(tinted ? colors[tris[i]] : base, 1.0f));
      }
      return;
    }
    // Body from the feet up to the shoulders, a head above it, a darker face on the side it faces.
    const Vector3 body[4] = {{-0.3f, 0.05f, 0}, {-0.3f, 1.25f, 0}, {0.3f, 1.25f, 0}, {0.3f, 0.05f, 0}};
    // Shared by the three parts in turn; the head needs the most room, 12 points.
    Vector2 q[16];
    bool ok = true;
    for (int k = 0; k < 4 && ok; ++k) ok = proj.ToScreen(t.TransformPoint(body[k]), q[k]);
    if (ok) Fan(q, 4, ToSdl(base, 1.0f));
    constexpr int kSides = 12;
    ok = true;
    for (int k = 0; k < kSides && ok; ++k) {
      const float a = 2.0f * Mathf::PI * static_cast<float>(k) / kSides;
      // The head is a circle in the model's own plane, centred at 1.55 with radius 0.28, so it
      // spans 1.27 to 1.83, just above the shoulders at 1.25.
      ok = proj.ToScreen(t.TransformPoint({0.28f * std::cos(a), 1.55f + 0.28f * std::sin(a), 0}), q[k]);
    }
    if (ok) Fan(q, kSides, ToSdl(base, 1.0f));
    const Color face{base.r * 0.5f, base.g * 0.5f, base.b * 0.5f, base.a};
    // Set 0.3 forward along local z, so the patch shifts against the head as the figure turns. It
    // is drawn last to lie on top.
    const Vector3 eyes[4] = {
        {-0.16f, 1.52f, 0.3f}, {-0.16f, 1.64f, 0.3f}, {0.16f, 1.64f, 0.3f}, {0.16f, 1.52f, 0.3f}};
    ok = true;
    for (int k = 0; k < 4 && ok; ++k) ok = proj.ToScreen(t.TransformPoint(eyes[k]), q[k]);
    if (ok) Fan(q, 4, ToSdl(face, 1.0f));
  }

  void PaintModelTree(const GameObject& obj, int mask, const ModelProjection& proj, bool children = true) {
    // An inactive object hides its whole subtree, whereas a layer outside the mask hides only the
    // object's own renderers and its children are still visited.
    if (!obj.activeSelf() || !obj.isPresent()) return;
    // Layer 5 gives the bit value 32. A layer outside 0 to 31 gets no bit and never matches, which
    // also avoids shifting by more than the type's width.
    const unsigned layerBit = obj.layer() >= 0 && obj.layer() < 32 ? 1u << obj.layer() : 0u;
    if (static_cast<unsigned>(mask) & layerBit) {
      for (auto& c : obj.components()) {
        const Component* comp = c.get();
        if (comp->destroyPending() || !comp->enabled()) continue;
        if (auto* rend = dynamic_cast<const RendererComponent*>(comp)) PaintRenderer(*rend, proj);
      }
    }
    if (!children) return;
    for (int i = 0; i < obj.childCount(); ++i)
      if (const GameObject* c = obj.GetChild(i)) PaintModelTree(*c, mask, proj);
  }

  Glyph* GlyphFor(char32_t cp, bool bold) {
#ifdef SHAMBLE_HAVE_SDL2_TTF
    // The lowest bit holds the weight, so the two weights of a character never share an entry: 'A'
    // (65) is 130 regular and 131 bold.
    std::uint64_t key = (static_cast<std::uint64_t>(cp) << 1) | (bold ? 1u : 0u);
    auto it = glyphs.find(key);
    if (it != glyphs.end()) return it->second.texture ? &it->second : nullptr;
    Glyph g;
    if (!fontTried) {
      fontTried = true;
      if (TTF_WasInit() || TTF_Init() == 0) {
        fonts[0] = TTF_OpenFont(Font::FilePath(false), Font::kBaseSize);
        fonts[1] = TTF_OpenFont(Font::FilePath(true), Font::kBaseSize);
        if (!fonts[1]) fonts[1] = fonts[0];
      }
      if (!fonts[0])
        Log::Warning(std::string("Window: no font at ") + Font::FilePath(false) + "; labels are not drawn");
    }
    TTF_Font* font = fonts[bold ? 1 : 0];
    if (font) {
      // Rendered in white, so the vertex colour alone decides the final colour and one texture
      // serves every tint.
      SDL_Surface* s =
          TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
      if (s) {
        g.texture = SDL_CreateTextureFromSurface(renderer, s);
        float advance = Font::Advance(cp, bold) * Font::kBaseSize;
        // The glyph image can be wider than the advance. With an advance of 12 and an image 16
        // wide, u1 is 0.75, and the quad, which spans the advance, shows that share without
        // squeezing the glyph.
        g.u1 = s->w > 0 ? std::min(1.0f, advance / static_cast<float>(s->w)) : 1.0f;
        SDL_FreeSurface(s);
      }
    }
    // Stored even when rendering failed. The returned pointer stays valid as more glyphs are
    // added, because unordered_map does not move its elements.
    auto& slot = glyphs[key] = g;
    return slot.texture ? &slot : nullptr;
#else
    (void)cp;
    (void)bold;
    return nullptr;
#endif
  }

  void PaintLabel(TextLabel& label, const RectTransform& r, float alpha) {
    // Shaping comes first: the vertices and character records read below are its result.
    label.ShapeIfNeeded();
    const auto& v = label.vertices();
    if (label.characterCount() == 0) return;
    RectFrame frame = r.CanvasFrame();
    const Canvas* canvas = r.canvas();
    float k = canvas ? canvas->scaleFactor() : 1.0f;
    for (int i = 0; i < label.characterCount(); ++i) {
      const CharacterInfo& ci = label.characterInfo(i);
      // The character's quad takes four vertices in a row; one that would run past the end is
      // skipped.
      if (!ci.isVisible || static_cast<size_t>(ci.vertexIndex) + 3 >= v.size()) continue;
      Glyph* g = GlyphFor(ci.character, ci.bold);
      if (!g) continue;
      // Untinted characters follow the label's colour as it is now (fades), tinted ones its alpha.
      SDL_Color color = ci.tinted ? ToSdl(ci.color, alpha * label.color().a) : ToSdl(label.color(), alpha);
      const Vector3* q = &v[ci.vertexIndex];
      SDL_Vertex sv[4];
      // The quad's corners run bottom left, top left, top right, bottom right. A glyph image has
      // its top row first, so v is 0 at the top, the reverse of the uploaded pictures.
      const float uv[4][2] = {{0, 1}, {0, 0}, {g->u1, 0}, {g->u1, 1}};
      for (int c = 0; c < 4; ++c) {
        Vector2 p = frame.Apply({q[c].x, q[c].y}) * k;
        sv[c] = {ToWindow(p), color, {uv[c][0], uv[c][1]}};
      }
      static const int idx[6] = {0, 1, 2, 0, 2, 3};
      SDL_RenderGeometry(renderer, g->texture, sv, 4, idx, 6);
    }
  }

  // An object's own components are drawn before its children, so children appear on top. The early
  // returns drop the whole subtree, and they depend on nothing that differs between the two region
  // walks except the unset SDL clip.
  void PaintNode(const GameObject& obj, float alpha, Clip clip) {
    if (!obj.activeSelf()) return;
    const RectTransform* r = obj.GetComponent<RectTransform>();
    const CanvasNodeLook look = LookOfCanvasNode(obj, alpha);
    alpha = look.alpha;
    const bool drawOwn = look.drawOwn;
    if (look.masks) {
      Vector2 q[4];
      r->GetScreenCorners(q);
      // SDL clips only to upright rectangles, so a rotated mask cuts to the box around its four
      // corners.
      float x0 = std::min({q[0].x, q[1].x, q[2].x, q[3].x}), x1 = std::max({q[0].x, q[1].x, q[2].x, q[3].x});
      float y0 = std::min({q[0].y, q[1].y, q[2].y, q[3].y}), y1 = std::max({q[0].y, q[1].y, q[2].y, q[3].y});
      // The box's top edge in the window comes from its largest y: with height 600 and y from 100
      // to 250, the rectangle starts at 350 and is 150 high.
      SDL_Rect mr{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(height - y1)),
                  static_cast<int>(std::ceil(x1 - x0)), static_cast<int>(std::ceil(y1 - y0))};
      if (clip.on) {
        SDL_Rect both;
        // Masks that do not overlap give an explicit empty rectangle, which the size test below
        // turns into drawing nothing.
        if (!SDL_IntersectRect(&clip.rect, &mr, &both)) both = {0, 0, 0, 0};
        mr = both;
      }
      clip.on = true;
      clip.rect = mr;
    }
    if (alpha <= 0.0f) return;
    // A mask scrolled out of view (or one whose clip misses its parent mask's) shows nothing; an
    // empty clip rectangle would switch SDL's clipping off and show everything.
    if (clip.on && (clip.rect.w <= 0 || clip.rect.h <= 0)) return;
    if (clip.on) {
      SDL_Rect shown = clip.rect;
      // Everything under a mask stays inside it: a mask outside the region shows nothing there.
      if (regionOn && !SDL_IntersectRect(&clip.rect, &region, &shown)) return;
      if (!scanning) SDL_RenderSetClipRect(renderer, &shown);
    }
    if (r && drawOwn) {
      for (auto& c : obj.components()) {
        const Component* comp = c.get();
        if (comp->destroyPending() || !comp->enabled()) continue;
        if (!IsDraw(comp)) continue;
        // Counted before the scanning test, so a component gets the same number in both walks;
        // firstShown means nothing otherwise.
        const int draw = drawIndex++;
        if (scanning) {
          if (auto* img = dynamic_cast<const Image*>(comp); img && CoversRegion(*img, alpha, clip)) {
            // Each later cover overwrites the earlier one, leaving the topmost at the end of the
            // scan.
            firstShown = draw;
            coverFound = true;
          }
          continue;
        }
        if (draw < firstShown) continue;
        if (auto* img = dynamic_cast<const Image*>(comp);
            img && regionOn && draw == firstShown && coverFound) {
          // The cover lays its one opaque colour on every pixel of the region, as a plain fill does.
          const SDL_Color color = ToSdl(img->color(), alpha);
          // Blending is switched off for the plain fill and then restored, because the shapes
          // drawn afterwards rely on it for their transparency.
          SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
          SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
          SDL_RenderFillRect(renderer, &region);
          SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        } else if (auto* img = dynamic_cast<const Image*>(comp))
          PaintImage(*img, alpha);
        else if (auto* label = dynamic_cast<const TextLabel*>(comp))
          PaintLabel(const_cast<TextLabel&>(*label), *r, alpha);
        else if (auto* pic = dynamic_cast<const TextureImage*>(comp))
          PaintTextureImage(*pic, alpha);
        else if (auto* slot = dynamic_cast<const ModelSlot*>(comp)) {
          if (const GameObject* model = slot->model(); model && slot->holding())
            PaintModelTree(*model, slot->cullingMask, SlotProjection(*slot, *r));
        } else if (auto* cp = dynamic_cast<const CanvasParticles*>(comp))
          PaintParticles(*cp, *r, alpha);
      }
    }
    for (int i = 0; i < obj.childCount(); ++i)
      if (const GameObject* c = obj.GetChild(i)) PaintNode(*c, alpha, clip);
    // Siblings without a mask set no clip themselves, so it must be put back here; a sibling under
    // a parent mask sets its own again before drawing.
    if (clip.on && !scanning) SDL_RenderSetClipRect(renderer, regionOn ? &region : nullptr);
  }

  // Has to list the same types as the drawing chain in PaintNode: a type missing here is neither
  // counted nor drawn.
  static bool IsDraw(const Component* comp) {
    return dynamic_cast<const Image*>(comp) || dynamic_cast<const TextLabel*>(comp) ||
           dynamic_cast<const TextureImage*>(comp) || dynamic_cast<const ModelSlot*>(comp) ||
           dynamic_cast<const CanvasParticles*>(comp);
  }

  // An opaque image drawn as a plain rectangle along the pixel axes over all of the region (and its
  // mask's clip holding all of it): every pixel of the region gets its colour.
  bool CoversRegion(const Image& img, float alpha, Clip clip) const {
    // The rounded byte is tested, as that is what gets drawn: an alpha of 0.999 becomes 255 and
    // counts as opaque.
    if (img.fillMethod != Image::FillMethod::None || ToSdl(img.color(), alpha).a != 255) return false;
    if (clip.on) {
      SDL_Rect both;
      if (!SDL_IntersectRect(&clip.rect, &region, &both) || !SDL_RectEquals(&both, &region)) return false;
    }
    Vector2 c[4];
    img.GetDrawnScreenCorners(c);  // BL, TL, TR, BR
    // The comparison is exact, so an image with even a slight tilt is not taken as a cover and is
    // simply drawn in its turn.
    if (c[0].x != c[1].x || c[2].x != c[3].x || c[0].y != c[3].y || c[1].y != c[2].y) return false;
    const SDL_FPoint a = ToWindow(c[0]), b = ToWindow(c[2]);
    const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y),
                y1 = std::max(a.y, b.y);
    return x0 <= static_cast<float>(region.x) && y0 <= static_cast<float>(region.y) &&
           x1 >= static_cast<float>(region.x + region.w) && y1 >= static_cast<float>(region.y + region.h);
  }

  void PaintCanvases() {
    // Restarting from 0 on each walk is what makes the numbers of the scan and the drawing agree.
    drawIndex = 0;
    for (Canvas* c : Canvas::All()) {
      if (!c->isPresent() || !c->isActiveAndEnabled()) continue;
      PaintNode(*c->gameObject(), 1.0f, Clip{});
    }
  }
};

CanvasPainter::CanvasPainter(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>()) {
  impl_->renderer = renderer;
  impl_->vertices.reserve(128);
  impl_->indices.reserve(384);
  // SDL draws untextured geometry with the renderer's blend mode, so without this the flat shapes
  // would ignore their alpha.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// Defined here, where Impl is a complete type, as unique_ptr needs to delete it.
CanvasPainter::~CanvasPainter() = default;

void CanvasPainter::Paint(int screenHeight) {
  impl_->height = screenHeight;
  // Layout comes before the walk, which reads the corners of the rectangles.
  UiSystem::Layout();
  impl_->PaintCanvases();
}

void CanvasPainter::PaintRegion(int screenHeight, int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  Impl& m = *impl_;
  m.height = screenHeight;
  // Laid out once for both walks, so the cover found by the first is in the same place in the
  // second.
  UiSystem::Layout();
  m.regionOn = true;
  m.region = {x, y, w, h};
  m.scanning = true;
  m.firstShown = 0;
  m.coverFound = false;
  m.PaintCanvases();
  m.scanning = false;
  // Set for the nodes that no mask clips, since those never set a clip of their own.
  SDL_RenderSetClipRect(m.renderer, &m.region);
  m.PaintCanvases();
  SDL_RenderSetClipRect(m.renderer, nullptr);
  // The region state is cleared at the end; a leftover firstShown would make the next whole Paint
  // skip its first draws.
  m.regionOn = false;
  m.firstShown = 0;
  m.coverFound = false;
}

void CanvasPainter::PaintModel(const GameObject& root, int mask, const ModelProjection& projection,
                               int screenHeight, bool children) {
  impl_->height = screenHeight;
  impl_->PaintModelTree(root, mask, projection, children);
}

void CanvasPainter::FillPolygon(const float* xy, int n, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                std::uint8_t a, int screenHeight) {
  constexpr int kMaxPoints = 64;
  // A polygon with more than 64 points is dropped whole, not cut short, as the points are copied
  // into a fixed array.
  if (n < 3 || n > kMaxPoints) return;
  impl_->height = screenHeight;
  Vector2 pts[kMaxPoints];
  for (int i = 0; i < n; ++i) pts[i] = {xy[2 * i], xy[2 * i + 1]};
  impl_->Fan(pts, n, SDL_Color{r, g, b, a});
}

namespace {
// The next code point of a UTF-8 text (a broken sequence gives '?' and moves one byte on).
char32_t NextCodePoint(const char*& p) {
  const auto c = static_cast<unsigned char>(*p++);
  if (c < 0x80) return c;
  // The lead byte's high bits tell how many bytes follow; a stray continuation byte or an
  // impossible lead gives -1.
  int more = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  if (more < 0) return U'?';
  // The shift leaves only the lead's payload bits: masks 0x1F, 0x0F and 0x07 for one, two and
  // three following bytes. For C3 A9 the lead gives 3, and 3 x 64 + 0x29 is 0xE9.
  char32_t cp = c & (0x3F >> more);
  for (int i = 0; i < more; ++i) {
    const auto d = static_cast<unsigned char>(*p);
    // The terminating zero fails this test too, so a sequence cut off by the end of the text does
    // not read past it. The byte that failed is left to start the next character.
    if ((d & 0xC0) != 0x80) return U'?';
    cp = (cp << 6) | (d & 0x3F);
    ++p;
  }
  return cp;
}
}  // namespace

float CanvasPainter::DrawText(float x, float y, float size, const char* utf8, std::uint8_t r, std::uint8_t g,
                              std::uint8_t b, int screenHeight) {
  impl_->height = screenHeight;
  const float start = x;
  const SDL_Color color{r, g, b, 255};
  // The glyph images are taken at the font's base size with the ascent at their top.
  const float top = y + Font::Ascent() * size, bottom = y - Font::Descent() * size;
  // A null or empty text draws nothing and gives a width of 0.
  for (const char* p = utf8; p && *p;) {
    const char32_t cp = NextCodePoint(p);
    const float advance = Font::Advance(cp, true) * size;
    if (Glyph* glyph = impl_->GlyphFor(cp, true)) {
      // The quad spans the advance; the image's share of it is u1 (as the labels draw).
      SDL_Vertex v[4] = {{impl_->ToWindow({x, bottom}), color, {0, 1}},
                         {impl_->ToWindow({x, top}), color, {0, 0}},
                         {impl_->ToWindow({x + advance, top}), color, {glyph->u1, 0}},
                         {impl_->ToWindow({x + advance, bottom}), color, {glyph->u1, 1}}};
      static const int idx[6] = {0, 1, 2, 0, 2, 3};
      SDL_RenderGeometry(impl_->renderer, glyph->texture, v, 4, idx, 6);
    }
    // Moves on even when the glyph could not be drawn, so the rest of the line and the returned
    // width keep their spacing.
    x += advance;
  }
  return x - start;
}

}  // namespace engine

#else
namespace engine {
// An empty type is enough for the unique_ptr's destructor; impl_ stays null and nothing below uses
// it.
struct CanvasPainter::Impl {};
CanvasPainter::CanvasPainter(SDL_Renderer*) {}
CanvasPainter::~CanvasPainter() = default;
void CanvasPainter::Paint(int) {}
void CanvasPainter::PaintRegion(int, int, int, int, int) {}
void CanvasPainter::PaintModel(const GameObject&, int, const ModelProjection&, int, bool) {}
void CanvasPainter::FillPolygon(const float*, int, std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t,
                                int) {}
float CanvasPainter::DrawText(float, float, float, const char*, std::uint8_t, std::uint8_t, std::uint8_t,
                              int) {
  return 0;
}
}  // namespace engine
#endif
