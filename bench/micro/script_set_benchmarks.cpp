// Rendering the scripts one web view gets when it is made.
#include <benchmark/benchmark.h>

#include <variant>

#include "bridge/scripts/group_scripts.hpp"
#include "bridge/scripts/invoke_key.hpp"
#include "bridge/scripts/page_script_set.hpp"

namespace {

using namespace tovrel;

void render_invoke_script(benchmark::State& state) {
  // The key is made once before the loop, so the timing covers rendering alone and not key
  // generation.
  const auto key = bridge::generate_invoke_key();
  for (auto _ : state) {
    auto script = bridge::render_invoke_script(key);
    benchmark::DoNotOptimize(script);
  }
}
BENCHMARK(render_invoke_script);

void build_main_window_script_set(benchmark::State& state) {
  bridge::PageScriptInputs inputs;
  inputs.window_label = "main";
  inputs.webview_label = "main";
  // All inputs, the rendered invoke script included, are prepared before the loop, so an iteration
  // pays only for assembling the set.
  inputs.invoke_script = bridge::render_invoke_script(bridge::generate_invoke_key());
  inputs.command_group_scripts = {bridge::path_group_script(), bridge::event_group_script(),
                                  bridge::window_group_script(), bridge::webview_group_script()};
  // Lives outside the loop so the check after it can read the last build's outcome; a failed build
  // would otherwise be timed like a real one.
  bool rendered = false;
  for (auto _ : state) {
    auto scripts = bridge::build_page_script_set(inputs);
    rendered = scripts.ok();
    benchmark::DoNotOptimize(scripts);
  }
  if (!rendered) state.SkipWithError("the script set did not render");
}
BENCHMARK(build_main_window_script_set);

}  // namespace
