#include "context/default_window_icon.hpp"
#include "context/desktop_icons.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tovrel::context {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes read_icon_file(const std::string& name) {
  std::ifstream file(std::string(TOVREL_ICONS_DIR) + "/" + name, std::ios::binary);
  EXPECT_TRUE(file.good()) << name;
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::uint32_t big_endian_32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
         std::uint32_t{bytes[at + 3]};
}

std::uint32_t little_endian(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = width; i-- > 0;) value = value << 8 | bytes[at + i];
  return value;
}

struct PngSize {
  std::uint32_t width;
  std::uint32_t height;
};

// The size an 8-bit RGBA PNG declares in its header, or nothing when the bytes
// are not such a PNG.
std::optional<PngSize> png_size(std::span<const std::uint8_t> png) {
  constexpr std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (png.size() < 33 || !std::equal(std::begin(signature), std::end(signature), png.begin())) return std::nullopt;
  if (big_endian_32(png, 8) != 13 || std::string(png.begin() + 12, png.begin() + 16) != "IHDR") return std::nullopt;
  if (png[24] != 8 || png[25] != 6) return std::nullopt;
  return PngSize{big_endian_32(png, 16), big_endian_32(png, 20)};
}

TEST(DefaultWindowIcon, IsARoundedSquareOf32By32) {
  const auto icon = default_window_icon();
  ASSERT_EQ(icon.width, 32u);
  ASSERT_EQ(icon.height, 32u);
  ASSERT_EQ(icon.rgba.size(), 4096u);

  int transparent = 0;
  for (std::size_t y = 0; y < 32; ++y) {
    for (std::size_t x = 0; x < 32; ++x) {
      const auto alpha = icon.rgba[(y * 32 + x) * 4 + 3];
      const std::size_t from_edge_x = std::min(x, 31 - x);
      const std::size_t from_edge_y = std::min(y, 31 - y);
      SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(y));
      if (from_edge_x < 2 && from_edge_y < 2) {
        EXPECT_EQ(alpha, 0) << "corner pixels are fully transparent";
      } else if (from_edge_x >= 4 || from_edge_y >= 4) {
        EXPECT_EQ(alpha, 255) << "away from the corners the square is opaque";
      }
      transparent += alpha == 0 ? 1 : 0;
    }
  }
  EXPECT_EQ(transparent, 16);
}

TEST(PackagingIcons, ArePngsOfTheirNamedSizes) {
  const struct {
    const char* file;
    std::uint32_t side;
  } cases[] = {{"16x16.png", 16}, {"24x24.png", 24},    {"32x32.png", 32},       {"48x48.png", 48},
               {"64x64.png", 64}, {"128x128.png", 128}, {"128x128@2x.png", 256}, {"512x512.png", 512}};
  for (const auto& test : cases) {
    const auto size = png_size(read_icon_file(test.file));
    ASSERT_TRUE(size.has_value()) << test.file;
    EXPECT_EQ(size->width, test.side) << test.file;
    EXPECT_EQ(size->height, test.side) << test.file;
  }
}

TEST(DesktopIconSizes, ArePngsOfTheSidesTheyClaimSmallestFirst) {
  const auto icons = desktop_icon_sizes();
  std::vector<std::uint32_t> sides;
  for (const auto& icon : icons) {
    const auto size = png_size(icon.png);
    ASSERT_TRUE(size.has_value()) << icon.side;
    EXPECT_EQ(size->width, icon.side);
    EXPECT_EQ(size->height, icon.side);
    sides.push_back(icon.side);
  }
  EXPECT_EQ(sides, (std::vector<std::uint32_t>{16, 24, 32, 48, 64, 128, 256}));
}

TEST(PackagingIcons, IcnsHoldsPngEntriesOfTheirTypesSizes) {
  const auto icns = read_icon_file("icon.icns");
  ASSERT_GE(icns.size(), 8u);
  EXPECT_EQ(std::string(icns.begin(), icns.begin() + 4), "icns");
  EXPECT_EQ(big_endian_32(icns, 4), icns.size());

  const std::map<std::string, std::uint32_t> side_of_type = {{"icp4", 16}, {"icp5", 32}, {"ic07", 128}, {"ic08", 256}};
  std::vector<std::string> types;
  for (std::size_t at = 8; at < icns.size();) {
    ASSERT_LE(at + 8, icns.size());
    const std::string type(icns.begin() + static_cast<std::ptrdiff_t>(at),
                           icns.begin() + static_cast<std::ptrdiff_t>(at + 4));
    const auto length = big_endian_32(icns, at + 4);
    ASSERT_GE(length, 8u);
    ASSERT_LE(at + length, icns.size()) << type;
    const auto size = png_size(std::span(icns).subspan(at + 8, length - 8));
    ASSERT_TRUE(size.has_value()) << type;
    ASSERT_TRUE(side_of_type.contains(type)) << type;
    EXPECT_EQ(size->width, side_of_type.at(type)) << type;
    EXPECT_EQ(size->height, side_of_type.at(type)) << type;
    types.push_back(type);
    at += length;
  }
  EXPECT_EQ(types, (std::vector<std::string>{"icp4", "icp5", "ic07", "ic08"}));
}

TEST(PackagingIcons, IcoDirectoryMatchesItsPngEntries) {
  const auto ico = read_icon_file("icon.ico");
  ASSERT_GE(ico.size(), 6u);
  EXPECT_EQ(little_endian(ico, 0, 2), 0u) << "reserved";
  EXPECT_EQ(little_endian(ico, 2, 2), 1u) << "type: icon";
  const auto count = little_endian(ico, 4, 2);
  ASSERT_EQ(count, 4u);
  ASSERT_GE(ico.size(), 6 + 16 * count);

  std::vector<std::uint32_t> sides;
  for (std::size_t entry = 0; entry < count; ++entry) {
    const std::size_t at = 6 + 16 * entry;
    const std::uint32_t width = ico[at] == 0 ? 256 : ico[at];
    const std::uint32_t height = ico[at + 1] == 0 ? 256 : ico[at + 1];
    EXPECT_EQ(little_endian(ico, at + 6, 2), 32u) << "bits per pixel";
    const auto length = little_endian(ico, at + 8, 4);
    const auto offset = little_endian(ico, at + 12, 4);
    ASSERT_LE(std::size_t{offset} + length, ico.size());
    const auto size = png_size(std::span(ico).subspan(offset, length));
    ASSERT_TRUE(size.has_value()) << "entry " << entry;
    EXPECT_EQ(size->width, width);
    EXPECT_EQ(size->height, height);
    sides.push_back(width);
  }
  EXPECT_EQ(sides, (std::vector<std::uint32_t>{16, 32, 48, 256}));
}

}  // namespace
}  // namespace tovrel::context
