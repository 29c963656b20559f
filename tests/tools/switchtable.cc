// Prints the switch table, one switch a line, for the checks that hold the
// manual pages to it:
//
//   <switch> TAB <kind> TAB <setting> TAB <value set> TAB <zancfg's place> TAB <default>
//
// A number switch has "-" as its value; the default is the number of the
// line that leaves the setting as the translator starts it.  The title
// has no setting of the record to show.  Built beside the programs, never
// installed.
#include <cstdio>

#include "translator/run/switchlang.h"

int main() {
  const zan::Settings start;
  for (const zan::Switch& sw : zan::kSwitches) {
    switch (sw.kind) {
      case zan::SwitchKind::kPlain:
        std::printf("%s\tplain\t%s\t%d\t%d\t%d\n", sw.text, sw.field.name, sw.value, sw.saved_at,
                    sw.field.get(start));
        break;
      case zan::SwitchKind::kNumber:
        std::printf("%s\tnumber\t%s\t-\t%d\t%d\n", sw.text, sw.field.name, sw.saved_at,
                    sw.field.get(start));
        break;
      case zan::SwitchKind::kTitle:
        std::printf("%s\ttitle\t%s\t-\t%d\t\n", sw.text, sw.field.name, sw.saved_at);
        break;
    }
  }
  return 0;
}
