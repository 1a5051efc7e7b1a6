#include "platform/gtk/gtk_acceleration_policy.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tovrel::platform::gtk {
namespace {

struct DriDirectory {
  const char* name;
  bool exists;
  std::vector<std::string> devices;
  bool render_node;
};

const DriDirectory dri_directories[] = {
    {"NoDirectory", false, {}, false},
    {"Empty", true, {}, false},
    // A display controller alone is no way to a GPU for the engine's processes.
    {"CardOnly", true, {"card0", "by-path"}, false},
    {"CardAndRenderNode", true, {"card0", "renderD128"}, true},
    {"RenderNodeOnly", true, {"renderD129"}, true},
};

class RenderNodeTest : public ::testing::TestWithParam<DriDirectory> {};

TEST_P(RenderNodeTest, FindsARenderNodeOnlyWhereThereIsOne) {
  const auto& dri = GetParam();
  // A folder of this run's own: other builds on the machine run the same cases.
  std::string pattern = (std::filesystem::temp_directory_path() / "tovrel-dri-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path scratch(pattern);
  const auto root = scratch / "dri";
  if (dri.exists) std::filesystem::create_directory(root);
  for (const auto& device : dri.devices) std::ofstream(root / device).put('\n');

  EXPECT_EQ(has_render_node(root), dri.render_node);
  std::filesystem::remove_all(scratch);
}

INSTANTIATE_TEST_SUITE_P(Devices, RenderNodeTest, ::testing::ValuesIn(dri_directories),
                         [](const ::testing::TestParamInfo<DriDirectory>& device) {
                           return std::string(device.param.name);
                         });

}  // namespace
}  // namespace tovrel::platform::gtk
