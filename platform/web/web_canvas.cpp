/*
 * Opens a WebGL context on the canvas that a selector names and ties it to the life of one heap
 * object. That object's address is the user data of the browser's lost and restored callbacks,
 * which hand the event on to the functions stored by onContextLost and onContextRestored. Sizes
 * are not cached: width and height ask the canvas at each call.
 */
#include "platform/web/web_canvas.h"

namespace platform {

namespace {

class CanvasView : public engine::View {
 public:
  CanvasView(std::string name, const WebCanvas& canvas) : name_(std::move(name)), canvas_(canvas) {}
  std::string name() const override { return name_; }
  engine::Size frameSize() const override { return {float(canvas_.width()), float(canvas_.height())}; }

 private:
  std::string name_;
  // A reference, not a share of ownership: the canvas must outlive each view made from it.
  const WebCanvas& canvas_;
};

}  // namespace

std::unique_ptr<WebCanvas> WebCanvas::open(const std::string& selector, std::string* error, bool preserveBuffer) {
  std::unique_ptr<WebCanvas> c(new WebCanvas(selector));
  EmscriptenWebGLContextAttributes a;
  emscripten_webgl_init_context_attributes(&a);
  a.alpha = EM_FALSE;  // the picture is opaque: no blending with the page
  a.depth = EM_FALSE;
  a.stencil = EM_FALSE;
  a.antialias = EM_FALSE;
  a.premultipliedAlpha = EM_TRUE;
  // The canvas keeps its pixels between frames, so that a frame is drawn
  // only where it changed (the renderer's partial frames).
  a.preserveDrawingBuffer = preserveBuffer ? EM_TRUE : EM_FALSE;
  a.majorVersion = 1;
  c->context_ = emscripten_webgl_create_context(selector.c_str(), &a);
  // A handle of zero or less means that no context was made. Returning nullptr also destroys the
  // half-built object, whose destructor releases a context that was created but could not be made
  // current.
  if (c->context_ <= 0 || emscripten_webgl_make_context_current(c->context_) != EMSCRIPTEN_RESULT_SUCCESS) {
    if (error) *error = "this browser cannot draw WebGL on " + selector;
    return nullptr;
  }
  // The raw pointer stays valid after the return, because moving the unique_ptr leaves the object
  // where it is.
  emscripten_set_webglcontextlost_callback(selector.c_str(), c.get(), EM_FALSE,
                                           reinterpret_cast<em_webgl_context_callback>(&WebCanvas::contextLost));
  emscripten_set_webglcontextrestored_callback(
      selector.c_str(), c.get(), EM_FALSE, reinterpret_cast<em_webgl_context_callback>(&WebCanvas::contextRestored));
  return c;
}

WebCanvas::~WebCanvas() {
  // The callbacks hold a bare pointer to this object, so they are removed before it goes away.
  emscripten_set_webglcontextlost_callback(selector_.c_str(), nullptr, EM_FALSE, nullptr);
  emscripten_set_webglcontextrestored_callback(selector_.c_str(), nullptr, EM_FALSE, nullptr);
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

int WebCanvas::width() const {
  int w = 0, h = 0;
  emscripten_get_canvas_element_size(selector_.c_str(), &w, &h);
  return w;
}

int WebCanvas::height() const {
  int w = 0, h = 0;
  emscripten_get_canvas_element_size(selector_.c_str(), &w, &h);
  return h;
}

std::unique_ptr<engine::View> WebCanvas::makeView(const std::string& name) const {
  return std::make_unique<CanvasView>(name, *this);
}

void WebCanvas::onContextLost(std::function<void()> lost) { lost_ = std::move(lost); }
void WebCanvas::onContextRestored(std::function<void()> restored) { restored_ = std::move(restored); }

// EM_TRUE has the event's default prevented: without that the browser
// never gives the context back.
EM_BOOL WebCanvas::contextLost(int, const void*, void* selfPtr) {
  auto* self = static_cast<WebCanvas*>(selfPtr);
  if (self->lost_) self->lost_();
  return EM_TRUE;
}

EM_BOOL WebCanvas::contextRestored(int, const void*, void* selfPtr) {
  auto* self = static_cast<WebCanvas*>(selfPtr);
  // Comes before the restored function, which may create GL objects and needs a current context
  // for that.
  emscripten_webgl_make_context_current(self->context_);
  if (self->restored_) self->restored_();
  return EM_TRUE;
}

}  // namespace platform
