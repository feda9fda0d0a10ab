/*
 * Parses captions with '&' markers into the shown text plus the byte span of the underlined
 * character, and builds matching, measuring and drawing on that parse. The caption functions each
 * reparse the caption, so nothing is kept between calls. Drawing writes the text, then fills a
 * one-pixel underline beneath the marked character; a disabled caption is drawn twice, offset, in
 * highlight and shadow colours.
 */
#include "CaptionText.h"

#include "Frame3D.h"

#include "tk/core/Utf8.h"

namespace tk {

TAccelText ParseAccelerator(std::string_view caption) {
  TAccelText out;
  out.Text.reserve(caption.size());
  size_t i = 0;
  while (i < caption.size()) {
    if (caption[i] != '&') {
      out.Text += caption[i++];
      continue;
    }
    // Skips the marker; a doubled marker yields one literal '&' and never sets the accelerator.
    ++i;
    if (i >= caption.size()) break;  // a trailing marker marks nothing
    if (caption[i] == '&') {
      out.Text += '&';
      ++i;
      continue;
    }
    const size_t start = i;
    // The marked character may span several UTF-8 bytes; its byte length is how far utf8::Next
    // moved i.
    utf8::Next(caption, i);
    // Only the first single marker counts; a later one is dropped but its character kept. Example:
    // "&&Save &As" gives Text "&Save As", AccelPos 6, AccelLen 1.
    if (out.AccelPos == std::string::npos) {
      out.AccelPos = out.Text.size();
      out.AccelLen = i - start;
    }
    out.Text.append(caption.substr(start, i - start));
  }
  return out;
}

bool IsAccelerator(std::uint16_t key, std::string_view caption) {
  const TAccelText parsed = ParseAccelerator(caption);
  // No accelerator (length 0) or a multibyte one never matches; lowercase ASCII is raised, so
  // "&open" matches key 'O'.
  if (parsed.AccelLen != 1) return false;
  char c = parsed.Text[parsed.AccelPos];
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return static_cast<std::uint16_t>(static_cast<unsigned char>(c)) == key;
}

TSize CaptionExtent(TCanvas& canvas, std::string_view caption) {
  const std::string shown = ParseAccelerator(caption).Text;
  return {canvas.TextWidth(shown), canvas.TextHeight(shown)};
}

namespace {

void DrawCaptionIn(TCanvas& canvas, int x, int y, const TAccelText& parsed, TColor color) {
  canvas.Font().SetColor(color);
  canvas.TextOut(x, y, parsed.Text);
  if (parsed.AccelPos == std::string::npos) return;
  const std::string_view text = parsed.Text;
  // The underline starts after the width of the text before the accelerator and is as wide as the
  // accelerator's own glyphs.
  const int left = x + canvas.TextWidth(text.substr(0, parsed.AccelPos));
  const int width = canvas.TextWidth(text.substr(parsed.AccelPos, parsed.AccelLen));
  // One pixel under the baseline, as the font's own underline would be.
  const int underline = y + canvas.Font().GetTextMetrics().tmAscent + 1;
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(color);
  canvas.FillRect({left, underline, left + width, underline + 1});
  // Left clear so the shadow pass of a disabled caption paints no background over the highlight
  // copy.
  canvas.Brush().SetStyle(bsClear);
}

}  // namespace

void DrawCaption(TCanvas& canvas, int x, int y, std::string_view caption, bool enabled) {
  const TAccelText parsed = ParseAccelerator(caption);
  canvas.Brush().SetStyle(bsClear);
  if (enabled) {
    DrawCaptionIn(canvas, x, y, parsed, canvas.Font().Color());
  } else {
    // Highlight first, then the shadow on top, so the highlight stays visible below and to the
    // right.
    DrawCaptionIn(canvas, x + 1, y + 1, parsed, clBtnHighlight);
    DrawCaptionIn(canvas, x, y, parsed, clBtnShadow);
  }
}

void DrawFocusRect(TCanvas& canvas, const TRect& r) {
  DrawFocusDots(canvas, r, clBtnText);
}

}  // namespace tk
