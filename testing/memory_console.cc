/*
 * Screen calls go to a character grid, while keys come from a queue filled beforehand. Written
 * bytes go raw into the transcript and also through the grid, which tells when one was a bell. The
 * key calls share one order: the stopped state overrides the queue, then break markers at the
 * front are spent, then a key is looked at or taken.
 */
#include "testing/memory_console.h"

namespace con {

MemoryConsole::MemoryConsole() = default;

void MemoryConsole::clrscr() { grid_.clear_window(); }
void MemoryConsole::gotoxy(int x, int y) { grid_.gotoxy(x, y); }
int MemoryConsole::wherex() { return grid_.wherex(); }
int MemoryConsole::wherey() { return grid_.wherey(); }
void MemoryConsole::clreol() { grid_.clear_eol(); }
void MemoryConsole::window(int left, int top, int right, int bottom) {
  grid_.set_window(left, top, right, bottom);
}

void MemoryConsole::write(const char* s, int n) {
  for (int i = 0; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    transcript.push_back(static_cast<char>(c));
    if (grid_.put(c).bell) ++bells;
  }
}

void MemoryConsole::take_breaks() {
  while (!keys.empty() && keys.front() == kBreak) {
    // Taken off before the handler runs, so a handler that looks at the keys does not meet the
    // same break again.
    keys.pop_front();
    notify_break();
  }
}

uint16_t MemoryConsole::peekkey() {
  if (stopped) return kKeyEscape;
  take_breaks();
  return keys.empty() || keys.front() == kLater ? 0 : static_cast<uint16_t>(keys.front());
}

uint16_t MemoryConsole::readkey() {
  // The count is compared before it is raised: a stop_at_wait of 0 stops the first wait, 2 the
  // third, and -1 none, as the count starts at 0.
  if (waits++ == stop_at_wait) stopped = true;
  if (stopped) return kKeyEscape;
  take_breaks();
  while (!keys.empty() && keys.front() == kLater) {
    keys.pop_front();
    take_breaks();
  }
  if (keys.empty()) return kKeyEscape;
  uint16_t k = static_cast<uint16_t>(keys.front());
  keys.pop_front();
  // The keys typed once this one was read are there now.
  if (!keys.empty() && keys.front() == kLater) keys.pop_front();
  return k;
}

bool MemoryConsole::takewaiting(bool (*match)(uint16_t key)) {
  if (stopped) return match(kKeyEscape);
  take_breaks();
  // Keys that do not match are stepped over and stay queued in order. The return right after the
  // erase matters, since erasing invalidates the iterator.
  for (auto it = keys.begin(); it != keys.end() && *it != kLater; ++it) {
    if (*it == kBreak || !match(static_cast<uint16_t>(*it))) continue;
    keys.erase(it);
    return true;
  }
  return false;
}

void MemoryConsole::type(const std::string& chars) {
  for (unsigned char c : chars) keys.push_back(key_for_char(c));
}

std::string MemoryConsole::row(int y) const {
  std::string r;
  if (y < 1 || y > kRows) return r;
  r.reserve(kCols);
  for (int x = 1; x <= kCols; ++x) r.push_back(static_cast<char>(grid_.at(x, y) & 0xFF));
  return r;
}

std::string MemoryConsole::row_trimmed(int y) const {
  std::string r = row(y);
  std::size_t end = r.find_last_not_of(' ');
  r.erase(end == std::string::npos ? 0 : end + 1);
  return r;
}

std::string MemoryConsole::text_at(int x, int y, int n) const {
  std::string r = row(y);
  if (x < 1 || x > static_cast<int>(r.size())) return std::string();
  // A length past the edge is cut: column 79 with 5 asked for gives 2 characters.
  return r.substr(static_cast<std::size_t>(x - 1), static_cast<std::size_t>(n));
}

unsigned char MemoryConsole::cell(int x, int y) const {
  if (x < 1 || x > kCols || y < 1 || y > kRows) return 0;
  return static_cast<unsigned char>(grid_.at(x, y) & 0xFF);
}

std::string MemoryConsole::screen() const {
  std::string s;
  for (int y = 1; y <= kRows; ++y) {
    if (y > 1) s.push_back('\n');
    s += row_trimmed(y);
  }
  return s;
}

}  // namespace con
