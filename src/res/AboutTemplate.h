#pragma once

#include "res/DialogTemplate.h"
#include "res/Version.h"

#include <array>

// Template 100: the About box.
namespace zq::res {

namespace about {
// Control identifiers used by the program.
inline constexpr int kOk = 1;
} // namespace about

namespace detail {
using enum ControlKind;
inline constexpr std::array kAboutControls{
    // clang-format off
    ControlRow{0, kNoId, Icon, ":/icons/zqtrain.png", 11, 17, 20, 20},
    ControlRow{1, kNoId, Label, version::kAboutVersion, 40, 10, 119, 8},
    ControlRow{2, kNoId, Label, version::kReleaseDate, 40, 25, 119, 8},
    ControlRow{3, about::kOk, DefaultPushButton, "OK", 178, 7, 50, 14},
    // clang-format on
};
} // namespace detail
using detail::kAboutControls;

inline constexpr DialogTemplate kAboutTemplate{
    100, "ZqTrainのﾊﾞｰｼﾞｮﾝ情報", 235, 55, "ＭＳ Ｐゴシック", 9, kAboutControls};

} // namespace zq::res
