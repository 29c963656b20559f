/*
 * Builds the ordered list of full paths at which a named file may stand, the program's directory
 * first, and opens the first that will open; paths are joined by plain concatenation, so
 * directories must end in '/'.
 */
#include "translator/run/locations.h"

#ifndef ZAN_SYSCONFDIR
#define ZAN_SYSCONFDIR "/etc/zanmark"
#endif

namespace zan {

namespace {

// An empty dir would come back as "/", the root, so config_dirs tests for empty before each call.
std::string with_slash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace

std::string system_config_dir() { return with_slash(ZAN_SYSCONFDIR); }

std::vector<std::string> config_dirs(const std::optional<std::string>& xdg_config_home,
                                     const std::optional<std::string>& home,
                                     const std::string& sysdir) {
  // With "/x" and "/etc/zanmark" this gives "/x/zanmark/", "/etc/zanmark/"; home is then not
  // looked at.
  std::vector<std::string> dirs;
  // A relative XDG_CONFIG_HOME would depend on where zan was started; it
  // is ignored, as the other programs of the desktop ignore it.
  if (xdg_config_home && !xdg_config_home->empty() && (*xdg_config_home)[0] == '/')
    dirs.push_back(with_slash(*xdg_config_home) + "zanmark/");
  else if (home && !home->empty())
    dirs.push_back(with_slash(*home) + ".config/zanmark/");
  if (!sysdir.empty()) dirs.push_back(with_slash(sysdir));
  return dirs;
}

std::vector<std::string> search_path(const Platform& p, const std::string& name) {
  // progdir gets no slash added here.
  std::vector<std::string> places{p.progdir + name};
  for (const std::string& dir : p.cfgdirs) places.push_back(dir + name);
  return places;
}

std::unique_ptr<dosio::ByteSource> open_first(
    const Platform& p, const std::string& name,
    const std::function<void(const std::string& place, const std::string& reason)>& refused) {
  for (const std::string& place : search_path(p, name)) {
    std::string err;
    if (std::unique_ptr<dosio::ByteSource> src = p.fs->open_regular(place, &err)) return src;
    // Calling an empty std::function throws, hence the test of `refused` first.
    if (refused && err == dosio::kNotRegularFile) refused(place, err);
  }
  return nullptr;
}

}  // namespace zan
