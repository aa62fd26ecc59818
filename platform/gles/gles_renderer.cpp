/*
 * Draws the engine's draw lists and offscreen targets as batches of textured quads through one
 * shader program. The planner turns a list into quads; setRun and addQuad gather neighbours of
 * equal texture, filter and blend, and flush sends them as one draw call. Changing the
 * framebuffer, scissor or run flushes first, because waiting vertices belong to the state before
 * it. The shared life_ says whether GL may be called, and through it contextLost and
 * contextRestored reach the textures and targets. Areas set by limitTo narrow clear and draw until
 * present, setFrameTarget or a lost context ends them.
 */
#include "platform/gles/gles_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>

#include "engine/log.h"
#include "engine/radial_sweep.h"
#include "engine/split_columns.h"

namespace platform {

namespace {

// The index list is made of 16-bit values, so four vertices a quad must stay within 65536: at most
// 16384 quads.
constexpr size_t kMaxQuads = GlesRenderer::kMaxQuadsPerCall;

// The slots are tied to the shader's names before linking; a binding made later would count only
// from the next link.
enum Attribute : GLuint { kPosition = 0, kTexcoord = 1, kColor = 2 };

// Pixels (origin top-left) to clip space; the tint premultiplied.
const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texcoord;
attribute vec4 a_color;
uniform vec2 u_scale;
varying vec2 v_texcoord;
varying vec4 v_color;
void main() {
  gl_Position = vec4(a_position * u_scale + vec2(-1.0, 1.0), 0.0, 1.0);
  v_texcoord = a_texcoord;
  v_color = vec4(a_color.rgb * a_color.a, a_color.a);
}
)";

// High precision where the GPU has it: texture coordinates of large
// pictures need more than mediump's 10 bits.
const char* const kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_texcoord;
varying vec4 v_color;
void main() {
  gl_FragColor = texture2D(u_texture, v_texcoord) * v_color;
}
)";

// Returns 0 on failure, with the shader already deleted. The zeroed buffer is one byte longer than
// what GL may fill, so the log always ends in a null.
GLuint compile(GLenum type, const char* source, std::string* error) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = GL_FALSE;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return s;
  char log[512] = {};
  glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
  if (error) *error = std::string("shader does not compile: ") + log;
  glDeleteShader(s);
  return 0;
}

// Gives null both for a null target and for one of another kind: bindFramebuffer then takes the
// window, while the methods that draw a target return.
GlesRenderTarget* glesTarget(engine::RenderTarget* target) { return dynamic_cast<GlesRenderTarget*>(target); }

// An offset such as 3.0 puts texels exactly on pixels and can be sampled nearest; 3.5 cannot.
bool whole(float v) { return std::fabs(v - std::round(v)) <= engine::DrawPlanner::kPixelSlack; }

}  // namespace

// Takes over both names, which the destructor deletes while the context is alive.
GlesRenderTarget::GlesRenderTarget(GLuint framebuffer, GLuint texture, int width, int height,
                                   std::shared_ptr<GlesContextLife> life)
    : framebuffer_(framebuffer), texture_(texture), width_(width), height_(height), life_(std::move(life)) {
  life_->objects.insert(this);
}

GlesRenderTarget::~GlesRenderTarget() {
  life_->objects.erase(this);
  if (!life_->alive) return;
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) glDeleteTextures(1, &texture_);
}

// Expects `framebuffer` to come in as 0, so that a refusal leaves both names 0 at either exit.
// Once it has made a framebuffer it leaves 0 bound, so callers must bind their own again.
bool GlesRenderTarget::make(int width, int height, GLuint& framebuffer, GLuint& texture) {
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  texture = createGlTexture(width, height, nullptr, GL_LINEAR);
  if (!texture) {
    engine::logLine("renderer: cannot create an offscreen target of " + size);
    return false;
  }
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  const GLenum e = glGetError();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status == GL_FRAMEBUFFER_COMPLETE && e == GL_NO_ERROR) return true;
  engine::logLine("renderer: cannot create an offscreen target of " + size + " (status " + std::to_string(status) +
                  ", GL error " + std::to_string(e) + ")");
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &texture);
  framebuffer = texture = 0;
  return false;
}

// The size is kept, because remakeGl builds the target again from it; the pixels do not come back.
void GlesRenderTarget::forgetGl() { framebuffer_ = texture_ = 0; }

// Without names (GL refused) the target draws nothing and nothing is drawn into it.
void GlesRenderTarget::remakeGl() {
  make(width_, height_, framebuffer_, texture_);
  // Must match the filter make gives the new texture, as filterState stands for what is set on it.
  filter_ = GL_LINEAR;
}

// The atlas is built from life_, so life_ has to be declared before atlas_ in the class.
GlesRenderer::GlesRenderer() : life_(std::make_shared<GlesContextLife>()), atlas_(std::make_shared<GlesAtlas>(life_)) {
  vertices_.reserve(4 * 1024);
}

// Needs a current GL context. When init fails half-way, the destructor of `r` deletes what had
// been made by then.
std::unique_ptr<GlesRenderer> GlesRenderer::create(std::string* error) {
  std::unique_ptr<GlesRenderer> r(new GlesRenderer());
  std::string why;
  if (!r->init(&why)) {
    engine::logLine("renderer: " + why);
    if (error) *error = why;
    return nullptr;
  }
  return r;
}

bool GlesRenderer::init(std::string* error) {
  if (!glGetString(GL_VERSION)) {
    *error = "no GL context is current";
    // Keeps the destructor from calling GL without a context.
    life_->alive = false;
    return false;
  }
  return makeGlObjects(error);
}

// Used both at the start and on a restored context. On false some objects may exist already, and
// the caller clears them through deleteGlObjects. `error` must not be null, since failures write
// to it directly.
bool GlesRenderer::makeGlObjects(std::string* error) {
  GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader, error);
  // Skipped when the vertex shader failed, so that `error` keeps the first message.
  GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, kFragmentShader, error) : 0;
  if (!fs) {
    if (vs) glDeleteShader(vs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glBindAttribLocation(program_, kPosition, "a_position");
  glBindAttribLocation(program_, kTexcoord, "a_texcoord");
  glBindAttribLocation(program_, kColor, "a_color");
  glLinkProgram(program_);
  // Attached shaders are only marked for deletion here; they go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint linked = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    char log[512] = {};
    glGetProgramInfoLog(program_, sizeof log - 1, nullptr, log);
    *error = std::string("shader program does not link: ") + log;
    return false;
  }
  glUseProgram(program_);
  // The sampler reads texture unit 0, the unit made active at the end of this set-up.
  glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);
  positionScale_ = glGetUniformLocation(program_, "u_scale");

  // Every draw call is quads except the radial sweep's fan: one index list
  // of quads, made once.
  std::vector<GLushort> indices;
  indices.reserve(kMaxQuads * 6);
  // Each quad is two triangles sharing the edge from its first to its third corner: quad 1 gives
  // 4, 5, 6 and 4, 6, 7. Corners must therefore be passed in order around the quad.
  for (size_t q = 0; q < kMaxQuads; ++q)
    for (size_t i : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<GLushort>(q * 4 + i));
  glGenBuffers(1, &indexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)), indices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &vertexBuffer_);

  // Filled rectangles are quads of one white texel.
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = createGlTexture(1, 1, white, GL_NEAREST);
  whiteFilter_ = GL_NEAREST;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);

  if (const GLenum e = glGetError(); e != GL_NO_ERROR || !white_) {
    *error = "GL error " + std::to_string(e) + " while setting up";
    return false;
  }
  // The state every draw shares is set once: nothing else draws on this
  // context (each call costs a browser's WebGL a round of checks).
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glEnableVertexAttribArray(kPosition);
  glEnableVertexAttribArray(kTexcoord);
  glEnableVertexAttribArray(kColor);
  // Each pointer records the buffer bound to GL_ARRAY_BUFFER at this moment, so vertexBuffer_ has
  // to be bound first. flush refills that same buffer, which keeps the pointers good.
  glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, x)));
  glVertexAttribPointer(kTexcoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, u)));
  // GL_TRUE maps the bytes 0 to 255 onto 0 to 1, the range the shader multiplies with.
  glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, r)));
  // Stays bound, as the null that flush passes to glDrawElements means offset 0 in this buffer.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glActiveTexture(GL_TEXTURE0);
  // The remembered state must not carry over from an earlier context. No blend mode counts as set,
  // and a scale of 0 never equals a real one (2 / width), so the first flush sets both.
  blendSet_ = std::nullopt;
  scaleSet_ = {0, 0};
  // On a first start this selects the window. During contextRestored life_ is not alive yet, so
  // the call returns early and contextRestored binds for itself.
  bindFramebuffer(nullptr);
  return true;
}

// Works on a half-made set, and a second call does nothing because the names are zeroed.
void GlesRenderer::deleteGlObjects() {
  if (program_) glDeleteProgram(program_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
  if (white_) glDeleteTextures(1, &white_);
  program_ = vertexBuffer_ = indexBuffer_ = white_ = 0;
}

GlesRenderer::~GlesRenderer() {
  if (life_->alive) deleteGlObjects();
  // Textures and targets still held elsewhere go with the context itself.
  life_->alive = false;
}

// Names are dropped, not deleted, since the context that owned them is gone. Waiting vertices go
// too, as they refer to its textures. frameTarget_ stays set, for contextRestored to bind again.
void GlesRenderer::contextLost() {
  life_->alive = false;
  shownKnown_ = limited_ = false;  // whatever was shown is gone with the context
  vertices_.clear();
  program_ = vertexBuffer_ = indexBuffer_ = white_ = 0;
  run_ = Run{};
  for (GlesContextObject* o : life_->objects) o->forgetGl();
}

// The new context must be current before the call. It does nothing when the old one was never
// reported lost.
bool GlesRenderer::contextRestored(std::string* error) {
  if (life_->alive) return true;
  std::string why = "no GL context is current";
  if (!glGetString(GL_VERSION) || !makeGlObjects(&why)) {
    engine::logLine("renderer: cannot start again on the new context: " + why);
    if (error) *error = why;
    // Clears a half-made set so that a later try starts from nothing; life_ stays not alive, and
    // drawing goes on doing nothing.
    deleteGlObjects();
    return false;
  }
  // Has to come before bindFramebuffer below, which returns early while this is false.
  life_->alive = true;
  for (GlesContextObject* o : life_->objects) o->remakeGl();
  run_ = Run{};
  // Comes after the loop: only then has the frame target its new name, and making targets leaves
  // framebuffer 0 bound. It also sets the viewport and scissor, which the new context does not
  // have yet.
  bindFramebuffer(frameTarget_);
  return true;
}

void GlesRenderer::setOptions(Options options) {
  flush();
  options_ = options;
}

// A side equal to the limit passes: with a limit of 4096, 4096 fits and 4097 is logged and
// refused.
bool GlesRenderer::fitsGpu(const std::string& name, long side) const {
  if (side <= maxTextureSize_) return true;
  engine::logLine("renderer: the picture \"" + name + "\" is larger than the GPU takes (" +
                  std::to_string(maxTextureSize_) + " pixels a side)");
  return false;
}

std::shared_ptr<GlesTexture> GlesRenderer::upload(const std::string& name, const RgbaImage& image, int density,
                                                  GlesTexture::Decoder again, bool shared) const {
  if (!fitsGpu(name, std::max(image.width, image.height))) return nullptr;
  return GlesTexture::fromImage(name, image, life_, density, std::move(again), shared ? pages() : nullptr);
}

std::shared_ptr<GlesTexture> GlesRenderer::deferred(const std::string& name, int width, int height,
                                                    GlesTexture::Decoder decode, int density) const {
  // The check is in texels: 1500x800 at density 2 counts as 3000 a side. A density below 1 counts
  // as 1.
  if (!fitsGpu(name, long(std::max(width, height)) * std::max(1, density))) return nullptr;
  return GlesTexture::deferred(name, width, height, std::move(decode), life_, density, pages());
}

// Pages only where the driver takes them (a GLES2 GPU may take less than 2048 a side).
std::shared_ptr<GlesAtlas> GlesRenderer::pages() const {
  return useAtlas_ && maxTextureSize_ >= engine::AtlasRules::kPageSize ? atlas_ : nullptr;
}

void GlesRenderer::setWindowSize(int width, int height) {
  flush();
  // At least 1, because flush divides by the bound size.
  windowWidth_ = std::max(width, 1);
  windowHeight_ = std::max(height, 1);
  // With a frame target set, the new size waits until the window is bound again.
  if (!frameTarget_) bindFramebuffer(nullptr);
}

void GlesRenderer::bindFramebuffer(engine::RenderTarget* target) {
  // First of all, as the waiting vertices are meant for the old framebuffer and are scaled by its
  // size.
  flush();
  if (!life_->alive) return;
  GlesRenderTarget* t = glesTarget(target);
  boundFramebuffer_ = t ? t->framebuffer() : 0;
  glBindFramebuffer(GL_FRAMEBUFFER, boundFramebuffer_);
  boundWidth_ = t ? t->width() : windowWidth_;
  boundHeight_ = t ? t->height() : windowHeight_;
  glViewport(0, 0, boundWidth_, boundHeight_);
  applyScissor();
}

// Everything is clipped to the design area, so the borders of the show-all
// fit stay black whatever reaches beyond the design size.
void GlesRenderer::applyScissor() {
  if (!hasViewport_) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  // clear and draw take their design area from the same expression, so all three cut at the same
  // pixels.
  const engine::PixelRect clip = engine::PlanView{viewport_, design_, true}.clip();
  glEnable(GL_SCISSOR_TEST);
  // GL counts rows from the bottom.
  glScissor(clip.x, boundHeight_ - clip.y - clip.height, std::max(clip.width, 0), std::max(clip.height, 0));
}

void GlesRenderer::setViewport(const engine::Rect& pixelRect, engine::Size designSize) {
  flush();
  viewport_ = pixelRect;
  design_ = designSize;
  // Written as a negation so that NaN becomes 1 too, like zero and negative sizes.
  if (!(design_.width > 0)) design_.width = 1;
  if (!(design_.height > 0)) design_.height = 1;
  hasViewport_ = true;
  // Without a context the values are only stored; bindFramebuffer applies them once there is one.
  if (life_->alive) applyScissor();
}

// Black over the whole target, then the colour over the design area.
void GlesRenderer::clear(engine::Color4B color) {
  flush();
  if (!life_->alive) return;
  if (limited_) {
    // Each area as the whole clear would leave it.
    const engine::PixelRect design =
        hasViewport_ ? engine::PlanView{viewport_, design_, true}.clip() : engine::PixelRect{};
    // Pixels outside these areas are kept from the last frame, so both clears stay under a
    // scissor.
    for (const engine::PixelRect& a : areas_) {
      scissorTo(a);
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      const engine::PixelRect inside = engine::intersection(a, design);
      // The area is black already, so a black colour needs no second clear.
      if (inside.empty() || !(color.r || color.g || color.b)) continue;
      scissorTo(inside);
      glClearColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    applyScissor();
    return;
  }
  // The scissor limits glClear as well, so the borders turn black only with it off. The colour's
  // own alpha is not used: both clears write alpha 1.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  applyScissor();
  if (hasViewport_ && (color.r || color.g || color.b)) {
    glClearColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);  // inside the scissor only
  }
}

void GlesRenderer::setRun(const Run& run) {
  // runFan_ can still be set here, since flush returns early on a fan without vertices; quads must
  // not join such a run.
  if (run == run_ && !runFan_) return;
  // Before run_ changes, because flush draws the waiting vertices with run_.
  flush();
  run_ = run;
  runFan_ = false;
}

void GlesRenderer::addQuad(const engine::Vec2 corners[4], const engine::Vec2 uv[4], engine::Color4B color) {
  // Keeps a batch within the index list. run_ is unchanged, so the quads that follow simply start
  // another draw call in the same state.
  if (vertices_.size() + 4 > kMaxQuads * 4) flush();
  for (int i = 0; i < 4; ++i)
    vertices_.push_back(Vertex{corners[i].x, corners[i].y, uv[i].x, uv[i].y, color.r, color.g, color.b, color.a});
}

void GlesRenderer::flush() {
  if (vertices_.empty()) return;
  if (!life_->alive) {
    vertices_.clear();
    return;
  }
  // Maps pixels to clip space together with the shader's offset: at 800x600 the factors are 0.0025
  // and -0.00333, so pixel (400, 150) lands at (0, 0.5). The minus turns y upwards.
  const std::array<float, 2> scale{2.0f / float(boundWidth_), -2.0f / float(boundHeight_)};
  if (scale != scaleSet_) {
    glUniform2f(positionScale_, scale[0], scale[1]);
    scaleSet_ = scale;
  }
  // Uploads bind textures of their own: the run's is bound every time.
  if (run_.filterState) {
    setTextureFilter(run_.texture, *run_.filterState, run_.filter);
  } else {
    glBindTexture(GL_TEXTURE_2D, run_.texture);
  }
  if (run_.blend != blendSet_) {
    if (run_.blend == Blend::Opaque) {
      glDisable(GL_BLEND);
    } else {
      // Going between Normal and Additive changes only the blend function; blending is switched on
      // just after Opaque or when nothing is known yet.
      if (!blendSet_ || *blendSet_ == Blend::Opaque) glEnable(GL_BLEND);
      if (run_.blend == Blend::Normal) {
        // The source is premultiplied, so it is added as it is: 0.5 at alpha 0.5 over 0.8 gives
        // 0.5 + 0.8 * 0.5 = 0.9.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      } else {
        // The premultiplied colour is added; the target's alpha stays.
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
      }
    }
    blendSet_ = run_.blend;
  }
  // Replaces the buffer's whole store, so the driver need not wait for earlier draws that still
  // read the old one.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  if (runFan_) {
    glDrawArrays(GL_TRIANGLE_FAN, 0, GLsizei(vertices_.size()));
  } else {
    // Four vertices become six indices: 12 vertices are 3 quads and 18 indices.
    glDrawElements(GL_TRIANGLES, GLsizei(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
  }
  ++stats_.drawCalls;
  vertices_.clear();
  runFan_ = false;
}

void GlesRenderer::draw(const engine::DrawList& list) {
  if (!life_->alive) return;
  if (!limited_) return drawPlanned(list, nullptr);
  // Each area drawn afresh under its own scissor; they do not touch, so no
  // pixel is painted twice.
  const engine::PixelRect design = hasViewport_ ? engine::PlanView{viewport_, design_, true}.clip()
                                                : engine::PixelRect{0, 0, boundWidth_, boundHeight_};
  for (const engine::PixelRect& a : areas_) {
    const engine::PixelRect clip = engine::intersection(a, design);
    if (clip.empty()) continue;
    // The scissor may change here because drawPlanned ends with a flush: no quad of one area is
    // left to be drawn under the next one's.
    scissorTo(clip);
    drawPlanned(list, &clip);
  }
  applyScissor();
}

bool GlesRenderer::redrawsParts() const {
  // A frame target's texture keeps its pixels between frames; the window counts only when
  // windowKeepsPixels_ says so.
  return partsAllowed_ && !(options_ == engine::PlanOptions::plain()) && (frameTarget_ || windowKeepsPixels_);
}

void GlesRenderer::limitTo(const std::vector<engine::PixelRect>& areas) {
  // Only over the frame last presented on the same framebuffer, of the same
  // size: anything else (another target, a first frame, a resize) is drawn whole.
  const engine::PixelRect frame{0, 0, boundWidth_, boundHeight_};
  // Returning here leaves limited_ as it was, so a frame with no limit set is drawn whole.
  if (!redrawsParts() || !life_->alive || !shownKnown_ || shownOn_ != frameTarget_ || shownSize_ != frame) return;
  flush();
  // The areas passed in must not overlap, or translucent quads would blend twice where they do.
  // When every area is cut away, the list stays empty and clear and draw touch nothing.
  areas_.clear();
  for (const engine::PixelRect& a : areas)
    if (const engine::PixelRect cut = engine::intersection(a, frame); !cut.empty()) areas_.push_back(cut);
  limited_ = true;
}

// The rectangle must not be empty, which the callers check: GL refuses a negative width or height.
void GlesRenderer::scissorTo(const engine::PixelRect& r) {
  flush();
  glEnable(GL_SCISSOR_TEST);
  // In a target 600 high, a rectangle at y 20 and 500 high starts at GL row 80.
  glScissor(r.x, boundHeight_ - r.y - r.height, r.width, r.height);  // GL counts rows from the bottom
}

void GlesRenderer::drawPlanned(const engine::DrawList& list, const engine::PixelRect* within) {
  // A copy, not a reference: the planner's counts run on from plan to plan, and the statistics
  // take only the difference this one makes.
  const engine::PlanCounts before = planner_.counts();
  planner_.plan(
      list, {viewport_, design_, hasViewport_}, options_,
      [](const engine::Texture& t) {
        const GlesTexture* texture = glesTextureOf(&t);
        // Pictures on one atlas page share its texture (the plan batches them together).
        return texture && texture->handle()
                   ? engine::PictureTexels{texture->texelWidth(), texture->texelHeight(), texture->page()}
                   : engine::PictureTexels{};
      },
      planned_, within);
  const engine::PlanCounts& after = planner_.counts();
  stats_.opaqueQuads += after.opaque - before.opaque;
  stats_.nearestQuads += after.nearest - before.nearest;
  stats_.trimmedQuads += after.trimmed - before.trimmed;
  for (const engine::PlannedQuad& p : planned_) {
    Run run;
    run.blend = p.blend == engine::PlanBlend::Opaque     ? Blend::Opaque
                : p.blend == engine::PlanBlend::Additive ? Blend::Additive
                                                         : Blend::Normal;
    const engine::Vec2* uv = p.uv;
    // Lives for one turn of the loop only, which is enough because addQuad copies the coordinates.
    engine::Vec2 onPage[4];
    if (const GlesTexture* texture = p.texture ? glesTextureOf(p.texture) : nullptr) {
      run.texture = texture->handle();
      run.filterState = &texture->filterState();
      run.filter = engine::AtlasRules::samplesNearest(p.nearest, texture->onPage()) ? GL_NEAREST : GL_LINEAR;
      if (texture->onPage()) {
        for (int i = 0; i < 4; ++i) onPage[i] = texture->pagePlace().pageUv(p.uv[i]);
        uv = onPage;
      }
    } else {
      run.texture = white_;  // a filled rectangle
      run.filter = GL_NEAREST;
      run.filterState = &whiteFilter_;
    }
    // Goes before addQuad, so that quads of another run are sent first. The planned order is kept,
    // and only neighbours with equal runs share a draw call.
    setRun(run);
    addQuad(p.corners, uv, p.color);
  }
  // Leaves no quad waiting, so the filterState pointer in run_ is not followed after its texture
  // may have been released.
  flush();
}

std::unique_ptr<engine::RenderTarget> GlesRenderer::createTarget(int width, int height) {
  flush();
  if (!life_->alive) return nullptr;
  // The target can come out smaller than asked: with a limit of 4096, 0x5000 becomes 1x4096. The
  // inner max keeps the upper bound from falling below 1, which clamp requires.
  width = std::clamp(width, 1, std::max(maxTextureSize_, 1));
  height = std::clamp(height, 1, std::max(maxTextureSize_, 1));
  GLuint framebuffer = 0, texture = 0;
  const bool made = GlesRenderTarget::make(width, height, framebuffer, texture);
  // Done before the result is looked at, since a failed make may have changed the binding too.
  glBindFramebuffer(GL_FRAMEBUFFER, boundFramebuffer_);  // back to the one set last
  if (!made) return nullptr;
  return std::make_unique<GlesRenderTarget>(framebuffer, texture, width, height, life_);
}

// Null means the frame target when one is set, and the window otherwise.
void GlesRenderer::setTarget(engine::RenderTarget* target) { bindFramebuffer(target ? target : frameTarget_); }

void GlesRenderer::setFrameTarget(engine::RenderTarget* target) {
  // The areas were checked against the frame target set until now, so they do not hold for
  // another.
  limited_ = false;
  // Only a plain pointer is kept: the target must stay alive until another one, or null, is set.
  frameTarget_ = target;
  bindFramebuffer(frameTarget_);
}

GlesRenderer::Run GlesRenderer::targetRun(GlesRenderTarget* target, GLint filter) const {
  Run run;
  run.texture = target->texture();
  run.blend = Blend::Normal;
  // The caller's filter is a wish; with nearestAtOneToOne off, targets are always sampled
  // linearly.
  run.filter = options_.nearestAtOneToOne ? filter : GL_LINEAR;
  run.filterState = &target->filterState();
  return run;
}

// A target's texture holds its rows from the bottom: pixel row y is at v = 1 - y / height.
void GlesRenderer::drawTargetRegion(GlesRenderTarget* target, float x, float w, float dy, uint8_t opacity) {
  const float tw = float(target->width()), th = float(target->height());
  // With a dy of 2.5, pixel centres fall between the texel rows, so the strip is smoothed instead.
  setRun(targetRun(target, whole(x) && whole(dy) ? GL_NEAREST : GL_LINEAR));
  const engine::Vec2 corners[4] = {{x, dy + th}, {x + w, dy + th}, {x + w, dy}, {x, dy}};
  // The strip keeps its own columns and only moves by dy: x 200 and width 100 of an 800 wide
  // target read u from 0.25 to 0.375.
  const float u0 = x / tw, u1 = (x + w) / tw;
  const engine::Vec2 uv[4] = {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}};
  addQuad(corners, uv, {255, 255, 255, opacity});
}

void GlesRenderer::drawTarget(engine::RenderTarget* target, uint8_t opacity) {
  GlesRenderTarget* t = glesTarget(target);
  if (!t || opacity == 0 || !life_->alive) return;
  drawTargetRegion(t, 0, float(t->width()), 0, opacity);
  // Sent at once, so the caller may release the target after the call.
  flush();
}

void GlesRenderer::drawTargetRadial(engine::RenderTarget* target, float progress) {
  GlesRenderTarget* t = glesTarget(target);
  // The negated test turns away NaN along with zero and negative progress.
  if (!t || !(progress > 0.0f) || !life_->alive) return;
  if (progress >= 1.0f) return drawTarget(target, 255);
  const float tw = float(t->width()), th = float(t->height());
  // The sector is centred on the design area and cut by the target's edges.
  const engine::Vec2 centre = hasViewport_ ? engine::Vec2{viewport_.origin.x + viewport_.size.width / 2,
                                                          viewport_.origin.y + viewport_.size.height / 2}
                                           : engine::Vec2{tw / 2, th / 2};
  const std::vector<engine::Vec2> fan = engine::radialSweepFan({tw, th}, centre, progress);

  // run_ is set directly below, without setRun, so quads of the old run have to be sent first.
  flush();
  run_ = targetRun(t, GL_NEAREST);  // drawn where it lies: one texel a pixel
  runFan_ = true;
  auto vertex = [&](engine::Vec2 p) {
    vertices_.push_back(Vertex{p.x, p.y, p.x / tw, 1.0f - p.y / th, 255, 255, 255, 255});
  };
  for (engine::Vec2 p : fan) vertex(p);
  // Sent on its own, because a fan is drawn without the index list and nothing may be added to it.
  flush();
}

void GlesRenderer::drawTargetColumns(engine::RenderTarget* target, int columns, float offset) {
  GlesRenderTarget* t = glesTarget(target);
  if (!t || !life_->alive) return;
  const engine::Rect area = hasViewport_ ? viewport_ : engine::Rect(0, 0, float(t->width()), float(t->height()));
  // Strips lying next to each other with equal filters share a run, so all of them can go in one
  // draw call.
  for (const engine::ColumnStrip& c : engine::splitColumns(area, columns, offset))
    drawTargetRegion(t, c.x, c.width, c.dy, 255);
  flush();
}

void GlesRenderer::showTarget(engine::RenderTarget* target) {
  GlesRenderTarget* t = glesTarget(target);
  if (!t || !life_->alive) return;
  // The window stays bound afterwards; setTarget(nullptr) goes back to the frame target.
  bindFramebuffer(nullptr);
  // Only after bindFramebuffer, which switches the scissor on again when a viewport is set.
  glDisable(GL_SCISSOR_TEST);
  Run run = targetRun(t, GL_NEAREST);
  run.blend = Blend::Opaque;
  setRun(run);
  // The quad fills the window whatever the target's size: 400x300 in an 800x600 window is drawn at
  // two pixels a texel.
  const float w = float(boundWidth_), h = float(boundHeight_);
  const engine::Vec2 corners[4] = {{0, h}, {w, h}, {w, 0}, {0, 0}};
  const engine::Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  addQuad(corners, uv, {255, 255, 255, 255});
  // Before applyScissor, or the borders outside the design area would be cut from the picture.
  flush();
  applyScissor();
  if (presentHook_) presentHook_();
}

void GlesRenderer::present() {
  flush();
  // Ends the limit along with counting it, so the next frame is whole unless limitTo is called
  // again.
  if (std::exchange(limited_, false)) ++stats_.framesInParts;
  // These three are what limitTo compares the next frame with.
  shownKnown_ = life_->alive;
  shownOn_ = frameTarget_;
  shownSize_ = {0, 0, boundWidth_, boundHeight_};
  // With a frame target nothing has reached the window yet; showTarget calls the hook then.
  if (!frameTarget_ && presentHook_ && life_->alive) presentHook_();
}

// Reads the given target, else the frame target, else the window. The image comes back empty when
// there is no context, the target is of another kind or GL refuses.
RgbaImage GlesRenderer::readPixels(engine::RenderTarget* target) {
  flush();
  RgbaImage image;
  if (!life_->alive) return image;
  engine::RenderTarget* source = target ? target : frameTarget_;
  GlesRenderTarget* t = glesTarget(source);
  if (source && !t) return image;
  const int w = t ? t->width() : windowWidth_, h = t ? t->height() : windowHeight_;
  // Bound directly, not through bindFramebuffer, so the viewport, scissor and bound size stay
  // those of the current target.
  glBindFramebuffer(GL_FRAMEBUFFER, t ? t->framebuffer() : 0);
  std::vector<uint8_t> bottomUp(size_t(w) * size_t(h) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  while (glGetError() != GL_NO_ERROR) {
  }
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  const GLenum e = glGetError();
  // Ahead of the error check, so that a failed read also leaves the right framebuffer bound.
  glBindFramebuffer(GL_FRAMEBUFFER, boundFramebuffer_);
  if (e != GL_NO_ERROR) {
    engine::logLine("renderer: cannot read pixels (GL error " + std::to_string(e) + ")");
    return image;
  }
  image.width = w;
  image.height = h;
  image.pixels.resize(bottomUp.size());
  const size_t row = size_t(w) * 4;
  // GL delivers the bottom row first: with 3 rows, row 0 of the image is copied from row 2.
  for (int y = 0; y < h; ++y)
    std::copy_n(bottomUp.begin() + long(size_t(h - 1 - y) * row), row, image.pixels.begin() + long(size_t(y) * row));
  return image;
}

}  // namespace platform
