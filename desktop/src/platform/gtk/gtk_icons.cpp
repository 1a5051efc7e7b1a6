/*
 * Decodes PNG bytes held in memory into pixbufs. Both public functions go through decode_icon,
 * whose empty result marks a failure: the list skips it, while the logo hands it on without trying
 * another size.
 */
#include "platform/gtk/gtk_icons.hpp"

#include <algorithm>

namespace tovrel::platform::gtk {
namespace {

constexpr std::uint32_t about_logo_side = 128;

GObjectPtr<GdkPixbuf> decode_icon(const PngIcon& icon) {
  auto loader = GObjectPtr<GdkPixbufLoader>::adopt(gdk_pixbuf_loader_new_with_type("png", nullptr));
  if (!loader) return {};
  const gboolean written = gdk_pixbuf_loader_write(loader.get(), icon.png.data(), icon.png.size(), nullptr);
  // A loader must be closed even after a failed write, or it warns when it goes.
  const gboolean closed = gdk_pixbuf_loader_close(loader.get(), nullptr);
  if (written == FALSE || closed == FALSE) return {};
  // The loader owns the pixbuf and goes at the end of this function, so the result needs a
  // reference of its own.
  return GObjectPtr<GdkPixbuf>::share(gdk_pixbuf_loader_get_pixbuf(loader.get()));
}

}  // namespace

std::vector<GObjectPtr<GdkPixbuf>> decode_icons(std::span<const PngIcon> icons) {
  std::vector<GObjectPtr<GdkPixbuf>> images;
  for (const auto& icon : icons) {
    if (auto image = decode_icon(icon)) images.push_back(std::move(image));
  }
  return images;
}

GObjectPtr<GdkPixbuf> about_logo(std::span<const PngIcon> icons) {
  // A size that fits beats one that does not: of 48, 128 and 256 the best is 128, of 256 and 512
  // it is 256.
  const auto worse = [](const PngIcon& a, const PngIcon& b) {
    const bool a_fits = a.side <= about_logo_side;
    const bool b_fits = b.side <= about_logo_side;
    if (a_fits != b_fits) return b_fits;
    return a_fits ? a.side < b.side : a.side > b.side;
  };
  const auto best = std::max_element(icons.begin(), icons.end(), worse);
  if (best == icons.end()) return {};
  return decode_icon(*best);
}

}  // namespace tovrel::platform::gtk
