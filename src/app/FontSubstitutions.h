#pragma once

namespace zq {

// The window templates name the Windows fonts "ＭＳ ゴシック" and "ＭＳ Ｐゴシック", which a Linux
// machine does not have; fontconfig would pick a Latin font for them. This maps them (and
// "MS Gothic", "MS PGothic") to IPAGothic, a dual-width gothic of the same metrics. Call it once
// after the QApplication exists and before the first window is built.
void installFontSubstitutions();

} // namespace zq
