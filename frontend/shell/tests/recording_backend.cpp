/*
 * Implements a windowing and drawing backend that keeps everything in memory so tests can drive it
 * and inspect it. Windows and menus live in maps keyed by ids handed out from 1 upwards, and most
 * calls act on a current window or current menu. Events are delivered by making a live window
 * current and calling the callback stored on it, and drawing calls append shapes to the current
 * window's frame. A call on a missing or dead window or menu adds to faults_ instead of throwing;
 * DisplayPending throws only when redraws never settle.
 */
#include "recording_backend.h"

#include <stdexcept>
#include <utility>

#include "helvetica12.h"

namespace shell {

namespace {
// Returned by the lookups for an unknown id, so callers get a reference to a default-constructed
// record rather than nothing.
const RecordingBackend::Window kNoSuchWindow{};
const RecordingBackend::Menu kNoSuchMenu{};
}  // namespace

// ---- inspection

const RecordingBackend::Window& RecordingBackend::window(int id) const {
  const auto it = windows_.find(id);
  return it == windows_.end() ? kNoSuchWindow : it->second;
}

bool RecordingBackend::alive(int id) const {
  const auto it = windows_.find(id);
  return it != windows_.end() && it->second.alive;
}

std::vector<int> RecordingBackend::LiveWindows() const {
  std::vector<int> ids;
  for (const auto& [id, w] : windows_)
    if (w.alive) ids.push_back(id);
  return ids;
}

const RecordingBackend::Menu& RecordingBackend::menu(int id) const {
  const auto it = menus_.find(id);
  return it == menus_.end() ? kNoSuchMenu : it->second;
}

// Collects the text of each Text shape in the window's current frame, in drawing order.
std::vector<std::string> RecordingBackend::Texts(int id) const {
  std::vector<std::string> texts;
  for (const Shape& s : window(id).frame)
    if (s.kind == Shape::Kind::Text) texts.push_back(s.text);
  return texts;
}

std::vector<RecordingBackend::Shape> RecordingBackend::Shapes(int id, Shape::Kind kind, Colour colour) const {
  std::vector<Shape> found;
  for (const Shape& s : window(id).frame)
    if (s.kind == kind && s.colour == colour) found.push_back(s);
  return found;
}

// ---- events

template <class F>
void RecordingBackend::Deliver(int id, F&& call) {
  // Delivery to a missing or dead window is counted as a fault by Live and dropped; otherwise the
  // window becomes current before its callback runs, so drawing inside the callback lands in that
  // window.
  Window* w = Live(id);
  if (w == nullptr) return;
  current_ = id;
  std::forward<F>(call)(*w);
}

void RecordingBackend::Display(int id) {
  Deliver(id, [](Window& w) {
    // The flag is cleared before the callback runs, so a redraw that the callback itself posts
    // stays pending.
    w.redisplay = false;
    if (w.display != nullptr) w.display();
  });
}

void RecordingBackend::DisplayPending() {
  // Each round draws the first live window found wanting a redraw and stops once none does. After
  // 100 rounds it takes the redraws to be re-posting each other and throws.
  for (int rounds = 0; rounds < 100; ++rounds) {
    int next = 0;
    for (const auto& [id, w] : windows_) {
      if (w.alive && w.redisplay) {
        next = id;
        break;
      }
    }
    if (next == 0) return;
    Display(next);
  }
  throw std::logic_error("redraws keep asking for more redraws");
}

void RecordingBackend::Reshape(int id) {
  Deliver(id, [](Window& w) {
    if (w.reshape != nullptr) w.reshape(w.width, w.height);
  });
}

void RecordingBackend::Key(int id, unsigned char key) {
  Deliver(id, [key](Window& w) {
    if (w.keyboard != nullptr) w.keyboard(key, 1, 1);
  });
}

void RecordingBackend::Special(int id, int key) {
  Deliver(id, [key](Window& w) {
    if (w.special != nullptr) w.special(key, 1, 1);
  });
}

void RecordingBackend::Mouse(int id, int button, int state, int x, int y) {
  Deliver(id, [=](Window& w) {
    if (w.mouse != nullptr) w.mouse(button, state, x, y);
  });
}

void RecordingBackend::Click(int id, int x, int y) {
  Mouse(id, kLeftButton, kButtonDown, x, y);
  // The button-up is sent only if the window survived the button-down, since delivering to a dead
  // window would count a fault.
  if (alive(id)) Mouse(id, kLeftButton, kButtonUp, x, y);
}

void RecordingBackend::Entry(int id, int state) {
  Deliver(id, [state](Window& w) {
    if (w.entry != nullptr) w.entry(state);
  });
}

void RecordingBackend::CloseByWindowManager(int id) {
  Window* w = Live(id);
  if (w == nullptr) return;
  // Children are killed first without their close callbacks; only the window itself gets its close
  // callback, run while it is current.
  for (auto& [child, cw] : windows_)
    if (cw.alive && cw.parent == id) Kill(child);
  const int was = current_;
  current_ = id;
  if (CloseCallback close = windows_[id].close; close != nullptr) close();
  Kill(id);
  // Current returns to the window that was current before, if it still lives; otherwise to
  // whatever the close callback made current, if alive, else 0.
  current_ = alive(was) ? was : (alive(current_) ? current_ : 0);
}

void RecordingBackend::ChooseMenuEntry(int menu, int value) {
  const auto it = menus_.find(menu);
  // An unknown menu, or one without a callback, counts a fault and nothing is chosen.
  if (it == menus_.end() || it->second.callback == nullptr) {
    ++faults_;
    return;
  }
  it->second.callback(value);
}

// ---- windows

void RecordingBackend::Init(int&, char**) { log_.emplace_back("Init"); }

// Size and position are kept for the next top-level window; sub-windows take theirs from
// CreateSubWindow's arguments.
void RecordingBackend::InitWindowSize(int width, int height) {
  nextWidth_ = width;
  nextHeight_ = height;
}

void RecordingBackend::InitWindowPosition(int x, int y) {
  nextX_ = x;
  nextY_ = y;
}

int RecordingBackend::NewWindow(int parent, int x, int y, int width, int height) {
  // Ids are the map size plus one, which stays unique because Kill only marks windows dead and
  // never erases them.
  const int id = static_cast<int>(windows_.size()) + 1;
  Window& w = windows_[id];
  w.id = id;
  w.parent = parent;
  w.x = x;
  w.y = y;
  w.width = width;
  w.height = height;
  // A new window starts out wanting a redraw and becomes current.
  w.redisplay = true;
  current_ = id;
  return id;
}

int RecordingBackend::CreateWindow(std::string_view title) {
  const int id = NewWindow(0, nextX_, nextY_, nextWidth_, nextHeight_);
  windows_[id].title = std::string(title);
  windows_[id].displayMode = displayMode_;
  log_.push_back("CreateWindow " + std::to_string(id));
  return id;
}

int RecordingBackend::CreateSubWindow(int parent, int x, int y, int width, int height) {
  // A sub-window of a missing or dead parent is not made: 0 is returned and Live counts a fault.
  if (Live(parent) == nullptr) return 0;
  const int id = NewWindow(parent, x, y, width, height);
  log_.push_back("CreateSubWindow " + std::to_string(id) + " in " + std::to_string(parent));
  return id;
}

// Marks the window and all its descendants dead, recursively; an already dead window ends the
// recursion. Dead windows stay in the map, so their last frames can still be inspected through
// window.
void RecordingBackend::Kill(int id) {
  Window& w = windows_[id];
  if (!w.alive) return;
  w.alive = false;
  for (auto& [child, cw] : windows_)
    if (cw.parent == id) Kill(child);
  if (current_ == id) current_ = 0;
}

void RecordingBackend::DestroyWindow(int id) {
  if (Live(id) == nullptr) return;
  log_.push_back("DestroyWindow " + std::to_string(id));
  Kill(id);
}

// Each lookup made to act on a window goes through here, so each call on a missing or dead window
// adds one to faults_.
RecordingBackend::Window* RecordingBackend::Live(int id) {
  const auto it = windows_.find(id);
  if (it == windows_.end() || !it->second.alive) {
    ++faults_;
    return nullptr;
  }
  return &it->second;
}

RecordingBackend::Window* RecordingBackend::Current() { return Live(current_); }

void RecordingBackend::SetWindow(int id) {
  if (Live(id) != nullptr) current_ = id;
}

int RecordingBackend::WindowWidth() {
  const Window* w = Current();
  return w != nullptr ? w->width : 0;
}

int RecordingBackend::WindowHeight() {
  const Window* w = Current();
  return w != nullptr ? w->height : 0;
}

void RecordingBackend::PostRedisplay() { SetMember(&Window::redisplay, true); }
void RecordingBackend::SetCursor(int shape) { SetMember(&Window::cursor, shape); }
void RecordingBackend::DisplayFunc(DisplayCallback f) { SetMember(&Window::display, f); }
void RecordingBackend::ReshapeFunc(ReshapeCallback f) { SetMember(&Window::reshape, f); }
void RecordingBackend::KeyboardFunc(KeyboardCallback f) { SetMember(&Window::keyboard, f); }
void RecordingBackend::SpecialFunc(SpecialCallback f) { SetMember(&Window::special, f); }
void RecordingBackend::MouseFunc(MouseCallback f) { SetMember(&Window::mouse, f); }
void RecordingBackend::EntryFunc(EntryCallback f) { SetMember(&Window::entry, f); }
void RecordingBackend::CloseFunc(CloseCallback f) { SetMember(&Window::close, f); }

// ---- menus

int RecordingBackend::CreateMenu(MenuCallback f) {
  // Menu ids are handed out like window ids, and the new menu becomes current, so AddMenuEntry and
  // AddSubMenu fill it.
  const int id = static_cast<int>(menus_.size()) + 1;
  menus_[id].callback = f;
  currentMenu_ = id;
  log_.push_back("CreateMenu " + std::to_string(id));
  return id;
}

void RecordingBackend::AddMenuEntry(std::string_view label, int value) {
  const auto it = menus_.find(currentMenu_);
  if (it == menus_.end()) {
    ++faults_;
    return;
  }
  it->second.entries.emplace_back(std::string(label), value);
}

void RecordingBackend::AddSubMenu(std::string_view label, int menu) {
  const auto it = menus_.find(currentMenu_);
  if (it == menus_.end() || !menus_.contains(menu)) {
    ++faults_;
    return;
  }
  // A submenu is recorded as an entry whose value is the negated menu id, for example submenu 3 as
  // -3.
  it->second.entries.emplace_back(std::string(label), -menu);
}

void RecordingBackend::AttachMenu(int button) {
  Window* w = Current();
  // Only the left button can carry a menu here; any other button, no current window or no current
  // menu counts as a fault.
  if (w == nullptr || button != kLeftButton || !menus_.contains(currentMenu_)) {
    ++faults_;
    return;
  }
  w->menu = currentMenu_;
}

void RecordingBackend::SetMenu(int menu) {
  if (!menus_.contains(menu)) {
    ++faults_;
    return;
  }
  currentMenu_ = menu;
}

void RecordingBackend::DetachMenu(int button) {
  Window* w = Current();
  if (w == nullptr || button != kLeftButton) {
    ++faults_;
    return;
  }
  w->menu = 0;
}

// ---- drawing

int RecordingBackend::BitmapWidth(unsigned char c) { return Helvetica12Width(c); }

void RecordingBackend::Draw(Shape shape) {
  if (Window* w = Current()) w->frame.push_back(std::move(shape));
}

void RecordingBackend::BitmapCharacter(unsigned char c) {
  Window* w = Current();
  if (w == nullptr) return;
  // Consecutive characters join one Text shape. A new shape starts after a raster move, a clear, a
  // Begin or a rectangle, or when something else was drawn last. The shape takes the raster
  // position and the colour in force at the last RasterPos2f.
  if (!textOpen_ || w->frame.empty() || w->frame.back().kind != Shape::Kind::Text) {
    Shape text{Shape::Kind::Text, rasterColour_, rasterX_, rasterY_, 0, 0, {}};
    w->frame.push_back(std::move(text));
    textOpen_ = true;
  }
  w->frame.back().text.push_back(static_cast<char>(c));
}

void RecordingBackend::ClearColor(float r, float g, float b, float a) {
  if (Window* w = Current()) {
    w->clear[0] = r;
    w->clear[1] = g;
    w->clear[2] = b;
    w->clear[3] = a;
  }
}

void RecordingBackend::Clear() {
  if (Window* w = Current()) w->frame.clear();
  textOpen_ = false;
}

void RecordingBackend::RasterPos2f(float x, float y) {
  rasterX_ = x;
  rasterY_ = y;
  // The colour is captured here, so a colour set after positioning does not change the text that
  // follows.
  rasterColour_ = colour_;
  textOpen_ = false;
}

void RecordingBackend::Begin(Primitive p) {
  inBegin_ = true;
  primitive_ = p;
  vertices_.clear();
  textOpen_ = false;
}

void RecordingBackend::Vertex2f(float x, float y) {
  if (!inBegin_) {
    ++faults_;
    return;
  }
  // Points are recorded one per vertex. Line vertices are buffered two floats each, and every
  // second vertex closes a Line from the one before, so four vertices give two lines. Other
  // primitives only buffer.
  if (primitive_ == Primitive::Points) {
    Draw({Shape::Kind::Point, colour_, x, y, x, y, {}});
    return;
  }
  vertices_.push_back(x);
  vertices_.push_back(y);
  const std::size_t n = vertices_.size();
  if (primitive_ == Primitive::Lines && n % 4 == 0)
    Draw({Shape::Kind::Line, colour_, vertices_[n - 4], vertices_[n - 3], x, y, {}});
}

void RecordingBackend::Rectf(float x1, float y1, float x2, float y2) {
  textOpen_ = false;
  Draw({Shape::Kind::Rect, colour_, x1, y1, x2, y2, {}});
}

}  // namespace shell
