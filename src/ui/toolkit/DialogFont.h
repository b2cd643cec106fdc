#pragma once

#include <QFont>

namespace zq::ui {

// The font a template asks for. The templates name Windows faces that Linux seldom has, and
// that fontconfig maps to a Latin font: where the face is missing, the dual-width IPA gothic
// that stands in for it is named instead.
QFont dialogFont(const char* face, int pointSize);

} // namespace zq::ui
