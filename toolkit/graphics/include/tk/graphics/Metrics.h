#pragma once
/// \file
/// Fixed system metrics. The values are those of the classic desktop at 96 dpi, so layouts come
/// out the same pixels on every backend.

namespace tk {

///@{
/// The classic system metric indices that GetSystemMetrics answers (see the file description
/// above for their values).
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;
///@}

/// The metric's value in pixels; 0 for an index this toolkit does not define.
///   SM_CXVSCROLL, SM_CYHSCROLL 16; SM_CYCAPTION 19; SM_CXBORDER, SM_CYBORDER 1;
///   SM_CXDLGFRAME, SM_CYDLGFRAME 3; SM_CXFRAME, SM_CYFRAME 4; SM_CXDOUBLECLK, SM_CYDOUBLECLK 4;
///   SM_CXEDGE, SM_CYEDGE 2.
int GetSystemMetrics(int index);

}  // namespace tk
