// A key script from the fuzzer: parsed as the headless front-end parses --keys and --script;
// a script that parses is then played by the headless host into a small program that reads,
// polls and pauses, under a short time limit.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "app/headless_host.h"
#include "app/key_script.h"
#include "platform/pc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  sw::KeyScriptParse parse = sw::ParseKeyScript(text);
  if (!parse.ok) {
    if (parse.error.offset > text.size()) __builtin_trap();
    (void)sw::DescribeScriptPosition(text, parse.error.offset);
    return 0;
  }

  sw::HeadlessOptions options;
  options.script = std::move(parse.script);
  options.maxSeconds = 30;
  std::ostringstream err;
  sw::RunHeadless(
      options,
      [](sw::Pc& pc) {
        for (int i = 0;; ++i) {
          if (i % 3 == 0) {
            (void)pc.keyboard.ReadKey();
          } else if (!pc.keyboard.KeyPressed()) {
            pc.clock.Delay(i % 7 == 0 ? 250 : 5);
          } else {
            (void)pc.keyboard.ReadKey();
          }
        }
        return 0;
      },
      err);
  return 0;
}
