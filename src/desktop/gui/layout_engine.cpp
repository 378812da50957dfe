// Measuring and placing of layout groups; see layout_engine.h.
#include "desktop/gui/layout_engine.h"

#include <algorithm>
#include <cfloat>

namespace plectrum::desktop {

// Turns a sequence of begin, space and place calls into rectangles by having the caller run it
// twice. Each group takes the next index from nextRecord_ as it opens; when measuring, closeGroup
// stores the group's totals under that index, and when placing, openGroup reads them back to size
// flexible spaces before any child arrives. Both passes must therefore open the same frames and
// groups in the same order, or a group reads another's record. groups_ is the stack of open
// groups, shared by nested frames, and frameRoots_ marks where each frame starts in it.
void LayoutEngine::beginPass(bool measuring) {
  measuring_ = measuring;
  if (measuring_) records_.clear();
  nextRecord_ = 0;
  groups_.clear();
  frameRoots_.clear();
}

// An index past the end yields an empty record, so a group that was not measured gets zero sizes
// instead of an out-of-bounds read.
LayoutEngine::Record LayoutEngine::recordAt(std::size_t index) const {
  return index < records_.size() ? records_[index] : Record{};
}

Vec2 LayoutEngine::nextFrameSize() const {
  return recordAt(nextRecord_).size;
}

Vec2 LayoutEngine::cursor() const {
  if (groups_.empty()) return {};
  const Group& group = groups_.back();
  if (group.horizontal) return {group.origin.x + group.main, group.origin.y};
  return {group.origin.x, group.origin.y + group.main};
}

void LayoutEngine::beginFrame(float width) {
  // Pushed before the root exists: openGroup recognises a root by this index being equal to the
  // stack's size.
  frameRoots_.push_back(groups_.size());
  openGroup(false, width);
}

Vec2 LayoutEngine::endFrame() {
  if (frameRoots_.empty()) return {};
  Vec2 size;
  while (groups_.size() > frameRoots_.back()) size = closeGroup();
  frameRoots_.pop_back();
  return size;
}

void LayoutEngine::beginGroup(bool horizontal) {
  if (frameRoots_.empty()) return;
  openGroup(horizontal, 0.0f);
}

void LayoutEngine::endGroup() {
  if (frameRoots_.empty() || groups_.size() <= frameRoots_.back() + 1) return;
  closeGroup();
}

// A frame root (no parent in its frame) gets frameWidth; a group in a column stretches to the
// column's width; a group in a row keeps its measured width.
void LayoutEngine::openGroup(bool horizontal, float frameWidth) {
  std::size_t index = nextRecord_++;
  if (measuring_ && records_.size() <= index) records_.resize(index + 1);
  Record record = recordAt(index);
  bool isRoot = !frameRoots_.empty() && frameRoots_.back() == groups_.size();
  Group group{.horizontal = horizontal, .origin = isRoot ? Vec2{} : cursor(), .record = index};
  if (isRoot) {
    group.extent = std::max(frameWidth, record.size.x);
  } else {
    const Group& parent = groups_.back();
    // A row inside a row gets just its fixed size, so nothing is spare and its flexible spaces
    // stay at zero width.
    group.extent = parent.horizontal ? record.size.x : parent.extent;
  }
  if (horizontal && !measuring_) {
    // For example, an extent of 300 with 180 fixed leaves 120, so two flexible spaces get 60 each.
    float spare = std::max(0.0f, group.extent - record.fixedMain);
    if (record.flexibleCount > 0) group.flexibleShare = spare / record.flexibleCount;
    group.rowHeight = record.size.y;
  }
  groups_.push_back(group);
}

Vec2 LayoutEngine::closeGroup() {
  Group group = groups_.back();
  groups_.pop_back();
  Vec2 size = group.horizontal ? Vec2{group.main, group.cross} : Vec2{group.cross, group.main};
  if (measuring_) {
    if (group.items > 0) group.gaps.push_back(group.pending);
    records_[group.record] = {group.main, group.flexibleCount, size, std::move(group.gaps)};
  }
  // A closed root adds nothing to the group around its frame; the caller reserves that room itself
  // with place, as endScrollView does.
  bool closedFrameRoot = !frameRoots_.empty() && groups_.size() == frameRoots_.back();
  if (!groups_.empty() && !closedFrameRoot) {
    Group& parent = top();
    if (parent.horizontal) addRowItem(group.origin.x, size.x);
    parent.main += parent.horizontal ? size.x : size.y;
    parent.cross = std::max(parent.cross, parent.horizontal ? size.y : size.x);
  }
  return size;
}

void LayoutEngine::flexibleSpace() {
  if (groups_.empty() || !top().horizontal) return;
  top().flexibleCount++;
  top().pending.flexibleCount++;
  top().main += top().flexibleShare;
}

void LayoutEngine::space(float pixels) {
  if (groups_.empty()) return;
  top().main += pixels;
  top().pending.fixed += pixels;
}

float LayoutEngine::addRowItem(float start, float width) {
  Group& row = top();
  int index = row.items++;
  if (measuring_) {
    // Gap i is the room after item i, so the room before the first item is dropped here.
    if (index > 0) row.gaps.push_back(row.pending);
    row.pending = {};
    return FLT_MAX;
  }
  float before = start - (index > 0 ? row.lastItemEnd : row.origin.x);
  row.lastItemEnd = start + width;
  // recordAt returns a copy, and binding this reference to its member keeps that copy alive until
  // the function ends.
  const std::vector<Gap>& gaps = recordAt(row.record).gapsAfter;
  if (static_cast<std::size_t>(index) >= gaps.size()) return FLT_MAX;
  float after = gaps[index].fixed + gaps[index].flexibleCount * row.flexibleShare;
  // With a width of 50, 20 free before and 30 after, the result is 90.
  return width + 2.0f * std::max(0.0f, std::min(before, after));
}

Rect LayoutEngine::place(float width, float height) {
  lastPlacedRoom_ = FLT_MAX;
  if (groups_.empty()) return {0.0f, 0.0f, width, height};
  Group& group = top();
  Vec2 at = cursor();
  if (group.horizontal) {
    lastPlacedRoom_ = addRowItem(at.x, width);
    at.y += std::max(0.0f, (group.rowHeight - height) * 0.5f);
    group.main += width;
    group.cross = std::max(group.cross, height);
  } else {
    group.main += height;
    group.cross = std::max(group.cross, width);
  }
  return {at.x, at.y, width, height};
}

}  // namespace plectrum::desktop
