// Automatic layout of columns and rows with fixed and flexible space, free of any GUI library.
// A measuring pass records, for every group in the order the groups begin, its fixed size and
// how many flexible spaces it holds; the placing pass that follows looks each group up by the
// same order and shares a row's spare width equally among its flexible spaces, so a row that
// starts and ends with one is centred. Rectangles are local to their frame (the unscrolled
// content area of a window or scroll view). In a row, the engine also knows how much empty
// room lies on either side of each control, so a caption may run over into empty space but
// not onto its neighbours.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/types.h"

namespace plectrum::desktop {

class LayoutEngine {
 public:
  // Starts a pass. A placing pass uses the records of the last measuring pass.
  void beginPass(bool measuring);
  bool measuring() const { return measuring_; }

  // A frame is a content area `width` pixels wide; its root is a column that stretches to
  // the width or to its widest row, whichever is larger.
  void beginFrame(float width);
  // Ends the innermost frame and any group left open in it; returns its content size.
  Vec2 endFrame();
  // The measured content size of the frame that beginFrame would open next.
  Vec2 nextFrameSize() const;
  // The local position at which the next control of the innermost group would go.
  Vec2 cursor() const;

  void beginGroup(bool horizontal);
  void endGroup();  // ignored when only the frame's root is open
  void flexibleSpace();
  void space(float pixels);
  // Reserves a control of this size in the innermost group and returns its local rectangle.
  Rect place(float width, float height);
  // The widest a centred caption of the control placed last may be without touching another
  // control of its row: its width plus twice the smaller empty room beside it. Unbounded in a
  // column and in a measuring pass.
  float lastPlacedRoom() const { return lastPlacedRoom_; }

 private:
  // The empty room after an item of a row, up to the next item or the row's end.
  struct Gap {
    float fixed = 0.0f;
    int flexibleCount = 0;
  };
  struct Record {
    float fixedMain = 0.0f;  // fixed size along the group's axis
    int flexibleCount = 0;
    Vec2 size;
    std::vector<Gap> gapsAfter;  // of a row, one per item
  };
  struct Group {
    bool horizontal = false;
    Vec2 origin;
    float main = 0.0f;    // advance along the axis so far
    float cross = 0.0f;   // largest size across the axis so far
    float extent = 0.0f;  // width given to the group
    float flexibleShare = 0.0f;
    float rowHeight = 0.0f;  // measured height of a row, to centre its controls
    int flexibleCount = 0;
    std::size_t record = 0;
    int items = 0;  // controls and groups so far
    float lastItemEnd = 0.0f;
    Gap pending;            // measuring: the room since the last item
    std::vector<Gap> gaps;  // measuring: the room after each item
  };

  Record recordAt(std::size_t index) const;
  Group& top() { return groups_.back(); }
  void openGroup(bool horizontal, float frameWidth);
  Vec2 closeGroup();
  // Notes an item of `width` at `start` in the innermost row; returns the room beside it.
  float addRowItem(float start, float width);

  float lastPlacedRoom_ = 0.0f;
  bool measuring_ = true;
  std::vector<Record> records_;
  std::size_t nextRecord_ = 0;
  std::vector<Group> groups_;
  std::vector<std::size_t> frameRoots_;  // index in groups_ of each open frame's root
};

}  // namespace plectrum::desktop
