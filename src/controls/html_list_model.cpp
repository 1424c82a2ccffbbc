#include "controls/html_list_model.h"

#include <algorithm>
#include <utility>

namespace stw {
namespace {

constexpr int kScrollStep = 50;
constexpr int kWheelStep = 40;

}  // namespace

std::size_t HtmlListModel::KeyHash::operator()(const Key& key) const {
  std::size_t hash = std::hash<std::string_view>{}(key.text);
  hash ^= static_cast<std::size_t>(key.kind) * 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
  hash ^= static_cast<std::size_t>(key.image) * 0xC2B2AE3D27D4EB4Full + (hash << 6) + (hash >> 2);
  hash ^= static_cast<std::size_t>(key.width) * 0x165667B19E3779F9ull + (hash << 6) + (hash >> 2);
  return hash;
}

HtmlListModel::HtmlListModel(Measure measure) : measure_(std::move(measure)) {}

int HtmlListModel::MeasuredHeight(HTMLLIST_ITEM& item) {
  Key key{*item.sText, item.nKind, item.nImage, width_};
  auto found = cache_.find(key);
  if (found != cache_.end()) {
    item.sText = found->second.text;
    return found->second.height;
  }
  int height = measure_(*item.sText, item.nKind, item.nImage);
  cache_.emplace(key, Measured{item.sText, height});
  return height;
}

const HtmlListModel::Measured* HtmlListModel::Cached(std::string_view text, int kind, int image) const {
  auto found = cache_.find(Key{text, kind, image, width_});
  return found == cache_.end() ? nullptr : &found->second;
}

int HtmlListModel::Insert(std::string_view text, int image, int kind, int height) {
  HTMLLIST_ITEM item;
  item.nKind = kind;
  item.nImage = image;
  item.nIndex = Count();
  item.bFixedHeight = height != 0;
  // A text measured before is shared, not copied: a refill allocates nothing for it.
  const Measured* cached = Cached(text, kind, image);
  item.sText = cached ? cached->text : std::make_shared<const std::string>(text);
  if (height != 0) {
    item.nHeight = height;
  } else {
    item.nHeight = cached ? cached->height : MeasuredHeight(item);
  }
  tops_.push_back(tops_.back() + item.nHeight);
  items_.push_back(std::move(item));
  return Count() - 1;
}

bool HtmlListModel::Delete(int index) {
  if (index < 0 || index >= Count()) return false;
  items_.erase(items_.begin() + index);
  tops_.pop_back();
  RenumberFrom(static_cast<std::size_t>(index));
  return true;
}

void HtmlListModel::DeleteAll() {
  // Heights at other widths, and of texts that left the list before this
  // refill, are of no more use. (A text kept alive only by an entry of another
  // width goes at the next refill.)
  std::erase_if(cache_, [this](const auto& entry) {
    return entry.first.width != width_ || entry.second.text.use_count() == 1;
  });
  items_.clear();
  tops_.assign(1, 0);
}

bool HtmlListModel::SetText(int index, std::string text, bool recalc) {
  HTMLLIST_ITEM* item = Find(index);
  if (!item) return false;
  item->sText = std::make_shared<const std::string>(std::move(text));
  if (recalc) {
    item->bFixedHeight = false;
    Recalc();
  }
  return true;
}

void HtmlListModel::Recalc() {
  for (HTMLLIST_ITEM& item : items_) {
    if (!item.bFixedHeight) item.nHeight = MeasuredHeight(item);
  }
  RenumberFrom(0);
}

void HtmlListModel::RenumberFrom(std::size_t first) {
  for (std::size_t i = first; i < items_.size(); ++i) {
    items_[i].nIndex = static_cast<int>(i);
    tops_[i + 1] = tops_[i] + items_[i].nHeight;
  }
}

const HTMLLIST_ITEM* HtmlListModel::Find(int index) const {
  return index >= 0 && index < Count() ? &items_[static_cast<std::size_t>(index)] : nullptr;
}

HTMLLIST_ITEM* HtmlListModel::Find(int index) {
  return index >= 0 && index < Count() ? &items_[static_cast<std::size_t>(index)] : nullptr;
}

int HtmlListModel::ItemAt(int y) const {
  if (y < 0 || y >= TotalHeight()) return -1;
  // The last item starting at or above y; zero-height items before it hold nothing.
  auto after = std::upper_bound(tops_.begin(), tops_.end(), y);
  return static_cast<int>(after - tops_.begin()) - 1;
}

int HtmlListModel::FirstEndingAtOrBelow(int y) const {
  auto bottom = std::lower_bound(tops_.begin() + 1, tops_.end(), y);
  return static_cast<int>(bottom - (tops_.begin() + 1));
}

int SelectionAfterUp(int selected, int count) { return selected > 0 && selected < count ? selected - 1 : 0; }

int SelectionAfterDown(int selected, int count) {
  if (selected < 0 || selected >= count) return count - 1;
  return std::min(selected + 1, count - 1);
}

int ScrollLimit(int range_max, int page) { return std::max(0, range_max - std::max(page - 1, 0)); }

std::optional<int> ScrollStep(int pos, int limit, bool up) {
  if (up) {
    if (pos <= 0) return std::nullopt;
    return pos - std::min(pos, kScrollStep);
  }
  if (pos >= limit) return std::nullopt;
  return pos + std::min(limit - pos, kScrollStep);
}

int WheelPosition(int pos, int limit, int delta) {
  return delta < 0 ? std::min(pos + kWheelStep, limit) : std::max(pos - kWheelStep, 0);
}

std::optional<int> EnsureVisiblePosition(int item_top, int item_height, int pos, int page) {
  if (item_top < pos) return item_top;
  if (item_top + item_height > pos + page) return item_top + item_height - page;
  return std::nullopt;
}

}  // namespace stw
