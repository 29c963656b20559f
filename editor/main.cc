// zancfg: the full-screen editor for Zanmark's configuration file.
#include <cstdio>

int main(int argc, char** argv) {
  (void)argv;
  if (argc < 2) {
    std::fprintf(stderr, "usage: zancfg <cfgfile>\n");
    return 1;
  }
  return 1;
}
