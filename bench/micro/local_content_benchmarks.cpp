// Serving one request of the local content scheme, as a worker does it:
// resolving the path, decompressing the stored page and building the answer.
#include <benchmark/benchmark.h>

#include "content/local_content.hpp"
#include "context/assets.hpp"

namespace {

using namespace tovrel;

void serve_fallback_page(benchmark::State& state) {
  const auto assets = context::make_asset_table();
  const Headers no_extra_headers;
  std::size_t body_size = 0;
  for (auto _ : state) {
    auto response =
        content::serve_local_content(assets, no_extra_headers, "http://127.0.0.1:8080", "shell://localhost/index.html");
    body_size = response.body.size();
    benchmark::DoNotOptimize(response);
  }
  if (body_size == 0) state.SkipWithError("the fallback page came back empty");
}
BENCHMARK(serve_fallback_page);

// A path that misses and walks the whole fallback chain, the most a request can cost.
void serve_missing_path(benchmark::State& state) {
  const auto assets = context::make_asset_table();
  const Headers no_extra_headers;
  for (auto _ : state) {
    auto response = content::serve_local_content(assets, no_extra_headers, "http://127.0.0.1:8080",
                                                 "shell://localhost/some/app/route?x=1");
    benchmark::DoNotOptimize(response);
  }
}
BENCHMARK(serve_missing_path);

}  // namespace
